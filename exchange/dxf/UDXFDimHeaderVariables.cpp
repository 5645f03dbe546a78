#include "exchange/dxf/UDXFDimHeaderVariables.h"

#include <iterator>
#include <utility>

namespace ordax {

namespace {

const TDimHeaderVariable DimHeaderVariables[] = {
    {"$DIMPOST", "Prefix", dhkText},
    {"$DIMAPOST", "AltSuffix", dhkText},
    {"$DIMSCALE", "OverallScale", dhkReal},
    {"$DIMASZ", "ArrowSize", dhkReal},
    {"$DIMEXO", "ExtLineOffset", dhkReal},
    {"$DIMDLI", "BaselineSpacing", dhkReal},
    {"$DIMEXE", "ExtLineExtend", dhkReal},
    {"$DIMRND", "RoundOff", dhkReal},
    {"$DIMDLE", "DimLineExtend", dhkReal},
    {"$DIMTP", "TolUpper", dhkReal},
    {"$DIMTM", "TolLower", dhkReal},
    {"$DIMFXL", "FixedLengthValue", dhkReal},
    {"$DIMTXT", "TextHeight", dhkReal},
    {"$DIMCEN", "CenterMarkSize", dhkReal},
    {"$DIMTSZ", "TickSize", dhkReal},
    {"$DIMALTF", "AltScale", dhkReal},
    {"$DIMLFAC", "LinearScale", dhkReal},
    {"$DIMTVP", "TextVerticalPos", dhkReal},
    {"$DIMTFAC", "TolScale", dhkReal},
    {"$DIMGAP", "TextGap", dhkReal},
    {"$DIMALTRND", "AltRoundOff", dhkReal},
    {"$DIMTOL", "TolMode", dhkFlag},
    {"$DIMLIM", "LimMode", dhkFlag},
    {"$DIMTIH", "TextInsideAlign", dhkFlag},
    {"$DIMTOH", "TextOutsideAlign", dhkFlag},
    {"$DIMSE1", "SuppressExtLine1", dhkFlag},
    {"$DIMSE2", "SuppressExtLine2", dhkFlag},
    {"$DIMTAD", "TextVertical", dhkInteger},
    {"$DIMZIN", "ZeroSuppression", dhkInteger},
    {"$DIMAZIN", "AngularZeroSupp", dhkInteger},
    {"$DIMALT", "AltEnabled", dhkFlag},
    {"$DIMALTD", "AltPrecision", dhkInteger},
    {"$DIMTOFL", "ForceDimLineInside", dhkFlag},
    {"$DIMSAH", "SAH", dhkFlag},
    {"$DIMTIX", "ForceTextInside", dhkFlag},
    {"$DIMSOXD", "SuppressArrowsOutside", dhkFlag},
    {"$DIMCLRD", "DimLineColor", dhkColor},
    {"$DIMCLRE", "ExtLineColor", dhkColor},
    {"$DIMCLRT", "TextColor", dhkColor},
    {"$DIMADEC", "AngularPrecision", dhkInteger},
    {"$DIMDEC", "Precision", dhkInteger},
    {"$DIMTDEC", "TolPrecision", dhkInteger},
    {"$DIMALTU", "AltFormat", dhkInteger},
    {"$DIMALTTD", "TolAltPrecision", dhkInteger},
    {"$DIMAUNIT", "AngularFormat", dhkInteger},
    {"$DIMFRAC", "FractionFormat", dhkInteger},
    {"$DIMLUNIT", "UnitFormat", dhkInteger},
    {"$DIMDSEP", "DecimalSeparator", dhkInteger},
    {"$DIMTMOVE", "TextMovement", dhkInteger},
    {"$DIMJUST", "TextHorizontal", dhkInteger},
    {"$DIMSD1", "SuppressDimLine1", dhkFlag},
    {"$DIMSD2", "SuppressDimLine2", dhkFlag},
    {"$DIMTOLJ", "TolVertical", dhkInteger},
    {"$DIMTZIN", "TolZeroSupp", dhkInteger},
    {"$DIMALTZ", "AltZeroSupp", dhkInteger},
    {"$DIMALTTZ", "AltTolZeroSupp", dhkInteger},
    {"$DIMFIT", "LegacyFit", dhkInteger},
    {"$DIMATFIT", "FitOption", dhkInteger},
    {"$DIMUPT", "UPT", dhkFlag},
    {"$DIMARCSYM", "ArcSymbolFormat", dhkInteger},
    {"$DIMFXLON", "FixedLength", dhkFlag},
    {"$DIMTXSTY", "TextStyleName", dhkText},
    {"$DIMLDRBLK", "LeaderBlockName", dhkText},
    {"$DIMBLK", "ArrowBlockName", dhkText},
    {"$DIMBLK1", "ArrowBlock1Name", dhkText},
    {"$DIMBLK2", "ArrowBlock2Name", dhkText},
    {"$DIMLTYPE", "DimLineType", dhkText},
    {"$DIMLTEX1", "ExtLine1Type", dhkText},
    {"$DIMLTEX2", "ExtLine2Type", dhkText},
    {"$DIMLWD", "DimLineWeight", dhkLineweight},
    {"$DIMLWE", "ExtLineWeight", dhkLineweight},
    {"$DIMTXTDIRECTION", "TextDirection", dhkFlag},
    {"$DIMTFILL", "TextFill", dhkInteger},
    {"$DIMTFILLCLR", "TextFillColor", dhkColor},
};

// Group codes of DIMSTYLE records. 5, 6 and 7 name the arrow blocks in R12
// files; later files refer to them by handle (342 to 344).
const std::pair<int32_t, std::string_view> DimStyleGroups[] = {
    {3, "$DIMPOST"},    {4, "$DIMAPOST"},   {5, "$DIMBLK"},      {6, "$DIMBLK1"},     {7, "$DIMBLK2"},
    {40, "$DIMSCALE"},  {41, "$DIMASZ"},    {42, "$DIMEXO"},     {43, "$DIMDLI"},     {44, "$DIMEXE"},
    {45, "$DIMRND"},    {46, "$DIMDLE"},    {47, "$DIMTP"},      {48, "$DIMTM"},      {49, "$DIMFXL"},
    {140, "$DIMTXT"},   {141, "$DIMCEN"},   {142, "$DIMTSZ"},    {143, "$DIMALTF"},   {144, "$DIMLFAC"},
    {145, "$DIMTVP"},   {146, "$DIMTFAC"},  {147, "$DIMGAP"},    {148, "$DIMALTRND"}, {69, "$DIMTFILL"},
    {71, "$DIMTOL"},    {72, "$DIMLIM"},    {73, "$DIMTIH"},     {74, "$DIMTOH"},     {75, "$DIMSE1"},
    {76, "$DIMSE2"},    {77, "$DIMTAD"},    {78, "$DIMZIN"},     {79, "$DIMAZIN"},    {90, "$DIMARCSYM"},
    {170, "$DIMALT"},   {171, "$DIMALTD"},  {172, "$DIMTOFL"},   {173, "$DIMSAH"},    {174, "$DIMTIX"},
    {175, "$DIMSOXD"},  {176, "$DIMCLRD"},  {177, "$DIMCLRE"},   {178, "$DIMCLRT"},   {179, "$DIMADEC"},
    {271, "$DIMDEC"},   {272, "$DIMTDEC"},  {273, "$DIMALTU"},   {274, "$DIMALTTD"},  {275, "$DIMAUNIT"},
    {276, "$DIMFRAC"},  {277, "$DIMLUNIT"}, {278, "$DIMDSEP"},   {279, "$DIMTMOVE"},  {280, "$DIMJUST"},
    {281, "$DIMSD1"},   {282, "$DIMSD2"},   {283, "$DIMTOLJ"},   {284, "$DIMTZIN"},   {285, "$DIMALTZ"},
    {286, "$DIMALTTZ"}, {287, "$DIMFIT"},   {288, "$DIMUPT"},    {289, "$DIMATFIT"},  {290, "$DIMFXLON"},
    {294, "$DIMTXTDIRECTION"}, {371, "$DIMLWD"}, {372, "$DIMLWE"},
};

} // namespace

bool FindDimStyleGroupVariable(int32_t code, TDimHeaderVariable& variable)
{
    for (const auto& [groupCode, name] : DimStyleGroups)
        if (groupCode == code)
            return FindDimHeaderVariable(name, variable);
    return false;
}

bool FindDimHeaderVariable(std::string_view name, TDimHeaderVariable& variable)
{
    for (const TDimHeaderVariable& known : DimHeaderVariables)
        if (known.Name == name) {
            variable = known;
            return true;
        }
    return false;
}

bool FindDimStyleHandleTarget(int32_t code, std::string_view& prefix, std::string_view& property)
{
    static const std::pair<std::string_view, std::string_view> Targets[] = {
        {"S:", "TextStyleName"},   {"B:", "LeaderBlockName"}, {"B:", "ArrowBlockName"}, {"B:", "ArrowBlock1Name"},
        {"B:", "ArrowBlock2Name"}, {"L:", "DimLineType"},     {"L:", "ExtLine1Type"},   {"L:", "ExtLine2Type"},
    };
    constexpr int32_t FirstCode = 340;
    if (code < FirstCode || code >= FirstCode + static_cast<int32_t>(std::size(Targets)))
        return false;
    prefix = Targets[code - FirstCode].first;
    property = Targets[code - FirstCode].second;
    return true;
}

} // namespace ordax
