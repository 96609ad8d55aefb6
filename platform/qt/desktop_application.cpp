#include "platform/qt/desktop_application.h"

#include "pelmora/identity.h"
#include "platform/core/runtime_exception.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/appearance_changes.h"
#include "platform/qt/control_native.h"
#include "platform/qt/desktop_window.h"
#include "platform/qt/display_failure.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/runtime_state.h"
#include "platform/qt/runtime_testing.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPalette>
#include <QPixmap>
#include <QStyle>

#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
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

void HoldStandardError() {
#if defined(Q_OS_UNIX)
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
    }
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
// 48 pixels, each drawn for its size rather than scaled from another; no more, since every one
// is decoded at start-up: a 256-pixel one as well made start-up a tenth slower and 0.7 MiB
// larger, and 24 and 64 as well cost a further 1 % of the start-up.
// Each PNG is read as a PNG by Qt's own reader: left to detect the format, the reader asks every
// image-format plugin (GIF, ICO, JPEG, SVG) whether it can read the file, which loaded four
// plugins and two libraries and cost a twelfth of the start-up.
constexpr int kWindowIconSizes[] = {16, 32, 48};

void SetApplicationIcon() {
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        const QString path = QStringLiteral(":/icons/%1-%2.png")
                                 .arg(QLatin1String(kApplicationId), QString::number(size));
        if (!QFile::exists(path)) continue; // a build without the icon's resource
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image;
        if (reader.read(&image)) icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    if (!icon.isNull()) QGuiApplication::setWindowIcon(icon);
}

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
            native_->app = std::make_unique<QApplication>(state.qtArgc, state.qtArgv);
        } catch (...) {
            ReleaseStandardError(true);
            throw;
        }
        ReleaseStandardError(true);
        qInstallMessageHandler(previous);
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
    delete Runtime().app;
    return Runtime().exitStatus;
}

// ---- hooks for tests

QWidget* NativeWidget(const DesktopControl& control) { return control.Native().widget; }
QWidget* NativeWidget(const DesktopWindow& window) { return WindowWidget(window); }
