// How the toolkit's controls draw their texts: faked bold strokes, whole glyphs, pixel fonts at
// twice the scale.

#include "support/Harness.h"

#include "toolkit/ClassicFonts.h"
#include "toolkit/Controls.h"

#include <QPainter>

#include <functional>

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

bool Inked(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The inked pixels' bounds within `inside` (the text's room, clear of any frame).
QRect InkBounds(const QImage& shot, const QRect& inside)
{
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (Inked(shot.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A stem's weight halfway up the ink: how much black lies across it, in pixels.
double StemWeight(const QImage& shot, const QRect& inside)
{
    const QRect ink = InkBounds(shot, inside);
    const int y = ink.center().y();
    const int background = qGray(shot.pixel(inside.left(), y));
    double weight = 0;
    for (int x = inside.left(); x <= inside.right(); ++x)
        weight += std::max(0, background - qGray(shot.pixel(x, y))) / double(background);
    return weight;
}

bool HasGreys(const QImage& shot, const QRect& inside)
{
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (const int grey = qGray(shot.pixel(x, y)); grey > 40 && grey < 200)
                return true;
    return false;
}

QFont Bold(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(true);
    return ClassicFont(font);
}

// Bold strokes as the classic platform draws them: 2 px at 13 px, about 3 px at 21 px, and the
// bitmap faces' bold a pixel-sharp double strike, on every kind of control.
TEST(ClassicText, BoldStemsHaveTheClassicWeightOnEveryControl)
{
    Harness harness;
    TLabel label;
    TButton button;
    TMemo memo;
    TEdit edit;
    const QFont bitmapBold = ClassicFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold));
    const struct {
        const char* what;
        QWidget* control;
        QFont font;
        double weight;
        bool sharp; // no grey pixels: a bitmap face is never smoothed
    } cases[] = {
        {"label, Tahoma 13 px", &label, Bold("Tahoma", 13), 2, false},
        {"label, Tahoma 21 px", &label, Bold("Tahoma", 21), 3, false},
        {"label, MS Sans Serif", &label, bitmapBold, 2, true},
        {"button, MS Sans Serif", &button, bitmapBold, 2, true},
        {"memo, MS Sans Serif", &memo, bitmapBold, 2, true},
        {"memo, Tahoma 13 px", &memo, Bold("Tahoma", 13), 2, false},
        {"field, Tahoma 13 px", &edit, Bold("Tahoma", 13), 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.control->setFont(c.font);
        c.control->resize(60, 30);
        label.SetCaption(QStringLiteral("l"));
        button.SetCaption(QStringLiteral("l"));
        memo.setPlainText(QStringLiteral("l"));
        edit.SetText(QStringLiteral("l"));
        const QImage shot = Shot(*c.control);
        // Clear of the frames; a label has none.
        const QRect inside = c.control == &label ? shot.rect() : shot.rect().adjusted(4, 4, -4, -4);
        ASSERT_FALSE(InkBounds(shot, inside).isEmpty());
        EXPECT_NEAR(StemWeight(shot, inside), c.weight, 0.5);
        if (c.sharp) {
            EXPECT_FALSE(HasGreys(shot, InkBounds(shot, inside)));
        }
    }
}

// Every glyph shows whole in an auto-sized label, the baseline where the classic measure puts it:
// the label's ink is the text's ink drawn with nothing in the way.
TEST(ClassicText, LabelsShowTheirDescendersWhole)
{
    Harness harness;
    const struct {
        const char* what;
        QFont font;
        const char* caption;
    } cases[] = {
        {"Tahoma 9 pt bold", ClassicFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold)), "jogo, perguntas"},
        {"Tahoma 8 pt", ClassicFont(QFont(QStringLiteral("Tahoma"), 8)), "Pergunta: j"},
        {"Tahoma 21 px bold", Bold("Tahoma", 21), "Aqui quem faz as perguntas"},
        {"MS Sans Serif 8 pt", ClassicFont(QFont(QStringLiteral("MS Sans Serif"), 8)), "jogo"},
        {"Fixedsys", ClassicFont(QFont(QStringLiteral("Fixedsys"), 9)), "Qual jogo?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TLabel label;
        label.setFont(c.font);
        label.SetCaption(QString::fromUtf8(c.caption));
        const TLineMetrics line = ClassicLineMetrics(label.font());
        EXPECT_NEAR(label.height(), line.height, 1) << "as high as the classic line, give or take a tail";

        QImage free(label.width() + 20, line.height * 3, QImage::Format_ARGB32_Premultiplied);
        free.fill(Qt::white);
        QPainter painter(&free);
        painter.setFont(label.ShownFont());
        painter.setPen(Qt::black);
        painter.drawText(0, line.height + line.ascent, label.Caption());
        painter.end();
        const QRect ink = InkBounds(free, free.rect()).translated(0, -line.height);
        const QRect shown = InkBounds(Shot(label), label.rect());
        EXPECT_EQ(shown.top(), ink.top()) << "the baseline stands at the classic ascent";
        EXPECT_EQ(shown.bottom(), ink.bottom()) << "a tail is cut";
    }
}

// On a screen scaled twice, a text in a bitmap face looks as it does at 1x, each pixel doubled:
// the glyphs grow with their advances.
TEST(ClassicText, PixelFontsAtTwiceTheScaleArePixelsDoubled)
{
    Harness harness;
    TLabel label;
    TButton button;
    TMemo memo;
    const QString question = QString::fromUtf8("Qual \u00e9 o livro?");
    const struct {
        const char* what;
        QWidget* control;
        QFont font;
    } cases[] = {
        {"label, Fixedsys", &label, ClassicFont(QFont(QStringLiteral("Fixedsys"), 9))},
        {"button, MS Sans Serif bold", &button, ClassicFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold))},
        {"memo, MS Sans Serif bold", &memo, ClassicFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold))},
    };
    label.SetCaption(question);
    button.SetCaption(QStringLiteral("Pastores"));
    memo.setPlainText(question);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.control->setFont(c.font);
        if (c.control != &label)
            c.control->resize(150, 40);
        const QImage at1x = Shot(*c.control);
        const QImage at2x = Shot(*c.control, 2);
        if (c.control == &label) {
            EXPECT_EQ(at2x, at1x.scaled(at1x.size() * 2)) << "every pixel doubled";
            continue;
        }
        const QRect ink = InkBounds(at1x, at1x.rect().adjusted(4, 4, -4, -4));
        const QRect ink2x = InkBounds(at2x, at2x.rect().adjusted(8, 8, -8, -8));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_EQ(ink2x, QRect(ink.topLeft() * 2, ink.size() * 2));
    }
}

