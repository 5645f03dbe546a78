#pragma once

// What an entity actually drew, for picking. Entities whose shape on screen
// is poorly described by their bounds (alignments, profile and section views,
// section sheets) record while they draw the line segments and text boxes
// the render context reports, in world coordinates; picking then tests those
// instead of guessing from the entity's geometry.
//
// A cache belongs to one paint frame: the canvas starts every paint with
// BeginPickFrame, and a cache filled in an earlier frame is stale. Drawn
// geometry may reach beyond its entity's bounds; PickOverhang tells how far,
// so that the canvas can widen its spatial-index queries by it. Main thread
// only.

#include "core/model/UGeometry.h"
#include "core/render/UCADRenderContext.h"

#include <array>
#include <cstdint>

namespace ordax {

class TDrawObject;

// The paint frame being drawn; starts at 1.
extern int32_t PickFrameStamp;
// The farthest that any point recorded in this frame lay outside its owner's
// bounds in X or Y; 0 at the start of every frame.
extern double PickOverhang;

// Called by the canvas at the start of every paint: makes every cache stale
// and resets PickOverhang.
void BeginPickFrame();

// Four world corners of a drawn quadrilateral, in order round it.
using TPickQuad = std::array<TPoint3D, 4>;

class TDrawPickCache final : public TPickRecorder {
public:
    explicit TDrawPickCache(TDrawObject* owner);

    TDrawObject* Owner;
    // The view of the paint being recorded: turns recorded pixels into world points.
    TViewportParams View;
    int32_t FrameStamp = 0;
    // Used points of the arrays; the arrays are longer, and grow
    // geometrically and are kept across paints.
    int32_t SegmentPointCount = 0;
    int32_t BoxPointCount = 0;
    TPoint3DArray SegmentPoints; // pairs of world end points
    TPoint3DArray BoxPoints;     // quadruples of world corners

    // Before the owner draws with this cache as recorder: takes the view and
    // drops contents of an earlier frame.
    void BeginRecording(const TViewportParams& view);
    // Drops contents of an earlier frame.
    void ResetIfStale();
    // A segment whose ends are the same pixel is not recorded.
    void AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    // Top-left corner (x, y), orientation in tenths of a degree
    // counter-clockwise; an empty box is not recorded.
    void AddTextBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t orientation) override;
    void AddQuad(const TPickQuad& quad);
    // Filled in the current frame and holding anything.
    bool IsValid() const;
    // Whether the screen point lies inside a recorded box or within
    // tolerance pixels of a recorded segment, all seen through the view.
    bool HitTest(const TPoint& screenPoint, const TViewportParams& view, int32_t tolerance) const;

private:
    void RaiseOverhang(const TPoint3D& p) const;
    void AppendBoxPoint(const TPoint3D& p);
};

// The entity's cache when it holds what the entity drew in the current
// frame, else null.
const TDrawPickCache* GetValidPickCache(const TDrawObject* entity);
// Records a world quadrilateral in the entity's cache: created when missing,
// emptied first when stale.
void AddPickQuad(TDrawObject& entity, const TPickQuad& quad);

} // namespace ordax
