/*
 * Drives the message dialogs through the test harness, which records every dialog that opens and
 * either runs the next queued handler on it or closes it itself, counting that as unanswered.
 * Queued handlers are taken in the order dialogs open, including a dialog opened from inside
 * another's handler. Each test builds its own Harness, so the recorded list and counts start
 * empty. The tests check the results, the button order, captions and icons, sizing against the
 * screen's free area, modality, and which window a dialog belongs to. Results follow the numbers
 * in the cases: 1 for OK, 2 for Cancel or the close box, 6 for Yes and 7 for No.
 */
#include "Dialogs.h"
#include "support/Harness.h"

#include "toolkit/Application.h"
#include "toolkit/Controls.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using Set = std::initializer_list<DialogButton>;

// Every way to end a dialog of each set the game uses, and what the caller gets back.
TEST(MessageDialog, ResultOfEverySetAndEveryWayToCloseIt)
{
    // Each case gives the way the dialog ends, its buttons, how the harness is told to answer, and
    // the expected result; the way is only used in the failure message. With OK alone, Escape
    // gives 1 like OK. Once Cancel or No is present, Escape gives that button's result. The close
    // box gives 2 in every set, Yes and No included.
    const struct {
        const char* way;
        Set buttons;
        std::function<void(Harness&)> answer;
        int result;
    } cases[] = {
        {"Enter", {DialogButton::OK}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_Return); }, 1},
        {"Space", {DialogButton::OK}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_Space); }, 1},
        {"Escape", {DialogButton::OK}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_Escape); }, 1},
        {"click OK", {DialogButton::OK}, [](Harness& h) { h.AnswerNextDialog("OK"); }, 1},
        {"close box", {DialogButton::OK}, [](Harness& h) { h.CloseNextDialogWithCloseBox(); }, 2},

        {"Enter", {DialogButton::OK, DialogButton::Cancel}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_Return); }, 1},
        {"Space", {DialogButton::OK, DialogButton::Cancel}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_Space); }, 1},
        {"Escape", {DialogButton::OK, DialogButton::Cancel}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_Escape); }, 2},
        {"click OK", {DialogButton::OK, DialogButton::Cancel}, [](Harness& h) { h.AnswerNextDialog("OK"); }, 1},
        {"click Cancela", {DialogButton::OK, DialogButton::Cancel}, [](Harness& h) { h.AnswerNextDialog("Cancela"); }, 2},
        {"close box", {DialogButton::OK, DialogButton::Cancel}, [](Harness& h) { h.CloseNextDialogWithCloseBox(); }, 2},

        {"Enter", {DialogButton::Yes, DialogButton::No}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_Return); }, 6},
        {"Space", {DialogButton::Yes, DialogButton::No}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_Space); }, 6},
        {"Escape", {DialogButton::Yes, DialogButton::No}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_Escape); }, 7},
        {"click Sim", {DialogButton::Yes, DialogButton::No}, [](Harness& h) { h.AnswerNextDialog("&Sim"); }, 6},
        {"click Não", {DialogButton::Yes, DialogButton::No}, [](Harness& h) { h.AnswerNextDialog("&Não"); }, 7},
        {"close box", {DialogButton::Yes, DialogButton::No}, [](Harness& h) { h.CloseNextDialogWithCloseBox(); }, 2},
        {"letter S", {DialogButton::Yes, DialogButton::No}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_S); }, 6},
        {"letter N", {DialogButton::Yes, DialogButton::No}, [](Harness& h) { h.AnswerNextDialogWithKey(Qt::Key_N); }, 7},
        {"a letter of no button, then Escape", {DialogButton::Yes, DialogButton::No}, [](Harness& h) {
             // X matches no button's letter. The result 7 from the Escape that follows shows the
             // stray key neither closed the dialog nor chose a button.
             h.OnNextDialog([](TMessageDialog& d) {
                 d.PressKey(Qt::Key_X);
                 d.PressKey(Qt::Key_Escape);
             });
         }, 7},
    };
    for (const auto& c : cases) {
        // A fresh harness per case, so the recorded dialogs and the unanswered count start at
        // zero.
        Harness harness;
        c.answer(harness);
        const int result = ShowMessageDialog("Question?", DialogKind::Confirmation, c.buttons);
        EXPECT_EQ(result, c.result) << c.way << " with " << c.buttons.size() << " buttons";
        // Exactly one dialog: the answer was used once and no second dialog opened.
        ASSERT_EQ(harness.dialogs.size(), 1);
        EXPECT_EQ(harness.dialogs[0].result, c.result);
        // The queued answer was taken, so the harness never had to close the dialog itself.
        EXPECT_EQ(harness.unansweredDialogs, 0);
    }
}

