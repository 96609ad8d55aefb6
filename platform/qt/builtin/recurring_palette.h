// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Palettes that keep one identity for the same colours. Runtime-internal.
#include <QPalette>

// The same colours as the palette given, as a palette that was handed out before for them where
// there was one. Styles keep what they draw in the pixmap cache under the palette's identity,
// which is new for every widget given colours of its own: a window built anew each time (the
// licence) would leave a new picture of its button there at every opening, until the cache is
// full. Drawn with this palette, the same button finds its picture again.
QPalette RecurringPalette(const QPalette& palette);
