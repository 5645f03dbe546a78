#pragma once

// The bulge of a polyline arc segment from the ways the polyline command lets
// the user define an arc. A bulge is tan(included angle / 4): positive
// counter-clockwise, 1 a half circle. Only x and y take part; angles are
// radians. Each function sets its outputs first (to the values stated) and
// returns false when it cannot answer.

#include "core/model/UGeometry.h"

namespace ordax {

// length and direction of p1p2; true when the length is above 1e-9.
bool SegmentLengthAngle(const TPoint3D& p1, const TPoint3D& p2, double& length, double& angle);

// The angle reduced to (-pi, pi].
double NormalizeAngleSigned(double angle);

// bulge 0; tan(sweep / 4) for a sweep between 1e-9 and a full turn (less
// 1e-9) in either direction.
bool BulgeFromSweep(double sweep, double& bulge);

// bulge 0; the arc from p1 to p2 that leaves p1 at the tangent angle (bulge 0
// when the tangent runs along p1p2).
bool BulgeFromStartTangent(const TPoint3D& p1, const TPoint3D& p2, double tangent, double& bulge);

// bulge 0; the arc from p1 to p2 that leaves p2 towards p3. False when p1, p2
// and p3 lie on a line running on through p2.
bool BulgeFromEndTangent(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, double& bulge);

// bulge 0; the minor counter-clockwise arc of that radius from p1 to p2.
// False when the radius is shorter than half the chord (beyond a tolerance).
bool BulgeFromRadius(const TPoint3D& p1, const TPoint3D& p2, double radius, double& bulge);

// end p1, bulge 0; the arc about the centre from p1 through the sweep (z of
// p1 kept).
bool ArcFromCenterAndSweep(const TPoint3D& p1, const TPoint3D& centre, double sweep, TPoint3D& end,
                           double& bulge);

// end p1, bulge 0; the counter-clockwise arc about the centre from p1 to the
// direction of p3. A direction equal to p1's is a full turn, which no bulge
// can give.
bool ArcFromCenterAndDirection(const TPoint3D& p1, const TPoint3D& centre, const TPoint3D& p3,
                               TPoint3D& end, double& bulge);

// The tangent angle with which the bulged segment leaves p2; false, with the
// chord's direction, for a chord not longer than 1e-9.
bool EndTangentOfBulge(const TPoint3D& p1, const TPoint3D& p2, double bulge, double& angle);

} // namespace ordax
