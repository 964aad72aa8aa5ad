#include "toolkit/MessageDialog.h"

#include "toolkit/Controls.h"
#include "toolkit/Events.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

std::function<void(TMessageDialog&)>& DialogHook()
{
    static std::function<void(TMessageDialog&)> hook;
    return hook;
}

QStyle::StandardPixmap IconPixmap(TMsgIcon icon)
{
    switch (icon) {
    case TMsgIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case TMsgIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case TMsgIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case TMsgIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case TMsgIcon::None:
        break;
    }
    return QStyle::SP_CustomBase;
}

QString KeyText(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        // Letters and digits type themselves, lower case as an unshifted key does.
        if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
            return QString(QChar(qtKey)).toLower();
        return QString();
    }
}

// What a title bar around a caption needs cannot be known from here; the classic title font, bold
// Tahoma of 10 points, stands for the desktop's. Window managers draw up to four boxes on a
// dialog's title bar (window menu, minimise, maximise, close), with padding around the caption.
QFont TitleFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

} // namespace

QMargins FrameAllowance()
{
    constexpr int border = 6;
    return QMargins(border, QFontMetrics(TitleFont()).height() + 2 * 9, border, border);
}

int CaptionRoom(const QString& caption)
{
    constexpr int boxes = 4 * 24;
    constexpr int padding = 2 * 12;
    return QFontMetrics(TitleFont()).horizontalAdvance(caption) + padding + boxes + 2 * FrameAllowance().left();
}

void SetMessageDialogHook(std::function<void(TMessageDialog& dialog)> hook)
{
    DialogHook() = std::move(hook);
}

TMessageDialog::TMessageDialog(const TMsgDialogSetup& setup) : QDialog(nullptr), setup_(setup)
{
    setWindowTitle(setup.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    // Parentless, so that closing the window it was opened from never takes the dialog with it;
    // tied to that window all the same as it shows, so it stays above it.
    opener_ = OpenerWindow();
    const QScreen* screen = opener_ ? opener_->screen() : QGuiApplication::primaryScreen();
    screenArea_ = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // The whole window, with the frame the window manager adds, stays inside the screen's free area.
    const QSize largest = screenArea_.size().shrunkBy(FrameAllowance());
    constexpr int margin = 16;

    auto* row = new QHBoxLayout;
    row->addStretch();
    int buttonWidth = 75;
    int buttonHeight = 0;
    for (int i = 0; i < setup.buttons.size(); ++i) {
        auto* button = new QPushButton(setup.buttons[i].caption, this);
        button->setObjectName(QStringLiteral("button%1").arg(i));
        button->setAutoDefault(true);
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
        buttonHeight = std::max(buttonHeight, button->sizeHint().height());
        const int result = setup.buttons[i].result;
        QObject::connect(button, &QPushButton::clicked, this, [this, result] {
            closingWithResult_ = true;
            done(result);
        });
        buttons_.append(button);
        row->addWidget(button);
    }
    for (QPushButton* button : buttons_)
        button->setFixedWidth(buttonWidth);
    row->addStretch();

    auto* body = new QHBoxLayout;
    body->setSpacing(margin);
    int iconWidth = 0;
    int iconHeight = 0;
    if (setup.icon != TMsgIcon::None) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(IconPixmap(setup.icon), nullptr, this).pixmap(extent, extent));
        icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        body->addWidget(icon, 0, Qt::AlignTop);
        iconWidth = extent + body->spacing();
        iconHeight = extent;
    }

    // The text wraps at half the screen's width and the dialog grows downwards to hold it. A word
    // longer than that widens the dialog, up to the screen's width; one longer still is broken
    // where the line ends.
    auto* text = new TLabel;
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    const int widest = std::max(1, largest.width() - iconWidth - 2 * margin);
    const QFontMetrics metrics = text->fontMetrics();
    int textWidth = 0;
    int wordWidth = 0;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& line : setup.text.split(lineBreak)) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
        for (const QString& word : line.split(blanks, Qt::SkipEmptyParts))
            wordWidth = std::max(wordWidth, metrics.horizontalAdvance(word));
    }
    textWidth = std::min(std::max(std::min(textWidth, screenArea_.width() / 2), wordWidth), widest);
    text->resize(textWidth, 1);
    text->SetCaption(setup.text);

    // Past the screen's height the text scrolls, so that the buttons always show.
    const int textRoom = largest.height() - margin - margin - buttonHeight - 12;
    auto* textArea = new QScrollArea(this);
    textArea->setObjectName(QStringLiteral("textArea"));
    textArea->setFrameShape(QFrame::NoFrame);
    textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea->setWidget(text);
    if (std::max(text->height(), iconHeight) <= textRoom) {
        textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textArea->setFocusPolicy(Qt::NoFocus);
        textArea->setFixedSize(text->size());
    } else {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, textArea);
        // Wrapped again at the narrower width now: a hidden label would only do so when shown,
        // inside the height fixed below, and would make its text smaller to fit.
        text->resize(std::max(1, std::min(textWidth, widest - bar)), 1);
        text->SetCaption(setup.text);
        textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        textArea->setFocusPolicy(Qt::TabFocus);
        textArea->setFixedSize(text->width() + bar, std::max(textRoom, buttonHeight));
    }
    text->setFixedSize(text->size());
    body->addWidget(textArea, 0, Qt::AlignVCenter);
    body->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(margin, margin, margin, 12);
    layout->setSpacing(margin);
    layout->addLayout(body);
    layout->addLayout(row);
    // Wide enough for the caption in a title bar beside the window manager's boxes.
    const int captionRoom = std::min(CaptionRoom(setup.caption), largest.width());
    layout->addItem(new QSpacerItem(captionRoom - 2 * margin, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));

    if (setup.defaultButton >= 0 && setup.defaultButton < buttons_.size()) {
        buttons_[setup.defaultButton]->setDefault(true);
        buttons_[setup.defaultButton]->setFocus(Qt::OtherFocusReason);
    }

    // Centred on the screen, frame and all.
    adjustSize();
    QRect whole(QPoint(0, 0), size().grownBy(FrameAllowance()));
    whole.moveCenter(screenArea_.center());
    move(std::max(whole.left(), screenArea_.left()), std::max(whole.top(), screenArea_.top()));
}

