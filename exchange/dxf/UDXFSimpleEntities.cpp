// The readers of the entity records that make one simple entity each:
// lines, arcs, circles, points, texts and attributes, multiline texts,
// ellipses, block references, faces, solids, construction lines and shapes.

#include "exchange/dxf/UDXFReader2018.h"

#include "core/model/UGeometry.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDebugLog.h"
#include "core/model/UTextCompare.h"
#include "core/text/UCADShape.h"
#include "core/text/UMTextParser.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADText.h"
#include "entities/basic/UCADXLine.h"
#include "entities/solids/UCADSectionPlane.h"
#include "entities/solids/UCADSolid.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double DefaultTextHeight = 2.5;
constexpr double FullTurnDegrees = 360.0;
constexpr double MTextDirectionTolerance = 1e-4;
constexpr double DefaultBackgroundScale = 1.5;
constexpr int32_t DefaultBackgroundColorIndex = 7;
constexpr int32_t AttributeInvisible = 1;

double Degrees(double radians) { return radians * DegreesPerRadian; }
double Radians(double degrees) { return degrees * RadiansPerDegree; }

TTextHAlign HorizontalAlignment(int32_t value)
{
    return value >= thaLeft && value <= thaFit ? static_cast<TTextHAlign>(value) : thaLeft;
}

TTextVAlign VerticalAlignment(int32_t value)
{
    return value >= tvaBottom && value <= tvaTop ? static_cast<TTextVAlign>(value) : tvaBaseline;
}

std::string WithoutLineEnds(std::string_view value)
{
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
        value.remove_suffix(1);
    return std::string(value);
}

} // namespace

