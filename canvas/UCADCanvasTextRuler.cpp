// The in-place text editor on screen: presses and drags on the text (caret,
// word and range selection) and on the ruler above it (indents, tab stops,
// box width), and the overlay of frame, selection, caret and ruler. All
// geometry is worked out in the text's own frame (x along the text from the
// box corner, y downwards) and mapped through the text to the world and the
// screen.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADMText.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double RulerPixels = 16.0;
constexpr double HandlePixels = 5.0;
constexpr double ClickTolerancePixels = 6.0;
constexpr double MinTickPixels = 6.0;
// The screen can never show more ticks than this; a deeper zoom skips them.
constexpr double MaxTicks = 4000.0;
constexpr double FrameHeightFactor = 4.0 / 3.0;
constexpr double EmptyBoxHeights = 6.0;
// A long span measures the screen scale with little rounding of pixels.
constexpr double ScaleProbe = 100.0;

enum TRulerDrag : int32_t { rdNone, rdFirstIndent, rdLeftIndent, rdRightIndent, rdTabStop, rdWidth };

double TextHeightOf(const TCADMText& text) { return text.textHeight; }

// The box width the ruler spans.
double RulerWidth(const TCADMText& text)
{
    double w = text.HasColumns() ? text.columnWidth : 0.0;
    if (w <= 0.0)
        w = std::max(text.layoutWidth, text.width);
    if (w <= 0.0)
        w = EmptyBoxHeights * TextHeightOf(text);
    return w;
}

double FrameWidth(const TCADMText& text) { return std::max(text.layoutWidth, text.width); }
double FrameHeight(const TCADMText& text)
{
    return std::max(FrameHeightFactor * TextHeightOf(text), text.layoutHeight);
}

struct TTextScreenMap {
    const TCADCanvas& Canvas;
    const TCADMText& Text;

    QPointF Map(double u, double v) const
    {
        const TPoint s = Canvas.WorldToScreen(Text.LocalToWorld(u, v));
        return QPointF(s.X, s.Y);
    }
    // Screen pixels per local unit along the text.
    double PixelsPerUnit() const
    {
        const QPointF a = Map(0.0, 0.0), b = Map(ScaleProbe, 0.0);
        return std::hypot(b.x() - a.x(), b.y() - a.y()) / ScaleProbe;
    }
    double RulerHeight() const
    {
        const double ppu = PixelsPerUnit();
        return ppu > 0.0 ? RulerPixels / ppu : 0.0;
    }
    TPoint2D Local(int32_t x, int32_t y) const { return Text.WorldToLocal(Canvas.ScreenToWorld(TPoint{x, y})); }
};

// GL drawing in the text's frame.
struct TLocalPainter {
    QOpenGLFunctions_3_3_Compatibility& Gl;
    const TTextScreenMap& M;

    void Vertex(double u, double v) const
    {
        const QPointF p = M.Map(u, v);
        Gl.glVertex2f(GLfloat(p.x()), GLfloat(p.y()));
    }
    void Quad(double u1, double v1, double u2, double v2) const
    {
        Gl.glBegin(GL_QUADS);
        Vertex(u1, v1);
        Vertex(u2, v1);
        Vertex(u2, v2);
        Vertex(u1, v2);
        Gl.glEnd();
    }
    void Loop(double u1, double v1, double u2, double v2) const
    {
        Gl.glBegin(GL_LINE_LOOP);
        Vertex(u1, v1);
        Vertex(u2, v1);
        Vertex(u2, v2);
        Vertex(u1, v2);
        Gl.glEnd();
    }
    void Triangle(double x, double halfWidth, double baseV, double apexV) const
    {
        Gl.glBegin(GL_TRIANGLES);
        Vertex(x - halfWidth, baseV);
        Vertex(x + halfWidth, baseV);
        Vertex(x, apexV);
        Gl.glEnd();
    }
};

