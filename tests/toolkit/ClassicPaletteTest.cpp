#include "SampleForm.h"
#include "support/Harness.h"

#include <QApplication>
#include <QToolTip>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QColor kShadow(128, 128, 128), kFace(240, 240, 240), kWhite(Qt::white);

TEST(ClassicColours, DisabledTextIsTheButtonShadowOverAWhiteHighlightWhateverTheDesktopAnnounces)
{
    Harness harness;
    SampleForm form;
    form.Show();
    form.Label1->SetFontColor(clBlue); // a layout's font colour is the enabled text's only
    form.Edit1->setText(QStringLiteral("HHH"));
    const QPalette dark(QColor(36, 36, 36));
    const std::function<void()> announcements[] = {
        [] {},
        // A desktop integration puts its colour scheme in as the application's palette.
        [&] { QApplication::setPalette(dark); },
        // A theme change re-reads the theme's palettes, the tool tips' among them, then tells every window.
        [&] {
            QToolTip::setPalette(dark);
            QEvent change(QEvent::ThemeChange);
            QApplication::sendEvent(form.windowHandle(), &change);
        },
    };
    for (const auto& announce : announcements) {
        announce();
        EXPECT_EQ(QApplication::palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0, 0, 128));
        EXPECT_EQ(QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase), QColor(255, 255, 225));
        // Controls the layouts leave to the system show the classic window and face.
        EXPECT_EQ(form.Edit1->grab().toImage().pixelColor(form.Edit1->width() - 4, 10), kWhite);
        EXPECT_EQ(form.Memo1->grab().toImage().pixelColor(4, form.Memo1->height() - 4), kWhite);
        EXPECT_EQ(form.Button1->grab().toImage().pixelColor(4, 3), kFace);
        // Disabled, every text is the shadow grey with white at (+1, +1): the etch of a static
        // text or a caption, the white ground of an edit.
        QWidget* const controls[] = {form.Label1, form.Label2, form.Button1, form.Edit1, form.SpinEdit1, form.ComboBox1, form.Memo1};
        for (QWidget* control : controls) {
            control->setEnabled(false);
            const QImage shown = control->grab().toImage();
            int grey = 0, etched = 0, blue = 0;
            for (int y = 0; y + 1 < shown.height(); ++y)
                for (int x = 0; x + 1 < shown.width(); ++x) {
                    grey += shown.pixelColor(x, y) == kShadow;
                    etched += shown.pixelColor(x, y) == kShadow && shown.pixelColor(x + 1, y + 1) == kWhite;
                    blue += shown.pixelColor(x, y) == clBlue;
                }
            EXPECT_GT(grey, 8) << control->objectName().toStdString();
            EXPECT_GT(etched, 0) << control->objectName().toStdString();
            EXPECT_EQ(blue, 0) << control->objectName().toStdString();
            control->setEnabled(true);
        }
    }
}

} // namespace
