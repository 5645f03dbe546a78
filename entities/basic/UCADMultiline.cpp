#include "entities/basic/UCADMultiline.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "core/model/UScreenDrawing.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADPolyline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace ordax {

namespace {

constexpr double Degenerate = 1e-12;

const TEntityClassRegistration MultilineClass("Multiline", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADMultiline>(canvas);
});

TPoint3D LeftNormal(double vx, double vy)
{
    const double len = std::hypot(vx, vy);
    if (len < Degenerate)
        return {0.0, 1.0, 0.0};
    return {-vy / len, vx / len, 0.0};
}

TPoint3D MiterOffset(const TPoint3D& n1, const TPoint3D& n2, double d)
{
    const double c = 1.0 + n1.x * n2.x + n1.y * n2.y;
    if (std::fabs(c) < 1e-6)
        return {n1.x * d, n1.y * d, 0.0};
    double f = d / c;
    // A very sharp turn would throw the corner far away.
    if (std::fabs(f) > 5.0 * std::fabs(d))
        f = 5.0 * d;
    return {(n1.x + n2.x) * f, (n1.y + n2.y) * f, 0.0};
}

TPoint3D CapPoint(const TPoint3D& p, double vx, double vy, double d, double angleDegrees)
{
    const double len = std::hypot(vx, vy);
    if (len < Degenerate)
        return {p.x, p.y, 0.0};
    const double a = std::clamp(angleDegrees, 1.0, 179.0) * std::numbers::pi / 180.0;
    const double ux = vx / len;
    const double uy = vy / len;
    const double along = d * std::cos(a) / std::sin(a);
    return {p.x - uy * d + ux * along, p.y + ux * d + uy * along, 0.0};
}

// The half circle over the chord a-b bulging towards (dx, dy): 25 points.
TPoint3DArray ArcPoints(const TPoint3D& a, const TPoint3D& b, double dx, double dy)
{
    constexpr int32_t Steps = 24;
    TPoint3DArray result;
    const double cx = (a.x + b.x) * 0.5;
    const double cy = (a.y + b.y) * 0.5;
    const double r = std::hypot(a.x - cx, a.y - cy);
    if (r < 1e-9)
        return result;
    const double a0 = std::atan2(a.y - cy, a.x - cx);
    const double side = std::cos(a0 + std::numbers::pi / 2) * dx + std::sin(a0 + std::numbers::pi / 2) * dy >= 0 ? 1.0 : -1.0;
    for (int32_t k = 0; k <= Steps; ++k) {
        const double t = a0 + side * k * std::numbers::pi / Steps;
        result.push_back({cx + r * std::cos(t), cy + r * std::sin(t), 0.0});
    }
    return result;
}

std::vector<TPoint> ToScreen(const TPoint3DArray& points, const TViewportParams& vp)
{
    std::vector<TPoint> result;
    result.reserve(points.size());
    for (const TPoint3D& p : points)
        result.push_back(WorldToScreen(p, vp));
    return result;
}

std::vector<TMultilineElement> SortByOffset(std::vector<TMultilineElement> elements)
{
    std::ranges::stable_sort(elements, [](const TMultilineElement& a, const TMultilineElement& b) {
        return a.offset > b.offset;
    });
    return elements;
}

double EffectiveAngle(double miter, const TMultilineCap& cap) { return miter > 0.0 ? miter : cap.Angle; }

} // namespace

int32_t MultilineSortedPosition(const std::vector<TMultilineElement>& elements, int32_t index)
{
    int32_t position = 0;
    const double own = elements[static_cast<size_t>(index)].offset;
    for (size_t k = 0; k < elements.size(); ++k)
        if (elements[k].offset > own || (elements[k].offset == own && static_cast<int32_t>(k) < index))
            ++position;
    return position;
}

double MultilineReferenceOffset(const std::vector<TMultilineElement>& elements, int32_t justification)
{
    if (elements.empty() || (justification != 0 && justification != 2))
        return 0.0;
    const auto [low, high] = std::ranges::minmax_element(elements, {}, &TMultilineElement::offset);
    return justification == 0 ? high->offset : low->offset;
}

