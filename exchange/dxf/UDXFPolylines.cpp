// The readers of the vertex-list records: LWPOLYLINE, POLYLINE with its
// VERTEX records, SPLINE and HELIX, MLINE and MESH. Counts a record states
// for its lists (vertex, knot, face counts) never reach beyond the pairs it
// holds.

#include "exchange/dxf/UDXFReader2018.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UGeometry.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADMultiline.h"
#include "entities/basic/UCADMultilineStyle.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"
#include "entities/solids/UCADPolyfaceMesh.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ordax {

namespace {

constexpr double Zero = 1e-12;

constexpr int32_t PolylineClosed = 1;
constexpr int32_t PolylineCurveFit = 2;
constexpr int32_t PolylineSplineFit = 4;
constexpr int32_t Polyline3D = 8;
constexpr int32_t PolygonMesh = 16;
constexpr int32_t PolyfaceMesh = 64;
constexpr int32_t VertexCurveFitExtra = 1;
constexpr int32_t VertexTangent = 2;
constexpr int32_t VertexSplineFit = 8;
constexpr int32_t VertexFrame = 16;
constexpr int32_t QuadraticSpline = 5;
constexpr int32_t CubicSpline = 6;

constexpr int32_t VertexMeshPosition = 64;
constexpr int32_t VertexFaceRecord = 128;
constexpr int32_t PolygonMeshClosedN = 32;

// A face whose every corner names a vertex the mesh has (0 for none), with
// at least three corners.
bool FaceIndicesValid(const TPolyfaceFace& face, int32_t vertexCount)
{
    int32_t corners = 0;
    for (const int32_t index : face.Indices) {
        if (index > vertexCount)
            return false;
        corners += index > 0 ? 1 : 0;
    }
    return corners >= 3;
}

// A face of four corners as one quadrilateral, any other as a fan of
// triangles from its first corner; a face naming a missing vertex (0) is
// left out.
template <typename TCorner>
void AddMeshFace(TCADPolyfaceMesh& mesh, size_t count, const TCorner& corner)
{
    for (size_t c = 0; c < count; ++c)
        if (corner(c) == 0)
            return;
    if (count == 4) {
        TPolyfaceFace face;
        face.Indices = {corner(0), corner(1), corner(2), corner(3)};
        mesh.AddFace(face);
        return;
    }
    for (size_t k = 1; k + 1 < count; ++k) {
        TPolyfaceFace face;
        face.Indices = {corner(0), corner(k), corner(k + 1), 0};
        mesh.AddFace(face);
    }
}

bool IsSplineFitExtra(int32_t vertexFlags)
{
    return (vertexFlags & VertexSplineFit) != 0 && (vertexFlags & VertexFrame) == 0;
}

} // namespace

std::vector<double> TDXFReader2018::CodeValues(int32_t code, double fallback) const
{
    std::vector<double> values;
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (GroupCode(i) == code)
            values.push_back(DxfReal(GroupValue(i), fallback));
    return values;
}

TPoint3DArray TDXFReader2018::CodePoints(int32_t code) const
{
    const std::vector<double> xs = CodeValues(code, 0.0);
    const std::vector<double> ys = CodeValues(code + 10, 0.0);
    const std::vector<double> zs = CodeValues(code + 20, 0.0);
    TPoint3DArray points(std::min(xs.size(), ys.size()));
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {xs[i], ys[i], i < zs.size() ? zs[i] : 0.0};
    return points;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadLwPolyline(TCADCanvas& canvas)
{
    const std::vector<double> xs = CodeValues(10, 0.0);
    const std::vector<double> ys = CodeValues(20, 0.0);
    const size_t count = std::min(xs.size(), ys.size());
    if (count < 2)
        return nullptr;
    auto polyline = std::make_unique<TCADPolyline>(&canvas);
    const double elevation = GetDouble(38, 0.0);
    polyline->SetElevation(elevation);
    const TPoint3D extrusion = GetExtrusion();
    const bool mirrored = IsMirroredExtrusion();
    const bool converted = !mirrored && !IsWorldNormal(extrusion);
    for (size_t i = 0; i < count; ++i) {
        const TPoint3D point{xs[i], ys[i], elevation};
        polyline->AddVertex(converted ? OcsToWcs(point, extrusion) : MirrorOcsPoint(point, mirrored));
    }
    if (converted)
        polyline->SetNormal(extrusion);
    polyline->Closed = (GetInt(70, 0) & PolylineClosed) != 0;
    const double constantWidth = GetDouble(43, 0.0);
    if (std::abs(constantWidth) > Zero)
        polyline->SetConstantWidth(constantWidth);

    int32_t vertex = -1;
    const auto vertexCount = static_cast<int32_t>(count);
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        if (code == 10) {
            ++vertex;
            continue;
        }
        if (vertex < 0 || vertex >= vertexCount || (code != 40 && code != 41 && code != 42))
            continue;
        const double value = DxfReal(GroupValue(i), 0.0);
        if (code == 40)
            polyline->SetVertexWidths(vertex, value, polyline->GetEndWidth(vertex));
        else if (code == 41)
            polyline->SetVertexWidths(vertex, polyline->GetStartWidth(vertex), value);
        else if (std::abs(value) > Zero)
            polyline->SetBulge(vertex, mirrored ? -value : value);
    }
    ApplyCommonProperties(*polyline, canvas);
    return polyline;
}

