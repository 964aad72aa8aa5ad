#include "toolkit/ControlSupport.h"
#include "toolkit/ClassicFonts.h"
#include "toolkit/ClassicText.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

void TMemoLines::Add(const QString& text)
{
    memo_.entries_.append(text);
    memo_.Render();
    memo_.ShowTheEnd();
}

void TMemoLines::Clear()
{
    memo_.entries_.clear();
    memo_.Render();
}

int TMemoLines::Count() const
{
    return memo_.entries_.size();
}

QString TMemoLines::operator[](int index) const
{
    return memo_.entries_.value(index);
}

QString TMemoLines::Text() const
{
    return memo_.entries_.join(QStringLiteral("\r\n"));
}

TMemo::TMemo(QWidget* parent) : TControl<QTextEdit>(parent)
{
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(this, &QTextEdit::textChanged, this, [this] { TakeUserEdits(); });
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    QTextEdit::keyPressEvent(event);
    // Enter belongs to the memo, even a read-only one: it never presses the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void TMemo::Clear()
{
    entries_.clear();
    Render();
}

void TMemo::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    if (endToShow_)
        ShowTheEnd();
}

void TMemo::ShowTheEnd()
{
    // The classic edit leaves its caret after the added text and scrolls it into view: the latest
    // words are what the player reads, and the scroll bar still leads back to the start.
    moveCursor(QTextCursor::End);
    // A memo that is not on screen is laid out at its own size only when it is shown.
    endToShow_ = !isVisible();
    if (!endToShow_)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TMemo::Render()
{
    QStringList shown;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& entry : entries_)
        shown += entry.split(lineBreak);
    rendering_ = true;
    setPlainText(shown.join(QLatin1Char('\n')));
    if (centred_) {
        QTextCursor cursor(document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignHCenter);
        cursor.mergeBlockFormat(format);
    }
    rendering_ = false;
    // A new text shows its start, with the caret before it, until an add moves the caret.
    endToShow_ = false;
}

void TMemo::TakeUserEdits()
{
    if (rendering_)
        return;
    // The user typed into the memo: from now on its lines are what the document shows.
    entries_.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        entries_.append(block.text());
    if (entries_.size() == 1 && entries_.first().isEmpty())
        entries_.clear();
}

void TMemo::ApplyLayout(const THandlerTable& handlers)
{
    ApplyCommonLayout(handlers);
    setAcceptRichText(false);
    centred_ = property("Alignment").toString() == QLatin1String("taCenter");
    const QString scrollBars = property("ScrollBars").toString();
    const bool vertical = scrollBars == QLatin1String("ssVertical") || scrollBars == QLatin1String("ssBoth");
    const bool horizontal = scrollBars == QLatin1String("ssHorizontal") || scrollBars == QLatin1String("ssBoth");
    // A memo nobody can type in still shows all of its text: a scroll bar comes when the text is
    // taller than the memo, and goes with it.
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn
                               : isReadOnly() ? Qt::ScrollBarAsNeeded
                                              : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (horizontal)
        setLineWrapMode(QTextEdit::NoWrap);
    const QVariant lines = property("Lines");
    if (lines.isValid())
        entries_ = lines.toStringList();
    Render();
}

void TMemo::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // Where Qt's own text can stand as the first strike, it also draws the caret and the
    // selection; a bitmap face on a scaled screen is drawn here whole.
    const bool qtDraws = !DrawsAsScaledPixels(painter, font());
    if (qtDraws) {
        painter.end();
        QTextEdit::paintEvent(event);
        if (!IsDoubleStruckBold(font()))
            return;
        painter.begin(viewport());
    }
    const QPoint scroll(isRightToLeft() ? horizontalScrollBar()->maximum() - horizontalScrollBar()->value()
                                        : horizontalScrollBar()->value(),
                        verticalScrollBar()->value());
    const QTextCursor cursor = textCursor();
    const auto draw = [&](QPainter& strike, int number) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.clip = QRectF(event->rect().translated(scroll));
        if (cursor.hasSelection()) {
            QAbstractTextDocumentLayout::Selection selection;
            selection.cursor = cursor;
            const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
            if (number == 0)
                selection.format.setBackground(palette().brush(group, QPalette::Highlight));
            selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
            context.selections.append(selection);
        }
        if (number == 0 && hasFocus() && !isReadOnly())
            context.cursorPosition = cursor.position();
        strike.translate(-scroll);
        document()->documentLayout()->draw(&strike, context);
    };
    if (qtDraws)
        DrawLaterStrikes(painter, font(), draw);
    else
        DrawClassicText(painter, font(), viewport()->rect(), draw);
}
