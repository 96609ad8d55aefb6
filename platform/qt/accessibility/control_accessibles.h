// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What assistive technologies are told of each kind of the runtime's controls and windows:
// labels and pictures that may act on clicks, buttons with their keys, windows and dialogs, and
// the runtime's title bar. Runtime-internal.
class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// Asked for every object Qt describes: the runtime's windows, controls and title bars are
// answered here; everything else gets Qt's own description (nullptr).
QAccessibleInterface* RuntimeAccessibleFactory(const QString& className, QObject* object);

// A widget's description may have been asked for while its control was still being built (a
// widget that is hidden or given a text tells assistive technologies at once), before the
// control could say what it is: the toolkit's own description was made then and kept. It goes,
// before any assistive technology has seen the window, for the runtime's own.
void DescribeByRuntime(QWidget* widget);