TEST(MessageDialog, ButtonsStandInTheFixedOrderWhateverOrderTheyAreGiven)
{
    // Buttons show in the order Yes, No, OK, Cancel whatever the order given, and a repeated
    // button shows once. When OK is present it is the default, even beside Yes.
    const struct {
        Set given;
        QStringList shown;
        QString focused;
    } cases[] = {
        {{DialogButton::Cancel, DialogButton::OK}, {"OK", "Cancela"}, "OK"},
        {{DialogButton::No, DialogButton::Yes}, {"&Sim", "&Não"}, "&Sim"},
        {{DialogButton::Cancel, DialogButton::OK, DialogButton::No, DialogButton::Yes}, {"&Sim", "&Não", "OK", "Cancela"}, "OK"},
        {{DialogButton::OK, DialogButton::OK}, {"OK"}, "OK"},
    };
    for (const auto& c : cases) {
        Harness harness;
        QString defaultCaption;
        QList<int> widths;
        // While the dialog is open, reads each button's width and which button is the default,
        // then ends it with Escape; the result is not checked here.
        harness.OnNextDialog([&](TMessageDialog& dialog) {
            for (int i = 0; i < dialog.ButtonCount(); ++i) {
                widths << dialog.Button(i)->width();
                if (dialog.Button(i)->isDefault())
                    defaultCaption = dialog.Button(i)->text();
            }
            dialog.PressKey(Qt::Key_Escape);
        });
        ShowMessageDialog("Which?", DialogKind::Information, c.given);
        ASSERT_EQ(harness.dialogs.size(), 1);
        EXPECT_EQ(harness.dialogs[0].buttons, c.shown);
        EXPECT_EQ(defaultCaption, c.focused);
        // Counting how many widths equal the first one checks that every button has that same
        // width.
        EXPECT_EQ(widths.count(widths.value(0)), widths.size()) << "all buttons have one width";
    }
}

TEST(MessageDialog, KindsGiveCaptionAndIcon)
{
    Harness harness;
    // Set once before the loop, so the custom kind's caption is this title and the other kinds
    // show their own fixed captions.
    Application->SetTitle("Title Now");
    const struct {
        DialogKind kind;
        QString caption;
        TMsgIcon icon;
    } cases[] = {
        {DialogKind::Warning, "Perigo", TMsgIcon::Warning},
        {DialogKind::Information, "Informação", TMsgIcon::Information},
        {DialogKind::Confirmation, "Confirma ?", TMsgIcon::Question},
        {DialogKind::Custom, "Title Now", TMsgIcon::None},
    };
    for (const auto& c : cases) {
        bool iconShown = false;
        QString windowTitle;
        harness.OnNextDialog([&](TMessageDialog& dialog) {
            windowTitle = dialog.windowTitle();
            // The icon label exists only for kinds that have an icon; the custom kind has none.
            iconShown = dialog.findChild<QLabel*>("icon") != nullptr;
            dialog.PressButton(0);
        });
        ShowMessageDialog("Text", c.kind, {DialogButton::OK});
        EXPECT_EQ(harness.dialogs.last().caption, c.caption);
        EXPECT_EQ(harness.dialogs.last().icon, c.icon);
        EXPECT_EQ(windowTitle, c.caption);
        EXPECT_EQ(iconShown, c.icon != TMsgIcon::None);
    }
}

// The plain notice takes the title the application has when it opens, not when it was asked.
TEST(MessageDialog, NoticeCaptionIsTheTitleAtTheMomentItOpens)
{
    Harness harness;
    Application->SetTitle("First");
    ShowNotice("one");
    Application->SetTitle("Second");
    ShowNotice("two");
    // A notice opened from inside another dialog, after the title changed under it.
    harness.OnNextDialog([](TMessageDialog& dialog) {
        Application->SetTitle("Third");
        ShowNotice("three");
        dialog.PressButton(0);
    });
    ShowMessageDialog("outer", DialogKind::Custom, {DialogButton::OK});
    // Dialogs are recorded as they open. The outer dialog is third, with "Second", the title when
    // it opened, even though its handler then changed the title; "three" comes fourth with
    // "Third".
    ASSERT_EQ(harness.dialogs.size(), 4);
    EXPECT_EQ(harness.dialogs[0].caption, "First");
    EXPECT_EQ(harness.dialogs[1].caption, "Second");
    EXPECT_EQ(harness.dialogs[2].caption, "Second");
    EXPECT_EQ(harness.dialogs[3].caption, "Third");
    EXPECT_EQ(harness.dialogs[3].buttons, QStringList{"OK"});
    // Only the outer dialog had a handler, so one, two and three are the three unanswered.
    EXPECT_EQ(harness.unansweredDialogs, 3) << "notices with no answer queued are closed by the harness";
}

