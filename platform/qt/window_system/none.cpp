// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Where there is neither X11 nor Wayland (macOS, Windows), the window system is told nothing
// and tells nothing (no compositor can be asked either): the platform's own title bars are
// drawn from the windows' flags.
#include "platform/qt/window_system/wayland_decorations.h"
#include "platform/qt/window_system/wayland_shell.h"
#include "platform/qt/window_system/x11_window_hints.h"

#include <QGuiApplication>

void TellWindowManager(QWidget*, const TitleBarControls&) {}

QMargins DesktopFrameExtents(QWidget*) { return {}; }

void AskDesktopFrameExtents(QWidget*) {}

bool CompositorDrawsTitleBars() { return false; }

bool RunsOnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {
const ShellRequestObserver* observer = nullptr;
}

void DeclareVisibleWindow(QWindow* window, const VisibleWindow& visible) {
    if (observer && observer->visibleWindow) observer->visibleWindow(window, visible);
}

bool CanDeclareVisibleWindow() { return observer != nullptr; }

bool ShowWindowMenu(QWindow* window, QPoint position) {
    if (!observer) return false;
    if (observer->windowMenu) observer->windowMenu(window, position);
    return true;
}

void ObserveShellRequests(const ShellRequestObserver* watching) { observer = watching; }
