#include "core/text/UGLGlyphAtlas.h"

#include "core/text/UUtf8Characters.h"

#include "core/render/UGraphics.h"
#include "platform/opengl/GLFunctions.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

// Ascent of a font whose metrics are unknown, as a share of its text height.
constexpr double EstimatedAscentShare = 0.79;
// Oblique angles below this, in degrees, do not slant the text.
constexpr double ObliqueEpsilon = 1e-9;

double EffectiveWidthFactor(double widthFactor) { return widthFactor > 0.0 ? widthFactor : 1.0; }

} // namespace

TPoint2D TransformPoint2D(const TAffineMatrix2D& matrix, double x, double y)
{
    return TPoint2D{matrix.M11 * x + matrix.M12 * y + matrix.TX,
                    matrix.M21 * x + matrix.M22 * y + matrix.TY};
}

TAffineMatrix2D MakeRotation2D(double tx, double ty, double angleDegrees)
{
    const double c = std::cos(angleDegrees * RadiansPerDegree);
    const double s = std::sin(angleDegrees * RadiansPerDegree);
    return TAffineMatrix2D{c, s, -s, c, tx, ty};
}

double RotationAngle2D(const TAffineMatrix2D& matrix)
{
    const double angle = std::atan2(-matrix.M21, matrix.M11) / RadiansPerDegree;
    // atan2 gives -180 for a negative zero; the range is (-180, 180].
    return angle <= -180.0 ? angle + 360.0 : angle;
}

TPoint2D TextAlignOffset(int32_t horizontal, int32_t vertical, double width, double height,
                         double descent, double widthFactor, bool mirrorX, bool mirrorY)
{
    TPoint2D offset;
    const double extent = width * EffectiveWidthFactor(widthFactor);
    const double left = mirrorX ? -extent : 0.0;
    const double right = mirrorX ? 0.0 : extent;
    switch (horizontal) {
    case 1: // center
    case 4: // middle
        offset.x = -(left + right) / 2.0;
        break;
    case 2: // right
        offset.x = -right;
        break;
    default: // left, aligned, fit
        offset.x = -left;
        break;
    }

    const double top = mirrorY ? -height : height;
    const double bottom = mirrorY ? descent : -descent;
    if (horizontal == 4) {
        offset.y = -top / 2.0;
        return offset;
    }
    switch (vertical) {
    case 1: offset.y = -bottom; break;     // bottom
    case 2: offset.y = -top / 2.0; break;  // middle
    case 3: offset.y = -top; break;        // top
    default: offset.y = 0.0; break;        // baseline
    }
    return offset;
}

TAffineMatrix2D MakeTextMatrix2D(double x, double y, double rotation, double widthFactor,
                                 double oblique, bool mirrorX, bool mirrorY, double ascent,
                                 double dx, double dy)
{
    const double sx = mirrorX ? -EffectiveWidthFactor(widthFactor) : EffectiveWidthFactor(widthFactor);
    const double sy = mirrorY ? -1.0 : 1.0;
    const double t = std::abs(oblique) > ObliqueEpsilon ? std::tan(oblique * RadiansPerDegree) : 0.0;
    const double c = std::cos(rotation * RadiansPerDegree);
    const double s = std::sin(rotation * RadiansPerDegree);
    // A cell point (u, v) lands in the y-up text frame at
    // (sx·(u + t·(a - v)) + dx, sy·(a - v) + dy), which turns by the rotation
    // and flips to the y-down screen.
    const double frameX = sx * t * ascent + dx;
    const double frameY = sy * ascent + dy;
    TAffineMatrix2D m;
    m.M11 = c * sx;
    m.M12 = s * sy - c * sx * t;
    m.M21 = -s * sx;
    m.M22 = s * sx * t + c * sy;
    m.TX = x + c * frameX - s * frameY;
    m.TY = y - s * frameX - c * frameY;
    return m;
}

int32_t CanvasTextAscent(const TCanvas* canvas)
{
    if (!canvas)
        return 0;
    int32_t ascent = 0;
    if (canvas->TextAscent(ascent) && ascent > 0)
        return ascent;
    return EstimatedTextAscent(canvas->TextHeight("Mg"));
}

int32_t EstimatedTextAscent(int32_t textHeight)
{
    return int32_t(std::nearbyint(textHeight * EstimatedAscentShare));
}

// ---------------------------------------------------------------------------
// Glyph atlas
// ---------------------------------------------------------------------------

