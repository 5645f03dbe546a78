#include "platform/DisplayCheck.h"

#include <cstdlib>
#include <string_view>

namespace ordax {

namespace {

bool EnvironmentSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool GraphicalDisplayAvailable(std::string& why)
{
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    const std::string_view platform = chosen != nullptr ? chosen : "";
    if (platform.starts_with("xcb")) {
        if (EnvironmentSet("DISPLAY"))
            return true;
        why = "Ordax needs a graphical display, but DISPLAY is not set.";
        return false;
    }
    if (platform.starts_with("wayland")) {
        if (EnvironmentSet("WAYLAND_DISPLAY"))
            return true;
        why = "Ordax needs a graphical display, but WAYLAND_DISPLAY is not set.";
        return false;
    }
    // Other platform plugins (offscreen, vnc, eglfs) bring their own screen.
    if (!platform.empty() || EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY"))
        return true;
    why = "Ordax needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set.";
    return false;
}

} // namespace ordax
