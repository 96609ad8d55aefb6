// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "bench/endtoend/x_session.h"

#include "bench/startup/map_watch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

namespace {

// The first event number of an extension, or 0 when the server lacks it.
std::uint8_t FirstEvent(xcb_connection_t* connection, xcb_extension_t* extension) {
    // The reply is fetched from the server once and then cached by xcb. An extension's event codes
    // are first_event plus the extension's own event number, as the comparisons in WaitForDrawing
    // and WaitForNewClipboardOwner compute.
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection, extension);
    return data && data->present ? data->first_event : 0;
}

} // namespace

// The intervals are half-open, so rectangles that only touch do not overlap. Example: {0,0,10,10}
// against {10,0,5,5} fails on 10 < 10.
bool Area::Overlaps(const Area& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
}

// xcb_connect with no name uses the DISPLAY variable. It returns a connection object even on
// failure, which is why the error check follows and why the destructor still disconnects it.
bool XSession::Connect() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return false;
    }
    damageEvent_ = FirstEvent(connection_, &xcb_damage_id);
    fixesEvent_ = FirstEvent(connection_, &xcb_xfixes_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!damageEvent_ || !fixesEvent_ || !test || !test->present) {
        std::fprintf(stderr, "the X server lacks XTest, DAMAGE or XFixes\n");
        return false;
    }
    // Both extensions answer nothing until the client has said which version it speaks.
    std::free(xcb_damage_query_version_reply(connection_,
                                             xcb_damage_query_version(connection_, 1, 1), nullptr));
    std::free(xcb_xfixes_query_version_reply(connection_,
                                             xcb_xfixes_query_version(connection_, 5, 0), nullptr));

    // Only the first screen is used. Watching the root's substructure delivers create, map, unmap
    // and destroy events for top-level windows, which WatchDrawing, WaitForMap and WaitForUnmap
    // depend on. It must be in place before a program starts.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    // A 1 x 1 input-only window that is never mapped gives the session something to own CLIPBOARD
    // with and to receive XFixes selection events on.
    own_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, own_, root_, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    clipboard_ = InternAtom(connection_, "CLIPBOARD");
    wmPid_ = InternAtom(connection_, "_NET_WM_PID");
    // From now on, every change of the CLIPBOARD owner, including the session's own, is reported
    // to own_.
    xcb_xfixes_select_selection_input(connection_, own_, clipboard_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    xcb_flush(connection_);
    return true;
}

// When the connection closes, the server destroys the resources this client created, such as own_
// and the damage objects.
XSession::~XSession() {
    if (connection_) xcb_disconnect(connection_);
}

// Detail 0 with the root window makes the motion absolute in root coordinates. The returned time
// is when the request left the client, not when the server acted on it.
Clock::time_point XSession::MovePointer(int x, int y) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                        static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
    xcb_flush(connection_);
    return Clock::now();
}

// The pointer is moved first, so the button-1 press and release land at (x, y). All three requests
// go out in one flush, and the returned time is where a measurement's clock starts.
Clock::time_point XSession::Click(int x, int y) {
    MovePointer(x, y);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
    return Clock::now();
}

Clock::time_point XSession::Key(std::uint32_t keysym) {
    const std::uint8_t code = KeyCode(keysym);
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
    return Clock::now();
}

// The whole mapping table is fetched on each call; it holds keysyms_per_keycode entries per
// keycode, in keycode order. Example: with min_keycode 8 and 7 entries per code, a match at index
// 70 is keycode 8 + 10 = 18. The first match wins, and the result is 0 when nothing matches or no
// reply comes.
std::uint8_t XSession::KeyCode(std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* reply = xcb_get_keyboard_mapping_reply(
        connection_,
        xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<uint8_t>(count)),
        nullptr);
    std::uint8_t code = 0;
    if (reply) {
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
        const int perCode = reply->keysyms_per_keycode;
        for (int i = 0; i < count * perCode && !code; ++i)
            if (symbols[i] == keysym)
                code = static_cast<std::uint8_t>(setup->min_keycode + i / perCode);
        std::free(reply);
    }
    return code;
}

// Queued events are returned first. Otherwise the socket is polled until the deadline. The caller
// owns the event and frees it. Because every event passes through here, each CreateNotify gets a
// damage watch whichever wait consumes it.
xcb_generic_event_t* XSession::Next(Clock::time_point deadline) {
    pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // The 0x7f mask drops the bit that marks events delivered by SendEvent.
            if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) WatchDrawing(event);
            return event;
        }
        // Rounding up keeps a remaining 0.3 ms as a 1 ms wait instead of 0. A deadline already
        // past returns nullptr once the queue is empty, which lets Settle drain without waiting.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return nullptr;
        // poll's result is not needed: the loop checks the queue and the deadline again either
        // way.
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

