#include "ui/main/USettings.h"

#include "platform/Exception.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/FileSizeLimitScope.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

using namespace ordax;

namespace {

// Points APPDATA at a fresh folder holding "Ordax", and restores the
// process-wide drafting state afterwards.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        environment.Set("APPDATA", temp.path().toStdString());
        std::filesystem::create_directories(Folder());
        savedPreferences = DraftingPreferences;
        savedListener = DraftingPreferencesChanged;
    }
    void TearDown() override
    {
        DraftingPreferences = savedPreferences;
        DraftingPreferencesChanged = savedListener;
    }

    std::string Folder() const { return temp.path().toStdString() + "/Ordax"; }

    void WriteFile(const std::string& text)
    {
        std::ofstream(SettingsFilePath(), std::ios::binary) << text;
    }

    std::string ReadFile()
    {
        std::ifstream in(SettingsFilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TOrdaxSettings Load(const std::string& text)
    {
        WriteFile(text);
        TOrdaxSettings settings;
        settings.drafting.autoSnap = 1; // must be replaced by the defaults
        settings.themeName = "stale";
        LoadSettings(settings);
        return settings;
    }

    TDraftingPreferences LoadDrafting(const std::string& text) { return Load(text).drafting; }

    QTemporaryDir temp;

private:
    test::TEnvironmentScope environment;
    TDraftingPreferences savedPreferences;
    std::function<void()> savedListener;
};

TEST_F(SettingsTest, PathIsInTheOrdaxFolderOfAppData)
{
    EXPECT_EQ(SettingsFilePath(), temp.path().toStdString() + "/Ordax/settings.json");
}

TEST_F(SettingsTest, MissingOrBrokenFilesGiveDefaults)
{
    const TDraftingPreferences defaults;
    TOrdaxSettings settings;
    settings.drafting.dynMode = -1;
    LoadSettings(settings);
    EXPECT_EQ(settings.drafting, defaults);

    for (const char* text : {"", "{\"drafting\": {\"autoSnap\": 7", "[1, 2]", "\"text\"",
                             "{\"drafting\": \"autoSnap\"}", "{\"drafting\": [7]}", "\xFF\xFE garbage"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LoadDrafting(text), defaults);
    }
}

TEST_F(SettingsTest, ReadsEveryDraftingMember)
{
    const TDraftingPreferences p = LoadDrafting(R"({
      "version": 1,
      "window": {"left": 5},
      "drafting": {
        "autoSnap": 12, "dynMode": -2, "dynPrompt": 0, "dynInfoTips": 0, "dynPiCoords": 1,
        "dynPiFormat": 0, "dynPiVis": 2, "dynDiVis": 0, "dynDiGrip": 7, "dynToolTips": 0,
        "qpMode": 2, "qpLocation": 1, "qpQuadrant": 1, "qpDistance": 120, "qpCollapse": true,
        "qpMinRows": 9, "selectionCycling": -1, "selCycleStatic": true, "selCycleQuadrant": 3,
        "selCycleDistance": 40, "selCycleTitleBar": false, "unknown": 5
      }
    })");
    EXPECT_EQ(p.autoSnap, 12);
    EXPECT_EQ(p.dynMode, -2);
    EXPECT_EQ(p.dynPrompt, 0);
    EXPECT_EQ(p.dynInfoTips, 0);
    EXPECT_EQ(p.dynPiCoords, 1);
    EXPECT_EQ(p.dynPiFormat, 0);
    EXPECT_EQ(p.dynPiVis, 2);
    EXPECT_EQ(p.dynDiVis, 0);
    EXPECT_EQ(p.dynDiGrip, 7);
    EXPECT_EQ(p.dynToolTips, 0);
    EXPECT_EQ(p.qpMode, 2);
    EXPECT_EQ(p.qpLocation, 1);
    EXPECT_EQ(p.qpQuadrant, cqTopLeft);
    EXPECT_EQ(p.qpDistance, 120);
    EXPECT_TRUE(p.qpCollapse);
    EXPECT_EQ(p.qpMinRows, 9);
    EXPECT_EQ(p.selectionCycling, -1);
    EXPECT_TRUE(p.selCycleStatic);
    EXPECT_EQ(p.selCycleQuadrant, cqBottomLeft);
    EXPECT_EQ(p.selCycleDistance, 40);
    EXPECT_FALSE(p.selCycleTitleBar);
}

