#include "entities/basic/UCADPolyline.h"

#include "core/model/UCurveSampling.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/text/UBatchSegments.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UEntitySnapshot.h"
#include "entities/basic/UExplodeStyle.h"
#include "entities/basic/UPolylineFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ordax {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double NotSet = std::numeric_limits<double>::quiet_NaN();
// Bulges and widths at or below this count as none.
constexpr double Negligible = 1e-12;
// The outline draws smaller bulges as straight segments.
constexpr double StraightOutlineBulge = 1e-9;
// Snapshot arrays are read in steps, so that a damaged count cannot ask for
// more memory than the snapshot holds.
constexpr size_t ReadReserveLimit = 8192;

const TEntityClassRegistration PolylineClass("Polyline", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADPolyline>(canvas);
});

// Arcs, fitted curves, widths and vertex markers need their own drawing.
bool PolylineSegments(const TCADPolyline& polyline, TBatchSegmentArray& segments)
{
    if (polyline.PointCount() < 2 || polyline.CurveFit || polyline.SplineFlag || polyline.HasBulges() ||
        polyline.HasWidths() || polyline.ShowPoints)
        return false;
    AppendChainSegments(polyline.Points, polyline.Closed, polyline.GetEffectiveColor(), segments);
    return true;
}

const TSegmentSourceRegistration PolylineSource(SegmentSourceFor<TCADPolyline>(PolylineSegments));

bool IsArcBulge(double bulge) { return std::abs(bulge) >= Negligible; }

double ValueAt(const std::vector<double>& values, int32_t index, double outside)
{
    return index >= 0 && index < static_cast<int32_t>(values.size()) ? values[static_cast<size_t>(index)]
                                                                       : outside;
}

void GrowTo(std::vector<double>& values, int32_t count, double fill)
{
    if (static_cast<int32_t>(values.size()) < count)
        values.resize(static_cast<size_t>(count), fill);
}

// An array that ends before the index holds nothing for that vertex.
void RemoveEntry(std::vector<double>& values, int32_t index)
{
    if (index < static_cast<int32_t>(values.size()))
        values.erase(values.begin() + index);
}

void InsertEntry(std::vector<double>& values, int32_t at, double value)
{
    at = std::clamp(at, 0, static_cast<int32_t>(values.size()));
    values.insert(values.begin() + at, value);
}

