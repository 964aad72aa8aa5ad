/*
 * Implements, for each wrapped Qt widget, the colour and font-colour accessors and the layout
 * binding of TControl. SetColor writes the background roles and then calls the virtual
 * ColorChanged, which decides whether the control paints its background. ApplyCommonLayout reads
 * the Color, FontColor and handler-name properties and binds the handlers.
 */
#include "toolkit/ControlSupport.h"
#include "toolkit/ClassicFonts.h"

#include <QPalette>
#include <QTextBrowser>

template <class Base>
TColor TControl<Base>::Color() const
{
    return this->palette().color(QPalette::Active, this->backgroundRole());
}

template <class Base>
void TControl<Base>::SetColor(const TColor& color)
{
    QPalette palette = this->palette();
    // With no colour group given, every group is set, so the background stays the same when the
    // control is disabled or its window is inactive.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, color);
    this->setPalette(palette);
    // Set before ColorChanged, which reads it to turn background filling on.
    hasOwnColor_ = true;
    ColorChanged();
}

template <class Base>
void TControl<Base>::ColorChanged()
{
    this->setAutoFillBackground(hasOwnColor_);
}

template <class Base>
TColor TControl<Base>::FontColor() const
{
    return this->palette().color(QPalette::Active, this->foregroundRole());
}

template <class Base>
void TControl<Base>::SetFontColor(const TColor& color)
{
    // The disabled group is left alone, so a disabled control still looks disabled.
    QPalette palette = this->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, color);
    this->setPalette(palette);
}

template <class Base>
void TControl<Base>::ApplyCommonLayout(const THandlerTable& handlers)
{
    // Point sizes become the pixel heights the layout was drawn with.
    this->setFont(ClassicFont(this->font()));
    const TColor color = LayoutColor(this, "Color");
    if (color.isValid())
        SetColor(color);
    const TColor fontColor = LayoutColor(this, "FontColor");
    if (fontColor.isValid())
        SetFontColor(fontColor);
    OnClick = LookUpHandler(this, "OnClick", handlers.notify);
    OnMouseMove = LookUpHandler(this, "OnMouseMove", handlers.mouseMove);
    OnMouseLeave = LookUpHandler(this, "OnMouseLeave", handlers.notify);
    // Without tracking, Qt sends moves only while a button is held, so OnMouseMove would miss
    // hovering.
    if (OnMouseMove)
        this->setMouseTracking(true);
}

template <class Base>
void TControl<Base>::ApplyLayout(const THandlerTable& handlers)
{
    ApplyCommonLayout(handlers);
}

// The members are defined only here, so each base used elsewhere needs its line here or linking
// fails.
template class TControl<QWidget>;
template class TControl<QLabel>;
template class TControl<QLineEdit>;
template class TControl<QComboBox>;
template class TControl<QPushButton>;
template class TControl<QTextEdit>;
template class TControl<QTextBrowser>;
