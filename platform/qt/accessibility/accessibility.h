// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What assistive technologies (screen readers, voice control, switch access) learn about the
// runtime's controls through Qt's accessibility layer. A program's windows say nothing about
// accessibility, so the runtime derives it from what they do say: captions, the labels laid
// out above fields, the controls' names and the events they handle. Runtime-internal.

#include <vector>

class DesktopControl;

// Installs the runtime's accessibility: its descriptions of controls and windows, its
// announcements, and text events counted in characters. Called when the application object is
// made.
void InstallAccessibility();

// Once a window has built its controls (given in creation order): they are described by the
// runtime, not by the toolkit, and the fields are named (see field_names.h).
void DescribeControls(const std::vector<DesktopControl*>& controls);
