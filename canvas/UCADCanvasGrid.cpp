// The drawing grid over the GL frame: lines, dashed lines, dots or small
// crosses at the grid spacing in the current UCS, every GridMajor-th one
// stronger.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UTickRange.h"
#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UGLRenderContext.h"
#include "core/render/UCADUcs.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ordax {

namespace {

constexpr int64_t MaxGridSteps = 200000;
constexpr GLfloat MinorGrey = 64.0f / 255.0f;
constexpr GLfloat MajorGrey = 192.0f / 255.0f;
constexpr int32_t DottedInLayouts = 4;
constexpr TColor GridLabelColor = 0xC0C0C0;
constexpr double RadToTenthsOfDegree = 57.29577951308232 * 10.0;

struct TGridAxis {
    std::vector<double> Values;
    std::vector<bool> Major;
};

// Positions from floor(lo / spacing) × spacing to hi, as whole multiples so
// that long runs do not drift; false when there would be too many of them or
// they cannot be told apart.
bool GridAxis(double lo, double hi, double spacing, int32_t major, TGridAxis& axis)
{
    TTickRange lines;
    if (!TickRange(lo, hi, spacing, MaxGridSteps, tsAtOrBelow, lines))
        return false;
    axis.Values.resize(size_t(lines.Count));
    axis.Major.resize(size_t(lines.Count));
    for (int64_t i = 0; i < lines.Count; ++i) {
        axis.Values[size_t(i)] = lines.Value(i);
        axis.Major[size_t(i)] = major <= 1 || std::fmod(lines.Index(i), double(major)) == 0.0;
    }
    return true;
}

void RangeOf(const std::array<TPoint3D, 4>& corners, double& minX, double& maxX, double& minY, double& maxY)
{
    minX = maxX = corners[0].x;
    minY = maxY = corners[0].y;
    for (const TPoint3D& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
}

} // namespace

TGridStyle TCADCanvas::EffectiveGridStyle() const
{
    TGridStyle style = GridStyle();
    // A layout canvas follows the drawing's dotted-grid setting for layouts.
    if (MasterCanvas != nullptr) {
        const bool dotted = (DrawingVars->GetDraftingSettings().gridStyleBits & DottedInLayouts) != 0;
        if (dotted)
            style = gsDots;
        else if (style == gsDots)
            style = gsLines;
    }
    return style;
}

bool TCADCanvas::ComputeGridRecord(GridSpacingResult& grid, const TViewportParams& vp) const
{
    const TUcsFrame ucs = GetCurrentUcs();
    const TDraftingSettings s = DrawingVars->GetDraftingSettings();
    double minX = vp.Left, maxX = vp.Right, minY = vp.Bottom, maxY = vp.Top;
    TPoint3D limMin = DrawingVars->LimMin, limMax = DrawingVars->LimMax;
    if (!IsWorldUcsFrame(ucs) || vp.ViewTwist != 0.0) {
        const int32_t w = width(), h = height();
        std::array<TPoint3D, 4> corners;
        const std::array<TPoint, 4> screen{TPoint{0, 0}, TPoint{w, 0}, TPoint{0, h}, TPoint{w, h}};
        for (size_t i = 0; i < corners.size(); ++i)
            corners[i] = WcsToUcs(ucs, ScreenToWorld(screen[i]));
        RangeOf(corners, minX, maxX, minY, maxY);
        if (limMax.x > limMin.x && limMax.y > limMin.y) {
            const std::array<TPoint3D, 4> lim{
                WcsToUcs(ucs, limMin), WcsToUcs(ucs, TPoint3D{limMax.x, limMin.y, 0.0}),
                WcsToUcs(ucs, TPoint3D{limMin.x, limMax.y, 0.0}), WcsToUcs(ucs, limMax)};
            RangeOf(lim, limMin.x, limMax.x, limMin.y, limMax.y);
        }
    }
    grid = ComputeGridSpacing(GridSize(), s.gridUnitY, std::max(GridMajor(), 1), s.gridDisplay, std::fabs(vp.ScaleX),
                              minX, maxX, minY, maxY, limMin.x, limMin.y, limMax.x, limMax.y);
    return grid.visible && grid.spacingX > 0.0 && grid.spacingY > 0.0;
}

void TCADCanvas::DrawGrid()
{
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    gl->glUseProgram(0);
    gl->glBindVertexArray(0);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const int32_t m = std::max(GridMajor(), 1);
    TViewportParams vp;
    GetViewParams(vp);
    GridSpacingResult grid;
    if (!ComputeGridRecord(grid, vp))
        return;
    const double sx = grid.spacingX, sy = grid.spacingY;
    const double p = std::min(sx, sy) * std::fabs(vp.ScaleX);
    if (p < 3.0 && m * p < 3.0)
        return;
    TGridAxis xs, ys;
    if (!GridAxis(grid.minX, grid.maxX, sx, m, xs) || !GridAxis(grid.minY, grid.maxY, sy, m, ys))
        return;

    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    TGridStyle style = EffectiveGridStyle();
    if (std::fabs(DrawingVars->GetDraftingSettings().snapAng) > 1e-12 && (style == gsLines || style == gsDashed))
        style = gsDots;

    const TUcsFrame ucs = GetCurrentUcs();
    const auto vertex = [&](double x, double y) {
        const TPoint s = ordax::WorldToScreen(UcsToWcs(ucs, TPoint3D{x, y, 0.0}), vp);
        gl->glVertex2i(s.X, s.Y);
    };
    const bool minorShown = p >= 4.0;

    if (style == gsDots) {
        const GLfloat d = p > 30.0 ? 3.0f : 2.0f;
        gl->glEnable(GL_POINT_SMOOTH);
        for (const bool majorPass : {false, true}) {
            if (!majorPass && !minorShown)
                continue;
            gl->glPointSize(majorPass ? d + 2.0f : d);
            const GLfloat grey = majorPass ? MajorGrey : MinorGrey;
            gl->glColor3f(grey, grey, grey);
            gl->glBegin(GL_POINTS);
            for (size_t i = 0; i < xs.Values.size(); ++i)
                for (size_t j = 0; j < ys.Values.size(); ++j)
                    if ((xs.Major[i] && ys.Major[j]) == majorPass)
                        vertex(xs.Values[i], ys.Values[j]);
            gl->glEnd();
        }
        gl->glPointSize(1.0f);
        gl->glDisable(GL_POINT_SMOOTH);
    } else if (style == gsCrosses) {
        const int32_t a = p > 30.0 ? 4 : 3;
        gl->glLineWidth(1.0f);
        for (const bool majorPass : {false, true}) {
            if (!majorPass && !minorShown)
                continue;
            const GLfloat grey = majorPass ? MajorGrey : MinorGrey;
            gl->glColor3f(grey, grey, grey);
            gl->glBegin(GL_LINES);
            for (size_t i = 0; i < xs.Values.size(); ++i)
                for (size_t j = 0; j < ys.Values.size(); ++j) {
                    if ((xs.Major[i] && ys.Major[j]) != majorPass)
                        continue;
                    const TPoint s = ordax::WorldToScreen(UcsToWcs(ucs, TPoint3D{xs.Values[i], ys.Values[j], 0.0}), vp);
                    gl->glVertex2i(s.X - a, s.Y);
                    gl->glVertex2i(s.X + a, s.Y);
                    gl->glVertex2i(s.X, s.Y - a);
                    gl->glVertex2i(s.X, s.Y + a);
                }
            gl->glEnd();
        }
    } else {
        if (style == gsDashed) {
            gl->glEnable(GL_LINE_STIPPLE);
            gl->glLineStipple(1, 0x00FF);
        }
        for (const bool majorPass : {false, true}) {
            if (!majorPass && !minorShown)
                continue;
            const GLfloat grey = majorPass ? MajorGrey : MinorGrey;
            gl->glLineWidth(majorPass ? 2.0f : 1.0f);
            gl->glColor3f(grey, grey, grey);
            gl->glBegin(GL_LINES);
            for (size_t i = 0; i < xs.Values.size(); ++i)
                if (xs.Major[i] == majorPass) {
                    vertex(xs.Values[i], grid.minY);
                    vertex(xs.Values[i], grid.maxY);
                }
            for (size_t j = 0; j < ys.Values.size(); ++j)
                if (ys.Major[j] == majorPass) {
                    vertex(grid.minX, ys.Values[j]);
                    vertex(grid.maxX, ys.Values[j]);
                }
            gl->glEnd();
        }
        gl->glDisable(GL_LINE_STIPPLE);
    }
    gl->glLineWidth(1.0f);
    gl->glDisable(GL_BLEND);
}

void TCADCanvas::DrawGridLabels()
{
    TViewportParams vp;
    GetViewParams(vp);
    GridSpacingResult grid;
    if (!GLRenderContext || !ComputeGridRecord(grid, vp))
        return;
    const int32_t m = std::max(GridMajor(), 1);
    TTickRange columns, rows;
    if (std::min(grid.spacingX, grid.spacingY) * std::fabs(vp.ScaleX) < 4.0 ||
        !TickRange(grid.minX, grid.maxX, m * grid.spacingX, MaxGridSteps, tsAtOrBelow, columns) ||
        !TickRange(grid.minY, grid.maxY, m * grid.spacingY, MaxGridSteps, tsAtOrBelow, rows))
        return;
    TCADRenderContext& ctx = *GLRenderContext;
    TFont& font = ctx.Font();
    font.Name = "Sans";
    font.SetSize(9);
    font.Style = 0;
    font.Color = GridLabelColor;
    ctx.Brush().Style = TBrushStyle::bsClear;
    const int32_t angle = int32_t(std::nearbyint((GetUcsRotation() + vp.ViewTwist) * RadToTenthsOfDegree));
    const TUcsFrame ucs = GetCurrentUcs();
    for (int64_t i = 0; i < columns.Count; ++i)
        for (int64_t j = 0; j < rows.Count; ++j) {
            const double x = columns.Value(i), y = rows.Value(j);
            const TPoint at = ordax::WorldToScreen(UcsToWcs(ucs, TPoint3D{x, y, 0.0}), vp);
            font.Orientation = angle;
            ctx.TextOut(at.X + 3, at.Y + 2, FormatTrimmedDecimals(x, 2));
            font.Orientation = angle + 900;
            ctx.TextOut(at.X + 3, at.Y - 2, FormatTrimmedDecimals(y, 2));
        }
    font.Orientation = 0;
}

} // namespace ordax
