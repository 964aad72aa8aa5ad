// How the toolkit's controls draw their texts: faked bold strokes, whole glyphs, pixel fonts at
// twice the scale.

#include "support/Harness.h"

#include "toolkit/ClassicFonts.h"
#include "toolkit/Controls.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage Shot(QWidget& widget, qreal ratio = 1)
{
    QImage shot(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::white);
    widget.render(&shot);
    shot.setDevicePixelRatio(1);
    return shot;
}

// The bounds of the dark pixels within `inside` (clear of any frame); `greys` counts the pixels
// that are neither ink nor background, as a smoothed glyph has.
QRect InkBounds(const QImage& shot, const QRect& inside, int* greys = nullptr)
{
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int grey = qGray(shot.pixel(x, y));
            ink |= grey < 128 ? QRect(x, y, 1, 1) : QRect();
            if (greys && grey > 40 && grey < 200)
                ++*greys;
        }
    return ink;
}

QFont Bold(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(true);
    return ClassicFont(font);
}

// Bold strokes as the classic platform draws them: 2 px at 13 px, about 3 px at 21 px, and a
// bitmap face's bold a sharp double strike, on every kind of control. A stem's weight is the
// darkness across it halfway up, in pixels.
TEST(ClassicText, BoldStemsHaveTheClassicWeightOnEveryControl)
{
    Harness harness;
    TLabel label;
    TButton button;
    TMemo memo;
    TEdit edit;
    const QFont bitmapBold = ClassicFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold));
    const struct {
        QWidget* control;
        QFont font;
        double weight;
    } cases[] = {{&label, Bold("Tahoma", 13), 2}, {&label, Bold("Tahoma", 21), 3}, {&button, bitmapBold, 2},
                 {&memo, bitmapBold, 2},          {&edit, Bold("Tahoma", 13), 2}};
    label.SetCaption(QStringLiteral("l"));
    button.SetCaption(QStringLiteral("l"));
    memo.setPlainText(QStringLiteral("l"));
    edit.SetText(QStringLiteral("l"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->metaObject()->className());
        c.control->setFont(c.font);
        c.control->resize(60, 30);
        const QImage shot = Shot(*c.control);
        const QRect inside = c.control == &label ? shot.rect() : shot.rect().adjusted(4, 4, -4, -4);
        const QRect ink = InkBounds(shot, inside);
        ASSERT_FALSE(ink.isEmpty());
        double weight = 0;
        const int y = ink.center().y(), background = qGray(shot.pixel(inside.left(), y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            weight += std::max(0, background - qGray(shot.pixel(x, y))) / double(background);
        EXPECT_NEAR(weight, c.weight, 0.5);
        int greys = 0;
        InkBounds(shot, ink, &greys);
        EXPECT_TRUE(greys == 0 || !IsBitmapFace(c.font)) << "a bitmap face is never smoothed";
    }
}

// Every glyph shows whole in an auto-sized label: its ink is that of the same text in a box with
// room to spare (the baseline stands at the classic ascent in both).
TEST(ClassicText, LabelsShowTheirDescendersWhole)
{
    Harness harness;
    const struct {
        QFont font;
        const char* caption;
    } cases[] = {{Bold("Tahoma", 12), "jogo, perguntas"},
                 {Bold("Tahoma", 21), "Aqui quem faz as perguntas"},
                 {ClassicFont(QFont(QStringLiteral("Fixedsys"), 9)), "Qual jogo?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        TLabel label, tall; // the same text in a box with room below it
        for (TLabel* l : {&label, &tall}) {
            l->setFont(c.font);
            l->SetCaption(QString::fromUtf8(c.caption));
        }
        tall.SetAutoSize(false);
        tall.resize(label.width(), label.height() * 3);
        EXPECT_NEAR(label.height(), ClassicLineMetrics(label.font()).height, 1) << "the classic line, give or take a tail";
        EXPECT_EQ(InkBounds(Shot(label), label.rect()), InkBounds(Shot(tall), tall.rect())) << "a tail is cut";
    }
}

// On a screen scaled twice, a text in a bitmap face looks as it does at 1x with each pixel
// doubled: its glyphs grow with their advances.
TEST(ClassicText, PixelFontsAtTwiceTheScaleArePixelsDoubled)
{
    Harness harness;
    TLabel label;
    label.setFont(ClassicFont(QFont(QStringLiteral("Fixedsys"), 9)));
    label.SetCaption(QString::fromUtf8("Qual \u00e9 o livro?"));
    const QImage at1x = Shot(label);
    EXPECT_EQ(Shot(label, 2), at1x.scaled(at1x.size() * 2));
}

// A field's later strikes are drawn by the toolkit where Qt drew the first: drawn again unshifted,
// a sharp text must land on its own pixels, however it is scrolled, aligned or selected.
TEST(ClassicText, FieldDrawsItsTextAgainExactlyWhereQtDrawsIt)
{
    Harness harness;
    TEdit edit;
    QFont sharp = ClassicFont(QFont(QStringLiteral("Tahoma"), 12));
    sharp.setStyleStrategy(QFont::NoAntialias);
    edit.setFont(sharp);
    edit.resize(139, 27);
    edit.show();
    // A long name scrolled to its end with a part selected; a short one aligned right.
    for (const bool scrolled : {true, false}) {
        edit.SetText(scrolled ? QStringLiteral("Josafa Jequias Quirino de Jerusalem") : QStringLiteral("Jo\u00e3o"));
        edit.setAlignment(scrolled ? Qt::AlignLeft : Qt::AlignRight);
        if (scrolled)
            edit.setSelection(20, 10);
        const QImage once = Shot(edit);
        for (const QPoint shift : {QPoint(0, 0), QPoint(1, 0)}) {
            QImage again = once;
            QPainter painter(&again);
            edit.DrawTextAgain(painter, shift);
            painter.end();
            EXPECT_EQ(again == once, shift.isNull()) << "scrolled " << scrolled << ", shifted by " << shift.x();
        }
    }
}

} // namespace

namespace {

// A disabled caption is the enabled one's strokes, every pixel of them in the grey, whole: the
// white highlight under a bold's second strike must not eat into its first.
TEST(ClassicText, DisabledBoldCaptionKeepsEveryStrokePixel)
{
    Harness harness;
    TButton button;
    button.setFont(ClassicFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold)));
    button.SetCaption(QStringLiteral("Pastores"));
    button.resize(75, 25);
    const QImage enabled = Shot(button);
    button.SetEnabled(false);
    const QImage disabled = Shot(button);
    int strokes = 0, lost = 0;
    for (int y = 3; y < button.height() - 3; ++y)
        for (int x = 3; x < button.width() - 3; ++x)
            if (qGray(enabled.pixel(x, y)) < 64) {
                ++strokes;
                lost += disabled.pixel(x, y) != qRgb(128, 128, 128);
            }
    EXPECT_GT(strokes, 100);
    EXPECT_EQ(lost, 0) << "of " << strokes << " stroke pixels";
}

} // namespace
