#pragma once

// Curve segment chains: a line-like entity (line, circle, arc, polyline, or
// anything with an outline) turned into a chain of straight and bulged
// segments, over which length, the point at a distance and the distance at a
// point are measured. Distances run from the chain's start: a line's start, a
// circle's point at angle 0 counter-clockwise, an arc's start, a polyline's
// first vertex.

#include "core/model/UGeometry.h"

#include <vector>

namespace ordax {

class TDrawObject;

// One segment of a chain. A bulge below GeomEpsilon in absolute value means
// straight; Length is measured along the curve.
struct TCurveSeg {
    TPoint3D Start;
    TPoint3D End;
    double Bulge = 0.0;
    double Length = 0.0;
};

using TCurveSegs = std::vector<TCurveSeg>;

// Appends one segment with its length measured along the curve: the
// pieces from which objects build their chains.
void AppendCurveSegment(TCurveSegs& segs, const TPoint3D& start, const TPoint3D& end, double bulge);
// The object's outline as straight segments; false for fewer than two
// outline points.
bool AppendOutlineSegments(const TDrawObject& entity, TCurveSegs& segs);

// False (with an empty chain) for a missing entity or one too short to chain.
bool BuildCurveSegments(const TDrawObject* entity, TCurveSegs& segs);
// 0 when no chain can be built.
double ObjectLength(const TDrawObject* entity);
// The point at the distance (held to 0 .. length) along the curve and the
// unit tangent there; False when there is no chain of positive length.
bool PointAtDistance(const TDrawObject* entity, double distance, TPoint3D& point, TPoint3D& tangent);
// The distance along the curve of the curve location nearest to the point,
// nearness measured in XY.
bool DistanceAtPoint(const TDrawObject* entity, const TPoint3D& point, double& distance);
bool CurveIsClosed(const TDrawObject* entity);
// The sweep (0 .. 2π) of the arc about centre from start to end that passes
// through the middle point, and its direction.
double ArcSweepThroughPoint(const TPoint3D& start, const TPoint3D& through, const TPoint3D& end,
                            const TPoint3D& centre, bool& counterClockwise);

} // namespace ordax
