#include "entities/dimension/UDimOverrides.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UTextCompare.h"
#include "entities/dimension/UDimStyleProps.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace ordax {

namespace {

constexpr double RealTolerance = 1e-9;
constexpr std::string_view CommonArrowName = "ArrowBlockName";
constexpr std::string_view FirstArrowName = "ArrowBlock1Name";
constexpr std::string_view SecondArrowName = "ArrowBlock2Name";
constexpr std::string_view LeaderArrowName = "LeaderBlockName";
constexpr std::string_view SeparateArrowsName = "SAH";

// The 43 settings in record order: the property name they have in the map
// and in the style, the map kind of the value, then the flag and the value.
// The C++ type of the value tells the rest (Booleans, the separator
// character, arrow kinds).
template <typename TRecord, typename TVisit>
void VisitDimOverrideRows(TRecord& r, TVisit&& visit)
{
    visit("DimLineColor", dokColor, r.ovrDimClrD, r.dimClrD);
    visit("DimLineWeight", dokInt, r.ovrDimLwd, r.dimLwd);
    visit("DimLineExtend", dokFloat, r.ovrDimDle, r.dimDle);
    visit("BaselineSpacing", dokFloat, r.ovrDimDli, r.dimDli);
    visit("SuppressDimLine1", dokInt, r.ovrDimSd1, r.dimSd1);
    visit("SuppressDimLine2", dokInt, r.ovrDimSd2, r.dimSd2);
    visit("ExtLineColor", dokColor, r.ovrDimClrE, r.dimClrE);
    visit("ExtLineWeight", dokInt, r.ovrDimLwe, r.dimLwe);
    visit("ExtLineExtend", dokFloat, r.ovrDimExe, r.dimExe);
    visit("ExtLineOffset", dokFloat, r.ovrDimExo, r.dimExo);
    visit("SuppressExtLine1", dokInt, r.ovrDimSe1, r.dimSe1);
    visit("SuppressExtLine2", dokInt, r.ovrDimSe2, r.dimSe2);
    visit(FirstArrowName, dokString, r.ovrDimBlk, r.dimBlk);
    visit(SecondArrowName, dokString, r.ovrDimBlk2, r.dimBlk2);
    visit(LeaderArrowName, dokString, r.ovrDimLdrBlk, r.dimLdrBlk);
    visit("ArrowSize", dokFloat, r.ovrDimAsz, r.dimAsz);
    visit("TickSize", dokFloat, r.ovrDimTsz, r.dimTsz);
    visit("CenterMarkSize", dokFloat, r.ovrDimCen, r.dimCen);
    visit("ArcSymbolFormat", dokInt, r.ovrDimArcSym, r.dimArcSym);
    visit("TextStyleName", dokString, r.ovrDimTxSty, r.dimTxSty);
    visit("TextColor", dokColor, r.ovrDimClrT, r.dimClrT);
    visit("TextHeight", dokFloat, r.ovrDimTxt, r.dimTxt);
    visit("TextVertical", dokInt, r.ovrDimTad, r.dimTad);
    visit("TextHorizontal", dokInt, r.ovrDimJust, r.dimJust);
    visit("TextGap", dokFloat, r.ovrDimGap, r.dimGap);
    visit("TextInsideAlign", dokInt, r.ovrDimTih, r.dimTih);
    visit("TextOutsideAlign", dokInt, r.ovrDimToh, r.dimToh);
    visit("FitOption", dokInt, r.ovrDimAtFit, r.dimAtFit);
    visit("TextMovement", dokInt, r.ovrDimTMove, r.dimTMove);
    visit("ForceTextInside", dokInt, r.ovrDimTix, r.dimTix);
    visit("ForceDimLineInside", dokInt, r.ovrDimTofl, r.dimTofl);
    visit("SuppressArrowsOutside", dokInt, r.ovrDimSoxd, r.dimSoxd);
    visit("OverallScale", dokFloat, r.ovrDimScale, r.dimScale);
    visit("UnitFormat", dokInt, r.ovrDimLUnit, r.dimLUnit);
    visit("Precision", dokInt, r.ovrDimDec, r.dimDec);
    visit("DecimalSeparator", dokInt, r.ovrDimDSep, r.dimDSep);
    visit("RoundOff", dokFloat, r.ovrDimRnd, r.dimRnd);
    visit("Prefix", dokString, r.ovrDimPrefix, r.dimPrefix);
    visit("Suffix", dokString, r.ovrDimSuffix, r.dimSuffix);
    visit("LinearScale", dokFloat, r.ovrDimLFac, r.dimLFac);
    visit("ZeroSuppression", dokInt, r.ovrDimZin, r.dimZin);
    visit("AngularFormat", dokInt, r.ovrDimAUnit, r.dimAUnit);
    visit("AngularPrecision", dokInt, r.ovrDimADec, r.dimADec);
}

// The record's values are the drawing variables; every flag is clear.
void RecordFromDrawingVars(const TCADDrawingVars& v, TDimOverrides& r)
{
    r.dimClrD = v.DimClrD();
    r.dimLwd = v.DimLwd();
    r.dimDle = v.DimDle();
    r.dimDli = v.DimDli();
    r.dimSd1 = v.DimSd1;
    r.dimSd2 = v.DimSd2;
    r.dimClrE = v.DimClrE();
    r.dimLwe = v.DimLwe();
    r.dimExe = v.DimExe();
    r.dimExo = v.DimExo();
    r.dimSe1 = v.DimSe1;
    r.dimSe2 = v.DimSe2;
    r.dimBlk = static_cast<TDimArrowHead>(v.DimBlk());
    r.dimBlk2 = static_cast<TDimArrowHead>(v.DimBlk2());
    r.dimLdrBlk = static_cast<TDimArrowHead>(v.DimLdrBlk());
    r.dimAsz = v.DimAsz();
    r.dimTsz = v.DimTsz();
    r.dimCen = v.DimCen();
    r.dimArcSym = v.DimArcSym();
    r.dimTxSty = v.DimTxSty();
    r.dimClrT = v.DimClrT();
    r.dimTxt = v.DimTxt();
    r.dimTad = v.DimTad();
    r.dimJust = v.DimJust();
    r.dimGap = v.DimGap();
    r.dimTih = v.DimTih;
    r.dimToh = v.DimToh;
    r.dimAtFit = v.DimAtFit();
    r.dimTMove = v.DimTMove();
    r.dimTix = v.DimTix;
    r.dimTofl = v.DimTofl;
    r.dimSoxd = v.DimSoxd;
    r.dimScale = v.DimScale();
    r.dimLUnit = v.DimLUnit();
    r.dimDec = v.DimDec();
    r.dimDSep = v.DimDSep();
    r.dimRnd = v.DimRnd();
    r.dimPrefix = v.DimPrefix();
    r.dimSuffix = v.DimSuffix();
    r.dimLFac = v.DimLFac();
    r.dimZin = v.DimZin();
    r.dimAUnit = v.DimAUnit();
    r.dimADec = v.DimADec();
}

template <typename TStyle>
auto& StyleArrow(TStyle& style, std::string_view name)
{
    if (name == FirstArrowName)
        return style.dimBlk1;
    if (name == SecondArrowName)
        return style.dimBlk2;
    return style.dimLdrBlk;
}

template <typename T>
T ReadStyleSetting(const TCADDimStyle& style, std::string_view name, TDimOverrideKind kind)
{
    if constexpr (std::is_same_v<T, TDimArrowHead>) {
        return StyleArrow(style, name);
    } else if constexpr (std::is_same_v<T, double>) {
        double value = 0.0;
        GetDimStyleReal(style, name, value);
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string value;
        GetDimStyleString(style, name, value);
        return value;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (kind == dokColor) {
            int32_t color = 0;
            GetDimStyleColor(style, name, color);
            return color;
        }
        int64_t value = 0;
        GetDimStyleInt(style, name, value);
        return static_cast<int32_t>(value);
    } else {
        // Booleans read as 0 or 1, the separator as its character code.
        int64_t value = 0;
        GetDimStyleInt(style, name, value);
        return static_cast<T>(value);
    }
}

template <typename T>
void WriteStyleSetting(TCADDimStyle& style, std::string_view name, TDimOverrideKind kind, const T& value)
{
    if constexpr (std::is_same_v<T, TDimArrowHead>)
        StyleArrow(style, name) = value;
    else if constexpr (std::is_same_v<T, double>)
        SetDimStyleReal(style, name, value);
    else if constexpr (std::is_same_v<T, std::string>)
        SetDimStyleString(style, name, value);
    else if constexpr (std::is_same_v<T, bool>)
        SetDimStyleInt(style, name, value ? 1 : 0);
    else if constexpr (std::is_same_v<T, char>)
        // Any character the record holds, not only those the named setter
        // takes from files.
        style.dimDSep = value;
    else if (kind == dokColor)
        SetDimStyleColor(style, name, value);
    else
        SetDimStyleInt(style, name, value);
}

template <typename T>
bool Differs(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, double>)
        return std::fabs(a - b) > RealTolerance;
    else
        return a != b;
}