TEST_F(SettingsTest, WrongTypesKeepDefaultsAndValuesAreLimited)
{
    const TDraftingPreferences p = LoadDrafting("\xEF\xBB\xBF" R"({"drafting": {
        "autoSnap": "7", "qpCollapse": 1, "selCycleTitleBar": null,
        "qpQuadrant": 7, "selCycleQuadrant": -1,
        "dynMode": 9, "qpMinRows": 0, "qpDistance": 1e12, "selCycleDistance": -99999999999,
        "dynPiVis": 1.5, "dynDiGrip": 2.5}})");
    EXPECT_EQ(p.autoSnap, 63);
    EXPECT_FALSE(p.qpCollapse);
    EXPECT_TRUE(p.selCycleTitleBar);
    EXPECT_EQ(p.qpQuadrant, 3);
    EXPECT_EQ(p.selCycleQuadrant, 3);
    EXPECT_EQ(p.dynMode, 3);
    EXPECT_EQ(p.qpMinRows, 1);
    EXPECT_EQ(p.qpDistance, 400);
    EXPECT_EQ(p.selCycleDistance, 0);
    EXPECT_EQ(p.dynPiVis, 2);  // 1.5 rounds to even
    EXPECT_EQ(p.dynDiGrip, 2); // 2.5 rounds to even
}

TEST_F(SettingsTest, SelectionCyclingTwoNeedsTheResetMark)
{
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": 2}})").selectionCycling, 0);
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": 2, "selCycleReset": false}})").selectionCycling,
              0);
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": 2, "selCycleReset": "yes"}})").selectionCycling,
              0);
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": 2, "selCycleReset": true}})").selectionCycling,
              2);
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": -2}})").selectionCycling, -2);
}

TEST_F(SettingsTest, SaveWritesTheDraftingObjectInOrderAndReadsBack)
{
    TOrdaxSettings settings;
    DefaultSettings(settings);
    settings.drafting.selectionCycling = 2;
    settings.drafting.qpQuadrant = cqBottomLeft;
    settings.drafting.selCycleTitleBar = false;
    SaveSettings(settings);

    const std::string text = ReadFile();
    const auto root = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(root["version"], 1);
    const auto& drafting = root["drafting"];
    ASSERT_EQ(drafting.size(), 22u);
    EXPECT_EQ(drafting.begin().key(), "autoSnap");
    EXPECT_EQ(std::prev(drafting.end()).key(), "selCycleTitleBar");
    EXPECT_EQ(drafting["selCycleReset"], true);
    EXPECT_NE(text.find("\n  \"drafting\": {\n    \"autoSnap\": 63,"), std::string::npos);

    TOrdaxSettings loaded;
    LoadSettings(loaded);
    EXPECT_EQ(loaded.drafting, settings.drafting);
}

mode_t PermissionBits(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The file holds the MCP token and map-provider keys: whatever was there
// before, the folder ends 0700 and the file 0600, and a fresh account's
// missing folder is created.
TEST_F(SettingsTest, SaveMakesTheFolderAndFilePrivate)
{
    struct Case {
        const char* name;
        bool folderExists;
    };
    for (const Case& c : {Case{"fresh account", false}, Case{"shared folder and file", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Folder());
        if (c.folderExists) {
            std::filesystem::create_directories(Folder());
            ::chmod(Folder().c_str(), 0755);
            WriteFile("{}");
            ::chmod(SettingsFilePath().c_str(), 0644);
        }
        TOrdaxSettings settings;
        DefaultSettings(settings);
        settings.mcp.token = "secret";
        SaveSettings(settings);
        EXPECT_EQ(PermissionBits(Folder()), mode_t(0700));
        EXPECT_EQ(PermissionBits(SettingsFilePath()), mode_t(0600));
        TOrdaxSettings loaded;
        LoadSettings(loaded);
        EXPECT_EQ(loaded.mcp.token, "secret");
    }
}

// A write that fails part-way (here the file size limit) reports a sentence
// naming the file and leaves the old file as it was, with no temporary left.
TEST_F(SettingsTest, FailedWriteKeepsTheOldFile)
{
    WriteFile("{\"themeName\": \"Old\"}");
    TOrdaxSettings settings;
    DefaultSettings(settings);
    settings.recentFiles.assign(10, std::string(200, 'x'));

    std::string message;
    try {
        const test::TFileSizeLimitScope limit(64);
        SaveSettings(settings);
    } catch (const Exception& e) {
        message = e.what();
    }

    EXPECT_EQ(message.rfind("The file \"" + SettingsFilePath() + "\" could not be written: ", 0), 0u) << message;
    EXPECT_EQ(ReadFile(), "{\"themeName\": \"Old\"}");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), std::filesystem::directory_iterator()),
              1);
}

