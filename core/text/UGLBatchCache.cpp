#include "core/text/UGLBatchCache.h"

#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/model/UParallelFor.h"
#include "core/text/UBatchSegments.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// Extents below this count as none, so that objects on one vertical or
// horizontal line still get cells of a usable size.
constexpr double MinGridExtent = 1e-10;
// The grid reaches this share of the extent beyond each side.
constexpr double GridMargin = 0.01;
// Coordinates beyond this are no drawing's: the grid's arithmetic would
// overflow on them.
constexpr double MaxGridCoordinate = 1e150;

void UnionBox(TBoundingBox& target, const TBoundingBox& box)
{
    ExpandBox(target, box.Min);
    ExpandBox(target, box.Max);
}

TBoundingBox EmptyBox()
{
    TBoundingBox box;
    ResetBox(box);
    return box;
}

// A box the grid can place: not empty, and no coordinate beyond the grid's
// reach or not a number at all. One such box in the grid's extent would make
// its origin and cells not numbers, and the renderer would cull every bucket.
bool IsPlaceable(const TBoundingBox& box)
{
    const auto inRange = [](double v) { return std::abs(v) <= MaxGridCoordinate; };
    return !IsBoxEmpty(box) && inRange(box.Min.x) && inRange(box.Min.y) && inRange(box.Min.z) &&
           inRange(box.Max.x) && inRange(box.Max.y) && inRange(box.Max.z);
}

bool IsFinitePoint(const TPoint3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

TPoint3D BoxCentre(const TBoundingBox& box)
{
    return TPoint3D{(box.Min.x + box.Max.x) * 0.5, (box.Min.y + box.Max.y) * 0.5,
                    (box.Min.z + box.Max.z) * 0.5};
}

template <class T>
void EraseAt(std::vector<T>& items, std::ptrdiff_t offset)
{
    if (offset < static_cast<std::ptrdiff_t>(items.size()))
        items.erase(items.begin() + offset);
}

// The integer part of offset / size, within 0 .. count - 1; positions off
// the grid (or not numbers at all) fall into the edge cells.
int32_t CellIndex(double offset, double size, int32_t count)
{
    const double cell = std::trunc(offset / size);
    if (!(cell > 0.0))
        return 0;
    if (cell >= double(count - 1))
        return count - 1;
    return static_cast<int32_t>(cell);
}

// What placing needs of a plain batchable object, read in one pass over the
// objects so that the later passes touch them only for their handles.
struct TBatchCandidate {
    TDrawObject* Object = nullptr;
    TBoundingBox Box;
    int32_t Revision = 0;
    bool Shown = false;
};

// Tests the objects of one chunk of the list; a body of ParallelFor.
struct TCandidateScan {
    static constexpr int32_t ChunkSize = 4096;
    const TDrawObjectList* List = nullptr;
    std::vector<TBatchCandidate>* Slots = nullptr; // one per object; Object null when not batchable

    static void ScanChunk(int32_t chunk, void* data)
    {
        const auto& scan = *static_cast<TCandidateScan*>(data);
        const int32_t end = std::min(scan.List->Count(), (chunk + 1) * ChunkSize);
        for (int32_t i = chunk * ChunkSize; i < end; ++i) {
            TDrawObject* obj = scan.List->Get(i);
            if (IsPlainBatchable(obj) && IsPlaceable(obj->Bounds)) {
                (*scan.Slots)[static_cast<size_t>(i)] =
                    TBatchCandidate{obj, obj->Bounds, obj->ChangeCount, IsObjectShown(obj)};
            }
        }
    }
};

// The plain batchable objects of the list that the grid can place, in list
// order. Testing asks every object for its segments, so the objects are
// tested on all processors.
void ScanCandidates(const TDrawObjectList& list, std::vector<TBatchCandidate>& candidates)
{
    candidates.assign(static_cast<size_t>(list.Count()), TBatchCandidate{});
    TCandidateScan scan{&list, &candidates};
    ParallelFor(0, (list.Count() + TCandidateScan::ChunkSize - 1) / TCandidateScan::ChunkSize - 1,
                TCandidateScan::ScanChunk, &scan);
    std::erase_if(candidates, [](const TBatchCandidate& c) { return c.Object == nullptr; });
}

} // namespace

