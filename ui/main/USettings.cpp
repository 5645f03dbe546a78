#include "ui/main/USettings.h"

#include "platform/FileReplace.h"
#include "platform/SystemFolders.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ordax {

namespace {

using Json = nlohmann::ordered_json;

constexpr size_t MaxRecentFiles = 10;
constexpr size_t MaxSupportPaths = 32;
const std::string WorkspaceMenuBarPrefix = "menuBarVisible.";
const std::string GreekOrthophotoName = "Greece Ktimatologio Orthophoto";

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Reads members over the record's current values: a member that is missing
// or of another JSON type leaves the field as it is.
class TMemberReader {
public:
    explicit TMemberReader(const Json& object) : FObject(object) {}

    // A fraction rounds to the nearest integer and values beyond 32 bits are
    // held at the limit, so that the range checks afterwards see a sensible
    // value.
    void operator()(const char* key, int32_t& field) const
    {
        if (const Json* member = Find(key); member && member->is_number()) {
            const double value = std::nearbyint(member->get<double>());
            field = int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
                                       double(std::numeric_limits<int32_t>::max())));
        }
    }
    void operator()(const char* key, double& field) const
    {
        if (const Json* member = Find(key); member && member->is_number())
            field = member->get<double>();
    }
    void operator()(const char* key, bool& field) const
    {
        if (const Json* member = Find(key); member && member->is_boolean())
            field = member->get<bool>();
    }
    void operator()(const char* key, std::string& field) const
    {
        if (const Json* member = Find(key); member && member->is_string())
            field = member->get<std::string>();
    }

private:
    const Json* Find(const char* key) const
    {
        const auto member = FObject.find(key);
        return member == FObject.end() ? nullptr : &*member;
    }

    const Json& FObject;
};

// Appends members in the order they are visited.
class TMemberWriter {
public:
    template <class T>
    void operator()(const char* key, const T& value)
    {
        FObject[key] = value;
    }
    Json Take() { return std::move(FObject); }

private:
    Json FObject = Json::object();
};

// Each Visit function lists an object's members once, in the file's order,
// for the reader and the writer alike.
template <class V, class W>
void VisitWindow(V& v, W& w)
{
    v("left", w.left);
    v("top", w.top);
    v("width", w.width);
    v("height", w.height);
    v("maximized", w.maximized);
}

template <class V, class C>
void VisitCanvas(V& v, C& c)
{
    v("gripSize", c.gripSize);
    v("osmode", c.osmode);
    v("osnapAperture", c.osnapAperture);
}

template <class V, class C>
void VisitCursor(V& v, C& c)
{
    v("crossSize", c.crossSize);
    v("pickSize", c.pickSize);
}

template <class V, class C>
void VisitColors(V& v, C& c)
{
    v("background", c.background);
    v("snapColor", c.snapColor);
}

template <class V, class R>
void VisitRuler(V& v, R& r)
{
    v("visible", r.visible);
    v("size", r.size);
    v("color", r.color);
    v("textColor", r.textColor);
    v("opacity", r.opacity);
}

template <class V, class G>
void VisitGrid(V& v, G& g)
{
    v("visible", g.visible);
    v("size", g.size);
    v("major", g.major);
    v("text", g.text);
    v("style", g.style);
}

template <class V, class U>
void VisitUcsIcon(V& v, U& u)
{
    v("visible", u.visible);
    v("atOrigin", u.atOrigin);
    v("size", u.size);
    v("corner", u.corner);
    v("bgOpacity", u.bgOpacity);
}

template <class V, class C>
void VisitViewCube(V& v, C& c)
{
    v("visible", c.visible);
    v("corner", c.corner);
    v("size", c.size);
}

template <class V, class N>
void VisitNorthArrow(V& v, N& n)
{
    v("visible", n.visible);
    v("style", n.style);
    v("corner", n.corner);
    v("size", n.size);
    v("color", n.color);
}

template <class V, class L>
void VisitLayout(V& v, L& l)
{
    v("prospectorWidth", l.prospectorWidth);
    v("inspectorWidth", l.inspectorWidth);
    v("inspectorColWidth", l.inspectorColWidth);
    v("commandHeight", l.commandHeight);
}