double Cross2D(const TPoint3D& origin, const TPoint3D& a, const TPoint3D& b)
{
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

double SegmentLength(const TPoint3D& a, const TPoint3D& b, double bulge)
{
    if (!IsArcBulge(bulge))
        return Distance3D(a, b);
    return std::abs(BulgeRadius(a, b, bulge)) * 4.0 * std::atan(std::abs(bulge));
}

// The ends of a bulged segment and, for an arc, the points where it runs
// furthest along the axes, at the height of its centre as the outline has it.
void ExpandBoxByArc(TBoundingBox& box, const TPoint3D& a, const TPoint3D& b, double bulge)
{
    ExpandBox(box, a);
    ExpandBox(box, b);
    if (std::abs(bulge) < StraightOutlineBulge)
        return;
    TPoint3D centre;
    double radius, startAngle, endAngle;
    BulgeToArc(a, b, bulge, centre, radius, startAngle, endAngle);
    radius = std::abs(radius);
    // Counter-clockwise from low to high whichever way the arc runs.
    const double low = bulge > 0.0 ? startAngle : endAngle;
    const double high = bulge > 0.0 ? endAngle : startAngle;
    if (!std::isfinite(low) || !std::isfinite(high))
        return;
    constexpr TPoint2D Axes[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (auto k = static_cast<int64_t>(std::ceil(low / (Pi / 2))); k * (Pi / 2) <= high; ++k) {
        const TPoint2D& axis = Axes[((k % 4) + 4) % 4];
        ExpandBox(box, {centre.x + radius * axis.x, centre.y + radius * axis.y, centre.z});
    }
}

std::vector<double> ReadDoubles(std::istream& stream, int32_t count)
{
    std::vector<double> values;
    values.reserve(std::min(static_cast<size_t>(count), ReadReserveLimit));
    for (int32_t i = 0; i < count; ++i)
        values.push_back(ReadStreamDouble(stream));
    return values;
}

} // namespace

TCADPolyline::TCADPolyline(TCADCanvas* canvas) : TDrawObject(canvas) {}

// ---- Vertices --------------------------------------------------------------------

void TCADPolyline::AddVertex(const TPoint3D& point)
{
    AddPoint(point);
    const int32_t n = PointCount();
    GrowTo(Bulges, n, 0.0);
    GrowTo(StartWidths, n, 0.0);
    GrowTo(EndWidths, n, 0.0);
    if (!Tangents.empty())
        GrowTo(Tangents, n, NotSet);
}

void TCADPolyline::SetVertices(const TPoint3DArray& points)
{
    Points = points;
    const size_t n = Points.size();
    Bulges.assign(n, 0.0);
    StartWidths.assign(n, 0.0);
    EndWidths.assign(n, 0.0);
    Tangents.clear();
    CurveFit = false;
    // Cached derived geometry (the fill) is keyed on the change counter.
    ++ChangeCount;
    ResetBox(Bounds);
    for (const TPoint3D& p : Points)
        ExpandBox(Bounds, p);
}

void TCADPolyline::InsertVertex(int32_t index, const TPoint3D& point)
{
    const int32_t n = PointCount();
    if (n == 0) {
        AddVertex(point);
        CurveFit = false;
        RecalcBounds();
        return;
    }
    if (index < 0 || index >= n)
        index = n - 1;
    EnsureBulges();
    EnsureWidths();
    Points.insert(Points.begin() + index + 1, point);
    // The new vertex carries on the old segment; the piece up to it is straight.
    InsertEntry(Bulges, index, 0.0);
    InsertEntry(StartWidths, index + 1, 0.0);
    InsertEntry(EndWidths, index + 1, 0.0);
    if (!Tangents.empty())
        InsertEntry(Tangents, index + 1, NotSet);
    CurveFit = false;
    RecalcBounds();
}

void TCADPolyline::DeleteVertex(int32_t index)
{
    const int32_t n = PointCount();
    if (n < 3 || index < 0 || index >= n)
        return;
    EnsureWidths();
    Points.erase(Points.begin() + index);
    RemoveEntry(Bulges, index);
    RemoveEntry(StartWidths, index);
    RemoveEntry(EndWidths, index);
    RemoveEntry(Tangents, index);
    CurveFit = false;
    EnsureBulges();
    RecalcBounds();
}

void TCADPolyline::Reverse()
{
    std::reverse(Points.begin(), Points.end());
    EnsureBulges();
    // The segments between vertices turn round; the closing segment keeps its
    // place at the last vertex. Either way the arc now runs the other way.
    if (!Bulges.empty())
        std::reverse(Bulges.begin(), Bulges.end() - 1);
    for (double& bulge : Bulges)
        bulge = -bulge;
    EnsureWidths();
    if (!StartWidths.empty()) {
        std::reverse(StartWidths.begin(), StartWidths.end() - 1);
        std::reverse(EndWidths.begin(), EndWidths.end() - 1);
    }
    std::swap(StartWidths, EndWidths);
    RecalcBounds();
    if (Tangents.size() == Points.size()) {
        std::reverse(Tangents.begin(), Tangents.end());
        AddToSetTangents(Pi);
    }
}

void TCADPolyline::BreakClosedBetween(int32_t a, int32_t b)
{
    const int32_t n = PointCount();
    if (n <= 2 || a < 0 || b >= n || b < a)
        return;
    EnsureBulges();
    EnsureWidths();
    EnsureTangents();
    const int32_t count = a == b ? n + 1 : n + a - b + 1;
    TPoint3DArray points;
    std::vector<double> bulges, startWidths, endWidths, tangents;
    for (int32_t k = 0; k < count; ++k) {
        const auto old = static_cast<size_t>((b + k) % n);
        points.push_back(Points[old]);
        bulges.push_back(Bulges[old]);
        startWidths.push_back(StartWidths[old]);
        endWidths.push_back(EndWidths[old]);
        tangents.push_back(Tangents[old]);
    }
    bulges.back() = 0.0;
    Points = std::move(points);
    Bulges = std::move(bulges);
    StartWidths = std::move(startWidths);
    EndWidths = std::move(endWidths);
    Tangents = std::move(tangents);
    Closed = false;
    CurveFit = false;
    RecalcBounds();
}

void TCADPolyline::SetElevation(double value)
{
    if (value == Elevation && !std::isnan(value) && !std::isnan(Elevation))
        return;
    Elevation = value;
    for (TPoint3D& p : Points)
        p.z = value;
    // The cached box must follow the vertices to their new height.
    RecalcBounds();
}

void TCADPolyline::SetNormal(const TPoint3D& value)
{
    Normal = VectorLength(value) >= Negligible ? NormalizeVector(value) : TPoint3D{0.0, 0.0, 1.0};
    RecalcBounds();
}

void TCADPolyline::EnsureBulges() { GrowTo(Bulges, PointCount(), 0.0); }

void TCADPolyline::EnsureWidths()
{
    GrowTo(StartWidths, PointCount(), 0.0);
    GrowTo(EndWidths, PointCount(), 0.0);
}

void TCADPolyline::EnsureTangents()
{
    if (Tangents.size() != Points.size())
        Tangents.resize(Points.size(), NotSet);
}

double TCADPolyline::GetBulge(int32_t index) const { return ValueAt(Bulges, index, 0.0); }

void TCADPolyline::SetBulge(int32_t index, double value)
{
    EnsureBulges();
    if (index >= 0 && index < PointCount())
        Bulges[static_cast<size_t>(index)] = value;
}

void TCADPolyline::SetVertexWidths(int32_t index, double startWidth, double endWidth)
{
    EnsureWidths();
    if (index < 0 || index >= PointCount())
        return;
    StartWidths[static_cast<size_t>(index)] = startWidth;
    EndWidths[static_cast<size_t>(index)] = endWidth;
}

double TCADPolyline::GetStartWidth(int32_t index) const { return ValueAt(StartWidths, index, 0.0); }
double TCADPolyline::GetEndWidth(int32_t index) const { return ValueAt(EndWidths, index, 0.0); }

void TCADPolyline::SetConstantWidth(double width)
{
    EnsureWidths();
    std::fill(StartWidths.begin(), StartWidths.end(), width);
    std::fill(EndWidths.begin(), EndWidths.end(), width);
}

bool TCADPolyline::HasWidths() const
{
    const auto wide = [](double w) { return std::abs(w) > Negligible; };
    return std::any_of(StartWidths.begin(), StartWidths.end(), wide) ||
           std::any_of(EndWidths.begin(), EndWidths.end(), wide);
}

bool TCADPolyline::GetConstantWidth(double& width) const
{
    width = 0.0;
    if (StartWidths.empty() && EndWidths.empty())
        return true;
    const double first = !StartWidths.empty() ? StartWidths.front() : EndWidths.front();
    const auto same = [first](double w) { return std::abs(w - first) <= Negligible; };
    if (!std::all_of(StartWidths.begin(), StartWidths.end(), same) ||
        !std::all_of(EndWidths.begin(), EndWidths.end(), same))
        return false;
    width = first;
    return true;
}

bool TCADPolyline::HasBulges() const
{
    return std::any_of(Bulges.begin(), Bulges.end(), [](double b) { return std::abs(b) > Negligible; });
}

bool TCADPolyline::IsClosedCurve() const
{
    const int32_t n = PointCount();
    return Closed && (n > 2 || (n == 2 && IsArcBulge(GetBulge(1))));
}

bool TCADPolyline::HasTangent(int32_t index) const { return !std::isnan(GetTangent(index)); }
double TCADPolyline::GetTangent(int32_t index) const { return ValueAt(Tangents, index, NotSet); }

void TCADPolyline::SetVertexTangent(int32_t index, double angle)
{
    if (index < 0 || index >= PointCount())
        return;
    EnsureTangents();
    Tangents[static_cast<size_t>(index)] = angle;
}

void TCADPolyline::MirrorTangents(double axisAngle)
{
    for (double& t : Tangents)
        if (!std::isnan(t))
            t = 2.0 * axisAngle - t;
}

void TCADPolyline::AddToSetTangents(double angle)
{
    for (double& t : Tangents)
        if (!std::isnan(t))
            t += angle;
}

// ---- Measures ----------------------------------------------------------------------

double TCADPolyline::GetLength() const
{
    const int32_t n = PointCount();
    if (n < 2)
        return 0.0;
    double length = 0.0;
    if (SplineFlag) {
        const TPoint3DArray points = GetSplineFitPoints();
        for (size_t i = 1; i < points.size(); ++i)
            length += Distance2D(points[i - 1], points[i]);
        return length;
    }
    for (int32_t i = 0; i + 1 < n; ++i)
        length += SegmentLength(Points[static_cast<size_t>(i)], Points[static_cast<size_t>(i + 1)], GetBulge(i));
    if (IsClosedCurve())
        length += SegmentLength(Points.back(), Points.front(), GetBulge(n - 1));
    return length;
}

double TCADPolyline::GetArea() const
{
    const int32_t n = PointCount();
    if (n < 2)
        return 0.0;
    double sum = 0.0;
    if (SplineFlag) {
        const TPoint3DArray points = GetSplineFitPoints();
        const size_t m = points.size();
        if (m < 3)
            return 0.0;
        for (size_t i = 0; i < m; ++i)
            sum += Cross2D(points[0], points[i], points[(i + 1) % m]);
        return std::abs(sum) / 2.0;
    }
    const TPoint3D& origin = Points[0];
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3D& p = Points[static_cast<size_t>(i)];
        const TPoint3D& q = Points[static_cast<size_t>((i + 1) % n)];
        sum += Cross2D(origin, p, q) / 2.0;
        if (i == n - 1 && !Closed)
            break;
        const double bulge = GetBulge(i);
        if (!IsArcBulge(bulge))
            continue;
        // The circular segment between the chord and the arc.
        const double chord = Distance2D(p, q);
        const double theta = 4.0 * std::atan(bulge);
        const double radius = chord * (bulge * bulge + 1.0) / (4.0 * std::abs(bulge));
        sum += (theta - std::sin(theta)) * radius * radius / 2.0;
    }
    return std::abs(sum);
}

