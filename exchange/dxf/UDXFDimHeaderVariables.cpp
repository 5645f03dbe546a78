#include "exchange/dxf/UDXFDimHeaderVariables.h"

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

} // namespace

bool FindDimHeaderVariable(std::string_view name, TDimHeaderVariable& variable)
{
    for (const TDimHeaderVariable& known : DimHeaderVariables)
        if (known.Name == name) {
            variable = known;
            return true;
        }
    return false;
}

} // namespace ordax
