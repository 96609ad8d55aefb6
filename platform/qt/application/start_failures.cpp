// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/application/start_failures.h"

#include "pelmora/identity.h"
#include "platform/qt/application/display_failure.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/base/runtime.h"
#include "platform/qt/base/runtime_state.h"

#include <QApplication>
#include <QLibrary>
#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* kProgramName = identity::kProgramName;

// While the native application starts, Qt's messages are held back: a fatal one (the display
// refused the connection) becomes one clear line and exit status 1 instead of an abort.
std::vector<QString>& HeldMessages() {
    static std::vector<QString> held;
    return held;
}

// Standard error itself is held back too, in an unnamed file: the display libraries write to
// it directly, not through Qt (Xlib prints a refusing X server's reason, "No protocol
// specified"). What was held is passed on when the start succeeds and dropped when it fails.
struct HeldStandardError {
    int realStandardError = -1;
    std::FILE* file = nullptr;
};

HeldStandardError& HeldError() {
    static HeldStandardError held;
    return held;
}

#if defined(Q_OS_UNIX)
// A library that meets a fatal error while the toolkit starts may stop the process with a signal
// (GLib traps when it cannot make a pipe); what it said is in the held standard error, and
// would be lost with the process. The signal's handler says it in one line instead: the
// system's error if the held text names one, else its last line, and ends with status 1.
// Everything it uses is ready beforehand, and it calls only async-signal-safe functions.
constexpr int kFatalSignals[] = {SIGTRAP, SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE};
struct sigaction previousActions[std::size(kFatalSignals)];
char shortageWords[3][128];
char heldText[16384];

void WriteAll(int fd, const char* text, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, text + done, size - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The last line of the held text that is not empty, as [start, end).
std::pair<const char*, const char*> LastLine(const char* text, std::size_t size) {
    const char* end = text + size;
    while (end > text && (end[-1] == '\n' || end[-1] == ' '))
        --end;
    const char* start = end;
    while (start > text && start[-1] != '\n')
        --start;
    return {start, end};
}

void SayHeldAndEnd(int signal) {
    HeldStandardError& held = HeldError();
    const int out = held.realStandardError >= 0 ? held.realStandardError : STDERR_FILENO;
    ssize_t size = held.file ? pread(fileno(held.file), heldText, sizeof heldText - 1, 0) : 0;
    if (size < 0) size = 0;
    heldText[size] = '\0';
    const char prefix[] = "Pelmora: cannot start: ";
    WriteAll(out, prefix, sizeof prefix - 1);
    for (const char* words : shortageWords)
        if (words[0] && std::strstr(heldText, words)) {
            WriteAll(out, words, std::strlen(words));
            WriteAll(out, "\n", 1);
            _exit(1);
        }
    const auto [start, end] = LastLine(heldText, static_cast<std::size_t>(size));
    if (start == end) {
        const char stopped[] = "the toolkit stopped with a fatal signal";
        WriteAll(out, stopped, sizeof stopped - 1);
    } else {
        WriteAll(out, start, static_cast<std::size_t>(end - start));
    }
    WriteAll(out, "\n", 1);
    (void)signal;
    _exit(1);
}

void CatchFatalSignals(bool catching) {
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        if (!catching) {
            sigaction(kFatalSignals[i], &previousActions[i], nullptr);
            continue;
        }
        struct sigaction action {};
        action.sa_handler = SayHeldAndEnd;
        sigemptyset(&action.sa_mask);
        sigaction(kFatalSignals[i], &action, &previousActions[i]);
    }
}
#endif

// The system's error when it is short of descriptors or memory right now, or empty: a start
// that ran out of either fails in ways that look like a missing plugin.
std::string ShortageNow() {
#if defined(Q_OS_UNIX)
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0 && (errno == EMFILE || errno == ENFILE)) return std::strerror(errno);
    if (fd >= 0) close(fd);
    constexpr std::size_t kProbe = 8u << 20;
    void* memory =
        mmap(nullptr, kProbe, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return std::strerror(ENOMEM);
    munmap(memory, kProbe);
#endif
    return {};
}

void HoldStandardError() {
#if defined(Q_OS_UNIX)
    int word = 0;
    for (const int error : {EMFILE, ENFILE, ENOMEM})
        std::snprintf(shortageWords[word++], sizeof shortageWords[0], "%s", std::strerror(error));
    HeldStandardError& held = HeldError();
    std::fflush(stderr);
    held.file = std::tmpfile();
    if (!held.file) return; // nowhere to hold it: it goes out as it comes
    held.realStandardError = dup(STDERR_FILENO);
    if (held.realStandardError < 0 || dup2(fileno(held.file), STDERR_FILENO) < 0) {
        if (held.realStandardError >= 0) close(held.realStandardError);
        held.realStandardError = -1;
        std::fclose(held.file);
        held.file = nullptr;
        return;
    }
    CatchFatalSignals(true);
#endif
}