// ---- Spline fit and curve fit ---------------------------------------------------------

TPoint3DArray TCADPolyline::GetSplineFitPoints() const
{
    return EvaluateSplineFit(Points, Closed && PointCount() > 2, SplineType, SplineSteps);
}

TPoint3DArray TCADPolyline::GetSplineFitVertices() const
{
    return SplineFitVertices(Points, Closed && PointCount() > 2, SplineType, SplineSteps);
}

int32_t TCADPolyline::SplineStepsFromFitCount(int32_t fittedCount, int32_t vertexCount, bool closed,
                                              int32_t splineType, int32_t fallback)
{
    return SplineStepsForFitCount(fittedCount, vertexCount, closed, splineType, fallback);
}

void TCADPolyline::ApplyCurveFit()
{
    if (CurveFit)
        Decurve();
    const int32_t n = PointCount();
    if (n < 2)
        return;
    EnsureBulges();
    EnsureWidths();
    EnsureTangents();
    const TPoint3DArray points = Points;
    const std::vector<double> startWidths = StartWidths;
    const std::vector<double> endWidths = EndWidths;
    const std::vector<double> stored = Tangents;

    const bool closed = Closed && n >= 3;
    std::vector<double> tangents = EstimateFitTangents(points, closed);
    for (int32_t i = 0; i < n; ++i)
        if (!std::isnan(stored[static_cast<size_t>(i)]))
            tangents[static_cast<size_t>(i)] = stored[static_cast<size_t>(i)];

    struct TBiarc {
        TPoint3D Junction;
        double First = 0.0;
        double Second = 0.0;
    };
    const int32_t spans = closed ? n : n - 1;
    std::vector<TBiarc> biarcs(static_cast<size_t>(spans));
    bool bends = false;
    for (int32_t i = 0; i < spans; ++i) {
        const auto j = static_cast<size_t>((i + 1) % n);
        TBiarc& arc = biarcs[static_cast<size_t>(i)];
        bends |= FitBiarc(points[static_cast<size_t>(i)], points[j], tangents[static_cast<size_t>(i)],
                          tangents[j], arc.Junction, arc.First, arc.Second);
    }
    if (!bends) {
        Bulges.assign(static_cast<size_t>(n), 0.0);
        SplineFlag = false;
        RecalcBounds();
        return;
    }

    TPoint3DArray outPoints;
    std::vector<double> outBulges, outStart, outEnd, outTangents;
    const auto add = [&](const TPoint3D& p, double tangent, double bulge, double w0, double w1) {
        outPoints.push_back(p);
        outTangents.push_back(tangent);
        outBulges.push_back(bulge);
        outStart.push_back(w0);
        outEnd.push_back(w1);
    };
    for (int32_t i = 0; i < n; ++i) {
        const auto at = static_cast<size_t>(i);
        if (i >= spans) {
            add(points[at], stored[at], 0.0, startWidths[at], endWidths[at]);
            continue;
        }
        const TBiarc& arc = biarcs[at];
        const double middle = (startWidths[at] + endWidths[at]) / 2.0;
        add(points[at], stored[at], arc.First, startWidths[at], middle);
        add(arc.Junction, NotSet, arc.Second, middle, endWidths[at]);
    }
    Points = std::move(outPoints);
    Bulges = std::move(outBulges);
    StartWidths = std::move(outStart);
    EndWidths = std::move(outEnd);
    Tangents = std::move(outTangents);
    SplineFlag = false;
    CurveFit = true;
    RecalcBounds();
}

