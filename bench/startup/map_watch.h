// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Watching the X server for the main window being mapped, for the start-up benchmarks.
#include <xcb/xcb.h>

// A connection that receives the map events of the root window's children, or nullptr (with
// a message) when there is no X server.
xcb_connection_t* WatchMaps();

// Waits, without polling, for the map event of a 534 x 224 window; false after the seconds.
bool WaitForMap(xcb_connection_t* connection, int seconds = 20);