// A field's later strikes are drawn by the toolkit where Qt drew the first: drawn again without
// the pixel's shift, a sharp text must land on its own pixels, however it is scrolled or selected.
TEST(ClassicText, FieldDrawsItsTextAgainExactlyWhereQtDrawsIt)
{
    Harness harness;
    TEdit edit;
    QFont sharp = ClassicFont(QFont(QStringLiteral("Tahoma"), 12));
    sharp.setStyleStrategy(QFont::NoAntialias);
    edit.setFont(sharp);
    edit.resize(139, 27);
    edit.show();
    const QString longName = QStringLiteral("Josafa Jequias Quirino de Jerusalem");
    const struct {
        const char* what;
        QString text;
        std::function<void()> then;
    } cases[] = {
        {"a short name", QStringLiteral("Jo\u00e3o"), [] {}},
        {"a long name scrolled to its end", longName, [&] { edit.end(false); }},
        {"a long name from its start", longName, [&] { edit.home(false); }},
        {"a long name part selected", longName, [&] { edit.setSelection(3, 12); }},
        {"right-aligned", QStringLiteral("Jo"), [&] { edit.setAlignment(Qt::AlignRight); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edit.SetText(c.text);
        c.then();
        const QImage once = Shot(edit);
        for (const QPoint shift : {QPoint(0, 0), QPoint(1, 0)}) {
            QImage again = once;
            QPainter painter(&again);
            edit.DrawTextAgain(painter, shift);
            painter.end();
            EXPECT_EQ(again == once, shift.isNull()) << "shifted by " << shift.x();
        }
    }
}

} // namespace
