// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/base/runtime.h"

#include "pelmora/identity.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/base/runtime_state.h"
#include "platform/qt/base/runtime_testing.h"

#include <QApplication>
#include <QMessageBox>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The name the runtime's reports begin with.
constexpr const char* kReportPrefix = identity::kProgramName;

std::string Describe(std::exception_ptr error) {
    try {
        // A null exception_ptr is not rethrown. It falls through to the unknown-type text, just as
        // an exception not derived from std::exception does.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "an exception of an unknown type";
}

bool IsDisplayFailure(std::exception_ptr error) {
    try {
        // A null error, or one of any other type, gives false.
        if (error) std::rethrow_exception(error);
    } catch (const DisplayUnavailable&) {
        return true;
    } catch (...) {
    }
    return false;
}

bool IsMemoryShortage(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
    }
    return false;
}

bool MayShowReportBox() {
    // Both the runtime's switch and a QApplication are needed. qobject_cast yields null for a bare
    // QCoreApplication or when no application exists.
    return Runtime().reportDialogs && qobject_cast<QApplication*>(QCoreApplication::instance());
}

// Shows a report's line in a message box; the box waits to be dismissed only when asked to.
void ShowReportBox(const std::string& message, QMessageBox::Icon icon, bool waitForDismissal) {
    try {
        // The box lives on the heap so that a box that does not wait can outlive this call;
        // WA_DeleteOnClose frees it when it closes.
        auto* box = new QMessageBox(icon, QString::fromUtf8(kReportPrefix), ToQString(message));
        if (!waitForDismissal) {
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->show(); // the event loop goes on
        } else {
            box->exec();
            delete box;
        }
    } catch (...) {
        // The report must never fail; its line is already on standard error.
    }
}

void RequireNoApplicationYet(const char* what) {
    // This raises as soon as any application object exists, so the switches below can change only
    // before one is made.
    if (QCoreApplication::instance())
        throw RuntimeException(std::string(what) +
                               " must be set before the application object exists");
}

} // namespace

RuntimeState& Runtime() {
    static RuntimeState state;
    return state;
}

void RegisterMainRoutine(MainRoutine routine) { Runtime().mainRoutine = routine; }

void SetRuntimeRelease(std::int64_t release) {
    // For example, a program asking for release 7 from a runtime of release 6 raises, while an
    // equal or older release is accepted.
    if (release > kDesktopRuntimeRelease)
        throw RuntimeException("the program needs runtime release " + std::to_string(release) +
                               ", newer than this runtime's " +
                               std::to_string(kDesktopRuntimeRelease));
    Runtime().release = release;
}

void _SetSupportsHiDPI(bool value) {
    RequireNoApplicationYet("high-resolution support");
    Runtime().hiDPI = value;
}

void _EnableDarkModeSupport() {
    RequireNoApplicationYet("dark-mode support");
    Runtime().darkMode = true;
}

bool SupportsHiDPI() { return Runtime().hiDPI; }
bool DarkModeSupportEnabled() { return Runtime().darkMode; }

void _RunFrameworkInitialization(void (*routine)()) { Runtime().framework = routine; }

void Quit(std::int64_t status) {
    RuntimeState& state = Runtime();
    // The status is narrowed to int. Before the event loop runs, only the flag and the status are
    // recorded.
    state.exitStatus = static_cast<int>(status);
    state.quitRequested = true;
    if (state.loopRunning) QCoreApplication::exit(state.exitStatus);
}

void RunThroughMainRoutine(const std::function<void()>& code) {
    try {
        // With a routine registered, the code is handed to it to call; otherwise it runs directly.
        // An exception from either path is reported rather than propagated.
        if (Runtime().mainRoutine)
            Runtime().mainRoutine(code);
        else
            code();
    } catch (...) {
        _UnhandledException(std::current_exception());
    }
}

void _UnhandledException(std::exception_ptr error) {
    RuntimeState& state = Runtime();
    // Out of memory there is no message box to show, nor a safe way on.
    if (IsMemoryShortage(error)) {
        // EndWithFatalError never returns, so the next line is reached only once the loop has
        // started.
        if (!state.loopStarted)
            EndWithFatalError("cannot start: " + std::string(std::strerror(ENOMEM)));
        EndWithUnhandledException(error);
    }
    const bool displayFailure = IsDisplayFailure(error);
    const std::string message = Describe(error);
    state.lastReport =
        std::string(kReportPrefix) + (displayFailure ? ": " : ": unhandled exception: ") + message;
    std::fprintf(stderr, "%s\n", state.lastReport.c_str());
    std::fflush(stderr);
    if (!state.loopStarted) state.exitStatus = 1; // a start that failed is never a success
    // A display failure shows no box, since there is no display to show it on.
    if (!displayFailure && MayShowReportBox())
        // The same text as the line on standard error. A start that failed waits for the
        // box to be dismissed, since the program then ends.
        ShowReportBox(state.lastReport, QMessageBox::Critical, !state.loopRunning);
}

void ReportToUser(const std::string& message) {
    // A warning uses the same line on standard error and in the box, and it never blocks the event
    // loop.
    const std::string line = std::string(kReportPrefix) + ": " + message;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (MayShowReportBox()) ShowReportBox(line, QMessageBox::Warning, false);
}

void EndWithUnhandledException(std::exception_ptr error) {
    EndWithFatalError("unhandled exception: " + Describe(error));
}

void EndWithFatalError(const std::string& message) {
    // Standard error is flushed first because _Exit runs no atexit handlers, destructors or stream
    // flushes.
    std::fprintf(stderr, "%s: %s\n", kReportPrefix, message.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

DesktopApplication* _GetAppObject() { return Runtime().app; }

// ---- hooks for tests

void SetReportDialogsEnabled(bool enabled) { Runtime().reportDialogs = enabled; }
// The hooks below let tests read the last report line and the exit status that was set.
std::string LastReportedException() { return Runtime().lastReport; }
int RequestedExitStatus() { return Runtime().exitStatus; }
