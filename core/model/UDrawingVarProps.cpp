#include "core/model/UDrawingVarProps.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UTextCompare.h"

#include <functional>
#include <map>
#include <type_traits>
#include <utility>

namespace ordax {

namespace {

struct TPropEntry {
    std::string Name;
    std::function<TDrawingVarValue(const TCADDrawingVars&)> Get;
    std::function<bool(TCADDrawingVars&, const TDrawingVarValue&)> Set;
};

// Highest ordinal of each enumeration a property takes.
template <typename E>
constexpr int32_t LastOrdinal();
template <>
constexpr int32_t LastOrdinal<TPointStyle>() { return psTickTriangle; }
template <>
constexpr int32_t LastOrdinal<TLineType>() { return ltHidden; }

template <typename T>
TDrawingVarValue ToValue(const T& field)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>)
        return field;
    else if constexpr (std::is_same_v<T, char>)
        return std::string(1, field);
    else
        return static_cast<int32_t>(field);
}

template <typename T>
bool FromValue(const TDrawingVarValue& value, T& out)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, int32_t>) {
        if (const T* held = std::get_if<T>(&value)) {
            out = *held;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, double>) {
        if (const double* held = std::get_if<double>(&value)) {
            out = *held;
            return true;
        }
        if (const int32_t* held = std::get_if<int32_t>(&value)) {
            out = *held;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, char>) {
        const std::string* held = std::get_if<std::string>(&value);
        if (!held || held->size() != 1)
            return false;
        out = held->front();
        return true;
    } else {
        const int32_t* held = std::get_if<int32_t>(&value);
        if constexpr (std::is_same_v<T, uint8_t>) {
            if (!held || *held < 0 || *held > 255)
                return false;
        } else {
            if (!held || *held < 0 || *held > LastOrdinal<T>())
                return false;
        }
        out = static_cast<T>(*held);
        return true;
    }
}

// A plain field: written without notification.
template <auto FieldPtr>
TPropEntry Field(const char* name)
{
    using T = std::remove_cvref_t<decltype(std::declval<TDrawingVarValues&>().*FieldPtr)>;
    return {name, [](const TCADDrawingVars& vars) { return ToValue<T>(vars.*FieldPtr); },
            [](TCADDrawingVars& vars, const TDrawingVarValue& value) { return FromValue<T>(value, vars.*FieldPtr); }};
}

// A property with a writer of its own (notifying or clamping).
template <auto Getter, auto Setter>
TPropEntry Accessor(const char* name)
{
    using T = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const TCADDrawingVars&>>;
    return {name, [](const TCADDrawingVars& vars) { return ToValue<T>((vars.*Getter)()); },
            [](TCADDrawingVars& vars, const TDrawingVarValue& value) {
                T converted{};
                if (!FromValue<T>(value, converted))
                    return false;
                (vars.*Setter)(converted);
                return true;
            }};
}

const std::vector<TPropEntry>& Entries()
{
    static const std::vector<TPropEntry> entries = {
        Field<&TDrawingVarValues::LUnits>("LUnits"),
        Field<&TDrawingVarValues::LUprec>("LUprec"),
        Accessor<&TCADDrawingVars::LtScale, &TCADDrawingVars::SetLtScale>("LtScale"),
        Accessor<&TCADDrawingVars::CELTScale, &TCADDrawingVars::SetCELTScale>("CELTScale"),
        Accessor<&TCADDrawingVars::MSLTScale, &TCADDrawingVars::SetMSLTScale>("MSLTScale"),
        Accessor<&TCADDrawingVars::PointSize, &TCADDrawingVars::SetPointSize>("PointSize"),
        Accessor<&TCADDrawingVars::PointStyle, &TCADDrawingVars::SetPointStyle>("PointStyle"),
        Field<&TDrawingVarValues::WipeoutFrame>("WipeoutFrame"),
        Field<&TDrawingVarValues::LwDisplay>("LwDisplay"),
        Accessor<&TCADDrawingVars::TextHeight, &TCADDrawingVars::SetTextHeight>("TextHeight"),
        Field<&TDrawingVarValues::CMLJust>("CMLJust"),
        Field<&TDrawingVarValues::CMLScale>("CMLScale"),
        Accessor<&TCADDrawingVars::DimScale, &TCADDrawingVars::SetDimScale>("DimScale"),
        Accessor<&TCADDrawingVars::CurrentDimStyleName, &TCADDrawingVars::SetCurrentDimStyleName>("CurrentDimStyleName"),
        Field<&TDrawingVarValues::CurrentMultilineStyleName>("CurrentMultilineStyleName"),
        Field<&TDrawingVarValues::SortEnts>("SortEnts"),
        Field<&TDrawingVarValues::CurrentTableStyleName>("CurrentTableStyleName"),
        Field<&TDrawingVarValues::CurrentMLeaderStyleName>("CurrentMLeaderStyleName"),
        Field<&TDrawingVarValues::InsUnits>("InsUnits"),
        Field<&TDrawingVarValues::AngBase>("AngBase"),
        Field<&TDrawingVarValues::PlineWid>("PlineWid"),
        Field<&TDrawingVarValues::PlineGen>("PlineGen"),
        Field<&TDrawingVarValues::QTextMode>("QTextMode"),
        Field<&TDrawingVarValues::ViewRes>("ViewRes"),
        Field<&TDrawingVarValues::RegenMode>("RegenMode"),
        Field<&TDrawingVarValues::RegenQueued>("RegenQueued"),
        Field<&TDrawingVarValues::XClipFrame>("XClipFrame"),
        Field<&TDrawingVarValues::ImageFrame>("ImageFrame"),
        Field<&TDrawingVarValues::ImageQuality>("ImageQuality"),
        Field<&TDrawingVarValues::MirrText>("MirrText"),
        Field<&TDrawingVarValues::FillMode>("FillMode"),
        Field<&TDrawingVarValues::FieldEval>("FieldEval"),
        Field<&TDrawingVarValues::AttMode>("AttMode"),
        Field<&TDrawingVarValues::Elevation>("Elevation"),
        Field<&TDrawingVarValues::Thickness>("Thickness"),
        Field<&TDrawingVarValues::TraceWid>("TraceWid"),
        Field<&TDrawingVarValues::DimLayer>("DimLayer"),
        Field<&TDrawingVarValues::AngDir>("AngDir"),
        Field<&TDrawingVarValues::Measurement>("Measurement"),
        Field<&TDrawingVarValues::AUnits>("AUnits"),
        Field<&TDrawingVarValues::AUprec>("AUprec"),
        Field<&TDrawingVarValues::UnitMode>("UnitMode"),
        Field<&TDrawingVarValues::LimCheck>("LimCheck"),
        Field<&TDrawingVarValues::OrthoMode>("OrthoMode"),
        Field<&TDrawingVarValues::SnapMode>("SnapMode"),
        Field<&TDrawingVarValues::GridUnit>("GridUnit"),
        Field<&TDrawingVarValues::GridMajor>("GridMajor"),
        Field<&TDrawingVarValues::GridText>("GridText"),
        Field<&TDrawingVarValues::ChamferDist1>("ChamferDist1"),
        Field<&TDrawingVarValues::ChamferDist2>("ChamferDist2"),
        Field<&TDrawingVarValues::FilletRadius>("FilletRadius"),
        Field<&TDrawingVarValues::ChamferLength>("ChamferLength"),
        Field<&TDrawingVarValues::ChamferAngle>("ChamferAngle"),
        Accessor<&TCADDrawingVars::DimClrD, &TCADDrawingVars::SetDimClrD>("DimClrD"),
        Accessor<&TCADDrawingVars::DimLwd, &TCADDrawingVars::SetDimLwd>("DimLwd"),
        Accessor<&TCADDrawingVars::DimDle, &TCADDrawingVars::SetDimDle>("DimDle"),
        Accessor<&TCADDrawingVars::DimDli, &TCADDrawingVars::SetDimDli>("DimDli"),
        Field<&TDrawingVarValues::DimSd1>("DimSd1"),
        Field<&TDrawingVarValues::DimSd2>("DimSd2"),
        Accessor<&TCADDrawingVars::DimClrE, &TCADDrawingVars::SetDimClrE>("DimClrE"),
        Accessor<&TCADDrawingVars::DimLwe, &TCADDrawingVars::SetDimLwe>("DimLwe"),
        Accessor<&TCADDrawingVars::DimExe, &TCADDrawingVars::SetDimExe>("DimExe"),
        Accessor<&TCADDrawingVars::DimExo, &TCADDrawingVars::SetDimExo>("DimExo"),
        Field<&TDrawingVarValues::DimSe1>("DimSe1"),
        Field<&TDrawingVarValues::DimSe2>("DimSe2"),
        Accessor<&TCADDrawingVars::DimBlk, &TCADDrawingVars::SetDimBlk>("DimBlk"),
        Accessor<&TCADDrawingVars::DimBlk2, &TCADDrawingVars::SetDimBlk2>("DimBlk2"),
        Accessor<&TCADDrawingVars::DimLdrBlk, &TCADDrawingVars::SetDimLdrBlk>("DimLdrBlk"),
        Accessor<&TCADDrawingVars::DimAsz, &TCADDrawingVars::SetDimAsz>("DimAsz"),
        Accessor<&TCADDrawingVars::DimTsz, &TCADDrawingVars::SetDimTsz>("DimTsz"),
        Accessor<&TCADDrawingVars::DimCen, &TCADDrawingVars::SetDimCen>("DimCen"),
        Accessor<&TCADDrawingVars::DimArcSym, &TCADDrawingVars::SetDimArcSym>("DimArcSym"),
        Accessor<&TCADDrawingVars::DimTxSty, &TCADDrawingVars::SetDimTxSty>("DimTxSty"),
        Accessor<&TCADDrawingVars::DimClrT, &TCADDrawingVars::SetDimClrT>("DimClrT"),
        Accessor<&TCADDrawingVars::DimTxt, &TCADDrawingVars::SetDimTxt>("DimTxt"),
        Accessor<&TCADDrawingVars::DimTad, &TCADDrawingVars::SetDimTad>("DimTad"),
        Accessor<&TCADDrawingVars::DimJust, &TCADDrawingVars::SetDimJust>("DimJust"),
        Accessor<&TCADDrawingVars::DimGap, &TCADDrawingVars::SetDimGap>("DimGap"),
        Field<&TDrawingVarValues::DimTih>("DimTih"),
        Field<&TDrawingVarValues::DimToh>("DimToh"),
        Accessor<&TCADDrawingVars::DimAtFit, &TCADDrawingVars::SetDimAtFit>("DimAtFit"),
        Accessor<&TCADDrawingVars::DimTMove, &TCADDrawingVars::SetDimTMove>("DimTMove"),
        Field<&TDrawingVarValues::DimTix>("DimTix"),
        Field<&TDrawingVarValues::DimTofl>("DimTofl"),
        Field<&TDrawingVarValues::DimSoxd>("DimSoxd"),
        Accessor<&TCADDrawingVars::DimLUnit, &TCADDrawingVars::SetDimLUnit>("DimLUnit"),
        Accessor<&TCADDrawingVars::DimDec, &TCADDrawingVars::SetDimDec>("DimDec"),
        Accessor<&TCADDrawingVars::DimDSep, &TCADDrawingVars::SetDimDSep>("DimDSep"),
        Accessor<&TCADDrawingVars::DimRnd, &TCADDrawingVars::SetDimRnd>("DimRnd"),
        Accessor<&TCADDrawingVars::DimPrefix, &TCADDrawingVars::SetDimPrefix>("DimPrefix"),
        Accessor<&TCADDrawingVars::DimSuffix, &TCADDrawingVars::SetDimSuffix>("DimSuffix"),
        Accessor<&TCADDrawingVars::DimLFac, &TCADDrawingVars::SetDimLFac>("DimLFac"),
        Accessor<&TCADDrawingVars::DimZin, &TCADDrawingVars::SetDimZin>("DimZin"),
        Accessor<&TCADDrawingVars::DimAUnit, &TCADDrawingVars::SetDimAUnit>("DimAUnit"),
        Accessor<&TCADDrawingVars::DimADec, &TCADDrawingVars::SetDimADec>("DimADec"),
        Accessor<&TCADDrawingVars::CurrentColor, &TCADDrawingVars::SetCurrentColor>("CurrentColor"),
        Accessor<&TCADDrawingVars::CurrentLinetype, &TCADDrawingVars::SetCurrentLinetype>("CurrentLinetype"),
        Accessor<&TCADDrawingVars::CurrentLinetypeName, &TCADDrawingVars::SetCurrentLinetypeName>("CurrentLinetypeName"),
        Accessor<&TCADDrawingVars::CurrentLineWidth, &TCADDrawingVars::SetCurrentLineWidth>("CurrentLineWidth"),
        Field<&TDrawingVarValues::CurrentTextStyleName>("CurrentTextStyleName"),
        Field<&TDrawingVarValues::HPName>("HPName"),
        Field<&TDrawingVarValues::HPScale>("HPScale"),
        Field<&TDrawingVarValues::HPAng>("HPAng"),
        Field<&TDrawingVarValues::HPColor>("HPColor"),
        Field<&TDrawingVarValues::HPAssoc>("HPAssoc"),
        Field<&TDrawingVarValues::HPBackgroundColor>("HPBackgroundColor"),
        Field<&TDrawingVarValues::HPTransparency>("HPTransparency"),
        Field<&TDrawingVarValues::HPDrawOrder>("HPDrawOrder"),
        Field<&TDrawingVarValues::HPOriginX>("HPOriginX"),
        Field<&TDrawingVarValues::HPOriginY>("HPOriginY"),
        Field<&TDrawingVarValues::HPOriginMode>("HPOriginMode"),
        Field<&TDrawingVarValues::HPDouble>("HPDouble"),
        Field<&TDrawingVarValues::HPSpace>("HPSpace"),
        Field<&TDrawingVarValues::HPType>("HPType"),
        Field<&TDrawingVarValues::HPBound>("HPBound"),
        Field<&TDrawingVarValues::HPIslandDetection>("HPIslandDetection"),
        Field<&TDrawingVarValues::HPSeparate>("HPSeparate"),
        Field<&TDrawingVarValues::HPMaxLines>("HPMaxLines"),
        Field<&TDrawingVarValues::HPLayer>("HPLayer"),
        Field<&TDrawingVarValues::HPAnnotative>("HPAnnotative"),
        Field<&TDrawingVarValues::CAnnoScale>("CAnnoScale"),
        Field<&TDrawingVarValues::AnnoAllVisible>("AnnoAllVisible"),
    };
    return entries;
}

const TPropEntry* FindEntry(std::string_view name)
{
    static const std::map<std::string, const TPropEntry*, TAsciiCaseLess> index = [] {
        std::map<std::string, const TPropEntry*, TAsciiCaseLess> result;
        for (const TPropEntry& entry : Entries())
            result.emplace(entry.Name, &entry);
        return result;
    }();
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

} // namespace

const std::vector<std::string>& DrawingVarPropNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const TPropEntry& entry : Entries())
            result.push_back(entry.Name);
        return result;
    }();
    return names;
}

bool GetDrawingVarProp(const TCADDrawingVars& vars, std::string_view name, TDrawingVarValue& value)
{
    const TPropEntry* entry = FindEntry(name);
    if (!entry)
        return false;
    value = entry->Get(vars);
    return true;
}

bool SetDrawingVarProp(TCADDrawingVars& vars, std::string_view name, const TDrawingVarValue& value)
{
    const TPropEntry* entry = FindEntry(name);
    return entry && entry->Set(vars, value);
}

} // namespace ordax