namespace {

constexpr int32_t AtlasSize = 1024;
// Glyphs are packed from (1, 1) with one texel between neighbours and rows.
constexpr int32_t AtlasGap = 1;
constexpr int32_t ItalicAndBoldBits = 3;

std::string CharacterText(char32_t character)
{
    return QString::fromUcs4(&character, 1).toStdString();
}

void SetCanvasFont(TCanvas& canvas, const std::string& fontName, int32_t height, TFontStyles style)
{
    TFont& font = canvas.Font();
    font.Name = fontName;
    font.Height = height;
    font.Style = style;
    font.Orientation = 0;
}

// Multiplies the linear part, leaving the translation: glyphs rasterised at
// the snapped height grow or shrink to the requested one about the origin.
void ScaleLinearPart(TAffineMatrix2D& matrix, double factor)
{
    matrix.M11 *= factor;
    matrix.M12 *= factor;
    matrix.M21 *= factor;
    matrix.M22 *= factor;
}

} // namespace

TSnappedFontHeight SnapFontHeight(int32_t height)
{
    const int64_t magnitude = std::abs(int64_t(height));
    int32_t raster = 0;
    if (magnitude > FontRasterHeights.back())
        raster = FontRasterHeights.back();
    else if (magnitude <= FontRasterHeights.front())
        raster = int32_t(magnitude);
    else
        raster = *std::lower_bound(FontRasterHeights.begin(), FontRasterHeights.end(), magnitude);
    TSnappedFontHeight result;
    result.Scale = raster == 0 ? 1.0 : double(magnitude) / raster;
    result.RasterHeight = height < 0 ? -raster : raster;
    return result;
}

TGLGlyphAtlas::TGLGlyphAtlas()
    : FAtlasWidth(AtlasSize), FAtlasHeight(AtlasSize), FPenX(AtlasGap), FPenY(AtlasGap),
      FRowHeight(0), FBitmap(std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied))
{
}

TGLGlyphAtlas::~TGLGlyphAtlas() { DeleteTexture(); }

void TGLGlyphAtlas::EnsureTexture()
{
    if (FTextureName != 0)
        return;
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    GLuint name = 0;
    gl->glGenTextures(1, &name);
    if (name == 0)
        return;
    gl->glBindTexture(GL_TEXTURE_2D, name);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, FAtlasWidth, FAtlasHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    FTextureName = name;
    FTextureContext = QOpenGLContext::currentContext();
    FTextureReady = true;
}

void TGLGlyphAtlas::DeleteTexture()
{
    if (FTextureName == 0)
        return;
    // Unless its own context is current the name cannot be deleted (in
    // another context it would name some other texture); it goes with its
    // context.
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (gl && QOpenGLContext::currentContext() == FTextureContext) {
        const GLuint name = FTextureName;
        gl->glDeleteTextures(1, &name);
    }
    FTextureName = 0;
}

void TGLGlyphAtlas::ResetPacking()
{
    FGlyphs.clear();
    FPenX = AtlasGap;
    FPenY = AtlasGap;
    FRowHeight = 0;
    FTextureReady = false;
}

void TGLGlyphAtlas::Clear()
{
    ResetPacking();
    DeleteTexture();
}

void TGLGlyphAtlas::ForgetTexture()
{
    ResetPacking();
    FTextureName = 0;
}

std::string TGLGlyphAtlas::GlyphKey(std::string_view fontName, int32_t snappedHeight,
                                    TFontStyles style, char32_t character)
{
    std::string key(fontName);
    key += '|';
    key += std::to_string(snappedHeight);
    key += '|';
    key += std::to_string(style & ItalicAndBoldBits);
    key += '|';
    key += std::to_string(uint32_t(character));
    return key;
}

