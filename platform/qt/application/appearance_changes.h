// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Following the desktop's appearance while the program runs. Runtime-internal.

// From now on, a change of the desktop's colour scheme, palette or theme is shown at once in
// every open window: each window and control shows the colours the program gave it for the
// appearance the desktop has then.
void FollowAppearanceChanges();
