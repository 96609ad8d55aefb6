// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Test entry for in-process tests of the runtime and the windows: starts the runtime with one
// plain application object, as the program's start-up would, then runs the tests.
#include "tests/gui_test_support.h"

#include "platform/qt/application/desktop_application.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // In-process tests draw offscreen, with or without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    RuntimeInit(argc, argv, nullptr);
    _SetSupportsHiDPI(true);
    _EnableDarkModeSupport();
    RegisterBuiltinClasses();
    RegisterPluginClasses();
    SetReportDialogsEnabled(false);
    new DesktopApplication(); // the runtime owns it and deletes it in RuntimeExit
    const int result = RUN_ALL_TESTS();
    RuntimeExit();
    return result;
}
