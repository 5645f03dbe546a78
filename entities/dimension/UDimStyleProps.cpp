#include "entities/dimension/UDimStyleProps.h"

#include "core/model/UCADDimStyle.h"

namespace ordax {

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;
constexpr double RadiansToDegrees = 57.29577951308232;

template <typename T>
struct TNamedField {
    std::string_view Name;
    T TCADDimStyle::*Field;
};

constexpr TNamedField<double> RealFields[] = {
    {"OverallScale", &TCADDimStyle::dimScale},
    {"ArrowSize", &TCADDimStyle::dimAsz},
    {"ExtLineOffset", &TCADDimStyle::dimExo},
    {"BaselineSpacing", &TCADDimStyle::dimDli},
    {"ExtLineExtend", &TCADDimStyle::dimExe},
    {"RoundOff", &TCADDimStyle::dimRnd},
    {"DimLineExtend", &TCADDimStyle::dimDle},
    {"TolUpper", &TCADDimStyle::dimTp},
    {"TolLower", &TCADDimStyle::dimTm},
    {"FixedLengthValue", &TCADDimStyle::dimFxl},
    {"TextHeight", &TCADDimStyle::dimTxt},
    {"CenterMarkSize", &TCADDimStyle::dimCen},
    {"TickSize", &TCADDimStyle::dimTsz},
    {"AltScale", &TCADDimStyle::dimAltF},
    {"LinearScale", &TCADDimStyle::dimLFac},
    {"TextVerticalPos", &TCADDimStyle::dimTvp},
    {"TolScale", &TCADDimStyle::dimTFac},
    {"TextGap", &TCADDimStyle::dimGap},
    {"AltRoundOff", &TCADDimStyle::dimAltRnd},
    {"JogAngle", &TCADDimStyle::dimJogAng},
    {"BreakSize", &TCADDimStyle::dimBreak},
    {"JogHeightFactor", &TCADDimStyle::dimJag},
    {"SubUnitFactor", &TCADDimStyle::dimMzf},
    {"AltSubUnitFactor", &TCADDimStyle::dimAltMzf},
};

constexpr TNamedField<int32_t> IntFields[] = {
    {"TextVertical", &TCADDimStyle::dimTad},
    {"ZeroSuppression", &TCADDimStyle::dimZin},
    {"AngularZeroSupp", &TCADDimStyle::dimAzin},
    {"AltPrecision", &TCADDimStyle::dimAltD},
    {"AngularPrecision", &TCADDimStyle::dimADec},
    {"Precision", &TCADDimStyle::dimDec},
    {"TolPrecision", &TCADDimStyle::dimTDec},
    {"AltFormat", &TCADDimStyle::dimAltU},
    {"TolAltPrecision", &TCADDimStyle::dimAltTD},
    {"AngularFormat", &TCADDimStyle::dimAUnit},
    {"FractionFormat", &TCADDimStyle::dimFrac},
    {"UnitFormat", &TCADDimStyle::dimLUnit},
    {"TextMovement", &TCADDimStyle::dimTMove},
    {"TextHorizontal", &TCADDimStyle::dimJust},
    {"TolVertical", &TCADDimStyle::dimTolJ},
    {"TolZeroSupp", &TCADDimStyle::dimTZin},
    {"AltTolZeroSupp", &TCADDimStyle::dimAltTZ},
    {"AltZeroSupp", &TCADDimStyle::dimAltZ},
    {"FitOption", &TCADDimStyle::dimAtFit},
    {"TextFill", &TCADDimStyle::dimTFill},
    {"TextDirection", &TCADDimStyle::dimTxtDirection},
    {"StandardFlags", &TCADDimStyle::StandardFlags},
    {"DimLineWeight", &TCADDimStyle::dimLwd},
    {"ExtLineWeight", &TCADDimStyle::dimLwe},
};

constexpr TNamedField<bool> BoolFields[] = {
    {"TolMode", &TCADDimStyle::dimTol},
    {"LimMode", &TCADDimStyle::dimLim},
    {"TextInsideAlign", &TCADDimStyle::dimTih},
    {"TextOutsideAlign", &TCADDimStyle::dimToh},
    {"SuppressExtLine1", &TCADDimStyle::dimSe1},
    {"SuppressExtLine2", &TCADDimStyle::dimSe2},
    {"AltEnabled", &TCADDimStyle::dimAlt},
    {"ForceTextInside", &TCADDimStyle::dimTix},
    {"SAH", &TCADDimStyle::dimSah},
    {"ForceDimLineInside", &TCADDimStyle::dimTofl},
    {"SuppressArrowsOutside", &TCADDimStyle::dimSoxd},
    {"SuppressDimLine1", &TCADDimStyle::dimSd1},
    {"SuppressDimLine2", &TCADDimStyle::dimSd2},
    {"UPT", &TCADDimStyle::dimUpt},
    {"FixedLength", &TCADDimStyle::dimFxlOn},
    {"TolAlignOperators", &TCADDimStyle::dimTAln},
    {"Annotative", &TCADDimStyle::annotative},
};

constexpr TNamedField<int32_t> ColorFields[] = {
    {"DimLineColor", &TCADDimStyle::dimClrD},
    {"ExtLineColor", &TCADDimStyle::dimClrE},
    {"TextColor", &TCADDimStyle::dimClrT},
    {"TextFillColor", &TCADDimStyle::dimTFillClr},
};

constexpr TNamedField<std::string> StringFields[] = {
    {"Prefix", &TCADDimStyle::prefix},
    {"Suffix", &TCADDimStyle::suffix},
    {"AltPrefix", &TCADDimStyle::altPrefix},
    {"AltSuffix", &TCADDimStyle::altSuffix},
    {"ArrowBlockName", &TCADDimStyle::dimBlkName},
    {"ArrowBlock1Name", &TCADDimStyle::dimBlk1Name},
    {"ArrowBlock2Name", &TCADDimStyle::dimBlk2Name},
    {"LeaderBlockName", &TCADDimStyle::dimLdrBlkName},
    {"TextStyleName", &TCADDimStyle::dimTxSty},
    {"DimLineType", &TCADDimStyle::dimLtype},
    {"ExtLine1Type", &TCADDimStyle::dimLtex1},
    {"ExtLine2Type", &TCADDimStyle::dimLtex2},
    {"SubUnitSuffix", &TCADDimStyle::dimMzs},
    {"AltSubUnitSuffix", &TCADDimStyle::dimAltMzs},
    {"TextStyleHandle", &TCADDimStyle::TextStyleHandle},
    {"LeaderArrowHandle", &TCADDimStyle::LeaderArrowHandle},
    {"ArrowBlockHandle", &TCADDimStyle::ArrowBlockHandle},
    {"ArrowBlock1Handle", &TCADDimStyle::ArrowBlock1Handle},
    {"ArrowBlock2Handle", &TCADDimStyle::ArrowBlock2Handle},
    {"DimLineTypeHandle", &TCADDimStyle::DimLineTypeHandle},
    {"ExtLine1TypeHandle", &TCADDimStyle::ExtLine1TypeHandle},
    {"ExtLine2TypeHandle", &TCADDimStyle::ExtLine2TypeHandle},
};

template <typename T, size_t N>
T TCADDimStyle::*FindField(const TNamedField<T> (&table)[N], std::string_view name)
{
    for (const TNamedField<T>& row : table)
        if (row.Name == name)
            return row.Field;
    return nullptr;
}

// The fit codes of old files: 0 to 3 are fit options, 4 and 5 text movements.
void SetLegacyFit(TCADDimStyle& style, int64_t value)
{
    if (value >= 0 && value <= 3)
        style.dimAtFit = static_cast<int32_t>(value);
    else if (value == 4)
        style.dimTMove = 1;
    else if (value == 5)
        style.dimTMove = 2;
}

constexpr std::string_view PrefixSuffixMarker = "<>";
constexpr std::string_view PostTextMarker = "[]";

} // namespace

