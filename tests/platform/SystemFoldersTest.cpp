#include "platform/SystemFolders.h"

#include "support/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace ordax {
namespace {

using TEnvironment = test::TEnvironmentScope;

TEST(SystemFolders, LocalAppDataFallsBackToXdgThenHome)
{
    struct TCase {
        const char* Name;
        std::optional<std::string> LocalAppData;
        std::optional<std::string> XdgDataHome;
        std::string Expected;
    };
    const TCase cases[] = {
        {"LOCALAPPDATA wins", "/tmp/local", "/tmp/xdg", "/tmp/local"},
        {"then XDG_DATA_HOME", std::nullopt, "/tmp/xdg", "/tmp/xdg"},
        {"empty counts as unset", "", "/tmp/xdg", "/tmp/xdg"},
        {"then the home folder", std::nullopt, std::nullopt, "/home/tester/.local/share"},
    };
    for (const TCase& c : cases) {
        TEnvironment environment;
        environment.Set("HOME", "/home/tester");
        environment.Set("LOCALAPPDATA", c.LocalAppData);
        environment.Set("XDG_DATA_HOME", c.XdgDataHome);
        EXPECT_EQ(LocalAppDataFolder(), c.Expected) << c.Name;
    }
}

TEST(SystemFolders, UserConfigFolderFallsBackToXdgThenHome)
{
    struct TCase {
        const char* Name;
        std::optional<std::string> AppData;
        std::optional<std::string> XdgConfigHome;
        std::string Expected;
    };
    const TCase cases[] = {
        {"APPDATA wins", "/tmp/appdata", "/tmp/xdg", "/tmp/appdata/Ordax"},
        {"then XDG_CONFIG_HOME", std::nullopt, "/tmp/xdg", "/tmp/xdg/Ordax"},
        {"empty counts as unset", "", "/tmp/xdg", "/tmp/xdg/Ordax"},
        {"then the home folder", std::nullopt, std::nullopt, "/home/tester/.config/Ordax"},
    };
    for (const TCase& c : cases) {
        TEnvironment environment;
        environment.Set("HOME", "/home/tester");
        environment.Set("APPDATA", c.AppData);
        environment.Set("XDG_CONFIG_HOME", c.XdgConfigHome);
        EXPECT_EQ(UserConfigFolder(), c.Expected) << c.Name;
    }
}

TEST(SystemFolders, FontFoldersAreTheSystemAndUserFontPlaces)
{
    TEnvironment environment;
    environment.Set("HOME", "/home/tester");
    environment.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(SystemFontFolders(),
              (std::vector<std::string>{"/usr/share/fonts", "/usr/local/share/fonts",
                                        "/home/tester/.local/share/fonts", "/home/tester/.fonts"}));
    environment.Set("XDG_DATA_HOME", "/tmp/xdg");
    const std::vector<std::string> folders = SystemFontFolders();
    EXPECT_NE(std::find(folders.begin(), folders.end(), "/tmp/xdg/fonts"), folders.end());
}

} // namespace
} // namespace ordax