// `resetMark` is "selCycleReset": read with default false, always written true.
template <class V, class P>
void VisitDrafting(V& v, P& p, bool& resetMark)
{
    v("autoSnap", p.autoSnap);
    v("dynMode", p.dynMode);
    v("dynPrompt", p.dynPrompt);
    v("dynInfoTips", p.dynInfoTips);
    v("dynPiCoords", p.dynPiCoords);
    v("dynPiFormat", p.dynPiFormat);
    v("dynPiVis", p.dynPiVis);
    v("dynDiVis", p.dynDiVis);
    v("dynDiGrip", p.dynDiGrip);
    v("dynToolTips", p.dynToolTips);
    v("qpMode", p.qpMode);
    v("qpLocation", p.qpLocation);
    v("qpQuadrant", p.qpQuadrant);
    v("qpDistance", p.qpDistance);
    v("qpCollapse", p.qpCollapse);
    v("qpMinRows", p.qpMinRows);
    v("selectionCycling", p.selectionCycling);
    v("selCycleReset", resetMark);
    v("selCycleStatic", p.selCycleStatic);
    v("selCycleQuadrant", p.selCycleQuadrant);
    v("selCycleDistance", p.selCycleDistance);
    v("selCycleTitleBar", p.selCycleTitleBar);
}

template <class V, class D>
void VisitDwg(V& v, D& d)
{
    v("preferredBackend", d.preferredBackend);
    v("outputVersion", d.outputVersion);
    v("surveyExport", d.surveyExport);
}

template <class V, class T>
void VisitTemplates(V& v, T& t)
{
    v("default", t.defaultTemplate);
    v("userFolder", t.userFolder);
}

template <class V, class M>
void VisitMcp(V& v, M& m)
{
    v("enabled", m.enabled);
    v("port", m.port);
    v("token", m.token);
    v("allowScripts", m.allowScripts);
}

// The theme comes after themeChosen on reading (it is read only when chosen),
// so the reader visits it separately.
template <class V, class Q>
void VisitQuillBefore(V& v, Q& q)
{
    v("left", q.left);
    v("top", q.top);
    v("width", q.width);
    v("height", q.height);
    v("outputHeight", q.outputHeight);
}

template <class V, class Q>
void VisitQuillAfter(V& v, Q& q)
{
    v("themeChosen", q.themeChosen);
    v("sidebarVisible", q.sidebarVisible);
    v("sidebarWidth", q.sidebarWidth);
    v("activePanel", q.activePanel);
    v("explorerRoot", q.explorerRoot);
    v("editorFont", q.editorFont);
    v("editorFontSize", q.editorFontSize);
    v("outputFont", q.outputFont);
    v("outputFontSize", q.outputFontSize);
}

template <class V, class M>
void VisitMapProvider(V& v, M& m)
{
    v("name", m.name);
    v("url", m.url);
    v("attribution", m.attribution);
    v("minZoom", m.minZoom);
    v("maxZoom", m.maxZoom);
    v("apiKey", m.apiKey);
    v("tileSize", m.tileSize);
    v("subdomains", m.subdomains);
    v("builtIn", m.builtIn);
    v("tileProjection", m.tileProjection);
}

template <class V, class M>
void VisitMapProviderWms(V& v, M& m)
{
    v("wmsLayers", m.wmsLayers);
    v("wmsFormat", m.wmsFormat);
}

template <class V, class P>
void VisitPluginState(V& v, P& p)
{
    v("id", p.id);
    v("enabled", p.enabled);
    v("consented", p.consented);
}

void ReplaceOutside(int32_t& field, int32_t low, int32_t high, int32_t replacement)
{
    if (field < low || field > high)
        field = replacement;
}

const Json* FindOfType(const Json& object, const char* key, Json::value_t type)
{
    const auto member = object.find(key);
    return member != object.end() && member->type() == type ? &*member : nullptr;
}

// Reads the nested object `key` when it is a JSON object.
template <class Visit>
void ReadObject(const Json& root, const char* key, Visit visit)
{
    if (const Json* object = FindOfType(root, key, Json::value_t::object)) {
        const TMemberReader reader(*object);
        visit(reader);
    }
}

// The first `capacity` elements; empty strings and other types are skipped.
void ReadStringList(const Json& root, const char* key, size_t capacity, std::vector<std::string>& list)
{
    const Json* array = FindOfType(root, key, Json::value_t::array);
    if (!array)
        return;
    list.clear();
    for (size_t i = 0; i < std::min(capacity, array->size()); ++i) {
        const Json& element = (*array)[i];
        if (element.is_string() && !element.get_ref<const std::string&>().empty())
            list.push_back(element.get<std::string>());
    }
}

void ReadDrafting(const Json& root, TDraftingPreferences& p)
{
    ReadObject(root, "drafting", [&p](const TMemberReader& reader) {
        // Files written before "selCycleReset" existed lose the value 2 once;
        // the writer always marks the file as reset.
        bool reset = false;
        VisitDrafting(reader, p, reset);
        p.qpQuadrant &= 3;
        p.selCycleQuadrant &= 3;
        if (!reset && p.selectionCycling == 2)
            p.selectionCycling = 0;
        ClampDraftingPreferences(p);
    });
}