bool IsBatchable(const TDrawObject* obj)
{
    // Kept across calls, so that asking allocates only to grow.
    thread_local TBatchSegmentArray segments;
    const auto isFinite = [](const TBatchSegment& s) { return IsFinitePoint(s.P1) && IsFinitePoint(s.P2); };
    return GetObjectSegments(obj, segments) && std::all_of(segments.begin(), segments.end(), isFinite);
}

bool IsPlainBatchable(const TDrawObject* obj)
{
    if (!IsBatchable(obj) || !obj->customLt.empty())
        return false;
    // A ByLayer object draws with its layer's custom linetype, which wins
    // over the layer's built-in one.
    const TLayer* layer = obj->GetLayer();
    if (obj->lineType == ltByLayer && layer != nullptr && !layer->customLt.empty())
        return false;
    return obj->GetEffectiveLineType() == ltSolid;
}

bool IsObjectShown(const TDrawObject* obj)
{
    const TLayer* layer = obj->GetLayer();
    return obj->Visible && !obj->Hidden && (layer == nullptr || layer->IsDrawable());
}

int32_t TGLBatchCache::GridSizeFor(size_t objectCount)
{
    const double g = std::nearbyint(std::sqrt(double(objectCount) / ObjectsPerCell));
    return static_cast<int32_t>(std::clamp(g, 1.0, double(MaxGridSize)));
}

TGLBatchCache::TGLBatchCache(IModelObjectSource* canvas) : Canvas(canvas) {}

TGLBatchCache::~TGLBatchCache()
{
    Clear();
}

void TGLBatchCache::Clear()
{
    Buckets.clear();
    std::fill(CellToBucket.begin(), CellToBucket.end(), -1);
    ObjectToBucket.clear();
}

void TGLBatchCache::Rebuild()
{
    Clear();
    const TDrawObjectList* list = Canvas != nullptr ? Canvas->ModelObjectList() : nullptr;
    if (list == nullptr)
        return;
    std::vector<TBatchCandidate> candidates;
    ScanCandidates(*list, candidates);
    if (candidates.empty())
        return;
    TBoundingBox extent = EmptyBox();
    for (const TBatchCandidate& c : candidates)
        UnionBox(extent, c.Box);

    const int32_t g = GridSizeFor(candidates.size());
    GridCols = g;
    GridRows = g;
    double dx = extent.Max.x - extent.Min.x;
    double dy = extent.Max.y - extent.Min.y;
    if (dx < MinGridExtent)
        dx = 1.0;
    if (dy < MinGridExtent)
        dy = 1.0;
    GridOriginX = extent.Min.x - GridMargin * dx;
    GridOriginY = extent.Min.y - GridMargin * dy;
    CellWidth = (1.0 + 2.0 * GridMargin) * dx / g;
    CellHeight = (1.0 + 2.0 * GridMargin) * dy / g;
    CellToBucket.assign(static_cast<size_t>(g) * static_cast<size_t>(g), -1);

    // Buckets first (in the order their first objects come), so that each
    // bucket's arrays are sized once.
    std::vector<int32_t> target(candidates.size(), -1);
    for (size_t i = 0; i < candidates.size(); ++i)
        target[i] = BucketForBox(candidates[i].Box);
    std::vector<size_t> counts(Buckets.size(), 0);
    for (const int32_t index : target)
        ++counts[static_cast<size_t>(index)];
    for (size_t b = 0; b < Buckets.size(); ++b) {
        Buckets[b].Handles.reserve(counts[b]);
        Buckets[b].Objects.reserve(counts[b]);
        Buckets[b].Revisions.reserve(counts[b]);
        Buckets[b].ShownFlags.reserve(counts[b]);
    }
    ObjectToBucket.reserve(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        const TBatchCandidate& c = candidates[i];
        AppendToBucket(target[i], c.Object, c.Box, c.Revision, c.Shown);
    }
}

