#include "core/text/USHXText.h"

#include "core/model/UGeometry.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UGLRenderContext.h"
#include "core/text/USHXFont.h"
#include "core/text/USHXParser.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double MinAscent = 0.001;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// How glyph vertices (shape units, y up) land on the screen (pixels, y down).
struct TStrokeFrame {
    double X = 0.0;
    double Y = 0.0;
    double Scale = 1.0; // pixels per shape unit
    double WidthFactor = 1.0;
    double Slant = 0.0; // tangent of the oblique angle
    double Cos = 1.0;
    double Sin = 0.0;
    double MirrorX = 1.0;
    double MirrorY = 1.0;
};

TStrokeFrame MakeFrame(const TSHXFont& font, double x, double y, double height, double rotation,
                       double widthFactor, double oblique, bool mirrorX, bool mirrorY)
{
    TStrokeFrame frame;
    frame.X = x;
    frame.Y = y;
    frame.Scale = height / font.Ascent();
    frame.WidthFactor = widthFactor;
    frame.Slant = std::tan(Radians(oblique));
    frame.Cos = std::cos(Radians(rotation));
    frame.Sin = std::sin(Radians(rotation));
    frame.MirrorX = mirrorX ? -1.0 : 1.0;
    frame.MirrorY = mirrorY ? -1.0 : 1.0;
    return frame;
}

// Calls visit(screen point, starts a stroke) for every vertex of every
// character that has a shape of at least two vertices; a vertex that does
// not start a stroke is joined to the one before it.
template <typename TVisit>
void ForEachStrokeVertex(const TSHXFont& font, std::string_view text, const TStrokeFrame& frame,
                         TVisit&& visit)
{
    double pen = 0.0;
    int32_t position = 1;
    while (static_cast<size_t>(position) <= text.size()) {
        const int32_t code = TSHXFont::CharCode(text, position);
        const TSHXGlyphMetrics metrics = font.GetGlyphInfo(code);
        const TSHXShape* shape = font.GetShape(code);
        if (shape && shape->Vertices.size() > 1) {
            bool first = true;
            for (const TSHXVertex& vertex : shape->Vertices) {
                const double a = (vertex.X * frame.Scale * frame.WidthFactor +
                                  vertex.Y * frame.Scale * frame.Slant + pen) * frame.MirrorX;
                const double b = vertex.Y * frame.Scale * frame.MirrorY;
                const double dx = a * frame.Cos - b * frame.Sin;
                const double dy = b * frame.Cos + a * frame.Sin;
                visit(TPoint2D{frame.X + dx, frame.Y - dy}, first || !vertex.PenDown);
                first = false;
            }
        }
        if (metrics.Defined)
            pen += metrics.Advance * frame.Scale * frame.WidthFactor;
    }
}

bool CanDraw(const TSHXFont* font, std::string_view text, double height)
{
    return font && !text.empty() && height >= 1.0 && font->Ascent() >= MinAscent;
}

} // namespace

int32_t ShxTextWidth(const TSHXFont* font, std::string_view text, double height, double widthFactor)
{
    if (!font || text.empty() || height < 1.0)
        return 0;
    return RoundToPixel(font->TextWidth(text, height, widthFactor));
}

void DrawShxText(TCADRenderContext& context, double x, double y, std::string_view text,
                 const TSHXFont* font, double height, double rotation, TColor color,
                 double widthFactor, double oblique, bool mirrorX, bool mirrorY)
{
    if (!CanDraw(font, text, height) || !context.IsOpenGL() || context.IsSuspended())
        return;
    auto* glrc = dynamic_cast<TGLRC*>(&context);
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!glrc || !gl)
        return;
    // Our strokes go straight to OpenGL: what is batched must land first.
    glrc->FlushBatches();
    const TColor rgb = ColorToRGB(color);
    gl->glColor4ub(GLubyte(rgb & 0xFF), GLubyte((rgb >> 8) & 0xFF), GLubyte((rgb >> 16) & 0xFF),
                   glrc->Alpha);
    gl->glLineWidth(1.0f);
    const TStrokeFrame frame =
        MakeFrame(*font, x, y, height, rotation, widthFactor, oblique, mirrorX, mirrorY);
    const double depth = glrc->Depth;
    TPoint2D previous;
    gl->glBegin(GL_LINES);
    ForEachStrokeVertex(*font, text, frame, [&](const TPoint2D& p, bool startsStroke) {
        if (!startsStroke) {
            gl->glVertex3d(previous.x, previous.y, depth);
            gl->glVertex3d(p.x, p.y, depth);
        }
        previous = p;
    });
    gl->glEnd();
}

void DrawPatternShxText(TCADRenderContext& context, const TSHXFont& font, std::string_view text,
                        double x, double y, double height, double rotation, double widthFactor,
                        double oblique)
{
    if (font.Ascent() < MinAscent)
        return;
    const TStrokeFrame frame =
        MakeFrame(font, x, y, height, rotation, widthFactor, oblique, false, false);
    ForEachStrokeVertex(font, text, frame, [&context](const TPoint2D& p, bool startsStroke) {
        if (startsStroke)
            context.MoveTo(RoundToPixel(p.x), RoundToPixel(p.y));
        else
            context.LineTo(RoundToPixel(p.x), RoundToPixel(p.y));
    });
}

} // namespace ordax