void ReadQuill(const Json& root, TQuillSettings& q)
{
    ReadObject(root, "quill", [&q](const TMemberReader& reader) {
        VisitQuillBefore(reader, q);
        q.themeChosen = false;
        VisitQuillAfter(reader, q);
        if (q.themeChosen)
            reader("theme", q.theme);
        ReplaceOutside(q.left, -1000, 10000, 100);
        ReplaceOutside(q.top, -1000, 10000, 100);
        ReplaceOutside(q.width, 320, 8000, 900);
        ReplaceOutside(q.height, 240, 8000, 700);
        ReplaceOutside(q.outputHeight, 50, 4000, 180);
        ReplaceOutside(q.sidebarWidth, 80, 1200, 200);
        ReplaceOutside(q.editorFontSize, 0, 72, 0);
        ReplaceOutside(q.outputFontSize, 0, 72, 0);
        const auto& panels = {"recent", "snippets", "outline", "explorer"};
        if (std::find(panels.begin(), panels.end(), q.activePanel) == panels.end())
            q.activePanel = "recent";
    });
}

// The built-in Greek cadastral orthophoto source has had several names; all
// become the current one, and of providers sharing a name the first stays.
void NormaliseMapProviders(std::vector<TMapProviderSettings>& providers)
{
    std::vector<TMapProviderSettings> kept;
    for (TMapProviderSettings& provider : providers) {
        for (const char* legacy : {"Greece Ktimatologio Ortho", "Ktimatologio Orthophoto", GreekOrthophotoName.c_str()})
            if (SameTextIgnoringCase(provider.name, legacy))
                provider.name = GreekOrthophotoName;
        const bool seen = std::any_of(kept.begin(), kept.end(), [&provider](const TMapProviderSettings& other) {
            return SameTextIgnoringCase(other.name, provider.name);
        });
        if (!seen)
            kept.push_back(std::move(provider));
    }
    providers = std::move(kept);
}

// An element that is not an object leaves an empty record.
TMapProviderSettings EmptyMapProvider()
{
    TMapProviderSettings provider;
    provider.maxZoom = 0;
    provider.tileSize = 0;
    provider.tileProjection = 0;
    return provider;
}

void ReadMapProviders(const Json& root, std::vector<TMapProviderSettings>& providers)
{
    const Json* array = FindOfType(root, "mapProviders", Json::value_t::array);
    if (!array)
        return;
    providers.clear();
    for (const Json& element : *array) {
        if (!element.is_object()) {
            providers.push_back(EmptyMapProvider());
            continue;
        }
        TMapProviderSettings provider;
        const TMemberReader reader(element);
        VisitMapProvider(reader, provider);
        VisitMapProviderWms(reader, provider);
        std::string type = "XYZ";
        reader("providerType", type);
        provider.providerType = SameTextIgnoringCase(type, "WMS") ? TMapProviderType::Wms : TMapProviderType::Xyz;
        providers.push_back(std::move(provider));
    }
    NormaliseMapProviders(providers);
}

void ReadPluginStates(const Json& root, std::vector<TPluginState>& states)
{
    states.clear();
    const Json* array = FindOfType(root, "pluginStates", Json::value_t::array);
    if (!array)
        return;
    for (const Json& element : *array) {
        TPluginState state;
        if (element.is_object()) {
            const TMemberReader reader(element);
            VisitPluginState(reader, state);
        }
        states.push_back(std::move(state));
    }
}

