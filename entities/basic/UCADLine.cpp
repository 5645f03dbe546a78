#include "entities/basic/UCADLine.h"

#include "core/model/UCurveSampling.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/ULinetypes.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UBatchSegments.h"
#include "core/text/UPatternWalker.h"

namespace ordax {

namespace {

constexpr int32_t SubclassGroup = 100;
constexpr int32_t ThicknessGroup = 39;
constexpr int32_t StartPointGroup = 10;
constexpr int32_t EndPointGroup = 11;

const TEntityClassRegistration LineClass("Line", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADLine>(canvas);
});

bool LineSegments(const TCADLine& line, TBatchSegmentArray& segments)
{
    if (line.PointCount() < 2)
        return false;
    segments.push_back({line.GetPoint(0), line.GetPoint(1), line.GetEffectiveColor()});
    return true;
}

const TSegmentSourceRegistration LineSource(SegmentSourceFor<TCADLine>(LineSegments));

} // namespace

TCADLine::TCADLine(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADLine::TCADLine(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2) : TDrawObject(canvas)
{
    AddPoint(p1);
    AddPoint(p2);
}

double TCADLine::GetLength() const
{
    return PointCount() < 2 ? 0.0 : Distance3D(Points[0], Points[1]);
}

TPoint3D TCADLine::GetStartPoint() const { return GetPoint(0); }
TPoint3D TCADLine::GetEndPoint() const { return GetPoint(1); }

void TCADLine::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (PointCount() < 2)
        return;
    const TScreenPointDepth a = WorldToScreenDepth(Points[0], vp);
    const TScreenPointDepth b = WorldToScreenDepth(Points[1], vp);
    const TRenderDepthScope depth(rc, (a.Depth + b.Depth) * 0.5f);
    rc.Brush().Style = TBrushStyle::bsClear;
    const double scale = GetLinetypeScaleFactor(vp);
    const TLinetypeEntry* entry = ResolveLinetype(vp.LinetypeList);
    if (entry != nullptr && entry->IsComplex())
        DrawLinetypeLine(rc, a.X, a.Y, b.X, b.Y, entry, scale, vp.TextStyleLibrary);
    else
        DrawDashedSegment(rc, a.X, a.Y, b.X, b.Y, GetDashPattern(vp.LinetypeList), scale);
}

bool TCADLine::GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const
{
    normal = Point3D(0, 0, 1);
    profile = Points;
    return true;
}

bool TCADLine::HitTestInterior(const TPoint3D&) { return false; }

std::unique_ptr<TDrawObject> TCADLine::Clone() const
{
    auto copy = PointCount() >= 2 ? std::make_unique<TCADLine>(GetCanvas(), Points[0], Points[1])
                                  : std::make_unique<TCADLine>(GetCanvas());
    CopyPropertiesTo(*copy);
    return copy;
}

std::string TCADLine::GetTypeName() const { return "Line"; }

void TCADLine::WriteDXF(TDXFWriter& writer)
{
    WriteDxfEntityStart(writer, *this, "LINE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbLine");
    if (thickness != 0.0)
        writer.WriteDouble(ThicknessGroup, thickness);
    WriteDxfPoint(writer, StartPointGroup, GetStartPoint());
    WriteDxfPoint(writer, EndPointGroup, GetEndPoint());
}

bool TCADLine::AppendCurveSegments(TCurveSegs& segs) const
{
    if (PointCount() < 2)
        return false;
    AppendCurveSegment(segs, GetPoint(0), GetPoint(1), 0.0);
    return true;
}

} // namespace ordax
