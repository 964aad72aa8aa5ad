/*
 * Tests the toolkit's classic controls by driving a SampleForm through the Harness helpers (Click,
 * Type, Key, MoveMouseOver, LeaveWidget) and checking the controls' state, their drawn pixels, and
 * the strings the form's handlers append to form.log, such as "LabelClick Label1". Most tests use
 * the Controls fixture, which shows a fresh form and makes it the active window before each test.
 * Others build their own Harness and SampleForm and pass a hook that sets a property on the form,
 * so that a bad picture, colour or border value has to surface as an Exception thrown by the
 * SampleForm constructor. Colour names and their hexadecimal form are checked through
 * ColorFromName on its own.
 */
#include "SampleForm.h"
#include "support/Harness.h"

#include "toolkit/ClassicFonts.h"
#include "toolkit/Exception.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Writes an 8x6 picture filled with one colour into the temporary directory and returns its path.
// QImage::save picks the format from the name's suffix, so "red.png" is written as PNG; later
// tests expect the picture to come back at exactly 8x6.
QString WritePicture(const QTemporaryDir& dir, const QString& name, const QColor& color)
{
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(color);
    const QString path = dir.filePath(name);
    picture.save(path);
    return path;
}

// Gives each TEST_F a new Harness and a new SampleForm that is shown and active, so state such as
// a disabled control or a cleared log never carries over between tests.
class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Show();
        // Qt gives keyboard focus only inside the active window, so SetFocus calls and the focus
        // moving to Button1 on a click rely on this step.
        QApplication::setActiveWindow(&form);
    }
    // Members are built in the order they are declared, so the Harness exists before the form and
    // outlives it when the fixture is destroyed.
    Harness harness;
    SampleForm form;
};

TEST_F(Controls, LabelShowsPlainTextTakesLeftClicksAndFollowsThePointer)
{
    // The caption keeps its markup characters literally, and the plain-text format stops them from
    // being drawn as bold.
    EXPECT_EQ(form.Label1->Caption(), "<b>Caption</b>");
    EXPECT_EQ(form.Label1->textFormat(), Qt::PlainText) << "a caption is never read as markup";
    EXPECT_EQ(form.Label1->Tag(), 3);
    EXPECT_EQ(form.Label1->Color(), clSilver);
    EXPECT_TRUE(form.Label1->autoFillBackground()) << "an opaque label with a colour paints it";
    EXPECT_FALSE(form.Label2->autoFillBackground()) << "a transparent label shows what lies beneath";
    EXPECT_EQ(form.Label1->FontColor(), clBlack);

    // A left click and then a right click: only the left one may add a LabelClick entry.
    Harness::Click(form.Label1);
    QTest::mouseClick(form.Label1, Qt::RightButton);
    EXPECT_EQ(form.log.count("LabelClick Label1"), 1) << "only the left button clicks";
    // The log is emptied so the move and leave entries can be compared as the whole list.
    form.log.clear();
    Harness::MoveMouseOver(form.Label1);
    Harness::LeaveWidget(form.Label1);
    // The move is expected at the label's centre in label coordinates. QRect::center uses
    // (left+right)/2 with right = width-1, so a 65x17 label reports "32,8".
    const QPoint centre = form.Label1->rect().center();
    EXPECT_EQ(form.log, (QStringList{QStringLiteral("LabelMouseMove Label1 %1,%2").arg(centre.x()).arg(centre.y()),
                                     "LabelLeave Label1"}));

    // Setting the font colour writes the Active WindowText role, which is what the label paints
    // its enabled text with.
    form.Label1->SetFontColor(clBlue);
    EXPECT_EQ(form.Label1->FontColor(), clBlue);
    EXPECT_EQ(form.Label1->palette().color(QPalette::Active, QPalette::WindowText), clBlue);
}

