#pragma once

// Geometry routines on bounded segments and circles: where two segments
// cross, where a segment crosses a circle, where two circles cross, and the
// tangent points of a circle seen from a point. x and y only; the points
// returned have z = 0. The line routines of UGeometry work on infinite lines
// with GeomEpsilon tolerances; these keep to the bounded parts and have
// tolerances of their own (none at all on touching circles).

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>

namespace ordax {

// Room for the two points that a crossing of a circle can give.
using TPointPair = std::array<TPoint3D, 2>;

// True when the two segments meet, ends included; point is where.
bool SegmentSegmentIntersection2D(const TPoint3D& a1, const TPoint3D& a2, const TPoint3D& b1,
                                  const TPoint3D& b2, TPoint3D& point);
// The crossings of the segment ab with the circle, from a towards b; a
// tangent touch gives one point.
void SegmentCircleIntersection2D(const TPoint3D& a, const TPoint3D& b, const TPoint3D& centre,
                                 double radius, TPointPair& points, int32_t& count);
// The crossings of two circles, touching without tolerance.
void CircleCirclePoints(const TPoint3D& centre1, const TPoint3D& centre2, double radius1,
                        double radius2, TPointPair& points, int32_t& count);
// The two points where tangents from p touch the circle; none for p inside
// or on the circle.
void TangentPointsFromPoint(const TPoint3D& p, const TPoint3D& centre, double radius,
                            TPointPair& points, int32_t& count);

} // namespace ordax
