// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What text fields and text areas share: their settings, the base their text is written on, and
// where their frame goes at a fractional scale. Runtime-internal.
#include "platform/core/settings_batch.h"

#include <QRectF>

class QColor;
class QWidget;

// A class's own settings with those every text input accepts, font settings included.
PropertyTable TextInputProperties(PropertyTable own);

void SetBaseColor(QWidget* widget, const QColor& color);

// The whole device pixels inside the widget, in its own coordinates: at a fractional scale
// (125 %, 150 %) the widget's edges fall between device pixels, and a line drawn on them would
// fade to a half-tone.
QRectF WholeDevicePixelsInside(const QWidget* widget);
