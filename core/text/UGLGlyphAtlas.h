#pragma once

// Screen text of the OpenGL views and the 2D affine helpers with which text is
// placed on the screen. The helpers are pure functions that need no OpenGL
// context; text entities, labels, the linetype pattern walker and the render
// contexts' scaled text use them.

#include "core/model/UGeometry.h"
#include "core/model/UTextCompare.h"
#include "core/render/UGraphics.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QImage;
class QOpenGLContext;

namespace ordax {

// Maps (x, y) to (M11·x + M12·y + TX, M21·x + M22·y + TY). Text matrices map
// glyph-cell pixels (x right along the baseline, y down from the cell's top)
// to screen pixels (y down).
struct TAffineMatrix2D {
    double M11 = 1.0;
    double M12 = 0.0;
    double M21 = 0.0;
    double M22 = 1.0;
    double TX = 0.0;
    double TY = 0.0;
};

TPoint2D TransformPoint2D(const TAffineMatrix2D& matrix, double x, double y);

// A rotation by angleDegrees followed by the translation (tx, ty). With y
// pointing down it turns counter-clockwise as seen on the screen.
TAffineMatrix2D MakeRotation2D(double tx, double ty, double angleDegrees);

// The rotation of a matrix in degrees, in (-180, 180]; the inverse of
// MakeRotation2D.
double RotationAngle2D(const TAffineMatrix2D& matrix);

// The offset, y up, that moves a text's origin so that the text sits at its
// insertion point as the DXF alignment codes ask. Horizontal codes:
// 0 left, 1 center, 2 right, 3 aligned, 4 middle, 5 fit; vertical codes:
// 0 baseline, 1 bottom, 2 middle, 3 top. Middle (4) centres vertically
// whatever the vertical code. A width factor not above 0 counts as 1.
TPoint2D TextAlignOffset(int32_t horizontal, int32_t vertical, double width, double height,
                         double descent, double widthFactor, bool mirrorX, bool mirrorY);

// The matrix from glyph-cell pixels to screen pixels of a text whose
// insertion point (on the baseline, ascent pixels below the cell's top) lies
// at the screen point (x, y): offset by (dx, dy) in the y-up text frame,
// stretched by the width factor (not above 0 counts as 1), slanted by the
// oblique angle, mirrored as asked and turned counter-clockwise by the
// rotation. Angles in degrees.
TAffineMatrix2D MakeTextMatrix2D(double x, double y, double rotation, double widthFactor,
                                 double oblique, bool mirrorX, bool mirrorY, double ascent,
                                 double dx, double dy);

// The ascent in pixels of the canvas's font: 0 without a canvas; the font's
// own ascent when the canvas can tell it and it is above 0; otherwise
// EstimatedTextAscent of the height of "Mg".
int32_t CanvasTextAscent(const TCanvas* canvas);

// The ascent of a font whose metrics are unknown, from its text height:
// round(textHeight x 0.79).
int32_t EstimatedTextAscent(int32_t textHeight);

// ---------------------------------------------------------------------------
// Glyph atlas
// ---------------------------------------------------------------------------

// One cached character of the atlas: where its cell lies in the texture and
// how it moves the pen, in pixels of its raster height.
struct TAtlasGlyph {
    // Texture coordinates of the cell's top-left and bottom-right corners.
    float U0 = 0.0f;
    float V0 = 0.0f;
    float U1 = 0.0f;
    float V1 = 0.0f;
    // 0 for a character narrower than a pixel: it only moves the pen.
    int32_t Width = 0;
    int32_t Height = 0;
    // At least 1.
    int32_t Advance = 0;
};

// The pixel heights at which glyphs are rasterised, each about 2^(1/4) times
// the one before, so that text zoomed continuously reuses a few glyph sets.
inline constexpr std::array<int32_t, 23> FontRasterHeights{
    6, 7, 8, 10, 12, 14, 16, 19, 22, 26, 32, 38, 45, 54, 64, 76, 90, 108, 128, 152, 181, 215, 256};

// A font height as the atlas rasterises it: the signed raster height and the
// factor by which its glyphs are drawn to reach the requested height.
struct TSnappedFontHeight {
    int32_t RasterHeight = 0;
    double Scale = 1.0;
};

// Magnitudes up to 6 are kept, larger ones go up to the next entry of
// FontRasterHeights and beyond 256 down to 256; the sign is kept. Height 0
// (the font's default) keeps scale 1.
TSnappedFontHeight SnapFontHeight(int32_t height);

struct TTextExtent {
    int32_t Width = 0;
    int32_t Height = 0;
};

// Screen text of the OpenGL views. Each character of a font, raster height
// and bold/italic style is rasterised once with the window system's text
// output and copied into one shared RGBA texture (white texels whose alpha is
// the coverage, so the vertex colour alone colours the text); strings are then
// drawn as textured quads in immediate mode. The texture never grows: when a
// glyph no longer fits, every glyph goes and packing starts over.
//
// Drawing, measuring and rasterising need the owning OpenGL context current
// (a compatibility profile). Without one, measuring still works but caches
// nothing, and drawing does nothing. Main thread only.
class TGLGlyphAtlas {
public:
    TGLGlyphAtlas();
    // Deletes the texture when there is one and the context that made it is
    // current.
    ~TGLGlyphAtlas();
    TGLGlyphAtlas(const TGLGlyphAtlas&) = delete;
    TGLGlyphAtlas& operator=(const TGLGlyphAtlas&) = delete;