// The smallest of 1, 2, 5 and 10 times a power of ten that is at least `least`.
double TickStep(double least)
{
    const double base = std::pow(10.0, std::floor(std::log10(least)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * base >= least)
            return m * base;
    return 10.0 * base;
}

} // namespace

bool TCADCanvas::SyncMTextEditorLayout()
{
    if (!MTextEditor || MTextEditObject == nullptr || MTextEditObject->lineBoxes.empty())
        return false;
    const TCADMText& text = *MTextEditObject;
    TMTextCaretSlotArray caretSlots;
    caretSlots.reserve(text.charPositions.size());
    for (const TMTextCharPos& c : text.charPositions)
        caretSlots.push_back(TMTextCaretSlot{c.CharIndex, c.LineIndex, c.Left, c.Right});
    TMTextCaretLineArray caretLines;
    caretLines.reserve(text.lineBoxes.size());
    for (const TMTextLineBox& box : text.lineBoxes)
        caretLines.push_back(TMTextCaretLine{box.Top, box.Baseline, box.Bottom, box.Left, box.Right,
                                        static_cast<int32_t>(caretSlots.size()), 0});
    for (size_t i = 0; i < caretSlots.size(); ++i) {
        const int32_t line = caretSlots[i].Line;
        if (line < 0 || line >= static_cast<int32_t>(caretLines.size()))
            continue;
        TMTextCaretLine& l = caretLines[static_cast<size_t>(line)];
        if (l.SlotCount == 0)
            l.FirstSlot = static_cast<int32_t>(i);
        ++l.SlotCount;
    }
    MTextEditor->SetLayout(caretSlots, caretLines);
    return true;
}

bool TCADCanvas::MTextEditMouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (!MTextEditor || MTextEditObject == nullptr)
        return false;
    if (button == mbRight)
        return true;
    if (button != mbLeft)
        return false;
    SyncMTextEditorLayout();
    const TCADMText& text = *MTextEditObject;
    const TTextScreenMap map{*this, text};
    const TPoint2D l = map.Local(x, y);
    const TPoint3D press = ScreenToWorld(TPoint{x, y});
    const TPoint3D aside = ScreenToWorld(TPoint{x + static_cast<int32_t>(ClickTolerancePixels), y});
    const double t = std::hypot(aside.x - press.x, aside.y - press.y);
    const double r = map.RulerHeight();
    const double w = RulerWidth(text);
    if (l.x >= -t && l.x <= w + t && l.y >= -r - t && l.y < 0.0) {
        RulerPress(l.x, l.y);
        RestartCaretBlink();
        return true;
    }
    if (l.x < -t || l.x > FrameWidth(text) + t || l.y < -t || l.y > FrameHeight(text) + t) {
        CommitMTextEdit();
        return true;
    }
    if (HasShiftState(shift, ssDouble)) {
        MTextEditor->SelectWordAt(MTextEditor->HitTest(l.x, l.y));
    } else {
        MTextEditor->MoveToPoint(l.x, l.y, HasShiftState(shift, ssShift));
        MTextMouseSelecting = true;
    }
    RestartCaretBlink();
    return true;
}

