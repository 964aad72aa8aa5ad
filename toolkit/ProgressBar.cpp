/*
 * Draws a sunken panel with a highlight bar that fills the share of the position between min and
 * max, from the left or, when vertical, from the bottom. ApplyLayout reads the range before the
 * position, so SetPosition clamps against the new bounds.
 */
#include "toolkit/ControlSupport.h"

#include <QPainter>
#include <qdrawutil.h>

TProgressBar::TProgressBar(QWidget* parent) : TControl<QWidget>(parent) {}

void TProgressBar::SetPosition(int position)
{
    // The upper bound never falls below min_, because std::clamp needs lo <= hi; an inverted range
    // pins the position to min_.
    position_ = std::clamp(position, min_, std::max(min_, max_));
    update();
}

void TProgressBar::ApplyLayout(const THandlerTable& handlers)
{
    ApplyCommonLayout(handlers);
    min_ = LayoutInt(this, "Min", min_);
    max_ = LayoutInt(this, "Max", max_);
    vertical_ = property("Orientation").toString() == QLatin1String("pbVertical");
    SetPosition(LayoutInt(this, "Position", position_));
}

void TProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Button));
    qDrawShadePanel(&painter, rect(), pal, true, 1);
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    if (max_ <= min_ || inside.isEmpty())
        return;
    const double share = double(position_ - min_) / double(max_ - min_);
    QRect filled = inside;
    if (vertical_) {
        // Rounded to the nearest pixel: a 20-pixel inside at a share of 0.25 fills 5 rows, counted
        // from the bottom up.
        const int h = int(inside.height() * share + 0.5);
        filled.setTop(inside.bottom() - h + 1);
    } else {
        filled.setWidth(int(inside.width() * share + 0.5));
    }
    if (!filled.isEmpty())
        painter.fillRect(filled, pal.color(QPalette::Active, QPalette::Highlight));
}
