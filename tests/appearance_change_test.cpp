// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The desktop's appearance changing while the program runs (a colour scheme switched from light
// to dark and back): every window keeps the colours the program gave it at once, with no restart,
// and looks exactly as it did in light. Each change here is one a desktop makes: the application
// palette alone, or with a palette handed to every widget as well (qt6ct does so), or on Qt 6.8
// and later the colour scheme itself.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "platform/qt/base/appearance.h"
#include "tests/gui_test_support.h"
#include "tests/info_window_support.h"
#include "tests/pixel_support.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// qt6ct's "darker" colour scheme.
QPalette DarkerPalette() {
    QPalette dark(QColor(0xFF, 0xFF, 0xFF), QColor(0x42, 0x42, 0x45), QColor(0x97, 0x97, 0x97),
                  QColor(0x30, 0x2F, 0x2E), QColor(0x4A, 0x49, 0x47), QColor(0xFF, 0xFF, 0xFF),
                  QColor(0xFF, 0xFF, 0xFF), QColor(0x3D, 0x3D, 0x3D), QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8A));
    return dark;
}

std::vector<QImage> Pictures(const std::vector<DesktopWindow*>& windows) {
    std::vector<QImage> pictures;
    for (DesktopWindow* window : windows)
        pictures.push_back(NativeWidget(*window)->grab().toImage());
    return pictures;
}

void SetPaletteOfEveryWidget(const QPalette& palette) {
    for (QWidget* widget : QApplication::allWidgets())
        widget->setPalette(palette);
}

struct Change {
    const char* name;
    std::function<void(const QPalette&)> apply;
};

} // namespace

TEST(AppearanceChange, EveryWindowKeepsItsLightLookThroughDarkAndBack) {
    QApplication::setCursorFlashTime(0); // a caret that does not blink is in every picture
    const QPalette light = QApplication::palette();
    const std::vector<DesktopWindow*> windows = ProgramWindows();
    const std::vector<QImage> inLight = Pictures(windows);
    const Change changes[] = {
        {"application palette", [](const QPalette& p) { QApplication::setPalette(p); }},
        {"application palette and one on every widget",
         [](const QPalette& p) {
             QApplication::setPalette(p);
             SetPaletteOfEveryWidget(p);
         }},
    };
    for (const Change& change : changes) {
        for (const bool toDark : {true, false}) {
            SCOPED_TRACE(std::string(change.name) + (toDark ? ", to dark" : ", back to light"));
            change.apply(toDark ? DarkerPalette() : light);
            ProcessEvents();
            ASSERT_EQ(IsDarkAppearance(), toDark);
            const std::vector<QImage> now = Pictures(windows);
            for (std::size_t i = 0; i < windows.size(); ++i)
                EXPECT_EQ(DifferingPixels(inLight[i], now[i]), QRect())
                    << windows[i]->RegisteredName();
        }
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    for (const auto scheme : {Qt::ColorScheme::Dark, Qt::ColorScheme::Light}) {
        SCOPED_TRACE(scheme == Qt::ColorScheme::Dark ? "colour scheme dark"
                                                     : "colour scheme light");
        QGuiApplication::styleHints()->setColorScheme(scheme);
        ProcessEvents();
        // A platform theme may decline the request (the offscreen platform's does): only a
        // scheme the desktop reports is checked.
        if (QGuiApplication::styleHints()->colorScheme() != scheme) continue;
        ASSERT_EQ(IsDarkAppearance(), scheme == Qt::ColorScheme::Dark);
        const std::vector<QImage> now = Pictures(windows);
        for (std::size_t i = 0; i < windows.size(); ++i)
            EXPECT_EQ(DifferingPixels(inLight[i], now[i]), QRect()) << windows[i]->RegisteredName();
    }
    QGuiApplication::styleHints()->unsetColorScheme();
#endif
    winLicense()->Close();
    ProcessEvents();
}
