#pragma once

// The simple pieces that TRIM and EXTEND reduce every object to (line
// segments, circular arcs, elliptical arcs) in one working frame, the
// operations on one piece, and where two pieces cross. Crossings are found
// from x and y only; z rides along so that callers can compare elevations.
// Nothing here touches a drawing.

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>
#include <numbers>
#include <vector>

namespace ordax {

class TCADSpline;
struct TUcsFrame;

// Lengths below this are no lengths; parameters this close to a path's
// end or a whole number count as it.
inline constexpr double TEDegenerateLength = 1e-12;
inline constexpr double TEParamEpsilon = 1e-9;
inline constexpr double TEFullTurn = 2.0 * std::numbers::pi;

enum TTEPrimKind : int32_t { tpkLine, tpkArc, tpkEllipticalArc };

// One piece; its own parameter runs from 0 at P1 to 1 at P2.
struct TTEPrim {
    int32_t Kind = tpkLine;
    TPoint3D P1;
    TPoint3D P2;
    // A line piece that runs on without end before P1 / after P2.
    bool OpenStart = false;
    bool OpenEnd = false;
    TPoint3D Center;
    double Radius = 0.0;
    double RadiusX = 0.0;
    double RadiusY = 0.0;
    double Rotation = 0.0;   // radians, the RadiusX axis in the frame
    double StartAngle = 0.0; // radians; eccentric angles for an elliptical arc
    double Sweep = 0.0;      // counter-clockwise from StartAngle, 0 < Sweep <= 2 pi
    bool Reversed = false;   // parameter 0 lies at StartAngle + Sweep
    bool Full = false;       // the whole circle or ellipse counts
    double T0 = 0.0;         // the piece's ends in its path's parameter
    double T1 = 0.0;
    const TCADSpline* Spline = nullptr; // the spline this line piece is a chord of
};
using TTEPrims = std::vector<TTEPrim>;

// A crossing of a first piece A with a second piece B: T is A's own
// parameter, ZA and ZB the elevations on A and on B there.
struct TTEHit {
    double T = 0.0;
    double ZA = 0.0;
    double ZB = 0.0;
};
using TTEHits = std::vector<TTEHit>;
using TTEDoubles = std::vector<double>;

using TTEPointPair = std::array<TPoint3D, 2>;

// The angle in [0, 2 pi).
double NormAngle(double angle);

TTEPrim MakeLinePrim(const TPoint3D& p1, const TPoint3D& p2, double t0, double t1);
// The arc from start through mid to end; false for collinear points or a
// vanishing radius or sweep.
bool ArcPrimFromThreePoints(const TPoint3D& start, const TPoint3D& mid, const TPoint3D& end, TTEPrim& prim);
// The arc of a bulged segment; false for a chord shorter than 1e-12.
bool ArcPrimFromBulge(const TPoint3D& p1, const TPoint3D& p2, double bulge, double t0, double t1, TTEPrim& prim);

TPoint3D PrimPointAt(const TTEPrim& prim, double t);
// The parameter of the piece's point nearest to p. On an arc, a point in the
// gap gets a negative parameter when it lies nearer the start than the end.
double PrimParamOf(const TTEPrim& prim, const TPoint3D& p);
// 1e-7 drawing units as a parameter of the piece.
double PrimParamTolerance(const TTEPrim& prim);
bool PrimParamInRange(const TTEPrim& prim, double t);
double PrimZAt(const TTEPrim& prim, double t);
// Positive on the left of a line, outside an arc or an ellipse.
double PrimSignedDistance(const TTEPrim& prim, const TPoint3D& p);

// The crossings of two lines, circles, or a line with a circle or an
// ellipse, on the whole curves; -1 for a pair that has no closed formula.
int32_t IntersectPrims(const TTEPrim& a, const TTEPrim& b, TTEPointPair& points);
// The infinite line p1p2 with the circle: 0, 1 (within the tolerance of a
// tangent: the foot of the centre) or 2 points, from p1 towards p2.
int32_t IntersectLineCircle(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& center, double radius,
                            double tolerance, TTEPointPair& points);
// Two circles: 0, 1 (touching within 1e-7) or 2 points; concentric give 0.
int32_t IntersectCircles(const TPoint3D& c1, double r1, const TPoint3D& c2, double r2, TTEPointPair& points);
// Appends every crossing of A with B that lies within B. T is not held to
// A's range: the callers test it.
void CollectPrimHits(const TUcsFrame& frame, const TTEPrim& a, const TTEPrim& b, TTEHits& hits);
// Where the spline chord s crosses the curve of o, refined on the spline
// itself: the spline parameter and the frame point.
bool BisectSplinePrim(const TUcsFrame& frame, const TTEPrim& s, const TTEPrim& o, double& t, TPoint3D& point);

} // namespace ordax
