#include "entities/solids/UCADWipeout.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/render/UCADRenderContext.h"

#include <algorithm>
#include <vector>

namespace ordax {

namespace {

constexpr int32_t MinVertices = 3;
constexpr int32_t SubclassGroup = 100;
constexpr int32_t ClassVersionGroup = 90;
constexpr int32_t InsertionGroup = 10;
constexpr int32_t UVectorGroup = 11;
constexpr int32_t VVectorGroup = 12;
constexpr int32_t SizeXGroup = 13;
constexpr int32_t SizeYGroup = 23;
constexpr int32_t DisplayFlagsGroup = 70;
constexpr int32_t ClippingGroup = 280;
constexpr int32_t BrightnessGroup = 281;
constexpr int32_t ContrastGroup = 282;
constexpr int32_t FadeGroup = 283;
constexpr int32_t BoundaryTypeGroup = 71;
constexpr int32_t VertexCountGroup = 91;
constexpr int32_t VertexXGroup = 14;
constexpr int32_t VertexYGroup = 24;
constexpr int32_t DisplayFlags = 7;
constexpr int32_t NeutralAdjustment = 50;
constexpr int32_t PolygonalBoundary = 2;
// Background values that name no colour of their own: the mask is white.
constexpr int32_t ColorNone = 0x1FFFFFFF;
constexpr int32_t ColorDefault = 0x20000000;

const TEntityClassRegistration WipeoutClass("Wipeout", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADWipeout>(canvas);
});

int32_t MaskColor(const TViewportParams& vp)
{
    return vp.BackgroundColor == ColorNone || vp.BackgroundColor == ColorDefault ? clWhite : vp.BackgroundColor;
}

// Pen and brush as the mask found them, put back when it is drawn.
class TMaskStyleScope {
public:
    TMaskStyleScope(TPen& pen, TBrush& brush, TColor frame, TColor fill)
        : FPen(pen), FBrush(brush), FPenColor(pen.Color), FPenStyle(pen.Style), FBrushColor(brush.Color),
          FBrushStyle(brush.Style)
    {
        pen.Style = TPenStyle::psSolid;
        pen.Color = frame;
        brush.Style = TBrushStyle::bsSolid;
        brush.Color = fill;
    }
    ~TMaskStyleScope()
    {
        FPen.Color = FPenColor;
        FPen.Style = FPenStyle;
        FBrush.Color = FBrushColor;
        FBrush.Style = FBrushStyle;
    }
    TMaskStyleScope(const TMaskStyleScope&) = delete;
    TMaskStyleScope& operator=(const TMaskStyleScope&) = delete;

private:
    TPen& FPen;
    TBrush& FBrush;
    TColor FPenColor;
    TPenStyle FPenStyle;
    TColor FBrushColor;
    TBrushStyle FBrushStyle;
};

} // namespace

TCADWipeout::TCADWipeout(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADWipeout::TCADWipeout(TCADCanvas* canvas, const TPoint3DArray& boundary) : TDrawObject(canvas)
{
    for (const TPoint3D& p : boundary)
        AddPoint(p);
}

void TCADWipeout::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    const int32_t n = PointCount();
    if (n < MinVertices)
        return;
    const TColor fill = MaskColor(vp);
    std::vector<TPoint> screen(static_cast<size_t>(n));
    float depthSum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const TScreenPointDepth s = WorldToScreenDepth(Points[size_t(i)], vp);
        screen[size_t(i)] = TPoint{s.X, s.Y};
        depthSum += s.Depth;
    }
    const TColor frame = vp.WipeoutFrame ? GetEffectiveColor() : fill;
    if (rc.IsSuspended()) {
        // A suspended context keeps raster content on its canvas: the mask
        // has to cover what was painted there.
        TCanvas* canvas = rc.GetMeasureCanvas();
        if (canvas == nullptr)
            return;
        const TMaskStyleScope style(canvas->Pen(), canvas->Brush(), frame, fill);
        canvas->Polygon(screen);
        return;
    }
    // Batched lines and text must lie under the mask.
    rc.Flush();
    const TMaskStyleScope style(rc.Pen(), rc.Brush(), frame, fill);
    const TRenderDepthScope depth(rc, depthSum / float(n));
    rc.Polygon(screen);
}

bool TCADWipeout::HitTestInterior(const TPoint3D&) { return false; }

std::unique_ptr<TDrawObject> TCADWipeout::Clone() const
{
    auto copy = std::make_unique<TCADWipeout>(GetCanvas());
    CopyPropertiesTo(*copy);
    for (const TPoint3D& p : Points)
        copy->AddPoint(p);
    return copy;
}

std::string TCADWipeout::GetTypeName() const { return "Wipeout"; }

void TCADWipeout::WriteDXF(TDXFWriter& writer)
{
    if (PointCount() < MinVertices)
        return;
    WriteDxfEntityStart(writer, *this, "WIPEOUT");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbWipeout");
    writer.WriteInteger(ClassVersionGroup, 0);
    // The mask is a one-pixel image stretched over the boundary's box: U and
    // V span the box, and the boundary runs in pixel coordinates, -0.5 to
    // 0.5 across the pixel with y pointing down.
    const auto [minX, maxX] = std::minmax_element(Points.begin(), Points.end(),
                                                  [](const TPoint3D& a, const TPoint3D& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(Points.begin(), Points.end(),
                                                  [](const TPoint3D& a, const TPoint3D& b) { return a.y < b.y; });
    const double width = maxX->x - minX->x > 0.0 ? maxX->x - minX->x : 1.0;
    const double height = maxY->y - minY->y > 0.0 ? maxY->y - minY->y : 1.0;
    WriteDxfPoint(writer, InsertionGroup, TPoint3D{minX->x, minY->y, 0});
    WriteDxfPoint(writer, UVectorGroup, TPoint3D{width, 0, 0});
    WriteDxfPoint(writer, VVectorGroup, TPoint3D{0, height, 0});
    writer.WriteDouble(SizeXGroup, 1.0);
    writer.WriteDouble(SizeYGroup, 1.0);
    writer.WriteInteger(DisplayFlagsGroup, DisplayFlags);
    writer.WriteInteger(ClippingGroup, 1);
    writer.WriteInteger(BrightnessGroup, NeutralAdjustment);
    writer.WriteInteger(ContrastGroup, NeutralAdjustment);
    writer.WriteInteger(FadeGroup, 0);
    writer.WriteInteger(BoundaryTypeGroup, PolygonalBoundary);
    writer.WriteInteger(VertexCountGroup, PointCount());
    for (const TPoint3D& p : Points) {
        writer.WriteDouble(VertexXGroup, (p.x - minX->x) / width - 0.5);
        writer.WriteDouble(VertexYGroup, 0.5 - (p.y - minY->y) / height);
    }
}

void TCADWipeout::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index < 0 || index >= PointCount())
        return;
    Points[size_t(index)] = point;
    RecalcBounds();
}

void TCADWipeout::GetOutlinePoints(TPoint3DArray& points) const
{
    points.clear();
    if (PointCount() < MinVertices)
        return;
    points = Points;
    points.push_back(Points.front());
}

} // namespace ordax
