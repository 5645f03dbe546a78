#include "entities/paper/UCADViewport.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/render/UCADRenderContext.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ordax {

namespace {

constexpr double MinPaperSize = 1.0;
constexpr int32_t ActiveFrameColor = 0xFFFF00; // cyan
constexpr int32_t ActiveFrameWidth = 2;
constexpr int32_t OutlinePointCount = 5;
constexpr int32_t CentreGrip = 8;
const TPoint3D DefaultPosition{20.0, 20.0, 0.0};

const TEntityClassRegistration ViewportClass("Viewport", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADViewport>(canvas);
});

// A setter's store: only a changed value is written.
template <typename T>
bool StoreChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

std::vector<TVPLayerOverride>::iterator FindOverride(TVPLayerOverrides& list, const std::string& name)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const TVPLayerOverride& entry) { return SameTextAscii(entry.Name, name); });
}

void WriteOverride(std::ostream& stream, const TVPLayerOverride& entry)
{
    WriteStreamString(stream, entry.Name);
    WriteStreamBool(stream, entry.HasColor);
    WriteStreamInt32(stream, entry.Color);
    WriteStreamString(stream, entry.Linetype);
    WriteStreamBool(stream, entry.HasLineWidth);
    WriteStreamInt32(stream, entry.LineWidth);
    WriteStreamInt32(stream, entry.Transparency);
    WriteStreamString(stream, entry.PlotStyle);
}

TVPLayerOverride ReadOverride(std::istream& stream)
{
    TVPLayerOverride entry;
    entry.Name = ReadStreamString(stream);
    entry.HasColor = ReadStreamBool(stream);
    entry.Color = ReadStreamInt32(stream);
    entry.Linetype = ReadStreamString(stream);
    entry.HasLineWidth = ReadStreamBool(stream);
    entry.LineWidth = ReadStreamInt32(stream);
    entry.Transparency = ReadStreamInt32(stream);
    entry.PlotStyle = ReadStreamString(stream);
    return entry;
}

// Counts come from the snapshot: entries are read one by one, so a count
// larger than the stream holds ends in EReadError, not in a huge allocation.
int32_t ReadCount(std::istream& stream)
{
    const int32_t count = ReadStreamInt32(stream);
    if (count < 0)
        throw EReadError("The viewport snapshot holds a negative count.");
    return count;
}

} // namespace

bool IsEmptyLayerOverride(const TVPLayerOverride& entry)
{
    return !entry.HasColor && entry.Linetype.empty() && !entry.HasLineWidth && entry.Transparency < 0 &&
           entry.PlotStyle.empty();
}

TCADViewport::TCADViewport(TCADCanvas* canvas) : TDrawObject(canvas)
{
    AddPoint(DefaultPosition);
    RecalcBounds();
}

// ---- Setters ---------------------------------------------------------------------------

void TCADViewport::SetViewCenterX(double value) { StoreChanged(ViewCenterX, value); }

void TCADViewport::SetViewCenterY(double value) { StoreChanged(ViewCenterY, value); }

void TCADViewport::SetViewScale(double value) { StoreChanged(ViewScale, value <= 0.0 ? 1.0 : value); }

void TCADViewport::SetViewRotation(double value)
{
    if (StoreChanged(ViewRotation, value))
        RecalcBounds();
}

void TCADViewport::SetWidth(double value)
{
    if (StoreChanged(Width, std::max(value, MinPaperSize)))
        RecalcBounds();
}

void TCADViewport::SetHeight(double value)
{
    if (StoreChanged(Height, std::max(value, MinPaperSize)))
        RecalcBounds();
}

void TCADViewport::SetLocked(bool value) { StoreChanged(Locked, value); }

void TCADViewport::SetActiveHighlight(bool value) { StoreChanged(ActiveHighlight, value); }

void TCADViewport::SetBoundaryColor(int32_t value) { StoreChanged(BoundaryColor, value); }

