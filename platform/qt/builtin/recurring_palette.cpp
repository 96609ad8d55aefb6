// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/recurring_palette.h"

#include <QList>

namespace {

// The program has a handful of button colourings; a few more (a theme changing the desktop's
// colours again and again) push out the oldest, so the list stays short.
constexpr qsizetype kKept = 16;

} // namespace

QPalette RecurringPalette(const QPalette& palette) {
    static QList<QPalette> seen;
    for (const QPalette& each : seen) {
        if (each != palette) continue; // compares every colour of every group
        // The group drawn with (an inactive window's, a disabled button's) is the one asked for;
        // choosing it keeps the identity.
        QPalette same = each;
        same.setCurrentColorGroup(palette.currentColorGroup());
        return same;
    }
    if (seen.size() == kKept) seen.removeFirst();
    seen.append(palette);
    return palette;
}
