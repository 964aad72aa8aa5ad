#include "toolkit/ControlSupport.h"
#include "toolkit/ClassicFonts.h"
#include "toolkit/ClassicText.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    Arrange();
}

void TLabel::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    ColorChanged();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    Arrange();
}

void TLabel::ColorChanged()
{
    setAutoFillBackground(hasOwnColor_ && !transparent_);
    update();
}

void TLabel::ApplyLayout(const THandlerTable& handlers)
{
    // A layout may have set a rich-text format through the standard property; captions are
    // always shown as they are.
    setTextFormat(Qt::PlainText);
    transparent_ = LayoutBool(this, "Transparent", transparent_);
    autoSize_ = LayoutBool(this, "AutoSize", autoSize_);
    ApplyCommonLayout(handlers);
    ColorChanged();
    Arrange();
}

QString TLabel::ShownText() const
{
    // A line break in a caption breaks the line, whichever convention wrote it.
    QString shown = text();
    shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    shown.replace(QLatin1Char('\r'), QChar::LineSeparator);
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

namespace {

// How many pixel rows a line's glyphs reach below its baseline, as drawn.
int InkBelowBaseline(const QFont& font, const QString& row)
{
    // Captions come back (the amounts, the answers' labels): each is drawn to be measured once.
    static QHash<QString, int> known;
    const QString key = font.key() + QChar::LineSeparator + row;
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    if (known.size() > 1000)
        known.clear();
    const QFontMetrics metrics(font);
    QImage ink(metrics.horizontalAdvance(row) + metrics.maxWidth(), metrics.ascent() + 2 * metrics.descent() + 2,
               QImage::Format_Alpha8);
    ink.fill(0);
    QPainter painter(&ink);
    painter.setFont(font);
    painter.drawText(0, metrics.ascent(), row);
    painter.end();
    int below = 0;
    for (int y = ink.height() - 1; y >= metrics.ascent() && below == 0; --y) {
        const uchar* line = ink.constScanLine(y);
        if (std::any_of(line, line + ink.width(), [](uchar alpha) { return alpha != 0; }))
            below = y - metrics.ascent() + 1;
    }
    known.insert(key, below);
    return below;
}

} // namespace

TLabel::Arrangement TLabel::ArrangeIn(const QFont& font, int wrapWidth) const
{
    Arrangement arrangement;
    arrangement.font = font;
    const TLineMetrics line = ClassicLineMetrics(font);
    arrangement.lineHeight = line.height;
    arrangement.ascent = line.ascent;
    const QString shown = ShownText();
    const QFontMetrics metrics(font);
    QTextLayout layout(shown, font);
    QTextOption option;
    // Words first; a word longer than a whole line is broken where the line ends.
    option.setWrapMode(wrapWidth >= 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(wrapWidth >= 0 ? wrapWidth : QWIDGETSIZE_MAX);
        arrangement.lines.append({row.textStart(), row.textLength()});
        // An unwrapped line counts its trailing blanks, as the classic measure does; a wrapped
        // one ends where its last word does.
        QString rowText = shown.mid(row.textStart(), row.textLength());
        if (rowText.endsWith(QChar::LineSeparator))
            rowText.chop(1);
        const int width = wrapWidth >= 0 ? int(std::ceil(row.naturalTextWidth())) : metrics.horizontalAdvance(rowText);
        arrangement.width = std::max(arrangement.width, width);
    }
    layout.endLayout();
    if (arrangement.lines.isEmpty())
        arrangement.lines.append({0, 0});
    // A bitmap face's faked bold reaches a pixel past its advance; a face with bold widths keeps them.
    if (IsWidenedBold(font) && arrangement.width > 0)
        arrangement.width += 1;
    return arrangement;
}

TLabel::Arrangement TLabel::FitInto(const QSize& box) const
{
    const int wrapWidth = wordWrap() ? box.width() : -1;
    const auto fits = [&](const Arrangement& a) { return a.width <= box.width() && a.Height() <= box.height(); };
    Arrangement arrangement = ArrangeIn(font(), wrapWidth);
    for (int size = QFontInfo(font()).pixelSize() - 1; !fits(arrangement) && size >= kSmallestPixelSize; --size)
        arrangement = ArrangeIn(ClassicFontAtPixelSize(font(), size), wrapWidth);
    return arrangement;
}

int TLabel::Overhang(const Arrangement& arrangement) const
{
    // The lines stand where the classic measure puts them, but in our faces the tail of a g or a j
    // may reach a row below the last line's descent.
    const auto [start, length] = arrangement.lines.last();
    QString lastRow = ShownText().mid(start, length);
    if (lastRow.endsWith(QChar::LineSeparator))
        lastRow.chop(1);
    const int descent = arrangement.lineHeight - arrangement.ascent;
    return std::max(0, InkBelowBaseline(arrangement.font, lastRow) - descent);
}

void TLabel::Arrange()
{
    if (arranging_)
        return;
    arranging_ = true;
    arranged_ = true;
    // A fixed label cuts what leaves its box, as the classic one does; an auto-sized one grows to
    // show a glyph's tail whole.
    if (!autoSize_) {
        arrangement_ = FitInto(size());
    } else if (wordWrap()) {
        arrangement_ = FitInto(QSize(width(), maximumHeight()));
        arrangement_.overhang = Overhang(arrangement_);
        resize(width(), arrangement_.Height() + arrangement_.overhang);
    } else {
        arrangement_ = FitInto(QSize(maximumWidth(), maximumHeight()));
        arrangement_.overhang = Overhang(arrangement_);
        resize(arrangement_.width, arrangement_.Height() + arrangement_.overhang);
    }
    arranging_ = false;
    update();
}

QRect TLabel::TextRect() const
{
    return QRect(0, 0, arrangement_.width, arrangement_.Height() + arrangement_.overhang);
}

QSize TLabel::sizeHint() const
{
    return arranged_ ? TextRect().size() : QLabel::sizeHint();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && arranged_)
        Arrange();
}

void TLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // A fixed label fits its text anew into its new size; an auto-sized one decides its size itself.
    if (arranged_ && (!autoSize_ || (wordWrap() && event->size().width() != event->oldSize().width())))
        Arrange();
}

void TLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QString shown = ShownText();
    // Only the part that needs painting: a long text in a scrolled dialog is a tall label, and
    // text drawn as scaled pixels is first drawn into a picture of the area it is given.
    const QRect area = rect().intersected(event->rect());
    const auto drawLines = [&](const QColor& colour, int dx, int dy) {
        painter.setPen(colour);
        DrawClassicText(painter, arrangement_.font, area, [&](QPainter& strike, int) {
            int top = dy;
            for (const auto& [start, length] : arrangement_.lines) {
                QString row = shown.mid(start, length);
                if (row.endsWith(QChar::LineSeparator))
                    row.chop(1);
                strike.drawText(dx, top + arrangement_.ascent, row);
                top += arrangement_.lineHeight;
            }
        });
    };
    if (!isEnabled() && style()->styleHint(QStyle::SH_EtchDisabledText, nullptr, this))
        drawLines(palette().color(QPalette::Disabled, QPalette::Light), 1, 1);
    drawLines(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()), 0, 0);
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (IsLeftClickInside(this, event))
        Fire(OnClick, this);
}

void TLabel::mouseMoveEvent(QMouseEvent* event)
{
    FireMouseMove(OnMouseMove, this, event);
}

void TLabel::leaveEvent(QEvent*)
{
    Fire(OnMouseLeave, this);
}
