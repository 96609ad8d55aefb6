// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/window_system/wayland_shell.h"

#include <dlfcn.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#ifdef PELMORA_QT_NATIVE_INTERFACE
#include <qpa/qplatformnativeinterface.h>
#endif

#include <cstdint>

namespace {

// Request numbers of the xdg-shell protocol's interfaces.
constexpr std::uint32_t kSurfaceSetWindowGeometry = 3;
constexpr std::uint32_t kToplevelShowWindowMenu = 4;
constexpr std::uint32_t kToplevelSetMaxSize = 7;
constexpr std::uint32_t kToplevelSetMinSize = 8;

const ShellRequestObserver*& Observer() {
    static const ShellRequestObserver* observer = nullptr;
    return observer;
}

// The Wayland client library's one call that sends any request; Qt has loaded the library
// already wherever there is anything to send.
using Marshal = void (*)(void* proxy, std::uint32_t opcode, ...);

Marshal WaylandMarshal() {
    static const Marshal marshal = [] {
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal")) : nullptr;
    }();
    return marshal;
}

// Qt's object for the window (its xdg_surface or xdg_toplevel), or nullptr before the window
// exists on the compositor, or where Qt does not hand it out.
void* ShellObject(QWindow* window, const char* name) {
#ifdef PELMORA_QT_NATIVE_INTERFACE
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native && window->handle()) return native->nativeResourceForWindow(name, window);
#endif
    return nullptr;
}

// Qt's object of the application, as ShellObject; "serial" is a number, not an object.
void* ApplicationObject(const char* name) {
#ifdef PELMORA_QT_NATIVE_INTERFACE
    if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface())
        return native->nativeResourceForIntegration(name);
#endif
    return nullptr;
}

void SendVisibleWindow(QWindow* window, const VisibleWindow& visible) {
    const Marshal marshal = WaylandMarshal();
    void* surface = ShellObject(window, "xdg_surface");
    void* toplevel = ShellObject(window, "xdg_toplevel");
    if (!marshal || !surface || !toplevel) return;
    const QRect& geometry = visible.geometry;
    marshal(surface, kSurfaceSetWindowGeometry, geometry.x(), geometry.y(), geometry.width(),
            geometry.height());
    marshal(toplevel, kToplevelSetMinSize, visible.minimum.width(), visible.minimum.height());
    const QSize maximum = visible.maximum.isEmpty() ? QSize(0, 0) : visible.maximum;
    marshal(toplevel, kToplevelSetMaxSize, maximum.width(), maximum.height());
}

// Keeps what the window declared, and sends it again before each frame the window draws (an
// expose or an update), after whatever Qt sent on a change of size.
class VisibleWindowKeeper : public QObject {
  public:
    static constexpr const char* kName = "pelmoraVisibleWindow";

    explicit VisibleWindowKeeper(QWindow* window) : QObject(window) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }
    VisibleWindow visible;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose)
            SendVisibleWindow(static_cast<QWindow*>(watched), visible);
        return false;
    }
};

} // namespace

bool RunsOnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void DeclareVisibleWindow(QWindow* window, const VisibleWindow& visible) {
    if (!window) return;
    if (const ShellRequestObserver* observer = Observer()) {
        if (observer->visibleWindow) observer->visibleWindow(window, visible);
        return;
    }
    if (!RunsOnWayland()) return;
    auto* keeper = dynamic_cast<VisibleWindowKeeper*>(window->findChild<QObject*>(
        QLatin1String(VisibleWindowKeeper::kName), Qt::FindDirectChildrenOnly));
    if (!keeper) keeper = new VisibleWindowKeeper(window);
    if (keeper->visible == visible) return;
    keeper->visible = visible;
    SendVisibleWindow(window, visible);
}

bool CanDeclareVisibleWindow() {
    if (Observer()) return true;
#ifdef PELMORA_QT_NATIVE_INTERFACE
    return RunsOnWayland() && WaylandMarshal() && QGuiApplication::platformNativeInterface();
#else
    return false;
#endif
}

bool ShowWindowMenu(QWindow* window, QPoint position) {
    if (!window) return false;
    if (const ShellRequestObserver* observer = Observer()) {
        if (observer->windowMenu) observer->windowMenu(window, position);
        return true;
    }
    if (!RunsOnWayland()) return false;
    const Marshal marshal = WaylandMarshal();
    void* toplevel = ShellObject(window, "xdg_toplevel");
    void* seat = ApplicationObject("wl_seat");
    if (!marshal || !toplevel || !seat) return false;
    // The serial of the last input event: the press that asks for the menu.
    const auto serial =
        static_cast<std::uint32_t>(reinterpret_cast<quintptr>(ApplicationObject("serial")));
    marshal(toplevel, kToplevelShowWindowMenu, seat, serial, position.x(), position.y());
    return true;
}

void ObserveShellRequests(const ShellRequestObserver* observer) { Observer() = observer; }
