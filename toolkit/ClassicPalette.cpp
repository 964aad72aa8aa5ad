#include "toolkit/ClassicPalette.h"

#include "toolkit/Colors.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QToolTip>

namespace {

QPalette MakeClassicPalette()
{
    QPalette palette;
    // One colour for all three groups: the classic platform draws an inactive window as an
    // active one.
    const auto every = [&](QPalette::ColorRole role, const TColor& colour) { palette.setColor(role, colour); };
    every(QPalette::Window, clBtnFace);
    every(QPalette::WindowText, clWindowText);
    every(QPalette::Base, clWindow);
    every(QPalette::AlternateBase, clWindow);
    every(QPalette::Text, clWindowText);
    every(QPalette::PlaceholderText, clGrayText);
    every(QPalette::Button, clBtnFace);
    every(QPalette::ButtonText, clBtnText);
    every(QPalette::BrightText, clBtnHighlight);
    every(QPalette::Light, clBtnHighlight);
    every(QPalette::Midlight, cl3DLight);
    // No classic colour of its own: the styles draw it between the face and the shadow.
    every(QPalette::Mid, clBtnFace.darker(150));
    every(QPalette::Dark, clBtnShadow);
    every(QPalette::Shadow, cl3DDkShadow);
    every(QPalette::Highlight, clHighlight);
    every(QPalette::HighlightedText, clHighlightText);
    every(QPalette::ToolTipBase, clInfoBk);
    every(QPalette::ToolTipText, clInfoText);
    every(QPalette::Link, clBlue);
    every(QPalette::LinkVisited, clPurple);
    // A disabled text of any control is the button shadow; the etch under it takes Light, which
    // stays the white highlight in every group.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, clBtnShadow);
    return palette;
}

// The desktop tells of a new palette in two ways: a platform integration may set its palette as
// the application's (an ApplicationPaletteChange follows), and a theme change re-reads the theme's
// palettes, the tool tips' among them (every window gets a ThemeChange after that). Qt keeps the
// roles of an application palette set in full across a theme change, but not across a palette
// set over it; both are checked after either announcement.
class ClassicPaletteKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange)
            Apply();
        return false;
    }
    static void Apply()
    {
        const QPalette& classic = ClassicPalette();
        // Setting the palette sends the announcement again: only a palette that differs is set,
        // so that one ends here.
        if (QApplication::palette() != classic)
            QApplication::setPalette(classic);
        if (QToolTip::palette() != classic)
            QToolTip::setPalette(classic);
    }
};

} // namespace

const QPalette& ClassicPalette()
{
    static const QPalette palette = MakeClassicPalette();
    return palette;
}

void UseClassicPalette()
{
    ClassicPaletteKeeper::Apply();
    // The keeper goes with the application object, so a later application gets its own.
    static QPointer<ClassicPaletteKeeper> keeper;
    if (!keeper) {
        keeper = new ClassicPaletteKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}
