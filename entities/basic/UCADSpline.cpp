#include "entities/basic/UCADSpline.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UEntitySnapshot.h"
#include "entities/basic/UEntityStroke.h"
#include "entities/basic/UExplodeStyle.h"
#include "entities/basic/USplineNurbs.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr int32_t SubclassGroup = 100;
constexpr int32_t FlagsGroup = 70;
constexpr int32_t DegreeGroup = 71;
constexpr int32_t KnotCountGroup = 72;
constexpr int32_t ControlCountGroup = 73;
constexpr int32_t FitCountGroup = 74;
constexpr int32_t KnotToleranceGroup = 42;
constexpr int32_t ControlToleranceGroup = 43;
constexpr int32_t FitToleranceGroup = 44;
constexpr int32_t KnotGroup = 40;
constexpr int32_t WeightGroup = 41;
constexpr int32_t ControlPointGroup = 10;
constexpr int32_t FitPointGroup = 11;

constexpr int32_t ClosedFlag = 1;
constexpr int32_t RationalFlag = 4;
constexpr int32_t PlanarFlag = 8;
constexpr double KnotTolerance = 1e-7;
constexpr double ControlTolerance = 1e-7;
constexpr double FitTolerance = 1e-10;
// The fit-point form's degree in files and in its exact B-spline form.
constexpr int32_t FitFormDegree = 3;

// A weight this close to 1 makes no difference to the curve.
constexpr double UnitWeightTolerance = 1e-9;
// A weight whose size lies below this cannot divide: it is taken as 1.
constexpr double NullWeightLimit = 1e-14;
// Weights of a cut piece this close to 1 are dropped as a whole.
constexpr double PieceWeightTolerance = 1e-12;
// Beyond this many display points per span a curve gains nothing visible;
// the cap keeps a corrupt Steps value from sizing a huge display polyline.
constexpr int32_t MaxSpanSteps = 10000;
// The smallest marker in pixels when the drawing's point size is 0.
constexpr int32_t MinMarkerPixels = 3;

const TEntityClassRegistration SplineClass("Spline", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADSpline>(canvas);
});

// The end vertex mirrored about its neighbour in XY, at z 0: the outer
// neighbour of an open curve's end span.
TPoint3D MirroredEnd(const TPoint3D& end, const TPoint3D& neighbour)
{
    return TPoint3D{2.0 * end.x - neighbour.x, 2.0 * end.y - neighbour.y, 0.0};
}

TPoint3D HomogeneousToPoint(const TSplineHPoint& h)
{
    if (std::abs(h.W) < GeomEpsilon)
        return TPoint3D{h.X, h.Y, h.Z};
    return TPoint3D{h.X / h.W, h.Y / h.W, h.Z / h.W};
}

} // namespace

TPoint3D CatmullRomPoint(const TPoint3D& q0, const TPoint3D& q1, const TPoint3D& q2, const TPoint3D& q3, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double b0 = -t3 + 2.0 * t2 - t;
    const double b1 = 3.0 * t3 - 5.0 * t2 + 2.0;
    const double b2 = -3.0 * t3 + 4.0 * t2 + t;
    const double b3 = t3 - t2;
    return TPoint3D{(b0 * q0.x + b1 * q1.x + b2 * q2.x + b3 * q3.x) / 2.0,
                    (b0 * q0.y + b1 * q1.y + b2 * q2.y + b3 * q3.y) / 2.0,
                    (b0 * q0.z + b1 * q1.z + b2 * q2.z + b3 * q3.z) / 2.0};
}

TCADSpline::TCADSpline(TCADCanvas* canvas) : TDrawObject(canvas) {}

// ---- Properties ---------------------------------------------------------------------------

void TCADSpline::AddFitPoint(const TPoint3D& point)
{
    AddPoint(point);
    CurveDirty = true;
}

void TCADSpline::SetClosed(bool value)
{
    if (Closed == value)
        return;
    Closed = value;
    CurveDirty = true;
}

void TCADSpline::SetTension(double value)
{
    if (Tension == value)
        return;
    Tension = value;
    CurveDirty = true;
}

void TCADSpline::SetSteps(int32_t value)
{
    if (Steps == value)
        return;
    Steps = value;
    CurveDirty = true;
}

