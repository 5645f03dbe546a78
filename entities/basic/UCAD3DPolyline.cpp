#include "entities/basic/UCAD3DPolyline.h"

#include "core/text/UBatchSegments.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UEntitySnapshot.h"
#include "entities/basic/UEntityStroke.h"
#include "entities/basic/UExplodeStyle.h"
#include "entities/basic/UPolylineFit.h"
#include "entities/basic/UPolylineRecords.h"

#include <algorithm>

namespace ordax {

namespace {

constexpr int32_t SubclassGroup = 100;
constexpr int32_t FollowFlagGroup = 66;
constexpr int32_t PointGroup = 10;
constexpr int32_t FlagsGroup = 70;
constexpr int32_t SurfaceTypeGroup = 75;

// POLYLINE header flags.
constexpr int32_t PolylineClosed = 1;
constexpr int32_t PolylineSplineFit = 4;
constexpr int32_t Polyline3D = 8;
// VERTEX flags.
constexpr int32_t VertexSplineFit = 8;
constexpr int32_t VertexSplineFrame = 16;
constexpr int32_t Vertex3D = 32;

const TEntityClassRegistration Polyline3DClass("3D Polyline", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCAD3DPolyline>(canvas);
});

bool Polyline3DSegments(const TCAD3DPolyline& polyline, TBatchSegmentArray& segments)
{
    if (polyline.PointCount() < 2)
        return false;
    TPoint3DArray outline;
    polyline.GetOutlinePoints(outline);
    // A closed spline fit already ends where it starts.
    AppendChainSegments(outline, polyline.Closed && !polyline.SplineFlag, polyline.GetEffectiveColor(), segments);
    return true;
}

const TSegmentSourceRegistration Polyline3DSource(SegmentSourceFor<TCAD3DPolyline>(Polyline3DSegments));

} // namespace

TCAD3DPolyline::TCAD3DPolyline(TCADCanvas* canvas) : TDrawObject(canvas) {}

bool TCAD3DPolyline::HasClosingSegment() const { return Closed && PointCount() > 2; }

void TCAD3DPolyline::SetVertices(const TPoint3DArray& points)
{
    Points = points;
    RecalcBounds();
}

void TCAD3DPolyline::InsertVertex(int32_t index, const TPoint3D& point)
{
    if (index < 0 || index >= PointCount())
        index = PointCount() - 1;
    Points.insert(Points.begin() + (index + 1), point);
    RecalcBounds();
}

void TCAD3DPolyline::Reverse()
{
    std::reverse(Points.begin(), Points.end());
    RecalcBounds();
}

TPoint3DArray TCAD3DPolyline::GetSplineFitPoints() const
{
    return EvaluateSplineFit(Points, HasClosingSegment(), SplineType, SplineSteps);
}

TPoint3DArray TCAD3DPolyline::GetSplineFitVertices() const
{
    return SplineFitVertices(Points, HasClosingSegment(), SplineType, SplineSteps);
}

double TCAD3DPolyline::GetLength() const
{
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    double length = 0.0;
    for (size_t i = 1; i < outline.size(); ++i)
        length += Distance3D(outline[i - 1], outline[i]);
    if (Closed && outline.size() > 2 && !SplineFlag)
        length += Distance3D(outline.back(), outline.front());
    return length;
}

bool TCAD3DPolyline::GetEdges(TPoint3DArray& points, TInteger3Array& edges, TColorArray& colors)
{
    points.clear();
    edges.clear();
    colors.clear();
    const int32_t n = PointCount();
    if (n < 2)
        return false;
    points = Points;
    const int32_t count = HasClosingSegment() ? n : n - 1;
    for (int32_t i = 0; i < count; ++i)
        edges.push_back({i, (i + 1) % n, 0});
    return true;
}

void TCAD3DPolyline::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    const int32_t n = PointCount();
    if (n < 2)
        return;
    rc.Brush().Style = TBrushStyle::bsClear;
    if (SplineFlag) {
        const TPoint3DArray curve = GetSplineFitPoints();
        if (curve.size() < 2)
            return;
        TPointArray screen;
        float depthSum = 0.0f;
        for (const TPoint3D& p : curve) {
            const TScreenPointDepth s = WorldToScreenDepth(p, vp);
            screen.push_back(TPoint{s.X, s.Y});
            depthSum += s.Depth;
        }
        const TRenderDepthScope depth(rc, depthSum / static_cast<float>(curve.size()));
        // The fitted curve keeps to the dash lengths, also of a complex
        // linetype.
        DrawDashedLine(rc, screen, GetDashPattern(vp.LinetypeList), GetLinetypeScaleFactor(vp));
        return;
    }
    const TEntityStroke stroke(*this, vp);
    std::vector<TScreenPointDepth> screen;
    screen.reserve(Points.size());
    for (const TPoint3D& p : Points)
        screen.push_back(WorldToScreenDepth(p, vp));
    const TRenderDepthScope depth(rc, 0.0f);
    const int32_t segments = HasClosingSegment() ? n : n - 1;
    for (int32_t i = 0; i < segments; ++i) {
        const TScreenPointDepth& a = screen[i];
        const TScreenPointDepth& b = screen[(i + 1) % n];
        rc.Depth = (a.Depth + b.Depth) * 0.5f;
        stroke.Segment(rc, TPoint{a.X, a.Y}, TPoint{b.X, b.Y});
    }
}