// ---- Per-viewport layers -------------------------------------------------------------------

void TCADViewport::FreezeNewViewportLayers(const TLayerList& layers)
{
    for (const std::unique_ptr<TLayer>& layer : layers)
        if (layer && layer->newVpFrozen)
            FrozenLayers.insert(layer->Name());
}

bool TCADViewport::IsLayerFrozen(const std::string& name) const { return FrozenLayers.count(name) > 0; }

void TCADViewport::SetLayerFrozen(const std::string& name, bool frozen)
{
    if (frozen)
        FrozenLayers.insert(name);
    else
        FrozenLayers.erase(name);
}

bool TCADViewport::FindLayerOverride(const std::string& name, TVPLayerOverride& entry) const
{
    for (const TVPLayerOverride& candidate : LayerOverrides)
        if (SameTextAscii(candidate.Name, name)) {
            entry = candidate;
            return true;
        }
    entry = TVPLayerOverride{};
    entry.Name = name;
    return false;
}

void TCADViewport::SetLayerOverride(const TVPLayerOverride& entry)
{
    const auto found = FindOverride(LayerOverrides, entry.Name);
    const bool empty = IsEmptyLayerOverride(entry);
    if (found != LayerOverrides.end()) {
        if (empty)
            LayerOverrides.erase(found);
        else
            *found = entry;
    } else if (!empty) {
        LayerOverrides.push_back(entry);
    }
}

void TCADViewport::ApplyLayerOverrides(TLayerList* layers, TVPLayerSwaps& swaps) const
{
    swaps.clear();
    if (layers == nullptr || LayerOverrides.empty())
        return;
    for (const TVPLayerOverride& entry : LayerOverrides) {
        const auto found = std::find_if(layers->begin(), layers->end(), [&](const std::unique_ptr<TLayer>& layer) {
            return layer && SameTextAscii(layer->Name(), entry.Name);
        });
        if (found == layers->end())
            continue;
        TLayer& layer = **found;
        swaps.push_back(TVPLayerSwap{&layer, layer.color, layer.lineType, layer.customLt, layer.lineWidth,
                                     layer.transparency, layer.plotStyle});
        if (entry.HasColor)
            layer.color = entry.Color;
        if (SameTextAscii(entry.Linetype, "Continuous")) {
            layer.customLt.clear();
            layer.lineType = ltSolid;
        } else if (!entry.Linetype.empty()) {
            layer.customLt = entry.Linetype;
        }
        if (entry.HasLineWidth)
            layer.lineWidth = entry.LineWidth;
        if (entry.Transparency >= 0)
            layer.SetTransparency(entry.Transparency);
        if (!entry.PlotStyle.empty())
            layer.plotStyle = entry.PlotStyle;
    }
}

void TCADViewport::RestoreLayerOverrides(const TVPLayerSwaps& swaps)
{
    for (auto swap = swaps.rbegin(); swap != swaps.rend(); ++swap) {
        TLayer& layer = *swap->Layer;
        layer.color = swap->Color;
        layer.lineType = swap->LineType;
        layer.customLt = swap->CustomLinetype;
        layer.lineWidth = swap->LineWidth;
        layer.SetTransparency(swap->Transparency);
        layer.plotStyle = swap->PlotStyle;
    }
}

// ---- Drawing ---------------------------------------------------------------------------------

void TCADViewport::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    if (static_cast<int32_t>(outline.size()) < OutlinePointCount)
        return;
    rc.Pen().Color = TColor(ActiveHighlight ? ActiveFrameColor : BoundaryColor);
    rc.Pen().Width = ActiveHighlight ? ActiveFrameWidth : 1;
    DrawViewportBoundary(rc, vp);
}