TCADMultiline::TCADMultiline(TCADCanvas* canvas) : TDrawObject(canvas) { SetDefaultElements(); }

void TCADMultiline::SetDefaultElements()
{
    Elements.clear();
    Elements.push_back({0.5, ColorByLayer, ltByLayer, {}});
    Elements.push_back({-0.5, ColorByLayer, ltByLayer, {}});
}

void TCADMultiline::SetElement(int32_t index, const TMultilineElement& element)
{
    if (index >= 0 && index < GetElementCount())
        Elements[static_cast<size_t>(index)] = element;
}

TMultilineElement TCADMultiline::GetElement(int32_t index) const
{
    if (index < 0 || index >= GetElementCount())
        return {};
    return Elements[static_cast<size_t>(index)];
}

void TCADMultiline::ApplyStyle(const TMultilineStyle* style)
{
    if (style == nullptr)
        return;
    styleName = style->name;
    showJoints = style->showJoints;
    fillColor = style->fillColor;
    StartCap = style->StartCap;
    EndCap = style->EndCap;
    Elements = style->Elements;
    RecalcBounds();
}

std::unique_ptr<TMultilineStyle> TCADMultiline::MakeStyle() const
{
    const std::string trimmed(TrimBlanks(styleName));
    auto style = std::make_unique<TMultilineStyle>(trimmed.empty() ? "Standard" : trimmed);
    style->fillColor = fillColor;
    style->showJoints = showJoints;
    style->StartCap = StartCap;
    style->EndCap = EndCap;
    style->Elements = Elements;
    if (style->Elements.empty())
        style->SetDefaultElements();
    return style;
}

namespace {

const TMultilineStyle* FindStyle(const TMultilineStyleLibrary* library, const std::string& name)
{
    if (library == nullptr || name.empty())
        return nullptr;
    return library->Find(name);
}

} // namespace

int32_t TCADMultiline::GetEffectiveElements(const TMultilineStyleLibrary* library, TMultilineElement* elements,
                                            int32_t highIndex) const
{
    const TMultilineStyle* style = FindStyle(library, styleName);
    const std::vector<TMultilineElement>& source = style != nullptr ? style->Elements : Elements;
    const int32_t count = std::min(static_cast<int32_t>(source.size()), highIndex + 1);
    for (int32_t i = 0; i < count; ++i)
        elements[i] = source[static_cast<size_t>(i)];
    return std::max(count, 0);
}

void TCADMultiline::GetEffectiveCaps(const TMultilineStyleLibrary* library, TMultilineCap& startCap,
                                     TMultilineCap& endCap, bool& joints, int32_t& fill) const
{
    const TMultilineStyle* style = FindStyle(library, styleName);
    startCap = style != nullptr ? style->StartCap : StartCap;
    endCap = style != nullptr ? style->EndCap : EndCap;
    joints = style != nullptr ? style->showJoints : showJoints;
    fill = style != nullptr ? style->fillColor : fillColor;
}

bool TCADMultiline::GetEndDirection(bool atStart, double& dx, double& dy) const
{
    const int32_t n = PointCount();
    if (n < 2)
        return false;
    const TPoint3D& from = atStart ? Points[1] : Points[static_cast<size_t>(n - 2)];
    const TPoint3D& to = atStart ? Points[0] : Points[static_cast<size_t>(n - 1)];
    const double len = std::hypot(to.x - from.x, to.y - from.y);
    if (len < Degenerate)
        return false;
    dx = (to.x - from.x) / len;
    dy = (to.y - from.y) / len;
    return true;
}

int32_t TCADMultiline::ResolveColor(int32_t value) const
{
    if (value == ColorByLayer)
        return GetLayer() != nullptr ? GetLayer()->color : GetEffectiveColor();
    if (value == ColorByBlock)
        return GetEffectiveColor();
    return value;
}