void ReadRoot(const Json& root, TOrdaxSettings& s)
{
    ReadObject(root, "window", [&s](const TMemberReader& r) {
        VisitWindow(r, s.window);
        ReplaceOutside(s.window.left, -1000, 10000, 100);
        ReplaceOutside(s.window.top, -1000, 10000, 100);
        ReplaceOutside(s.window.width, 320, 8000, 1280);
        ReplaceOutside(s.window.height, 240, 8000, 800);
    });
    ReadObject(root, "canvas", [&s](const TMemberReader& r) { VisitCanvas(r, s.canvas); });
    ReadObject(root, "cursor", [&s](const TMemberReader& r) { VisitCursor(r, s.cursor); });
    ReadObject(root, "colors", [&s](const TMemberReader& r) { VisitColors(r, s.colors); });
    ReadObject(root, "ruler", [&s](const TMemberReader& r) { VisitRuler(r, s.ruler); });
    ReadObject(root, "grid", [&s](const TMemberReader& r) { VisitGrid(r, s.grid); });
    ReadObject(root, "ucsIcon", [&s](const TMemberReader& r) { VisitUcsIcon(r, s.ucsIcon); });
    ReadObject(root, "viewCube", [&s](const TMemberReader& r) { VisitViewCube(r, s.viewCube); });
    ReadObject(root, "northArrow", [&s](const TMemberReader& r) { VisitNorthArrow(r, s.northArrow); });

    const TMemberReader top(root);
    top("themeName", s.themeName);
    top("menuBarVisible", s.menuBarVisible);
    top("workspace", s.workspace);
    for (const auto& [key, value] : root.items())
        if (key.size() > WorkspaceMenuBarPrefix.size() && key.starts_with(WorkspaceMenuBarPrefix) &&
            value.is_boolean())
            SetWorkspaceMenuBar(s, key.substr(WorkspaceMenuBarPrefix.size()), value.get<bool>());
    top("gpuMode", s.gpuMode);
    top("debugLog", s.debugLog);
    top("checkForUpdates", s.checkForUpdates);

    ReadObject(root, "layout", [&s](const TMemberReader& r) {
        VisitLayout(r, s.layout);
        ReplaceOutside(s.layout.prospectorWidth, 50, 4000, 220);
        ReplaceOutside(s.layout.inspectorWidth, 50, 4000, 360);
        ReplaceOutside(s.layout.inspectorColWidth, 30, 4000, 140);
        ReplaceOutside(s.layout.commandHeight, 50, 4000, 120);
    });
    ReadDrafting(root, s.drafting);
    ReadStringList(root, "recentFiles", MaxRecentFiles, s.recentFiles);
    ReadStringList(root, "supportPaths", MaxSupportPaths, s.supportPaths);
    if (const Json* paths = FindOfType(root, "plotStyleSearchPaths", Json::value_t::array)) {
        s.plotStyleSearchPaths.clear();
        for (const Json& element : *paths)
            s.plotStyleSearchPaths.push_back(element.is_string() ? element.get<std::string>() : std::string());
    }
    ReadObject(root, "dwg", [&s](const TMemberReader& r) { VisitDwg(r, s.dwg); });
    ReadObject(root, "templates", [&s](const TMemberReader& r) { VisitTemplates(r, s.templates); });
    ReadObject(root, "mcp", [&s](const TMemberReader& r) {
        VisitMcp(r, s.mcp);
        ReplaceOutside(s.mcp.port, 1024, 65535, 47800);
    });
    ReadQuill(root, s.quill);
    ReadStringList(root, "recentQuillFiles", MaxRecentFiles, s.recentQuillFiles);
    ReadMapProviders(root, s.mapProviders);
    ReadPluginStates(root, s.pluginStates);
}

template <class Visit>
Json ObjectJson(Visit visit)
{
    TMemberWriter writer;
    visit(writer);
    return writer.Take();
}

Json PluginStatesJson(const std::vector<TPluginState>& states)
{
    Json array = Json::array();
    for (const TPluginState& state : states)
        array.push_back(ObjectJson([&state](TMemberWriter& w) { VisitPluginState(w, state); }));
    return array;
}

