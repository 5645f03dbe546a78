#include "entities/solids/UCADSolid.h"

#include "core/model/UEntityRegistry.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UEntityStroke.h"

#include <algorithm>
#include <array>

namespace ordax {

namespace {

constexpr int32_t MaxCorners = 4;

const TEntityClassRegistration SolidClass("Solid", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADSolid>(canvas);
});

} // namespace

TCADSolid::TCADSolid(TCADCanvas* canvas) : TDrawObject(canvas) {}

std::unique_ptr<TCADSolid> TCADSolid::CreateFrom3Points(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2,
                                                        const TPoint3D& p3)
{
    auto solid = std::make_unique<TCADSolid>(canvas);
    for (const TPoint3D& p : {p1, p2, p3})
        solid->AddPoint(p);
    return solid;
}

std::unique_ptr<TCADSolid> TCADSolid::CreateFrom4Points(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2,
                                                        const TPoint3D& p3, const TPoint3D& p4)
{
    auto solid = CreateFrom3Points(canvas, p1, p2, p3);
    solid->AddPoint(p4);
    return solid;
}

void TCADSolid::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    const int32_t n = std::min(PointCount(), MaxCorners);
    if (n < 3)
        return;
    // File order 1, 2, 3, 4 is outline order 1, 2, 4, 3.
    constexpr std::array<int32_t, MaxCorners + 1> QuadOutline{0, 1, 3, 2, 0};
    constexpr std::array<int32_t, MaxCorners + 1> TriangleOutline{0, 1, 2, 0, 0};
    const auto& order = n == MaxCorners ? QuadOutline : TriangleOutline;
    std::array<TPoint, MaxCorners + 1> screen;
    float depthSum = 0.0f;
    for (int32_t i = 0; i <= n; ++i) {
        const TScreenPointDepth s = WorldToScreenDepth(Points[size_t(order[size_t(i)])], vp);
        screen[size_t(i)] = TPoint{s.X, s.Y};
        if (i < n)
            depthSum += s.Depth;
    }
    const TRenderDepthScope depth(rc, depthSum / float(n));
    rc.Brush().Style = TBrushStyle::bsClear;
    TEntityStroke(*this, vp).Polyline(rc, std::span<const TPoint>(screen.data(), size_t(n) + 1));
}

std::unique_ptr<TDrawObject> TCADSolid::Clone() const
{
    auto copy = std::make_unique<TCADSolid>(GetCanvas());
    copy->Points = Points;
    copy->RecalcBounds();
    CopyPropertiesTo(*copy);
    return copy;
}

std::string TCADSolid::GetTypeName() const { return "Solid"; }

} // namespace ordax
