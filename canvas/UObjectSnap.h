#pragma once

// The object-snap search: the one characteristic point of an object near the
// cursor (endpoint, midpoint, centre, intersection, perpendicular foot ...)
// that the cursor should jump to while a point is picked. The canvas gathers
// the objects near the cursor and passes them with the enabled modes, the
// view and the command's context; the search runs prioritised passes over
// them, each offering candidate points to a best-so-far record that takes
// only points within the pick aperture and nearer than the best one.
// Nothing is kept between calls. Main thread only.

#include "core/model/UDrawObject.h"
#include "core/model/UGeometry.h"

#include <cstdint>
#include <string>

namespace ordax {

// The modes the search itself handles; extension and parallel are tracking
// aids of the canvas.
inline constexpr TOsnapTypes SearchedOsnapModes =
    OsnapBit(ostEndpoint) | OsnapBit(ostMidpoint) | OsnapBit(ostCenter) | OsnapBit(ostNode) |
    OsnapBit(ostQuadrant) | OsnapBit(ostIntersection) | OsnapBit(ostNearest) | OsnapBit(ostPerpendicular) |
    OsnapBit(ostTangent) | OsnapBit(ostInsertion) | OsnapBit(ostGeometricCenter) | OsnapBit(ostApparentInt);

// Intersections are not searched among more candidates than this.
inline constexpr int32_t MaxIntersectionCandidates = 2000;

// What one search is given.
struct TOsnapQuery {
    TPoint CursorScreen;       // pixels
    TViewportParams View;
    TPoint3D CursorWorld;
    double WorldTol = 0.0;     // the aperture in world units
    double ApertureSq = 0.0;   // the aperture in pixels, squared
    TOsnapTypes Modes = 0;
    // The objects near the cursor. The search removes those it rejects (on a
    // layer that is not drawn, hidden, or whose box does not reach the
    // cursor) and may append InProgress: the caller gets the filtered list.
    TDrawObjectRefList* Candidates = nullptr;
    // The object whose grip is dragged and that grip's vertex: the vertex
    // offers nothing, and for most modes neither does the object.
    TDrawObject* Exclude = nullptr;
    int32_t ExcludeVertex = -1;
    // The object the running command builds; with IncludeInProgress its
    // vertices are endpoints and its own segments cross each other.
    TDrawObject* InProgress = nullptr;
    bool IncludeInProgress = false;
    // The command's previous point: perpendicular and tangent need it.
    bool HasBasePoint = false;
    TPoint3D BasePoint;
};

// The name of a snap kind as tooltips and tracking labels show it
// ("Endpoint", "Midpoint" ...); empty for ostNone.
std::string OsnapTypeName(TOsnapType type);

// The best snap for the query; the empty result when none lies within the
// aperture.
void FindObjectSnap(TOsnapResult& result, const TOsnapQuery& query);

} // namespace ordax