void TGLGlyphAtlas::RasterizeGlyph(const std::string& fontName, int32_t snappedHeight,
                                   TFontStyles style, char32_t character, TAtlasGlyph& glyph)
{
    EnsureTexture();
    const std::string text = CharacterText(character);
    int32_t width = 0;
    int32_t height = 0;
    {
        QPainter painter(FBitmap.get());
        TCanvas canvas(painter);
        SetCanvasFont(canvas, fontName, snappedHeight, style);
        width = canvas.TextWidth(text);
        height = canvas.TextHeight(text);
    }
    glyph = TAtlasGlyph{};
    glyph.Height = height;
    glyph.Advance = std::max(width, 1);
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (width < 1 || height < 1 || FTextureName == 0 || !gl)
        return;

    // A character wider or taller than the whole atlas keeps the part that
    // fits rather than being written past the texture's edge.
    const int32_t cellWidth = std::min(width, FAtlasWidth - 2 * AtlasGap);
    const int32_t cellHeight = std::min(height, FAtlasHeight - 2 * AtlasGap);
    if (FPenX + cellWidth + AtlasGap > FAtlasWidth) {
        FPenX = AtlasGap;
        FPenY += FRowHeight + AtlasGap;
        FRowHeight = 0;
    }
    if (FPenY + cellHeight + AtlasGap > FAtlasHeight) {
        Clear();
        EnsureTexture();
        if (FTextureName == 0)
            return;
    }

    *FBitmap = QImage(cellWidth, cellHeight, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(FBitmap.get());
        TCanvas canvas(painter);
        SetCanvasFont(canvas, fontName, snappedHeight, style);
        canvas.Brush().Color = clBlack;
        canvas.Brush().Style = TBrushStyle::bsSolid;
        canvas.FillRect(TRect{0, 0, cellWidth, cellHeight});
        canvas.Font().Color = clWhite;
        canvas.Brush().Style = TBrushStyle::bsClear;
        canvas.TextOut(0, 0, text);
    }
    // White texels whose alpha is the coverage, read from the red channel of
    // white text on black.
    std::vector<uint8_t> texels(size_t(cellWidth) * size_t(cellHeight) * 4);
    uint8_t* texel = texels.data();
    for (int32_t y = 0; y < cellHeight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(FBitmap->constScanLine(y));
        for (int32_t x = 0; x < cellWidth; ++x) {
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = uint8_t(qRed(row[x]));
            texel += 4;
        }
    }
    gl->glBindTexture(GL_TEXTURE_2D, FTextureName);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl->glTexSubImage2D(GL_TEXTURE_2D, 0, FPenX, FPenY, cellWidth, cellHeight, GL_RGBA,
                        GL_UNSIGNED_BYTE, texels.data());
    gl->glBindTexture(GL_TEXTURE_2D, 0);

    glyph.U0 = float(double(FPenX) / FAtlasWidth);
    glyph.V0 = float(double(FPenY) / FAtlasHeight);
    glyph.U1 = float(double(FPenX + cellWidth) / FAtlasWidth);
    glyph.V1 = float(double(FPenY + cellHeight) / FAtlasHeight);
    glyph.Width = cellWidth;
    glyph.Height = cellHeight;
    FPenX += cellWidth + AtlasGap;
    FRowHeight = std::max(FRowHeight, cellHeight);
}

TAtlasGlyph TGLGlyphAtlas::GetGlyph(const std::string& fontName, int32_t snappedHeight,
                                    TFontStyles style, char32_t character)
{
    std::string key = GlyphKey(fontName, snappedHeight, style, character);
    if (const auto found = FGlyphs.find(key); found != FGlyphs.end())
        return found->second;
    TAtlasGlyph glyph;
    RasterizeGlyph(fontName, snappedHeight, style, character, glyph);
    // Only a glyph that went into a texture may be served from the cache;
    // without a context it is measured again next time.
    if (FTextureName != 0)
        FGlyphs.emplace(std::move(key), glyph);
    return glyph;
}

TTextExtent TGLGlyphAtlas::MeasureText(const std::string& fontName, int32_t height,
                                       TFontStyles style, std::string_view text)
{
    if (text.empty())
        return TTextExtent{};
    const TSnappedFontHeight snapped = SnapFontHeight(height);
    int64_t advance = 0;
    int32_t tallest = 0;
    for (size_t pos = 0; pos < text.size();) {
        const TAtlasGlyph glyph = GetGlyph(fontName, snapped.RasterHeight, style, NextUtf8Character(text, pos));
        advance += glyph.Advance;
        tallest = std::max(tallest, glyph.Height);
    }
    if (snapped.Scale == 1.0)
        return TTextExtent{int32_t(std::min<int64_t>(advance, INT32_MAX)), tallest};
    return TTextExtent{int32_t(std::min(std::nearbyint(double(advance) * snapped.Scale), double(INT32_MAX))),
                       int32_t(std::nearbyint(tallest * snapped.Scale))};
}

