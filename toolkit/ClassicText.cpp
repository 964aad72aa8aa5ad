#include "toolkit/ClassicText.h"

#include "toolkit/ClassicFonts.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

// The scale between the caller's pixels and the device's: a widget painted on a scaled screen, or
// rendered into a picture of a higher pixel ratio, gets its ratio from the device drawn on.
qreal DeviceScale(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? device->devicePixelRatio() : 1.0;
}

void Strikes(QPainter& painter, const QFont& font, const TTextStrike& draw, int first)
{
    const int strikes = IsDoubleStruckBold(font) ? 2 : 1;
    for (int strike = first; strike < strikes; ++strike) {
        painter.save();
        painter.setFont(font);
        painter.translate(strike, 0);
        draw(painter, strike);
        painter.restore();
    }
}

} // namespace

bool DrawsAsScaledPixels(const QPainter& painter, const QFont& font)
{
    // Only whole ratios: at 150 % no pixel can be scaled whole, and the screen's own glyphs are
    // the better choice.
    const qreal scale = DeviceScale(painter);
    return scale > 1 && std::abs(scale - std::round(scale)) < 0.01 && IsBitmapFace(font);
}

void DrawLaterStrikes(QPainter& painter, const QFont& font, const TTextStrike& draw)
{
    Strikes(painter, font, draw, 1);
}

void DrawClassicText(QPainter& painter, const QFont& font, const QRect& area, const TTextStrike& draw)
{
    if (!DrawsAsScaledPixels(painter, font) || area.isEmpty()) {
        Strikes(painter, font, draw, 0);
        return;
    }
    QImage text(area.size(), QImage::Format_ARGB32_Premultiplied);
    text.fill(Qt::transparent);
    {
        QPainter at1x(&text);
        at1x.setPen(painter.pen());
        at1x.setBrush(painter.brush());
        at1x.setLayoutDirection(painter.layoutDirection());
        at1x.translate(-area.topLeft());
        Strikes(at1x, font, draw, 0);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, text);
    painter.restore();
}
