// The dimension's side of the layout engine: the overall scale, the input
// record, the cached layout and its text entities, the bounds and outline
// that follow from it, drawing and picking.

#include "entities/dimension/UCADDimension.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UDrawingHost.h"
#include "core/model/ULayers.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADMText.h"

#include <cmath>

namespace ordax {

namespace {

constexpr int32_t ColorNone = 0x1FFFFFFF;
constexpr int32_t ColorBlockDefault = 0x20000000;
constexpr double RadiansToDegrees = 57.29577951308232;
constexpr size_t MaxScaleLayouts = 4;

// The layout's text cell as MText contents: its format codes when it has
// them, else its plain text with the MText specials escaped.
std::string EscapeMTextPlain(const TDimTextCell& cell)
{
    if (!cell.RawText.empty())
        return cell.RawText;
    std::string out;
    for (const char c : cell.Text) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

bool FollowsEntity(int32_t color) { return color == ColorByBlock || color == ColorNone || color == ColorBlockDefault; }

bool SamePoint(const TPoint3D& a, const TPoint3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

TPoint ToScreen(const TPoint3D& p, const TViewportParams& vp) { return WorldToScreen(p, vp); }

} // namespace

bool DimStyleSettingsEqual(const TCADDimStyle& a, const TCADDimStyle& b)
{
    return a.dimClrD == b.dimClrD &&
           a.dimLwd == b.dimLwd &&
           a.dimLtype == b.dimLtype &&
           a.dimDle == b.dimDle &&
           a.dimDli == b.dimDli &&
           a.dimSd1 == b.dimSd1 &&
           a.dimSd2 == b.dimSd2 &&
           a.dimClrE == b.dimClrE &&
           a.dimLwe == b.dimLwe &&
           a.dimLtex1 == b.dimLtex1 &&
           a.dimLtex2 == b.dimLtex2 &&
           a.dimExe == b.dimExe &&
           a.dimExo == b.dimExo &&
           a.dimSe1 == b.dimSe1 &&
           a.dimSe2 == b.dimSe2 &&
           a.dimBlk1 == b.dimBlk1 &&
           a.dimBlk2 == b.dimBlk2 &&
           a.dimLdrBlk == b.dimLdrBlk &&
           a.dimAsz == b.dimAsz &&
           a.dimTsz == b.dimTsz &&
           a.dimCen == b.dimCen &&
           a.dimBreak == b.dimBreak &&
           a.dimJag == b.dimJag &&
           a.dimTxSty == b.dimTxSty &&
           a.dimClrT == b.dimClrT &&
           a.dimTxt == b.dimTxt &&
           a.dimTad == b.dimTad &&
           a.dimJust == b.dimJust &&
           a.dimGap == b.dimGap &&
           a.dimTih == b.dimTih &&
           a.dimToh == b.dimToh &&
           a.dimAtFit == b.dimAtFit &&
           a.dimTMove == b.dimTMove &&
           a.dimTix == b.dimTix &&
           a.dimTofl == b.dimTofl &&
           a.dimSoxd == b.dimSoxd &&
           a.dimScale == b.dimScale &&
           a.annotative == b.annotative &&
           a.dimLUnit == b.dimLUnit &&
           a.dimDec == b.dimDec &&
           a.dimDSep == b.dimDSep &&
           a.dimRnd == b.dimRnd &&
           a.prefix == b.prefix &&
           a.suffix == b.suffix &&
           a.dimLFac == b.dimLFac &&
           a.dimZin == b.dimZin &&
           a.dimMzf == b.dimMzf &&
           a.dimMzs == b.dimMzs &&
           a.dimAzin == b.dimAzin &&
           a.dimAUnit == b.dimAUnit &&
           a.dimADec == b.dimADec &&
           a.dimFrac == b.dimFrac &&
           a.dimTvp == b.dimTvp &&
           a.dimAlt == b.dimAlt &&
           a.dimAltU == b.dimAltU &&
           a.dimAltD == b.dimAltD &&
           a.dimAltF == b.dimAltF &&
           a.dimAltRnd == b.dimAltRnd &&
           a.altPrefix == b.altPrefix &&
           a.altSuffix == b.altSuffix &&
           a.dimAltZ == b.dimAltZ &&
           a.dimAltMzf == b.dimAltMzf &&
           a.dimAltMzs == b.dimAltMzs &&
           a.altBelow == b.altBelow &&
           a.dimTol == b.dimTol &&
           a.dimLim == b.dimLim &&
           a.dimTp == b.dimTp &&
           a.dimTm == b.dimTm &&
           a.dimTDec == b.dimTDec &&
           a.dimAltTD == b.dimAltTD &&
           a.dimTZin == b.dimTZin &&
           a.dimAltTZ == b.dimAltTZ &&
           a.dimTFac == b.dimTFac &&
           a.dimTolJ == b.dimTolJ &&
           a.dimTAln == b.dimTAln &&
           a.dimTFill == b.dimTFill &&
           a.dimTFillClr == b.dimTFillClr &&
           a.dimTxtDirection == b.dimTxtDirection &&
           a.dimFxlOn == b.dimFxlOn &&
           a.dimFxl == b.dimFxl &&
           a.dimJogAng == b.dimJogAng &&
           a.GetDimArcSym() == b.GetDimArcSym() &&
           a.dimUpt == b.dimUpt &&
           a.dimBlkName == b.dimBlkName &&
           a.dimBlk1Name == b.dimBlk1Name &&
           a.dimBlk2Name == b.dimBlk2Name &&
           a.dimLdrBlkName == b.dimLdrBlkName &&
           a.dimSah == b.dimSah;
}

bool LayoutInputEqual(const TDimLayoutInput& a, const TDimLayoutInput& b)
{
    if (a.Kind != b.Kind || a.PointMask != b.PointMask || a.Rotation != b.Rotation || a.Oblique != b.Oblique ||
        a.OrdinateIsX != b.OrdinateIsX || a.HorizontalDirection != b.HorizontalDirection ||
        a.UserTextPosition != b.UserTextPosition || a.ArcLeader != b.ArcLeader || a.TextRotation != b.TextRotation ||
        a.HasMeasurementOverride != b.HasMeasurementOverride || a.MeasurementOverride != b.MeasurementOverride ||
        a.UseValueText != b.UseValueText || a.ValueText != b.ValueText || a.TextOverride != b.TextOverride ||
        a.Scale != b.Scale || a.FlipArrow1 != b.FlipArrow1 || a.FlipArrow2 != b.FlipArrow2 ||
        a.HasArcRange != b.HasArcRange || a.ArcStartAngle != b.ArcStartAngle || a.ArcEndAngle != b.ArcEndAngle)
        return false;
    for (int32_t role = DimFirstRole; role <= DimLastRole; ++role)
        if (a.HasPoint(role) && !SamePoint(a.Point(role), b.Point(role)))
            return false;
    return true;
}

double TCADDimension::GetEffectiveDimScale(const TCADDimStyle* style, double annotationScale) const
{
    if (style == nullptr)
        return 1.0;
    if (IsAnnotative()) {
        const TAnnoReps& reps = *GetAnnoReps();
        if (annotationScale > 0.0 && DrawRepScale > 0.0)
            return DrawRepScale;
        if (annotationScale > 0.0)
            for (const TAnnoRep& rep : reps.Items)
                if (rep.Scale > 0.0 && SameScaleValue(rep.Scale, annotationScale))
                    return rep.Scale;
        const double current = reps.Items[static_cast<size_t>(reps.Current)].Scale;
        return current > 0.0 ? current : 1.0;
    }
    if (!style->annotative && annoCtx.empty()) {
        if (style->dimScale > 0.0)
            return style->dimScale;
        if (annotationScale > 0.0)
            return annotationScale;
        return createdDimScale > 0.0 ? createdDimScale : 1.0;
    }
    if (annotationScale > 0.0)
        for (const TDimAnnoContext& context : annoCtx)
            if (context.ScaleFactor > 0.0 && SameScaleValue(context.ScaleFactor, annotationScale))
                return context.ScaleFactor;
    return annoScale > 0.0 ? annoScale : 1.0;
}

TDimLayoutInput TCADDimension::BuildLayoutInput(const TCADDimStyle* style) const
{
    TDimLayoutInput input;
    InitDimLayoutInput(input);
    switch (dimType) {
    case dkLinearVertical: input.Rotation = 90.0; break;
    case dkLinearRotated: input.Rotation = rotationAngle; break;
    case dkAligned:
    case dkBaseline:
    case dkContinue: input.Kind = dlkAligned; break;
    case dkAngular: input.Kind = ang2Line ? dlkAngular2Line : dlkAngular3Point; break;
    case dkRadius: input.Kind = dlkRadius; break;
    case dkDiameter: input.Kind = dlkDiameter; break;
    case dkOrdinate: input.Kind = dlkOrdinate; break;
    case dkArcLength: input.Kind = dlkArcLength; break;
    case dkJoggedRadius: input.Kind = dlkJoggedRadius; break;
    default: break;
    }
    for (int32_t role = DimFirstRole; role <= DimLastRole; ++role) {
        const int32_t index = DefPointIndex(role);
        if (index >= 0 && index < PointCount())
            input.SetPoint(role, Points[static_cast<size_t>(index)]);
    }
    input.Oblique = oblique;
    input.OrdinateIsX = ordIsX;
    input.HorizontalDirection = horizDir;
    input.UserTextPosition = userText;
    input.ArcLeader = dimType == dkArcLength && arcLeader;
    input.TextRotation = textRot;
    input.TextOverride = textOverride;
    input.Style = style;
    input.Scale = GetEffectiveDimScale(style, 0.0);
    return input;
}

bool TCADDimension::GetLayout(TDimLayout& layout, const TCADDimStyleLibrary* styles,
                              const TCADTextStyleLibrary* textStyles, double annotationScale)
{
    if (const TDrawingHost* host = GetHost()) {
        if (styles == nullptr)
            styles = host->EffectiveDimStyles();
        if (textStyles == nullptr)
            textStyles = host->EffectiveTextStyles();
    }
    std::unique_ptr<TCADDimStyle> temporary;
    const TCADDimStyle* style = GetEffectiveStyle(styles, temporary);
    TDimLayoutInput input = BuildLayoutInput(style);
    input.Style = nullptr;
    const bool stale = !LayoutValid || CachedStyle == nullptr || !LayoutInputEqual(input, LayoutInput) ||
                       !DimStyleSettingsEqual(*style, *CachedStyle);
    if (stale) {
        if (CachedStyle == nullptr)
            CachedStyle = std::make_unique<TCADDimStyle>(std::string());
        *CachedStyle = *style;
        LayoutInput = input;
        input.Style = CachedStyle.get();
        // Text widths are the engine's estimate until text measuring by font
        // joins.
        BuildDimLayout(input, Layout, nullptr, nullptr);
        LayoutValid = true;
        ++LayoutGeneration;
        RebuildTextEntities(Layout, TextEntities);
        RecalcBounds();
    }
    CurrentScaleLayout = -1;
    // While one representation is drawn, its scale stands in for the view's:
    // the main layout stays at the current representation's scale.
    const double viewScale = annotationScale > 0.0 ? annotationScale : DrawRepScale;
    if (Layout.Valid && viewScale > 0.0) {
        const double scale = GetEffectiveDimScale(CachedStyle.get(), viewScale);
        if (scale != LayoutInput.Scale) {
            CurrentScaleLayout = BuildScaleLayout(scale);
            ExtendBoundsByLayout(ScaleLayouts[static_cast<size_t>(CurrentScaleLayout)].Layout);
        }
    }
    layout = CurrentScaleLayout >= 0 ? ScaleLayouts[static_cast<size_t>(CurrentScaleLayout)].Layout : Layout;
    return Layout.Valid;
}

int32_t TCADDimension::BuildScaleLayout(double scale)
{
    for (size_t i = 0; i < ScaleLayouts.size(); ++i)
        if (ScaleLayouts[i].Generation == LayoutGeneration && ScaleLayouts[i].Scale == scale)
            return static_cast<int32_t>(i);
    int32_t index = NextScaleSlot;
    if (ScaleLayouts.size() >= MaxScaleLayouts)
        NextScaleSlot = (NextScaleSlot + 1) % static_cast<int32_t>(MaxScaleLayouts);
    else {
        index = static_cast<int32_t>(ScaleLayouts.size());
        ScaleLayouts.emplace_back();
    }
    TScaleLayout& entry = ScaleLayouts[static_cast<size_t>(index)];
    TDimLayoutInput input = LayoutInput;
    input.Scale = scale;
    input.Style = CachedStyle.get();
    entry.Layout = TDimLayout{};
    BuildDimLayout(input, entry.Layout, nullptr, nullptr);
    entry.Scale = scale;
    entry.Generation = LayoutGeneration;
    RebuildTextEntities(entry.Layout, entry.TextEntities);
    return index;
}

void TCADDimension::ClearScaleLayouts()
{
    ScaleLayouts.clear();
    NextScaleSlot = 0;
    CurrentScaleLayout = -1;
}

void TCADDimension::PrepareScaleLayouts()
{
    if (CachedStyle == nullptr)
        return;
    std::vector<double> scales;
    if (const TAnnoReps* reps = GetAnnoReps())
        for (const TAnnoRep& rep : reps->Items)
            scales.push_back(rep.Scale);
    for (const TDimAnnoContext& context : annoCtx)
        scales.push_back(context.ScaleFactor);
    size_t built = 0;
    for (const double scale : scales) {
        if (built == MaxScaleLayouts)
            break;
        if (scale > 0.0 && scale != LayoutInput.Scale) {
            BuildScaleLayout(scale);
            ++built;
        }
    }
}

bool TCADDimension::IsLayoutCurrent() const
{
    if (!LayoutValid)
        return false;
    TDimLayoutInput input = BuildLayoutInput(CachedStyle.get());
    input.Style = nullptr;
    return LayoutInputEqual(input, LayoutInput);
}

void TCADDimension::SetCreatedDimScale(double value)
{
    value = std::max(value, 0.0);
    if (value == createdDimScale)
        return;
    createdDimScale = value;
    InvalidateLayout();
}

void TCADDimension::RebuildTextEntities(const TDimLayout& layout, std::vector<std::unique_ptr<TCADMText>>& list) const
{
    list.clear();
    if (!layout.Valid)
        return;
    for (const TDimTextCell& cell : layout.Texts) {
        auto text = std::make_unique<TCADMText>(GetCanvas(), cell.Position, EscapeMTextPlain(cell));
        text->textHeight = cell.Height;
        text->width = 0.0;
        text->rotation = cell.Angle * RadiansToDegrees;
        text->attachment = maMiddleCenter;
        if (!layout.TextStyleName.empty())
            text->styleName = layout.TextStyleName;
        text->color = TextColorValue();
        list.push_back(std::move(text));
    }
}

const std::vector<std::unique_ptr<TCADMText>>& TCADDimension::CurrentTextEntities() const
{
    if (CurrentScaleLayout >= 0 && CurrentScaleLayout < static_cast<int32_t>(ScaleLayouts.size()))
        return ScaleLayouts[static_cast<size_t>(CurrentScaleLayout)].TextEntities;
    return TextEntities;
}

int32_t TCADDimension::TextEntityCount() const { return static_cast<int32_t>(CurrentTextEntities().size()); }

TCADMText* TCADDimension::GetTextEntity(int32_t index) const
{
    if (index < 0 || index >= TextEntityCount())
        return nullptr;
    return CurrentTextEntities()[static_cast<size_t>(index)].get();
}

// The text entities stay off the layer's object list (they are the
// dimension's private drawing aids), so the layer colour is resolved here.
int32_t TCADDimension::TextColorValue() const
{
    const TLayer* layer = GetLayer();
    const int32_t textColor = DimLineColor(CachedStyle.get(), 11);
    const int32_t value = FollowsEntity(textColor) ? color : textColor;
    if (value == ColorByLayer)
        return layer != nullptr ? layer->color : 0xFFFFFF;
    return value;
}

int32_t TCADDimension::GetPartColor(int32_t lineKind) const
{
    const int32_t partColor = DimLineColor(CachedStyle.get(), lineKind);
    if (CachedStyle == nullptr || FollowsEntity(partColor))
        return GetEffectiveColor();
    if (partColor == ColorByLayer)
        return GetLayer() != nullptr ? GetLayer()->color : 0xFFFFFF;
    return partColor;
}

// ---- Bounds and outline ---------------------------------------------------------------------

void TCADDimension::ExtendBoundsByLayout(const TDimLayout& layout)
{
    if (!layout.Valid)
        return;
    for (const TDimLayoutLine& line : layout.Lines)
        for (const TPoint3D& p : line.Points)
            ExpandBox(Bounds, p);
    for (const TDimLayoutArrow& arrow : layout.Arrows)
        for (const TDimLayoutArrowPrim& prim : arrow.Prims) {
            if (prim.Kind == 3 || prim.Kind == 4) {
                const TPoint3D& c = prim.Centre;
                ExpandBox(Bounds, TPoint3D{c.x - prim.Radius, c.y - prim.Radius, c.z});
                ExpandBox(Bounds, TPoint3D{c.x + prim.Radius, c.y + prim.Radius, c.z});
            } else {
                for (const TPoint3D& p : prim.Points)
                    ExpandBox(Bounds, p);
            }
        }
    if (layout.HasTextBox)
        for (const TPoint3D& p : layout.TextBoxCorners)
            ExpandBox(Bounds, p);
    if (layout.HasFill)
        for (const TPoint3D& p : layout.FillCorners)
            ExpandBox(Bounds, p);
}

void TCADDimension::RecalcBounds()
{
    TDrawObject::RecalcBounds();
    if (!LayoutValid)
        return;
    const bool current = IsLayoutCurrent();
    if (!current && !InRecalcBounds) {
        InRecalcBounds = true;
        try {
            TDimLayout rebuilt;
            GetLayout(rebuilt);
        } catch (...) {
            InRecalcBounds = false;
            throw;
        }
        InRecalcBounds = false;
    } else if (current && Layout.Valid) {
        ExtendBoundsByLayout(Layout);
        PrepareScaleLayouts();
        for (const TScaleLayout& entry : ScaleLayouts)
            if (entry.Generation == LayoutGeneration)
                ExtendBoundsByLayout(entry.Layout);
    }
}

void ChainLayoutOutline(const TDimLayout& layout, TPoint3DArray& points)
{
    points.clear();
    std::vector<const TDimLayoutLine*> remaining;
    for (const TDimLayoutLine& line : layout.Lines)
        if (line.Points.size() >= 2)
            remaining.push_back(&line);
    const auto append = [&points](const TDimLayoutLine& line, bool reversed) {
        if (reversed)
            points.insert(points.end(), line.Points.rbegin(), line.Points.rend());
        else
            points.insert(points.end(), line.Points.begin(), line.Points.end());
    };
    if (!remaining.empty()) {
        append(*remaining.front(), false);
        remaining.erase(remaining.begin());
    }
    while (!remaining.empty()) {
        const TPoint3D last = points.back();
        size_t best = 0;
        double bestDistance = -1.0;
        bool bestReversed = false;
        for (size_t i = 0; i < remaining.size(); ++i) {
            const double toFirst = DimDistance2D(last, remaining[i]->Points.front());
            const double toLast = DimDistance2D(last, remaining[i]->Points.back());
            const double d = std::min(toFirst, toLast);
            if (bestDistance < 0.0 || d < bestDistance) {
                best = i;
                bestDistance = d;
                bestReversed = toLast < toFirst;
            }
        }
        append(*remaining[best], bestReversed);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (layout.HasTextBox) {
        const auto& c = layout.TextBoxCorners;
        points.insert(points.end(), {c[0], c[1], c[2], c[3], c[0], c[2], c[1], c[3]});
    }
}

void TCADDimension::GetOutlinePoints(TPoint3DArray& points) const
{
    TDimLayout layout;
    // The layout cache is filled on demand, also for the const callers that
    // only read the outline.
    if (!const_cast<TCADDimension*>(this)->GetLayout(layout)) {
        TDrawObject::GetOutlinePoints(points);
        return;
    }
    ChainLayoutOutline(layout, points);
    TPoint3DArray more;
    for (const TScaleLayout& entry : ScaleLayouts) {
        if (entry.Generation != LayoutGeneration || !entry.Layout.Valid)
            continue;
        ChainLayoutOutline(entry.Layout, more);
        points.insert(points.end(), more.begin(), more.end());
    }
}

bool TCADDimension::HitTestInterior(const TPoint3D& worldPoint)
{
    TDimLayout layout;
    if (!GetLayout(layout) || !layout.HasTextBox)
        return false;
    const double ux = std::cos(layout.TextAngle);
    const double uy = std::sin(layout.TextAngle);
    const double dx = worldPoint.x - layout.TextBoxCentre.x;
    const double dy = worldPoint.y - layout.TextBoxCentre.y;
    return std::fabs(dx * ux + dy * uy) <= layout.TextBoxWidth / 2.0 &&
           std::fabs(-dx * uy + dy * ux) <= layout.TextBoxHeight / 2.0;
}

bool TCADDimension::IsPickableInside() const { return true; }

// ---- Drawing --------------------------------------------------------------------------------

namespace {

void DrawArrowPrim(TCADRenderContext& rc, const TViewportParams& vp, const TDimLayoutArrowPrim& prim, TColor color)
{
    if (prim.Kind == 3 || prim.Kind == 4) {
        const TPoint c = ToScreen(prim.Centre, vp);
        const auto r =
            std::max<int32_t>(1, static_cast<int32_t>(std::nearbyint(prim.Radius * (vp.ScaleX + vp.ScaleY) / 2.0)));
        if (prim.Kind == 4) {
            rc.Brush().Style = TBrushStyle::bsSolid;
            rc.Brush().Color = color;
        }
        rc.Ellipse(c.X - r, c.Y - r, c.X + r + 1, c.Y + r + 1);
        rc.Brush().Style = TBrushStyle::bsClear;
        return;
    }
    std::vector<TPoint> screen;
    screen.reserve(prim.Points.size() + 1);
    for (const TPoint3D& p : prim.Points)
        screen.push_back(ToScreen(p, vp));
    if (screen.size() < 2)
        return;
    if (prim.Kind == 2) {
        rc.Brush().Style = TBrushStyle::bsSolid;
        rc.Brush().Color = color;
        rc.Polygon(screen);
        rc.Brush().Style = TBrushStyle::bsClear;
        return;
    }
    if (prim.Kind == 1)
        screen.push_back(screen.front());
    rc.Polyline(screen);
}

} // namespace

int32_t TCADDimension::PartPenWidth(const TCADRenderContext& rc, int32_t lineKind) const
{
    if (!rc.ShowLineweights)
        return 1;
    int32_t weight = DimLineWeight(CachedStyle.get(), lineKind);
    if (weight == LineweightByBlock)
        weight = GetEffectiveLineWeight();
    else if (weight == LineweightByLayer && GetLayer() != nullptr)
        weight = GetLayer()->lineWidth;
    if (rc.LineweightScale > 0.0)
        return LineweightToPixelsScaled(weight, rc.LineweightScale);
    return LineweightToPixels(weight, true);
}

void TCADDimension::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (rc.IsOpenGL() && rc.IsSuspended())
        return;
    TDimLayout layout;
    const double plotScale = vp.Plotting && vp.PlotAnnoScale > 0.0 ? vp.PlotAnnoScale : 0.0;
    if (!GetLayout(layout, vp.DimStyleLibrary, vp.TextStyleLibrary, plotScale))
        return;
    float depth = 0.0f;
    for (const TPoint3D& p : Points)
        depth += WorldToScreenDepth(p, vp).Depth;
    const TRenderDepthScope depthScope(rc, Points.empty() ? 0.0f : depth / static_cast<float>(Points.size()));
    const TColor entityPen = rc.Pen().Color;
    // Parts in the dimension's colour take the pen the pipeline set; a
    // style colour of their own is faded and turns black on light paper.
    const auto partPen = [&](int32_t kind) -> TColor {
        if (FollowsEntity(DimLineColor(CachedStyle.get(), kind)))
            return entityPen;
        int32_t value = GetPartColor(kind);
        if ((LightBackground || vp.Plotting) && value == 0xFFFFFF)
            value = 0;
        return static_cast<TColor>(FadeColor(value));
    };
    if (layout.HasFill) {
        std::vector<TPoint> corners;
        for (const TPoint3D& p : layout.FillCorners)
            corners.push_back(ToScreen(p, vp));
        const TColor fill = layout.FillMode == 2 ? partPen(12)
                            : vp.Plotting        ? static_cast<TColor>(0xFFFFFF)
                                                 : static_cast<TColor>(vp.BackgroundColor);
        rc.Pen().Style = TPenStyle::psClear;
        rc.Brush().Style = TBrushStyle::bsSolid;
        rc.Brush().Color = fill;
        rc.Polygon(corners);
    }
    rc.Pen().Style = TPenStyle::psSolid;
    rc.Brush().Style = TBrushStyle::bsClear;
    const TDashView dashes = GetDashPattern(vp.LinetypeList);
    const double linetypeScale = GetLinetypeScaleFactor(vp);
    std::vector<TPoint> screen;
    for (const TDimLayoutLine& line : layout.Lines) {
        screen.clear();
        for (const TPoint3D& p : line.Points)
            screen.push_back(ToScreen(p, vp));
        if (screen.size() < 2)
            continue;
        rc.Pen().Color = partPen(line.Kind);
        rc.Pen().Width = PartPenWidth(rc, line.Kind);
        // Parts whose style linetype follows the dimension take its dashes;
        // the others are drawn solid.
        const std::string linetype = DimLineLinetype(CachedStyle.get(), line.Kind);
        if (linetype.empty() || linetype == "ByBlock")
            DrawDashedLine(rc, screen, dashes, linetypeScale);
        else
            rc.Polyline(screen);
    }
    const double pixelsPerUnit = (vp.ScaleX + vp.ScaleY) / 2.0;
    for (const TDimLayoutArrow& arrow : layout.Arrows) {
        if (arrow.Size * pixelsPerUnit < 0.5)
            continue;
        const TColor pen = partPen(arrow.Role == 3 ? 3 : 0);
        rc.Pen().Color = pen;
        rc.Pen().Width = PartPenWidth(rc, 0);
        for (const TDimLayoutArrowPrim& prim : arrow.Prims)
            DrawArrowPrim(rc, vp, prim, pen);
    }
    rc.Pen().Color = entityPen;
    rc.Pen().Width = GetPenWidth(rc);
    if (layout.Texts.empty())
        return;
    const int32_t textColor = TextColorValue();
    for (const auto& text : CurrentTextEntities()) {
        text->color = textColor;
        text->ContainingInsert = ContainingInsert;
        text->DrawAnnotative(rc, vp);
    }
}

} // namespace ordax
