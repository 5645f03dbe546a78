// systemvars.json: the application-scope system variables kept from one run
// of the program to the next, and the FILLMODE copy that new drawings take.

#include "commands/framework/UCADSystemVars.h"

#include "commands/framework/USysVarRegistration.h"
#include "platform/FileReplace.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

using Json = nlohmann::ordered_json;

const char* const FillModeKey = "FILLMODE";

// Applies one member to its variable; false when the member's value is not
// of the variable's kind, which ends loading.
bool ApplyMember(TCADSystemVars& vars, const TSysVarDef& def, const Json& value)
{
    if (def.Kind == svkText) {
        if (!value.is_string())
            return false;
        def.SetText(vars, value.get<std::string>());
        return true;
    }
    if (!value.is_number())
        return false;
    def.SetNumber(vars, std::clamp(value.get<double>(), def.MinValue, def.MaxValue));
    return true;
}

// Applies the object's members in registration order; stops at the first
// member that cannot be converted.
bool ApplyObject(TCADSystemVars& vars, const Json& root)
{
    for (int32_t i = 0; i < vars.Count(); ++i) {
        const TSysVarDef def = vars.GetDef(i);
        const bool settable = def.Kind == svkText ? bool(def.SetText) : bool(def.SetNumber);
        if (def.Scope != SysVarScopeApplication || !settable)
            continue;
        const auto member = root.find(def.Name);
        if (member != root.end() && !ApplyMember(vars, def, *member))
            return false;
    }
    const auto fill = root.find(FillModeKey);
    if (fill != root.end()) {
        if (!fill->is_number())
            return false;
        vars.Stored.FillMode = RoundToInt32(fill->get<double>()) != 0 ? 1 : 0;
        DefaultFillMode = vars.Stored.FillMode;
    }
    // Files from before PICKDRAG knew only the old implied-window default.
    if (!root.contains("PICKDRAG") && vars.GetValue("PICKAUTO") == 1)
        vars.SetValue("PICKAUTO", 5);
    return true;
}

} // namespace

void TCADSystemVars::LoadFromFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const Json root = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (root.is_object())
        ApplyObject(*this, root);
}

void TCADSystemVars::SaveToFile(const std::string& path) const
{
    Json root = Json::object();
    for (const TSysVarDef& def : FDefs) {
        if (def.Scope != SysVarScopeApplication)
            continue;
        if (def.Kind == svkText) {
            if (def.GetText)
                root[def.Name] = def.GetText(*this);
        } else if (def.GetNumber) {
            const double value = def.GetNumber(*this);
            if (def.Kind == svkInteger)
                root[def.Name] = RoundToInt32(value);
            else if (std::isfinite(value)) // JSON has no form for the others
                root[def.Name] = value;
        }
    }
    root[FillModeKey] = Stored.FillMode;
    ReplaceFileContents(path, root.dump(2));
}

} // namespace ordax