TEST_F(Controls, DisabledLabelTakesNoClickAndLooksDisabled)
{
    // Label2 starts disabled, so this click must add nothing to the log until SetEnabled(true).
    Harness::Click(form.Label2);
    EXPECT_EQ(form.log.count("LabelClick Label2"), 0);
    EXPECT_FALSE(form.Label2->Enabled());
    form.Label2->SetEnabled(true);
    Harness::Click(form.Label2);
    EXPECT_EQ(form.log.count("LabelClick Label2"), 1);

    // A disabled label keeps the disabled text colour even after its font colour was set.
    form.Label1->SetEnabled(false);
    // The Disabled group keeps its own text colour, so a label that is blue when enabled is still
    // drawn in the disabled colour.
    const QColor disabled = form.Label1->palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_NE(disabled, form.Label1->FontColor());
    Harness::Click(form.Label1);
    EXPECT_EQ(form.log.count("LabelClick Label1"), 0);
}

// A text too big for its label's box is fitted into it: wrapped at words, a word longer than a
// line broken anywhere, and only then drawn smaller. A text that fits keeps the label's font.
TEST(LabelFit, TextIsFittedIntoItsBoxAndSmallerOnlyWhenItMustBe)
{
    // The same sentence four times gives about 120 characters, far more than fit at full size in a
    // 120x45 box.
    const QString words = QStringLiteral("Quantos livros tem a Biblia? ").repeated(4);
    const struct {
        const char* what;
        QFont font;
        bool autoSize;
        // Each case gives the box, the text and whether fitting may keep the label's font
        // (keepsFont false means it must shrink).
        QSize box; // a fixed label's size; an auto-sized one's largest
        QString text;
        bool keepsFont;
    } cases[] = {
        {"a short text in a fixed box", QFont("Fixedsys", 9), false, {120, 45}, "Short", true},
        {"a long word broken where lines end", QFont("Fixedsys", 9), false, {120, 45}, QString(30, QChar('W')), true},
        {"many words drawn smaller", QFont("Fixedsys", 9), false, {120, 45}, words, false},
        {"an amount wider than the room it may grow into", QFont("MS Sans Serif", 12, QFont::Bold), true, {60, 40},
         "R$ 500.000,00", false},
        {"an amount within that room", QFont("MS Sans Serif", 12, QFont::Bold), true, {200, 40}, "R$ 500.000,00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TLabel label;
        label.setFont(ClassicFont(c.font));
        // Only fixed boxes wrap. An auto-sized label grows instead, up to the maximum size set
        // next, and shrinks its font when it reaches that limit.
        label.setWordWrap(!c.autoSize);
        if (c.autoSize)
            label.setMaximumSize(c.box);
        else
            label.resize(c.box);
        // The bounds are set before the caption arrives, so the fitting done for the caption works
        // against the final box.
        label.SetAutoSize(c.autoSize);
        label.SetCaption(c.text);
        EXPECT_LE(label.width(), c.box.width());
        EXPECT_LE(label.height(), c.box.height());
        EXPECT_TRUE(label.rect().contains(label.TextRect())) << "the text is cut";
        // ShownFont differs from font() exactly when the text had to be drawn smaller. A long
        // single word is broken across lines rather than shrunk.
        EXPECT_EQ(label.ShownFont() == label.font(), c.keepsFont);
        // However much is shrunk, the drawn font never goes below TLabel::kSmallestPixelSize.
        EXPECT_GE(QFontInfo(label.ShownFont()).pixelSize(), TLabel::kSmallestPixelSize);
        if (c.autoSize) {
            EXPECT_EQ(label.size(), label.TextRect().size()) << "an auto-sized label is as big as its text";
        }
        // A short caption afterwards is drawn in the label's own font again.
        label.SetCaption("Ok");
        // Fitting is redone for every caption, so a smaller font is not kept once a short text
        // fits again.
        EXPECT_EQ(label.ShownFont(), label.font());
    }
}

TEST_F(Controls, ImageClickAndPictureAssign)
{
    QTemporaryDir dir;
    const QString red = WritePicture(dir, "red.png", Qt::red);
    // LoadPicture remembers the path it was given as PictureName. AssignPicture copies both the
    // name and the pixels.
    form.Image2->LoadPicture(red);
    EXPECT_EQ(form.Image2->PictureName(), red);
    form.Image1->AssignPicture(*form.Image2);
    EXPECT_EQ(form.Image1->PictureName(), red);
    EXPECT_EQ(form.Image1->Picture().toImage(), form.Image2->Picture().toImage());

    // Stretched: the whole control shows the picture.
    const QImage shot = form.Image1->grab().toImage();
    // The picture is only 8x6, so a red pixel two pixels in from the bottom right means Image1
    // stretches it over the whole control.
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 2, shot.height() - 2)), QColor(Qt::red));

    // The click lands on the background picture where nothing windowed covers it.
    const QPoint free(395, 5);
    // The click is sent to the window at window coordinates. (395, 5) lies on Image1 where no
    // windowed control covers it, so it must reach the image's handler.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, free);
    EXPECT_EQ(form.log.count("ImageClick Image1"), 1);

    // A path with no file behind it throws the toolkit's Exception rather than leaving an empty
    // picture.
    EXPECT_THROW(form.Image2->LoadPicture(dir.filePath("missing.png")), Exception);
}

