#include "entities/basic/UCADFace.h"

#include "core/text/UBatchSegments.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UEntityStroke.h"

#include <algorithm>
#include <array>

namespace ordax {

namespace {

constexpr int32_t SubclassGroup = 100;
constexpr int32_t FirstCornerGroup = 10;
constexpr int32_t EdgeFlagsGroup = 70;
constexpr int32_t MaxCorners = 4;

const TEntityClassRegistration FaceClass("3DFace", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADFace>(canvas);
});

bool FaceSegments(const TCADFace& face, TBatchSegmentArray& segments)
{
    const TPoint3DArray corners(face.Points.begin(), face.Points.begin() + face.CornerCount());
    return AppendFaceSegments(corners, face.EdgeFlags, face.GetEffectiveColor(), segments);
}

const TSegmentSourceRegistration FaceSource(SegmentSourceFor<TCADFace>(FaceSegments));

} // namespace

TCADFace::TCADFace(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADFace::TCADFace(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3)
    : TDrawObject(canvas)
{
    for (const TPoint3D& p : {p1, p2, p3})
        AddPoint(p);
}

TCADFace::TCADFace(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3,
                   const TPoint3D& p4)
    : TDrawObject(canvas)
{
    for (const TPoint3D& p : {p1, p2, p3, p4})
        AddPoint(p);
}

bool TCADFace::IsQuad() const { return PointCount() > 3; }

int32_t TCADFace::CornerCount() const { return PointCount() < 3 ? 0 : std::min(PointCount(), MaxCorners); }

double TCADFace::GetArea() const
{
    if (PointCount() < 3)
        return 0.0;
    const TPoint3D& p1 = Points[0];
    const auto half = [&p1](const TPoint3D& a, const TPoint3D& b) {
        return VectorLength(CrossProduct(SubPoints(a, p1), SubPoints(b, p1))) / 2.0;
    };
    double area = half(Points[1], Points[2]);
    if (IsQuad())
        area += half(Points[2], Points[3]);
    return area;
}

// ---- IMeshProvider ---------------------------------------------------------------------------

bool TCADFace::GetMesh(TPoint3DArray& positions, TPoint3DArray& normals, TInteger3Array& triangles,
                       TColorArray& colors, const TMeshOptions&)
{
    positions.clear();
    normals.clear();
    triangles.clear();
    colors.clear();
    const int32_t n = PointCount();
    if (n != 3 && n != MaxCorners)
        return false;
    const TPoint3D normal =
        NormalizeVector(CrossProduct(SubPoints(Points[1], Points[0]), SubPoints(Points[2], Points[0])));
    positions = Points;
    normals.assign(static_cast<size_t>(n), normal);
    triangles.push_back({0, 1, 2});
    if (n == MaxCorners)
        triangles.push_back({0, 2, 3});
    MeshRevision = ChangeCount;
    return true;
}

bool TCADFace::MeshChanged() const { return MeshRevision != ChangeCount; }

void TCADFace::InvalidateMesh() {}

// ---- Entity protocol --------------------------------------------------------------------------

void TCADFace::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    const int32_t n = CornerCount();
    if (n == 0)
        return;
    std::array<TScreenPointDepth, MaxCorners> screen;
    float depthSum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        screen[i] = WorldToScreenDepth(Points[i], vp);
        depthSum += screen[i].Depth;
    }
    const TRenderDepthScope depth(rc, depthSum / n);
    rc.Brush().Style = TBrushStyle::bsClear;
    const TEntityStroke stroke(*this, vp);
    // Edge k runs from corner k to the next; bit k hides it.
    for (int32_t k = 0; k < n; ++k) {
        if ((EdgeFlags & (1u << k)) != 0)
            continue;
        const TScreenPointDepth& a = screen[k];
        const TScreenPointDepth& b = screen[(k + 1) % n];
        rc.Depth = (a.Depth + b.Depth) * 0.5f;
        stroke.Segment(rc, TPoint{a.X, a.Y}, TPoint{b.X, b.Y});
    }
}

std::unique_ptr<TDrawObject> TCADFace::Clone() const
{
    std::unique_ptr<TCADFace> copy;
    if (IsQuad())
        copy = std::make_unique<TCADFace>(GetCanvas(), Points[0], Points[1], Points[2], Points[3]);
    else if (PointCount() == 3)
        copy = std::make_unique<TCADFace>(GetCanvas(), Points[0], Points[1], Points[2]);
    else
        copy = std::make_unique<TCADFace>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->EdgeFlags = EdgeFlags;
    return copy;
}

std::string TCADFace::GetTypeName() const { return "3DFace"; }

void TCADFace::WriteDXF(TDXFWriter& writer)
{
    const int32_t n = CornerCount();
    if (n == 0)
        return;
    WriteDxfEntityStart(writer, *this, "3DFACE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbFace");
    for (int32_t i = 0; i < MaxCorners; ++i)
        WriteDxfPoint(writer, FirstCornerGroup + i, Points[std::min(i, n - 1)]);
    writer.WriteInteger(EdgeFlagsGroup, EdgeFlags);
    WriteDXFFillAsHatch(writer, *this);
}

void TCADFace::GetGripPoints(TPoint3DArray& grips) const
{
    grips.assign(Points.begin(), Points.begin() + std::min(PointCount(), MaxCorners));
}

void TCADFace::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index < 0 || index >= std::min(PointCount(), MaxCorners))
        return;
    SetPoint(index, point);
}

void TCADFace::GetOutlinePoints(TPoint3DArray& points) const
{
    const int32_t n = CornerCount();
    points.assign(Points.begin(), Points.begin() + n);
    if (n > 0)
        points.push_back(Points[0]);
}

} // namespace ordax
