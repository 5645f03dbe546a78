// The DIMENSION record (also ARC_DIMENSION and LARGE_RADIAL_DIMENSION): the
// kind from its subclass markers (from the 70 flags in files without them),
// the defining points by their roles, text, block and style, and the style
// overrides the "ACAD" "DSTYLE" extended data carries.

#include "exchange/dxf/UDXFReader2018.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UTextCompare.h"
#include "entities/dimension/UCADDimension.h"
#include "exchange/dxf/UDXFDimHeaderVariables.h"

#include <array>
#include <cmath>

namespace ordax {

namespace {

constexpr int32_t KindMask = 7;
constexpr int32_t OrdinateIsXFlag = 64;
constexpr int32_t UserTextFlag = 128;
constexpr double RightAngle = 90.0;

struct TMarkerKind {
    std::string_view Marker;
    int32_t Kind;
    bool TwoLine;
};

constexpr std::array<TMarkerKind, 9> MarkerKinds{{
    {"AcDbAlignedDimension", dkAligned, false},
    {"AcDbRotatedDimension", dkLinearRotated, false},
    {"AcDb3PointAngularDimension", dkAngular, false},
    {"AcDb2LineAngularDimension", dkAngular, true},
    {"AcDbDiametricDimension", dkDiameter, false},
    {"AcDbRadialDimension", dkRadius, false},
    {"AcDbRadialDimensionLarge", dkJoggedRadius, false},
    {"AcDbOrdinateDimension", dkOrdinate, false},
    {"AcDbArcDimension", dkArcLength, false},
}};

// The kinds files without subclass markers give in the low bits of 70.
constexpr std::array<TMarkerKind, 7> FlagKinds{{
    {"", dkLinearRotated, false},
    {"", dkAligned, false},
    {"", dkAngular, true},
    {"", dkDiameter, false},
    {"", dkRadius, false},
    {"", dkAngular, false},
    {"", dkOrdinate, false},
}};

// A rotated dimension along an axis is kept as the horizontal or vertical kind.
int32_t LinearKind(double rotation)
{
    if (rotation == 0.0)
        return dkLinearHorizontal;
    return std::abs(rotation - RightAngle) < 1e-9 ? dkLinearVertical : dkLinearRotated;
}

} // namespace

std::unique_ptr<TDrawObject> TDXFReader2018::ReadDimension(TCADCanvas& canvas)
{
    auto dimension = std::make_unique<TCADDimension>(&canvas);
    const int32_t flags = GetInt(70, 0);
    TMarkerKind kind = FlagKinds[static_cast<size_t>(std::min(flags & KindMask, 6))];
    int32_t kindMarkerAt = -1;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        if (GroupCode(i) != 100)
            continue;
        const std::string_view marker = TrimmedDxfValue(GroupValue(i));
        for (const TMarkerKind& known : MarkerKinds)
            if (marker == known.Marker) {
                kind = known;
                kindMarkerAt = i;
            }
    }
    const double rotation = GetDouble(50, 0.0);
    dimension->dimType = kind.Kind == dkLinearRotated ? LinearKind(rotation) : kind.Kind;
    dimension->ang2Line = kind.TwoLine;
    dimension->rotationAngle = rotation;
    dimension->ordIsX = (flags & OrdinateIsXFlag) != 0;
    dimension->userText = (flags & UserTextFlag) != 0;
    dimension->ResetDefPoints();
    for (const int32_t role : {10, 11, 13, 14, 15, 16, 17})
        if (FindCode(role) >= 0)
            dimension->SetDefPoint(role, GetPoint(role));
    const std::string text = GetStr(1);
    dimension->textOverride = text == "<>" ? std::string() : text;
    dimension->sourceBlock = GetStr(2);
    dimension->dimStyleName = GetStr(3, "Standard");
    dimension->Measurement = GetDouble(42, 0.0);
    dimension->oblique = GetDouble(52, 0.0);
    dimension->horizDir = GetDouble(51, 0.0);
    dimension->textRot = GetDouble(53, 0.0);
    dimension->attachment = GetInt(71, dimension->attachment);
    dimension->lineSpace = GetInt(72, dimension->lineSpace);
    dimension->lineFactor = GetDouble(41, dimension->lineFactor);
    if (kind.Kind == dkArcLength && kindMarkerAt >= 0) {
        // The arc's angles follow its marker; 40 and 41 before it are the
        // leader length and the line spacing.
        for (int32_t i = kindMarkerAt + 1; i < GroupCount(); ++i) {
            if (GroupCode(i) == 40)
                dimension->arcStart = DxfReal(GroupValue(i), 0.0);
            else if (GroupCode(i) == 41)
                dimension->arcEnd = DxfReal(GroupValue(i), 0.0);
        }
    }
    ApplyCommonProperties(*dimension, canvas);
    ReadDimensionOverrides(*dimension);
    const std::string handle = UpperCaseAscii(GetStr(5));
    dimension->sourceHandle = handle;
    if (!handle.empty())
        DimensionsByHandle[handle] = dimension.get();
    dimension->Modified = false;
    if (!dimension->sourceBlock.empty())
        dimension->srcSnap = dimension->Points;
    return dimension;
}

void TDXFReader2018::ReadDimensionOverrides(TCADDimension& dimension) const
{
    // 1001 "ACAD", 1000 "DSTYLE", 1002 "{", then a 1070 group code and its
    // value pair after pair, up to 1002 "}".
    int32_t at = 0;
    bool found = false;
    for (; at + 2 < GroupCount() && !found; ++at)
        found = GroupCode(at) == 1001 && TrimmedDxfValue(GroupValue(at)) == "ACAD" && GroupCode(at + 1) == 1000
            && UpperCaseAscii(TrimmedDxfValue(GroupValue(at + 1))) == "DSTYLE" && GroupCode(at + 2) == 1002;
    if (!found)
        return;
    for (at += 2; at + 1 < GroupCount(); at += 2) {
        if (GroupCode(at) != 1070)
            break;
        const int32_t code = DxfInt32(GroupValue(at), -1);
        const std::string_view value = GroupValue(at + 1);
        std::string_view prefix;
        std::string_view property;
        TDimHeaderVariable variable;
        if (FindDimStyleHandleTarget(code, prefix, property)) {
            const auto name = HandleNames.find(std::string(prefix) + UpperCaseAscii(TrimmedDxfValue(value)));
            if (name != HandleNames.end())
                dimension.Overrides.SetString(property, name->second);
        } else if (FindDimStyleGroupVariable(code, variable)) {
            switch (variable.Kind) {
            case dhkReal: dimension.Overrides.SetFloat(variable.Property, DxfReal(value, 0.0)); break;
            case dhkColor:
                dimension.Overrides.SetColor(variable.Property, AciIndexToColor(DxfInt32(value, 0)));
                break;
            case dhkText:
            case dhkHandle:
                dimension.Overrides.SetString(variable.Property, std::string(TrimmedDxfValue(value)));
                break;
            default: dimension.Overrides.SetInt(variable.Property, DxfInteger(value, 0)); break;
            }
        }
    }
}

} // namespace ordax
