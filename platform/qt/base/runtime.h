// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The runtime's process-wide switches and operations: how program code is run, the report of
// an exception that escapes it, and quitting.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

class DesktopApplication;

// The release of the runtime's class library that this runtime provides.
inline constexpr std::int64_t kDesktopRuntimeRelease = 2024'01'00;

// The routine through which the runtime runs program code (event handlers, the framework
// initialisation routine); an exception that escapes it goes to _UnhandledException.
using MainRoutine = void (*)(const std::function<void()>& programCode);
void RegisterMainRoutine(MainRoutine routine);
// The release the program was built for; a newer one than the runtime provides raises.
void SetRuntimeRelease(std::int64_t release);

// Must be called before the application object exists.
void _SetSupportsHiDPI(bool value);
void _EnableDarkModeSupport();
bool SupportsHiDPI();
bool DarkModeSupportEnabled();

// Keeps a routine that the runtime calls once, when the event loop is about to start.
void _RunFrameworkInitialization(void (*routine)());
// Ends the event loop; the process then exits with that status.
void Quit(std::int64_t status = 0);

// The report of an exception that escaped program code: one line on standard error and a
// message box. Before the event loop runs, it marks the start as failed (exit status 1).
void _UnhandledException(std::exception_ptr error);
// The end of the program when an exception escapes into the native toolkit's own frames, or
// the toolkit meets a fatal error, once the start is done: there is no safe way on, so the
// report's one line goes to standard error and the process ends at once with status 1.
[[noreturn]] void EndWithUnhandledException(std::exception_ptr error);
[[noreturn]] void EndWithFatalError(const std::string& message);
// Runs program code through the registered main routine, sending any exception it raises to
// _UnhandledException; nothing unwinds into the native toolkit's frames.
void RunThroughMainRoutine(const std::function<void()>& code);

DesktopApplication* _GetAppObject();
