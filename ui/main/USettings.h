#pragma once

// The per-user application settings file, settings.json, in the per-user
// folder "Ordax". The main window keeps one record, reads it at start-up and
// writes the whole record back whenever the program changes its values.
// ordax-mcp reads the "mcp" object of the same file, so that object's layout
// binds both programs. The file holds the MCP token and map-provider keys:
// it is private to the user and its contents are never logged.

#include "core/model/UCADDraftingVars.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

struct TWindowSettings {
    int32_t left = 100;
    int32_t top = 100;
    int32_t width = 1280;
    int32_t height = 800;
    bool maximized = false;

    bool operator==(const TWindowSettings&) const = default;
};

struct TCanvasSettings {
    int32_t gripSize = 5;
    int32_t osmode = 575;
    int32_t osnapAperture = 15;

    bool operator==(const TCanvasSettings&) const = default;
};

struct TCursorSettings {
    int32_t crossSize = 50;
    int32_t pickSize = 5;

    bool operator==(const TCursorSettings&) const = default;
};

struct TColorSettings {
    int32_t background = 0;
    int32_t snapColor = 65535;

    bool operator==(const TColorSettings&) const = default;
};

struct TRulerSettings {
    bool visible = true;
    int32_t size = 28;
    int32_t color = -2147483633; // the system button-face colour
    int32_t textColor = 0;
    int32_t opacity = 200;

    bool operator==(const TRulerSettings&) const = default;
};

struct TGridSettings {
    bool visible = false;
    double size = 10.0;
    int32_t major = 5;
    bool text = false;
    int32_t style = 0;

    bool operator==(const TGridSettings&) const = default;
};

struct TUcsIconSettings {
    bool visible = true;
    bool atOrigin = true;
    int32_t size = 80;
    int32_t corner = 0;
    int32_t bgOpacity = 80;

    bool operator==(const TUcsIconSettings&) const = default;
};

struct TViewCubeSettings {
    bool visible = true;
    int32_t corner = 2;
    int32_t size = 100;

    bool operator==(const TViewCubeSettings&) const = default;
};

struct TNorthArrowSettings {
    bool visible = false;
    int32_t style = 0;
    int32_t corner = 1;
    int32_t size = 48;
    int32_t color = 0;

    bool operator==(const TNorthArrowSettings&) const = default;
};

struct TPanelLayoutSettings {
    int32_t prospectorWidth = 220;
    int32_t inspectorWidth = 360;
    int32_t inspectorColWidth = 150;
    int32_t commandHeight = 120;

    bool operator==(const TPanelLayoutSettings&) const = default;
};

struct TDwgSettings {
    std::string preferredBackend = "native";
    std::string outputVersion = "R2018";
    std::string surveyExport = "labelled";

    bool operator==(const TDwgSettings&) const = default;
};

struct TTemplateSettings {
    std::string defaultTemplate; // "default" in the file
    std::string userFolder;

    bool operator==(const TTemplateSettings&) const = default;
};

struct TMcpSettings {
    bool enabled = false;
    int32_t port = 47800;
    std::string token;
    bool allowScripts = true;

    bool operator==(const TMcpSettings&) const = default;
};

struct TQuillSettings {
    int32_t left = 100;
    int32_t top = 100;
    int32_t width = 900;
    int32_t height = 700;
    int32_t outputHeight = 180;
    std::string theme = "light";
    bool themeChosen = false;
    bool sidebarVisible = true;
    int32_t sidebarWidth = 200;
    std::string activePanel = "recent";
    std::string explorerRoot;
    std::string editorFont;
    int32_t editorFontSize = 0;
    std::string outputFont;
    int32_t outputFontSize = 0;

    bool operator==(const TQuillSettings&) const = default;
};

struct TWorkspaceMenuBar {
    std::string name;
    bool visible = false;

    bool operator==(const TWorkspaceMenuBar&) const = default;
};

enum class TMapProviderType { Xyz, Wms };

// One web-map tile source.
struct TMapProviderSettings {
    std::string name;
    TMapProviderType providerType = TMapProviderType::Xyz; // "XYZ" or "WMS" in the file
    std::string url;
    std::string attribution;
    int32_t minZoom = 0;
    int32_t maxZoom = 18;
    std::string apiKey;
    int32_t tileSize = 256;
    std::string subdomains;
    bool builtIn = false;
    int32_t tileProjection = 3857;
    std::string wmsLayers;
    std::string wmsFormat;

    bool operator==(const TMapProviderSettings&) const = default;
};

struct TPluginState {
    std::string id;
    bool enabled = false;
    bool consented = false;

    bool operator==(const TPluginState&) const = default;
};

struct TOrdaxSettings {
    TWindowSettings window;
    TCanvasSettings canvas;
    TCursorSettings cursor;
    TColorSettings colors;
    TRulerSettings ruler;
    TGridSettings grid;
    TUcsIconSettings ucsIcon;
    TViewCubeSettings viewCube;
    TNorthArrowSettings northArrow;
    std::string themeName = "Brevik Gray";
    bool menuBarVisible = true;
    std::string workspace = "Ordax";
    std::vector<TWorkspaceMenuBar> workspaceMenuBars;
    std::string gpuMode = "Auto";
    bool debugLog = false;
    bool checkForUpdates = true;
    TPanelLayoutSettings layout;
    TDraftingPreferences drafting; // the "drafting" object
    std::vector<std::string> recentFiles;
    std::vector<std::string> supportPaths;
    std::vector<std::string> plotStyleSearchPaths;
    TDwgSettings dwg;
    TTemplateSettings templates;
    TMcpSettings mcp;
    TQuillSettings quill;
    std::vector<std::string> recentQuillFiles;
    std::vector<TMapProviderSettings> mapProviders;
    std::vector<TPluginState> pluginStates;

    bool operator==(const TOrdaxSettings&) const = default;
};

// APPDATA (else XDG_CONFIG_HOME, else ~/.config), "Ordax", "settings.json".
std::string SettingsFilePath();
// templates.userFolder when set, else "Templates" beside settings.json.
std::string UserTemplatesFolder(const TOrdaxSettings& settings);

void DefaultSettings(TOrdaxSettings& settings);
// Defaults, then whatever the file holds over them. Never raises: a missing,
// unreadable or malformed file leaves the defaults (plus what was read before
// the fault), wrong types and values out of range are replaced.
void LoadSettings(TOrdaxSettings& settings);
// Writes the whole record through a temporary file renamed over the old one,
// creating the per-user folder first; folder 0700, file 0600. Throws
// Exception when the file cannot be written, and the old file is then kept.
void SaveSettings(const TOrdaxSettings& settings);
// The plug-in state store's writer: re-reads the file and replaces only its
// "pluginStates" member, so that it never writes back a stale copy of what
// the main window changed meanwhile. A missing or broken file is replaced by
// the defaults with these states.
void SavePluginStates(const std::vector<TPluginState>& states);

// Names compare without regard to case.
bool GetWorkspaceMenuBar(const TOrdaxSettings& settings, const std::string& name, bool defaultValue);
void SetWorkspaceMenuBar(TOrdaxSettings& settings, const std::string& name, bool value);

// The main window's hold on the drafting preferences: Attach copies the
// settings' block into DraftingPreferences and from then on copies every
// change back into `settings` and saves the file at once; Detach stops that.
// `settings` must outlive the attachment.
void AttachDraftingPreferences(TOrdaxSettings& settings);
void DetachDraftingPreferences();

} // namespace ordax
