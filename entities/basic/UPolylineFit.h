#pragma once

// The two smoothing modes of polylines. The spline fit treats the vertices as
// the control points of a uniform quadratic or cubic B-spline (2D and 3D
// polylines share the evaluator). The curve fit joins consecutive vertices
// by two tangent-continuous circular arcs (a biarc) whose bulges the 2D
// polyline then stores. Tangents are angles in radians in the XY plane,
// measured from +x.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <vector>

namespace ordax {

// The smooth-surface type of a quadratic B-spline; any other value is cubic.
inline constexpr int32_t QuadraticSplineType = 5;
inline constexpr int32_t CubicSplineType = 6;

// Finer than any screen shows; more steps per span would only cost memory.
inline constexpr int32_t MaxSplineStepsPerSpan = 1000;

// The steps per span the evaluation uses: the value brought into
// [1, MaxSplineStepsPerSpan].
int32_t UsableSplineSteps(int32_t stepsPerSpan);

// min(n - 1, 2 for the quadratic type, else 3).
int32_t SplineFitDegree(int32_t vertexCount, int32_t splineType);

// The B-spline points: UsableSplineSteps(stepsPerSpan) points per span plus
// the end point (a closed curve ends where it starts). Uniform and clamped
// when open, so the curve runs from the first to the last control point;
// periodic when closed.
// Fewer than two control points give nothing; a degree of 1 or less gives
// the control points themselves. All three coordinates are blended.
TPoint3DArray EvaluateSplineFit(const TPoint3DArray& controlPoints, bool closed, int32_t splineType,
                                int32_t stepsPerSpan);

// The points of EvaluateSplineFit as a vertex list: a closed curve without
// its repeated end point.
TPoint3DArray SplineFitVertices(const TPoint3DArray& controlPoints, bool closed, int32_t splineType,
                                int32_t stepsPerSpan);

// The steps per span that give fittedCount points for vertexCount control
// points, or fallback when no whole number of steps does.
int32_t SplineStepsForFitCount(int32_t fittedCount, int32_t vertexCount, bool closed, int32_t splineType,
                               int32_t fallback);

// One tangent per point from the chords around it: each chord counts with its
// direction divided by its length, weighted by how sharply the polyline turns
// at its far side; the end chords of an open polyline are mirrored so the
// ends bend as their neighbours do. Only x and y take part.
std::vector<double> EstimateFitTangents(const TPoint3DArray& points, bool closed);

// The biarc from a to b leaving a at startTangent and reaching b at
// endTangent: the junction point (at a's z) and the bulges of the two arcs.
// False when a and b coincide in XY or neither arc bends.
bool FitBiarc(const TPoint3D& a, const TPoint3D& b, double startTangent, double endTangent,
              TPoint3D& junction, double& firstBulge, double& secondBulge);

} // namespace ordax