TEST(ControlsLayout, PictureNamedInTheLayoutIsLoadedAndABadOneIsAnError)
{
    Harness harness;
    QTemporaryDir dir;
    const QString green = WritePicture(dir, "green.png", Qt::green);
    // The hook given to the constructor sets Image2's Picture property. The picture is loaded by
    // the time the constructor returns, so its name, size and pixels can be read right away.
    SampleForm form(nullptr, {[&](SampleForm& f) { f.Image2->setProperty("Picture", green); }, {}});
    EXPECT_EQ(form.Image2->PictureName(), green);
    EXPECT_EQ(form.Image2->Picture().size(), QSize(8, 6));
    EXPECT_EQ(form.Image2->Picture().toImage(), QPixmap(green).toImage()) << "decoded aside, the same pixels";
    EXPECT_FALSE(form.Image2->Stretch());

    // A picture whose name does not tell its type is still recognised.
    const QString untold = dir.filePath("green.bmp");
    // PNG data is written under a .bmp name, so loading it has to go by the file's content, not
    // its suffix.
    ASSERT_TRUE(QImage(green).save(untold, "PNG"));
    SampleForm recognised(nullptr, {[&](SampleForm& f) { f.Image2->setProperty("Picture", untold); }, {}});
    EXPECT_EQ(recognised.Image2->Picture().toImage(), QPixmap(green).toImage());

    // A window that shows its picture on its first paint, and one closed before it ever painted.
    SampleForm shown(nullptr, {[&](SampleForm& f) { f.Image2->setProperty("Picture", green); }, {}});
    // Grabbing paints the image for the first time, and that paint must already show the green
    // picture.
    const QImage shot = shown.Image2->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(1, 1)), QColor(Qt::green));
    // A form built and destroyed at once must tear down cleanly without ever having painted its
    // picture.
    delete new SampleForm(nullptr, {[&](SampleForm& f) { f.Image2->setProperty("Picture", green); }, {}});

    QFile text(dir.filePath("text.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    // Both a missing file and a file with a .png name that holds only text must make the
    // constructor throw.
    for (const QString& bad : {dir.filePath("none.png"), text.fileName()})
        EXPECT_THROW(SampleForm(nullptr, {[&](SampleForm& f) { f.Image2->setProperty("Picture", bad); }, {}}), Exception)
            << bad.toStdString();
    // An unknown colour name for a label's Color property is an error while the form is being
    // built, not a silent default.
    EXPECT_THROW(SampleForm(nullptr, {[](SampleForm& f) { f.Label1->setProperty("Color", "clPurpleHaze"); }, {}}), Exception);
}

TEST(ControlsLayout, WindowFontColourIsEveryControlsUnlessItHasItsOwn)
{
    Harness harness;
    // A FontColor on the form reaches the text roles of controls with no colour of their own:
    // WindowText for Label2, Text for Edit1.
    SampleForm form(nullptr, {[](SampleForm& f) { f.setProperty("FontColor", "clYellow"); }, {}});
    EXPECT_EQ(form.Label2->palette().color(QPalette::Active, QPalette::WindowText), clYellow);
    EXPECT_EQ(form.Edit1->palette().color(QPalette::Active, QPalette::Text), clYellow);
    // Label1 sets its own black font colour, which wins over the form's yellow.
    EXPECT_EQ(form.Label1->FontColor(), clBlack) << "the label's own colour wins";
    EXPECT_EQ(form.palette().color(QPalette::Window), clBtnFace);
    EXPECT_THROW(SampleForm(nullptr, {[](SampleForm& f) { f.setProperty("FontColor", "yellowish"); }, {}}), Exception);
    // An unsupported BorderIcons value is rejected in the same way as a bad colour.
    EXPECT_THROW(SampleForm(nullptr, {[](SampleForm& f) { f.setProperty("BorderIcons", "biSystemMenu,biClose"); }, {}}), Exception);
}

TEST_F(Controls, UnscaledPictureStandsAtTheTopLeft)
{
    QTemporaryDir dir;
    form.Image1->LoadPicture(WritePicture(dir, "blue.png", Qt::blue));
    // With stretching off, the 8x6 picture sits at the top left, so (1,1) is blue and (20,20) lies
    // outside it.
    form.Image1->SetStretch(false);
    const QImage shot = form.Image1->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(1, 1)), QColor(Qt::blue));
    EXPECT_NE(QColor(shot.pixel(20, 20)), QColor(Qt::blue));
}

