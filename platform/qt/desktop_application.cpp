// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/desktop_application.h"

#include "pelmora/identity.h"
#include "platform/core/runtime_exception.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/address_launcher.h"
#include "platform/qt/appearance_changes.h"
#include "platform/qt/control_native.h"
#include "platform/qt/desktop_window.h"
#include "platform/qt/display_failure.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/runtime.h"
#include "platform/qt/runtime_state.h"
#include "platform/qt/runtime_testing.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPalette>
#include <QPixmap>
#include <QResource>
#include <QStyle>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The name the runtime's reports begin with, and the application's reverse-DNS ID: the name
// of its desktop entry and of its icon.
constexpr const char* kProgramName = identity::kProgramName;
constexpr const char* kApplicationId = identity::kApplicationId;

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

// The icon built into the application, for window systems that take it from the window (X11
// task bars, title bars and window switchers); desktops that know the desktop entry take the
// installed theme icon instead. Title bars, task bars and window switchers pick from 16, 32 and
// 48 pixels, each drawn for its size rather than scaled from another; no more, since each one
// costs start-up time and memory: a 256-pixel one as well made start-up a tenth slower and
// 0.7 MiB larger.
// The sizes are built in as raw pixels (four bytes a pixel, red, green, blue and alpha, the
// colours multiplied by the alpha), decoded from the PNGs when Pelmora is built: decoding PNGs
// here cost zlib, libpng and Qt's image reader a further 1 % of the start-up.
constexpr int kWindowIconSizes[] = {16, 32, 48};

void SetApplicationIcon() {
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        const QResource pixels(QStringLiteral(":/icons/%1-%2.rgba")
                                   .arg(QLatin1String(kApplicationId), QString::number(size)));
        const qsizetype bytes = qsizetype{size} * size * 4;
        // Missing in a build without the icon's resource.
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != bytes)
            continue;
        QImage image(size, size, QImage::Format_RGBA8888_Premultiplied);
        std::memcpy(image.bits(), pixels.data(), static_cast<std::size_t>(bytes));
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    if (!icon.isNull()) QGuiApplication::setWindowIcon(icon);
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

// An exception that escapes into the toolkit's event handling (a failed allocation while a
// paint lays out a huge text) leaves it in no state to go on: it ends the program with the
// report's one line and status 1, instead of the toolkit's warning and a status of 0.
class RuntimeApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            EndWithUnhandledException(std::current_exception());
        }
    }
};

} // namespace

struct ApplicationNative {
    std::unique_ptr<QApplication> app;
};

// ---- the application object

DesktopApplication::DesktopApplication() : native_(std::make_unique<ApplicationNative>()) {
    RuntimeState& state = Runtime();
    if (state.app) throw RuntimeException("there is already an application object");
    if (!QCoreApplication::instance()) {
        RequireDisplay();
        if (state.hiDPI)
            QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
                Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
        else
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        if (!state.qtArgv[0]) state.qtArgv[0] = const_cast<char*>("pelmora");
        const QtMessageHandler previous = qInstallMessageHandler(StartupMessageHandler);
        HoldStandardError();
        try {
            native_->app = std::make_unique<RuntimeApplication>(state.qtArgc, state.qtArgv);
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
    }
    QGuiApplication::setQuitOnLastWindowClosed(false); // only Quit ends the program
    // Launchers, task bars and Wayland compositors match the windows to the desktop entry by
    // this name, which gives them the entry's icon and groups the windows under it.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    SetApplicationIcon();
    InstallAccessibility();
    InstallAddressLauncher();
    // Without dark-mode support the application keeps the light look whatever the system's.
    if (!state.darkMode) QApplication::setPalette(QApplication::style()->standardPalette());
    FollowAppearanceChanges();
    state.app = this;
}

DesktopApplication::~DesktopApplication() {
    if (Runtime().app == this) Runtime().app = nullptr;
}

void DesktopApplication::_x_SetVersionData(std::int64_t majorVersion, std::int64_t minorVersion,
                                           std::int64_t bugVersion, std::int64_t nonReleaseVersion,
                                           std::int64_t stageCode, std::string_view longVersion,
                                           std::string_view shortVersion,
                                           std::string_view packageInfo) {
    major_ = majorVersion;
    minor_ = minorVersion;
    bug_ = bugVersion;
    nonRelease_ = nonReleaseVersion;
    stage_ = stageCode;
    longVersion_ = longVersion;
    shortVersion_ = shortVersion;
    packageInfo_ = packageInfo;
}

bool DesktopApplication::HandlesEvent(std::string_view) const { return false; }

// ---- process start and end

// A program started with standard input, output or error closed would hand those numbers to
// the first files it opens, and the display connection would then take standard output: any
// later write there would go into the X protocol stream. They are opened on /dev/null first.
void OpenClosedStandardDescriptors() {
#if defined(Q_OS_UNIX)
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int opened = open("/dev/null", O_RDWR);
            if (opened >= 0 && opened != fd) close(opened); // not the lowest: leave it be
        }
#endif
}

void RuntimeInit(int argc, char** argv, char**) {
    OpenClosedStandardDescriptors();
    Runtime().qtArgv[0] = argc > 0 && argv && argv[0] ? argv[0] : const_cast<char*>("pelmora");
}

void _RuntimeRun() {
    RuntimeState& state = Runtime();
    if (auto* routine = state.framework) {
        state.framework = nullptr;
        RunThroughMainRoutine(routine);
    }
    if (state.exitStatus != 0 || state.quitRequested || !QCoreApplication::instance()) return;
    state.loopStarted = state.loopRunning = true;
    QApplication::exec();
    state.loopRunning = false;
}

int RuntimeExit() {
    DiscardAllWindows();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.4's Wayland platform can hang as it ends: the display waits for its event thread,
    // which may be left waiting in wl_display_read_events for good (seen now and then when the
    // compositor closes the main window). The windows are gone and nothing is left to save, so
    // the process ends here, with its status.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(Runtime().exitStatus);
    }
#endif
    delete Runtime().app;
    return Runtime().exitStatus;
}

// ---- hooks for tests

QWidget* NativeWidget(const DesktopControl& control) { return control.Native().widget; }
QWidget* NativeWidget(const DesktopWindow& window) { return WindowWidget(window); }
