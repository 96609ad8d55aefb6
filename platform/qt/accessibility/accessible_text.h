// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Text fields and text areas as assistive technologies read them: every offset, count, caret
// and selection in characters (code points), as AT-SPI counts them. Qt's own descriptions count
// UTF-16 units, so a text with an emoji or another character outside the Basic Multilingual
// Plane reported a character too many for each, and every offset after it pointed one
// character too far. Runtime-internal.
#include "platform/qt/accessibility/text_pieces.h"

#include <QString>

#include <memory>

class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;

// The description of a text field (a QLineEdit) or text area (a QTextEdit); nullptr for any
// other widget.
QAccessibleInterface* NewTextAccessible(QWidget* widget);
bool IsTextAccessible(const QAccessibleInterface* iface);

// Makes the toolkit's own text events (caret moved, text inserted or removed, selection
// changed) tell their offsets in characters too, for the runtime's fields and areas.
void CountTextEventsInCharacters();
// One of those events with its offsets in characters, or nullptr when it is not a text event
// of a field or area of the runtime's. A removal tells the text removed whole (both halves of
// a pair, and in an area the text that was there); *dropped is set, and nullptr given, for an
// event that an earlier one told already, which goes nowhere.
std::unique_ptr<QAccessibleEvent> TextEventInCharacters(QAccessibleEvent* event,
                                                        bool* dropped = nullptr);