void TCADCanvas::RulerPress(double lx, double ly)
{
    TMTextInPlaceEditor& ed = *MTextEditor;
    const TCADMText& text = *MTextEditObject;
    const double r = TTextScreenMap{*this, text}.RulerHeight();
    const double w = RulerWidth(text);
    const double s = HandlePixels / RulerPixels * r;
    TMTextParaProps para = ed.GetCurrentParagraphProps();
    const double left = para.IndentLeft, first = para.IndentFirst, right = para.IndentRight;
    RulerDragFirstStep = true;
    RulerDragTab = -1;
    if (std::abs(lx - w) <= s) {
        RulerDragKind = rdWidth;
        WidthDragOrigin = text.LocalToWorld(0.0, 0.0);
        return;
    }
    if (std::abs(lx - (left + first)) <= s && ly < -r / 2.0) {
        RulerDragKind = rdFirstIndent;
        return;
    }
    if (std::abs(lx - left) <= s) {
        RulerDragKind = rdLeftIndent;
        return;
    }
    if (std::abs(lx - (w - right)) <= s) {
        RulerDragKind = rdRightIndent;
        return;
    }
    for (size_t i = 0; i < para.Tabs.size(); ++i) {
        if (std::abs(lx - para.Tabs[i].Position) <= s) {
            RulerDragKind = rdTabStop;
            RulerDragTab = static_cast<int32_t>(i);
            return;
        }
    }
    const auto at = std::find_if(para.Tabs.begin(), para.Tabs.end(),
                                 [lx](const TMTextTabStop& stop) { return stop.Position >= lx; });
    RulerDragTab = static_cast<int32_t>(at - para.Tabs.begin());
    para.Tabs.insert(at, TMTextTabStop{std::max(0.0, lx), 'l'});
    ed.IndentSelectedParagraphs(first, left, right, para.Tabs, true);
    RulerDragFirstStep = false;
    RulerDragKind = rdTabStop;
}

void TCADCanvas::RulerDragMove(int32_t x, int32_t y)
{
    if (!MTextEditor || MTextEditObject == nullptr || RulerDragKind == rdNone)
        return;
    TCADMText& text = *MTextEditObject;
    const TTextScreenMap map{*this, text};
    const TPoint3D p = ScreenToWorld(TPoint{x, y});
    if (RulerDragKind == rdWidth) {
        const double angle = text.rotation * std::numbers::pi / 180.0;
        const double d = (p.x - WidthDragOrigin.x) * std::cos(angle) + (p.y - WidthDragOrigin.y) * std::sin(angle);
        text.width = std::max(d, TextHeightOf(text));
        MTextEditChanged = true;
        text.RecalcBounds();
        InvalidateSpatialIndex();
    } else {
        const double w = RulerWidth(text);
        const TPoint2D l = text.WorldToLocal(p);
        const double lx = std::clamp(l.x, 0.0, w);
        TMTextParaProps para = MTextEditor->GetCurrentParagraphProps();
        double first = para.IndentFirst, left = para.IndentLeft, right = para.IndentRight;
        switch (RulerDragKind) {
        case rdFirstIndent:
            first = lx - left;
            break;
        case rdLeftIndent:
            first = (left + first) - lx;
            left = lx;
            break;
        case rdRightIndent:
            right = w - lx;
            break;
        default:
            if (RulerDragTab < 0 || RulerDragTab >= static_cast<int32_t>(para.Tabs.size())) {
                RestartCaretBlink();
                return;
            }
            if (l.y <= map.RulerHeight()) {
                para.Tabs[static_cast<size_t>(RulerDragTab)].Position = lx;
            } else {
                para.Tabs.erase(para.Tabs.begin() + RulerDragTab);
                RulerDragKind = rdNone;
                RulerDragTab = -1;
            }
            break;
        }
        MTextEditor->IndentSelectedParagraphs(first, left, right, para.Tabs, RulerDragFirstStep);
        RulerDragFirstStep = false;
    }
    RestartCaretBlink();
}

void TCADCanvas::MTextEditMouseSelect(int32_t x, int32_t y)
{
    if (!MTextEditor || MTextEditObject == nullptr)
        return;
    SyncMTextEditorLayout();
    const TPoint2D l = TTextScreenMap{*this, *MTextEditObject}.Local(x, y);
    MTextEditor->MoveToPoint(l.x, l.y, true);
    RestartCaretBlink();
}

