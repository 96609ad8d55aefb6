// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/window_placement.h"

#include "platform/qt/window_system/x11_window_hints.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void CentreOnPrimaryScreen(QWidget* topLevel) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect outer = topLevel->frameGeometry(), inner = topLevel->geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                   outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (frame.isNull()) frame = DesktopFrameExtents(topLevel);
    topLevel->setGeometry(
        QRect(CentredInnerPosition(screen->availableGeometry(), topLevel->size(), frame),
              topLevel->size()));
}

// A window larger than the area would be centred with its title bar off the screen, where
// nobody could take it to move it: its top-left corner stays on the area instead.
QPoint CentredInnerPosition(const QRect& area, const QSize& inner, const QMargins& frame) {
    const QSize outer = inner.grownBy(frame);
    const int left = area.x() + std::max(0, (area.width() - outer.width()) / 2);
    const int top = area.y() + std::max(0, (area.height() - outer.height()) / 2);
    return {left + frame.left(), top + frame.top()};
}

namespace {

std::optional<bool>& ForcedByParent() {
    static std::optional<bool> forced;
    return forced;
}

} // namespace

bool PlacesByParent() {
    if (const std::optional<bool> forced = ForcedByParent()) return *forced;
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ForcePlacingByParent(std::optional<bool> byParent) { ForcedByParent() = byParent; }

void OpenOver(QWidget* topLevel, QWidget* parent) {
    topLevel->winId(); // the native window, which carries the parent to the compositor
    QWindow* window = topLevel->windowHandle();
    QWindow* over = parent ? parent->windowHandle() : nullptr;
    if (window && window->transientParent() != over) window->setTransientParent(over);
}
