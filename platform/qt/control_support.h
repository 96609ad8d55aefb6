// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What the runtime's own control classes share: their font settings, text alignment and the
// MouseDown event of labels and pictures. Runtime-internal.
#include "platform/core/settings_batch.h"

#include <Qt>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QWidget;

// A class's own settings with the font settings of the runtime's own controls, where FontUnit
// is a single byte, merged with the settings every control accepts.
PropertyTable WithFont(PropertyTable own);

// Text alignment: 0 default (left), 1 left, 2 centre, 3 right.
Qt::Alignment HorizontalAlignment(std::int64_t value);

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