std::unique_ptr<TDrawObject> TCAD3DPolyline::Clone() const
{
    auto copy = std::make_unique<TCAD3DPolyline>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->Closed = Closed;
    copy->SplineFlag = SplineFlag;
    copy->SplineSteps = SplineSteps;
    copy->SplineType = SplineType;
    for (const TPoint3D& p : Points)
        copy->AddPoint(p);
    return copy;
}

std::string TCAD3DPolyline::GetTypeName() const { return "3D Polyline"; }

void TCAD3DPolyline::WriteDXF(TDXFWriter& writer)
{
    if (PointCount() < 2)
        return;
    const std::string handle = EntityRecordHandle(writer, *this);
    const int32_t flags = Polyline3D | (SplineFlag ? PolylineSplineFit : 0) | (Closed ? PolylineClosed : 0);
    WriteDxfEntityStart(writer, *this, "POLYLINE", handle);
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDb3dPolyline");
    writer.WriteInteger(FollowFlagGroup, 1);
    WriteDxfPoint(writer, PointGroup, ZeroPoint);
    writer.WriteInteger(FlagsGroup, flags);
    if (SplineFlag)
        writer.WriteInteger(SurfaceTypeGroup,
                            SplineType == QuadraticSplineType ? QuadraticSplineType : CubicSplineType);
    TDrawObject::WriteDXFXData(writer);

    const auto writeVertex = [&](const TPoint3D& p, int32_t vertexFlags) {
        WriteDxfVertexStart(writer, *this, handle, "AcDb3dPolylineVertex", p);
        writer.WriteInteger(FlagsGroup, vertexFlags);
    };
    if (SplineFlag) {
        writeVertex(Points[0], Vertex3D | VertexSplineFrame);
        for (const TPoint3D& p : GetSplineFitVertices())
            writeVertex(p, Vertex3D | VertexSplineFit);
        for (size_t i = 1; i < Points.size(); ++i)
            writeVertex(Points[i], Vertex3D | VertexSplineFrame);
    } else {
        for (const TPoint3D& p : Points)
            writeVertex(p, Vertex3D);
    }
    WriteDxfSetEnd(writer, *this, handle);
}

void TCAD3DPolyline::GetOutlinePoints(TPoint3DArray& points) const
{
    points = SplineFlag ? GetSplineFitPoints() : Points;
}

void TCAD3DPolyline::Explode(TDrawObjectArray& parts) const
{
    parts.clear();
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    if (outline.size() < 2)
        return;
    const auto addLine = [&](const TPoint3D& a, const TPoint3D& b) {
        auto line = std::make_unique<TCADLine>(GetCanvas(), a, b);
        CopyExplodedStyle(*this, *line);
        parts.push_back(std::move(line));
    };
    for (size_t i = 1; i < outline.size(); ++i)
        addLine(outline[i - 1], outline[i]);
    // A closed spline fit already ends at its start: no line of length 0.
    if (Closed && outline.size() > 2 && !SplineFlag)
        addLine(outline.back(), outline.front());
}

void TCAD3DPolyline::WriteDXFXData(TDXFWriter&) {}

void TCAD3DPolyline::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamBool(stream, Closed);
    WriteStreamBool(stream, SplineFlag);
    WriteStreamInt32(stream, UsableSplineSteps(SplineSteps));
    WriteStreamInt32(stream, SplineType);
}

void TCAD3DPolyline::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& in) {
        const bool closed = ReadStreamBool(in);
        const bool splineFlag = ReadStreamBool(in);
        const int32_t splineSteps = ReadStreamInt32InRange(in, "spline step count", 1, MaxSplineStepsPerSpan);
        const int32_t splineType = ReadStreamInt32(in);
        Closed = closed;
        SplineFlag = splineFlag;
        SplineSteps = splineSteps;
        SplineType = splineType;
    });
}

} // namespace ordax
