#include "toolkit/ControlSupport.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : TControl<QWidget>(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // OnMouseMove may be bound in code after the layout: the pointer is always followed.
    setMouseTracking(true);
}

void TImage::LoadPicture(const QString& resource)
{
    if (resource.isEmpty()) {
        picture_ = QPixmap();
        pictureName_.clear();
        update();
        return;
    }
    QPixmap picture(resource);
    if (picture.isNull())
        throw Exception(QStringLiteral("%1: cannot load the picture \"%2\"").arg(ControlName(this), resource));
    picture_ = picture;
    pictureName_ = resource;
    update();
}

void TImage::AssignPicture(const TImage& from)
{
    picture_ = from.picture_;
    pictureName_ = from.pictureName_;
    update();
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TImage::ApplyLayout(const THandlerTable& handlers)
{
    ApplyCommonLayout(handlers);
    stretch_ = LayoutBool(this, "Stretch", stretch_);
    const QString picture = property("Picture").toString();
    if (!picture.isEmpty())
        LoadPicture(picture);
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_)
        painter.drawPixmap(rect(), picture_);
    else
        painter.drawPixmap(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (IsLeftClickInside(this, event))
        Fire(OnClick, this);
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    FireMouseMove(OnMouseMove, this, event);
}

void TImage::leaveEvent(QEvent*)
{
    Fire(OnMouseLeave, this);
}