TEST(MessageDialog, LongTextWrapsAtHalfTheScreenAndTheDialogGrowsDownwards)
{
    Harness harness;
    // Half the primary screen's available width, the bound that the wrapped text must stay within.
    const int halfScreen = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    QSize shortSize, longSize;
    int longTextWidth = 0;
    QRect buttonRow;
    int dialogWidth = 0;
    // Two handlers queued in the order of the two dialogs below: the first measures the short
    // dialog, the second the long one.
    harness.OnNextDialog([&](TMessageDialog& dialog) {
        shortSize = dialog.size();
        dialog.PressButton(0);
    });
    harness.OnNextDialog([&](TMessageDialog& dialog) {
        longSize = dialog.size();
        dialogWidth = dialog.width();
        longTextWidth = dialog.findChild<QLabel*>("text")->width();
        // The two buttons united give the row's span. right() is the last pixel inside it, hence
        // the -1 when the right margin is worked out below.
        buttonRow = dialog.Button(0)->geometry().united(dialog.Button(1)->geometry());
        dialog.PressButton(0);
    });
    ShowMessageDialog("Short.", DialogKind::Warning, {DialogButton::OK});
    ShowMessageDialog(QString("A very long sentence that keeps going. ").repeated(60), DialogKind::Warning,
                      {DialogButton::OK, DialogButton::Cancel});
    EXPECT_LE(longTextWidth, halfScreen);
    // More than a quarter of the screen, so the text uses most of its half instead of wrapping
    // narrow.
    EXPECT_GT(longTextWidth, halfScreen / 2);
    EXPECT_GT(longSize.height(), shortSize.height() * 3);
    // The row of buttons stands in the middle.
    EXPECT_LE(std::abs(buttonRow.left() - (dialogWidth - buttonRow.right() - 1)), 2);
}

// No text is cut, whatever its words: a long name widens the dialog up to the screen's width and
// a name longer than that is broken where the line ends; the text's last word is always shown.
TEST(MessageDialog, EveryTextIsShownWholeWhateverItsWords)
{
    Harness harness;
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    const QString longName = QString("Bartolomeu").repeated(13); // 130 letters
    // widerThanHalfTheScreen says whether the text area must exceed half the screen. It is true
    // for a text holding a word too wide to wrap within that half. It is false for ordinary words,
    // which wrap there.
    const struct {
        const char* what;
        QString text;
        bool widerThanHalfTheScreen;
    } cases[] = {
        {"a 130-letter name asked to confirm", longName + " Tem certeza de sua resposta ?", true},
        {"a word half again as wide as the screen", QString("x").repeated(400) + " fim", true},
        {"a word a little wider than half the screen", QString("Z").repeated(60) + " fim", true},
        {"ordinary words", QString("palavra ").repeated(80) + "fim", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QRect dialogArea, textArea, textShown;
        harness.OnNextDialog([&](TMessageDialog& dialog) {
            auto* text = dialog.findChild<TLabel*>("text");
            ASSERT_NE(text, nullptr);
            dialogArea = dialog.rect();
            textArea = text->geometry();
            // TextRect is in the label's own coordinates; shifting it by the label's position puts
            // it in the dialog's coordinates, beside geometry().
            textShown = text->TextRect().translated(text->pos());
            // Only the long-name case is saved as a screenshot.
            if (c.text.startsWith(longName))
                Harness::SaveScreenshot(&dialog, "dialogo_nome_longo");
            dialog.PressButton(0);
        });
        ShowMessageDialog(c.text, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No});
        EXPECT_LE(dialogArea.width(), screenWidth);
        EXPECT_TRUE(dialogArea.contains(textArea));
        EXPECT_TRUE(textArea.contains(textShown)) << "the last word is inside the dialog";
        EXPECT_EQ(textArea.width() > screenWidth / 2, c.widerThanHalfTheScreen);
    }
}

// Measured around a dialog: xfwm4's frame adds 10 px of width and 34 of height, openbox's 2 and 21.
constexpr int kFrameWidth = 10;
// The larger of the two measured frames is used, so the size checks below leave room for either.
constexpr int kFrameHeight = 34;

