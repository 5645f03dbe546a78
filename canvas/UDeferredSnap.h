#pragma once

// Deferred perpendicular and tangent snaps. Without the other end of the line
// (its first point not placed yet) such a snap cannot be computed, so the
// object under the cursor is recorded with the pick point: a line (for a
// perpendicular) or an arc (perpendicular or tangent). Once the other end is
// known the record is resolved against it; when both ends are deferred, the
// pair is resolved into the line meeting both conditions. x-y plane.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <vector>

namespace ordax {

class TDrawObject;

struct TDeferredSnap {
    int32_t Kind = ostNone; // ostPerpendicular or ostTangent; ostNone for none
    int32_t IsArc = 0;      // 0 a line, 1 an arc
    TPoint3D LineStart;
    TPoint3D LineEnd;
    TPoint3D Center;
    double Radius = 0.0;
    double StartAngle = 0.0; // radians
    double Sweep = 0.0;      // radians, counter-clockwise
    TPoint3D PickPoint;
};

// The object under the cursor (within tol) that can take a deferred snap of
// the modes, its record and the point to show now.
bool FindDeferredSnap(const TPoint3D& cursor, double tol, TOsnapTypes modes,
                      const std::vector<TDrawObject*>* candidates, const TDrawObject* exclude, TDeferredSnap& snap,
                      TPoint3D& point);
// The deferred end for a known other end p.
bool ResolveDeferredSnap(const TDeferredSnap& snap, const TPoint3D& p, TPoint3D& point);
// Both ends of a line whose two ends are deferred.
bool ResolveDeferredPair(const TDeferredSnap& first, const TDeferredSnap& second, TPoint3D& a, TPoint3D& b);

} // namespace ordax
