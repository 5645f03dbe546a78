#include "ui/main/USettings.h"

#include "platform/Exception.h"
#include "platform/SystemFolders.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ordax {

namespace {

using Json = nlohmann::ordered_json;

// A number member read into a 32-bit field; a fraction rounds to the nearest
// integer and values beyond 32 bits are held at the limit, so that the range
// clamp afterwards sees a sensible value.
void ReadInteger(const Json& object, const char* key, int32_t& field)
{
    const auto member = object.find(key);
    if (member == object.end() || !member->is_number())
        return;
    const double value = std::nearbyint(member->get<double>());
    field = int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
                               double(std::numeric_limits<int32_t>::max())));
}

void ReadBoolean(const Json& object, const char* key, bool& field)
{
    const auto member = object.find(key);
    if (member != object.end() && member->is_boolean())
        field = member->get<bool>();
}

void ReadDrafting(const Json& object, TDraftingPreferences& p)
{
    ReadInteger(object, "autoSnap", p.autoSnap);
    ReadInteger(object, "dynMode", p.dynMode);
    ReadInteger(object, "dynPrompt", p.dynPrompt);
    ReadInteger(object, "dynInfoTips", p.dynInfoTips);
    ReadInteger(object, "dynPiCoords", p.dynPiCoords);
    ReadInteger(object, "dynPiFormat", p.dynPiFormat);
    ReadInteger(object, "dynPiVis", p.dynPiVis);
    ReadInteger(object, "dynDiVis", p.dynDiVis);
    ReadInteger(object, "dynDiGrip", p.dynDiGrip);
    ReadInteger(object, "dynToolTips", p.dynToolTips);
    ReadInteger(object, "qpMode", p.qpMode);
    ReadInteger(object, "qpLocation", p.qpLocation);
    ReadInteger(object, "qpQuadrant", p.qpQuadrant);
    ReadInteger(object, "qpDistance", p.qpDistance);
    ReadBoolean(object, "qpCollapse", p.qpCollapse);
    ReadInteger(object, "qpMinRows", p.qpMinRows);
    ReadInteger(object, "selectionCycling", p.selectionCycling);
    ReadBoolean(object, "selCycleStatic", p.selCycleStatic);
    ReadInteger(object, "selCycleQuadrant", p.selCycleQuadrant);
    ReadInteger(object, "selCycleDistance", p.selCycleDistance);
    ReadBoolean(object, "selCycleTitleBar", p.selCycleTitleBar);

    p.qpQuadrant &= 3;
    p.selCycleQuadrant &= 3;
    // Files written before "selCycleReset" existed lose the value 2 once;
    // the writer always marks the file as reset.
    bool reset = false;
    ReadBoolean(object, "selCycleReset", reset);
    if (!reset && p.selectionCycling == 2)
        p.selectionCycling = 0;
    ClampDraftingPreferences(p);
}

Json DraftingJson(const TDraftingPreferences& p)
{
    Json object = Json::object();
    object["autoSnap"] = p.autoSnap;
    object["dynMode"] = p.dynMode;
    object["dynPrompt"] = p.dynPrompt;
    object["dynInfoTips"] = p.dynInfoTips;
    object["dynPiCoords"] = p.dynPiCoords;
    object["dynPiFormat"] = p.dynPiFormat;
    object["dynPiVis"] = p.dynPiVis;
    object["dynDiVis"] = p.dynDiVis;
    object["dynDiGrip"] = p.dynDiGrip;
    object["dynToolTips"] = p.dynToolTips;
    object["qpMode"] = p.qpMode;
    object["qpLocation"] = p.qpLocation;
    object["qpQuadrant"] = p.qpQuadrant;
    object["qpDistance"] = p.qpDistance;
    object["qpCollapse"] = p.qpCollapse;
    object["qpMinRows"] = p.qpMinRows;
    object["selectionCycling"] = p.selectionCycling;
    object["selCycleReset"] = true;
    object["selCycleStatic"] = p.selCycleStatic;
    object["selCycleQuadrant"] = p.selCycleQuadrant;
    object["selCycleDistance"] = p.selCycleDistance;
    object["selCycleTitleBar"] = p.selCycleTitleBar;
    return object;
}

} // namespace

std::string SettingsFilePath()
{
    return UserConfigFolder() + "/settings.json";
}

void DefaultSettings(TOrdaxSettings& settings)
{
    settings = TOrdaxSettings{};
    DraftingPreferencesDefaults(settings.drafting);
}

void LoadSettings(TOrdaxSettings& settings)
{
    DefaultSettings(settings);
    QFile file(QString::fromStdString(SettingsFilePath()));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const Json root = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!root.is_object())
        return;
    const auto drafting = root.find("drafting");
    if (drafting != root.end() && drafting->is_object())
        ReadDrafting(*drafting, settings.drafting);
}

void SaveSettings(const TOrdaxSettings& settings)
{
    Json root = Json::object();
    root["version"] = 1;
    root["drafting"] = DraftingJson(settings.drafting);
    const std::string text = root.dump(2);

    const std::string path = SettingsFilePath();
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit())
        throw Exception(fmt::format("The settings file \"{}\" could not be written: {}.", path,
                                    file.errorString().toStdString()));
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
