#pragma once

// Retained geometry of large drawings, CPU side. Simple line work of model
// space (lines, points, straight 2D and 3D polylines, 3D faces and polyface
// meshes with a solid linetype) is grouped by position into the buckets of a
// grid; each bucket is drawn from GPU buffers in one call (UGLBatchRenderer).
// The cache follows additions, removals and edits and marks only the buckets
// they touch dirty, so that only those are uploaded again.
//
// An object under interactive edit stays in its bucket but is left out of
// the bucket's data until the edit ends; the canvas draws it directly.
//
// Objects whose boxes the grid cannot place (a coordinate that is not a
// number, or beyond any drawing) stay out of the cache and are drawn by
// themselves, so that they cannot spoil the grid of the others.

#include "core/model/UGeometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ordax {

class TDrawObject;
class TDrawObjectList;

// Where the cache finds the objects to batch: the drawing canvas.
class IModelObjectSource {
public:
    // The model-space object list; null when the drawing has none.
    virtual const TDrawObjectList* ModelObjectList() const = 0;

protected:
    ~IModelObjectSource() = default;
};

// True when the object can be drawn as plain segments: its class has a
// segment source (lines, points, 2D and 3D polylines, 3D faces, polyface
// meshes) that can express its current shape (no arcs, no curve or spline
// fit, enough vertices), and every segment end is a finite number. False for
// null.
bool IsBatchable(const TDrawObject* obj);
// IsBatchable with a solid effective linetype and no custom linetype of its
// own or, for a ByLayer object, of its layer.
bool IsPlainBatchable(const TDrawObject* obj);
// Whether retained drawing shows the object: visible, not hidden, and its
// layer (when it has one) neither off nor frozen.
bool IsObjectShown(const TDrawObject* obj);

struct TBatchBucket {
    int32_t Col = 0;
    int32_t Row = 0;
    TBoundingBox Bounds;                 // union of its objects' boxes; never shrinks
    std::vector<std::string> Handles;    // in the order of Objects
    std::vector<TDrawObject*> Objects;
    bool Dirty = false;
    // In the order of Objects: each object's ChangeCount and IsObjectShown
    // when last seen. Kept beside the objects so that the revision sweep
    // walks arrays instead of a dictionary.
    std::vector<int32_t> Revisions;
    std::vector<uint8_t> ShownFlags;
};

class TGLBatchCache {
public:
    // About this many objects per cell.
    static constexpr int32_t ObjectsPerCell = 2000;
    static constexpr int32_t MaxGridSize = 256;
    // Columns (and rows) of the grid for this many objects: the square root
    // of objects / ObjectsPerCell, rounded, within 1 .. MaxGridSize.
    static int32_t GridSizeFor(size_t objectCount);

    explicit TGLBatchCache(IModelObjectSource* canvas);
    ~TGLBatchCache();
    TGLBatchCache(const TGLBatchCache&) = delete;
    TGLBatchCache& operator=(const TGLBatchCache&) = delete;

    IModelObjectSource* Canvas = nullptr;
    std::vector<TBatchBucket> Buckets;   // in order of creation
    int32_t GridCols = 0;
    int32_t GridRows = 0;
    double GridOriginX = 0.0;
    double GridOriginY = 0.0;
    double CellWidth = 0.0;              // 0 until the first rebuild
    double CellHeight = 0.0;
    // Bucket index per cell (row × GridCols + column), -1 for none.
    std::vector<int32_t> CellToBucket;
    // The bucket of every object held.
    std::unordered_map<const TDrawObject*, int32_t> ObjectToBucket;
    // Objects under interactive edit.
    std::unordered_set<const TDrawObject*> DirtyObjects;
    // Buckets marked while an update is open.
    std::unordered_set<int32_t> PendingDirtyBuckets;
    int32_t UpdateCount = 0;

    void Clear();
    // The grid and its buckets from the canvas's model-space objects.
    void Rebuild();
    void ObjectAdded(TDrawObject* obj);
    void ObjectRemoved(TDrawObject* obj);
    // Out of its bucket and placed again when still plain batchable, so that
    // a moved object lands in the bucket of its new centre.
    void ObjectChanged(TDrawObject* obj);
    void MarkObjectDirty(TDrawObject* obj);
    void FlushDirtyObjects();
    // Objects whose ChangeCount moved are placed again as by ObjectChanged
    // (objects under edit wait for the end of their edit); the buckets of
    // objects shown or hidden since (layer off, frozen, hidden) are marked
    // dirty.
    void SyncRevisions();
    void BeginUpdate();
    void EndUpdate();
    void MarkBucketDirty(int32_t index);
    void ClearBucketDirty(int32_t index);

    int32_t BucketCount() const { return static_cast<int32_t>(Buckets.size()); }
    // A copy of the bucket; an empty one out of range.
    bool GetBucket(int32_t index, TBatchBucket& bucket) const;
    // The bucket itself, for readers that must not copy; index in range.
    const TBatchBucket& Bucket(int32_t index) const { return Buckets[static_cast<size_t>(index)]; }
    int32_t BucketObjectCount(int32_t index) const;
    // The union of the buckets' bounds; empty without buckets.
    TBoundingBox BucketsExtent() const;
    // -1 for null or an object without bucket.
    int32_t BucketOf(const TDrawObject* obj) const;
    bool IsObjectDirty(const TDrawObject* obj) const;

private:
    void PlaceObject(TDrawObject* obj);
    // The bucket of the cell of the box's centre, made when the cell has none.
    int32_t BucketForBox(const TBoundingBox& box);
    void AppendToBucket(int32_t index, TDrawObject* obj, const TBoundingBox& box, int32_t revision, bool shown);
    // Out of its bucket and the dictionaries; its bucket marked dirty.
    void TakeOut(TDrawObject* obj);
};

} // namespace ordax
