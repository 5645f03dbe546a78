// The clip boundary of a block reference: its storage in block coordinates,
// the conversions from world points and to and from its text form.

#include "entities/basic/UCADInsert.h"

#include "core/model/UCADBlock.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDrawingHost.h"
#include "core/model/UPolygonClip.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UPlotRendering.h"
#include "entities/basic/UBlockClip.h"

#include <charconv>
#include <cmath>

namespace ordax {

namespace {

constexpr int32_t MinClipPoints = 3;

std::string FormatClipNumber(double value)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

std::string_view TrimControl(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33)
        text.remove_suffix(1);
    return text;
}

double ReadClipNumber(std::string_view field)
{
    field = TrimControl(field);
    double value = 0.0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    return result.ec == std::errc() && result.ptr == field.data() + field.size() ? value : 0.0;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace

bool TCADInsert::HasClipBoundary() const { return xclip.size() >= size_t(MinClipPoints); }
bool TCADInsert::IsClipActive() const { return xclipOn && HasClipBoundary(); }

void TCADInsert::SetClipEnabled(bool value)
{
    if (value == xclipOn)
        return;
    xclipOn = value;
    Changed();
}

void TCADInsert::SetClipInverted(bool value)
{
    if (value == xclipInvert)
        return;
    xclipInvert = value;
    Changed();
}

bool TCADInsert::WorldToBlock(const TPoint3D& worldPoint, const TPoint3D& basePoint, TPoint3D& blockPoint) const
{
    const TLinearMatrix2D m = GetLinearMatrix();
    const double det = m[0] * m[3] - m[1] * m[2];
    if (std::abs(det) < 1e-300)
        return false;
    const TPoint3D ins = GetPoint(0);
    const double dx = worldPoint.x - ins.x;
    const double dy = worldPoint.y - ins.y;
    blockPoint = Point3D((m[3] * dx - m[1] * dy) / det + basePoint.x, (m[0] * dy - m[2] * dx) / det + basePoint.y,
                         basePoint.z);
    return true;
}

bool TCADInsert::SetClipBoundaryFromWorld(const TPoint3DArray& points, int32_t highIndex)
{
    const TCADBlock* block = GetBlock();
    if (highIndex + 1 < MinClipPoints || int64_t(points.size()) < int64_t(highIndex) + 1 || block == nullptr)
        return false;
    TPoint3DArray converted(size_t(highIndex) + 1);
    for (size_t i = 0; i < converted.size(); ++i)
        if (!WorldToBlock(points[i], block->origin, converted[i]))
            return false;
    const double area = PolygonArea(converted);
    if (!(area > 0.0) && !std::isnan(area))
        return false;
    xclip = std::move(converted);
    xclipOn = true;
    Changed();
    return true;
}

void TCADInsert::ClearClipBoundary()
{
    xclip.clear();
    xclipOn = false;
    xclipInvert = false;
    Changed();
}

std::string TCADInsert::ClipBoundaryToText() const
{
    std::string text;
    for (size_t i = 0; i < xclip.size(); ++i) {
        if (i > 0)
            text += ';';
        text += FormatClipNumber(xclip[i].x) + "," + FormatClipNumber(xclip[i].y);
    }
    return text;
}

void TCADInsert::ClipBoundaryFromText(const std::string& text)
{
    xclip.clear();
    const std::string_view trimmed = TrimControl(text);
    if (!trimmed.empty()) {
        TPoint3DArray points;
        for (std::string_view piece : SplitAt(trimmed, ';')) {
            const std::vector<std::string_view> fields = SplitAt(piece, ',');
            if (fields.size() == 2)
                points.push_back(Point3D(ReadClipNumber(fields[0]), ReadClipNumber(fields[1]), 0.0));
        }
        if (points.size() >= size_t(MinClipPoints))
            xclip = std::move(points);
    }
    xclipOn = HasClipBoundary();
    Changed();
}

TPoint3DArray TCADInsert::GetWorldClipBoundary() const
{
    const TCADBlock* block = GetBlock();
    TPoint3DArray world;
    if (!HasClipBoundary() || block == nullptr)
        return world;
    for (const TPoint3D& p : xclip)
        world.push_back(BlockToWorld(p, block->origin));
    return world;
}

void TCADInsert::ApplyClipToCache()
{
    WorldClipPolygon.clear();
    if (!IsClipActive())
        return;
    WorldClipPolygon = GetWorldClipBoundary();
    if (WorldClipPolygon.size() < size_t(MinClipPoints)) {
        WorldClipPolygon.clear();
        return;
    }
    ClipObjectArray(CachedEntities, WorldClipPolygon, xclipInvert, GetCanvas(), this);
}

int32_t TCADInsert::GetXClipFrame() const
{
    const TDrawingHost* host = GetHost();
    const TCADDrawingVars* vars = host != nullptr ? host->EffectiveDrawingVars() : nullptr;
    return vars != nullptr ? vars->XClipFrame : 2;
}

void TCADInsert::DrawClipFrame(TCADRenderContext& rc, const TViewportParams& vp, TColor color, int32_t width) const
{
    if (WorldClipPolygon.size() < size_t(MinClipPoints))
        return;
    const int32_t mode = GetXClipFrame();
    if (mode != 1 && !(mode == 2 && !PlotRenderingFlag))
        return;
    std::vector<TPoint> ring;
    for (const TPoint3D& p : WorldClipPolygon)
        ring.push_back(WorldToScreen(p, vp));
    ring.push_back(ring.front());
    rc.Pen().Color = color;
    rc.Pen().Width = width;
    rc.Pen().Style = TPenStyle::psSolid;
    rc.Polyline(ring);
}

void TCADInsert::LimitBoundsToClip()
{
    if (!IsClipActive() || xclipInvert)
        return;
    const TPoint3DArray world = GetWorldClipBoundary();
    if (world.empty())
        return;
    TBoundingBox extent;
    ResetBox(extent);
    for (const TPoint3D& p : world)
        ExpandBox(extent, p);
    const double minX = std::max(Bounds.Min.x, extent.Min.x);
    const double maxX = std::min(Bounds.Max.x, extent.Max.x);
    const double minY = std::max(Bounds.Min.y, extent.Min.y);
    const double maxY = std::min(Bounds.Max.y, extent.Max.y);
    if (IsBoxEmpty(Bounds) || minX > maxX || minY > maxY) {
        ResetBox(Bounds);
        return;
    }
    Bounds.Min.x = minX;
    Bounds.Max.x = maxX;
    Bounds.Min.y = minY;
    Bounds.Max.y = maxY;
}

} // namespace ordax