void TCADSpline::SetControlData(int32_t degree, const std::vector<double>& knots, const std::vector<double>& weights)
{
    HasControlData = true;
    Degree = degree <= 0 ? 1 : degree;
    Knots = knots;
    Weights = weights;
    CurveDirty = true;
}

int32_t TCADSpline::KnotCount() const { return static_cast<int32_t>(Knots.size()); }

double TCADSpline::GetKnot(int32_t index) const
{
    return index >= 0 && index < KnotCount() ? Knots[index] : 0.0;
}

int32_t TCADSpline::WeightCount() const { return static_cast<int32_t>(Weights.size()); }

double TCADSpline::GetWeight(int32_t index) const
{
    return index >= 0 && index < WeightCount() ? Weights[index] : 1.0;
}

bool TCADSpline::IsRational() const
{
    return std::any_of(Weights.begin(), Weights.end(),
                       [](double w) { return std::abs(w - 1.0) > UnitWeightTolerance; });
}

bool TCADSpline::HasValidKnots() const
{
    const int64_t n = PointCount();
    return HasControlData && Degree > 0 && Degree < n && static_cast<int64_t>(Knots.size()) == n + Degree + 1;
}

// ---- Evaluation ------------------------------------------------------------------------------

int32_t TCADSpline::EffectiveSteps() const { return std::clamp(Steps, 1, MaxSpanSteps); }

int32_t TCADSpline::FitSpanCount() const
{
    const int32_t n = PointCount();
    if (n == 2)
        return 1;
    if (n < 2)
        return 0;
    return Closed ? n : n - 1;
}

void TCADSpline::GetParameterRange(double& t0, double& t1) const
{
    const int32_t n = PointCount();
    t0 = 0.0;
    t1 = 0.0;
    if (HasValidKnots()) {
        t0 = Knots[Degree];
        t1 = Knots[n];
    } else if (n >= 2) {
        t1 = FitSpanCount();
    }
}

void TCADSpline::GetFitSpan(int32_t span, TPoint3D& q0, TPoint3D& q1, TPoint3D& q2, TPoint3D& q3) const
{
    const int32_t n = PointCount();
    if (Closed) {
        q0 = Points[(span - 1 + n) % n];
        q1 = Points[span % n];
        q2 = Points[(span + 1) % n];
        q3 = Points[(span + 2) % n];
        return;
    }
    q1 = Points[span];
    q2 = Points[span + 1];
    q0 = span > 0 ? Points[span - 1] : MirroredEnd(Points[0], Points[1]);
    q3 = span + 2 < n ? Points[span + 2] : MirroredEnd(Points[n - 1], Points[n - 2]);
}

int32_t TCADSpline::FindSpan(double t, int32_t n) const
{
    const int32_t p = Degree;
    if (n <= p || p < 1 || static_cast<int64_t>(Knots.size()) < static_cast<int64_t>(n) + p + 1)
        return std::max(p, 0);
    if (t >= Knots[n])
        return n - 1;
    if (t <= Knots[p])
        return p;
    int32_t low = p;
    int32_t high = n;
    int32_t mid = (low + high) / 2;
    while (t < Knots[mid] || t >= Knots[mid + 1]) {
        if (t < Knots[mid])
            high = mid;
        else
            low = mid;
        mid = (low + high) / 2;
    }
    return mid;
}

TPoint3D TCADSpline::EvaluateNurbs(double t) const
{
    if (!HasValidKnots())
        return ZeroPoint;
    const int32_t p = Degree;
    const int32_t s = FindSpan(t, PointCount());
    std::vector<TSplineHPoint> h(static_cast<size_t>(p) + 1);
    for (int32_t j = 0; j <= p; ++j) {
        const int32_t index = s - p + j;
        h[j] = index >= 0 && index < PointCount() ? MakeHPoint(Points[index], GetWeight(index))
                                                  : TSplineHPoint{0.0, 0.0, 0.0, 0.0};
    }
    for (int32_t r = 1; r <= p; ++r) {
        for (int32_t j = p; j >= r; --j) {
            const int32_t i = s - p + j;
            const double delta = Knots[i + p - r + 1] - Knots[i];
            const double alpha = std::abs(delta) < GeomEpsilon ? 0.0 : (t - Knots[i]) / delta;
            const double beta = 1.0 - alpha;
            h[j] = {alpha * h[j].X + beta * h[j - 1].X, alpha * h[j].Y + beta * h[j - 1].Y,
                    alpha * h[j].Z + beta * h[j - 1].Z, alpha * h[j].W + beta * h[j - 1].W};
        }
    }
    return HomogeneousToPoint(h[p]);
}

