// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What assistive technologies (screen readers, voice control, switch access) learn about the
// runtime's controls through Qt's accessibility layer. A program's windows say nothing about
// accessibility, so the runtime derives it from what they do say: captions, the labels laid
// out above fields, the controls' names and the events they handle. Runtime-internal.
#include <string>
#include <string_view>
#include <vector>

class DesktopControl;
class QLabel;
class QString;

// Set on the widget of every window of the runtime: assistive technologies are told it is a
// window, named by its title.
inline constexpr const char* kTopLevelWindowProperty = "pelmoraWindow";
// Set, with the top-level window property, on a window that belongs to another (it cannot be
// minimised on its own): assistive technologies are told it is a dialog, and read its texts.
inline constexpr const char* kDialogWindowProperty = "pelmoraDialog";
// Set on a widget of the runtime's own (the title bar) whose hidden children assistive
// technologies must neither see nor press.
inline constexpr const char* kShownChildrenOnlyProperty = "pelmoraShownChildrenOnly";

// Installs the runtime's accessibility factory; called when the application object is made.
void InstallAccessibility();

// Once a window has built its controls (given in creation order): names each text field and text
// area by the label directly above it, or else by its control name, and gives the custom-drawn
// buttons their control names for when they have no caption.
void NameControlsForAccessibility(const std::vector<DesktopControl*>& controls);

// Sets a label's text; the fields it names follow it.
void SetLabelText(QLabel* label, const QString& text);

// A control's name as words: the kind prefix "lbl", "txt", "btn" or "img" goes and CamelCase
// is split, so "txtResults" reads "Results" and "btnCopyToClipboard" "Copy To Clipboard".
std::string AccessibleNameFromControlName(std::string_view name);