void TGLGlyphAtlas::DrawText(int32_t x, int32_t y, std::string_view text, const std::string& fontName,
                             int32_t height, TFontStyles style, TColor color, int32_t angle)
{
    if (text.empty())
        return;
    const TSnappedFontHeight snapped = SnapFontHeight(height);
    if (angle == 0 && snapped.Scale == 1.0) {
        DrawGlyphs(text, fontName, snapped.RasterHeight, style, color, nullptr, x, y);
        return;
    }
    // A turn by the angle from the x axis towards the y axis of the frame.
    TAffineMatrix2D matrix = MakeRotation2D(x, y, -angle / 10.0);
    ScaleLinearPart(matrix, snapped.Scale);
    DrawGlyphs(text, fontName, snapped.RasterHeight, style, color, &matrix, 0, 0);
}

void TGLGlyphAtlas::DrawTextTransformed(std::string_view text, const std::string& fontName,
                                        int32_t height, TFontStyles style, TColor color,
                                        const TAffineMatrix2D& matrix)
{
    if (text.empty())
        return;
    const TSnappedFontHeight snapped = SnapFontHeight(height);
    TAffineMatrix2D scaled = matrix;
    if (snapped.Scale != 1.0)
        ScaleLinearPart(scaled, snapped.Scale);
    DrawGlyphs(text, fontName, snapped.RasterHeight, style, color, &scaled, 0, 0);
}

void TGLGlyphAtlas::DrawGlyphs(std::string_view text, const std::string& fontName,
                               int32_t snappedHeight, TFontStyles style, TColor color,
                               const TAffineMatrix2D* matrix, int32_t x, int32_t y)
{
    EnsureTexture();
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl || FTextureName == 0)
        return;
    // Rasterise every missing glyph first, so that no upload falls between
    // glBegin and glEnd.
    for (size_t pos = 0; pos < text.size();)
        GetGlyph(fontName, snappedHeight, style, NextUtf8Character(text, pos));

    const TColor rgb = ColorToRGB(color);
    gl->glEnable(GL_TEXTURE_2D);
    gl->glBindTexture(GL_TEXTURE_2D, FTextureName);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glColor4ub(GLubyte(rgb & 0xFF), GLubyte((rgb >> 8) & 0xFF), GLubyte((rgb >> 16) & 0xFF), 255);

    const auto vertex = [&](double px, double py) {
        if (!matrix) {
            gl->glVertex2i(GLint(px), GLint(py));
            return;
        }
        const TPoint2D p = TransformPoint2D(*matrix, px, py);
        gl->glVertex2f(GLfloat(p.x), GLfloat(p.y));
    };
    bool drawing = false;
    int64_t pen = x;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t character = NextUtf8Character(text, pos);
        TAtlasGlyph glyph;
        if (const auto found = FGlyphs.find(GlyphKey(fontName, snappedHeight, style, character));
            found != FGlyphs.end()) {
            glyph = found->second;
        } else {
            // Only a string too big for the atlas gets here: priming it
            // cleared its first glyphs. What is batched is drawn before the
            // glyph is rasterised again, as that may clear the texture anew.
            if (drawing) {
                gl->glEnd();
                drawing = false;
            }
            glyph = GetGlyph(fontName, snappedHeight, style, character);
        }
        if (glyph.Width > 0) {
            if (!drawing) {
                gl->glBindTexture(GL_TEXTURE_2D, FTextureName);
                gl->glBegin(GL_QUADS);
                drawing = true;
            }
            const double left = double(pen);
            const double right = left + glyph.Width;
            const double top = y;
            const double bottom = top + glyph.Height;
            gl->glTexCoord2f(glyph.U0, glyph.V0);
            vertex(left, top);
            gl->glTexCoord2f(glyph.U1, glyph.V0);
            vertex(right, top);
            gl->glTexCoord2f(glyph.U1, glyph.V1);
            vertex(right, bottom);
            gl->glTexCoord2f(glyph.U0, glyph.V1);
            vertex(left, bottom);
        }
        pen += glyph.Advance;
    }
    if (drawing)
        gl->glEnd();
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glDisable(GL_TEXTURE_2D);
}

int32_t TGLGlyphAtlas::Ascent(const std::string& fontName, int32_t height, TFontStyles style)
{
    QPainter painter(FBitmap.get());
    TCanvas canvas(painter);
    SetCanvasFont(canvas, fontName, height, style);
    return CanvasTextAscent(&canvas);
}

} // namespace ordax