void TCADViewport::DrawViewportBoundary(TCADRenderContext& rc, const TViewportParams& vp) const
{
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    if (outline.size() < 3)
        return;
    float depth = 0.0f;
    std::vector<TPoint> screen;
    screen.reserve(outline.size());
    for (const TPoint3D& p : outline) {
        const TScreenPointDepth at = WorldToScreenDepth(p, vp);
        screen.push_back(TPoint{at.X, at.Y});
        depth += static_cast<float>(at.Depth);
    }
    const TRenderDepthScope depthScope(rc, depth / static_cast<float>(outline.size()));
    rc.Brush().Style = TBrushStyle::bsClear;
    rc.MoveTo(screen.front().X, screen.front().Y);
    for (size_t i = 1; i < screen.size(); ++i)
        rc.LineTo(screen[i].X, screen[i].Y);
    rc.LineTo(screen.front().X, screen.front().Y);
}

// ---- Entity operations ------------------------------------------------------------------------

void TCADViewport::CopyViewportFieldsTo(TCADViewport& target) const
{
    target.ViewCenterX = ViewCenterX;
    target.ViewCenterY = ViewCenterY;
    target.ViewScale = ViewScale;
    target.ViewRotation = ViewRotation;
    target.Width = Width;
    target.Height = Height;
    target.FrozenLayers = FrozenLayers;
    target.LayerOverrides = LayerOverrides;
    target.Locked = Locked;
    target.BoundaryColor = BoundaryColor;
    target.DisplayOn = DisplayOn;
    target.Active = Active;
    target.AnnoScale = AnnoScale;
    target.AnnoScaleSync = AnnoScaleSync;
    target.ClipKind = ClipKind;
    target.ClipBoundaryHandle = ClipBoundaryHandle;
    target.ClipBoundary = ClipBoundary;
}

std::unique_ptr<TDrawObject> TCADViewport::Clone() const
{
    auto copy = std::make_unique<TCADViewport>(GetCanvas());
    CopyPropertiesTo(*copy);
    CopyViewportFieldsTo(*copy);
    copy->ActiveHighlight = false;
    copy->Points = Points;
    copy->RecalcBounds();
    return copy;
}

std::string TCADViewport::GetTypeName() const { return "Viewport"; }

void TCADViewport::GetOutlinePoints(TPoint3DArray& points) const
{
    points.clear();
    if (Points.empty())
        return;
    const double x = Points[0].x, y = Points[0].y;
    points = {TPoint3D{x, y, 0.0}, TPoint3D{x + Width, y, 0.0}, TPoint3D{x + Width, y + Height, 0.0},
              TPoint3D{x, y + Height, 0.0}, TPoint3D{x, y, 0.0}};
}

void TCADViewport::GetGripPoints(TPoint3DArray& grips) const
{
    grips.clear();
    if (Points.empty())
        return;
    const double x = Points[0].x, y = Points[0].y, w = Width, h = Height;
    grips = {TPoint3D{x, y, 0.0},         TPoint3D{x + w, y, 0.0},         TPoint3D{x + w, y + h, 0.0},
             TPoint3D{x, y + h, 0.0},     TPoint3D{x + w / 2, y, 0.0},     TPoint3D{x + w, y + h / 2, 0.0},
             TPoint3D{x + w / 2, y + h, 0.0}, TPoint3D{x, y + h / 2, 0.0}, TPoint3D{x + w / 2, y + h / 2, 0.0}};
}

void TCADViewport::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (Points.empty())
        return;
    TPoint3D& corner = Points[0];
    if (index == CentreGrip) {
        Move(TPoint3D{point.x - (corner.x + Width / 2), point.y - (corner.y + Height / 2), 0.0});
        return;
    }
    // Which edges the grip drags: left/right moves the lower-left x with the
    // left edge, bottom/top likewise for y.
    const bool left = index == 0 || index == 3 || index == 7;
    const bool right = index == 1 || index == 2 || index == 5;
    const bool bottom = index == 0 || index == 1 || index == 4;
    const bool top = index == 2 || index == 3 || index == 6;
    if (left) {
        const double w = corner.x + Width - point.x;
        if (w >= MinPaperSize) {
            Width = w;
            corner.x = point.x;
        }
    } else if (right) {
        const double w = point.x - corner.x;
        if (w >= MinPaperSize)
            Width = w;
    }
    if (bottom) {
        const double h = corner.y + Height - point.y;
        if (h >= MinPaperSize) {
            Height = h;
            corner.y = point.y;
        }
    } else if (top) {
        const double h = point.y - corner.y;
        if (h >= MinPaperSize)
            Height = h;
    }
    RecalcBounds();
}

