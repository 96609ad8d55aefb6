// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// How fields are named for assistive technologies: by the label laid out directly above them,
// or else by their control names as words. A program's windows say nothing about names, so the
// runtime derives them from what the windows do say. Runtime-internal.
#include <QList>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class DesktopControl;
class QLabel;
class QWidget;

// A control's name as words: the kind prefix "lbl", "txt", "btn" or "img" goes and CamelCase
// is split, so "txtResults" reads "Results" and "btnCopyToClipboard" "Copy To Clipboard".
std::string AccessibleNameFromControlName(std::string_view name);
// The words of the widget's control name.
QString FallbackName(const QWidget* widget);

// Once a window has built its controls (given in creation order): names each text field and text
// area by the label directly above it, or else by its control name, and gives the custom-drawn
// buttons their control names for when they have no caption.
void NameControlsForAccessibility(const std::vector<DesktopControl*>& controls);

// Sets a label's text; the fields it names follow it.
void SetLabelText(QLabel* label, const QString& text);

// The fields the label names.
QList<QWidget*> FieldsNamedBy(QLabel* label);
