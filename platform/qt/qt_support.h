// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What the runtime's Qt side shares: texts and colours in Qt's types, the light or dark
// appearance, and fonts from a control's font settings. Only the runtime's own sources
// include this.
#include "platform/core/color.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

QString ToQString(std::string_view utf8);
std::string ToStdString(const QString& text);
QColor ToQColor(Color color);

// Whether the application currently shows a dark appearance: the desktop's colour scheme says
// so (Qt 6.5 and later tell it), or the application's palette is dark (all that Qt 6.4 tells;
// the application's palette, not a widget's, since a window with a dark background colour is
// not a dark desktop).
bool IsDarkAppearance();

// The light twin of the application's style where that is a dark style made as the twin of a
// light one (Adwaita for Adwaita-Dark), which draws its buttons dark whatever the palette; else
// nullptr, for a style that draws with the palette it is given.
class QStyle;
QStyle* LightAppearanceStyle();
// The light appearance's palette, whatever the desktop's: the light twin style's, else the
// application's last light palette of this run, else the style's own where it is light, or
// Qt's own light palette. Every colour of it is set, so that a widget given it inherits none of
// a dark application's.
QPalette LightAppearancePalette();
// Keeps the application's palette, when it is light, as the light appearance's.
void NoteApplicationPalette();

// The font that a control's font settings describe: FontUnit 0 counts pixels, FontSize 0 is
// the platform's default size, "System" is the platform's UI font, and "Courier" and
// "Consolas" fall back to a fixed-pitch family.
QFont FontFromSettings(std::string_view name, double size, std::int64_t unit, bool bold,
                       bool italic, bool underline);

// The font a text that does not fit its room is drawn in instead: smaller by scale (below 1),
// in the font's own unit, and never below a size that can still be read.
QFont ShrunkFont(const QFont& font, double scale);
