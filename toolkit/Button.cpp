#include "toolkit/ControlSupport.h"

#include <QPainter>

TButton::TButton(QWidget* parent) : TControl<QPushButton>(parent)
{
    // A button with the focus takes Enter itself, before the window's default button does.
    setAutoDefault(true);
    QObject::connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::Click()
{
    Fire(OnClick, this);
}

namespace {

// The OK kind's glyph: a green tick, drawn rather than shipped so the toolkit carries no artwork.
QIcon TickGlyph()
{
    QPixmap glyph(18, 18);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x00, 0x80, 0x00), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF tick[] = {{3.0, 9.5}, {7.0, 13.5}, {15.0, 4.5}};
    painter.drawPolyline(tick, 3);
    painter.end();
    return QIcon(glyph);
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent) : TButton(parent) {}

void TBitBtn::ApplyLayout(const THandlerTable& handlers)
{
    ApplyCommonLayout(handlers);
    const QString kind = property("Kind").toString();
    if (kind.isEmpty() || kind == QLatin1String("bkCustom"))
        return;
    if (kind != QLatin1String("bkOK"))
        throw Exception(QStringLiteral("%1: unknown button kind \"%2\"").arg(ControlName(this), kind));
    default_ = true;
    setIcon(TickGlyph());
    setIconSize(QSize(18, 18));
}
