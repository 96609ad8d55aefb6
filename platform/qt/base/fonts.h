// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Fonts from a control's font settings. Runtime-internal.
#include <QFont>

#include <cstdint>
#include <string_view>

// The font that a control's font settings describe: FontUnit 0 counts pixels, FontSize 0 is
// the platform's default size, "System" is the platform's UI font, and "Courier" and
// "Consolas" fall back to a fixed-pitch family.
QFont FontFromSettings(std::string_view name, double size, std::int64_t unit, bool bold,
                       bool italic, bool underline);

// The font a text that does not fit its room is drawn in instead: smaller by scale (below 1),
// in the font's own unit, and never below a size that can still be read.
QFont ShrunkFont(const QFont& font, double scale);