void TCADViewport::RecalcBounds()
{
    if (Points.empty()) {
        Bounds = TBoundingBox{};
        return;
    }
    const double x = Points[0].x, y = Points[0].y;
    Bounds.Min = TPoint3D{x, y, 0.0};
    Bounds.Max = TPoint3D{x + Width, y + Height, 0.0};
}

void TCADViewport::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    for (const double value : {ViewCenterX, ViewCenterY, ViewScale, ViewRotation, Width, Height})
        WriteStreamDouble(stream, value);
    for (const bool flag : {Locked, ActiveHighlight, DisplayOn, Active, AnnoScaleSync})
        WriteStreamBool(stream, flag);
    WriteStreamInt32(stream, BoundaryColor);
    WriteStreamString(stream, AnnoScale);
    WriteStreamInt32(stream, static_cast<int32_t>(FrozenLayers.size()));
    for (const std::string& name : FrozenLayers)
        WriteStreamString(stream, name);
    WriteStreamInt32(stream, static_cast<int32_t>(LayerOverrides.size()));
    for (const TVPLayerOverride& entry : LayerOverrides)
        WriteOverride(stream, entry);
    WriteStreamInt32(stream, ClipKind);
    WriteStreamString(stream, ClipBoundaryHandle);
}

void TCADViewport::LoadState(std::istream& stream)
{
    // The base stores what it reads at once; a copy taken first puts the
    // viewport back when its own part turns out to be missing.
    std::stringstream before;
    SaveState(before);
    try {
        TDrawObject::LoadState(stream);
        TCADViewport read(nullptr);
        for (double* value : {&read.ViewCenterX, &read.ViewCenterY, &read.ViewScale, &read.ViewRotation,
                              &read.Width, &read.Height})
            *value = ReadStreamDouble(stream);
        for (bool* flag : {&read.Locked, &read.ActiveHighlight, &read.DisplayOn, &read.Active, &read.AnnoScaleSync})
            *flag = ReadStreamBool(stream);
        read.BoundaryColor = ReadStreamInt32(stream);
        read.AnnoScale = ReadStreamString(stream);
        for (int32_t i = ReadCount(stream); i > 0; --i)
            read.FrozenLayers.insert(ReadStreamString(stream));
        for (int32_t i = ReadCount(stream); i > 0; --i)
            read.LayerOverrides.push_back(ReadOverride(stream));
        read.ClipKind = ReadStreamInt32(stream);
        read.ClipBoundaryHandle = ReadStreamString(stream);
        // The boundary object stays the one this viewport knows by that handle.
        read.ClipBoundary = read.ClipBoundaryHandle == ClipBoundaryHandle ? ClipBoundary : nullptr;
        read.CopyViewportFieldsTo(*this);
        ActiveHighlight = read.ActiveHighlight;
        RecalcBounds();
    } catch (...) {
        TDrawObject::LoadState(before);
        throw;
    }
}

void SetViewportCorners(TCADViewport& viewport, const TPoint3D& corner1, const TPoint3D& corner2)
{
    viewport.SetWidth(std::max(std::abs(corner2.x - corner1.x), MinPaperSize));
    viewport.SetHeight(std::max(std::abs(corner2.y - corner1.y), MinPaperSize));
    viewport.SetPoint(0, TPoint3D{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y), 0.0});
    viewport.RecalcBounds();
}

} // namespace ordax