void TMessageDialog::PressButton(int index)
{
    buttons_.at(index)->click();
}

void TMessageDialog::PressKey(int qtKey)
{
    QWidget* target = focusWidget() ? focusWidget() : this;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, KeyText(qtKey));
    QApplication::sendEvent(target, &press);
    if (!isVisible())
        return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, KeyText(qtKey));
    QApplication::sendEvent(target, &release);
}

void TMessageDialog::CloseBox()
{
    close();
}

void TMessageDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closingWithResult_ = true;
        done(setup_.escapeResult);
        return;
    }
    if (event->key() == Qt::Key_F1) {
        event->accept(); // no help file is installed
        return;
    }
    // In a message box the underlined letter alone presses its button, as the classic box does.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !event->text().isEmpty()) {
        const QString letter = event->text().left(1).toCaseFolded();
        for (int i = 0; i < buttons_.size(); ++i) {
            const QString& caption = setup_.buttons[i].caption;
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < caption.size() && caption.mid(amp + 1, 1).toCaseFolded() == letter) {
                PressButton(i);
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void TMessageDialog::showEvent(QShowEvent* event)
{
    KeepAbove(this, opener_);
    QDialog::showEvent(event);
}

void TMessageDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closingWithResult_)
        return;
    closingWithResult_ = true;
    done(setup_.closeResult);
}

int RunMessageDialog(const TMsgDialogSetup& setup)
{
    TMessageDialog dialog(setup);
    if (DialogHook()) {
        QPointer<TMessageDialog> open(&dialog);
        QTimer::singleShot(0, &dialog, [open] {
            if (!open || !open->isVisible() || !DialogHook())
                return;
            const auto hook = DialogHook();
            RunGuarded([&] { hook(*open); });
        });
    }
    return dialog.exec();
}
