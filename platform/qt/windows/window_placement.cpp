// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/window_placement.h"

#include "platform/qt/window_system/wayland_shell.h"
#include "platform/qt/window_system/x11_window_hints.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {

// What the desktop's frame around a window depends on: its kind, whether it has a title bar,
// and whether it can be resized (a resize handle adds to the frame's bottom). Its buttons do not
// change it.
std::pair<int, bool> FrameKind(const QWidget* topLevel) {
    const Qt::WindowFlags flags = topLevel->windowFlags();
    const int kind = static_cast<int>(
        flags & (Qt::WindowType_Mask | Qt::FramelessWindowHint | Qt::WindowTitleHint));
    return {kind, topLevel->minimumSize() == topLevel->maximumSize()};
}

// The frame the desktop gave a window of the same kind before. Asking the window manager waits
// for its answer, several milliseconds of each opening; a window built anew each time (the
// licence) and one like a window already shown find it here. Should the window manager change
// its frames while the program runs (a new theme), a window of a kind seen before is centred by
// the frame it had then: a few pixels off centre, never off the screen.
std::map<std::pair<int, bool>, QMargins>& KnownFrames() {
    static std::map<std::pair<int, bool>, QMargins> known;
    return known;
}

// The frame a window of the same kind had before, if one was shown.
std::optional<QMargins> KnownFrameOfKind(const QWidget* topLevel) {
    const auto& known = KnownFrames();
    const auto found = known.find(FrameKind(topLevel));
    if (found == known.end()) return std::nullopt;
    return found->second;
}

QMargins DesktopFrameOfKind(QWidget* topLevel) {
    if (const std::optional<QMargins> known = KnownFrameOfKind(topLevel)) return *known;
    const QMargins frame = DesktopFrameExtents(topLevel);
    // None: no window manager yet, so it is asked again next time.
    if (!frame.isNull()) KnownFrames()[FrameKind(topLevel)] = frame;
    return frame;
}

// Places the window's inner part so that, in a frame of those extents, the whole window is
// centred in the primary screen's work area.
void CentreInFrame(QWidget* topLevel, const QMargins& frame) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    topLevel->setGeometry(
        QRect(CentredInnerPosition(screen->availableGeometry(), topLevel->size(), frame),
              topLevel->size()));
}

} // namespace

void CentreAheadOnPrimaryScreen(QWidget* topLevel) {
    if (topLevel->testAttribute(Qt::WA_WState_Created)) return;
    CentreInFrame(topLevel, KnownFrameOfKind(topLevel).value_or(QMargins()));
}

void AskForFrameAhead(QWidget* topLevel) {
    if (!KnownFrameOfKind(topLevel)) AskDesktopFrameExtents(topLevel);
}

void CentreOnPrimaryScreen(QWidget* topLevel) {
    const QRect outer = topLevel->frameGeometry(), inner = topLevel->geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                   outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (frame.isNull()) frame = DesktopFrameOfKind(topLevel);
    CentreInFrame(topLevel, frame);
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
    return RunsOnWayland();
}

void ForcePlacingByParent(std::optional<bool> byParent) { ForcedByParent() = byParent; }

void OpenOver(QWidget* topLevel, QWidget* parent) {
    topLevel->winId(); // the native window, which carries the parent to the compositor
    QWindow* window = topLevel->windowHandle();
    QWindow* over = parent ? parent->windowHandle() : nullptr;
    if (window && window->transientParent() != over) window->setTransientParent(over);
}
