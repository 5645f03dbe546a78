#include "platform/SystemFolders.h"

#include <cstdlib>

namespace ordax {

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

namespace {

std::string HomeFolder() { return EnvironmentValue("HOME"); }

// $XDG_DATA_HOME, else its documented default.
std::string XdgDataHome()
{
    const std::string folder = EnvironmentValue("XDG_DATA_HOME");
    return folder.empty() ? HomeFolder() + "/.local/share" : folder;
}

} // namespace

std::string LocalAppDataFolder()
{
    const std::string folder = EnvironmentValue("LOCALAPPDATA");
    return folder.empty() ? XdgDataHome() : folder;
}

std::string UserConfigFolder()
{
    std::string folder = EnvironmentValue("APPDATA");
    if (folder.empty())
        folder = EnvironmentValue("XDG_CONFIG_HOME");
    if (folder.empty())
        folder = HomeFolder() + "/.config";
    return folder + "/Ordax";
}

std::string UserSettingsFile() { return UserConfigFolder() + "/settings.json"; }

std::vector<std::string> SystemFontFolders()
{
    return {"/usr/share/fonts", "/usr/local/share/fonts", XdgDataHome() + "/fonts",
            HomeFolder() + "/.fonts"};
}

} // namespace ordax