    // 0 while no texture is allocated.
    uint32_t TextureName() const { return FTextureName; }
    int32_t AtlasWidth() const { return FAtlasWidth; }
    int32_t AtlasHeight() const { return FAtlasHeight; }
    // Top-left corner of the next free slot and the tallest glyph of the row.
    int32_t PenX() const { return FPenX; }
    int32_t PenY() const { return FPenY; }
    int32_t RowHeight() const { return FRowHeight; }
    size_t GlyphCount() const { return FGlyphs.size(); }
    // True from the texture's creation until Clear or ForgetTexture; overlays
    // that draw labels wait for it.
    bool TextureReady() const { return FTextureReady; }

    // Allocates the empty texture unless there is one. Every drawing and
    // rasterising operation calls it, so callers need not.
    void EnsureTexture();
    // Drops every glyph and deletes the texture.
    void Clear();
    // As Clear, but without any OpenGL call, for when the context that owned
    // the texture is gone.
    void ForgetTexture();

    // "font|height|style|code": the snapped height, the bold (1) and italic
    // (2) bits added, the character's code, all in decimal. A bold capital A
    // in Sans at -12 is "Sans|-12|1|65". Underline and strike-out do not
    // change a glyph's pixels and are left out.
    static std::string GlyphKey(std::string_view fontName, int32_t snappedHeight, TFontStyles style,
                                char32_t character);
    // The glyph of a snapped height, rasterised and cached on first use. Font
    // names match whatever their letter case.
    TAtlasGlyph GetGlyph(const std::string& fontName, int32_t snappedHeight, TFontStyles style,
                         char32_t character);

    // Sum of the advances by the tallest glyph, scaled to the requested
    // height and rounded; 0 x 0 for an empty text.
    TTextExtent MeasureText(const std::string& fontName, int32_t height, TFontStyles style,
                            std::string_view text);
    // The text with the top-left of its first cell at (x, y), turned by angle
    // (tenths of a degree) about that point in the current GL frame: in a
    // y-down pixel frame a positive angle turns clockwise on the screen.
    // Leaves blending on and texturing off.
    void DrawText(int32_t x, int32_t y, std::string_view text, const std::string& fontName,
                  int32_t height, TFontStyles style, TColor color, int32_t angle);
    // The text through a matrix from glyph-cell pixels (x along the baseline,
    // y down from the cell's top) to the target's coordinates.
    void DrawTextTransformed(std::string_view text, const std::string& fontName, int32_t height,
                             TFontStyles style, TColor color, const TAffineMatrix2D& matrix);
    // The ascent in pixels of the font at the requested (unsnapped) height;
    // needs no OpenGL context.
    int32_t Ascent(const std::string& fontName, int32_t height, TFontStyles style);

private:
    void RasterizeGlyph(const std::string& fontName, int32_t snappedHeight, TFontStyles style,
                        char32_t character, TAtlasGlyph& glyph);
    void DrawGlyphs(std::string_view text, const std::string& fontName, int32_t snappedHeight,
                    TFontStyles style, TColor color, const TAffineMatrix2D* matrix, int32_t x,
                    int32_t y);
    void DeleteTexture();
    void ResetPacking();

    uint32_t FTextureName = 0;
    // Only compared, never used: a name means nothing in another context.
    const QOpenGLContext* FTextureContext = nullptr;
    int32_t FAtlasWidth;
    int32_t FAtlasHeight;
    int32_t FPenX;
    int32_t FPenY;
    int32_t FRowHeight;
    std::map<std::string, TAtlasGlyph, TAsciiCaseLess> FGlyphs;
    // Scratch bitmap every glyph is measured and rasterised on.
    std::unique_ptr<QImage> FBitmap;
    bool FTextureReady = false;
};

} // namespace ordax