template <typename TVisit>
void TDXFReader2018::ReadVertices(TVisit&& visit)
{
    while (NextRecordName == "VERTEX") {
        ReadEntityGroups();
        visit(GetInt(70, 0));
    }
    if (NextRecordName == "SEQEND")
        ReadEntityGroups();
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadPolyline(TCADCanvas& canvas)
{
    const int32_t flags = GetInt(70, 0);
    if ((flags & PolyfaceMesh) != 0)
        return ReadPolyfaceMesh(canvas);
    if ((flags & PolygonMesh) != 0)
        return ReadPolygonMesh(canvas);
    if ((flags & Polyline3D) == 0)
        return Read2DPolyline(canvas);
    return Read3DPolyline(canvas);
}

std::unique_ptr<TDrawObject> TDXFReader2018::Read2DPolyline(TCADCanvas& canvas)
{
    const int32_t flags = GetInt(70, 0);
    const int32_t surfaceType = GetInt(75, 0);
    const double defaultStart = GetDouble(40, 0.0);
    const double defaultEnd = GetDouble(41, 0.0);
    const double elevation = GetDouble(30, 0.0);
    const bool splineFit = (flags & PolylineSplineFit) != 0;
    auto polyline = std::make_unique<TCADPolyline>(&canvas);
    ApplyCommonProperties(*polyline, canvas);
    polyline->Closed = (flags & PolylineClosed) != 0;
    bool curveFit = (flags & PolylineCurveFit) != 0;
    int32_t skipped = 0;
    ReadVertices([&](int32_t vertexFlags) {
        if (splineFit && IsSplineFitExtra(vertexFlags)) {
            ++skipped;
            return;
        }
        const int32_t index = polyline->PointCount();
        polyline->AddVertex(GetPoint(10));
        const double bulge = GetDouble(42, 0.0);
        if (std::abs(bulge) > Zero)
            polyline->SetBulge(index, bulge);
        const double start = GetDouble(40, defaultStart);
        const double end = GetDouble(41, defaultEnd);
        if (std::abs(start) > Zero || std::abs(end) > Zero)
            polyline->SetVertexWidths(index, start, end);
        if (((vertexFlags & VertexCurveFitExtra) != 0) == (index % 2 == 0))
            curveFit = false;
        if ((vertexFlags & VertexTangent) != 0)
            polyline->SetVertexTangent(index, GetDouble(50, 0.0) * RadiansPerDegree);
    });
    const int32_t count = polyline->PointCount();
    if (count < 2)
        return nullptr;
    if (std::abs(elevation) > Zero)
        polyline->SetElevation(elevation);
    polyline->CurveFit = curveFit && count > 2 && (count % 2 == (polyline->Closed ? 0 : 1));
    polyline->Heavy = true;
    if (splineFit) {
        polyline->SplineFlag = true;
        polyline->SplineType = surfaceType == QuadraticSpline ? QuadraticSpline : CubicSpline;
        polyline->SplineSteps = TCADPolyline::SplineStepsFromFitCount(skipped, count, polyline->Closed,
                                                                      polyline->SplineType, polyline->SplineSteps);
    }
    return polyline;
}

std::unique_ptr<TDrawObject> TDXFReader2018::Read3DPolyline(TCADCanvas& canvas)
{
    const int32_t flags = GetInt(70, 0);
    auto polyline = std::make_unique<TCAD3DPolyline>(&canvas);
    ApplyCommonProperties(*polyline, canvas);
    polyline->Closed = (flags & PolylineClosed) != 0;
    polyline->SplineFlag = (flags & PolylineSplineFit) != 0;
    polyline->SplineType = GetInt(75, 0) == QuadraticSpline ? QuadraticSpline : CubicSpline;
    int32_t skipped = 0;
    ReadVertices([&](int32_t vertexFlags) {
        if (polyline->SplineFlag && IsSplineFitExtra(vertexFlags))
            ++skipped;
        else
            polyline->AddPoint(GetPoint(10));
    });
    if (polyline->PointCount() < 2)
        return nullptr;
    if (polyline->SplineFlag)
        polyline->SplineSteps = TCADPolyline::SplineStepsFromFitCount(
            skipped, polyline->PointCount(), polyline->Closed, polyline->SplineType, polyline->SplineSteps);
    return polyline;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadSpline(TCADCanvas& canvas)
{
    const bool closed = (GetInt(70, 0) & PolylineClosed) != 0;
    const TPoint3DArray fitPoints = CodePoints(11);
    const auto fitCount = std::min<size_t>(static_cast<size_t>(std::max(GetInt(74, 0), 0)), fitPoints.size());
    auto spline = std::make_unique<TCADSpline>(&canvas);
    spline->SetClosed(closed);
    if (fitCount >= 2) {
        for (size_t i = 0; i < fitCount; ++i)
            spline->AddFitPoint(fitPoints[i]);
    } else {
        const TPoint3DArray controlPoints = CodePoints(10);
        if (controlPoints.size() < 2 || GetInt(73, 0) < 2)
            return nullptr;
        for (const TPoint3D& point : controlPoints)
            spline->AddFitPoint(point);
        std::vector<double> knots = CodeValues(40, 0.0);
        const int32_t knotCount = GetInt(72, 0);
        if (knotCount >= 1 && static_cast<size_t>(knotCount) < knots.size())
            knots.resize(static_cast<size_t>(knotCount));
        spline->SetControlData(GetInt(71, 3), knots, CodeValues(41, 1.0));
    }
    ApplyCommonProperties(*spline, canvas);
    return spline;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadMLine(TCADCanvas& canvas)
{
    const TPoint3DArray vertices = CodePoints(11);
    const size_t count = static_cast<size_t>(StatedCount(72, vertices.size(), 2));
    if (count < 2)
        return nullptr;
    auto multiline = std::make_unique<TCADMultiline>(&canvas);
    for (size_t i = 0; i < count; ++i)
        multiline->AddPoint(vertices[i]);
    const int32_t flags = GetInt(71, 0);
    multiline->mlClosed = (flags & 2) != 0;
    multiline->noStartCaps = (flags & 4) != 0;
    multiline->noEndCaps = (flags & 8) != 0;
    multiline->styleName = GetStr(2, "Standard");
    multiline->mlScale = GetDouble(40, 1.0);
    multiline->justification = static_cast<uint8_t>(std::clamp(GetInt(70, 1), 0, 2));
    // The offsets come from the first vertex's parameters, one element each;
    // at most as many elements as a multiline can hold.
    const int32_t elementCount = std::clamp(GetInt(73, 0), 0, MultilineMaxElements);
    std::vector<double> offsets(static_cast<size_t>(elementCount), 0.0);
    int32_t vertex = -1;
    int32_t element = -1;
    int32_t parametersLeft = 0;
    bool firstParameter = false;
    TPoint3D direction{1.0, 0.0, 0.0};
    TPoint3D miter{0.0, 1.0, 0.0};
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        const double value = DxfReal(GroupValue(i), 0.0);
        if (code == 11) {
            ++vertex;
            element = -1;
        } else if (code == 12) {
            direction.x = value;
        } else if (code == 22) {
            direction.y = value;
        } else if (code == 13) {
            miter.x = value;
        } else if (code == 23) {
            miter.y = value;
        } else if (code == 74) {
            ++element;
            parametersLeft = static_cast<int32_t>(value);
            firstParameter = true;
        } else if (code == 41 && vertex >= 0 && element >= 0 && parametersLeft > 0) {
            --parametersLeft;
            if (firstParameter && vertex == 0 && element < elementCount && std::abs(multiline->mlScale) > Zero)
                offsets[static_cast<size_t>(element)] =
                    (miter.y * direction.x - miter.x * direction.y) * value / multiline->mlScale;
            firstParameter = false;
        }
    }
    if (elementCount >= 1) {
        multiline->ClearElements();
        for (const double offset : offsets) {
            TMultilineElement line;
            line.offset = offset;
            line.color = ColorByLayer;
            multiline->AddElement(line);
        }
    }
    ApplyCommonProperties(*multiline, canvas);
    return multiline;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadPolyfaceMesh(TCADCanvas& canvas)
{
    auto mesh = std::make_unique<TCADPolyfaceMesh>(&canvas);
    ApplyCommonProperties(*mesh, canvas);
    std::vector<TPolyfaceFace> faces;
    ReadVertices([&](int32_t vertexFlags) {
        if ((vertexFlags & VertexFaceRecord) != 0 && (vertexFlags & VertexMeshPosition) == 0) {
            TPolyfaceFace face;
            for (size_t k = 0; k < face.Indices.size(); ++k) {
                // The sign of an index hides the edge that starts there.
                const int64_t index = GetInt(71 + static_cast<int32_t>(k), 0);
                face.Indices[k] = static_cast<int32_t>(std::min<int64_t>(std::abs(index), INT32_MAX));
                face.EdgeVisible[k] = index > 0;
            }
            faces.push_back(face);
        } else {
            mesh->AddVertex(GetPoint(10));
        }
    });
    for (const TPolyfaceFace& face : faces)
        if (FaceIndicesValid(face, mesh->PointCount()))
            mesh->AddFace(face);
    if (mesh->FaceCount() == 0)
        return nullptr;
    mesh->RecalcBounds();
    return mesh;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadPolygonMesh(TCADCanvas& canvas)
{
    const int64_t m = GetInt(71, 0);
    const int64_t n = GetInt(72, 0);
    const int32_t flags = GetInt(70, 0);
    const bool closedM = (flags & PolylineClosed) != 0;
    const bool closedN = (flags & PolygonMeshClosedN) != 0;
    auto mesh = std::make_unique<TCADPolyfaceMesh>(&canvas);
    ApplyCommonProperties(*mesh, canvas);
    ReadVertices([&](int32_t) { mesh->AddVertex(GetPoint(10)); });
    // The grid never reaches beyond the vertices read, whatever M and N say.
    if (m > 1 && n > 1 && m * n <= mesh->PointCount()) {
        const auto vertex = [n](int64_t j, int64_t k) { return static_cast<int32_t>(j * n + k + 1); };
        for (int64_t j = 0; j < (closedM ? m : m - 1); ++j) {
            for (int64_t k = 0; k < (closedN ? n : n - 1); ++k) {
                const int64_t j1 = (j + 1) % m;
                const int64_t k1 = (k + 1) % n;
                TPolyfaceFace face;
                face.Indices = {vertex(j, k), vertex(j1, k), vertex(j1, k1), vertex(j, k1)};
                mesh->AddFace(face);
            }
        }
    }
    if (mesh->FaceCount() == 0)
        return nullptr;
    mesh->RecalcBounds();
    return mesh;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadMesh(TCADCanvas& canvas)
{
    const TPoint3DArray points = CodePoints(10);
    const int32_t vertexCount = StatedCount(92, points.size(), 0);
    const std::vector<double> listed = CodeValues(90, 0.0);
    const size_t listSize = static_cast<size_t>(StatedCount(93, listed.size(), 0));
    if (GetInt(92, 0) >= 3 && vertexCount >= 3 && listSize >= 1) {
        auto mesh = std::make_unique<TCADPolyfaceMesh>(&canvas);
        for (int32_t i = 0; i < vertexCount; ++i)
            mesh->AddVertex(points[static_cast<size_t>(i)]);
        for (size_t at = 0; at < listSize;) {
            const double corners = listed[at];
            if (!(corners >= 3) || corners > static_cast<double>(listSize - at - 1))
                break;
            const size_t count = static_cast<size_t>(corners);
            const auto corner = [&](size_t c) -> int32_t {
                const double index = listed[at + 1 + c];
                return index >= 0 && index < vertexCount ? static_cast<int32_t>(index) + 1 : 0;
            };
            AddMeshFace(*mesh, count, corner);
            at += count + 1;
        }
        if (mesh->FaceCount() > 0) {
            mesh->RecalcBounds();
            ApplyCommonProperties(*mesh, canvas);
            return mesh;
        }
    }
    const size_t count = static_cast<size_t>(StatedCount(92, points.size(), 2));
    if (count < 2)
        return nullptr;
    auto polyline = std::make_unique<TCADPolyline>(&canvas);
    for (size_t i = 0; i < count; ++i)
        polyline->AddVertex(points[i]);
    ApplyCommonProperties(*polyline, canvas);
    return polyline;
}

} // namespace ordax
