// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/window_system/x11_window_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

xcb_connection_t* X11Connection() {
    // Only the xcb platform talks to the window manager; the offscreen one has an X11
    // interface too, but no connection behind it.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply) atom = reply->atom;
    std::free(reply);
    return atom;
}

// The names the frame is asked and told by. An atom stays the same for as long as the X server
// runs, so they are interned once, together, in one round trip rather than one each at every
// opening.
struct FrameAtoms {
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

const FrameAtoms& FrameAtomsOf(xcb_connection_t* connection) {
    static const FrameAtoms atoms = [connection] {
        const char* const names[] = {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                                     "_NET_FRAME_EXTENTS"};
        xcb_intern_atom_cookie_t cookies[3];
        for (int i = 0; i < 3; ++i)
            cookies[i] = xcb_intern_atom(
                connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
        xcb_atom_t found[3] = {};
        for (int i = 0; i < 3; ++i) {
            auto* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            if (reply) found[i] = reply->atom;
            std::free(reply);
        }
        return FrameAtoms{found[0], found[1], found[2]};
    }();
    return atoms;
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t name, xcb_atom_t type) {
    return xcb_get_property(connection, 0, window, name, type, 0, 1024);
}

// The 32-bit values of a window's property asked for; empty where it has none.
std::vector<std::uint32_t> PropertyValues(xcb_connection_t* connection,
                                          xcb_get_property_cookie_t asked) {
    auto* reply = xcb_get_property_reply(connection, asked, nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

} // namespace

void TellWindowManager(QWidget* window, const TitleBarControls& controls) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window || !window->isWindow()) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    static const xcb_atom_t motifHints = Atom(connection, "_MOTIF_WM_HINTS");
    if (motifHints == XCB_ATOM_NONE) return;

    // The Motif hints: flags, functions, decorations, input mode, status.
    enum : std::uint32_t {
        kFunctions = 1,
        kDecorations = 2,
        kFuncResize = 2,
        kFuncMove = 4,
        kFuncMinimize = 8,
        kFuncMaximize = 16,
        kFuncClose = 32,
        kDecorBorder = 2,
        kDecorResizeHandle = 4,
        kDecorTitle = 8,
        kDecorMenu = 16,
        kDecorMinimize = 32,
        kDecorMaximize = 64,
    };
    const bool maximize = controls.OffersMaximize();
    std::uint32_t functions = kFuncMove;
    std::uint32_t decorations = 0;
    if (controls.resizeable) functions |= kFuncResize;
    if (controls.minimize) functions |= kFuncMinimize;
    if (maximize) functions |= kFuncMaximize;
    if (controls.close) functions |= kFuncClose;
    if (controls.titleBar) {
        decorations |= kDecorBorder | kDecorTitle;
        if (controls.resizeable) decorations |= kDecorResizeHandle;
        if (controls.close) decorations |= kDecorMenu;
        if (controls.minimize) decorations |= kDecorMinimize;
        if (maximize) decorations |= kDecorMaximize;
    }
    const std::uint32_t hints[5] = {kFunctions | kDecorations, functions, decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32, 5,
                        hints);
    xcb_flush(connection);
}

namespace {

// Asks the manager for the window's frame. A manager that does not answer such requests ignores
// it, and with no manager nobody receives it, so it is sent without asking first whether it will
// be answered, which would wait for the server.
void RequestFrameExtents(xcb_connection_t* connection, xcb_window_t id) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = FrameAtomsOf(connection).request;
    if (message.type == XCB_ATOM_NONE) return;
    xcb_send_event(connection, 0, RootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

void AskDesktopFrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window || !window->isWindow()) return;
    RequestFrameExtents(connection, static_cast<xcb_window_t>(window->winId()));
}

QMargins DesktopFrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window || !window->isWindow()) return {};
    const auto id = static_cast<xcb_window_t>(window->winId());
    const FrameAtoms& atoms = FrameAtomsOf(connection);
    // The frame and whether the manager answers requests for it are asked for together, in one
    // round trip.
    const auto askedFrame = AskProperty(connection, id, atoms.extents, XCB_ATOM_CARDINAL);
    const auto askedSupport =
        AskProperty(connection, RootWindow(connection), atoms.supported, XCB_ATOM_ATOM);
    std::vector<std::uint32_t> known = PropertyValues(connection, askedFrame);
    const std::vector<std::uint32_t> supported = PropertyValues(connection, askedSupport);
    const bool answers =
        atoms.request != XCB_ATOM_NONE &&
        std::find(supported.begin(), supported.end(), atoms.request) != supported.end();
    if (known.size() < 4 && answers) {
        RequestFrameExtents(connection, id);
        // The manager answers by setting the property, in its own time: a moment usually,
        // longer on a loaded machine. A manager that never does costs half a second once.
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 500ms;
        while ((known = PropertyValues(
                    connection, AskProperty(connection, id, atoms.extents, XCB_ATOM_CARDINAL)))
                       .size() < 4 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
    }
    if (known.size() < 4) return {};
    // The extents are in the display's pixels; the window's size is in Qt's logical ones.
    const double ratio = window->devicePixelRatioF();
    const auto logical = [ratio](std::uint32_t value) {
        return static_cast<int>(std::lround(value / ratio));
    };
    return {logical(known[0]), logical(known[2]), logical(known[1]), logical(known[3])};
}