TPoint3D TCADSpline::PointAt(double t) const
{
    double t0;
    double t1;
    GetParameterRange(t0, t1);
    t = std::isnan(t) ? t0 : std::clamp(t, t0, std::max(t0, t1));
    if (HasValidKnots())
        return EvaluateNurbs(t);
    const int32_t n = PointCount();
    if (n == 0)
        return ZeroPoint;
    if (n == 1)
        return Points[0];
    if (n == 2)
        return AddPoints(Points[0], ScaleVector(SubPoints(Points[1], Points[0]), t));
    const int32_t span = std::clamp(static_cast<int32_t>(std::floor(t)), 0, FitSpanCount() - 1);
    TPoint3D q0, q1, q2, q3;
    GetFitSpan(span, q0, q1, q2, q3);
    return CatmullRomPoint(q0, q1, q2, q3, t - span);
}

int32_t TCADSpline::CurvePointCount() const
{
    const int32_t n = PointCount();
    if (n < 2)
        return 0;
    if (!HasValidKnots())
        return n == 2 ? 2 : FitSpanCount() * EffectiveSteps() + 1;
    double t0;
    double t1;
    GetParameterRange(t0, t1);
    if (!(t1 > t0))
        return 0;
    const int32_t segments = (n - Degree) * EffectiveSteps();
    return segments > 0 ? segments + 1 : 2;
}

double TCADSpline::ParameterOfCurvePoint(int32_t index) const
{
    if (HasValidKnots()) {
        double t0;
        double t1;
        GetParameterRange(t0, t1);
        const int32_t count = CurvePointCount();
        return count < 2 ? t0 : t0 + index * (t1 - t0) / (count - 1);
    }
    if (PointCount() > 2)
        return static_cast<double>(index) / EffectiveSteps();
    return index;
}

void TCADSpline::BuildCurve(TPoint3DArray& points) const
{
    points.clear();
    const int32_t n = PointCount();
    if (n < 2)
        return;
    const int32_t count = CurvePointCount();
    points.reserve(static_cast<size_t>(count));
    if (HasValidKnots()) {
        double t0;
        double t1;
        GetParameterRange(t0, t1);
        for (int32_t i = 0; i < count; ++i)
            points.push_back(EvaluateNurbs(std::min(t0 + i * (t1 - t0) / (count - 1), t1)));
        return;
    }
    if (n == 2) {
        points = Points;
        return;
    }
    const int32_t steps = EffectiveSteps();
    for (int32_t span = 0; span < FitSpanCount(); ++span) {
        TPoint3D q0, q1, q2, q3;
        GetFitSpan(span, q0, q1, q2, q3);
        for (int32_t l = 0; l < steps; ++l)
            points.push_back(CatmullRomPoint(q0, q1, q2, q3, static_cast<double>(l) / steps));
    }
    points.push_back(Closed ? Points[0] : Points[n - 1]);
}

void TCADSpline::EnsureCurve() const
{
    if (!CurveDirty && static_cast<int32_t>(CurvePoints.size()) == CurvePointCount())
        return;
    BuildCurve(CurvePoints);
    CurveDirty = false;
}

double TCADSpline::GetLength() const
{
    EnsureCurve();
    double length = 0.0;
    for (size_t i = 1; i < CurvePoints.size(); ++i)
        length += Distance2D(CurvePoints[i - 1], CurvePoints[i]);
    return length;
}

