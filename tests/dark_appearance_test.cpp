// The windows in a dark appearance: every text keeps a contrast of at least 4.5:1 against what
// is drawn behind it, measured from the pixels. The light look is checked by the other tests.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "tests/gui_test_support.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

double Luminance(const QColor& colour) {
    const auto channel = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a control's text against its background: the background is the colour most
// of its pixels have (near enough: a face painted as a gradient counts as one colour), the text
// the colour that stands out most from it.
double TextContrast(QWidget* widget) {
    const QImage shot = widget->grab().toImage();
    const auto bucket = [](QRgb rgb) { return rgb & 0xE0E0E0u; };
    std::map<QRgb, std::pair<int, QRgb>> counts; // bucket: how many, and one colour of it
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            auto& entry = counts[bucket(shot.pixel(x, y))];
            ++entry.first;
            entry.second = shot.pixel(x, y);
        }
    const QColor background(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                return a.second.first < b.second.first;
                            })->second.second);
    double best = 1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            best = std::max(best, Contrast(QColor(shot.pixel(x, y)), background));
    return best;
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

TEST(DarkAppearance, EveryTextOfEveryWindowCanBeRead) {
    QApplication::setPalette(DarkPalette());
    class winMain* main = winMain();
    class winAbout* about = winAbout();
    about->Show();
    class winLicense* license = winLicense();
    main->txtPrice()->Text("100");
    main->txtTip()->Text("15");
    main->txtTax()->Text("8");
    main->txtResults()->Text("Price   $100.00");
    ProcessEvents();
    for (DesktopWindow* window :
         {static_cast<DesktopWindow*>(main), static_cast<DesktopWindow*>(about),
          static_cast<DesktopWindow*>(license)}) {
        for (DesktopControl* control : window->Controls()) {
            if (control->ClassName() == "DesktopImageViewer") continue; // a picture, not text
            SCOPED_TRACE(window->RegisteredName() + " " + control->Name());
            EXPECT_GE(TextContrast(NativeWidget(*control)), 4.5);
        }
    }
    license->Close();
    ProcessEvents();
}

} // namespace