void TCADPolyline::Decurve()
{
    if (CurveFit) {
        EnsureWidths();
        EnsureTangents();
        const int32_t n = PointCount();
        TPoint3DArray points;
        std::vector<double> startWidths, endWidths, tangents;
        for (int32_t i = 0; i < n; i += 2) {
            const auto at = static_cast<size_t>(i);
            points.push_back(Points[at]);
            tangents.push_back(Tangents[at]);
            startWidths.push_back(StartWidths[at]);
            endWidths.push_back(i + 1 < n ? EndWidths[at + 1] : EndWidths[at]);
        }
        Points = std::move(points);
        StartWidths = std::move(startWidths);
        EndWidths = std::move(endWidths);
        Tangents = std::move(tangents);
        CurveFit = false;
    }
    Bulges.assign(Points.size(), 0.0);
    SplineFlag = false;
    RecalcBounds();
}

// ---- Entity protocol --------------------------------------------------------------------

bool TCADPolyline::GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const
{
    normal = Normal;
    profile = Points;
    return true;
}

bool TCADPolyline::HitTestInterior(const TPoint3D&) { return false; }

std::unique_ptr<TDrawObject> TCADPolyline::Clone() const
{
    auto copy = std::make_unique<TCADPolyline>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->Closed = Closed;
    copy->SplineFlag = SplineFlag;
    copy->SplineSteps = SplineSteps;
    copy->SplineType = SplineType;
    copy->ShowPoints = ShowPoints;
    copy->Elevation = Elevation;
    copy->Normal = Normal;
    for (const TPoint3D& p : Points)
        copy->AddVertex(p);
    copy->Bulges = Bulges;
    copy->StartWidths = StartWidths;
    copy->EndWidths = EndWidths;
    copy->CurveFit = CurveFit;
    copy->Heavy = Heavy;
    copy->Tangents = Tangents;
    copy->RecalcBounds();
    return copy;
}

