#pragma once

// The per-user and system folders that the program's Windows heritage names
// LOCALAPPDATA and WINDIR, mapped onto their Linux places.

#include <string>
#include <vector>

namespace ordax {

// The per-user local data folder: $LOCALAPPDATA, else $XDG_DATA_HOME, else
// ~/.local/share. No trailing separator.
std::string LocalAppDataFolder();

// The program's per-user configuration folder, which holds settings.json and
// systemvars.json: $APPDATA, else $XDG_CONFIG_HOME, else ~/.config, then
// "Ordax". No trailing separator.
std::string UserConfigFolder();

// settings.json in the configuration folder: the CAD program writes it,
// ordax-mcp reads its "mcp" object.
std::string UserSettingsFile();

// The value of an environment variable; empty when it is not set.
std::string EnvironmentValue(const char* name);

// The system's font folders, in search order: /usr/share/fonts,
// /usr/local/share/fonts, the XDG per-user fonts folder ($XDG_DATA_HOME, else
// ~/.local/share, then "fonts") and ~/.fonts. Fonts may sit several folders
// deep below each.
std::vector<std::string> SystemFontFolders();

} // namespace ordax
