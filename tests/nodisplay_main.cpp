// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Starts the runtime exactly as the program's start-up does, so that a test can run it where no
// display can be reached and look at how it ends.
#include "platform/qt/application/desktop_application.h"

#include <exception>

int main(int argc, char** argv, char** envp) {
    RuntimeInit(argc, argv, envp);
    _SetSupportsHiDPI(true);
    _EnableDarkModeSupport();
    RegisterBuiltinClasses();
    RegisterPluginClasses();
    try {
        new DesktopApplication(); // the runtime owns it and deletes it in RuntimeExit
    } catch (...) {
        _UnhandledException(std::current_exception());
    }
    return RuntimeExit();
}
