#include "toolkit/ControlSupport.h"
#include "toolkit/ListRows.h"

#include <QLineEdit>

TComboBox::TComboBox(QWidget* parent) : TControl<QComboBox>(parent)
{
    setEditable(true);
    // Typed text is the user's: it is neither added to the list nor completed behind their back.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    UseClassicListRows(*view());
    QObject::connect(this, &QComboBox::currentIndexChanged, this, [this] { ShowFromStart(); });
}

void TComboBox::ShowFromStart()
{
    // An item wider than the box shows its beginning, not its end.
    if (QLineEdit* editor = lineEdit())
        editor->setCursorPosition(0);
}

int TComboBox::ItemIndex() const
{
    const QString text = currentText();
    for (int i = 0; i < count(); ++i)
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TComboBox::SetItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        setEditText(QString());
        return;
    }
    setCurrentIndex(index);
    setEditText(itemText(index));
    ShowFromStart();
}

void TComboBox::SetText(const QString& text)
{
    setEditText(text);
    ShowFromStart();
}

void TComboBox::ApplyLayout(const THandlerTable& handlers)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    ApplyCommonLayout(handlers);
    if (property("Text").isValid())
        setEditText(property("Text").toString());
    ShowFromStart();
}
