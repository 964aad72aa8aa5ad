#include "toolkit/ControlSupport.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>

#include <memory>

namespace {

QString CannotLoad(const QWidget* image, const QString& resource)
{
    return QStringLiteral("%1: cannot load the picture \"%2\"").arg(ControlName(image), resource);
}

// A picture the layout names is read as the type its name says: Qt would otherwise load every
// picture format plugin it has to ask each one whether it knows the file better. Only a picture
// its name does not tell (no suffix, or the wrong one) is left to Qt to recognise.
std::unique_ptr<QImageReader> ReaderFor(const QString& picture, bool byName)
{
    if (!byName)
        return std::make_unique<QImageReader>(picture);
    auto reader = std::make_unique<QImageReader>(picture, QFileInfo(picture).suffix().toLower().toLatin1());
    reader->setAutoDetectImageFormat(false);
    return reader;
}

} // namespace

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
        decoding_ = {};
        picture_ = QPixmap();
        pictureName_.clear();
        update();
        return;
    }
    QPixmap picture(resource);
    if (picture.isNull())
        throw Exception(CannotLoad(this, resource));
    decoding_ = {};
    picture_ = picture;
    pictureName_ = resource;
    update();
}

const QPixmap& TImage::Picture() const
{
    TakeDecodedPicture();
    return picture_;
}

void TImage::TakeDecodedPicture() const
{
    if (!decoding_.valid())
        return;
    QImage decoded = decoding_.get();
    decoding_ = {}; // the picture's only copy now: it becomes the pixmap in place
    if (decoded.isNull())
        qWarning().noquote() << CannotLoad(this, pictureName_);
    picture_ = QPixmap::fromImage(std::move(decoded));
}

void TImage::AssignPicture(const TImage& from)
{
    decoding_ = {};
    picture_ = from.Picture();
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
    if (picture.isEmpty())
        return;
    // Decoding the pictures is the longest step of building a window, and a window shows none of
    // them before its first paint: they are decoded beside the rest of its start, all at once. A
    // name that is no picture is still an error here; the pictures the layouts name are compiled
    // into the program, and the layout tests look at every one of them whole.
    const bool byName = ReaderFor(picture, true)->canRead();
    if (!byName && !ReaderFor(picture, false)->canRead())
        throw Exception(CannotLoad(this, picture));
    auto decoded = std::make_shared<std::promise<QImage>>();
    decoding_ = decoded->get_future().share();
    QThreadPool::globalInstance()->start([decoded, picture, byName] {
        QImage image;
        try {
            image = ReaderFor(picture, byName)->read();
        } catch (...) {
            // No memory for it: the picture stays empty, and taking it says so.
        }
        decoded->set_value(std::move(image));
    });
    picture_ = QPixmap();
    pictureName_ = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    TakeDecodedPicture();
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