bool SetDimStyleReal(TCADDimStyle& style, std::string_view name, double value)
{
    if (name == "JogAngleDeg") {
        style.dimJogAng = value * DegreesToRadians;
        return true;
    }
    if (double TCADDimStyle::*field = FindField(RealFields, name)) {
        style.*field = value;
        return true;
    }
    return false;
}

bool GetDimStyleReal(const TCADDimStyle& style, std::string_view name, double& value)
{
    value = 0.0;
    if (name == "JogAngleDeg") {
        value = style.dimJogAng * RadiansToDegrees;
        return true;
    }
    if (double TCADDimStyle::*field = FindField(RealFields, name)) {
        value = style.*field;
        return true;
    }
    return false;
}

bool SetDimStyleInt(TCADDimStyle& style, std::string_view name, int64_t value)
{
    if (int32_t TCADDimStyle::*field = FindField(IntFields, name)) {
        style.*field = static_cast<int32_t>(value);
        return true;
    }
    if (bool TCADDimStyle::*field = FindField(BoolFields, name)) {
        style.*field = value != 0;
        return true;
    }
    if (name == "ArcSymbolFormat")
        style.SetDimArcSym(static_cast<int32_t>(value));
    else if (name == "DecimalSeparator") {
        if (value >= 1 && value <= 127)
            style.dimDSep = static_cast<char>(value);
    } else if (name == "LegacyTextFill")
        style.dimTFill = static_cast<int32_t>(value);
    else if (name == "LegacyFit")
        SetLegacyFit(style, value);
    else if (name != "LegacyDimUnit")
        return false;
    return true;
}

