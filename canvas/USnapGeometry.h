#pragma once

// Plane geometry shared by the object-snap search, the deferred snaps and the
// tracking-ray hit: circular pieces (circles, arc entities, bulged polyline
// segments) as centre, radius and counter-clockwise sweep, distances to
// them, and the small polyline helpers of the search. Everything works in the
// x-y plane; z comes from the centre or the vertices as stated.

#include "core/model/UDrawObject.h"
#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ordax {

class TCADPolyline;

// A circle or a counter-clockwise arc of one; angles in radians.
struct TSnapArc {
    TPoint3D Center;
    double Radius = 0.0;
    double StartAngle = 0.0;
    double Sweep = 0.0;
};

// Whether the angle lies in the sweep from start; a full turn holds every
// angle, and the ends are taken with a small tolerance.
bool AngleInSweep(double angle, double start, double sweep);

// The geometry of a circle or an arc entity ("circular object"); False for
// any other object and for degenerate ones.
bool GetCircularGeometry(const TDrawObject* obj, TSnapArc& arc);
// The arc of bulged polyline segment i (vertex i to vertex (i + 1) mod n);
// False for a straight segment, a curve-fit polyline or a degenerate arc.
bool GetBulgeArc(const TCADPolyline& polyline, int32_t segment, TSnapArc& arc);
// The curve pieces of an object: a circle's or arc entity's own arc, or the
// segments of a polyline that is not curve-fit, its bulged ones to onArc and
// its straight ones to onSegment (when given). False, calling nothing, for
// any other object.
bool ForEachCurvePiece(const TDrawObject* obj, const std::function<void(const TSnapArc&)>& onArc,
                       const std::function<void(const TPoint3D&, const TPoint3D&)>& onSegment = {});
// Vertex count, less one unless the polyline is closed; never below 0.
int32_t PolylineSegmentCount(const TCADPolyline& polyline);

TPoint3D ArcPointAt(const TSnapArc& arc, double angle);
// | |P - centre| - r | when P's angle lies in the sweep, else the distance
// to the nearer end.
double DistanceToArc(const TSnapArc& arc, const TPoint3D& p);
// Distance from P to the segment AB; t receives the unclamped parameter of
// the projection (0 for a degenerate segment).
double DistanceToSegment(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b, double& t);
// The point of the arc in P's direction from the centre when that lies in
// the sweep, else the arc end nearer to P. False when P is on the centre.
bool NearestArcPoint(const TSnapArc& arc, const TPoint3D& p, TPoint3D& point);
// The area centroid of a closed ring of vertices (bulges ignored) at the z
// of vertex 0; False for fewer than 3 vertices or no area.
bool RingCentroid(const TPoint3DArray& ring, TPoint3D& centroid);
// Indices of the segments of the chain whose box, grown by `grow`, holds
// the cursor (x and y).
void SegmentsNearCursor(const TPoint3DArray& chain, const TPoint3D& cursor, double grow,
                        std::vector<int32_t>& segments);
// The smallest distance from P to a segment of the chain; a single point
// counts as a segment of length 0; 1e300 for an empty chain.
double ChainDistance(const TPoint3DArray& chain, const TPoint3D& p);
// Whether every coordinate is a finite number.
bool IsFiniteSnapPoint(const TPoint3D& p);
// The squared pixel distance from the cursor to P's screen position, which
// goes to screen. False for a point that is not finite: it has no place on
// the screen (rounding would put it at a corner) and must never snap.
bool SnapScreenDistanceSq(const TPoint3D& p, const TViewportParams& view, const TPoint& cursorScreen,
                          TPoint& screen, double& d2);
// Whether the object's layer (when it has one) is drawable and it is not
// hidden: the objects a snap may come from.
bool IsSnappable(const TDrawObject* obj);

} // namespace ordax
