// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The windows in a dark appearance: every text keeps a contrast of at least 4.5:1 against what
// is drawn behind it, measured from the pixels. The light look is checked by the other tests.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "tests/gui_test_support.h"
#include "tests/pixel_support.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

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
            EXPECT_GE(TextContrast(NativeWidget(*control)->grab().toImage()), 4.5);
        }
    }
    license->Close();
    ProcessEvents();
}

} // namespace
