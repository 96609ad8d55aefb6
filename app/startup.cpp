// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "app/startup.h"

#include "app/app.h"
#include "calculator/win_main.h"
#include "pelmora/identity.h"

#include <exception>
#include <functional>
#include <string>

namespace {

// The runtime runs every piece of program code through this routine; what escapes it goes to
// the runtime's report of unhandled exceptions.
void RunProgramCode(const std::function<void()>& code) { code(); }

} // namespace

void _Main() {
    try {
        RegisterMainRoutine(&RunProgramCode);
        SetRuntimeRelease(kDesktopRuntimeRelease);
        _EarlyStartup();
        _RunFrameworkInitialization(&_LateStartup);
        _RuntimeRun();
    } catch (...) {
        // A failed start-up step skips the rest and never enters the event loop.
        _UnhandledException(std::current_exception());
    }
}

// High-resolution and dark-mode support are switched on before anything exists.
void _EarlyStartup() {
    _SetSupportsHiDPI(true);
    _EnableDarkModeSupport();
    RegisterBuiltinClasses();
    RegisterPluginClasses();
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
}

// The program registers no file types.
void _InitFileTypes() {}

void _NewAppInstance() {
    auto* app = new class App(); // the runtime owns it until the process ends
    app->Constructor();
    // The short version has a fourth part, the non-release number, which the three version
    // numbers leave out; neither is derived from the other at run time.
    const std::string shortVersion = std::string(identity::kVersion) + ".0";
    app->_x_SetVersionData(identity::kMajorVersion, // MajorVersion
                           identity::kMinorVersion, // MinorVersion
                           identity::kBugVersion,   // BugVersion
                           0,                       // NonReleaseVersion
                           3,                       // StageCode
                           "",                      // LongVersion
                           shortVersion,            // ShortVersion
                           "");                     // PackageInfo
}

// The program adds no menu handlers.
void _ApplicationAddMenuHandlers() {}

void _LateStartup() { _MakeDefaultView(); }

// The first request builds the main window, which opens by its own settings; the runtime
// keeps it alive.
void _MakeDefaultView() { winMain(); }
