// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The runtime's texts and colours in Qt's types. Runtime-internal.
#include "platform/core/color.h"

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

QString ToQString(std::string_view utf8);
std::string ToStdString(const QString& text);
QColor ToQColor(Color color);
