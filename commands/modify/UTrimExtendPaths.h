#pragma once

// Objects as paths of trim-and-extend pieces in a working frame: the frame
// PROJMODE chooses, the path of each kind of object, the path parameter
// nearest to a point, and parts of 2D polylines rebuilt from a parameter
// range. The three polyline routines at the end also serve the draw
// commands.

#include "commands/modify/UTrimExtendPieces.h"
#include "core/render/UCADUcs.h"

#include <cstdint>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADPolyline;
class TCommandContext;
class TDrawObject;

// A unit normal whose dot product with an axis exceeds this is parallel to it.
inline constexpr double TEParallelDot = 0.999999999;

// What a path's pieces describe exactly.
enum TTEPathKind : int32_t {
    tekChords,        // chords of the outline only: an edge, never cut itself
    tekLine,
    tekXLine,         // construction line or ray
    tekArc,
    tekCircle,
    tekEllipse,
    tekPolyline,
    tek3DPolyline,
    tekSpline,
    tekRectangle
};

// The path parameter: 0 .. 1 along a line, a construction line (base point
// to second point), an arc, a circle or an ellipse; vertex index plus the
// fraction of the segment along polylines and chord paths; the spline's own
// parameter along a spline.
struct TTEPath {
    int32_t Kind = tekChords;
    TTEPrims Prims;
    bool Closed = false;
    bool OpenStart = false;
    bool OpenEnd = false;
    double TStart = 0.0;
    double TEnd = 0.0;
};

// How TRIM and EXTEND project (PROJMODE rounded and held to its range).
enum TTEProjection : int32_t { tepNone, tepUcs, tepView };
TTEProjection TEProjectionMode(const TCommandContext& context);

// The frame of one trim or extend; `sameElevation` for PROJMODE None,
// `viewFrame` for PROJMODE View. Without a target the UCS serves.
void GetTEFrame(const TCommandContext& context, const TCADCanvas& canvas, const TDrawObject* target,
                TUcsFrame& frame, bool& sameElevation, bool& viewFrame);
// The object coordinate system of a plane normal (the world for the world
// normal or a vanishing one).
TUcsFrame FrameFromNormal(const TPoint3D& normal);
bool IsNormalParallel(const TPoint3D& normal, const TPoint3D& axis);

// False for nil, a kind not taken, or an object that yields no piece.
// `extendEdges` opens the ends of lines, arcs and polyline end segments.
bool BuildTEPath(const TDrawObject* entity, const TUcsFrame& frame, bool extendEdges, TTEPath& path);
void PathFromOutline(const TPoint3DArray& points, const TUcsFrame& frame, TTEPath& path);
// The path parameter of the path's point nearest to a frame point; on ties
// the earlier piece.
double NearestPathParam(const TTEPath& path, const TPoint3D& point);
bool IsTrimExtendTarget(const TDrawObject* object);
bool IsTrimExtendEdge(const TDrawObject* object);

// One segment of a walk over a polyline range: the segment (wrapped on a
// closed polyline) and the fractions of it the range covers.
struct TTEPieceSegment {
    int32_t Segment = 0;
    double From = 0.0;
    double To = 1.0;
};
// The segments from path parameter `fromParam` to `toParam` in order; none
// for a range that is not finite or a path without segments.
std::vector<TTEPieceSegment> PieceSegments(const TTEPath& path, double fromParam, double toParam);
// The world point at fraction t of segment `segment` of a chain of world
// vertices, on its arc when the path has one there.
TPoint3D VertexChainPoint(const TPoint3DArray& vertices, const TTEPath& path, const TUcsFrame& frame,
                          int32_t segment, double t);
// The world point at fraction t of segment `segment`, on its arc when the
// path has one there.
TPoint3D PolylinePointAtSegment(const TCADPolyline& polyline, const TTEPath& path, const TUcsFrame& frame,
                                int32_t segment, double t);
// `target` becomes the open part of `source` between two path parameters,
// with bulges and widths cut to it. A closed source may be passed once.
void BuildPolylinePiece(const TCADPolyline& source, const TTEPath& path, const TUcsFrame& frame, double fromParam,
                        double toParam, TCADPolyline& target);

// The segments of a 2D polyline that its parameters run over; 0 for nil, a
// spline fit, fewer than two vertices or no segment of any length.
int32_t PolylineSegmentCount(const TCADPolyline* polyline);
// The parameter of the polyline's point nearest to a world point, and that
// point; -1 (and the point itself) when the polyline gives no path.
double PolylineParamAtPoint(const TCADPolyline* polyline, const TPoint3D& point, TPoint3D& nearest);
// `target` becomes the part of `source` between two parameters; false, and
// nothing changed, for nil, the same polyline, an empty or reversed range or
// one beyond the source (a closed source may be passed once).
bool CopyPolylineRange(const TCADPolyline* source, double fromParam, double toParam, TCADPolyline* target);

} // namespace ordax
