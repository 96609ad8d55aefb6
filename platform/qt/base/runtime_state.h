// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The runtime's process-wide state, shared by the runtime's own sources only.
#include "platform/core/runtime_exception.h"

#include <cstdint>
#include <functional>
#include <string>

class DesktopApplication;

struct RuntimeState {
    // Qt sees only the program path: arguments such as -platform or -reverse change nothing.
    int qtArgc = 1;
    char* qtArgv[2] = {nullptr, nullptr};
    void (*mainRoutine)(const std::function<void()>& programCode) = nullptr;
    std::int64_t release = 0; // the runtime release the program was built for, once told
    bool hiDPI = false;
    bool darkMode = false;
    void (*framework)() = nullptr;
    DesktopApplication* app = nullptr;
    int exitStatus = 0;
    bool loopStarted = false;
    bool loopRunning = false;
    bool quitRequested = false;
    bool reportDialogs = true;
    std::string lastReport;
};

RuntimeState& Runtime();

// Tells the user of a failure that is no exception: one line on standard error, the program's
// name and the message, and a message box with the same line while the program runs on.
void ReportToUser(const std::string& message);

// No display can be reached: reported as one plain line, with no message box.
class DisplayUnavailable : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};
