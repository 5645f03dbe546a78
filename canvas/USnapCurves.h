#pragma once

// Numeric snap pieces for curves without closed forms, and the tracking-ray
// hit. Ellipses (and splines) are seen through one parametric view; residual
// functions vanish at the wanted points (perpendicular foot, tangent point,
// crossing of a line), a bracketing false-position solver finds them. The
// tracking-ray hit cuts the short piece of a polar-tracking ray around the
// cursor with the objects near it. x-y plane; z as stated.

#include "core/model/UDrawObject.h"
#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>

namespace ordax {

class TCADSpline;

// Values of TSnapCurve::Kind.
enum TSnapCurveKind : int32_t { sckEllipse, sckSpline };

// Values of the residual mode.
enum TCurveResidualMode : int32_t { crmPerpendicular, crmTangent };

struct TSnapCurve {
    int32_t Kind = sckEllipse;
    const TCADSpline* Spline = nullptr;
    TPoint3D Center;
    double RadiusX = 0.0;
    double RadiusY = 0.0;
    double CosRotation = 1.0;
    double SinRotation = 0.0;
    double StartParam = 0.0;
    double EndParam = 0.0;
    // A spline's spans: its sampling density.
    int32_t SpanCount = 0;
};

// An ellipse (arc) as a snap curve: rotation in degrees, the sweep from the
// start parameter raised by full turns until positive and at most a full
// turn. False when a radius is below 1e-12 or not a number, or a parameter
// is not finite.
bool MakeEllipseSnapCurve(const TPoint3D& centre, double radiusX, double radiusY, double rotationDegrees,
                          double startParam, double endParam, TSnapCurve& curve);
// A spline as a snap curve over its whole parameter range; False with fewer
// than two vertices, an empty range or all vertices within 1e-12 of one
// another. The curve refers to the spline, which must outlive it.
bool MakeSplineSnapCurve(const TCADSpline& spline, TSnapCurve& curve);
// The parametric view of an ellipse or spline entity; False for other
// objects.
bool GetSnapCurve(const TDrawObject* obj, TSnapCurve& curve);
// A spline's derivative is a central difference over a millionth of its
// parameter range, one-sided at the ends of the range.
void EvalSnapCurve(const TSnapCurve& curve, double t, TPoint3D& point, TPoint3D& derivative);

// (C - P)·D for perpendicular, (C - P) x D for tangent, with C and D the
// point and derivative at t.
double CurveResidual(const TSnapCurve& curve, double t, const TPoint3D& p, int32_t mode);
// Zero where the curve crosses the line through a with direction dir.
double CurveLineResidual(const TSnapCurve& curve, double t, const TPoint3D& a, const TPoint3D& dir);

using TCurveResidualFunc = std::function<double(double t)>;
// The root in [ta, tb] of a residual with fa and fb of opposite signs:
// false position with the Illinois modification, at most 100 rounds.
double SolveCurveRoot(const TSnapCurve& curve, double ta, double tb, double fa, double fb,
                      const TCurveResidualFunc& residual);

// The point of the curve where the residual of the mode vanishes, nearest
// to the cursor (x-y); roots on p itself are dropped. The roots are
// bracketed by sampling the range (an ellipse by its sweep, a spline by its
// span count, capped), so a root where the residual only touches zero is
// not seen.
bool PerpTangentOnSnapCurve(const TSnapCurve& curve, const TPoint3D& p, const TPoint3D& cursor, int32_t mode,
                            TPoint3D& point);
// The same for an ellipse or spline entity.
bool PerpTangentOnCurve(const TDrawObject* obj, const TPoint3D& p, const TPoint3D& cursor, int32_t mode,
                        TPoint3D& point);
// Crossings of the curve with the segment ab (a spline: with the whole line).
void IntersectSegmentWithSnapCurve(const TSnapCurve& curve, const TPoint3D& a, const TPoint3D& b,
                                   TPoint3DArray& points);
void IntersectSegmentWithCurve(const TDrawObject* obj, const TPoint3D& a, const TPoint3D& b, TPoint3DArray& points);
// Crossings of the curve with the segment ab itself, for splines too; the
// ends count within 1e-9 of the segment's length.
void CrossSegmentWithSnapCurve(const TSnapCurve& curve, const TPoint3D& a, const TPoint3D& b, TPoint3DArray& points);

// Where the tracking ray from origin at angleDeg crosses an object within
// tol of the cursor, nearest to the cursor; hit is (x, y, cursor z).
bool FindTrackingRayHit(const TPoint3D& origin, double angleDeg, const TPoint3D& cursor, double tol,
                        const TDrawObjectRefList* candidates, const TDrawObject* exclude, TPoint3D& hit);

} // namespace ordax