TEST_F(Controls, EditClickAndMaxLength)
{
    // Edit1's maximum length is five, so of the eight typed characters only "abcde" remain.
    Harness::Type(form.Edit1, "abcdefgh");
    EXPECT_EQ(form.Edit1->Text(), "abcde");
    Harness::Click(form.Edit1);
    EXPECT_EQ(form.log.count("EditClick Edit1"), 1);
}

// The value is the whole text read as a 32-bit integer; anything else reads as the minimum.
TEST_F(Controls, SpinEditValueOfEveryText)
{
    // Value reads the whole text as a 32-bit integer ("$" or "0x" for hex, a sign and leading
    // spaces allowed). Any other text reads as the minimum of 1. On leaving, only a readable value
    // outside 1..4 is rewritten, clamped: "$A" is 10 and becomes "4", "-$A" is -10 and becomes
    // "1". In-range or unreadable texts such as "$2", "2 " and "2147483648" stay as typed.
    const struct {
        QString text;
        int value;
        QString afterLeaving; // the text once the focus has left the box
    } cases[] = {
        {"", 1, ""},
        {"3", 3, "3"},
        {"7", 7, "4"},
        {"-3", -3, "1"},
        {"0", 0, "1"},
        {"$A", 10, "4"},
        {"-$A", -10, "1"},
        {"$2", 2, "$2"},
        {"0x3", 3, "0x3"},
        {"x3", 3, "x3"},
        {"0X4", 4, "0X4"},
        {" 2", 2, " 2"},
        {"+2", 2, "+2"},
        {"2 ", 1, "2 "},
        {"1.5", 1, "1.5"},
        {"+", 1, "+"},
        {"-", 1, "-"},
        {"$", 1, "$"},
        {"0x", 1, "0x"},
        {"$G", 1, "$G"},
        {"2147483647", 2147483647, "4"},
        {"-2147483648", -2147483647 - 1, "1"},
        {"2147483648", 1, "2147483648"},
        {"99999999999", 1, "99999999999"},
        {"abc", 1, "abc"},
    };
    for (const auto& c : cases) {
        form.SpinEdit1->SetText(c.text);
        EXPECT_EQ(form.SpinEdit1->Value(), c.value) << "text \"" << c.text.toStdString() << "\"";
        form.SpinEdit1->SetFocus();
        // Clicking Button1 takes the focus from the spin edit, which is what triggers the rewrite
        // checked next.
        Harness::Click(form.Button1); // the focus goes to the button, as a player's click takes it
        EXPECT_EQ(form.SpinEdit1->Text(), c.afterLeaving) << "text \"" << c.text.toStdString() << "\"";
    }
}