double TCADSpline::GetArea() const
{
    EnsureCurve();
    const size_t count = CurvePoints.size();
    if (count < 2)
        return 0.0;
    double twice = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const TPoint3D& a = CurvePoints[i];
        const TPoint3D& b = CurvePoints[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2.0;
}

// ---- Pieces -------------------------------------------------------------------------------------

TSplineNurbs TCADSpline::AsNurbs() const
{
    TSplineNurbs curve;
    const int32_t n = PointCount();
    if (HasValidKnots()) {
        curve.Degree = Degree;
        curve.Knots = Knots;
        for (int32_t i = 0; i < n; ++i)
            curve.Points.push_back(MakeHPoint(Points[i], GetWeight(i)));
        return curve;
    }
    if (n == 2) {
        curve.Degree = 1;
        curve.Knots = {0.0, 0.0, 1.0, 1.0};
        curve.Points = {MakeHPoint(Points[0], 1.0), MakeHPoint(Points[1], 1.0)};
        return curve;
    }
    // Each Catmull-Rom span is a cubic Bezier curve; knots of multiplicity 3
    // at the span ends join them without changing the shape.
    const int32_t spans = FitSpanCount();
    curve.Degree = FitFormDegree;
    curve.Knots.assign(4, 0.0);
    for (int32_t j = 1; j < spans; ++j)
        curve.Knots.insert(curve.Knots.end(), 3, static_cast<double>(j));
    curve.Knots.insert(curve.Knots.end(), 4, static_cast<double>(spans));
    for (int32_t j = 0; j < spans; ++j) {
        TPoint3D q0, q1, q2, q3;
        GetFitSpan(j, q0, q1, q2, q3);
        if (j == 0)
            curve.Points.push_back(MakeHPoint(q1, 1.0));
        curve.Points.push_back(MakeHPoint(AddPoints(q1, ScaleVector(SubPoints(q2, q0), 1.0 / 6.0)), 1.0));
        curve.Points.push_back(MakeHPoint(SubPoints(q2, ScaleVector(SubPoints(q3, q1), 1.0 / 6.0)), 1.0));
        curve.Points.push_back(MakeHPoint(q2, 1.0));
    }
    return curve;
}

std::unique_ptr<TCADSpline> TCADSpline::ExtractPiece(double u1, double u2) const
{
    double t0;
    double t1;
    GetParameterRange(t0, t1);
    if (PointCount() < 2 || !(t1 > t0) || !(u2 - u1 > SameKnotTolerance))
        return nullptr;
    const double period = t1 - t0;
    // A piece of a closed curve that starts a whole turn on is the same piece
    // one turn earlier.
    if (Closed) {
        const double turns = std::floor((u1 - t0) / period);
        if (turns > 0.0) {
            u1 -= turns * period;
            u2 -= turns * period;
        }
    }
    u1 = std::max(u1, t0);
    if (!Closed)
        u2 = std::min(u2, t1);
    if (u2 > t1 + period || !(u2 - u1 > SameKnotTolerance))
        return nullptr;

    const TSplineNurbs whole = AsNurbs();
    TSplineNurbs piece;
    if (u2 <= t1 + SameKnotTolerance) {
        piece = ExtractNurbsPiece(whole, u1, std::min(u2, t1));
    } else if (t1 - u1 > SameKnotTolerance) {
        piece = JoinNurbs(ExtractNurbsPiece(whole, u1, t1), ExtractNurbsPiece(whole, t0, u2 - period));
    } else {
        piece = ExtractNurbsPiece(whole, t0, u2 - period);
    }
    if (piece.Points.size() < 2)
        return nullptr;

    auto result = std::make_unique<TCADSpline>(GetCanvas());
    CopyPropertiesTo(*result);
    result->Tension = Tension;
    result->Steps = Steps;
    result->ShowPoints = ShowPoints;
    std::vector<double> weights;
    bool rational = false;
    for (const TSplineHPoint& h : piece.Points) {
        const double w = std::abs(h.W) < NullWeightLimit ? 1.0 : h.W;
        result->AddFitPoint(TPoint3D{h.X / w, h.Y / w, h.Z / w});
        weights.push_back(w);
        rational = rational || std::abs(w - 1.0) > PieceWeightTolerance;
    }
    if (!rational)
        weights.clear();
    result->SetControlData(piece.Degree, piece.Knots, weights);
    return result;
}

// ---- Entity protocol ------------------------------------------------------------------------------

void TCADSpline::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    EnsureCurve();
    if (CurvePoints.size() < 2)
        return;
    TPointArray screen;
    screen.reserve(CurvePoints.size());
    for (const TPoint3D& p : CurvePoints)
        screen.push_back(WorldToScreen(p, vp));
    rc.Brush().Style = TBrushStyle::bsClear;
    TEntityStroke(*this, vp).Polyline(rc, screen);
    if (!ShowPoints)
        return;
    const int32_t size = PointMarkerPixelSize(vp.PointSize, vp, MinMarkerPixels);
    for (const TPoint3D& vertex : Points) {
        const TPoint at = WorldToScreen(vertex, vp);
        DrawPointMarker(&rc, at.X, at.Y, vp.PointStyle, size, GetEffectiveColor());
    }
}

