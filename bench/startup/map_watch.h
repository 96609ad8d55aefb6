// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Watching the X server for a program's window being mapped, for the start-up benchmarks.
#include <xcb/xcb.h>

#include <string>
#include <sys/types.h>

// Which window to wait for; what is left empty (0) matches any window. The window mapped on the
// root may be the window itself or, under a window manager that reparents, the frame holding
// it: then the frame's map is what counts, and the window is found inside it.
struct WindowMatch {
    pid_t pid = 0;       // _NET_WM_PID, which Qt, GTK and most toolkits set
    std::string wmClass; // the instance or the class name of WM_CLASS
    std::string title;   // _NET_WM_NAME, else WM_NAME
    int width = 0;       // the window's inner size
    int height = 0;
};

// The atom of that name, interned now; 0 where the server refuses.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

// A connection that receives the map events of the root window's children, or nullptr (with
// a message) when there is no X server.
xcb_connection_t* WatchMaps();

// Waits, without polling, for the map event of a window that matches; false after the seconds.
bool WaitForMap(xcb_connection_t* connection, const WindowMatch& match, int seconds = 20);

// The same for pelmora's main window, matched by its size, 534 x 224.
bool WaitForMap(xcb_connection_t* connection, int seconds = 20);
