// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A user's side of a real X server, for the end-to-end benchmarks: input through XTest, and
// what comes back, read from the server itself: windows being mapped and unmapped, the first
// rectangle drawn in a window or a part of it (XDamage on every top-level window from its
// creation) and a new owner of the clipboard (XFixes selection notify).
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <sys/types.h>

using Clock = std::chrono::steady_clock;

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool Overlaps(const Area& other) const;
};

class XSession {
  public:
    // False, with a message, when there is no X server or it lacks XTest, DAMAGE or XFixes.
    bool Connect();
    ~XSession();

    // Input, sent at once; each returns the time it was sent.
    Clock::time_point MovePointer(int x, int y);
    Clock::time_point Click(int x, int y); // press and release of the left button
    Clock::time_point Key(std::uint32_t keysym);

    // Each waits until its deadline at most; "nothing" or false when the time ran out.
    // The next top-level window that the process maps (by its _NET_WM_PID).
    std::optional<xcb_window_t> WaitForMap(pid_t pid, Clock::time_point deadline);
    bool WaitForUnmap(xcb_window_t window, Clock::time_point deadline);
    // When the first rectangle drawn in the window that overlaps the part (window coordinates)
    // arrived.
    std::optional<Clock::time_point> WaitForDrawing(xcb_window_t window, const Area& part,
                                                    Clock::time_point deadline);
    // This program takes the clipboard, so that the next owner's arrival can be seen.
    void TakeClipboard();
    std::optional<Clock::time_point> WaitForNewClipboardOwner(Clock::time_point deadline);
    // Reads and forgets what arrives for that long and all the server had sent until then, so
    // that the next wait starts afresh.
    void Settle(std::chrono::milliseconds quiet);

    // Waits until nothing has been drawn in the part of the window for that long (at most twenty
    // times that), then settles: on a loaded machine a program may still be drawing what an
    // earlier step asked for, which must not pass for the answer to the next one.
    void SettleDrawing(xcb_window_t window, const Area& part, std::chrono::milliseconds quiet);

    // The window's area on the screen.
    Area Placement(xcb_window_t window);

  private:
    xcb_generic_event_t* Next(Clock::time_point deadline);
    void WatchDrawing(const xcb_generic_event_t* created);
    std::uint8_t KeyCode(std::uint32_t keysym);
    pid_t WindowPid(xcb_window_t window);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t own_ = 0; // owns the clipboard between measurements
    xcb_atom_t clipboard_ = 0;
    xcb_atom_t wmPid_ = 0;
    std::uint8_t damageEvent_ = 0;
    std::uint8_t fixesEvent_ = 0;
};
