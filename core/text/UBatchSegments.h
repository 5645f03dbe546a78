#pragma once

// Simple straight-edged objects as plain coloured line segments in world
// space, for the retained batches of the drawing view (UGLBatchCache,
// UGLBatchRenderer). Objects of a class without a segment source, and
// objects that cannot be expressed as straight segments (bulged or fitted
// polylines), are left to their own drawing.
//
// The entity classes live above this layer, so the table of segment sources
// is owned here and filled from there: each class that batches registers a
// class test and the routine that gives its segments with a
// TSegmentSourceRegistration, a static object of the class's own module. The
// routines below give the segments of the shapes those classes share.

#include "core/model/UGeometry.h"
#include "core/render/UGraphics.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ordax {

class TDrawObject;

struct TBatchSegment {
    TPoint3D P1;
    TPoint3D P2; // equal to P1 for a point, which draws as a dot
    TColor Color = 0;
};
using TBatchSegmentArray = std::vector<TBatchSegment>;

// The segments of the object, replacing what the array held. False (and no
// segments) for null, for classes without a segment source and for objects
// whose source cannot express them; the first registered source whose class
// test the object passes decides.
bool GetObjectSegments(const TDrawObject* object, TBatchSegmentArray& segments);

struct TSegmentSource {
    std::function<bool(const TDrawObject&)> IsOfClass;
    // Called only for objects that pass IsOfClass; appends and answers
    // whether the object could be expressed.
    std::function<bool(const TDrawObject&, TBatchSegmentArray&)> Extract;
};

// The source of one entity class (derived classes included).
template <class TEntity>
TSegmentSource SegmentSourceFor(bool (*extract)(const TEntity&, TBatchSegmentArray&))
{
    return {[](const TDrawObject& object) { return dynamic_cast<const TEntity*>(&object) != nullptr; },
            [extract](const TDrawObject& object, TBatchSegmentArray& segments) {
                return extract(dynamic_cast<const TEntity&>(object), segments);
            }};
}

// Keeps a source registered while it lives.
class TSegmentSourceRegistration {
public:
    explicit TSegmentSourceRegistration(TSegmentSource source);
    ~TSegmentSourceRegistration();
    TSegmentSourceRegistration(const TSegmentSourceRegistration&) = delete;
    TSegmentSourceRegistration& operator=(const TSegmentSourceRegistration&) = delete;

private:
    uint64_t FId;
};

// ---- The shapes the sources share ------------------------------------------

// Consecutive points, and the last back to the first when closed with more
// than two points.
void AppendChainSegments(const TPoint3DArray& points, bool closed, TColor color, TBatchSegmentArray& segments);

// The edges of a 3D face whose hide flag is clear: flags 1, 2, 4, 8 hide the
// edges 0-1, 1-2, 2-3 and 3-0 of a quadrilateral; on a triangle flag 4 hides
// 2-0. False for a face without 3 or 4 corners; a face with every edge
// hidden is still expressed, by no segments.
bool AppendFaceSegments(const TPoint3DArray& corners, uint8_t edgeFlags, TColor color,
                        TBatchSegmentArray& segments);

// Marks a polyface face that has no colour of its own.
inline constexpr TColor PolyfaceFaceColorNone = 0x20000000;

// The visible edges of every face of a polyface mesh. A face is a triangle
// when its fourth index is 0; its edge k runs from corner k to the next
// corner. Indices count from 1; an edge with an index outside the vertices is
// left out. Each face in its own colour, or objectColor when it has none
// (PolyfaceFaceColorNone or 0).
void AppendPolyfaceSegments(const TPoint3DArray& vertices, const TPolyfaceFaceArray& faces, TColor objectColor,
                            TBatchSegmentArray& segments);

} // namespace ordax