TEST_F(Controls, SpinEditTypingAcceptsOnlyNumberKeys)
{
    form.SpinEdit1->SetText("");
    // Digits, "+", "-" and the locale's decimal point are kept, while letters, spaces, "x" and "$"
    // are dropped, so "1a2 b+-" leaves "12+-".
    Harness::Type(form.SpinEdit1, "1a2 b+-");
    const QString decimal = QLocale::system().decimalPoint();
    Harness::Type(form.SpinEdit1, decimal + "x$");
    EXPECT_EQ(form.SpinEdit1->Text(), "12+-" + decimal);
    Harness::Key(form.SpinEdit1, Qt::Key_Backspace);
    EXPECT_EQ(form.SpinEdit1->Text(), "12+-");
    // Editing and command keys are not typed characters and pass as they are.
    Harness::Key(form.SpinEdit1, Qt::Key_Home);
    Harness::Key(form.SpinEdit1, Qt::Key_Delete);
    EXPECT_EQ(form.SpinEdit1->Text(), "2+-");
    Harness::Key(form.SpinEdit1, Qt::Key_A, Qt::ControlModifier);
    Harness::Key(form.SpinEdit1, Qt::Key_Delete);
    EXPECT_EQ(form.SpinEdit1->Text(), "");

    // Holding Alt (alone or with Ctrl or Shift) does not sneak a letter past the filter.
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ControlModifier, Qt::AltModifier | Qt::ShiftModifier}) {
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_X, Qt::Key_Dollar})
            Harness::Key(form.SpinEdit1, key, held);
        EXPECT_EQ(form.SpinEdit1->Text(), "") << "modifiers " << int(held);
    }

    // Enter is refused: it neither edits the box nor presses the window's default button.
    form.SpinEdit1->SetText("2");
    // Return neither changes the text nor reaches BitBtn1, the form's default button, so no
    // OkClick is logged.
    Harness::Key(form.SpinEdit1, Qt::Key_Return);
    EXPECT_EQ(form.SpinEdit1->Text(), "2");
    EXPECT_EQ(form.log.count("OkClick BitBtn1"), 0);
}

TEST_F(Controls, SpinEditStepsWithinItsBounds)
{
    // The spin edit's two arrows are its only QToolButton children, and their arrow type tells up
    // from down whatever order findChildren returns.
    const QList<QToolButton*> arrows = form.SpinEdit1->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];

    // Stepping stays within 1..4: three Ups from "3" stop at "4", Up from "-5" gives "1", and Up
    // from unreadable "abc" steps from its value of 1 to "2". Each sequence is run by keys and
    // then again by the arrow buttons, from the same start text.
    const struct {
        QString start;
        QList<int> keys;
        QString result;
    } cases[] = {
        {"3", {Qt::Key_Up}, "4"},
        {"3", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, "4"},
        {"2", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "1"},
        {"7", {Qt::Key_Down}, "4"},
        {"-5", {Qt::Key_Up}, "1"},
        {"abc", {Qt::Key_Up}, "2"},
        {"", {Qt::Key_Down}, "1"},
    };
    for (const auto& c : cases) {
        form.SpinEdit1->SetText(c.start);
        for (int key : c.keys)
            Harness::Key(form.SpinEdit1, key);
        EXPECT_EQ(form.SpinEdit1->Text(), c.result) << "from \"" << c.start.toStdString() << "\" by keys";
        form.SpinEdit1->SetText(c.start);
        for (int key : c.keys)
            Harness::Click(key == Qt::Key_Up ? up : down);
        EXPECT_EQ(form.SpinEdit1->Text(), c.result) << "from \"" << c.start.toStdString() << "\" by arrows";
    }
    // SetValue clamps just as stepping does, so asking for 9 holds 4.
    form.SpinEdit1->SetValue(9);
    EXPECT_EQ(form.SpinEdit1->Value(), 4);
}

TEST_F(Controls, ComboBoxItemIndexFollowsTheTypedText)
{
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(form.ComboBox1->Text(), "First item");
    form.ComboBox1->SetItemIndex(-1);
    EXPECT_EQ(form.ComboBox1->Text(), "");
    EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);

    // Typing is matched against the items without regard to case and without completing the text,
    // so "third ITEM" selects index 2 as typed.
    Harness::Type(form.ComboBox1, "third ITEM");
    EXPECT_EQ(form.ComboBox1->Text(), "third ITEM") << "typed text is not completed";
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 2);
    // The extra "s" makes the text match no item, so the index drops to -1.
    Harness::Type(form.ComboBox1, "s");
    EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);
    Harness::Key(form.ComboBox1, Qt::Key_Return);
    EXPECT_EQ(form.ComboBox1->count(), 3) << "typed text is never added to the list";

    form.ComboBox1->SetItemIndex(1);
    EXPECT_EQ(form.ComboBox1->Text(), "Second item");
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 1);
    form.ComboBox1->SetText("Nothing like it");
    EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);
}

