#include "entities/basic/USplineNurbs.h"

#include <cmath>
#include <cstddef>

namespace ordax {

namespace {

// A knot interval shorter than this is empty: the blend takes the left point.
constexpr double EmptyIntervalLimit = 1e-14;

bool SameKnot(double a, double b) { return std::abs(a - b) <= SameKnotTolerance; }

TSplineHPoint Blend(const TSplineHPoint& a, const TSplineHPoint& b, double alpha)
{
    const double beta = 1.0 - alpha;
    return {beta * a.X + alpha * b.X, beta * a.Y + alpha * b.Y, beta * a.Z + alpha * b.Z,
            beta * a.W + alpha * b.W};
}

bool IsConsistent(const TSplineNurbs& curve)
{
    return curve.Degree >= 1 && !curve.Points.empty() &&
           curve.Knots.size() == curve.Points.size() + static_cast<size_t>(curve.Degree) + 1;
}

} // namespace

TSplineHPoint MakeHPoint(const TPoint3D& p, double weight)
{
    return {p.x * weight, p.y * weight, p.z * weight, weight};
}

void InsertKnot(TSplineNurbs& curve, double u)
{
    if (!IsConsistent(curve))
        return;
    const auto p = static_cast<size_t>(curve.Degree);
    const std::vector<double>& knots = curve.Knots;
    const std::vector<TSplineHPoint>& points = curve.Points;
    // The last span whose start lies at or before u.
    size_t k = p;
    for (size_t i = p; i + p + 2 <= knots.size(); ++i)
        if (knots[i] <= u + SameKnotTolerance)
            k = i;

    std::vector<TSplineHPoint> inserted(points.size() + 1);
    for (size_t e = 0; e < inserted.size(); ++e) {
        if (e + p <= k) {
            inserted[e] = points[e];
        } else if (e > k) {
            inserted[e] = points[e - 1];
        } else {
            const double interval = knots[e + p] - knots[e];
            const double alpha = std::abs(interval) < EmptyIntervalLimit ? 0.0 : (u - knots[e]) / interval;
            inserted[e] = Blend(points[e - 1], points[e], alpha);
        }
    }
    curve.Points = std::move(inserted);
    curve.Knots.insert(curve.Knots.begin() + static_cast<std::ptrdiff_t>(k) + 1, u);
}

void RaiseKnotMultiplicity(TSplineNurbs& curve, double u)
{
    int32_t present = 0;
    for (const double knot : curve.Knots)
        if (SameKnot(knot, u))
            ++present;
    for (int32_t i = present; i < curve.Degree; ++i)
        InsertKnot(curve, u);
}

TSplineNurbs ExtractNurbsPiece(const TSplineNurbs& source, double u1, double u2)
{
    TSplineNurbs work = source;
    RaiseKnotMultiplicity(work, u1);
    RaiseKnotMultiplicity(work, u2);

    const auto count = static_cast<int64_t>(work.Knots.size());
    int64_t a = -1;
    int64_t b = -1;
    for (int64_t i = 0; i < count; ++i) {
        if (SameKnot(work.Knots[i], u1))
            a = i;
        if (b < 0 && SameKnot(work.Knots[i], u2))
            b = i;
    }

    TSplineNurbs piece;
    piece.Degree = source.Degree;
    const int64_t p = work.Degree;
    if (a < p || a >= b || static_cast<int64_t>(work.Points.size()) < b)
        return piece;
    piece.Points.assign(work.Points.begin() + (a - p), work.Points.begin() + b);
    piece.Knots.assign(static_cast<size_t>(p + 1), u1);
    piece.Knots.insert(piece.Knots.end(), work.Knots.begin() + a + 1, work.Knots.begin() + b);
    piece.Knots.insert(piece.Knots.end(), static_cast<size_t>(p + 1), u2);
    return piece;
}

TSplineNurbs JoinNurbs(const TSplineNurbs& first, const TSplineNurbs& second)
{
    if (first.Points.empty())
        return second;
    if (second.Points.empty())
        return first;
    const size_t p = static_cast<size_t>(first.Degree);
    const size_t firstCount = first.Points.size();
    const size_t secondCount = second.Points.size();
    if (first.Knots.size() < firstCount + p + 1 || second.Knots.size() < secondCount + p + 1 || second.Knots.empty())
        return first;

    TSplineNurbs joined;
    joined.Degree = first.Degree;
    joined.Points = first.Points;
    joined.Points.insert(joined.Points.end(), second.Points.begin() + 1, second.Points.end());
    joined.Knots.assign(first.Knots.begin(), first.Knots.begin() + static_cast<std::ptrdiff_t>(firstCount + p));
    const double shift = first.Knots[firstCount + p] - second.Knots[0];
    for (size_t i = p + 1; i <= secondCount + p; ++i)
        joined.Knots.push_back(second.Knots[i] + shift);
    return joined;
}

} // namespace ordax
