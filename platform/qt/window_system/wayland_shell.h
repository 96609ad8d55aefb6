// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Requests about a window that Qt does not make itself, sent to the Wayland compositor on Qt's
// own connection, for the windows whose frame the runtime draws. Elsewhere than on Wayland, or
// where Qt does not hand out its objects, they do nothing.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWindow;

// Whether the application runs on a Wayland compositor (Qt's wayland or wayland-egl platform).
bool RunsOnWayland();

// The part of the window's surface that is the window itself, and the limits of its size: the
// rest of the surface is its shadow, which the compositor leaves out when it places, snaps and
// tiles the window. Qt sends the whole surface instead whenever the window changes size, so
// these are sent again before each frame the window draws, and apply with it.
struct VisibleWindow {
    QRect geometry;
    QSize minimum;
    QSize maximum; // an empty size: no limit
    bool operator==(const VisibleWindow&) const = default;
};
void DeclareVisibleWindow(QWindow* window, const VisibleWindow& visible);
// Whether the compositor can be told so: without it a window drawn with a shadow would be placed,
// and sized, as if the shadow were part of it.
bool CanDeclareVisibleWindow();

// Asks the compositor to pop up its window menu at that point of the window's surface, for the
// pointer button just pressed. False where it cannot be asked.
bool ShowWindowMenu(QWindow* window, QPoint position);

// For tests: while set, the requests go to the observer instead of the compositor, and count
// as made.
struct ShellRequestObserver {
    std::function<void(QWindow*, const VisibleWindow&)> visibleWindow;
    std::function<void(QWindow*, QPoint)> windowMenu;
};
void ObserveShellRequests(const ShellRequestObserver* observer);
