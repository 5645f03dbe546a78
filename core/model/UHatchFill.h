#pragma once

// Hatch fills as line segments: a closed boundary (with islands) and a hatch
// pattern become straight segments in drawing coordinates, which the area
// fills, the PDF output and the civil section objects draw. A solid fill is
// closely spaced horizontal lines. Everything works in the XY plane.

#include "core/model/UGeometry.h"
#include "core/render/UGraphics.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ordax {

class TCADRenderContext;
class THatchPatternDef;

// A segment in drawing coordinates; a dot of the pattern has both ends equal.
struct THatchSegment {
    double X1 = 0.0;
    double Y1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
};
using THatchSegmentArray = std::vector<THatchSegment>;

// Output of one generation stops at this many segments.
inline constexpr int32_t MaxHatchSegments = 1000000;
// Scan-line steps (levels visited, crossings found, dash elements walked) of
// one generation stop here, so that a pattern far too fine for its boundary
// ends in bounded time even when it yields few segments.
inline constexpr int64_t MaxHatchWork = 64LL * MaxHatchSegments;
// A solid fill's line spacing, widened so that no more than MaxSolidFillLines
// spacings span the boundary's height.
inline constexpr double SolidFillSpacing = 0.001;
inline constexpr int32_t MaxSolidFillLines = 2000;

// Island styles: which loops of a hatch take part in the even-odd fill.
inline constexpr int32_t HatchIslandNormal = 0; // every loop
inline constexpr int32_t HatchIslandOuter = 1;  // the outer loop and the islands directly in it
inline constexpr int32_t HatchIslandIgnore = 2; // the outer loop alone

// Fills the boundary with the pattern at the scale (below 1e-9 taken as 1e-9)
// and the extra angle in degrees, the pattern's origin moved to
// (originX, originY): every family's lines pass through its own origin at
// any angle. A pattern without lines is a solid fill. Segments come family by
// family; within a family, seen with its lines turned horizontal, level by
// level upwards and each level's pieces left to right. The boundary belongs
// to the filled area: a line along an edge is kept, a line touching a vertex
// goes on unbroken. Vertices within a billionth of the boundary's size of a
// line count as on it, and pieces that short (the crossings of a zero-area
// part) are left out. True when at least one segment was produced. capped, when given, tells
// whether a limit (MaxHatchSegments, MaxHatchWork) cut the fill short.
bool GenerateHatchSegments(std::span<const TPoint2D> boundary, const THatchPatternDef& def, double scale,
                           double angle, THatchSegmentArray& segs, double originX = 0.0, double originY = 0.0,
                           bool* capped = nullptr);

// The same for an outer loop with islands under an island style: the depth of
// a loop is the number of other loops holding its first vertex; the normal
// style fills between all loops, the outer style ignores loops of depth 2 and
// more, and the ignore style all but those of depth 0. Islands of fewer
// than 3 points, or with a coordinate that is not finite, are left out. The
// pattern's origin is the drawing's origin.
bool GenerateHatchSegmentsWithIslands(std::span<const TPoint3D> outer, std::span<const TPoint3DArray> islands,
                                      int32_t style, const THatchPatternDef& def, double scale, double angle,
                                      THatchSegmentArray& segs, bool* capped = nullptr);

// Horizontal lines spacing apart (at least 1e-9, widened to keep within
// MaxSolidFillLines spacings) from the boundary's lowest y up to its highest,
// clipped to it by the even-odd rule, the boundary included; at most
// MaxHatchSegments segments.
bool ScanFillSegments(std::span<const TPoint2D> boundary, double spacing, THatchSegmentArray& segs);

// Even-odd inside test on x and y of the polygon; False for fewer than 3
// points.
bool PointInPolygon2D(double x, double y, std::span<const TPoint3D> pts);

// The closed polygon with each bulged edge (bulge of vertex i for the edge to
// vertex i + 1; bulges may be shorter than pts) replaced by pointsPerArc
// points on its arc, the arc's end left to start the next edge.
void BulgePolygonToPoints(std::span<const TPoint2D> pts, std::span<const double> bulges, int32_t pointsPerArc,
                          TPoint2DArray& result);

// Draws the segments in the colour with a 1-pixel pen. In a plan view
// without twist, segments wholly outside the view and those whose ends land
// on one pixel are skipped. The pen is left as it was.
void DrawHatchSegments(TCADRenderContext& ctx, std::span<const THatchSegment> segs, const TViewportParams& vp,
                       TColor color);

} // namespace ordax