// The block name of a user's arrowhead is not in the record; the map entry
// that named it (the end's own, or for the ends the common one) keeps it, so
// that reading and writing back a record loses no user arrowhead.
std::string ArrowEntryText(const TDimOverrideMap& map, std::string_view name, TDimArrowHead kind)
{
    if (kind != ahUser)
        return DimArrowBlockName(kind);
    std::string blockName;
    TDimArrowHead named = ahClosedFilled;
    for (const std::string_view source : {name, name == LeaderArrowName ? name : CommonArrowName})
        if (map.TryGetString(source, blockName) && !DimArrowFromBlockName(blockName, named))
            return blockName;
    return std::string();
}

template <typename T>
void PutMapValue(TDimOverrideMap& map, std::string_view name, TDimOverrideKind kind, const T& value)
{
    if constexpr (std::is_same_v<T, TDimArrowHead>)
        map.SetString(name, ArrowEntryText(map, name, value));
    else if constexpr (std::is_same_v<T, double>)
        map.SetFloat(name, value);
    else if constexpr (std::is_same_v<T, std::string>)
        map.SetString(name, value);
    else if constexpr (std::is_same_v<T, bool>)
        map.SetInt(name, value ? 1 : 0);
    else if constexpr (std::is_same_v<T, char>)
        map.SetInt(name, static_cast<unsigned char>(value));
    else if (kind == dokColor)
        map.SetColor(name, value);
    else
        map.SetInt(name, value);
}

