// The web-map background under the drawing: the map layer's composed bitmap
// over the whole view at the layer's opacity, and the map source's
// attribution in the lower-right corner.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UViewMapLayer.h"
#include "core/render/UGLRenderContext.h"
#include "core/text/UGLGlyphAtlas.h"
#include "core/text/UUtf8Characters.h"
#include "platform/opengl/GLFunctions.h"

#include <QImage>
#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

const char* const AttributionFont = "Sans";
constexpr int32_t AttributionFontSize = -11;
// The attribution's backdrop allows this many pixels per character.
constexpr int32_t AttributionCharWidth = 7;
constexpr int32_t AttributionBoxHeight = 16;
constexpr int32_t AttributionBoxAlpha = 180;

int32_t CharacterCount(const std::string& text)
{
    int32_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count)
        NextUtf8Character(text, pos);
    return count;
}

void MakeMapTexture(QOpenGLFunctions_3_3_Compatibility* gl, uint32_t& texture)
{
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

void TCADCanvas::DrawMapBackground()
{
    if (!MapLayer || !MapLayer->Enabled || !MapLayer->SourceReady())
        return;
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    if (MapLayer->Dirty)
        MapLayer->Recomposite();
    const int32_t w = width(), h = height();
    const QImage& bitmap = MapLayer->Bitmap();
    if (!bitmap.isNull()) {
        if (MapTexture == 0)
            MakeMapTexture(gl, MapTexture);
        else
            gl->glBindTexture(GL_TEXTURE_2D, MapTexture);
        UploadBitmapTexture(bitmap, bitmap.width(), bitmap.height());
        const int32_t alpha = int32_t(std::nearbyint(MapLayer->Opacity * 255.0 / 100.0));
        gl->glEnable(GL_TEXTURE_2D);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        gl->glColor4ub(255, 255, 255, GLubyte(std::clamp(alpha, 0, 255)));
        DrawTextureOverView();
        gl->glDisable(GL_TEXTURE_2D);
        gl->glBindTexture(GL_TEXTURE_2D, 0);
    }
    const std::string attribution = MapLayer->GetAttribution();
    if (!attribution.empty() && GLRenderContext) {
        const int32_t n = CharacterCount(attribution);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glColor4ub(0, 0, 0, AttributionBoxAlpha);
        gl->glBegin(GL_QUADS);
        gl->glVertex2i(w - AttributionCharWidth * n - 8, h - AttributionBoxHeight);
        gl->glVertex2i(w, h - AttributionBoxHeight);
        gl->glVertex2i(w, h);
        gl->glVertex2i(w - AttributionCharWidth * n - 8, h);
        gl->glEnd();
        GLRenderContext->GlyphAtlas().DrawText(w - AttributionCharWidth * n - 4, h - 14, attribution,
                                               AttributionFont, AttributionFontSize, 0, clWhite, 0);
        gl->glDisable(GL_TEXTURE_2D);
    }
    gl->glDisable(GL_BLEND);
}

} // namespace ordax