// Each new top-level window gets its damage object as it is created, long before the program
// can map it and draw: its rectangles then come in the window's own coordinates, one event
// each, with nothing to acknowledge, and the drawing of other windows over the same part of the
// screen does not count. The object goes with the window.
void XSession::WatchDrawing(const xcb_generic_event_t* created) {
    const auto* notify = reinterpret_cast<const xcb_create_notify_event_t*>(created);
    // Only children of the root, which are top-level windows, are watched. The damage id is not
    // kept because nothing needs to refer to it again.
    if (notify->parent != root_) return;
    xcb_damage_create(connection_, xcb_generate_id(connection_), notify->window,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection_);
}

// The property must hold exactly one 32-bit CARDINAL (4 bytes). A missing property or any other
// type or length gives 0, which matches no started program.
pid_t XSession::WindowPid(xcb_window_t window) {
    auto* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, wmPid_, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    pid_t pid = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
    std::free(reply);
    return pid;
}

// Every other event is discarded, damage included, so drawing that happened before the map is not
// counted by a later WaitForDrawing. Each MapNotify costs a round trip to read the window's pid.
std::optional<xcb_window_t> XSession::WaitForMap(pid_t pid, Clock::time_point deadline) {
    while (xcb_generic_event_t* event = Next(deadline)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        std::free(event);
        if (mapped && WindowPid(window) == pid) return window;
    }
    return std::nullopt;
}

bool XSession::WaitForUnmap(xcb_window_t window, Clock::time_point deadline) {
    while (xcb_generic_event_t* event = Next(deadline)) {
        const int type = event->response_type & 0x7f;
        // A window that is destroyed while mapped reports its unmap first; both count.
        const bool gone = (type == XCB_UNMAP_NOTIFY &&
                           reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == window) ||
                          (type == XCB_DESTROY_NOTIFY &&
                           reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window);
        std::free(event);
        if (gone) return true;
    }
    return false;
}

// The arrival time is taken as soon as Next returns, before the event is examined. The part is in
// the window's own coordinates, so kWholeWindow matches any rectangle. Events that do not match
// are discarded.
std::optional<Clock::time_point> XSession::WaitForDrawing(xcb_window_t window, const Area& part,
                                                          Clock::time_point deadline) {
    while (xcb_generic_event_t* event = Next(deadline)) {
        const auto arrived = Clock::now();
        bool drawn = false;
        if ((event->response_type & 0x7f) == damageEvent_ + XCB_DAMAGE_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            const auto& rectangle = notify->area;
            drawn = notify->drawable == window &&
                    part.Overlaps({rectangle.x, rectangle.y, rectangle.width, rectangle.height});
        }
        std::free(event);
        if (drawn) return arrived;
    }
    return std::nullopt;
}

// With own_ as the owner, the next owner change can only come from someone else. The notification
// of this take is itself skipped by WaitForNewClipboardOwner because its owner is own_; an owner
// of 0 means the selection was cleared.
void XSession::TakeClipboard() {
    xcb_set_selection_owner(connection_, own_, clipboard_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

std::optional<Clock::time_point> XSession::WaitForNewClipboardOwner(Clock::time_point deadline) {
    while (xcb_generic_event_t* event = Next(deadline)) {
        const auto arrived = Clock::now();
        bool taken = false;
        if ((event->response_type & 0x7f) == fixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
            taken = notify->selection == clipboard_ && notify->owner != own_ && notify->owner != 0;
        }
        std::free(event);
        if (taken) return arrived;
    }
    return std::nullopt;
}

// Returns once the part has gone a whole quiet period without drawing, but gives up after 20 quiet
// periods at most (5 s for 250 ms). Settle(0) then drains whatever else is queued, using a round
// trip.
void XSession::SettleDrawing(xcb_window_t window, const Area& part,
                             std::chrono::milliseconds quiet) {
    const auto latest = Clock::now() + 20 * quiet;
    while (Clock::now() < latest &&
           WaitForDrawing(window, part, std::min(latest, Clock::now() + quiet))) {
    }
    Settle(std::chrono::milliseconds(0));
}

// GetInputFocus is used only for its reply. That reply comes after every event the server sent
// before answering, so the last loop, whose deadline is now, drains those events without waiting.
void XSession::Settle(std::chrono::milliseconds quiet) {
    const auto until = Clock::now() + quiet;
    while (xcb_generic_event_t* event = Next(until))
        std::free(event);
    // A round trip: whatever the server had to tell before now has arrived, and goes too.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = Next(Clock::now()))
        std::free(event);
}

// The geometry gives the size, but its position is relative to the parent, so the origin is
// translated to root coordinates, the frame of reference Click uses. A failed reply leaves those
// fields at Area's defaults.
Area XSession::Placement(xcb_window_t window) {
    Area area;
    if (auto* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr)) {
        area.width = geometry->width;
        area.height = geometry->height;
        std::free(geometry);
    }
    if (auto* place = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr)) {
        area.x = place->dst_x;
        area.y = place->dst_y;
        std::free(place);
    }
    return area;
}
