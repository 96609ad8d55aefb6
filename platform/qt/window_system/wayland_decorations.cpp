// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/window_system/wayland_decorations.h"

#include <dlfcn.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <cstdint>
#include <cstring>

// The Wayland client library is opened only here, on Wayland, where Qt has loaded it already:
// linking it would load it at every start on X11 too.
namespace {

// Calls into the library go only through these pointers, which stay null until Load has found
// them; no member is used before Load returns true.
struct WaylandClient {
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_proxy_marshal_constructor) marshalConstructor = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface* registryInterface = nullptr;

    bool Load(void* library) {
        connect = reinterpret_cast<decltype(connect)>(dlsym(library, "wl_display_connect"));
        disconnect =
            reinterpret_cast<decltype(disconnect)>(dlsym(library, "wl_display_disconnect"));
        roundtrip = reinterpret_cast<decltype(roundtrip)>(dlsym(library, "wl_display_roundtrip"));
        marshalConstructor = reinterpret_cast<decltype(marshalConstructor)>(
            dlsym(library, "wl_proxy_marshal_constructor"));
        addListener =
            reinterpret_cast<decltype(addListener)>(dlsym(library, "wl_proxy_add_listener"));
        destroy = reinterpret_cast<decltype(destroy)>(dlsym(library, "wl_proxy_destroy"));
        registryInterface =
            static_cast<const wl_interface*>(dlsym(library, "wl_registry_interface"));
        // One missing symbol makes the whole client unusable, so the && in
        // CompositorDrawsTitleBars then skips the query entirely.
        return connect && disconnect && roundtrip && marshalConstructor && addListener && destroy &&
               registryInterface;
    }
};

// found points to the bool local to OffersDecorationManager; the name alone decides, and the
// global's number and version are ignored.
void NoteGlobal(void* found, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(found) = true;
}

void IgnoreRemovedGlobal(void*, wl_registry*, std::uint32_t) {}

// Both slots hold a function, since the library calls the removal slot through this table if a
// global goes away during the roundtrip.
const wl_registry_listener kGlobalListener = {NoteGlobal, IgnoreRemovedGlobal};

// Lists the compositor's globals on a connection of its own, which is closed again.
bool OffersDecorationManager(const WaylandClient& client) {
    wl_display* display = client.connect(nullptr);
    if (!display) return false;
    bool found = false;
    // This sends get_registry on the display object and returns the new registry proxy, the same
    // request wl_display_get_registry makes.
    auto* registry =
        client.marshalConstructor(reinterpret_cast<wl_proxy*>(display), WL_DISPLAY_GET_REGISTRY,
                                  client.registryInterface, nullptr);
    if (registry) {
        client.addListener(
            registry,
            reinterpret_cast<void (**)()>(const_cast<wl_registry_listener*>(&kGlobalListener)),
            &found);
        // One roundtrip returns after the compositor has answered get_registry, so every global it
        // announces has reached NoteGlobal before found is read.
        client.roundtrip(display);
        client.destroy(registry);
    }
    client.disconnect(display);
    return found;
}

} // namespace

bool CompositorDrawsTitleBars() {
    // Where the library is not installed, dlopen fails and the answer is false.
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    WaylandClient client;
    const bool offered = client.Load(library) && OffersDecorationManager(client);
    // The registry and connection are already gone, so nothing from the library is used after it
    // is closed.
    dlclose(library);
    return offered;
}