bool GetDimStyleInt(const TCADDimStyle& style, std::string_view name, int64_t& value)
{
    value = 0;
    if (name == "SAH")
        value = style.ArrowsDiffer() ? 1 : 0;
    else if (int32_t TCADDimStyle::*field = FindField(IntFields, name))
        value = style.*field;
    else if (bool TCADDimStyle::*flag = FindField(BoolFields, name))
        value = style.*flag ? 1 : 0;
    else if (name == "ArcSymbolFormat")
        value = style.GetDimArcSym();
    else if (name == "DecimalSeparator")
        value = static_cast<unsigned char>(style.dimDSep);
    else
        return false;
    return true;
}

bool SetDimStyleColor(TCADDimStyle& style, std::string_view name, int32_t value)
{
    if (int32_t TCADDimStyle::*field = FindField(ColorFields, name)) {
        style.*field = value;
        return true;
    }
    return false;
}

bool GetDimStyleColor(const TCADDimStyle& style, std::string_view name, int32_t& value)
{
    value = 0;
    if (int32_t TCADDimStyle::*field = FindField(ColorFields, name)) {
        value = style.*field;
        return true;
    }
    return false;
}

bool SetDimStyleString(TCADDimStyle& style, std::string_view name, const std::string& value)
{
    if (std::string TCADDimStyle::*field = FindField(StringFields, name)) {
        style.*field = value;
        return true;
    }
    return false;
}

bool GetDimStyleString(const TCADDimStyle& style, std::string_view name, std::string& value)
{
    value.clear();
    if (std::string TCADDimStyle::*field = FindField(StringFields, name)) {
        value = style.*field;
        return true;
    }
    return false;
}

void SplitAtMarker(std::string_view text, std::string_view marker, std::string& before, std::string& after)
{
    const size_t at = marker.empty() ? std::string_view::npos : text.find(marker);
    if (at == std::string_view::npos) {
        before.clear();
        after.assign(text);
        return;
    }
    before.assign(text.substr(0, at));
    after.assign(text.substr(at + marker.size()));
}

std::string JoinAtMarker(std::string_view before, std::string_view after, std::string_view marker)
{
    if (before.empty())
        return std::string(after);
    std::string text(before);
    text.append(marker);
    text.append(after);
    return text;
}

void SplitDimPrefixSuffix(std::string_view text, std::string& prefix, std::string& suffix)
{
    SplitAtMarker(text, PrefixSuffixMarker, prefix, suffix);
}

std::string JoinDimPrefixSuffix(std::string_view prefix, std::string_view suffix)
{
    return JoinAtMarker(prefix, suffix, PrefixSuffixMarker);
}

void SplitDimPostText(std::string_view text, std::string& prefix, std::string& suffix)
{
    SplitAtMarker(text, PostTextMarker, prefix, suffix);
}

std::string JoinDimPostText(std::string_view prefix, std::string_view suffix)
{
    return JoinAtMarker(prefix, suffix, PostTextMarker);
}

} // namespace ordax
