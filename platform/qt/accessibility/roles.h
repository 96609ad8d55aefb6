// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What the runtime marks its own widgets with, so that assistive technologies are told what
// they are. Runtime-internal.

// Set on the widget of every window of the runtime: assistive technologies are told it is a
// window, named by its title.
inline constexpr const char* kTopLevelWindowProperty = "pelmoraWindow";
// Set, with the top-level window property, on a window that belongs to another (it cannot be
// minimised on its own): assistive technologies are told it is a dialog, and read its texts.
inline constexpr const char* kDialogWindowProperty = "pelmoraDialog";
// Set on a widget of the runtime's own (the title bar) whose hidden children assistive
// technologies must neither see nor press.
inline constexpr const char* kShownChildrenOnlyProperty = "pelmoraShownChildrenOnly";
