#include "toolkit/ControlSupport.h"
#include "toolkit/ClassicFonts.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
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
    if (IsDoubleStruckBold(font) && arrangement.width > 0)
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

void TLabel::Arrange()
{
    if (arranging_)
        return;
    arranging_ = true;
    arranged_ = true;
    if (!autoSize_) {
        arrangement_ = FitInto(size());
    } else if (wordWrap()) {
        arrangement_ = FitInto(QSize(width(), maximumHeight()));
        resize(width(), arrangement_.Height());
    } else {
        arrangement_ = FitInto(QSize(maximumWidth(), maximumHeight()));
        resize(arrangement_.width, arrangement_.Height());
    }
    arranging_ = false;
    update();
}

QRect TLabel::TextRect() const
{
    return QRect(0, 0, arrangement_.width, arrangement_.Height());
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

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(arrangement_.font);
    const QString shown = ShownText();
    const bool doubleStruck = IsDoubleStruckBold(arrangement_.font);
    const auto drawLines = [&](const QColor& colour, int dx, int dy) {
        painter.setPen(colour);
        int top = dy;
        for (const auto& [start, length] : arrangement_.lines) {
            QString row = shown.mid(start, length);
            if (row.endsWith(QChar::LineSeparator))
                row.chop(1);
            painter.drawText(dx, top + arrangement_.ascent, row);
            if (doubleStruck)
                painter.drawText(dx + 1, top + arrangement_.ascent, row);
            top += arrangement_.lineHeight;
        }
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
