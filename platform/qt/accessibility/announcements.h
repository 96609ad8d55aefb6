// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Messages read out to assistive technologies at once, wherever the focus is: what a press
// changed elsewhere in the window. Runtime-internal.
class QString;
class QWidget;

// Reads the message out as coming from the widget.
void Announce(QWidget* source, const QString& message);
