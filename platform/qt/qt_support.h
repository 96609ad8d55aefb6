#pragma once
// What the runtime's Qt side shares: texts and colours in Qt's types, the light or dark
// appearance, and fonts from a control's font settings. Only the runtime's own sources
// include this.
#include "platform/core/color.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

QString ToQString(std::string_view utf8);
std::string ToStdString(const QString& text);
QColor ToQColor(Color color);

// Whether the application currently shows a dark appearance. Qt 6.4 cannot tell the colour
// scheme, so a dark application palette stands in for it: the application's palette, not a
// widget's, since a window with a dark background colour is not a dark desktop.
bool IsDarkAppearance();

// The font that a control's font settings describe: FontUnit 0 counts pixels, FontSize 0 is
// the platform's default size, "System" is the platform's UI font, and "Courier" and
// "Consolas" fall back to a fixed-pitch family.
QFont FontFromSettings(std::string_view name, double size, std::int64_t unit, bool bold,
                       bool italic, bool underline);