// Arrowheads are read apart, after the common name.
template <typename T>
bool TakeMapValue(const TDimOverrideMap& map, std::string_view name, TDimOverrideKind kind, T& value)
{
    if constexpr (std::is_same_v<T, TDimArrowHead>) {
        return false;
    } else if constexpr (std::is_same_v<T, double>) {
        return map.TryGetFloat(name, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return map.TryGetString(name, value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (kind == dokColor)
            return map.TryGetColor(name, value);
        int64_t number = 0;
        const bool found = map.TryGetInt(name, number);
        if (found)
            value = static_cast<int32_t>(number);
        return found;
    } else {
        int64_t number = 0;
        if (!map.TryGetInt(name, number))
            return false;
        if constexpr (std::is_same_v<T, char>) {
            if (number < 1 || number > 255)
                return false;
            value = static_cast<char>(static_cast<unsigned char>(number));
        } else {
            value = number != 0;
        }
        return true;
    }
}

bool ArrowFromMap(const TDimOverrideMap& map, std::string_view name, TDimArrowHead& kind)
{
    std::string blockName;
    if (!map.TryGetString(name, blockName))
        return false;
    DimArrowFromBlockName(blockName, kind);
    return true;
}

bool IsArrowSettingName(std::string_view name)
{
    for (const std::string_view arrowName :
         {CommonArrowName, FirstArrowName, SecondArrowName, LeaderArrowName, SeparateArrowsName})
        if (SameTextAscii(name, arrowName))
            return true;
    return false;
}

} // namespace

// ---- The record ---------------------------------------------------------------------------------

void ClearDimOverrides(TDimOverrides& overrides)
{
    VisitDimOverrideRows(overrides, [](std::string_view, TDimOverrideKind, bool& flag, auto& value) {
        flag = false;
        value = {};
    });
    overrides.dimDSep = '.';
}

void ComputeDimOverrides(TDimOverrides& overrides, const TCADDrawingVars* vars, const TCADDimStyle* style)
{
    ClearDimOverrides(overrides);
    if (vars == nullptr || style == nullptr)
        return;
    RecordFromDrawingVars(*vars, overrides);
    VisitDimOverrideRows(overrides, [style](std::string_view name, TDimOverrideKind kind, bool& flag, auto& value) {
        using T = std::remove_reference_t<decltype(value)>;
        flag = Differs(value, ReadStyleSetting<T>(*style, name, kind));
        if (!flag)
            value = {};
    });
    if (!overrides.ovrDimDSep)
        overrides.dimDSep = '.';
}

void ApplyDimOverrides(TCADDimStyle* style, const TDimOverrides& overrides)
{
    if (style == nullptr)
        return;
    VisitDimOverrideRows(overrides, [style](std::string_view name, TDimOverrideKind kind, bool flag, const auto& value) {
        if (flag)
            WriteStyleSetting(*style, name, kind, value);
    });
}

bool HasDimOverrides(const TDimOverrides& overrides)
{
    bool any = false;
    VisitDimOverrideRows(overrides,
                         [&any](std::string_view, TDimOverrideKind, bool flag, const auto&) { any = any || flag; });
    return any;
}

// ---- Record and map -------------------------------------------------------------------------------

void DimOverridesToMap(const TDimOverrides& overrides, TDimOverrideMap& map)
{
    VisitDimOverrideRows(overrides, [&](std::string_view name, TDimOverrideKind kind, bool flag, const auto& value) {
        if (flag)
            PutMapValue(map, name, kind, value);
        else
            map.Remove(name);
        if (name == LeaderArrowName) {
            map.Remove(CommonArrowName);
            if (overrides.ovrDimBlk || overrides.ovrDimBlk2)
                map.SetInt(SeparateArrowsName, 1);
            else
                map.Remove(SeparateArrowsName);
        }
    });
}

void DimOverridesFromMap(const TDimOverrideMap& map, TDimOverrides& overrides)
{
    ClearDimOverrides(overrides);
    VisitDimOverrideRows(overrides, [&map](std::string_view name, TDimOverrideKind kind, bool& flag, auto& value) {
        flag = TakeMapValue(map, name, kind, value);
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, int32_t>)
            if (!flag && kind == dokColor)
                value = DimOverrideNoColor;
    });
    TDimArrowHead common = ahClosedFilled;
    if (ArrowFromMap(map, CommonArrowName, common)) {
        overrides.ovrDimBlk = true;
        overrides.dimBlk = common;
        overrides.ovrDimBlk2 = true;
        overrides.dimBlk2 = common;
    }
    overrides.ovrDimBlk = ArrowFromMap(map, FirstArrowName, overrides.dimBlk) || overrides.ovrDimBlk;
    overrides.ovrDimBlk2 = ArrowFromMap(map, SecondArrowName, overrides.dimBlk2) || overrides.ovrDimBlk2;
    overrides.ovrDimLdrBlk = ArrowFromMap(map, LeaderArrowName, overrides.dimLdrBlk);
}