// However long the text, the dialog and a window manager's frame stay inside the screen's free
// area: past it the text scrolls to its last line and the buttons stay where a click reaches them.
TEST(MessageDialog, TextTooLongForTheScreenScrollsAndTheButtonsStayOnIt)
{
    // Three texts too long for any screen: one endless word, many short words, and thousands of
    // lines.
    Harness harness;
    for (const QString& text : {QString("A").repeated(30000) + " Tem certeza de sua resposta ?",
                                QString("palavra ").repeated(12800) + "fim", QString("linha\n").repeated(3000) + "fim"}) {
        SCOPED_TRACE(text.right(40).toStdString());
        QRect area, frame;
        QSize size;
        int lastLineBottom = -1, viewHeight = 0, shownSize = 0, ownSize = -1;
        harness.OnNextDialog([&](TMessageDialog& dialog) {
            area = dialog.screen()->availableGeometry();
            frame = dialog.frameGeometry();
            size = dialog.size();
            auto* textArea = dialog.findChild<QScrollArea*>("textArea");
            ASSERT_NE(textArea, nullptr);
            // Scrolls to the bottom before measuring, so lastLineBottom is where the last line
            // sits when fully scrolled down.
            textArea->verticalScrollBar()->setValue(textArea->verticalScrollBar()->maximum());
            auto* label = dialog.findChild<TLabel*>("text");
            // The bottom-left of the text's drawn area, mapped into the viewport, must come above
            // the viewport's height for the last line to be in view.
            lastLineBottom = label->mapTo(textArea->viewport(), label->TextRect().bottomLeft()).y();
            shownSize = label->ShownFont().pixelSize();
            // Both pixel sizes are read so that the check below can confirm a scrolling text keeps
            // the label's own size and is not drawn smaller.
            ownSize = label->font().pixelSize();
            viewHeight = textArea->viewport()->height();
            // A real click on the second button (No), not PressButton, so ResultNo shows the
            // button lies where a click reaches it.
            Harness::Click(dialog.Button(1));
        });
        EXPECT_EQ(ShowMessageDialog(text, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}), ResultNo)
            << "a click on a button reaches it";
        EXPECT_TRUE(area.contains(frame));
        EXPECT_LE(size.width() + kFrameWidth, area.width()) << "room for a window manager's frame";
        EXPECT_LE(size.height() + kFrameHeight, area.height());
        EXPECT_LT(lastLineBottom, viewHeight) << "the last line scrolls into view";
        EXPECT_EQ(shownSize, ownSize) << "a text that scrolls keeps its size";
    }
}

// The caption shows whole in a title bar (the application's title on the empty-name notice); a
// caption too long for any screen stops at the screen's width.
TEST(MessageDialog, DialogIsWideEnoughForItsCaptionInATitleBar)
{
    Harness harness;
    // Bold 13-pixel font used to measure how wide the caption is in a title bar.
    QFont titleFont("Tahoma");
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    // Measured beside the caption for boxes and padding: xfwm4 80 px, openbox 110.
    constexpr int boxesAndPadding = 110;
    // The game's title, a short word, and a caption far wider than any screen.
    for (const QString& caption : {QString("Show da Quibo da Zanfre"), QString("Pelvant"), QString("Título ").repeated(200)}) {
        Application->SetTitle(caption);
        int width = 0;
        QRect area;
        harness.OnNextDialog([&](TMessageDialog& dialog) {
            width = dialog.width();
            area = dialog.screen()->availableGeometry();
            dialog.PressButton(0);
        });
        ShowNotice("Digite o seu nome");
        const int needed = QFontMetrics(titleFont).horizontalAdvance(caption) + boxesAndPadding;
        // The width needed is capped at the screen's width less two frames, so the overlong
        // caption only has to reach the screen's edge while still leaving room for a frame.
        EXPECT_GE(width, std::min(needed, area.width() - 2 * kFrameWidth)) << caption.left(30).toStdString();
        EXPECT_LE(width + kFrameWidth, area.width());
    }
}

TEST(MessageDialog, AccessKeyIsUnderlinedNotShownAsAnAmpersand)
{
    Harness harness;
    QString mnemonicShown;
    harness.OnNextDialog([&](TMessageDialog& dialog) {
        // Button 0 is "&Sim"; its shortcut reads Alt+S, the letter after the ampersand.
        mnemonicShown = dialog.Button(0)->shortcut().toString();
        dialog.PressButton(1);
    });
    EXPECT_EQ(ShowMessageDialog("Sure?", DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}), ResultNo);
    EXPECT_EQ(mnemonicShown, "Alt+S");
    EXPECT_TRUE(QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut)) << "access keys are drawn underlined";
}