std::unique_ptr<TDrawObject> TCADSpline::Clone() const
{
    auto copy = std::make_unique<TCADSpline>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->Closed = Closed;
    copy->Tension = Tension;
    copy->Steps = Steps;
    copy->ShowPoints = ShowPoints;
    copy->HasControlData = HasControlData;
    copy->Degree = Degree;
    copy->Knots = Knots;
    copy->Weights = Weights;
    for (const TPoint3D& p : Points)
        copy->AddFitPoint(p);
    return copy;
}

std::string TCADSpline::GetTypeName() const { return Closed ? "Closed Spline" : "Spline"; }

void TCADSpline::WriteDXF(TDXFWriter& writer)
{
    const int32_t n = PointCount();
    if (n < 2)
        return;
    // Control data that do not fit the vertices are written as fit points,
    // as they are drawn: a record whose knot count disagrees with its
    // control points is refused by readers.
    const bool controlForm = HasValidKnots();
    int32_t flags = PlanarFlag;
    if (Closed)
        flags |= ClosedFlag;
    const bool rational = controlForm && IsRational();
    if (rational)
        flags |= RationalFlag;

    WriteDxfEntityStart(writer, *this, "SPLINE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbSpline");
    writer.WriteInteger(FlagsGroup, flags);
    writer.WriteInteger(DegreeGroup, controlForm ? Degree : FitFormDegree);
    writer.WriteInteger(KnotCountGroup, controlForm ? KnotCount() : 0);
    writer.WriteInteger(ControlCountGroup, controlForm ? n : 0);
    writer.WriteInteger(FitCountGroup, controlForm ? 0 : n);
    writer.WriteDouble(KnotToleranceGroup, KnotTolerance);
    writer.WriteDouble(ControlToleranceGroup, ControlTolerance);
    if (!controlForm) {
        writer.WriteDouble(FitToleranceGroup, FitTolerance);
        for (const TPoint3D& p : Points)
            WriteDxfPoint(writer, FitPointGroup, p);
    } else {
        for (const double knot : Knots)
            writer.WriteDouble(KnotGroup, knot);
        if (rational)
            for (int32_t i = 0; i < n; ++i)
                writer.WriteDouble(WeightGroup, GetWeight(i));
        for (const TPoint3D& p : Points)
            WriteDxfPoint(writer, ControlPointGroup, p);
    }
    WriteDXFFillAsHatch(writer, *this);
}

void TCADSpline::GetOutlinePoints(TPoint3DArray& points) const
{
    EnsureCurve();
    points = CurvePoints;
}

void TCADSpline::Explode(TDrawObjectArray& parts) const
{
    parts.clear();
    EnsureCurve();
    if (CurvePoints.size() < 2)
        return;
    auto polyline = std::make_unique<TCADPolyline>(GetCanvas());
    for (const TPoint3D& p : CurvePoints)
        polyline->AddVertex(p);
    polyline->Closed = Closed;
    CopyExplodedStyle(*this, *polyline);
    parts.push_back(std::move(polyline));
}

void TCADSpline::RecalcBounds()
{
    TDrawObject::RecalcBounds();
    CurveDirty = true;
}

void TCADSpline::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamBool(stream, Closed);
    WriteStreamDouble(stream, Tension);
    WriteStreamInt32(stream, Steps);
    WriteStreamBool(stream, HasControlData);
    WriteStreamInt32(stream, Degree);
    WriteStreamDoubles(stream, Knots);
    WriteStreamDoubles(stream, Weights);
}

bool TCADSpline::IsPickableInside() const { return true; }

void TCADSpline::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& in) {
        const bool closed = ReadStreamBool(in);
        const double tension = ReadStreamDouble(in);
        const int32_t steps = ReadStreamInt32(in);
        const bool hasControlData = ReadStreamBool(in);
        const int32_t degree = ReadStreamInt32(in);
        std::vector<double> knots = ReadStreamDoubles(in, "knot");
        std::vector<double> weights = ReadStreamDoubles(in, "weight");
        Closed = closed;
        Tension = tension;
        Steps = steps;
        HasControlData = hasControlData;
        Degree = degree;
        Knots = std::move(knots);
        Weights = std::move(weights);
        CurveDirty = true;
    });
}

bool TCADSpline::IsChainClosed() const { return Closed; }

} // namespace ordax
