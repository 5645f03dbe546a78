#include "entities/basic/UPolylineFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;
// Squared chord lengths below this count as no chord.
constexpr double TinySquared = 1e-24;
constexpr double StraightBulge = 1e-12;

struct TVec2 {
    double x = 0.0;
    double y = 0.0;
};

TVec2 Scaled(const TVec2& v, double s) { return {v.x * s, v.y * s}; }
double Dot(const TVec2& a, const TVec2& b) { return a.x * b.x + a.y * b.y; }
double Cross(const TVec2& a, const TVec2& b) { return a.x * b.y - a.y * b.x; }

// The angle brought into [-pi, pi).
double WrapAngle(double angle)
{
    return angle - TwoPi * std::floor((angle + Pi) / TwoPi);
}

TPoint3D Blend(const TPoint3D& a, const TPoint3D& b, double alpha)
{
    // alpha of b, the rest of a.
    return {alpha * b.x + (1.0 - alpha) * a.x, alpha * b.y + (1.0 - alpha) * a.y,
            alpha * b.z + (1.0 - alpha) * a.z};
}

} // namespace

int32_t UsableSplineSteps(int32_t stepsPerSpan) { return std::clamp(stepsPerSpan, 1, MaxSplineStepsPerSpan); }

int32_t SplineFitDegree(int32_t vertexCount, int32_t splineType)
{
    return std::min(vertexCount - 1, splineType == QuadraticSplineType ? 2 : 3);
}

TPoint3DArray EvaluateSplineFit(const TPoint3DArray& controlPoints, bool closed, int32_t splineType,
                                int32_t stepsPerSpan)
{
    const auto n = static_cast<int32_t>(controlPoints.size());
    if (n <= 1)
        return {};
    const int32_t steps = UsableSplineSteps(stepsPerSpan);
    const int32_t d = SplineFitDegree(n, splineType);
    if (d <= 1)
        return controlPoints;

    TPoint3DArray q;
    std::vector<double> knots;
    int32_t spans = 0;
    if (closed) {
        for (int32_t i = 0; i < n + d; ++i)
            q.push_back(controlPoints[static_cast<size_t>(i % n)]);
        for (int32_t i = 0; i <= n + 2 * d; ++i)
            knots.push_back(i);
        spans = n;
    } else {
        q = controlPoints;
        for (int32_t i = 0; i <= n + d; ++i)
            knots.push_back(i <= d ? 0.0 : (i < n ? double(i - d) : double(n - d)));
        spans = n - d;
    }
    const auto m = static_cast<int32_t>(q.size());

    TPoint3DArray result;
    result.reserve(static_cast<size_t>(steps) * static_cast<size_t>(spans) + 1);
    std::vector<TPoint3D> a(static_cast<size_t>(d) + 1);
    int32_t s = d;
    for (int64_t j = 0; j <= int64_t(steps) * spans; ++j) {
        const double t = knots[static_cast<size_t>(d)] + double(j) / steps;
        while (s < m - 1 && knots[static_cast<size_t>(s + 1)] <= t)
            ++s;
        for (int32_t k = 0; k <= d; ++k)
            a[static_cast<size_t>(k)] = q[static_cast<size_t>(s - d + k)];
        for (int32_t r = 1; r <= d; ++r) {
            for (int32_t k = d; k >= r; --k) {
                const int32_t i = s - d + k;
                const double ui = knots[static_cast<size_t>(i)];
                const double delta = knots[static_cast<size_t>(i + d - r + 1)] - ui;
                const double alpha = delta == 0.0 ? 0.0 : (t - ui) / delta;
                a[static_cast<size_t>(k)] = Blend(a[static_cast<size_t>(k - 1)], a[static_cast<size_t>(k)], alpha);
            }
        }
        result.push_back(a[static_cast<size_t>(d)]);
    }
    return result;
}

TPoint3DArray SplineFitVertices(const TPoint3DArray& controlPoints, bool closed, int32_t splineType,
                                int32_t stepsPerSpan)
{
    TPoint3DArray points = EvaluateSplineFit(controlPoints, closed, splineType, stepsPerSpan);
    if (closed && controlPoints.size() > 2 && points.size() >= 2)
        points.pop_back();
    return points;
}

int32_t SplineStepsForFitCount(int32_t fittedCount, int32_t vertexCount, bool closed, int32_t splineType,
                               int32_t fallback)
{
    const int32_t degree = SplineFitDegree(vertexCount, splineType);
    if (degree <= 1)
        return fallback;
    const int32_t spans = closed ? vertexCount : vertexCount - degree;
    if (spans <= 0)
        return fallback;
    const int32_t intervals = closed ? fittedCount : fittedCount - 1;
    if (intervals <= 0 || intervals % spans != 0)
        return fallback;
    return intervals / spans;
}

