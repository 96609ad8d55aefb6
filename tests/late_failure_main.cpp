// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Starts the runtime as the program does, then fails once the event loop runs: an exception
// thrown inside an event of the toolkit's own ("exception"), or a fatal error of the toolkit
// ("fatal"). A test looks at how the process ends.
#include "platform/qt/application/desktop_application.h"

#include <QTimer>

#include <cstring>
#include <exception>
#include <stdexcept>

int main(int argc, char** argv, char** envp) {
    RuntimeInit(argc, argv, envp);
    try {
        new DesktopApplication(); // the runtime owns it and deletes it in RuntimeExit
    } catch (...) {
        _UnhandledException(std::current_exception());
        return RuntimeExit();
    }
    const bool fatal = argc > 1 && std::strcmp(argv[1], "fatal") == 0;
    QTimer::singleShot(50, [fatal] {
        if (fatal) qFatal("the toolkit cannot go on");
        throw std::runtime_error("thrown in an event of the toolkit");
    });
    _RuntimeRun();
    return RuntimeExit();
}
