// The dynamic-input boxes next to the cursor over the GL frame.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCanvasCommandLine.h"
#include "core/model/UCADDrawingVars.h"
#include "core/render/UCADUcs.h"
#include "core/render/UGLRenderContext.h"
#include "core/text/UGLGlyphAtlas.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <cmath>

namespace ordax {

namespace {

const char* const BoxFont = "Sans";
constexpr int32_t BoxFontSize = -11;
constexpr int32_t BoxPadding = 3;
constexpr int32_t BoxGap = 12;
constexpr int32_t LineGap = 9;

struct TBoxColors {
    float R, G, B;
    TColor Text;
};

constexpr TBoxColors PromptBox{0.2f, 0.2f, 0.2f, clWhite};
constexpr TBoxColors FieldBoxes[] = {
    {0.16f, 0.27f, 0.42f, clWhite}, // idle
    {0.20f, 0.42f, 0.72f, clWhite}, // active
    {0.55f, 0.36f, 0.08f, clWhite}, // locked
};
constexpr TBoxColors HintBox{0.13f, 0.13f, 0.13f, 0xC8C8C8};

// One box with its text's top-left at (x, y); answers the text's right end.
int32_t DrawBox(QOpenGLFunctions_3_3_Compatibility* gl, TGLGlyphAtlas& atlas, int32_t x, int32_t y,
                const std::string& text, const TBoxColors& colors, int32_t& height)
{
    const TTextExtent extent = atlas.MeasureText(BoxFont, BoxFontSize, 0, text);
    height = extent.Height;
    gl->glDisable(GL_TEXTURE_2D);
    gl->glColor3f(colors.R, colors.G, colors.B);
    gl->glBegin(GL_QUADS);
    gl->glVertex2i(x - BoxPadding, y - BoxPadding);
    gl->glVertex2i(x + extent.Width + BoxPadding, y - BoxPadding);
    gl->glVertex2i(x + extent.Width + BoxPadding, y + extent.Height + BoxPadding);
    gl->glVertex2i(x - BoxPadding, y + extent.Height + BoxPadding);
    gl->glEnd();
    atlas.DrawText(x, y, text, BoxFont, BoxFontSize, 0, colors.Text, 0);
    return x + extent.Width;
}

} // namespace

std::string TCADCanvas::DynPromptText(bool atPrompt) const
{
    const TCanvasCommandLine* commandLine = CommandLine();
    if (commandLine == nullptr || DrawingVars->GetDraftingSettings().dynPrompt == 0)
        return std::string();
    // The idle prompt only shows while a point is being taken.
    if (commandLine->AtCommandPrompt() && !atPrompt)
        return std::string();
    return commandLine->PromptText();
}

void TCADCanvas::DrawDynamicInput()
{
    if (DrawingVars->GetDraftingSettings().dynMode <= 0 || !GLRenderContext)
        return;
    TGLGlyphAtlas& atlas = GLRenderContext->GlyphAtlas();
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    // The atlas makes its texture on first use: the boxes must not wait for
    // some other text to have been drawn.
    if (gl == nullptr)
        return;
    const bool atPrompt = CanvasState == cstDrawing || PointPickActive;
    const std::string prompt = DynPromptText(atPrompt);
    const bool typing = CommandLine() != nullptr && !CommandLine()->InputText().empty();
    const TDynInputFields fields = DynInputFields();
    if (fields.Texts[0].empty() && (prompt.empty() || (!atPrompt && !typing)))
        return;
    TPoint3D typedBase;
    const bool typedApply = TypedValuesApply(typedBase);
    const TPoint anchor = atPrompt && !typedApply ? WorldToScreen(CursorWorld) : LastMousePoint;
    int32_t x = anchor.X + 18;
    int32_t y = anchor.Y + 30 + (TrackHit.Found ? 20 : 0);
    int32_t height = 0;
    if (!prompt.empty())
        x = DrawBox(gl, atlas, x, y, prompt, PromptBox, height) + BoxGap;
    TPoint3D base;
    const bool widthHeight = DynInputBase(base) && (typedApply ? DynLayout : DynLayoutNow()) == 2;
    if (widthHeight) {
        // The boxes sit at the middles of the rectangle's first and second edges.
        const TUcsFrame frame = GetCurrentUcs();
        const TPoint3D b = WcsToUcs(frame, base);
        const TPoint3D c = WcsToUcs(frame, CursorWorld);
        const double a = DynRectangleAngle - GetUcsRotation();
        const double w = (c.x - b.x) * std::cos(a) + (c.y - b.y) * std::sin(a);
        const double h = -(c.x - b.x) * std::sin(a) + (c.y - b.y) * std::cos(a);
        const TPoint3D widthAt{b.x + w / 2 * std::cos(a), b.y + w / 2 * std::sin(a), b.z};
        const TPoint3D heightAt{b.x + w * std::cos(a) - h / 2 * std::sin(a), b.y + w * std::sin(a) + h / 2 * std::cos(a),
                                b.z};
        const TPoint ws = WorldToScreen(UcsToWcs(frame, widthAt));
        const TPoint hs = WorldToScreen(UcsToWcs(frame, heightAt));
        DrawBox(gl, atlas, ws.X - 12, ws.Y + 6, fields.Texts[0], FieldBoxes[fields.Kinds[0]], height);
        DrawBox(gl, atlas, hs.X + 8, hs.Y - 6, fields.Texts[1], FieldBoxes[fields.Kinds[1]], height);
    } else {
        for (int32_t i = 0; i < 2; ++i)
            if (!fields.Texts[i].empty())
                x = DrawBox(gl, atlas, x, y, fields.Texts[i], FieldBoxes[fields.Kinds[i]], height) + BoxGap;
    }
    if (prompt.empty())
        return;
    const std::string hint = GetDynInputHint();
    if (!hint.empty())
        DrawBox(gl, atlas, anchor.X + 18, y + height + LineGap, hint, HintBox, height);
}

} // namespace ordax