TEST_F(SettingsTest, NoFileGivesTheDefaults)
{
    TOrdaxSettings settings;
    settings.window.left = 7;
    settings.recentFiles = {"a"};
    LoadSettings(settings);
    EXPECT_EQ(settings.window.left, 100);
    EXPECT_EQ(settings.window.top, 100);
    EXPECT_EQ(settings.window.width, 1280);
    EXPECT_EQ(settings.window.height, 800);
    EXPECT_EQ(settings.themeName, "Brevik Gray");
    EXPECT_EQ(settings.workspace, "Ordax");
    EXPECT_FALSE(settings.mcp.enabled);
    EXPECT_EQ(settings.mcp.port, 47800);
    EXPECT_EQ(settings.ruler.color, -2147483633);
    EXPECT_TRUE(settings.recentFiles.empty());
    EXPECT_EQ(UserTemplatesFolder(settings), Folder() + "/Templates");
    settings.templates.userFolder = "/srv/templates";
    EXPECT_EQ(UserTemplatesFolder(settings), "/srv/templates");
}

// A broken file gives the defaults and is left exactly as it was.
TEST_F(SettingsTest, BrokenFileIsLeftUntouched)
{
    const std::string broken = "{\"window\": {\"left\": 5}, \"themeName\": ";
    const TOrdaxSettings settings = Load(broken);
    TOrdaxSettings defaults;
    DefaultSettings(defaults);
    EXPECT_EQ(settings, defaults);
    EXPECT_EQ(ReadFile(), broken);
}

TOrdaxSettings EveryFieldChanged()
{
    TOrdaxSettings s;
    DefaultSettings(s);
    s.window = {-20, 30, 1000, 700, true};
    s.canvas = {7, 4095, 20};
    s.cursor = {100, 9};
    s.colors = {-16777216, 255};
    s.ruler = {false, 30, 12345, 678, 100};
    s.grid = {true, 2.5, 4, true, 1};
    s.ucsIcon = {false, false, 60, 3, 50};
    s.viewCube = {false, 1, 120};
    s.northArrow = {true, 2, 3, 64, 255};
    s.themeName = "Dark";
    s.menuBarVisible = false;
    s.workspace = "Classic";
    s.workspaceMenuBars = {{"Classic", true}, {"Civil \u00e9", false}};
    s.gpuMode = "Software";
    s.debugLog = true;
    s.checkForUpdates = false;
    s.layout = {300, 400, 200, 150};
    s.drafting.dynMode = -1;
    s.drafting.selectionCycling = 2;
    s.recentFiles = {"/home/u/Plan.znz", "/home/u/\u03a3\u03c7\u03ad\u03b4\u03b9\u03bf.znz"};
    s.supportPaths = {"/opt/fonts"};
    s.plotStyleSearchPaths = {"", "/opt/ctb"};
    s.dwg = {"oda", "R2013", "exploded"};
    s.templates = {"/t/a.znt", "/t"};
    s.mcp = {true, 50000, "token-123", false};
    s.quill = {10, 20, 1000, 800, 200, "dark", true, false, 300, "outline", "/src", "Mono", 12, "Sans", 10};
    s.recentQuillFiles = {"/s/a.lua"};
    TMapProviderSettings wms;
    wms.name = "Cadastre";
    wms.providerType = TMapProviderType::Wms;
    wms.url = "https://example.org/wms";
    wms.apiKey = "key";
    wms.wmsLayers = "parcels";
    wms.wmsFormat = "image/png";
    wms.tileProjection = 2100;
    TMapProviderSettings xyz;
    xyz.name = "Streets";
    xyz.minZoom = 2;
    xyz.maxZoom = 20;
    xyz.subdomains = "abc";
    xyz.builtIn = true;
    xyz.tileSize = 512;
    s.mapProviders = {wms, xyz};
    s.pluginStates = {{"survey", true, false}, {"ai", false, true}};
    return s;
}

