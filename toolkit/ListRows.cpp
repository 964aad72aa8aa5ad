/*
 * Gives a list view rows as high as the classic line of each item's font, while width and drawing
 * stay those of Qt's plain item delegate.
 */
#include "toolkit/ListRows.h"

#include "toolkit/ClassicFonts.h"

#include <QAbstractItemView>
#include <QItemDelegate>

namespace {

class TClassicRowDelegate : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QItemDelegate::sizeHint(option, index);
        const QVariant own = index.data(Qt::FontRole);
        // An item's own font fills its unset attributes from the view's font; without one, the
        // view's font sets the height.
        const QFont font = own.isValid() ? qvariant_cast<QFont>(own).resolve(option.font) : option.font;
        size.setHeight(ClassicLineMetrics(font).height);
        return size;
    }
};

} // namespace

void UseClassicListRows(QAbstractItemView& view)
{
    // The view is the delegate's parent, so the delegate is deleted with it.
    view.setItemDelegate(new TClassicRowDelegate(&view));
}