int32_t TGLBatchCache::BucketForBox(const TBoundingBox& box)
{
    const TPoint3D centre = BoxCentre(box);
    const int32_t col = CellIndex(centre.x - GridOriginX, CellWidth, GridCols);
    const int32_t row = CellIndex(centre.y - GridOriginY, CellHeight, GridRows);
    int32_t& slot = CellToBucket[static_cast<size_t>(row) * static_cast<size_t>(GridCols) + static_cast<size_t>(col)];
    if (slot < 0) {
        TBatchBucket bucket;
        bucket.Col = col;
        bucket.Row = row;
        bucket.Bounds = EmptyBox();
        slot = BucketCount();
        Buckets.push_back(std::move(bucket));
    }
    return slot;
}

void TGLBatchCache::AppendToBucket(int32_t index, TDrawObject* obj, const TBoundingBox& box, int32_t revision,
                                   bool shown)
{
    TBatchBucket& bucket = Buckets[static_cast<size_t>(index)];
    bucket.Handles.push_back(obj->handle);
    bucket.Objects.push_back(obj);
    bucket.Revisions.push_back(revision);
    bucket.ShownFlags.push_back(shown ? 1 : 0);
    UnionBox(bucket.Bounds, box);
    ObjectToBucket[obj] = index;
    MarkBucketDirty(index);
}

void TGLBatchCache::PlaceObject(TDrawObject* obj)
{
    if (!(CellWidth > 0.0) || !(CellHeight > 0.0) || !IsPlaceable(obj->Bounds) || CellToBucket.empty())
        return;
    AppendToBucket(BucketForBox(obj->Bounds), obj, obj->Bounds, obj->ChangeCount, IsObjectShown(obj));
}

void TGLBatchCache::TakeOut(TDrawObject* obj)
{
    const auto found = ObjectToBucket.find(obj);
    if (found == ObjectToBucket.end())
        return;
    const int32_t index = found->second;
    ObjectToBucket.erase(found);
    DirtyObjects.erase(obj);
    if (index >= BucketCount())
        return;
    // Found by identity, not by handle: handles may be empty, repeated or
    // changed since the object was placed, and the object must not stay
    // behind in the bucket once it is freed.
    TBatchBucket& bucket = Buckets[static_cast<size_t>(index)];
    const auto position = std::find(bucket.Objects.begin(), bucket.Objects.end(), obj);
    if (position != bucket.Objects.end()) {
        const auto offset = position - bucket.Objects.begin();
        bucket.Objects.erase(position);
        EraseAt(bucket.Handles, offset);
        EraseAt(bucket.Revisions, offset);
        EraseAt(bucket.ShownFlags, offset);
    }
    MarkBucketDirty(index);
}

void TGLBatchCache::ObjectAdded(TDrawObject* obj)
{
    if (IsPlainBatchable(obj) && BucketOf(obj) < 0)
        PlaceObject(obj);
}

void TGLBatchCache::ObjectRemoved(TDrawObject* obj)
{
    if (obj != nullptr)
        TakeOut(obj);
}

void TGLBatchCache::ObjectChanged(TDrawObject* obj)
{
    if (obj == nullptr)
        return;
    DirtyObjects.erase(obj);
    TakeOut(obj);
    if (IsPlainBatchable(obj))
        PlaceObject(obj);
}

void TGLBatchCache::MarkObjectDirty(TDrawObject* obj)
{
    if (obj == nullptr)
        return;
    DirtyObjects.insert(obj);
    MarkBucketDirty(BucketOf(obj));
}

void TGLBatchCache::FlushDirtyObjects()
{
    for (const TDrawObject* obj : DirtyObjects)
        MarkBucketDirty(BucketOf(obj));
    DirtyObjects.clear();
}

namespace {

// One sweep of SyncRevisions, bucket by bucket on the thread pool: each body
// reads its bucket's objects and writes only its bucket's share.
struct TRevisionSweep {
    TGLBatchCache* Cache = nullptr;
    std::vector<std::vector<TDrawObject*>> Changed; // per bucket
    std::vector<uint8_t> ShownChanged;              // per bucket

