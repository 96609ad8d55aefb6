// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Helpers shared by the tests of the About and licence windows.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "tests/gui_test_support.h"

#include <QTest>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The open windows of one class, by registered name ("winLicense.winLicense").
inline std::vector<DesktopWindow*> OpenWindowsOf(std::string_view registeredName) {
    std::vector<DesktopWindow*> found;
    for (DesktopWindow* window : OpenWindows())
        if (window->RegisteredName() == registeredName) found.push_back(window);
    return found;
}

// Closes every open window of a class, so that a test starts without one.
inline void CloseWindowsOf(std::string_view registeredName) {
    for (DesktopWindow* window : OpenWindowsOf(registeredName))
        window->Close();
    ProcessEvents();
}

// A left click in the middle of a control's native widget, as the user makes it.
inline void Click(const DesktopControl& control) {
    QTest::mouseClick(NativeWidget(control), Qt::LeftButton);
    ProcessEvents();
}

// Splits a text at every occurrence of a separator; n separators give n + 1 parts.
inline std::vector<std::string> SplitLines(const std::string& text, const std::string& separator) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The three windows as someone reading them sees them: a bill calculated, About and the
// licence open.
inline std::vector<DesktopWindow*> ProgramWindows() {
    class winMain* main = winMain();
    if (main->txtResults()->Text().empty()) {
        main->txtPrice()->Text("100");
        main->txtTip()->Text("15");
        main->txtTax()->Text("8");
        main->btnCalculate_Pressed(main->btnCalculate());
    }
    winAbout()->Show();
    winLicense()->Show();
    ProcessEvents();
    return {main, winAbout(), winLicense()};
}
