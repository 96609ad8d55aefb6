// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "bench/startup/map_watch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

// A property's bytes, or an empty string when the window has none.
std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    // Asks for up to 1024 four-byte units of the property, of any type, without deleting it. A
    // failed request gives a null reply and so the empty string. A window without the property
    // gives a reply with no value, which also ends as the empty string.
    auto* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    std::string value;
    if (reply)
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return value;
}

// Takes the instance as everything before the first zero byte and the class as what lies between
// the first and second zero bytes. For example, "pelmora\0Pelmora\0" gives the instance "pelmora"
// and the class "Pelmora". With no zero byte, the whole text is the instance and the class is
// empty.
bool HasClass(const std::string& wmClass, const std::string& name) {
    // WM_CLASS holds the instance name and the class name, each ending in a zero byte.
    const std::size_t zero = wmClass.find('\0');
    const std::string instance = wmClass.substr(0, zero);
    const std::string className =
        zero == std::string::npos
            ? ""
            : wmClass.substr(zero + 1, wmClass.find('\0', zero + 1) - zero - 1);
    return instance == name || className == name;
}

// Every field of the match that is set must agree, and any field left unset is skipped, so an
// empty match accepts any window. _NET_WM_PID must be exactly one 32-bit value; any other length
// rejects the window.
bool WindowMatches(xcb_connection_t* connection, xcb_window_t window, const WindowMatch& match) {
    if (match.pid) {
        const std::string pid = Property(connection, window, InternAtom(connection, "_NET_WM_PID"));
        std::uint32_t value = 0;
        if (pid.size() != sizeof value) return false;
        std::memcpy(&value, pid.data(), sizeof value);
        if (static_cast<pid_t>(value) != match.pid) return false;
    }
    if (!match.wmClass.empty() &&
        !HasClass(Property(connection, window, XCB_ATOM_WM_CLASS), match.wmClass))
        return false;
    if (!match.title.empty()) {
        std::string title = Property(connection, window, InternAtom(connection, "_NET_WM_NAME"));
        // A missing or empty _NET_WM_NAME falls back to WM_NAME.
        if (title.empty()) title = Property(connection, window, XCB_ATOM_WM_NAME);
        if (title != match.title) return false;
    }
    // If either size is set, both are compared. A match with only a width of 534 therefore also
    // needs a height of 0.
    if (match.width || match.height) {
        auto* reply =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (!reply) return false;
        const bool sized = reply->width == match.width && reply->height == match.height;
        std::free(reply);
        if (!sized) return false;
    }
    return true;
}

// The window, or one inside it a few levels down: a window manager's frame holds the program's
// window, sometimes inside a window of its own.
bool HoldsMatch(xcb_connection_t* connection, xcb_window_t window, const WindowMatch& match,
                int depth = 3) {
    if (WindowMatches(connection, window, match)) return true;
    if (depth == 0) return false;
    // The tree is searched depth first, down to three levels below the window that was mapped.
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree) return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    bool found = false;
    // The loop stops at the first child that holds a match.
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
        found = HoldsMatch(connection, children[i], match, depth - 1);
    std::free(tree);
    return found;
}

} // namespace

// only_if_exists is 0, so an atom the server does not know yet is created. An error gives 0.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

// This must run before the program under test starts. Otherwise a map that happens before the
// event mask reaches the server would be lost, which is why the connection is flushed here.
xcb_connection_t* WatchMaps() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even on failure, so the error must be checked rather
    // than a null pointer.
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return nullptr;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // SubstructureNotify on the root reports MapNotify only for the root's direct children. That
    // is why, under a window manager that reparents, the frame is what is mapped and HoldsMatch
    // looks inside it.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    return connection;
}

bool WaitForMap(xcb_connection_t* connection, const WindowMatch& match, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        // Events that xcb has already read into its queue are drained first. poll only wakes for
        // new data on the socket, so waiting before draining could sleep past a map that has
        // already arrived.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // Masking with 0x7f clears the bit that marks a sent event, so a synthetic MapNotify
            // counts as well.
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            // The window is read before the event is freed. It is used only when the event is a
            // MapNotify.
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            // HoldsMatch makes round trips to the server. Events that arrive during them are
            // queued and handled by the same inner loop.
            if (mapped && HoldsMatch(connection, window, match)) return true;
        }
        // At least 1 ms is passed to poll, because 0 would return at once and a negative value
        // would wait forever. For example, 0.4 ms left becomes 0 ms after the cast and is raised
        // to 1.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        poll(&descriptor, 1, static_cast<int>(std::max<long>(1, left.count())));
    }
    return false;
}

// 534 × 224 is the fixed size set in winMain::Layout, and no pid, class or title is required.
bool WaitForMap(xcb_connection_t* connection, int seconds) {
    WindowMatch main;
    main.width = 534;
    main.height = 224;
    return WaitForMap(connection, main, seconds);
}