    static void SweepBucket(int32_t index, void* data)
    {
        auto& sweep = *static_cast<TRevisionSweep*>(data);
        TBatchBucket& bucket = sweep.Cache->Buckets[static_cast<size_t>(index)];
        for (size_t k = 0; k < bucket.Objects.size(); ++k) {
            TDrawObject* obj = bucket.Objects[k];
            // Objects under edit are out of their bucket's data anyway; the
            // end of the edit places them again.
            if (sweep.Cache->IsObjectDirty(obj))
                continue;
            if (bucket.Revisions[k] != obj->ChangeCount) {
                sweep.Changed[static_cast<size_t>(index)].push_back(obj);
                continue;
            }
            const uint8_t shown = IsObjectShown(obj) ? 1 : 0;
            if (bucket.ShownFlags[k] != shown) {
                bucket.ShownFlags[k] = shown;
                sweep.ShownChanged[static_cast<size_t>(index)] = 1;
            }
        }
    }
};

} // namespace

void TGLBatchCache::SyncRevisions()
{
    // Called on every modification of the drawing: the sweep reads every
    // object held, so it runs on all processors.
    TRevisionSweep sweep;
    sweep.Cache = this;
    sweep.Changed.resize(Buckets.size());
    sweep.ShownChanged.assign(Buckets.size(), 0);
    ParallelFor(0, BucketCount() - 1, TRevisionSweep::SweepBucket, &sweep);
    for (int32_t b = 0; b < BucketCount(); ++b)
        if (sweep.ShownChanged[static_cast<size_t>(b)] != 0)
            MarkBucketDirty(b);
    // A changed object may have left its bucket's area, or stopped being
    // plain line work.
    for (const std::vector<TDrawObject*>& changed : sweep.Changed)
        for (TDrawObject* obj : changed)
            ObjectChanged(obj);
}

void TGLBatchCache::BeginUpdate()
{
    ++UpdateCount;
}

void TGLBatchCache::EndUpdate()
{
    if (UpdateCount > 0)
        --UpdateCount;
    if (UpdateCount != 0)
        return;
    for (const int32_t index : PendingDirtyBuckets)
        if (index >= 0 && index < BucketCount())
            Buckets[static_cast<size_t>(index)].Dirty = true;
    PendingDirtyBuckets.clear();
}

void TGLBatchCache::MarkBucketDirty(int32_t index)
{
    if (index < 0 || index >= BucketCount())
        return;
    if (UpdateCount == 0)
        Buckets[static_cast<size_t>(index)].Dirty = true;
    else
        PendingDirtyBuckets.insert(index);
}

void TGLBatchCache::ClearBucketDirty(int32_t index)
{
    if (index >= 0 && index < BucketCount())
        Buckets[static_cast<size_t>(index)].Dirty = false;
}

bool TGLBatchCache::GetBucket(int32_t index, TBatchBucket& bucket) const
{
    if (index < 0 || index >= BucketCount()) {
        bucket = TBatchBucket{};
        return false;
    }
    bucket = Buckets[static_cast<size_t>(index)];
    return true;
}

TBoundingBox TGLBatchCache::BucketsExtent() const
{
    TBoundingBox extent = EmptyBox();
    for (const TBatchBucket& bucket : Buckets)
        if (!IsBoxEmpty(bucket.Bounds))
            UnionBox(extent, bucket.Bounds);
    return extent;
}

int32_t TGLBatchCache::BucketObjectCount(int32_t index) const
{
    if (index < 0 || index >= BucketCount())
        return 0;
    return static_cast<int32_t>(Buckets[static_cast<size_t>(index)].Objects.size());
}

int32_t TGLBatchCache::BucketOf(const TDrawObject* obj) const
{
    const auto found = ObjectToBucket.find(obj);
    return found != ObjectToBucket.end() ? found->second : -1;
}

bool TGLBatchCache::IsObjectDirty(const TDrawObject* obj) const
{
    return !DirtyObjects.empty() && DirtyObjects.contains(obj);
}

} // namespace ordax
