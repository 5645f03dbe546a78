#pragma once

// Exact cutting of rational B-spline curves: a curve is held as homogeneous
// control points (x·w, y·w, z·w, w) over a knot vector, knots are inserted
// by Boehm's algorithm until a cut parameter has full multiplicity, and the
// control points between two such parameters form a clamped curve of their
// own that follows the original exactly. The spline entity cuts itself
// through these routines (TCADSpline::ExtractPiece).
//
// Two knots are the same when they differ by at most SameKnotTolerance.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <vector>

namespace ordax {

inline constexpr double SameKnotTolerance = 1e-10;

// A control point with its weight in homogeneous form.
struct TSplineHPoint {
    double X = 0.0; // x · w
    double Y = 0.0; // y · w
    double Z = 0.0; // z · w
    double W = 1.0;
};

TSplineHPoint MakeHPoint(const TPoint3D& p, double weight);

// A working curve: degree p, its knot vector (control point count + p + 1
// knots when consistent) and its homogeneous control points.
struct TSplineNurbs {
    int32_t Degree = 0;
    std::vector<double> Knots;
    std::vector<TSplineHPoint> Points;
};

// Inserts u once; the curve stays the same. Nothing for a curve whose knot
// vector does not fit its control points.
void InsertKnot(TSplineNurbs& curve, double u);

// Inserts u until it occurs Degree times; nothing when it already does.
void RaiseKnotMultiplicity(TSplineNurbs& curve, double u);

// The part of the curve from u1 to u2 (u1 < u2, both inside the curve's
// parameter range) as a clamped curve over the same parameters; a curve
// without control points when there is no such part.
TSplineNurbs ExtractNurbsPiece(const TSplineNurbs& source, double u1, double u2);

// The second curve appended to the first, whose end it must start at: the
// shared point is kept once and the second's parameters are shifted to go
// on from the first's end. Either curve alone when the other has no points.
TSplineNurbs JoinNurbs(const TSplineNurbs& first, const TSplineNurbs& second);

} // namespace ordax