void TCADPolyline::Rotate(const TPoint3D& centre, double angle)
{
    TDrawObject::Rotate(centre, angle);
    AddToSetTangents(angle);
}

std::string TCADPolyline::GetTypeName() const { return Closed ? "Polygon" : "Polyline"; }

void TCADPolyline::GetOutlinePoints(TPoint3DArray& points) const
{
    if (SplineFlag) {
        points = GetSplineFitPoints();
        return;
    }
    points.clear();
    const int32_t n = PointCount();
    if (n < 2)
        return;
    const bool world = IsWorldNormal(Normal);
    TPoint3DArray work = Points;
    if (!world)
        for (TPoint3D& p : work)
            p = WcsToOcs(p, Normal);
    TPoint3DArray piece;
    const auto append = [&](int32_t from, int32_t to, bool whole) {
        BulgeSegmentToPoints(piece, work[static_cast<size_t>(from)], work[static_cast<size_t>(to)], GetBulge(from),
                             0);
        points.insert(points.end(), piece.begin() + (whole ? 0 : 1), piece.end());
    };
    for (int32_t i = 0; i + 1 < n; ++i)
        append(i, i + 1, i == 0);
    if (Closed)
        append(n - 1, 0, false);
    if (!world)
        for (TPoint3D& p : points)
            p = OcsToWcs(p, Normal);
}