TPoint3D TDXFReader2018::GetPoint(int32_t code, const TPoint3D& fallback) const
{
    return {GetDouble(code, fallback.x), GetDouble(code + 10, fallback.y), GetDouble(code + 20, fallback.z)};
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadLine(TCADCanvas& canvas)
{
    auto line = std::make_unique<TCADLine>(&canvas, GetPoint(10), GetPoint(11));
    ApplyCommonProperties(*line, canvas);
    return line;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadArc(TCADCanvas& canvas)
{
    const TPoint3D centre = GetPoint(10);
    const double radius = GetDouble(40, 1.0);
    const double start = GetDouble(50, 0.0);
    double sweep = GetDouble(51, FullTurnDegrees) - start;
    if (sweep <= 0.0)
        sweep += FullTurnDegrees;
    TPoint3D points[3];
    for (int32_t i = 0; i < 3; ++i) {
        const double angle = Radians(start + sweep * 0.5 * i);
        points[i] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z};
    }
    auto arc = std::make_unique<TCADArc>(&canvas);
    const TPoint3D extrusion = GetExtrusion();
    if (IsMirroredExtrusion()) {
        for (int32_t i = 2; i >= 0; --i)
            arc->AddPoint(MirrorOcsPoint(points[i], true));
    } else if (IsWorldNormal(extrusion)) {
        for (const TPoint3D& point : points)
            arc->AddPoint(point);
    } else {
        for (const TPoint3D& point : points)
            arc->AddPoint(OcsToWcs(point, extrusion));
        arc->SetNormal(extrusion);
    }
    ApplyCommonProperties(*arc, canvas);
    return arc;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadCircle(TCADCanvas& canvas)
{
    const TPoint3D extrusion = GetExtrusion();
    auto circle =
        std::make_unique<TCADCircle>(&canvas, OcsToWcs(GetPoint(10), extrusion), GetDouble(40, 1.0));
    circle->SetNormal(extrusion.x, extrusion.y, extrusion.z);
    ApplyCommonProperties(*circle, canvas);
    return circle;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadPoint(TCADCanvas& canvas)
{
    auto point = std::make_unique<TCADPoint>(&canvas, MirrorOcsPoint(GetPoint(10), IsMirroredExtrusion()));
    ApplyCommonProperties(*point, canvas);
    return point;
}

std::unique_ptr<TCADText> TDXFReader2018::ReadTextLike(TCADCanvas& canvas, bool attributeDefinition)
{
    const bool mirrored = IsMirroredExtrusion();
    std::string value = GetStr(1);
    if (value.empty() && !attributeDefinition)
        value = GetStr(3);
    auto text = std::make_unique<TCADText>(&canvas, MirrorOcsPoint(GetPoint(10), mirrored), value);
    text->height = GetDouble(40, DefaultTextHeight);
    text->rotation = MirrorOcsAngle(GetDouble(50, 0.0), mirrored);
    text->styleName = GetStr(7, "Standard");
    text->hAlign = HorizontalAlignment(GetInt(72, 0));
    text->vAlign = VerticalAlignment(GetInt(attributeDefinition ? 74 : 73, 0));
    text->AlignPt = MirrorOcsPoint(GetPoint(11), mirrored);
    text->widthFactor = GetDouble(41, 1.0);
    text->obliqueAngle = GetDouble(51, 0.0);
    if (attributeDefinition) {
        text->isAttribDef = true;
        text->attribTag = GetStr(2);
        text->prompt = GetStr(3);
        text->attribDefFlags = GetInt(70, 0);
        text->visible = (text->attribDefFlags & AttributeInvisible) == 0;
    } else {
        text->textGenFlags = GetInt(71, 0);
    }
    ApplyCommonProperties(*text, canvas);
    if (!attributeDefinition)
        text->RecalcBounds();
    return text;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadText(TCADCanvas& canvas) { return ReadTextLike(canvas, false); }

std::unique_ptr<TDrawObject> TDXFReader2018::ReadAttDef(TCADCanvas& canvas) { return ReadTextLike(canvas, true); }

std::unique_ptr<TCADText> TDXFReader2018::ReadAttrib(TCADCanvas& canvas)
{
    const int32_t flags = GetInt(70, 0);
    auto text = std::make_unique<TCADText>(&canvas, GetPoint(10), GetStr(1));
    text->attribTag = GetStr(2);
    text->attribDefFlags = flags;
    text->visible = (flags & AttributeInvisible) == 0;
    text->height = GetDouble(40, DefaultTextHeight);
    text->rotation = GetDouble(50, 0.0);
    text->styleName = GetStr(7, "Standard");
    text->widthFactor = GetDouble(41, 1.0);
    text->obliqueAngle = GetDouble(51, 0.0);
    text->hAlign = HorizontalAlignment(GetInt(72, 0));
    text->vAlign = VerticalAlignment(GetInt(74, 0));
    text->AlignPt = GetPoint(11);
    ApplyCommonProperties(*text, canvas);
    return text;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadMText(TCADCanvas& canvas)
{
    std::string value;
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (GroupCode(i) == 3)
            value += WithoutLineEnds(GroupValue(i));
    const int32_t first = FindCode(1);
    if (first >= 0)
        value += WithoutLineEnds(GroupValue(first));

    if (MTextColumns) {
        const auto column = MTextColumns->find(UpperCaseAscii(GetStr(5)));
        if (column != MTextColumns->end()) {
            column->second->AppendColumnText(value);
            return nullptr;
        }
    }

    auto mtext = std::make_unique<TCADMText>(&canvas, GetPoint(10), value);
    mtext->textHeight = GetDouble(40, DefaultTextHeight);
    mtext->width = GetDouble(41, 0.0);
    mtext->definedHeight = GetDouble(46, 0.0);
    const double directionX = GetDouble(11, 1.0);
    const double directionY = GetDouble(21, 0.0);
    if (std::abs(directionX - 1.0) > MTextDirectionTolerance || std::abs(directionY) > MTextDirectionTolerance) {
        mtext->rotation = Degrees(std::atan2(directionY, directionX));
        DebugLogFmt("DXF", "MTEXT dir=(%.6f,%.6f) \u2192 rot=%.2f", directionX, directionY, mtext->rotation);
    } else
        mtext->rotation = Degrees(GetDouble(50, 0.0));
    mtext->styleName = GetStr(7, "Standard");
    mtext->lineSpacing = GetDouble(44, 1.0);
    mtext->lineSpacingStyle = GetInt(73, 1);
    const int32_t attachment = GetInt(71, 1);
    mtext->attachment =
        attachment >= 1 && attachment <= 9 ? static_cast<TMTextAttachment>(attachment - 1) : maTopLeft;
    if ((GetInt(90, 0) & 1) != 0) {
        mtext->bgFill = true;
        mtext->bgColor = AciToColor(GetInt(63, DefaultBackgroundColorIndex));
        mtext->bgOffset = GetDouble(45, DefaultBackgroundScale);
    }

    std::vector<int32_t> codes(FCodes.begin(), FCodes.end());
    std::vector<std::string> values;
    values.reserve(codes.size());
    for (int32_t i = 0; i < GroupCount(); ++i)
        values.emplace_back(GroupValue(i));
    std::vector<std::string> columnHandles;
    // R12 knows no continuation columns.
    if (!IsR12())
        mtext->ReadDXFColumns(codes, values, columnHandles);
    if (!columnHandles.empty() && !MTextColumns)
        MTextColumns = std::make_unique<std::map<std::string, TCADMText*>>();
    for (const std::string& handle : columnHandles)
        (*MTextColumns)[handle] = mtext.get();

    ApplyCommonProperties(*mtext, canvas);
    mtext->RecalcBounds();
    return mtext;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadEllipse(TCADCanvas& canvas)
{
    const double axisX = GetDouble(11, 1.0);
    const double axisY = GetDouble(21, 0.0);
    const double major = std::hypot(axisX, axisY);
    auto ellipse = std::make_unique<TCADEllipse>(&canvas, GetPoint(10), major, major * GetDouble(40, 1.0),
                                                 Degrees(std::atan2(axisY, axisX)));
    const double start = GetDouble(41, 0.0);
    const double end = GetDouble(42, 2.0 * std::numbers::pi);
    if (IsMirroredExtrusion())
        ellipse->SetParameterRange(-end, -start);
    else
        ellipse->SetParameterRange(start, end);
    ApplyCommonProperties(*ellipse, canvas);
    return ellipse;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadInsert(TCADCanvas& canvas)
{
    const std::string name = GetStr(2);
    if (name.empty())
        return nullptr;
    TPoint3D point = GetPoint(10);
    double scaleX = GetDouble(41, 1.0);
    double scaleZ = GetDouble(43, 1.0);
    double rotation = GetDouble(50, 0.0);
    if (IsMirroredExtrusion()) {
        point.x = -point.x;
        point.z = -point.z;
        scaleX = -scaleX;
        scaleZ = -scaleZ;
        rotation = -rotation;
    }
    auto insert = std::make_unique<TCADInsert>(&canvas, point, name);
    insert->scaleX = scaleX;
    insert->scaleY = GetDouble(42, 1.0);
    insert->scaleZ = scaleZ;
    insert->rotation = rotation;
    insert->columnCount = GetInt(70, 1);
    insert->rowCount = GetInt(71, 1);
    insert->columnSpacing = GetDouble(44, 0.0);
    insert->rowSpacing = GetDouble(45, 0.0);
    ApplyCommonProperties(*insert, canvas);
    return insert;
}

std::unique_ptr<TDrawObject> TDXFReader2018::Read3DFace(TCADCanvas& canvas)
{
    auto face = std::make_unique<TCADFace>(&canvas, GetPoint(10), GetPoint(11),
                                           GetPoint(12), GetPoint(13));
    ApplyCommonProperties(*face, canvas);
    return face;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadSolid(TCADCanvas& canvas)
{
    const bool mirrored = IsMirroredExtrusion();
    const TPoint3D first = MirrorOcsPoint(GetPoint(10), mirrored);
    const TPoint3D second = MirrorOcsPoint(GetPoint(11), mirrored);
    const TPoint3D third = GetPoint(12);
    const TPoint3D fourth = MirrorOcsPoint(GetPoint(13, third), mirrored);
    const TPoint3D thirdSeen = MirrorOcsPoint(third, mirrored);
    std::unique_ptr<TCADSolid> solid =
        fourth.x == thirdSeen.x && fourth.y == thirdSeen.y && fourth.z == thirdSeen.z
        ? TCADSolid::CreateFrom3Points(&canvas, first, second, thirdSeen)
        : TCADSolid::CreateFrom4Points(&canvas, first, second, thirdSeen, fourth);
    solid->thickness = GetDouble(39, 0.0);
    ApplyCommonProperties(*solid, canvas);
    return solid;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadXLine(TCADCanvas& canvas)
{
    const TPoint3D base = GetPoint(10);
    const TPoint3D direction = GetPoint(11);
    auto xline = std::make_unique<TCADXLine>(
        &canvas, base, TPoint3D{base.x + direction.x, base.y + direction.y, base.z + direction.z});
    ApplyCommonProperties(*xline, canvas);
    return xline;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadShape(TCADCanvas& canvas)
{
    auto shape = std::make_unique<TCADShape>(&canvas, GetPoint(10));
    shape->Size = GetDouble(40, 1.0);
    shape->Rotation = GetDouble(50, 0.0);
    shape->WidthFactor = GetDouble(41, 1.0);
    shape->Oblique = GetDouble(51, 0.0);
    shape->ShapeName = GetStr(2);
    int32_t number = 0;
    const char* end = shape->ShapeName.data() + shape->ShapeName.size();
    const auto parsed = std::from_chars(shape->ShapeName.data(), end, number);
    if (parsed.ec == std::errc() && parsed.ptr == end && !shape->ShapeName.empty())
        shape->ShapeNumber = number;
    ApplyCommonProperties(*shape, canvas);
    return shape;
}

// The record the drawing's own section planes write.
std::unique_ptr<TDrawObject> TDXFReader2018::ReadSectionPlane(TCADCanvas& canvas)
{
    auto plane = std::make_unique<TCADSectionPlane>(&canvas);
    ApplyCommonProperties(*plane, canvas);
    plane->PlaneName = GetStr(1);
    plane->SetNormal(GetPoint(10, {0.0, 0.0, 1.0}));
    plane->Offset = GetDouble(40, 0.0);
    plane->Active = GetInt(70, 1) != 0;
    return plane;
}

} // namespace ordax
