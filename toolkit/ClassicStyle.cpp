#include "toolkit/ClassicStyle.h"

#include "toolkit/ClassicText.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

class TClassicStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override
    {
        // A centred caption wider than its rectangle spills out of it; the second strike reaches
        // a pixel further.
        const QRect area = painter->fontMetrics().boundingRect(rect, flags, text).united(rect).adjusted(-1, -1, 2, 2);
        if (!enabled && proxy()->styleHint(SH_EtchDisabledText)) {
            // Every strike's highlight goes down before any strike's text: a highlight drawn
            // after the first strike would cover part of its stroke.
            QPalette highlight = palette;
            highlight.setBrush(textRole == QPalette::NoRole ? QPalette::WindowText : textRole, palette.light());
            DrawClassicText(*painter, painter->font(), area, [&](QPainter& strike, int) {
                QProxyStyle::drawItemText(&strike, rect.translated(1, 1), flags, highlight, true, text,
                                          textRole == QPalette::NoRole ? QPalette::WindowText : textRole);
            });
        }
        DrawClassicText(*painter, painter->font(), area, [&](QPainter& strike, int) {
            QProxyStyle::drawItemText(&strike, rect, flags, palette, true, text, textRole);
        });
    }
};

} // namespace

QStyle* CreateClassicStyle()
{
    return new TClassicStyle(QStyleFactory::create(QStringLiteral("Windows")));
}
