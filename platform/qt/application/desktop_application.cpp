// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/application/desktop_application.h"

#include "pelmora/identity.h"
#include "platform/core/runtime_exception.h"
#include "platform/qt/accessibility/accessibility.h"
#include "platform/qt/application/appearance_changes.h"
#include "platform/qt/application/launch_token.h"
#include "platform/qt/application/start_failures.h"

#include "platform/qt/base/kde_colours.h"
#include "platform/qt/base/runtime.h"
#include "platform/qt/base/runtime_state.h"
#include "platform/qt/base/runtime_testing.h"
#include "platform/qt/controls/control_native.h"
#include "platform/qt/services/address_launcher.h"
#include "platform/qt/window_system/wayland_shell.h"
#include "platform/qt/windows/desktop_window.h"
#include "platform/qt/windows/window_registry.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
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
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The application's reverse-DNS ID: the name of its desktop entry and of its icon.
constexpr const char* kApplicationId = identity::kApplicationId;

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
        TakeLaunchToken();
        native_->app = StartWatched(
            [&state] { return std::make_unique<RuntimeApplication>(state.qtArgc, state.qtArgv); });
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
    FollowKdeColourScheme();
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
    if (RunsOnWayland()) {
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
