/*
 * Writes the Motif window-manager hints onto a top-level widget's X11 window so that both the
 * functions word and the decorations word match the requested title-bar controls. It returns
 * without writing when the platform is not xcb, when there is no connection, or when the widget is
 * not a window. The hints atom is interned on the first call that gets that far and is reused for
 * every later window. Both bitmasks are then built from the controls, the five-word property is
 * replaced, and the connection is flushed. Builds without PELMORA_X11_HINTS only ignore their
 * arguments.
 */
#include "platform/qt/x11_window_hints.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(PELMORA_X11_HINTS)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#endif

void TellWindowManager(QWidget* window, const TitleBarControls& controls) {
#if defined(PELMORA_X11_HINTS)
    // Only the xcb platform talks to the window manager; the offscreen one has an X11
    // interface too, but no connection behind it.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window || !window->isWindow()) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Interned once, through the connection seen on the first call, and kept for the rest of the
    // run; only_if_exists 0 lets the server create the atom, and sizeof name - 1 leaves out the
    // terminating NUL.
    static const xcb_atom_t motifHints = [connection] {
        constexpr char name[] = "_MOTIF_WM_HINTS";
        auto* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        xcb_atom_t atom = XCB_ATOM_NONE;
        if (reply) atom = reply->atom;
        // xcb allocates the reply with malloc, so it is released with free, which also accepts the
        // null left by a failed request.
        std::free(reply);
        return atom;
    }();
    if (motifHints == XCB_ATOM_NONE) return;

    // The Motif hints: flags, functions, decorations, input mode, status.
    enum : std::uint32_t {
        // The flag bits say which of the later words are valid; functions and decorations share
        // values because they occupy different words.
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
    // Maximize is offered only together with resizing: with maximize true and resizeable false,
    // neither kFuncMaximize nor kDecorMaximize is set.
    const bool maximize = controls.maximize && controls.resizeable;
    std::uint32_t functions = kFuncMove;
    std::uint32_t decorations = 0;
    if (controls.resizeable) functions |= kFuncResize;
    if (controls.minimize) functions |= kFuncMinimize;
    if (maximize) functions |= kFuncMaximize;
    if (controls.close) functions |= kFuncClose;
    // Without a title bar the decorations stay 0, so the window manager draws none, while the
    // functions still limit what it allows.
    if (controls.titleBar) {
        decorations |= kDecorBorder | kDecorTitle;
        if (controls.resizeable) decorations |= kDecorResizeHandle;
        if (controls.close) decorations |= kDecorMenu;
        if (controls.minimize) decorations |= kDecorMinimize;
        if (maximize) decorations |= kDecorMaximize;
    }
    // With every control on: flags 3, functions 2|4|8|16|32 = 62, decorations 2|8|4|16|32|64 =
    // 126, and input mode and status 0.
    const std::uint32_t hints[5] = {kFunctions | kDecorations, functions, decorations, 0, 0};
    // Replace mode overwrites whatever Qt wrote there before; the property type is the hints atom
    // itself, with 32-bit format and five items.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32, 5,
                        hints);
    // Sends the request now instead of waiting for Qt's next flush of the connection.
    xcb_flush(connection);
#else
    (void)window;
    (void)controls;
#endif
}
