#pragma once

// What every control's file shares: reading the dynamic layout properties and firing the mouse
// events. Private to the toolkit.

#include "toolkit/Controls.h"
#include "toolkit/Exception.h"

#include <QMouseEvent>

inline QString ControlName(const QObject* control)
{
    const QString name = control->objectName();
    return name.isEmpty() ? QStringLiteral("(unnamed %1)").arg(QString::fromLatin1(control->metaObject()->className()))
                          : name;
}

// Every handler a layout names must exist: a typo in a layout is found when the window is created,
// not when the player first clicks.
template <class Event>
Event LookUpHandler(const QObject* control, const char* event, const QHash<QString, Event>& table)
{
    const QString name = control->property(event).toString();
    if (name.isEmpty())
        return {};
    const auto found = table.constFind(name);
    if (found == table.constEnd())
        throw Exception(QStringLiteral("%1: the handler \"%2\" named by %3 does not exist")
                            .arg(ControlName(control), name, QString::fromLatin1(event)));
    return *found;
}

inline TColor LayoutColor(const QObject* control, const char* property)
{
    const QVariant value = control->property(property);
    if (!value.isValid())
        return TColor();
    if (value.canConvert<QColor>() && value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    const TColor color = ColorFromName(value.toString());
    if (!color.isValid())
        throw Exception(QStringLiteral("%1: unknown colour \"%2\" in %3")
                            .arg(ControlName(control), value.toString(), QString::fromLatin1(property)));
    return color;
}

inline int LayoutInt(const QObject* control, const char* property, int fallback)
{
    const QVariant value = control->property(property);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("%1: %2 must be a whole number, not \"%3\"")
                            .arg(ControlName(control), QString::fromLatin1(property), value.toString()));
    return number;
}

inline bool LayoutBool(const QObject* control, const char* property, bool fallback)
{
    const QVariant value = control->property(property);
    return value.isValid() ? value.toBool() : fallback;
}

inline bool IsLeftClickInside(const QWidget* widget, const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

// The pointer's place in the control and the keys held go to OnMouseMove, through the guard.
inline void FireMouseMove(const TMouseMoveEvent& event, TObject* sender, const QMouseEvent* mouse)
{
    if (!event)
        return;
    // A copy: the handler may rebind the event it runs from.
    const TMouseMoveEvent handler = event;
    const QPoint at = mouse->position().toPoint();
    RunGuarded([&] { handler(sender, mouse->modifiers(), at.x(), at.y()); });
}