// ---- The map ------------------------------------------------------------------------------------

void TDimOverrideMap::Assign(const TDimOverrideMap* source)
{
    if (source == nullptr)
        FEntries.clear();
    else if (source != this)
        FEntries = source->FEntries;
}

int32_t TDimOverrideMap::IndexOf(std::string_view name) const
{
    for (size_t i = 0; i < FEntries.size(); ++i)
        if (SameTextAscii(FEntries[i].Name, name))
            return static_cast<int32_t>(i);
    return -1;
}

TDimOverrideEntry& TDimOverrideMap::Put(std::string_view name, TDimOverrideKind kind)
{
    const int32_t index = IndexOf(name);
    TDimOverrideEntry& entry =
        index >= 0 ? FEntries[static_cast<size_t>(index)] : FEntries.emplace_back(TDimOverrideEntry{});
    entry.Name.assign(name);
    entry.Kind = kind;
    return entry;
}

const TDimOverrideEntry* TDimOverrideMap::Find(std::string_view name, TDimOverrideKind kind) const
{
    const int32_t index = IndexOf(name);
    if (index < 0 || FEntries[static_cast<size_t>(index)].Kind != kind)
        return nullptr;
    return &FEntries[static_cast<size_t>(index)];
}

void TDimOverrideMap::SetFloat(std::string_view name, double value) { Put(name, dokFloat).FloatValue = value; }