// A "$" reaches above the capitals and below the baseline: only a row as high as the font's
// classic line keeps it off its neighbours.
TEST_F(Controls, ComboBoxListRowsAreAsHighAsTheirFontsLine)
{
    TComboBox& combo = *form.ComboBox1;
    for (int points : {8, 12}) {
        SCOPED_TRACE(points);
        combo.setFont(ClassicFont(QFont(QStringLiteral("Tahoma"), points)));
        combo.setItemText(0, QStringLiteral("R$ 1.000 - R$ 5.000"));
        combo.setItemText(1, QStringLiteral("R$ 10.000 - R$ 50.000"));
        const bool tahoma = QFontInfo(combo.font()).family() == QLatin1String("Tahoma");
        // Eight-point Tahoma is expected at a 13-pixel row, and only when the font really resolved
        // to Tahoma. Every other case uses the height ClassicLineMetrics gives.
        const int line = points == 8 && tahoma ? 13 : ClassicLineMetrics(combo.font()).height;
        combo.showPopup();
        QAbstractItemView& list = *combo.view();
        ASSERT_TRUE(list.isVisible());
        for (int row = 0; row < combo.count(); ++row)
            EXPECT_EQ(list.visualRect(combo.model()->index(row, 0)).height(), line) << "row " << row;
        // A viewport shorter than count rows would cut the last row.
        EXPECT_GE(list.viewport()->height(), combo.count() * line) << "every row shows whole";
        // Drawn, the text of a row that is not highlighted keeps off both of its edges.
        const QImage drawn = list.viewport()->grab().toImage();
        // The row is intersected with the grabbed image so its edges are sampled only where there
        // are pixels.
        const QRect second = list.visualRect(combo.model()->index(1, 0)) & drawn.rect();
        // Every pixel along the top and bottom edges of the second, unhighlighted row must be near
        // white (grey above 230), so no "$" reaches its neighbours.
        for (int y : {second.top(), second.bottom()}) {
            for (int x = second.left(); x <= second.right(); ++x)
                EXPECT_GT(qGray(drawn.pixel(x, y)), 230) << "ink at " << x << ", " << y;
        }
        combo.hidePopup();
    }
}

