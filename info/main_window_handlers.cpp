// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The main window's handlers that open the information windows.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"

// Shown beside the main window, not modal: the main window stays in use.
void winMain::btnAbout_Pressed(DesktopCustomButton*) { winAbout()->Show(); }

void winMain::btnLicense_Pressed(DesktopCustomButton*) { winLicense()->Show(); }