double TCADMultiline::GetLength() const
{
    double length = 0.0;
    const int32_t n = PointCount();
    for (int32_t k = 0; k + 1 < n; ++k)
        length += std::hypot(Points[k + 1].x - Points[k].x, Points[k + 1].y - Points[k].y);
    if (IsClosedChain())
        length += std::hypot(Points[0].x - Points[n - 1].x, Points[0].y - Points[n - 1].y);
    return length;
}

bool TCADMultiline::GetArea(double& area) const
{
    area = 0.0;
    if (PointCount() < 2 || GetElementCount() < 2)
        return false;
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    if (outline.size() <= 3)
        return false;
    double sum = 0.0;
    for (size_t k = 0; k < outline.size(); ++k) {
        const TPoint3D& a = outline[k];
        const TPoint3D& b = outline[(k + 1) % outline.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    area = std::fabs(sum) * 0.5;
    return true;
}

std::vector<TMultilineElement> TCADMultiline::SortedOwnElements() const
{
    std::vector<TMultilineElement> own(Elements.begin(),
                                       Elements.begin() + std::min<size_t>(Elements.size(), MultilineMaxElements));
    return SortByOffset(std::move(own));
}

double TCADMultiline::OwnStartAngle() const { return EffectiveAngle(mlStartMiter, StartCap); }
double TCADMultiline::OwnEndAngle() const { return EffectiveAngle(mlEndMiter, EndCap); }

TPoint3DArray TCADMultiline::LineOf(const std::vector<TMultilineElement>& sorted, int32_t index, double startAngle,
                                    double endAngle) const
{
    TPoint3DArray line;
    const int32_t n = PointCount();
    if (n == 0 || index < 0 || index >= static_cast<int32_t>(sorted.size()))
        return line;
    if (n == 1)
        return Points;
    const double d = (sorted[static_cast<size_t>(index)].offset - MultilineReferenceOffset(sorted, justification)) * mlScale;
    const bool closed = IsClosedChain();
    const auto at = [&](int32_t k) -> const TPoint3D& { return Points[static_cast<size_t>((k + n) % n)]; };
    line.reserve(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        if (k == 0 && !closed) {
            line.push_back(CapPoint(at(0), at(1).x - at(0).x, at(1).y - at(0).y, d, startAngle));
        } else if (k == n - 1 && !closed) {
            line.push_back(CapPoint(at(k), at(k).x - at(k - 1).x, at(k).y - at(k - 1).y, d, endAngle));
        } else {
            const TPoint3D n1 = LeftNormal(at(k).x - at(k - 1).x, at(k).y - at(k - 1).y);
            const TPoint3D n2 = LeftNormal(at(k + 1).x - at(k).x, at(k + 1).y - at(k).y);
            const TPoint3D offset = MiterOffset(n1, n2, d);
            line.push_back({at(k).x + offset.x, at(k).y + offset.y, 0.0});
        }
    }
    return line;
}

TPoint3DArray TCADMultiline::ElementLine(int32_t index) const
{
    if (PointCount() < 2)
        return {};
    return LineOf(SortedOwnElements(), index, OwnStartAngle(), OwnEndAngle());
}

// ---- Drawing -------------------------------------------------------------------------

namespace {

TDashView LayerDashPattern(const TLayer& layer, const TLinetypeList* linetypes)
{
    if (linetypes != nullptr && !layer.customLt.empty())
        if (const TLinetypeEntry* entry = linetypes->FindByName(layer.customLt))
            return entry->GetPatternInfo();
    return GetBuiltinDashPattern(layer.lineType);
}

} // namespace

void TCADMultiline::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    const int32_t n = PointCount();
    if (n < 2)
        return;
    TMultilineElement buffer[MultilineMaxElements];
    const int32_t count = GetEffectiveElements(vp.MultilineStyleLibrary, buffer, MultilineMaxElements - 1);
    if (count == 0)
        return;
    const std::vector<TMultilineElement> sorted = SortByOffset({buffer, buffer + count});
    TMultilineCap startCap;
    TMultilineCap endCap;
    bool joints = false;
    int32_t fill = MultilineNoFill;
    GetEffectiveCaps(vp.MultilineStyleLibrary, startCap, endCap, joints, fill);
    rc.Pen().Style = TPenStyle::psSolid;

    const double startAngle = EffectiveAngle(mlStartMiter, startCap);
    const double endAngle = EffectiveAngle(mlEndMiter, endCap);
    std::vector<TPoint3DArray> lines;
    for (int32_t k = 0; k < count; ++k)
        lines.push_back(LineOf(sorted, k, startAngle, endAngle));
    const TPoint3DArray& first = lines.front();
    const TPoint3DArray& last = lines.back();
    double depth = 0.0;
    for (const TPoint3D& p : Points)
        depth += WorldToScreenDepth(p, vp).Depth;
    const TRenderDepthScope depthScope(rc, static_cast<float>(depth / n));

    double dx = 0.0;
    double dy = 0.0;
    if (fill != MultilineNoFill && count >= 2) {
        TPoint3DArray polygon = first;
        const auto appendArc = [&](const TPoint3D& a, const TPoint3D& b) {
            const TPoint3DArray arc = ArcPoints(a, b, dx, dy);
            if (!arc.empty())
                polygon.insert(polygon.end(), arc.begin() + 1, arc.end());
        };
        if (endCap.OuterArc && !mlClosed && !noEndCaps && GetEndDirection(false, dx, dy))
            appendArc(first.back(), last.back());
        polygon.insert(polygon.end(), last.rbegin(), last.rend());
        if (startCap.OuterArc && !mlClosed && !noStartCaps && GetEndDirection(true, dx, dy))
            appendArc(last.front(), first.front());
        const std::vector<TPoint> screen = ToScreen(polygon, vp);
        const int32_t fillRgb = ResolveColor(fill);
        rc.Brush().Color = fillRgb;
        rc.Pen().Color = fillRgb;
        rc.Brush().Style = TBrushStyle::bsSolid;
        rc.Polygon(screen);
        rc.Brush().Style = TBrushStyle::bsClear;
        rc.Pen().Color = GetEffectiveColor();
    }
    rc.Brush().Style = TBrushStyle::bsClear;

    const auto drawWorldPolyline = [&](const TPoint3DArray& points, int32_t colour, const TDashView& pattern) {
        if (points.size() < 2)
            return;
        const std::vector<TPoint> screen = ToScreen(points, vp);
        rc.Pen().Color = colour;
        rc.Pen().Width = GetPenWidth(rc);
        DrawDashedLine(rc, screen, pattern, GetLinetypeScaleFactor(vp));
    };
    const auto dashPattern = [&](const TMultilineElement& element) -> TDashView {
        if (SameTextAscii(element.ltName, "BYBLOCK"))
            return GetDashPattern(vp.LinetypeList);
        if (!element.ltName.empty()) {
            if (vp.LinetypeList != nullptr)
                if (const TLinetypeEntry* entry = vp.LinetypeList->FindByName(element.ltName))
                    return entry->GetPatternInfo();
            return GetBuiltinDashPattern(element.lineType);
        }
        if (element.lineType != ltByLayer)
            return GetBuiltinDashPattern(element.lineType);
        if (GetLayer() == nullptr)
            return GetDashPattern(vp.LinetypeList);
        return LayerDashPattern(*GetLayer(), vp.LinetypeList);
    };
    for (int32_t k = 0; k < count; ++k) {
        const TMultilineElement& element = sorted[static_cast<size_t>(k)];
        const int32_t colour = ResolveColor(element.color);
        const TDashView pattern = dashPattern(element);
        if (HasBreaks(k)) {
            for (const TPoint3DArray& piece : GetVisiblePieces(k, lines[static_cast<size_t>(k)]))
                drawWorldPolyline(piece, colour, pattern);
        } else if (mlClosed && n > 2) {
            TPoint3DArray ring = lines[static_cast<size_t>(k)];
            ring.push_back(ring.front());
            drawWorldPolyline(ring, colour, pattern);
        } else {
            drawWorldPolyline(lines[static_cast<size_t>(k)], colour, pattern);
        }
    }

    rc.Pen().Style = TPenStyle::psSolid;
    rc.Pen().Width = GetPenWidth(rc);
    rc.Pen().Color = GetEffectiveColor();
    const auto drawChord = [&](const TPoint3D& a, const TPoint3D& b) {
        const TPoint sa = WorldToScreen(a, vp);
        const TPoint sb = WorldToScreen(b, vp);
        rc.MoveTo(sa.X, sa.Y);
        rc.LineTo(sb.X, sb.Y);
    };
    if (joints && count >= 2 && n >= 3)
        for (int32_t k = 1; k <= n - 2; ++k)
            drawChord(first[static_cast<size_t>(k)], last[static_cast<size_t>(k)]);

    const auto drawCap = [&](int32_t j, const TMultilineCap& cap, bool atStart) {
        double ex = 0.0;
        double ey = 0.0;
        if (j >= static_cast<int32_t>(first.size()) || !GetEndDirection(atStart, ex, ey))
            return;
        const auto arc = [&](const TPoint3DArray& a, const TPoint3DArray& b) {
            const std::vector<TPoint> screen = ToScreen(ArcPoints(a[static_cast<size_t>(j)], b[static_cast<size_t>(j)], ex, ey), vp);
            if (!screen.empty())
                rc.Polyline(screen);
        };
        if (cap.Line && count >= 2)
            drawChord(first[static_cast<size_t>(j)], last[static_cast<size_t>(j)]);
        if (cap.OuterArc && count >= 2)
            arc(first, last);
        if (cap.InnerArcs && count >= 4)
            for (int32_t p = 1; p <= count / 2 - 1; ++p)
                arc(lines[static_cast<size_t>(p)], lines[static_cast<size_t>(count - 1 - p)]);
    };
    if (!mlClosed) {
        if (!noStartCaps)
            drawCap(0, startCap, true);
        if (!noEndCaps)
            drawCap(n - 1, endCap, false);
    }
}

bool TCADMultiline::HitTestInterior(const TPoint3D&) { return false; }

bool TCADMultiline::IsPickableInside() const { return true; }

std::unique_ptr<TDrawObject> TCADMultiline::Clone() const
{
    auto copy = std::make_unique<TCADMultiline>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->styleName = styleName;
    copy->showJoints = showJoints;
    copy->fillColor = fillColor;
    copy->StartCap = StartCap;
    copy->EndCap = EndCap;
    copy->mlScale = mlScale;
    copy->justification = justification;
    copy->mlClosed = mlClosed;
    copy->noStartCaps = noStartCaps;
    copy->noEndCaps = noEndCaps;
    copy->Elements = Elements;
    copy->mlBreaks = mlBreaks;
    copy->mlStartMiter = mlStartMiter;
    copy->mlEndMiter = mlEndMiter;
    copy->ClearPoints();
    for (const TPoint3D& p : Points)
        copy->AddPoint(p);
    copy->RecalcBounds();
    return copy;
}

std::string TCADMultiline::GetTypeName() const { return "Multiline"; }

void TCADMultiline::GetOutlinePoints(TPoint3DArray& points) const
{
    if (PointCount() < 2 || Elements.empty()) {
        points = Points;
        return;
    }
    const std::vector<TMultilineElement> sorted = SortedOwnElements();
    const TPoint3DArray first = LineOf(sorted, 0, OwnStartAngle(), OwnEndAngle());
    if (sorted.size() == 1) {
        points = first;
        return;
    }
    const TPoint3DArray last = LineOf(sorted, static_cast<int32_t>(sorted.size()) - 1, OwnStartAngle(), OwnEndAngle());
    points = first;
    points.insert(points.end(), last.rbegin(), last.rend());
    points.push_back(first.front());
}

void TCADMultiline::Explode(TDrawObjectArray& parts) const
{
    if (PointCount() < 2 || Elements.empty())
        return;
    const std::vector<TMultilineElement> own(Elements.begin(),
                                             Elements.begin() + std::min<size_t>(Elements.size(), MultilineMaxElements));
    const std::vector<TMultilineElement> sorted = SortByOffset(own);
    for (int32_t i = 0; i < static_cast<int32_t>(own.size()); ++i) {
        const int32_t r = MultilineSortedPosition(own, i);
        const TPoint3DArray line = LineOf(sorted, r, OwnStartAngle(), OwnEndAngle());
        if (line.size() < 2)
            continue;
        const bool broken = HasBreaks(r);
        const std::vector<TPoint3DArray> pieces = broken ? GetVisiblePieces(r, line) : std::vector<TPoint3DArray>{line};
        const TMultilineElement& element = own[static_cast<size_t>(i)];
        for (const TPoint3DArray& piece : pieces) {
            auto polyline = std::make_unique<TCADPolyline>(GetCanvas());
            for (const TPoint3D& p : piece)
                polyline->AddVertex(p);
            polyline->SetLayer(GetLayer());
            polyline->Closed = !broken && IsClosedChain();
            polyline->lineWidth = lineWidth;
            polyline->SetLinetypeScale(ltScale);
            polyline->color = element.color == ColorByBlock ? color : element.color;
            const bool ownLinetype = SameTextAscii(element.ltName, "BYBLOCK");
            polyline->lineType = ownLinetype ? lineType : element.lineType;
            polyline->customLt = ownLinetype ? customLt : element.ltName;
            polyline->RecalcBounds();
            parts.push_back(std::move(polyline));
        }
    }
}

void TCADMultiline::RecalcBounds()
{
    TDrawObject::RecalcBounds();
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    for (const TPoint3D& p : outline)
        ExpandBox(Bounds, p);
}

void TCADMultiline::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    mlScale *= scaleFactor;
    for (TMLBreak& b : mlBreaks) {
        b.StartDist *= scaleFactor;
        b.EndDist *= scaleFactor;
    }
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

void TCADMultiline::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamDouble(stream, mlScale);
    WriteStreamBool(stream, noStartCaps);
    WriteStreamBool(stream, noEndCaps);
    WriteStreamDouble(stream, mlStartMiter);
    WriteStreamDouble(stream, mlEndMiter);
    WriteStreamInt32(stream, GetBreakCount());
    for (const TMLBreak& b : mlBreaks) {
        WriteStreamInt32(stream, b.Segment);
        WriteStreamInt32(stream, b.Element);
        WriteStreamDouble(stream, b.StartDist);
        WriteStreamDouble(stream, b.EndDist);
    }
}