void TCADCanvas::DrawMTextEditOverlay()
{
    if (!MTextEditor || MTextEditObject == nullptr)
        return;
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (gl == nullptr)
        return;
    const TCADMText& text = *MTextEditObject;
    TMTextInPlaceEditor& ed = *MTextEditor;
    if (SyncMTextEditorLayout() && PendingCaretPlacement) {
        PendingCaretPlacement = false;
        const TPoint2D l = text.WorldToLocal(PendingCaretPoint);
        ed.MoveToPoint(l.x, l.y, false);
        if (OnMTextEditState)
            OnMTextEditState(*this);
    }
    const TTextScreenMap map{*this, text};
    const TLocalPainter paint{*gl, map};
    gl->glDisable(GL_TEXTURE_2D);
    gl->glLineWidth(1.0f);

    const double r = map.RulerHeight();
    const double w = RulerWidth(text);
    if (r > 0.0 && w > 0.0) {
        const double u = r / RulerPixels;
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glColor4ub(235, 235, 235, 230);
        paint.Quad(0.0, -r, w, 0.0);
        gl->glDisable(GL_BLEND);
        gl->glColor3ub(110, 110, 110);
        paint.Loop(0.0, -r, w, 0.0);
        const double step = TickStep(MinTickPixels * u);
        if (w / step <= MaxTicks) {
            const auto ticks = static_cast<int64_t>(std::floor(w / step));
            gl->glBegin(GL_LINES);
            for (int64_t k = 0; k <= ticks; ++k) {
                const double len = k % 10 == 0 ? 0.6 : k % 5 == 0 ? 0.4 : 0.2;
                paint.Vertex(k * step, 0.0);
                paint.Vertex(k * step, -len * r);
            }
            gl->glEnd();
        }
        const TMTextParaProps para = ed.GetCurrentParagraphProps();
        gl->glColor3ub(40, 40, 40);
        paint.Triangle(para.IndentLeft + para.IndentFirst, 4.0 * u, -r, -r / 2.0);
        paint.Triangle(para.IndentLeft, 4.0 * u, 0.0, -r / 2.0);
        paint.Triangle(w - para.IndentRight, 4.0 * u, 0.0, -r / 2.0);
        gl->glLineWidth(2.0f);
        gl->glBegin(GL_LINES);
        for (const TMTextTabStop& stop : para.Tabs) {
            paint.Vertex(stop.Position, -0.75 * r);
            paint.Vertex(stop.Position, -0.2 * r);
            paint.Vertex(stop.Position, -0.2 * r);
            paint.Vertex(stop.Position + 3.0 * u, -0.2 * r);
        }
        gl->glEnd();
        gl->glLineWidth(1.0f);
        gl->glColor3ub(0, 120, 215);
        paint.Quad(w - 3.0 * u, -0.7 * r, w + 3.0 * u, -0.3 * r);
    }

    gl->glEnable(GL_LINE_STIPPLE);
    gl->glLineStipple(1, 0xF0F0);
    gl->glColor3ub(128, 128, 128);
    paint.Loop(0.0, 0.0, FrameWidth(text), FrameHeight(text));
    gl->glDisable(GL_LINE_STIPPLE);

    const TMTextSelectionSpanArray spans = ed.GetSelectionSpans();
    if (!spans.empty()) {
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glColor4ub(51, 153, 255, 90);
        for (const TMTextSelectionSpan& span : spans) {
            if (span.Line < 0 || span.Line >= static_cast<int32_t>(text.lineBoxes.size()))
                continue;
            const TMTextLineBox& box = text.lineBoxes[static_cast<size_t>(span.Line)];
            paint.Quad(span.Left, box.Top, span.Right, box.Bottom);
        }
        gl->glDisable(GL_BLEND);
    }

    if (CaretVisible) {
        double x = 0.0, top = 0.0, bottom = 0.0;
        if (!ed.GetCaretGeometry(x, top, bottom)) {
            x = 0.0;
            top = 0.0;
            bottom = FrameHeightFactor * TextHeightOf(text);
        }
        gl->glLineWidth(2.0f);
        gl->glEnable(GL_COLOR_LOGIC_OP);
        gl->glLogicOp(GL_INVERT);
        gl->glBegin(GL_LINES);
        paint.Vertex(x, top);
        paint.Vertex(x, bottom);
        gl->glEnd();
        gl->glDisable(GL_COLOR_LOGIC_OP);
        gl->glLineWidth(1.0f);
    }
}

} // namespace ordax