std::vector<double> EstimateFitTangents(const TPoint3DArray& points, bool closed)
{
    const auto n = static_cast<int32_t>(points.size());
    const int32_t chords = closed ? n : n - 1;
    if (n < 2 || chords < 1)
        return std::vector<double>(static_cast<size_t>(std::max(n, 0)), 0.0);

    std::vector<TVec2> dir(static_cast<size_t>(chords));
    std::vector<double> len2(static_cast<size_t>(chords));
    for (int32_t k = 0; k < chords; ++k) {
        const TPoint3D& from = points[static_cast<size_t>(k)];
        const TPoint3D& to = points[static_cast<size_t>((k + 1) % n)];
        dir[static_cast<size_t>(k)] = {to.x - from.x, to.y - from.y};
        len2[static_cast<size_t>(k)] = Dot(dir[static_cast<size_t>(k)], dir[static_cast<size_t>(k)]);
    }
    const auto wrap = [chords](int32_t i) { return ((i % chords) + chords) % chords; };
    const auto chord = [&dir](int32_t i) { return dir[static_cast<size_t>(i)]; };
    // The sine of the angle between two chords.
    const auto turn = [&](int32_t i, int32_t j) {
        const double li = len2[static_cast<size_t>(i)];
        const double lj = len2[static_cast<size_t>(j)];
        if (li < TinySquared || lj < TinySquared)
            return 0.0;
        return std::abs(Cross(chord(i), chord(j))) / std::sqrt(li * lj);
    };

    std::vector<double> tangents(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        double wn = 1.0;
        double wp = 1.0;
        TVec2 prev;
        TVec2 next;
        if (closed) {
            prev = chord(wrap(i - 1));
            next = chord(wrap(i));
            wn = turn(wrap(i), wrap(i + 1));
            wp = turn(wrap(i - 2), wrap(i - 1));
        } else if (i > 0 && i < n - 1) {
            prev = chord(i - 1);
            next = chord(i);
            if (i + 1 < chords)
                wn = turn(i, i + 1);
            if (i >= 2)
                wp = turn(i - 2, i - 1);
        } else {
            if (i == 0) {
                next = chord(0);
                prev = chord(chords >= 2 ? 1 : 0);
            } else {
                next = chord(chords - 1);
                prev = chord(chords >= 2 ? chords - 2 : chords - 1);
            }
            // The neighbouring chord mirrored about the end chord stands in
            // for the chord that is missing beyond the end.
            const double nextLen2 = Dot(next, next);
            if (nextLen2 > TinySquared) {
                const double g = 2.0 * Dot(prev, next) / nextLen2;
                prev = {g * next.x - prev.x, g * next.y - prev.y};
            }
        }
        if (wn + wp < 1e-12) {
            wn = 1.0;
            wp = 1.0;
        }
        TVec2 t;
        const double prevLen2 = Dot(prev, prev);
        if (prevLen2 > TinySquared) {
            const TVec2 v = Scaled(prev, wn / prevLen2);
            t = {t.x + v.x, t.y + v.y};
        }
        const double nextLen2 = Dot(next, next);
        if (nextLen2 > TinySquared) {
            const TVec2 v = Scaled(next, wp / nextLen2);
            t = {t.x + v.x, t.y + v.y};
        }
        if (std::abs(t.x) < 1e-300 && std::abs(t.y) < 1e-300)
            t = next;
        tangents[static_cast<size_t>(i)] = std::atan2(t.y, t.x);
    }
    return tangents;
}

bool FitBiarc(const TPoint3D& a, const TPoint3D& b, double startTangent, double endTangent,
              TPoint3D& junction, double& firstBulge, double& secondBulge)
{
    junction = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, a.z};
    firstBulge = 0.0;
    secondBulge = 0.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (dx * dx + dy * dy < TinySquared)
        return false;
    const double phi = std::atan2(dy, dx);
    const double alpha = WrapAngle(startTangent - phi);
    const double beta = WrapAngle(endTangent - phi);
    // The curve's direction at the junction, relative to the chord.
    double gamma = 0.0;
    if (alpha * beta > 0.0) {
        gamma = 2.0 * std::atan(std::sqrt(std::tan(alpha / 2.0) * std::tan(beta / 2.0)));
        if (alpha > 0.0)
            gamma = -gamma;
    }
    const double u = (alpha + gamma) / 2.0;
    const double v = (gamma + beta) / 2.0;
    const double s = std::sin(v - u);
    double e = 0.5;
    double h = 0.5 * std::tan(u);
    if (std::abs(s) >= 1e-12) {
        const double k = std::sin(v) / s;
        e = std::cos(u) * k;
        h = std::sin(u) * k;
    }
    junction = {a.x + e * dx - h * dy, a.y + e * dy + h * dx, a.z};
    firstBulge = std::tan((gamma - alpha) / 4.0);
    secondBulge = std::tan((beta - gamma) / 4.0);
    return std::abs(firstBulge) > StraightBulge || std::abs(secondBulge) > StraightBulge;
}

} // namespace ordax