void TCADPolyline::Explode(TDrawObjectArray& parts) const
{
    parts.clear();
    const int32_t n = PointCount();
    if (n < 2)
        return;
    const auto addLine = [&](const TPoint3D& a, const TPoint3D& b) {
        auto line = std::make_unique<TCADLine>(GetCanvas(), a, b);
        CopyExplodedStyle(*this, *line);
        parts.push_back(std::move(line));
    };
    if (SplineFlag) {
        const TPoint3DArray points = GetSplineFitPoints();
        for (size_t i = 1; i < points.size(); ++i)
            addLine(points[i - 1], points[i]);
        return;
    }
    const auto addSegment = [&](int32_t from, int32_t to) {
        const TPoint3D& p = Points[static_cast<size_t>(from)];
        const TPoint3D& q = Points[static_cast<size_t>(to)];
        const double bulge = GetBulge(from);
        if (std::abs(bulge) <= Negligible) {
            addLine(p, q);
            return;
        }
        const TPoint3D a = WcsToOcs(p, Normal);
        const TPoint3D b = WcsToOcs(q, Normal);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double chord = std::hypot(dx, dy);
        if (chord < Negligible)
            return;
        // The sagitta bulge × chord / 2, to the right of the chord for a
        // counter-clockwise arc.
        const double sagitta = chord * bulge / 2.0;
        const TPoint3D middle{(a.x + b.x) / 2.0 + dy / chord * sagitta, (a.y + b.y) / 2.0 - dx / chord * sagitta,
                              (a.z + b.z) / 2.0};
        auto arc = std::make_unique<TCADArc>(GetCanvas());
        arc->AddPoint(OcsToWcs(a, Normal));
        arc->AddPoint(OcsToWcs(middle, Normal));
        arc->AddPoint(OcsToWcs(b, Normal));
        arc->SetNormal(Normal);
        arc->RecalcBounds();
        CopyExplodedStyle(*this, *arc);
        parts.push_back(std::move(arc));
    };
    for (int32_t i = 0; i + 1 < n; ++i)
        addSegment(i, i + 1);
    if (IsClosedCurve())
        addSegment(n - 1, 0);
}

