// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Test entry for in-process tests of the program's windows: runs the program's own early
// start-up (runtime switches, classes, the App object with its version data) on the offscreen
// platform, then the tests. The main window is not opened; each test builds what it needs.
#include "app/startup.h"
#include "platform/qt/application/desktop_application.h"
#include "tests/gui_test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    RuntimeInit(argc, argv, nullptr);
    SetReportDialogsEnabled(false);
    _EarlyStartup();
    const int result = RUN_ALL_TESTS();
    RuntimeExit();
    return result;
}