TEST(MessageDialog, HelpContextIsKeptAndF1LeavesTheDialogOpen)
{
    Harness harness;
    bool openAfterF1 = false;
    harness.OnNextDialog([&](TMessageDialog& dialog) {
        // With help context 1, F1 must leave the dialog open; visibility is read right after the
        // key.
        dialog.PressKey(Qt::Key_F1);
        openAfterF1 = dialog.isVisible();
        dialog.PressKey(Qt::Key_Escape);
    });
    // The fourth argument is the help context, which the harness records with the dialog.
    EXPECT_EQ(ShowMessageDialog("Wrong", DialogKind::Custom, {DialogButton::OK}, 1), ResultOK);
    EXPECT_TRUE(openAfterF1);
    EXPECT_EQ(harness.dialogs[0].helpContext, 1);
}

// A bare form whose button and timer each count their events, used to see what gets through while
// a dialog is open.
class PlainForm : public TForm {
public:
    PlainForm() : TForm(nullptr), button(new TButton(this)), timer(new TTimer(this))
    {
        resize(200, 100);
        button->setGeometry(10, 10, 80, 25);
        BindLayout({});
        button->OnClick = [this](TObject*) { ++clicks; };
        timer->OnTimer = [this](TObject*) { ++ticks; };
    }
    TButton* button;
    TTimer* timer;
    int clicks = 0;
    int ticks = 0;
};

TEST(MessageDialog, OtherWindowsTakeNoInputWhileItIsOpenButTimersTick)
{
    Harness harness;
    PlainForm window;
    window.Show();
    harness.OnNextDialog([&](TMessageDialog& dialog) {
        // The click on the other window, made while the dialog is open, must not count; the
        // timer's tick still runs.
        Harness::Click(window.button);
        window.timer->Tick();
        dialog.PressButton(0);
    });
    ShowNotice("Wait");
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(window.ticks, 1);
    // Once the dialog is closed, the same click is counted.
    Harness::Click(window.button);
    EXPECT_EQ(window.clicks, 1);
}

TEST(MessageDialog, DialogFromAButtonReturnsToTheHandlerOnlyWhenClosed)
{
    Harness harness;
    PlainForm window;
    window.Show();
    QStringList steps;
    // Replaces the counting handler with one that opens a dialog and records the steps around it.
    window.button->OnClick = [&](TObject*) {
        steps << "asked";
        const int answer = ShowMessageDialog("Go on?", DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No});
        steps << QString::number(answer);
    };
    harness.OnNextDialog([&](TMessageDialog& dialog) {
        steps << "open";
        dialog.PressButton(0);
    });
    Harness::Click(window.button);
    // "open" comes between "asked" and the answer 6, so ShowMessageDialog returned to the handler
    // only after its dialog closed.
    EXPECT_EQ(steps, (QStringList{"asked", "open", "6"}));
}

// A dialog stays above the window it was opened from, so no window manager can raise that window
// over it or minimise it alone; with no window on screen it belongs to none, never to a hidden one.
TEST(MessageDialog, DialogBelongsToTheWindowItWasOpenedFrom)
{
    Harness harness;
    PlainForm window;
    QList<QWindow*> belongsTo, dialogs;
    // Records each dialog's transient parent and its own window handle, in the order the dialogs
    // open.
    const auto record = [&](TMessageDialog& dialog) {
        belongsTo << dialog.windowHandle()->transientParent();
        dialogs << dialog.windowHandle();
    };
    // The first handler is for the outer notice, which opens "inner" from inside itself before
    // answering. The two handlers queued next take "inner" and then "nobody".
    harness.OnNextDialog([&](TMessageDialog& outer) {
        record(outer);
        ShowNotice("inner");
        outer.PressButton(0);
    });
    for (int i = 0; i < 2; ++i)
        harness.OnNextDialog([&](TMessageDialog& dialog) {
            record(dialog);
            dialog.PressButton(0);
        });
    window.Show();
    window.button->OnClick = [](TObject*) { ShowNotice("outer"); };
    Harness::Click(window.button);
    // The form is hidden before "nobody" opens, so the expected null parent shows that a dialog
    // never belongs to a hidden window.
    window.hide();
    ShowNotice("nobody");
    // The outer notice belongs to the form it was clicked from, "inner" to the outer dialog, and
    // "nobody" to no window.
    EXPECT_EQ(belongsTo, (QList<QWindow*>{window.windowHandle(), dialogs.value(0), nullptr}));
}

} // namespace
