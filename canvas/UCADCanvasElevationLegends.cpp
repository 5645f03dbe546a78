// The elevation-band legends of the drawing's surfaces, stacked in a corner
// of the view over the OpenGL frame.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_SURFACE.h"
#include "civil/UAECSurfaceStyle.h"
#include "core/model/ULayers.h"
#include "core/render/UCADDocumentIndex.h"
#include "core/render/UGLRenderContext.h"
#include "core/text/UGLGlyphAtlas.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>
#include <fmt/printf.h>

#include <string>
#include <vector>

namespace ordax {

namespace {

constexpr int32_t LegendWidth = 146;
constexpr int32_t LegendMargin = 10;
constexpr int32_t LegendGap = 8;
constexpr int32_t RowHeight = 16;
constexpr int32_t TitleHeight = 28;
constexpr int32_t FirstRowOffset = 22;
constexpr int32_t TextInset = 6;
constexpr int32_t SwatchWidth = 20;
constexpr int32_t SwatchHeight = 14;
constexpr int32_t SwatchTextGap = 6;
constexpr int32_t FontPixels = -10; // a pixel height
constexpr TColor TitleColor = 0xFFFFFF;

struct TLegendRow {
    TColor Color = 0;
    std::string Text;
};

struct TLegend {
    std::string Title;
    std::vector<TLegendRow> Rows;
    int32_t Height() const { return RowHeight * static_cast<int32_t>(Rows.size()) + TitleHeight; }
};

// Above the bands, the bands from the highest down, then below them.
TLegend MakeLegend(const TAECC_SURFACE& surface, const TSurfaceStyle& style)
{
    TLegend legend;
    legend.Title = surface.SurfaceName.empty() ? "Elevation" : surface.SurfaceName;
    const TElevationBandArray& bands = style.ElevationBands;
    if (style.BandAboveVisible)
        legend.Rows.push_back({style.BandAboveColor, fmt::sprintf(">= %.1f", bands.back().MaxElev)});
    for (auto band = bands.rbegin(); band != bands.rend(); ++band)
        legend.Rows.push_back({band->Color, fmt::sprintf("%.1f - %.1f", band->MinElev, band->MaxElev)});
    if (style.BandBelowVisible)
        legend.Rows.push_back({style.BandBelowColor, fmt::sprintf("< %.1f", bands.front().MinElev)});
    return legend;
}

void SetColor(QOpenGLFunctions_3_3_Compatibility& gl, TColor color)
{
    gl.glColor3ub(GLubyte(color & 0xFF), GLubyte((color >> 8) & 0xFF), GLubyte((color >> 16) & 0xFF));
}

void FillBox(QOpenGLFunctions_3_3_Compatibility& gl, int32_t x, int32_t y, int32_t w, int32_t h)
{
    gl.glBegin(GL_QUADS);
    gl.glVertex2i(x, y);
    gl.glVertex2i(x + w, y);
    gl.glVertex2i(x + w, y + h);
    gl.glVertex2i(x, y + h);
    gl.glEnd();
}

void OutlineBox(QOpenGLFunctions_3_3_Compatibility& gl, int32_t x, int32_t y, int32_t w, int32_t h)
{
    gl.glBegin(GL_LINE_LOOP);
    gl.glVertex2f(GLfloat(x) + 0.5f, GLfloat(y) + 0.5f);
    gl.glVertex2f(GLfloat(x + w) - 0.5f, GLfloat(y) + 0.5f);
    gl.glVertex2f(GLfloat(x + w) - 0.5f, GLfloat(y + h) - 0.5f);
    gl.glVertex2f(GLfloat(x) + 0.5f, GLfloat(y + h) - 0.5f);
    gl.glEnd();
}

} // namespace

void TCADCanvas::DrawElevationLegends()
{
    if (!SurfaceStyleLibrary || !DocumentIndex || !GLRenderContext)
        return;
    std::vector<TLegend> legends;
    for (TDrawObject* object : DocumentIndex->KindList(dkSurfaces)) {
        const auto* surface = dynamic_cast<const TAECC_SURFACE*>(object);
        if (surface == nullptr || !surface->SurfVisible || (surface->GetLayer() && !surface->GetLayer()->IsDrawable()))
            continue;
        const TSurfaceStyle* style = SurfaceStyleLibrary->FindByName(surface->StyleName);
        if (style && style->ElevationBandVisible && style->ShowLegend && style->ElevationBandCount() > 0)
            legends.push_back(MakeLegend(*surface, *style));
    }
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (legends.empty() || gl == nullptr)
        return;

    const int32_t ruler = RulerVisible() ? RulerSize() : 0;
    const bool left = ElevationLegendCorner == 0 || ElevationLegendCorner == 2;
    const bool top = ElevationLegendCorner == 0 || ElevationLegendCorner == 1;
    const int32_t x = left ? LegendMargin + ruler : width() - LegendMargin - LegendWidth;
    TGLGlyphAtlas& atlas = GLRenderContext->GlyphAtlas();
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    int32_t stacked = 0; // heights and gaps of the legends before this one
    for (const TLegend& legend : legends) {
        const int32_t height = legend.Height();
        const int32_t y = top ? LegendMargin + stacked : this->height() - ruler - LegendMargin - height - stacked;
        stacked += height + LegendGap;
        gl->glDisable(GL_TEXTURE_2D);
        gl->glColor4f(0.1f, 0.1f, 0.1f, 0.75f);
        FillBox(*gl, x, y, LegendWidth, height);
        atlas.DrawText(x + TextInset, y + 2, legend.Title, "Sans", FontPixels, 0, TitleColor, 0);
        int32_t rowY = y + FirstRowOffset;
        for (const TLegendRow& row : legend.Rows) {
            gl->glDisable(GL_TEXTURE_2D);
            SetColor(*gl, row.Color);
            FillBox(*gl, x + TextInset, rowY, SwatchWidth, SwatchHeight);
            gl->glColor3f(0.6f, 0.6f, 0.6f);
            OutlineBox(*gl, x + TextInset, rowY, SwatchWidth, SwatchHeight);
            atlas.DrawText(x + TextInset + SwatchWidth + SwatchTextGap, rowY, row.Text, "Sans", FontPixels, 0,
                           TitleColor, 0);
            rowY += RowHeight;
        }
    }
    gl->glDisable(GL_BLEND);
}

} // namespace ordax
