// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The application object, and the process's start and end: the runtime's initialisation,
// the event loop and the finalisers.
#include "platform/qt/base/class_registry.h"
#include "platform/qt/base/runtime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct ApplicationNative;

// The application events a program's application class may handle.
inline constexpr const char* kApplicationEvents[] = {
    "Activated",       "AppearanceChanged", "AppleEventReceived", "CancelClosing",
    "Closing",         "Deactivated",       "DocumentCreated",    "DocumentOpened",
    "MenuBarSelected", "Opening",           "UnhandledException"};

class DesktopApplication {
  public:
    // Creates the native application object. Raises RuntimeException when no display can be
    // reached. There is one application object per run; the runtime deletes it at exit.
    DesktopApplication();
    virtual ~DesktopApplication();
    DesktopApplication(const DesktopApplication&) = delete;
    DesktopApplication& operator=(const DesktopApplication&) = delete;

    // Stores the version data, in this order.
    void _x_SetVersionData(std::int64_t majorVersion, std::int64_t minorVersion,
                           std::int64_t bugVersion, std::int64_t nonReleaseVersion,
                           std::int64_t stageCode, std::string_view longVersion,
                           std::string_view shortVersion, std::string_view packageInfo);
    std::int64_t MajorVersion() const { return major_; }
    std::int64_t MinorVersion() const { return minor_; }
    std::int64_t BugVersion() const { return bug_; }
    std::int64_t NonReleaseVersion() const { return nonRelease_; }
    std::int64_t StageCode() const { return stage_; }
    const std::string& LongVersion() const { return longVersion_; }
    const std::string& ShortVersion() const { return shortVersion_; }
    const std::string& PackageInfo() const { return packageInfo_; }

    // Whether the application class handles one of the application events; those it does
    // not handle take the runtime's default course.
    virtual bool HandlesEvent(std::string_view event) const;

  private:
    std::unique_ptr<ApplicationNative> native_;
    std::int64_t major_ = 0, minor_ = 0, bug_ = 0, nonRelease_ = 0, stage_ = 0;
    std::string longVersion_, shortVersion_, packageInfo_;
};

// Process start: keeps the program path for the native application object; the arguments and
// the environment are not read.
void RuntimeInit(int argc, char** argv, char** envp);
// Runs the framework initialisation routine, then the event loop; returns after Quit.
void _RuntimeRun();
// Runs the runtime's finalisers (open windows, the application object, the native
// application) and returns the process's exit status.
int RuntimeExit();