void TDimOverrideMap::SetInt(std::string_view name, int64_t value) { Put(name, dokInt).IntValue = value; }

void TDimOverrideMap::SetString(std::string_view name, const std::string& value)
{
    Put(name, dokString).StrValue = value;
}

void TDimOverrideMap::SetColor(std::string_view name, int32_t value) { Put(name, dokColor).ColorValue = value; }

bool TDimOverrideMap::TryGetFloat(std::string_view name, double& value) const
{
    const TDimOverrideEntry* entry = Find(name, dokFloat);
    value = entry != nullptr ? entry->FloatValue : 0.0;
    return entry != nullptr;
}

bool TDimOverrideMap::TryGetInt(std::string_view name, int64_t& value) const
{
    const TDimOverrideEntry* entry = Find(name, dokInt);
    value = entry != nullptr ? entry->IntValue : 0;
    return entry != nullptr;
}

bool TDimOverrideMap::TryGetString(std::string_view name, std::string& value) const
{
    const TDimOverrideEntry* entry = Find(name, dokString);
    if (entry != nullptr)
        value = entry->StrValue;
    else
        value.clear();
    return entry != nullptr;
}

bool TDimOverrideMap::TryGetColor(std::string_view name, int32_t& value) const
{
    const TDimOverrideEntry* entry = Find(name, dokColor);
    value = entry != nullptr ? entry->ColorValue : DimOverrideNoColor;
    return entry != nullptr;
}

void TDimOverrideMap::Remove(std::string_view name)
{
    const int32_t index = IndexOf(name);
    if (index >= 0)
        FEntries.erase(FEntries.begin() + index);
}

void TDimOverrideMap::ApplyToStyle(TCADDimStyle* style) const
{
    if (style == nullptr)
        return;
    const TDimArrowHead first = style->dimBlk1;
    const TDimArrowHead second = style->dimBlk2;
    const TDimArrowHead leader = style->dimLdrBlk;
    bool arrowsTouched = false;
    for (const TDimOverrideEntry& entry : FEntries) {
        switch (entry.Kind) {
        case dokFloat: SetDimStyleReal(*style, entry.Name, entry.FloatValue); break;
        case dokInt: SetDimStyleInt(*style, entry.Name, entry.IntValue); break;
        case dokString:
            if (SameTextAscii(entry.Name, "Prefix") && entry.StrValue.find("<>") != std::string::npos)
                SplitDimPrefixSuffix(entry.StrValue, style->prefix, style->suffix);
            else
                SetDimStyleString(*style, entry.Name, entry.StrValue);
            break;
        case dokColor: SetDimStyleColor(*style, entry.Name, entry.ColorValue); break;
        }
        arrowsTouched = arrowsTouched || IsArrowSettingName(entry.Name);
    }
    if (!arrowsTouched)
        return;
    // The block names the map leaves alone are brought in line with the
    // kinds the style had, so re-deriving changes only what the map changed.
    const std::pair<std::string_view, TDimArrowHead> kept[] = {
        {CommonArrowName, first}, {FirstArrowName, first}, {SecondArrowName, second}, {LeaderArrowName, leader}};
    for (const auto& [name, kind] : kept)
        if (!Contains(name) && kind != ahUser)
            SetDimStyleString(*style, name, DimArrowBlockName(kind));
    style->ResolveArrowKinds();
}

} // namespace ordax