TEST_F(Controls, EnterPressesTheVisibleEnabledDefaultButton)
{
    EXPECT_TRUE(form.BitBtn1->IsDefaultButton());
    EXPECT_FALSE(form.BitBtn1->icon().isNull()) << "the OK kind carries its tick";

    const struct {
        const char* what;
        std::function<void()> setUp;
        QWidget* target;
        int key;
        Qt::KeyboardModifiers modifiers;
        int presses;
    } cases[] = {
        {"Return in the edit", [] {}, form.Edit1, Qt::Key_Return, Qt::NoModifier, 1},
        {"keypad Enter", [] {}, form.Edit1, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Shift+Return", [] {}, form.Edit1, Qt::Key_Return, Qt::ShiftModifier, 0},
        {"Ctrl+Return", [] {}, form.Edit1, Qt::Key_Return, Qt::ControlModifier, 0},
        {"Alt+Return", [] {}, form.Edit1, Qt::Key_Return, Qt::AltModifier, 0},
        {"hidden button", [&] { form.BitBtn1->SetVisible(false); }, form.Edit1, Qt::Key_Return, Qt::NoModifier, 0},
        {"disabled button", [&] { form.BitBtn1->SetEnabled(false); }, form.Edit1, Qt::Key_Return, Qt::NoModifier, 0},
        {"Return in an editable memo", [&] { form.Memo1->setReadOnly(false); }, form.Memo1, Qt::Key_Return, Qt::NoModifier, 0},
        {"Return in a read-only memo", [&] { form.Memo1->setReadOnly(true); }, form.Memo1, Qt::Key_Return, Qt::NoModifier, 0},
        {"Return on another focused button", [] {}, form.Button1, Qt::Key_Return, Qt::NoModifier, 0},
    };
    // Visibility and enabled state are restored before each case's own setup, so hiding or
    // disabling BitBtn1 in one case does not leak into the next.
    for (const auto& c : cases) {
        form.BitBtn1->SetVisible(true);
        form.BitBtn1->SetEnabled(true);
        c.setUp();
        // The log is emptied per case, so after the loop it holds only the last case's entries.
        form.log.clear();
        Harness::Key(c.target, c.key, c.modifiers);
        EXPECT_EQ(form.log.count("OkClick BitBtn1"), c.presses) << c.what;
    }
    // In the last case Return went to the focused Button1, which logged its own click and did not
    // press the default button.
    EXPECT_EQ(form.log, QStringList{"ButtonClick Button1"}) << "the focused button took its own Enter";
}

TEST_F(Controls, MemoKeepsEveryEntryExactlyAndShowsItsPiecesAsLines)
{
    EXPECT_EQ(form.Memo1->Lines().Count(), 2) << "the layout's lines";
    EXPECT_EQ(form.Memo1->Lines()[1], "second line");
    // Lines keeps each added string as one entry, even one that contains CR, LF or CRLF.
    form.Memo1->Lines().Clear();
    form.Memo1->Lines().Add("one\r\ntwo");
    form.Memo1->Lines().Add("three\rfour");
    form.Memo1->Lines().Add("five\nsix");
    form.Memo1->Lines().Add("");
    ASSERT_EQ(form.Memo1->Lines().Count(), 4);
    EXPECT_EQ(form.Memo1->Lines()[0], "one\r\ntwo");
    EXPECT_EQ(form.Memo1->Lines()[1], "three\rfour");
    // Text joins the entries with "\r\n" between them, so the empty fourth entry shows only as the
    // final "\r\n".
    EXPECT_EQ(form.Memo1->Lines().Text(), "one\r\ntwo\r\nthree\rfour\r\nfive\nsix\r\n");
    // On screen every CRLF, lone CR and lone LF starts a line, so four entries show as six lines
    // plus an empty last one.
    EXPECT_EQ(form.Memo1->toPlainText(), "one\ntwo\nthree\nfour\nfive\nsix\n");
    for (QTextBlock block = form.Memo1->document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << block.text().toStdString();

    form.Memo1->Clear();
    EXPECT_EQ(form.Memo1->Lines().Count(), 0);
    EXPECT_EQ(form.Memo1->toPlainText(), "");
}

TEST_F(Controls, EditedMemoLinesFollowWhatTheUserTyped)
{
    form.Memo1->setReadOnly(false);
    form.Memo1->Clear();
    form.Memo1->Lines().Add("a\r\nb");
    form.Memo1->moveCursor(QTextCursor::End);
    Harness::Type(form.Memo1, "c");
    // After the user edits, the entries follow the shown lines: "a\r\nb" typed onto becomes "a",
    // "bc" and then "d", three entries in all.
    Harness::Key(form.Memo1, Qt::Key_Return);
    Harness::Type(form.Memo1, "d");
    EXPECT_EQ(form.Memo1->Lines().Count(), 3);
    EXPECT_EQ(form.Memo1->Lines().Text(), "a\r\nbc\r\nd");
}

TEST_F(Controls, MemoShowsTheEndOfTheLatestAddAndTheStartAfterClear)
{
    const QString tall = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nthe last line");
    const struct {
        const char* what;
        std::function<void(TMemo&)> steps;
        bool showsEnd;
    } cases[] = {
        {"one tall add", [&](TMemo& m) { m.Lines().Add(tall); }, true},
        {"a short add after a tall one", [&](TMemo& m) { m.Lines().Add(tall); m.Lines().Add("x"); }, true},
        {"emptied, shown, then added to", [&](TMemo& m) { m.hide(); m.Clear(); m.show(); m.Lines().Add(tall); }, true},
        {"added to while hidden", [&](TMemo& m) { m.hide(); m.Lines().Add(tall); }, true},
        {"a tall add, emptied, a short add", [&](TMemo& m) { m.Lines().Add(tall); m.Clear(); m.Lines().Add("x"); }, false},
    };
    for (const auto& c : cases) {
        // Each case runs twice, with the memo visible and hidden before the form is first shown.
        for (bool shownBefore : {true, false}) {
            // A memo never shown has not been laid out at its size yet.
            SCOPED_TRACE(testing::Message() << c.what << (shownBefore ? "" : ", never shown before"));
            SampleForm fresh;
            fresh.Memo1->setVisible(shownBefore);
            fresh.Show();
            TMemo& memo = *fresh.Memo1;
            memo.Clear();
            c.steps(memo);
            memo.show();
            const QScrollBar& bar = *memo.verticalScrollBar();
            // The scroll bar must appear for a tall text and stay at its maximum after an add.
            // After Clear and a short add it is gone and back at 0.
            EXPECT_EQ(bar.isVisible(), c.showsEnd) << "a tall text can still be read back from its start";
            EXPECT_EQ(bar.value(), c.showsEnd ? bar.maximum() : 0);
            QTextCursor shown(memo.document());
            shown.movePosition(c.showsEnd ? QTextCursor::End : QTextCursor::Start);
            // The cursor rectangle at the end, or at the start, must lie inside the viewport, so
            // that place is really what the memo shows.
            EXPECT_TRUE(memo.viewport()->rect().contains(memo.cursorRect(shown)));
        }
    }
}

TEST_F(Controls, ProgressBarHoldsItsBoundsAndFillsFromTheBottom)
{
    const struct {
        int asked, held;
    } cases[] = {{40, 40}, {100, 100}, {150, 100}, {-5, 0}, {0, 0}};
    for (const auto& c : cases) {
        form.ProgressBar1->SetPosition(c.asked);
        EXPECT_EQ(form.ProgressBar1->Position(), c.held) << c.asked;
    }
    EXPECT_TRUE(form.ProgressBar1->Vertical());
    form.ProgressBar1->SetPosition(50);
    const QImage shot = form.ProgressBar1->grab().toImage();
    const QColor fill = form.ProgressBar1->palette().color(QPalette::Active, QPalette::Highlight);
    // At 50 on a vertical bar, points 5 px from the bottom and just below the middle are in the
    // Highlight fill, and points 5 px from the top and just above the middle are not.
    const int x = shot.width() / 2;
    EXPECT_EQ(QColor(shot.pixel(x, shot.height() - 5)), fill);
    EXPECT_EQ(QColor(shot.pixel(x, shot.height() / 2 + 5)), fill);
    EXPECT_NE(QColor(shot.pixel(x, 5)), fill);
    EXPECT_NE(QColor(shot.pixel(x, shot.height() / 2 - 5)), fill);
}

TEST(Colors, ClassicNamesAndHexadecimal)
{
    // Classic names are matched without regard to case and with spaces trimmed, as " clsilver "
    // shows. "#rrggbb" takes exactly six hex digits. Unknown names, five digits, a non-hex digit
    // and the empty string give an invalid QColor.
    const struct {
        const char* name;
        QColor color;
    } cases[] = {
        {"clBlack", QColor(0, 0, 0)},          {"clWhite", QColor(255, 255, 255)},  {"clYellow", QColor(255, 255, 0)},
        {"clSilver", QColor(192, 192, 192)},   {"clGray", QColor(128, 128, 128)},   {"clNavy", QColor(0, 0, 128)},
        {"clBlue", QColor(0, 0, 255)},         {"clRed", QColor(255, 0, 0)},        {"clGreen", QColor(0, 128, 0)},
        {"clBtnFace", QColor(240, 240, 240)},  {"clWindowText", QColor(0, 0, 0)},   {"clAppWorkSpace", QColor(171, 171, 171)},
        {"clWindow", QColor(255, 255, 255)},   {"#12ab9F", QColor(0x12, 0xab, 0x9f)}, {" clsilver ", QColor(192, 192, 192)},
        {"clBtnShadow", QColor(128, 128, 128)}, {"clHighlight", QColor(0, 0, 128)}, {"clInfoBk", QColor(255, 255, 225)},
        {"clPink", QColor()},                  {"#12345", QColor()},                {"#12345g", QColor()},
        {"", QColor()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorFromName(c.name), c.color) << c.name;
    // RGB builds the same colour value as the named constant: (0,0,255) is clBlue.
    EXPECT_EQ(RGB(0, 0, 255), clBlue);
}

} // namespace
