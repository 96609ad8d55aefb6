#pragma once
// The application object and the runtime's process-wide operations: initialisation, start-up
// hooks, the event loop, quitting, and the report of unhandled exceptions.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct ApplicationNative;

// The application events a program's application class may handle.
inline constexpr const char* kApplicationEvents[] = {
    "Activated",    "AppearanceChanged", "AppleEventReceived", "CancelClosing",
    "Closing",      "Deactivated",       "DocumentCreated",    "DocumentOpened",
    "MenuBarSelected", "Opening",        "UnhandledException"};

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
    virtual bool _HandlesEvent(std::string_view event) const;

private:
    std::unique_ptr<ApplicationNative> native_;
    std::int64_t major_ = 0, minor_ = 0, bug_ = 0, nonRelease_ = 0, stage_ = 0;
    std::string longVersion_, shortVersion_, packageInfo_;
};

// The release of the runtime's class library that this runtime provides.
inline constexpr std::int64_t kDesktopRuntimeRelease = 2024'01'00;

// Process start: keeps the arguments and environment for the native application object.
void _RuntimeInit(int argc, char** argv, char** envp);
// Runs the runtime's finalisers (open windows, the application object, the native
// application) and returns the process's exit status.
int _RuntimeExit();

// The routine through which the runtime runs program code (event handlers, the framework
// initialisation routine); an exception that escapes it goes to _UnhandledException.
using MainRoutine = void (*)(const std::function<void()>& programCode);
void _RegisterMainRoutine(MainRoutine routine);
// The release the program was built for; a newer one than the runtime provides raises.
void _SetRuntimeRelease(std::int64_t release);

// Must be called before the application object exists.
void _SetSupportsHiDPI(bool value);
void _EnableDarkModeSupport();
bool _SupportsHiDPI();
bool _DarkModeSupportEnabled();

// Class registration: the runtime's built-in control classes, and the plug-in classes of
// its control packs (the CustomButtons pack). A control of an unregistered class cannot be
// created.
void _RegisterBuiltinClasses();
void _RegisterPluginClasses();
bool _IsClassRegistered(std::string_view className);

// Keeps a routine that the runtime calls once, when the event loop is about to start.
void _RunFrameworkInitialization(void (*routine)());
// Runs the framework initialisation routine, then the event loop; returns after Quit.
void _RuntimeRun();
// Ends the event loop; the process then exits with that status.
void Quit(std::int64_t status = 0);

// The report of an exception that escaped program code: one line on standard error and a
// message box. Before the event loop runs, it marks the start as failed (exit status 1).
void _UnhandledException(std::exception_ptr error);
// Runs program code through the registered main routine, sending any exception it raises to
// _UnhandledException; nothing unwinds into the native toolkit's frames.
void _RunProgramCode(const std::function<void()>& code);

DesktopApplication* _GetAppObject();