void TCADPolyline::RecalcBounds()
{
    if (!HasBulges()) {
        TDrawObject::RecalcBounds();
        return;
    }
    ++ChangeCount;
    ResetBox(Bounds);
    if (SplineFlag || !IsWorldNormal(Normal)) {
        TPoint3DArray outline;
        GetOutlinePoints(outline);
        for (const TPoint3D& p : outline)
            ExpandBox(Bounds, p);
        return;
    }
    // The arcs' extreme points rather than their tessellation: the same box,
    // without sampling long arcs every 0.02 units on each edit.
    const int32_t n = PointCount();
    for (int32_t i = 0; i + 1 < n; ++i)
        ExpandBoxByArc(Bounds, Points[static_cast<size_t>(i)], Points[static_cast<size_t>(i + 1)], GetBulge(i));
    if (Closed && n >= 2)
        ExpandBoxByArc(Bounds, Points.back(), Points.front(), GetBulge(n - 1));
    if (n == 1)
        ExpandBox(Bounds, Points[0]);
}

void TCADPolyline::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamBool(stream, Closed);
    WriteStreamBool(stream, SplineFlag);
    WriteStreamInt32(stream, UsableSplineSteps(SplineSteps));
    WriteStreamDouble(stream, Elevation);
    WriteStreamDoubles(stream, Bulges);
    const auto widthCount = static_cast<int32_t>(std::max(StartWidths.size(), EndWidths.size()));
    WriteStreamInt32(stream, widthCount);
    for (int32_t i = 0; i < widthCount; ++i)
        WriteStreamDouble(stream, GetStartWidth(i));
    for (int32_t i = 0; i < widthCount; ++i)
        WriteStreamDouble(stream, GetEndWidth(i));
    WriteStreamBool(stream, CurveFit);
    WriteStreamDoubles(stream, Tangents);
    WriteStreamInt32(stream, SplineType);
    WriteStreamBool(stream, Heavy);
    WriteStreamPoint(stream, Normal);
}

void TCADPolyline::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& in) {
        const bool closed = ReadStreamBool(in);
        const bool splineFlag = ReadStreamBool(in);
        const int32_t splineSteps = ReadStreamInt32InRange(in, "spline step count", 1, MaxSplineStepsPerSpan);
        const double elevation = ReadStreamDouble(in);
        std::vector<double> bulges = ReadDoubles(in, ReadStreamCount(in, "bulge"));
        const int32_t widthCount = ReadStreamCount(in, "width");
        std::vector<double> startWidths = ReadDoubles(in, widthCount);
        std::vector<double> endWidths = ReadDoubles(in, widthCount);
        const bool curveFit = ReadStreamBool(in);
        std::vector<double> tangents = ReadDoubles(in, ReadStreamCount(in, "tangent"));
        const int32_t splineType = ReadStreamInt32(in);
        const bool heavy = ReadStreamBool(in);
        const TPoint3D normal = ReadStreamPoint(in);

        Closed = closed;
        SplineFlag = splineFlag;
        SplineSteps = splineSteps;
        Elevation = elevation;
        Bulges = std::move(bulges);
        StartWidths = std::move(startWidths);
        EndWidths = std::move(endWidths);
        CurveFit = curveFit;
        Tangents = std::move(tangents);
        SplineType = splineType;
        Heavy = heavy;
        Normal = normal;
    });
    // The base computed the box from the vertices alone, before the bulges.
    RecalcBounds();
}

void TCADPolyline::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
    AddToSetTangents(angle);
}

bool TCADPolyline::AppendCurveSegments(TCurveSegs& segs) const
{
    if (CurveFit)
        return TDrawObject::AppendCurveSegments(segs);
    const int32_t n = PointCount();
    if (n < 2)
        return false;
    segs.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i + 1 < n; ++i)
        AppendCurveSegment(segs, GetPoint(i), GetPoint(i + 1), GetBulge(i));
    if (Closed && n > 2)
        AppendCurveSegment(segs, GetPoint(n - 1), GetPoint(0), GetBulge(n - 1));
    return true;
}

bool TCADPolyline::IsChainClosed() const { return Closed; }

} // namespace ordax
