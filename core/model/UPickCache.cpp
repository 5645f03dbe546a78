#include "core/model/UPickCache.h"

#include "core/model/UDrawObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace ordax {

int32_t PickFrameStamp = 1;
double PickOverhang = 0.0;

namespace {

// Free points added beyond twice the used count when an array grows.
constexpr int32_t SegmentGrowth = 64;
constexpr int32_t BoxGrowth = 16;
constexpr double TenthDegreeToRad = std::numbers::pi / 1800.0;

// Makes room for `needed` more points after the used ones.
void Reserve(TPoint3DArray& points, int32_t used, int32_t needed, int32_t growth)
{
    if (static_cast<int32_t>(points.size()) - used < needed)
        points.resize(static_cast<size_t>(2) * used + growth);
}

} // namespace

void BeginPickFrame()
{
    PickFrameStamp = static_cast<int32_t>(static_cast<uint32_t>(PickFrameStamp) + 1u);
    PickOverhang = 0.0;
}

TDrawPickCache::TDrawPickCache(TDrawObject* owner) : Owner(owner) {}

void TDrawPickCache::BeginRecording(const TViewportParams& view)
{
    View = view;
    ResetIfStale();
}

void TDrawPickCache::ResetIfStale()
{
    if (FrameStamp == PickFrameStamp)
        return;
    FrameStamp = PickFrameStamp;
    SegmentPointCount = 0;
    BoxPointCount = 0;
}

bool TDrawPickCache::IsValid() const
{
    return FrameStamp == PickFrameStamp && (SegmentPointCount > 0 || BoxPointCount > 0);
}

void TDrawPickCache::RaiseOverhang(const TPoint3D& p) const
{
    if (Owner == nullptr || IsBoxEmpty(Owner->Bounds))
        return;
    const TBoundingBox& b = Owner->Bounds;
    const double d = std::max({0.0, b.Min.x - p.x, p.x - b.Max.x, b.Min.y - p.y, p.y - b.Max.y});
    if (d > PickOverhang)
        PickOverhang = d;
}

void TDrawPickCache::AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    Reserve(SegmentPoints, SegmentPointCount, 2, SegmentGrowth);
    for (const TPoint& s : {TPoint{x1, y1}, TPoint{x2, y2}}) {
        const TPoint3D p = ScreenToWorld(s, View, vpXY, 0.0);
        RaiseOverhang(p);
        SegmentPoints[SegmentPointCount++] = p;
    }
}

void TDrawPickCache::AppendBoxPoint(const TPoint3D& p)
{
    RaiseOverhang(p);
    BoxPoints[BoxPointCount++] = p;
}

void TDrawPickCache::AddTextBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t orientation)
{
    if (width <= 0 || height <= 0)
        return;
    const double a = orientation * TenthDegreeToRad;
    const double s = std::sin(a), c = std::cos(a);
    const TPoint corners[4] = {
        TPoint{x, y},
        TPoint{RoundToPixel(x + width * c), RoundToPixel(y - width * s)},
        TPoint{RoundToPixel(x + width * c + height * s), RoundToPixel(y - width * s + height * c)},
        TPoint{RoundToPixel(x + height * s), RoundToPixel(y + height * c)}};
    Reserve(BoxPoints, BoxPointCount, 4, BoxGrowth);
    for (const TPoint& corner : corners)
        AppendBoxPoint(ScreenToWorld(corner, View, vpXY, 0.0));
}

void TDrawPickCache::AddQuad(const TPickQuad& quad)
{
    Reserve(BoxPoints, BoxPointCount, 4, BoxGrowth);
    for (const TPoint3D& p : quad)
        AppendBoxPoint(p);
}

bool TDrawPickCache::HitTest(const TPoint& screenPoint, const TViewportParams& view, int32_t tolerance) const
{
    for (int32_t i = 0; i + 3 < BoxPointCount; i += 4) {
        const TPoint quad[4] = {WorldToScreen(BoxPoints[i], view), WorldToScreen(BoxPoints[i + 1], view),
                                WorldToScreen(BoxPoints[i + 2], view), WorldToScreen(BoxPoints[i + 3], view)};
        if (PointInPolygon(screenPoint, quad))
            return true;
    }
    const int64_t limit = static_cast<int64_t>(tolerance) * tolerance;
    for (int32_t i = 0; i + 1 < SegmentPointCount; i += 2) {
        const TPoint a = WorldToScreen(SegmentPoints[i], view);
        const TPoint b = WorldToScreen(SegmentPoints[i + 1], view);
        if (PointSegmentDistanceSqPx(screenPoint, a, b) <= limit)
            return true;
    }
    return false;
}

const TDrawPickCache* GetValidPickCache(const TDrawObject* entity)
{
    if (entity == nullptr || entity->PickCache == nullptr || !entity->PickCache->IsValid())
        return nullptr;
    return entity->PickCache.get();
}

void AddPickQuad(TDrawObject& entity, const TPickQuad& quad)
{
    if (entity.PickCache == nullptr)
        entity.PickCache = std::make_unique<TDrawPickCache>(&entity);
    entity.PickCache->ResetIfStale();
    entity.PickCache->AddQuad(quad);
}

} // namespace ordax