void TCADMultiline::LoadState(std::istream& stream)
{
    // The base stores what it reads at once; a copy taken first puts the
    // multiline back when its own part is missing. The own fields change only
    // once all of them were read.
    std::stringstream before;
    SaveState(before);
    try {
        TDrawObject::LoadState(stream);
        const double scale = ReadStreamDouble(stream);
        const bool noStart = ReadStreamBool(stream);
        const bool noEnd = ReadStreamBool(stream);
        const double startMiter = ReadStreamDouble(stream);
        const double endMiter = ReadStreamDouble(stream);
        const int32_t count = ReadStreamInt32(stream);
        if (count < 0)
            throw EReadError("The snapshot holds a negative multiline break count.");
        // Grown record by record, so a wrong count cannot size the list.
        TMLBreakArray breaks;
        for (int32_t k = 0; k < count; ++k) {
            TMLBreak b;
            b.Segment = ReadStreamInt32(stream);
            b.Element = ReadStreamInt32(stream);
            b.StartDist = ReadStreamDouble(stream);
            b.EndDist = ReadStreamDouble(stream);
            breaks.push_back(b);
        }
        mlScale = scale;
        noStartCaps = noStart;
        noEndCaps = noEnd;
        mlStartMiter = startMiter;
        mlEndMiter = endMiter;
        mlBreaks = std::move(breaks);
    } catch (...) {
        TDrawObject::LoadState(before);
        throw;
    }
    RecalcBounds();
}

} // namespace ordax