Json SettingsJson(const TOrdaxSettings& s)
{
    Json root = Json::object();
    root["version"] = 1;
    root["window"] = ObjectJson([&s](TMemberWriter& w) { VisitWindow(w, s.window); });
    root["canvas"] = ObjectJson([&s](TMemberWriter& w) { VisitCanvas(w, s.canvas); });
    root["cursor"] = ObjectJson([&s](TMemberWriter& w) { VisitCursor(w, s.cursor); });
    root["colors"] = ObjectJson([&s](TMemberWriter& w) { VisitColors(w, s.colors); });
    root["ruler"] = ObjectJson([&s](TMemberWriter& w) { VisitRuler(w, s.ruler); });
    root["grid"] = ObjectJson([&s](TMemberWriter& w) { VisitGrid(w, s.grid); });
    root["ucsIcon"] = ObjectJson([&s](TMemberWriter& w) { VisitUcsIcon(w, s.ucsIcon); });
    root["viewCube"] = ObjectJson([&s](TMemberWriter& w) { VisitViewCube(w, s.viewCube); });
    root["northArrow"] = ObjectJson([&s](TMemberWriter& w) { VisitNorthArrow(w, s.northArrow); });
    root["themeName"] = s.themeName;
    root["menuBarVisible"] = s.menuBarVisible;
    root["workspace"] = s.workspace;
    for (const TWorkspaceMenuBar& entry : s.workspaceMenuBars)
        if (!entry.name.empty())
            root[WorkspaceMenuBarPrefix + entry.name] = entry.visible;
    root["gpuMode"] = s.gpuMode;
    root["debugLog"] = s.debugLog;
    root["checkForUpdates"] = s.checkForUpdates;
    root["layout"] = ObjectJson([&s](TMemberWriter& w) { VisitLayout(w, s.layout); });
    root["drafting"] = ObjectJson([&s](TMemberWriter& w) {
        bool reset = true;
        VisitDrafting(w, s.drafting, reset);
    });
    root["recentFiles"] = s.recentFiles;
    if (!s.supportPaths.empty())
        root["supportPaths"] = s.supportPaths;
    if (!s.plotStyleSearchPaths.empty())
        root["plotStyleSearchPaths"] = s.plotStyleSearchPaths;
    root["dwg"] = ObjectJson([&s](TMemberWriter& w) { VisitDwg(w, s.dwg); });
    root["templates"] = ObjectJson([&s](TMemberWriter& w) { VisitTemplates(w, s.templates); });
    root["mcp"] = ObjectJson([&s](TMemberWriter& w) { VisitMcp(w, s.mcp); });
    root["quill"] = ObjectJson([&s](TMemberWriter& w) {
        VisitQuillBefore(w, s.quill);
        w("theme", s.quill.theme);
        VisitQuillAfter(w, s.quill);
    });
    root["recentQuillFiles"] = s.recentQuillFiles;
    Json providers = Json::array();
    for (const TMapProviderSettings& provider : s.mapProviders)
        providers.push_back(ObjectJson([&provider](TMemberWriter& w) {
            VisitMapProvider(w, provider);
            w("providerType", std::string(provider.providerType == TMapProviderType::Wms ? "WMS" : "XYZ"));
            VisitMapProviderWms(w, provider);
        }));
    root["mapProviders"] = std::move(providers);
    root["pluginStates"] = PluginStatesJson(s.pluginStates);
    return root;
}

// The parsed file, or a discarded value when it is missing or not JSON.
Json ReadSettingsJson()
{
    QFile file(QString::fromStdString(SettingsFilePath()));
    if (!file.open(QIODevice::ReadOnly))
        return Json(Json::value_t::discarded);
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
}

// A string that is not valid UTF-8 (a path from an old file system, say) is
// written with replacement characters rather than failing the whole save.
void WriteSettingsJson(const Json& root)
{
    const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    ReplaceFileContents(SettingsFilePath(), text, TFileAccess::OwnerOnly);
}

} // namespace

std::string SettingsFilePath()
{
    return UserSettingsFile();
}

std::string UserTemplatesFolder(const TOrdaxSettings& settings)
{
    if (!settings.templates.userFolder.empty())
        return settings.templates.userFolder;
    return UserConfigFolder() + "/Templates";
}

void DefaultSettings(TOrdaxSettings& settings)
{
    settings = TOrdaxSettings{};
    DraftingPreferencesDefaults(settings.drafting);
}

void LoadSettings(TOrdaxSettings& settings)
{
    DefaultSettings(settings);
    const Json root = ReadSettingsJson();
    if (root.is_object())
        ReadRoot(root, settings);
}

void SaveSettings(const TOrdaxSettings& settings)
{
    WriteSettingsJson(SettingsJson(settings));
}

void SavePluginStates(const std::vector<TPluginState>& states)
{
    Json root = ReadSettingsJson();
    if (!root.is_object()) {
        TOrdaxSettings settings;
        DefaultSettings(settings);
        root = SettingsJson(settings);
    }
    root["pluginStates"] = PluginStatesJson(states);
    WriteSettingsJson(root);
}

bool GetWorkspaceMenuBar(const TOrdaxSettings& settings, const std::string& name, bool defaultValue)
{
    for (const TWorkspaceMenuBar& entry : settings.workspaceMenuBars)
        if (SameTextIgnoringCase(entry.name, name))
            return entry.visible;
    return defaultValue;
}

void SetWorkspaceMenuBar(TOrdaxSettings& settings, const std::string& name, bool value)
{
    for (TWorkspaceMenuBar& entry : settings.workspaceMenuBars)
        if (SameTextIgnoringCase(entry.name, name)) {
            entry.visible = value;
            return;
        }
    settings.workspaceMenuBars.push_back({name, value});
}

void AttachDraftingPreferences(TOrdaxSettings& settings)
{
    DraftingPreferences = settings.drafting;
    DraftingPreferencesChanged = [&settings] {
        settings.drafting = DraftingPreferences;
        SaveSettings(settings);
    };
}

void DetachDraftingPreferences()
{
    DraftingPreferencesChanged = nullptr;
}

} // namespace ordax
