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

// The 32-bit values of a window's property of that type; empty where it has none.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t name, xcb_atom_t type) {
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool ManagerAnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root,
                                 xcb_atom_t request) {
    const std::vector<std::uint32_t> supported =
        Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), request) != supported.end();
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

// Asks the manager for the window's frame, where it says it answers that; false where it does not.
bool RequestFrameExtents(xcb_connection_t* connection, xcb_window_t id) {
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (!ManagerAnswersFrameRequests(connection, root, request)) return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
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
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    std::vector<std::uint32_t> known = Property(connection, id, extents, XCB_ATOM_CARDINAL);
    if (known.size() < 4 && RequestFrameExtents(connection, id)) {
        // The manager answers by setting the property, in its own time: a moment usually,
        // longer on a loaded machine. A manager that never does costs half a second once.
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 500ms;
        while ((known = Property(connection, id, extents, XCB_ATOM_CARDINAL)).size() < 4 &&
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
