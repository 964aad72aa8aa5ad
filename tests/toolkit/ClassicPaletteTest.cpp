#include "SampleForm.h"
#include "support/Harness.h"

#include <QApplication>
#include <QImage>
#include <QToolTip>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QColor kButtonShadow(128, 128, 128);
const QColor kWhite(255, 255, 255);

int CountPixels(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// A text pixel in the shadow grey with the white highlight one pixel right and down of it: the
// etch that a text whose whole shape was drawn in white first and grey over it leaves.
bool HasEtchedShadowText(const QImage& image)
{
    for (int y = 0; y + 1 < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x)
            if (image.pixelColor(x, y) == kButtonShadow && image.pixelColor(x + 1, y + 1) == kWhite)
                return true;
    return false;
}

// What a dark desktop colour scheme hands a program.
QPalette DarkScheme()
{
    QPalette dark(QColor(36, 36, 36), QColor(53, 53, 53));
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(238, 238, 236));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::ToolTipBase, QColor(20, 20, 20));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(145, 145, 144));
    return dark;
}

class ClassicColours : public ::testing::Test {
protected:
    void SetUp() override { form.Show(); }
    Harness harness;
    SampleForm form;
};

TEST_F(ClassicColours, DisabledControlsDrawTheirTextInTheButtonShadowGrey)
{
    // A colour the layout gave the text is the enabled text's only.
    form.Label1->SetFontColor(clBlue);
    const struct {
        const char* what;
        QWidget* control;
        bool etched; // a static text and a button caption are etched; an edit's text is not
    } cases[] = {
        {"a label with a font colour of its own", form.Label1, true},
        {"a label with the window's", form.Label2, true},
        {"a button", form.Button1, true},
        {"an edit", form.Edit1, false},
        {"a spin edit", form.SpinEdit1, false},
        {"a combo box", form.ComboBox1, false},
        {"a memo", form.Memo1, false},
    };
    form.Edit1->setText(QStringLiteral("HHH"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.control->setEnabled(false);
        const QImage shown = c.control->grab().toImage();
        EXPECT_GT(CountPixels(shown, kButtonShadow), 8) << "no text in the shadow grey";
        if (c.etched) {
            EXPECT_TRUE(HasEtchedShadowText(shown)) << "no white highlight at (+1, +1)";
        }
        EXPECT_EQ(CountPixels(shown, clBlue), 0) << "the enabled font colour shows through";
    }
}

TEST_F(ClassicColours, TheClassicColoursHoldWhateverTheDesktopAnnounces)
{
    const QPalette dark = DarkScheme();
    const struct {
        const char* how;
        std::function<void()> announce;
    } announcements[] = {
        {"nothing since the start", [] {}},
        // A desktop integration puts its colour scheme in as the application's palette.
        {"a scheme set as the application's palette", [&] { QApplication::setPalette(dark); }},
        // A theme change re-reads the theme's palettes, the tool tips' among them, then tells
        // every window.
        {"a theme change",
         [&] {
             QToolTip::setPalette(dark);
             QEvent change(QEvent::ThemeChange);
             QApplication::sendEvent(form.windowHandle(), &change);
         }},
    };
    const struct {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QColor classic;
    } roles[] = {
        {QPalette::Active, QPalette::Window, QColor(240, 240, 240)},
        {QPalette::Active, QPalette::Button, QColor(240, 240, 240)},
        {QPalette::Active, QPalette::WindowText, QColor(0, 0, 0)},
        {QPalette::Active, QPalette::ButtonText, QColor(0, 0, 0)},
        {QPalette::Active, QPalette::Base, kWhite},
        {QPalette::Active, QPalette::Text, QColor(0, 0, 0)},
        {QPalette::Inactive, QPalette::Highlight, QColor(0, 0, 128)},
        {QPalette::Active, QPalette::HighlightedText, kWhite},
        {QPalette::Active, QPalette::Dark, kButtonShadow},
        {QPalette::Disabled, QPalette::WindowText, kButtonShadow},
        {QPalette::Disabled, QPalette::Text, kButtonShadow},
        {QPalette::Disabled, QPalette::Light, kWhite},
    };
    for (const auto& a : announcements) {
        SCOPED_TRACE(a.how);
        a.announce();
        for (const auto& r : roles)
            EXPECT_EQ(QApplication::palette().color(r.group, r.role), r.classic) << r.group << " " << r.role;
        EXPECT_EQ(QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase), QColor(255, 255, 225));
        EXPECT_EQ(QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipText), QColor(0, 0, 0));
        // Controls whose layouts give them no colour show the classic window and face.
        const QImage edit = form.Edit1->grab().toImage();
        EXPECT_EQ(edit.pixelColor(edit.width() - 4, edit.height() / 2), kWhite);
        const QImage memo = form.Memo1->grab().toImage();
        EXPECT_EQ(memo.pixelColor(4, memo.height() - 4), kWhite);
        const QImage button = form.Button1->grab().toImage();
        EXPECT_EQ(button.pixelColor(4, 3), QColor(240, 240, 240));
    }
}

} // namespace