TEST_F(SettingsTest, EveryFieldSurvivesARoundTrip)
{
    const TOrdaxSettings saved = EveryFieldChanged();
    SaveSettings(saved);
    TOrdaxSettings loaded;
    LoadSettings(loaded);
    EXPECT_EQ(loaded, saved);
    const auto root = nlohmann::ordered_json::parse(ReadFile());
    EXPECT_TRUE(root["grid"]["size"].is_number_float());
    EXPECT_EQ(root["colors"]["background"], -16777216);
    EXPECT_EQ(root["mapProviders"][0]["providerType"], "WMS");
    EXPECT_EQ(root["mapProviders"][1]["providerType"], "XYZ");
}

std::vector<std::string> Keys(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

TEST_F(SettingsTest, MembersAreWrittenInTheirOrder)
{
    SaveSettings(EveryFieldChanged());
    const auto root = nlohmann::ordered_json::parse(ReadFile());
    using Names = std::vector<std::string>;
    EXPECT_EQ(Keys(root),
              (Names{"version", "window", "canvas", "cursor", "colors", "ruler", "grid", "ucsIcon", "viewCube",
                     "northArrow", "themeName", "menuBarVisible", "workspace", "menuBarVisible.Classic",
                     "menuBarVisible.Civil \u00e9", "gpuMode", "debugLog", "checkForUpdates", "layout", "drafting",
                     "recentFiles", "supportPaths", "plotStyleSearchPaths", "dwg", "templates", "mcp", "quill",
                     "recentQuillFiles", "mapProviders", "pluginStates"}));
    EXPECT_EQ(Keys(root["window"]), (Names{"left", "top", "width", "height", "maximized"}));
    EXPECT_EQ(Keys(root["ruler"]), (Names{"visible", "size", "color", "textColor", "opacity"}));
    EXPECT_EQ(Keys(root["templates"]), (Names{"default", "userFolder"}));
    EXPECT_EQ(Keys(root["mcp"]), (Names{"enabled", "port", "token", "allowScripts"}));
    EXPECT_EQ(Keys(root["quill"]),
              (Names{"left", "top", "width", "height", "outputHeight", "theme", "themeChosen", "sidebarVisible",
                     "sidebarWidth", "activePanel", "explorerRoot", "editorFont", "editorFontSize", "outputFont",
                     "outputFontSize"}));
    EXPECT_EQ(Keys(root["mapProviders"][0]),
              (Names{"name", "url", "attribution", "minZoom", "maxZoom", "apiKey", "tileSize", "subdomains",
                     "builtIn", "tileProjection", "providerType", "wmsLayers", "wmsFormat"}));
    EXPECT_EQ(Keys(root["pluginStates"][0]), (Names{"id", "enabled", "consented"}));

    TOrdaxSettings plain;
    DefaultSettings(plain);
    SaveSettings(plain);
    const auto defaults = nlohmann::ordered_json::parse(ReadFile());
    EXPECT_FALSE(defaults.contains("supportPaths"));
    EXPECT_FALSE(defaults.contains("plotStyleSearchPaths"));
    EXPECT_TRUE(defaults["recentFiles"].is_array());
}

// The corrections the reader applies to values from the file.
TEST_F(SettingsTest, ReaderCorrectsValues)
{
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const TOrdaxSettings&)> check;
    };
    std::string fortyPaths;
    for (int i = 0; i < 40; ++i)
        fortyPaths += (i ? ",\"/p" : "\"/p") + std::to_string(i) + "\"";
    const std::vector<Case> cases = {
        {"MCP port below 1024", R"({"mcp": {"port": 80, "enabled": true}})",
         [](const TOrdaxSettings& s) {
             EXPECT_EQ(s.mcp.port, 47800);
             EXPECT_TRUE(s.mcp.enabled);
         }},
        {"inspector name column too narrow", R"({"layout": {"inspectorColWidth": 10, "commandHeight": 9000}})",
         [](const TOrdaxSettings& s) {
             EXPECT_EQ(s.layout.inspectorColWidth, 140);
             EXPECT_EQ(s.layout.commandHeight, 120);
         }},
        {"inspector name column missing", R"({"layout": {"inspectorWidth": 500}})",
         [](const TOrdaxSettings& s) {
             EXPECT_EQ(s.layout.inspectorColWidth, 150);
             EXPECT_EQ(s.layout.inspectorWidth, 500);
         }},
        {"window out of range", R"({"window": {"left": -2000, "top": 50, "width": 100, "height": 9000}})",
         [](const TOrdaxSettings& s) {
             EXPECT_EQ(s.window.left, 100);
             EXPECT_EQ(s.window.top, 50);
             EXPECT_EQ(s.window.width, 1280);
             EXPECT_EQ(s.window.height, 800);
         }},
        {"window of the wrong type", R"({"window": [1, 2], "themeName": 5, "canvas": {"gripSize": "9"}})",
         [](const TOrdaxSettings& s) {
             EXPECT_EQ(s.window.left, 100);
             EXPECT_EQ(s.themeName, "Brevik Gray");
             EXPECT_EQ(s.canvas.gripSize, 5);
         }},
        {"theme ignored unless chosen", R"({"quill": {"theme": "dark", "themeChosen": false, "activePanel": "x"}})",
         [](const TOrdaxSettings& s) {
             EXPECT_EQ(s.quill.theme, "light");
             EXPECT_EQ(s.quill.activePanel, "recent");
         }},
        {"quill sizes out of range",
         R"({"quill": {"theme": "dark", "themeChosen": true, "sidebarWidth": 50, "editorFontSize": 99,
                       "activePanel": "explorer", "width": 319}})",
         [](const TOrdaxSettings& s) {
             EXPECT_EQ(s.quill.theme, "dark");
             EXPECT_EQ(s.quill.sidebarWidth, 200);
             EXPECT_EQ(s.quill.editorFontSize, 0);
             EXPECT_EQ(s.quill.activePanel, "explorer");
             EXPECT_EQ(s.quill.width, 900);
         }},
        {"support paths skip empty strings", R"({"supportPaths": ["/a", "", "/b", 7]})",
         [](const TOrdaxSettings& s) { EXPECT_EQ(s.supportPaths, (std::vector<std::string>{"/a", "/b"})); }},
        {"forty support paths", "{\"supportPaths\": [" + fortyPaths + "], \"recentFiles\": [" + fortyPaths + "]}",
         [](const TOrdaxSettings& s) {
             ASSERT_EQ(s.supportPaths.size(), 32u);
             EXPECT_EQ(s.supportPaths.back(), "/p31");
             ASSERT_EQ(s.recentFiles.size(), 10u);
             EXPECT_EQ(s.recentFiles.back(), "/p9");
         }},
        {"plot style paths keep every element", R"({"plotStyleSearchPaths": ["/a", "", 3]})",
         [](const TOrdaxSettings& s) {
             EXPECT_EQ(s.plotStyleSearchPaths, (std::vector<std::string>{"/a", "", ""}));
         }},
        {"legacy orthophoto names",
         R"({"mapProviders": [{"name": "Greece Ktimatologio Ortho", "url": "first", "providerType": "wms"},
                              {"name": "greece ktimatologio orthophoto", "url": "second"},
                              {"name": "Streets"}]})",
         [](const TOrdaxSettings& s) {
             ASSERT_EQ(s.mapProviders.size(), 2u);
             EXPECT_EQ(s.mapProviders[0].name, "Greece Ktimatologio Orthophoto");
             EXPECT_EQ(s.mapProviders[0].url, "first");
             EXPECT_EQ(s.mapProviders[0].providerType, TMapProviderType::Wms);
             EXPECT_EQ(s.mapProviders[1].name, "Streets");
             EXPECT_EQ(s.mapProviders[1].providerType, TMapProviderType::Xyz);
             EXPECT_EQ(s.mapProviders[1].maxZoom, 18);
             EXPECT_EQ(s.mapProviders[1].tileSize, 256);
         }},
        {"plug-in states", R"({"pluginStates": [{"id": "a", "enabled": true}, 5]})",
         [](const TOrdaxSettings& s) {
             EXPECT_EQ(s.pluginStates,
                       (std::vector<TPluginState>{{"a", true, false}, {"", false, false}}));
         }},
        {"per-workspace menu bars",
         R"({"menuBarVisible": false, "menuBarVisible.Classic": true, "menuBarVisible.Civil": "yes",
             "menuBarVisible.": true})",
         [](const TOrdaxSettings& s) {
             EXPECT_FALSE(s.menuBarVisible);
             EXPECT_EQ(s.workspaceMenuBars, (std::vector<TWorkspaceMenuBar>{{"Classic", true}}));
             EXPECT_TRUE(GetWorkspaceMenuBar(s, "CLASSIC", false));
             EXPECT_FALSE(GetWorkspaceMenuBar(s, "Civil", false));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(Load(c.text));
    }
}

