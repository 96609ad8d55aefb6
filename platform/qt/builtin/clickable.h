// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Labels and pictures that act on a press: the MouseDown event, the focus mark they draw while
// they have the keyboard focus, and the keys that press them. Runtime-internal.
#include <functional>

class QKeyEvent;
class QWidget;

// Passes mouse presses on the widget to onPress, with the point pressed; when it returns true
// the press is claimed and the widget itself never sees it.
void InstallMouseDown(QWidget* widget, std::function<bool(int, int)> onPress);

// For labels and pictures that act on a press: the focus mark they draw while they have the
// keyboard focus, a clear frame in the highlight colour, and Space, Return or Enter pressing
// them as a click in their middle would. Returns whether the key was such a press.
void PaintFocusMark(QWidget* widget);
// The same frame along the edges of a widget, whatever has the focus; it is this wide.
constexpr int kFocusFrameWidth = 2;
void PaintFocusFrame(QWidget* widget);
bool PressedByKey(QWidget* widget, const QKeyEvent* event);
