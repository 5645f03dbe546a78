#include "entities/basic/UCADRectangle.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/ULinetypes.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UPatternWalker.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADLine.h"

#include <cmath>

namespace ordax {

namespace {

constexpr int32_t CornerCount = 4;
constexpr int32_t CentreGrip = 4;
// Which stored corner (vertex 0 or 1) gives corner Ci its x, and which its
// y and z.
constexpr int32_t CornerXFrom[CornerCount] = {0, 1, 1, 0};
constexpr int32_t CornerYFrom[CornerCount] = {0, 0, 1, 1};

constexpr int32_t SubclassGroup = 100;
constexpr int32_t VertexCountGroup = 90;
constexpr int32_t FlagsGroup = 70;
constexpr int32_t ConstantWidthGroup = 43;
constexpr int32_t ElevationGroup = 38;
constexpr int32_t VertexXGroup = 10;
constexpr int32_t VertexYGroup = 20;
constexpr int32_t ClosedFlag = 1;

const TEntityClassRegistration RectangleClass("Rectangle", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADRectangle>(canvas);
});

} // namespace

TCADRectangle::TCADRectangle(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADRectangle::TCADRectangle(TCADCanvas* canvas, const TPoint3D& corner1, const TPoint3D& corner2)
    : TDrawObject(canvas)
{
    AddPoint(corner1);
    AddPoint(corner2);
}

double TCADRectangle::GetWidth() const { return PointCount() < 2 ? 0.0 : std::abs(Points[1].x - Points[0].x); }

double TCADRectangle::GetHeight() const { return PointCount() < 2 ? 0.0 : std::abs(Points[1].y - Points[0].y); }

double TCADRectangle::GetArea() const { return GetWidth() * GetHeight(); }

double TCADRectangle::GetPerimeter() const { return 2.0 * (GetWidth() + GetHeight()); }

TPoint3D TCADRectangle::GetCenter() const
{
    if (PointCount() < 2)
        return ZeroPoint;
    return ScaleVector(AddPoints(Points[0], Points[1]), 0.5);
}

bool TCADRectangle::GetCorners(TPoint3D (&corners)[4]) const
{
    if (PointCount() < 2)
        return false;
    for (int32_t i = 0; i < CornerCount; ++i) {
        const TPoint3D& yz = Points[CornerYFrom[i]];
        corners[i] = TPoint3D{Points[CornerXFrom[i]].x, yz.y, yz.z};
    }
    return true;
}

void TCADRectangle::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    TPoint3D corners[CornerCount];
    if (!GetCorners(corners))
        return;
    TPoint screen[CornerCount];
    for (int32_t i = 0; i < CornerCount; ++i)
        screen[i] = WorldToScreen(corners[i], vp);
    rc.Brush().Style = TBrushStyle::bsClear;
    const double scale = GetLinetypeScaleFactor(vp);
    const TLinetypeEntry* entry = ResolveLinetype(vp.LinetypeList);
    const bool complex = entry != nullptr && entry->IsComplex();
    const TDashView dashes = complex ? TDashView{} : GetDashPattern(vp.LinetypeList);
    for (int32_t i = 0; i < CornerCount; ++i) {
        const TPoint side[2] = {screen[i], screen[(i + 1) % CornerCount]};
        if (complex)
            DrawLinetypeLine(rc, side[0].X, side[0].Y, side[1].X, side[1].Y, entry, scale, vp.TextStyleLibrary);
        else
            DrawDashedLine(rc, side, dashes, scale);
    }
}

std::unique_ptr<TDrawObject> TCADRectangle::Clone() const
{
    auto copy = PointCount() >= 2 ? std::make_unique<TCADRectangle>(GetCanvas(), Points[0], Points[1])
                                  : std::make_unique<TCADRectangle>(GetCanvas());
    CopyPropertiesTo(*copy);
    return copy;
}

std::string TCADRectangle::GetTypeName() const { return "Rectangle"; }

void TCADRectangle::WriteDXF(TDXFWriter& writer)
{
    TPoint3D corners[CornerCount];
    if (!GetCorners(corners))
        return;
    WriteDxfEntityStart(writer, *this, "LWPOLYLINE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbLWPolyline");
    writer.WriteInteger(VertexCountGroup, CornerCount);
    writer.WriteInteger(FlagsGroup, ClosedFlag);
    writer.WriteDouble(ConstantWidthGroup, 0.0);
    writer.WriteDouble(ElevationGroup, corners[0].z);
    for (const TPoint3D& corner : corners) {
        writer.WriteDouble(VertexXGroup, corner.x);
        writer.WriteDouble(VertexYGroup, corner.y);
    }
    WriteDXFFillAsHatch(writer, *this);
}

void TCADRectangle::GetGripPoints(TPoint3DArray& grips) const
{
    grips.clear();
    TPoint3D corners[CornerCount];
    if (!GetCorners(corners))
        return;
    grips.assign(std::begin(corners), std::end(corners));
    grips.push_back(GetCenter());
}

void TCADRectangle::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (PointCount() < 2 || index < 0 || index > CentreGrip)
        return;
    if (index == CentreGrip) {
        const TPoint3D c = GetCenter();
        for (int32_t i = 0; i < 2; ++i) {
            Points[i].x += point.x - c.x;
            Points[i].y += point.y - c.y;
        }
    } else {
        Points[CornerXFrom[index]].x = point.x;
        Points[CornerYFrom[index]].y = point.y;
    }
    RecalcBounds();
    NotifyChanged();
}

void TCADRectangle::GetOutlinePoints(TPoint3DArray& points) const
{
    points.clear();
    TPoint3D corners[CornerCount];
    if (!GetCorners(corners))
        return;
    points.assign(std::begin(corners), std::end(corners));
    points.push_back(corners[0]);
}

void TCADRectangle::Explode(TDrawObjectArray& parts) const
{
    parts.clear();
    TPoint3D corners[CornerCount];
    if (!GetCorners(corners))
        return;
    for (int32_t i = 0; i < CornerCount; ++i) {
        auto side = std::make_unique<TCADLine>(GetCanvas(), corners[i], corners[(i + 1) % CornerCount]);
        side->SetLayer(GetLayer());
        side->color = color;
        side->lineWidth = lineWidth;
        side->SetLinetypeScale(ltScale);
        side->customLt = customLt;
        parts.push_back(std::move(side));
    }
}

} // namespace ordax
