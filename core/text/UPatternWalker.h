#pragma once

// Complex linetypes (patterns with shapes or text) drawn along screen-space
// lines, arcs and polylines. A walker keeps its place in the pattern from one
// path to the next, so a polyline walked through one walker shows a pattern
// that runs on across its vertices. Coordinates are pixels of the render
// context (x right, y down); pattern lengths are drawing units, turned into
// pixels by the walker's scale. Arc angles are radians, counter-clockwise on
// the screen; the walking direction angle of a line is atan2(dy, dx) in
// screen coordinates.
//
// The front-ends DrawLinetypeLine, DrawLinetypeArc and DrawLinetypePolyline
// choose between a walker (complex linetypes) and simple screen dashing, so
// that entities call one routine whatever their linetype.

#include "core/model/UGeometry.h"
#include "core/model/ULinetypes.h"

#include <cstdint>
#include <span>

namespace ordax {

class TCADRenderContext;
class TCADTextStyleLibrary;

// Kinds of TWalkSegment.
inline constexpr int32_t wskLine = 0;
inline constexpr int32_t wskArc = 1;
inline constexpr int32_t wskPolyline = 2;

// A path to walk: a line (X1, Y1 to X2, Y2), an arc (centre, radius, angles;
// the sign of EndAngle - StartAngle gives the direction) or an open
// polyline (the first PointCount points).
struct TWalkSegment {
    int32_t Kind = wskLine;
    double X1 = 0.0;
    double Y1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    double CX = 0.0;
    double CY = 0.0;
    double Radius = 0.0;
    double StartAngle = 0.0;
    double EndAngle = 0.0;
    std::span<const TPoint2D> Points;
    int32_t PointCount = 0;
};

class TPatternWalker {
public:
    // The elements are not copied: they must outlive the walker. scale is in
    // pixels per pattern unit, as for simple dashing; textStyles may be null.
    TPatternWalker(std::span<const TPatternElement> elements, double scale,
                   const TCADTextStyleLibrary* textStyles);

    void WalkLine(TCADRenderContext& ctx, double x1, double y1, double x2, double y2);
    void WalkArc(TCADRenderContext& ctx, double cx, double cy, double radius, double startAngle,
                 double endAngle);
    void WalkSegment(TCADRenderContext& ctx, const TWalkSegment& segment);
    // A shape or text element at (x, y), the path running at angle there;
    // dash elements draw nothing here.
    void DrawElement(TCADRenderContext& ctx, const TPatternElement& element, double x, double y,
                     double angle);
    void DrawShapeElement(TCADRenderContext& ctx, const TPatternElement& element, double x, double y,
                          double angle);
    void DrawTextElement(TCADRenderContext& ctx, const TPatternElement& element, double x, double y,
                         double angle);

    std::span<const TPatternElement> Elements;
    double Scale = 0.0;
    double PatternLength = 0.0; // pixels, every element's length counted
    int32_t Index = 0;          // elements completed; the current one is Index mod count
    double Remaining = -1.0;    // pixels left of the current element; -1 before it starts
    const TCADTextStyleLibrary* TextStyles = nullptr;

private:
    // True when the pattern is too short to show, or would need more than
    // MaxScreenDashElements elements along a path of that length: the path is
    // then drawn solid.
    bool DrawsSolid(double pathLength) const;
    // The current element, started when it was not, and how far it runs on
    // a path with `available` pixels left.
    const TPatternElement& StartStep(double available, double& step);
    // Moves on by step; true when that completes the element, and the next
    // one becomes current.
    bool FinishStep(double step);
};

// One segment: a complex entry through a new walker, another entry with its
// dashes, no entry solid.
void DrawLinetypeLine(TCADRenderContext& ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      const TLinetypeEntry* entry, double scale,
                      const TCADTextStyleLibrary* textStyles);

// One arc: a complex entry through a new walker (in the direction of the
// sweep's sign), otherwise counter-clockwise with the entry's dashes, solid
// without an entry.
void DrawLinetypeArc(TCADRenderContext& ctx, int32_t cx, int32_t cy, double radius,
                     double startAngle, double endAngle, const TLinetypeEntry* entry, double scale,
                     const TCADTextStyleLibrary* textStyles);

// An open screen polyline, the pattern running on across its vertices.
// Nothing for fewer than 2 points.
void DrawLinetypePolyline(TCADRenderContext& ctx, std::span<const TPoint> points,
                          const TLinetypeEntry* entry, double scale,
                          const TCADTextStyleLibrary* textStyles);

} // namespace ordax
