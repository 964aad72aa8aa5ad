#include "toolkit/ControlSupport.h"
#include "toolkit/ClassicFonts.h"
#include "toolkit/ClassicText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QResizeEvent>
#include <QToolButton>
#include <limits>

TEdit::TEdit(QWidget* parent) : TControl<QLineEdit>(parent) {}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (IsLeftClickInside(this, event))
        Fire(OnClick, this);
}

QRect TEdit::TextArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
}

void TEdit::DrawTextAgain(QPainter& painter, const QPoint& offset) const
{
    const QString shown = displayText();
    if (shown.isEmpty())
        return;
    // The same single line Qt lays the field's text out in.
    QTextLayout layout(shown, font());
    QTextOption option = layout.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Qt puts the caret's rectangle five pixels left of the caret's place in that line, and as
    // high as the line: that gives where the line starts, however far the text is scrolled.
    const QRect caret = cursorRect();
    const QPoint origin(caret.x() + 5 - qRound(line.cursorToX(cursorPosition())), caret.y());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        QTextLayout::FormatRange selected;
        selected.start = selectionStart();
        selected.length = selectionLength();
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.append(selected);
    }
    painter.save();
    painter.setClipRect(TextArea(), Qt::IntersectClip);
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, origin + offset, selections);
    painter.restore();
}

void TEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!IsDoubleStruckBold(font()))
        return;
    QPainter painter(this);
    painter.setClipRect(TextArea());
    DrawLaterStrikes(painter, font(), [this](QPainter& strike, int) { DrawTextAgain(strike, QPoint()); });
}

namespace {

// A whole text as a signed 32-bit integer: leading blanks, an optional sign, then decimal digits,
// or hexadecimal digits after "$", "x" or "0x". Nothing may follow the digits.
bool ParseWholeNumber(const QString& text, qint64& result)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    result = negative ? -magnitude : magnitude;
    return result >= std::numeric_limits<qint32>::min() && result <= std::numeric_limits<qint32>::max();
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : TControl<QWidget>(parent), editor_(new QLineEdit(this)), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    editor_->setObjectName(QStringLiteral("editor"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // The arrows step the value without taking the focus from the text, as a spin box does.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setIconSize(QSize(7, 5));
    }
    QObject::connect(up_, &QToolButton::clicked, this, [this] { RunGuarded([this] { Step(+1); }); });
    QObject::connect(down_, &QToolButton::clicked, this, [this] { RunGuarded([this] { Step(-1); }); });
    editor_->installEventFilter(this);
    installEventFilter(this);
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    editor_->setText(QString::number(min_));
}

int TSpinEdit::ValueFromText(const QString& text, int minValue)
{
    qint64 value = 0;
    return ParseWholeNumber(text, value) ? int(value) : minValue;
}

int TSpinEdit::Value() const
{
    return ValueFromText(editor_->text(), min_);
}

void TSpinEdit::SetValue(int value)
{
    if (max_ != min_)
        value = std::clamp(value, min_, max_);
    editor_->setText(QString::number(value));
}

QString TSpinEdit::Text() const
{
    return editor_->text();
}

void TSpinEdit::SetText(const QString& text)
{
    editor_->setText(text);
}

void TSpinEdit::SetBounds(int minValue, int maxValue)
{
    min_ = minValue;
    max_ = maxValue;
}

void TSpinEdit::ApplyLayout(const THandlerTable& handlers)
{
    ApplyCommonLayout(handlers);
    SetBounds(LayoutInt(this, "MinValue", min_), LayoutInt(this, "MaxValue", max_));
    if (property("Value").isValid())
        SetValue(LayoutInt(this, "Value", 0));
}

void TSpinEdit::Step(int delta)
{
    const qint64 next = qint64(Value()) + delta;
    SetValue(int(std::clamp<qint64>(next, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
    editor_->selectAll();
}

void TSpinEdit::ClampToBounds()
{
    // Only a number outside the bounds is replaced: a text that is no number stays as typed and
    // reads as the minimum.
    qint64 value = 0;
    if (max_ != min_ && ParseWholeNumber(editor_->text(), value) && (value < min_ || value > max_))
        SetValue(int(value));
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // Keys sent to the box itself are meant for its text. A key the text passes on comes back
        // here on its way to the window; that one goes on as usual.
        static bool forwarding = false;
        if (forwarding)
            return false;
        forwarding = true;
        QCoreApplication::sendEvent(editor_, event);
        forwarding = false;
        return true;
    }
    if (watched != editor_)
        return TControl<QWidget>::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        ClampToBounds();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        RunGuarded([&] { Step(key->key() == Qt::Key_Up ? +1 : -1); });
        return true;
    }
    const QString text = key->text();
    // Ctrl (with or without Shift) makes a command the text never types; with Alt held the text
    // would still type the character, so that goes through the filter like any other.
    const auto held = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (text.isEmpty() || key->key() == Qt::Key_Delete || held == Qt::ControlModifier)
        return false; // movement, editing and command keys type no character
    const QChar c = text.at(0);
    const QString decimal = QLocale::system().decimalPoint();
    const bool accepted = c.isDigit() && c.unicode() < 128 ? true
                          : c == QLatin1Char('+') || c == QLatin1Char('-') ? true
                          : decimal.size() == 1 && c == decimal.at(0)       ? true
                          : c.unicode() < 32 && c != QLatin1Char('\r') && c != QLatin1Char('\n');
    if (accepted)
        return false;
    QApplication::beep();
    return true;
}

void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    const int arrows = std::min(16, w / 2);
    editor_->setGeometry(0, 0, w - arrows, h);
    up_->setGeometry(w - arrows, 0, arrows, h / 2);
    down_->setGeometry(w - arrows, h / 2, arrows, h - h / 2);
}
