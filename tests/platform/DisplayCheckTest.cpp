// The display check before the GUI starts: one sentence when the session
// names no display for the window system in use.

#include "platform/DisplayCheck.h"

#include "support/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <optional>

namespace ordax {
namespace {

TEST(DisplayCheck, NeedsADisplayForTheWindowSystem)
{
    const struct {
        const char* Name;
        std::optional<std::string> Platform, Display, Wayland;
        bool Available;
        const char* Why;
    } cases[] = {
        {"X11 with a display", std::nullopt, ":1", std::nullopt, true, ""},
        {"Wayland session", std::nullopt, std::nullopt, "wayland-0", true, ""},
        {"nothing at all", std::nullopt, std::nullopt, std::nullopt, false,
         "Ordax needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set."},
        {"empty counts as unset", std::nullopt, "", "", false,
         "Ordax needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set."},
        {"xcb without DISPLAY", "xcb", std::nullopt, "wayland-0", false,
         "Ordax needs a graphical display, but DISPLAY is not set."},
        {"wayland without its display", "wayland", ":1", std::nullopt, false,
         "Ordax needs a graphical display, but WAYLAND_DISPLAY is not set."},
        {"offscreen brings its own", "offscreen", std::nullopt, std::nullopt, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TEnvironmentScope environment;
        environment.Set("QT_QPA_PLATFORM", c.Platform);
        environment.Set("DISPLAY", c.Display);
        environment.Set("WAYLAND_DISPLAY", c.Wayland);
        std::string why;
        EXPECT_EQ(GraphicalDisplayAvailable(why), c.Available);
        EXPECT_EQ(why, c.Why);
    }
}

} // namespace
} // namespace ordax
