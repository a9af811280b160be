#include "compositor_decoration.h"

#include <QGuiApplication>

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace antropo {
namespace {

bool leftToWindow = false;

void announced(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

// Qt 6.4 tells no one what its compositor offers, so the compositor is asked
// once on a connection of our own, closed again before Qt makes its own.
// Where it cannot be asked, the window keeps whatever title bar it is given.
bool compositorLeavesTitleBarToClient() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return false;
    bool decorates = false;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener{announced, withdrawn};
    wl_registry_add_listener(registry, &listener, &decorates);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && !decorates;
}

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

void leaveTitleBarToWindow() {
    // Another platform asked for by name, or no compositor to ask. A socket
    // handed down by the compositor serves one connection only, Qt's.
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && !platform.starts_with("wayland")) return;
    if (environment("WAYLAND_DISPLAY").empty() || !environment("WAYLAND_SOCKET").empty()) return;
    if (!compositorLeavesTitleBarToClient()) return;
    // Read only by Qt's Wayland platform; on X11 it changes nothing.
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    leftToWindow = true;
}

bool windowDrawsTitleBar() {
    return leftToWindow && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace antropo