// What was written to standard error while it was held.
std::string HeldStandardErrorText() {
    std::string text;
#if defined(Q_OS_UNIX)
    HeldStandardError& held = HeldError();
    if (!held.file) return text;
    std::fflush(stderr);
    const int fd = fileno(held.file);
    if (lseek(fd, 0, SEEK_SET) != 0) return text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
#endif
    return text;
}

void ReleaseStandardError(bool passOn) {
#if defined(Q_OS_UNIX)
    HeldStandardError& held = HeldError();
    if (held.realStandardError < 0) return;
    CatchFatalSignals(false);
    const std::string text = passOn ? HeldStandardErrorText() : std::string();
    dup2(held.realStandardError, STDERR_FILENO);
    close(held.realStandardError);
    held.realStandardError = -1;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) break; // nowhere left to say it
        done += static_cast<std::size_t>(n);
    }
    std::fclose(held.file);
    held.file = nullptr;
#else
    (void)passOn;
#endif
}

// What the display libraries wrote to standard error while it was held, as lines.
std::vector<std::string> HeldStandardErrorLines() {
    const std::string text = HeldStandardErrorText();
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// What the system says when the platform plugin of that name is loaded: the reason it could
// not be, such as a broken library it needs.
std::string PluginLoadError(const std::string& plugin) {
    const QString directory = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
    QLibrary library(directory + "/libq" + QString::fromStdString(plugin));
    if (library.load()) return {};
    return ToStdString(library.errorString());
}

// A fatal message while the native application starts means that no window can be opened:
// one line says why, from what the toolkit and the display libraries said on the way.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        HeldMessages().push_back(message);
        return;
    }
    std::vector<std::string> said = HeldStandardErrorLines();
    for (const QString& held : HeldMessages())
        said.push_back(ToStdString(held));
    said.push_back(ToStdString(message));
    std::string shortage = ShortageIn(said);
    if (shortage.empty()) shortage = ShortageNow();
    if (!shortage.empty()) {
        ReleaseStandardError(false);
        std::fprintf(stderr, "%s: cannot start: %s\n", kProgramName, shortage.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    const DisplaySettings settings{qgetenv("QT_QPA_PLATFORM").toStdString(),
                                   qgetenv("DISPLAY").toStdString(),
                                   qgetenv("WAYLAND_DISPLAY").toStdString()};
    const std::string broken = PluginThatWouldNotLoad(said);
    const std::string reason =
        DescribeDisplayFailure(said, settings, broken.empty() ? "" : PluginLoadError(broken));
    ReleaseStandardError(false);
    std::fprintf(stderr, "%s: cannot open a window: %s\n", kProgramName, reason.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Once the start is done, a fatal error of the toolkit ends the program with one line and status
// 1 rather than an abort; its other messages go where they went before.
QtMessageHandler& OrdinaryMessageHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void RunningMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtFatalMsg) EndWithFatalError("fatal error: " + ToStdString(message));
    if (QtMessageHandler ordinary = OrdinaryMessageHandler()) ordinary(type, context, message);
}

} // namespace

// On desktop Linux a window needs an X11 or Wayland display; without one Qt would abort.
void RequireDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsDisplay =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    if (needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        throw DisplayUnavailable(
            "cannot open a window: no display is available (DISPLAY and WAYLAND_DISPLAY are not "
            "set). Start it from a desktop session, or on a virtual display: xvfb-run pelmora");
#endif
}

// Makes the native application object with its start watched: while it starts, the toolkit's
// messages and what the display libraries write to standard error are held back, and a fatal one
// (the display refused the connection, a platform plugin would not load, memory ran out) ends
// the process with one line that says why and status 1, not an abort. Afterwards the held
// messages go out, and a fatal error of the toolkit still ends the program with one line.
std::unique_ptr<QApplication>
StartWatched(const std::function<std::unique_ptr<QApplication>()>& make) {
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessageHandler);
    HoldStandardError();
    std::unique_ptr<QApplication> app;
    try {
        app = make();
    } catch (...) {
        ReleaseStandardError(true);
        throw;
    }
    ReleaseStandardError(true);
    OrdinaryMessageHandler() = previous;
    qInstallMessageHandler(RunningMessageHandler);
    for (const QString& message : HeldMessages())
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    HeldMessages().clear();
    return app;
}