TEST_F(SettingsTest, WorkspaceMenuBarsReplaceWithoutRegardToCase)
{
    TOrdaxSettings settings;
    DefaultSettings(settings);
    EXPECT_TRUE(GetWorkspaceMenuBar(settings, "Classic", true));
    SetWorkspaceMenuBar(settings, "Classic", false);
    SetWorkspaceMenuBar(settings, "classic", true);
    SetWorkspaceMenuBar(settings, "Civil", false);
    EXPECT_EQ(settings.workspaceMenuBars,
              (std::vector<TWorkspaceMenuBar>{{"Classic", true}, {"Civil", false}}));
}

TEST_F(SettingsTest, UnknownMembersAreDroppedOnTheNextWrite)
{
    TOrdaxSettings settings = Load(R"({"unknown": 1, "window": {"left": 5, "extra": 2}})");
    EXPECT_EQ(settings.window.left, 5);
    SaveSettings(settings);
    const auto root = nlohmann::ordered_json::parse(ReadFile());
    EXPECT_FALSE(root.contains("unknown"));
    EXPECT_FALSE(root["window"].contains("extra"));
}

// The plug-in state store writes only its own member over what is in the file
// now, so a change the main window saved meanwhile is kept.
TEST_F(SettingsTest, PluginStatesReplaceOnlyTheirMember)
{
    TOrdaxSettings mainWindow = EveryFieldChanged();
    SaveSettings(mainWindow);
    mainWindow.themeName = "Changed meanwhile";
    SaveSettings(mainWindow);

    const std::vector<TPluginState> states = {{"survey", false, true}};
    SavePluginStates(states);
    TOrdaxSettings loaded;
    LoadSettings(loaded);
    mainWindow.pluginStates = states;
    EXPECT_EQ(loaded, mainWindow);
    EXPECT_EQ(PermissionBits(SettingsFilePath()), mode_t(0600));

    WriteFile("not json");
    SavePluginStates(states);
    LoadSettings(loaded);
    TOrdaxSettings defaults;
    DefaultSettings(defaults);
    defaults.pluginStates = states;
    EXPECT_EQ(loaded, defaults);
}

TEST_F(SettingsTest, AttachedPreferencesAreSavedOnEveryChange)
{
    TOrdaxSettings settings;
    WriteFile(R"({"drafting": {"dynMode": 1}})");
    LoadSettings(settings);
    AttachDraftingPreferences(settings);
    EXPECT_EQ(DraftingPreferences.dynMode, 1);

    TDraftingSettings drawing;
    DraftingSettingsDefaults(drawing);
    EXPECT_EQ(drawing.dynMode, 1);
    drawing.qpDistance = 77;
    PublishDraftingPreferences(drawing);
    EXPECT_EQ(settings.drafting.qpDistance, 77);
    TOrdaxSettings reread;
    LoadSettings(reread);
    EXPECT_EQ(reread.drafting.qpDistance, 77);
    EXPECT_EQ(reread.drafting.dynMode, 1);

    DetachDraftingPreferences();
    EXPECT_FALSE(DraftingPreferencesChanged);
    drawing.qpDistance = 88;
    PublishDraftingPreferences(drawing);
    EXPECT_EQ(settings.drafting.qpDistance, 77);
    LoadSettings(reread);
    EXPECT_EQ(reread.drafting.qpDistance, 77);
}

} // namespace
