// The rubber bands of the drawing tools, drawn into a recording context: the
// preview colour, the per-tool shapes, the hand-over to a command's preview
// callback and the pen, brush and font left behind.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/dimension/UCADDimension.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"
#include "support/TenPixelView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

enum TCallKind { ckLine, ckPolyline, ckPolygon, ckRectangle, ckEllipse, ckText };

// One primitive with the pen, brush and font it was drawn in.
struct TCall {
    TCallKind Kind;
    std::vector<TPoint> Points;
    std::string Text;
    TPen Pen;
    TBrush Brush;
    TFont Font;
};

class TPreviewRecorder : public test::TRecordingContext {
public:
    std::vector<TCall> Calls;

    void LineTo(int32_t x, int32_t y) override
    {
        const TPoint from = Steps.empty() ? TPoint{} : Steps.back().At;
        TRecordingContext::LineTo(x, y);
        Record(ckLine, {from, TPoint{x, y}});
    }
    void Polyline(std::span<const TPoint> points) override
    {
        TRecordingContext::Polyline(points);
        Record(ckPolyline, {points.begin(), points.end()});
    }
    void Polygon(std::span<const TPoint> points) override { Record(ckPolygon, {points.begin(), points.end()}); }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Record(ckRectangle, {TPoint{x1, y1}, TPoint{x2, y2}});
    }
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Record(ckEllipse, {TPoint{x1, y1}, TPoint{x2, y2}});
    }
    void TextOut(int32_t x, int32_t y, const std::string& text) override
    {
        Record(ckText, {TPoint{x, y}});
        Calls.back().Text = text;
    }

    std::vector<TCall> Of(TCallKind kind) const
    {
        std::vector<TCall> result;
        for (const TCall& call : Calls)
            if (call.Kind == kind)
                result.push_back(call);
        return result;
    }
    // Some line, polyline or polygon has the pixel as one of its vertices.
    bool HasVertex(const TPoint& p) const
    {
        for (const TCall& call : Calls)
            if (call.Kind == ckLine || call.Kind == ckPolyline || call.Kind == ckPolygon)
                for (const TPoint& q : call.Points)
                    if (q.X == p.X && q.Y == p.Y)
                        return true;
        return false;
    }

private:
    void Record(TCallKind kind, std::vector<TPoint> points)
    {
        Calls.push_back({kind, std::move(points), {}, Pen(), Brush(), Font()});
    }
};

class CanvasConstructionPreview : public testing::Test {
protected:
    TCADCanvas Canvas;
    TPreviewRecorder RC;

    void SetUp() override
    {
        test::ShowTenPixelView(Canvas);
        Canvas.SetBackgroundColor(clBlack);
        Canvas.DrawingVars->SetCurrentColor(0x0000FF); // red
    }

    TPoint Pixel(const TPoint3D& world) const { return Canvas.WorldToScreen(world); }
    void StartTool(TDrawTool tool, std::initializer_list<TPoint3D> clicks)
    {
        Canvas.SetCurrentTool(tool);
        for (const TPoint3D& p : clicks)
            Canvas.DrawingToolClick(p);
    }
    void Preview(const TPoint3D& cursor)
    {
        Canvas.CursorWorld = cursor;
        Canvas.DrawConstructionPreview(RC);
    }
};

void ExpectPixel(const TPoint& actual, const TPoint& expected)
{
    EXPECT_EQ(test::XY(actual), test::XY(expected));
}

// ---- Preview colour --------------------------------------------------------------------------

struct TColourCase {
    const char* Name;
    TColor Background;
    int32_t CurrentColor;
    TColor LayerColor;
    TColor Expected;
};

class CanvasPreviewColour : public CanvasConstructionPreview,
                            public testing::WithParamInterface<TColourCase> {};

TEST_P(CanvasPreviewColour, FollowsCurrentColourLayerAndBackground)
{
    const TColourCase& c = GetParam();
    Canvas.SetBackgroundColor(c.Background);
    Canvas.DrawingVars->SetCurrentColor(c.CurrentColor);
    Canvas.DrawingVars->CurrentLayer()->color = c.LayerColor;
    StartTool(dtPoint, {});
    Preview({20, 15, 0});
    const auto lines = RC.Of(ckLine);
    ASSERT_EQ(lines.size(), 2u); // the cross
    for (const TCall& line : lines) {
        EXPECT_EQ(line.Pen.Color, c.Expected);
        EXPECT_EQ(line.Pen.Style, TPenStyle::psSolid);
    }
    const TPoint centre = Pixel({20, 15, 0});
    ExpectPixel(lines[0].Points[0], {centre.X - 6, centre.Y});
    ExpectPixel(lines[0].Points[1], {centre.X + 6, centre.Y});
    ExpectPixel(lines[1].Points[0], {centre.X, centre.Y - 6});
    ExpectPixel(lines[1].Points[1], {centre.X, centre.Y + 6});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasPreviewColour,
    testing::Values(TColourCase{"WhiteOnWhiteTurnsBlack", clWhite, clWhite, 0x00FF00, clBlack},
                    TColourCase{"WhiteOnBlackStaysWhite", clBlack, clWhite, 0x00FF00, clWhite},
                    TColourCase{"ByLayerWhiteOnLightGreyTurnsBlack", 0xC0C0C0, ColorByLayer, clWhite, clBlack},
                    TColourCase{"ByLayerTakesTheLayerColour", clWhite, ColorByLayer, 0x00FF00, 0x00FF00},
                    TColourCase{"RedStaysRedOnWhite", clWhite, 0x0000FF, clWhite, 0x0000FF}),
    [](const testing::TestParamInfo<TColourCase>& info) { return std::string(info.param.Name); });

// ---- Polygon -----------------------------------------------------------------------------------

struct TPolygonCase {
    const char* Name;
    int32_t Sides;
    bool Inscribed;
    int32_t ExpectedSides;
    double RadiusFactor;
};

class CanvasPolygonPreview : public CanvasConstructionPreview,
                             public testing::WithParamInterface<TPolygonCase> {};

TEST_P(CanvasPolygonPreview, ClosedOutlineThroughTheCursorAngle)
{
    const TPolygonCase& c = GetParam();
    Canvas.PolygonSides = c.Sides;
    Canvas.PolygonInscribed = c.Inscribed;
    StartTool(dtPolygon, {{20, 15, 0}});
    Preview({25, 15, 0});
    const auto outlines = RC.Of(ckPolyline);
    ASSERT_EQ(outlines.size(), 1u);
    const std::vector<TPoint>& outline = outlines[0].Points;
    ASSERT_EQ(outline.size(), static_cast<size_t>(c.ExpectedSides + 1));
    const double r = 5.0 * c.RadiusFactor;
    for (int32_t k = 0; k <= c.ExpectedSides; ++k) {
        const double a = (k % c.ExpectedSides) * 2.0 * std::numbers::pi / c.ExpectedSides;
        ExpectPixel(outline[k], Pixel({20 + r * std::cos(a), 15 + r * std::sin(a), 0}));
    }
    EXPECT_EQ(outlines[0].Pen.Style, TPenStyle::psSolid);
    EXPECT_EQ(outlines[0].Pen.Color, 0x0000FF);
    // The centre's cross.
    EXPECT_TRUE(RC.HasVertex({Pixel({20, 15, 0}).X - 4, Pixel({20, 15, 0}).Y}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasPolygonPreview,
                         testing::Values(TPolygonCase{"TwoSidesPreviewASquare", 2, true, 4, 1.0},
                                         TPolygonCase{"NoSidesPreviewASquare", 0, true, 4, 1.0},
                                         TPolygonCase{"HexagonInscribed", 6, true, 6, 1.0},
                                         TPolygonCase{"SquareCircumscribed", 4, false, 4, std::sqrt(2.0)}),
                         [](const testing::TestParamInfo<TPolygonCase>& info) { return std::string(info.param.Name); });

// ---- Text --------------------------------------------------------------------------------------

TEST_F(CanvasConstructionPreview, TextUsesTheDrawingTextHeightInPixelsAndAtLeastOne)
{
    const std::pair<double, int32_t> cases[] = {{2.5, 25}, {0.26, 3}, {0.001, 1}};
    for (const auto& [height, pixels] : cases) {
        SCOPED_TRACE(height);
        RC.Calls.clear();
        Canvas.DrawingVars->SetTextHeight(height);
        Canvas.ToolText = "Abc";
        StartTool(dtText, {});
        Preview({10, 10, 0});
        const auto texts = RC.Of(ckText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, "Abc");
        ExpectPixel(texts[0].Points[0], Pixel({10, 10, 0}));
        EXPECT_EQ(texts[0].Font.Name, "Arial");
        EXPECT_EQ(texts[0].Font.Height, -pixels);
        EXPECT_EQ(texts[0].Font.Color, 0x0000FF);
        EXPECT_EQ(texts[0].Brush.Style, TBrushStyle::bsClear);
    }
}

TEST_F(CanvasConstructionPreview, MTextShowsTheFirstLineAndAFrameForAllLines)
{
    Canvas.DrawingVars->SetTextHeight(2.0); // 20 pixels
    Canvas.PendingMTextWidth = 12.0;        // 120 pixels
    Canvas.PendingMTextContents = "first\nsecond\nthird";
    StartTool(dtMText, {});
    Preview({10, 20, 0});
    const TPoint c = Pixel({10, 20, 0});
    const auto texts = RC.Of(ckText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "first");
    EXPECT_EQ(texts[0].Font.Height, -20);
    const auto frames = RC.Of(ckRectangle);
    ASSERT_EQ(frames.size(), 1u);
    ExpectPixel(frames[0].Points[0], c);
    // Three lines of 20 pixels, one and a half apart.
    ExpectPixel(frames[0].Points[1], {c.X + 120, c.Y + 90});
    EXPECT_EQ(frames[0].Pen.Style, TPenStyle::psDot);
    EXPECT_EQ(frames[0].Brush.Style, TBrushStyle::bsClear);
}

TEST_F(CanvasConstructionPreview, TextToolsWithoutPendingTextDrawNothing)
{
    Canvas.ToolText.clear();
    StartTool(dtText, {});
    Preview({10, 10, 0});
    Canvas.PendingMTextContents.clear();
    StartTool(dtMText, {});
    Preview({10, 10, 0});
    EXPECT_TRUE(RC.Calls.empty());
}

// ---- Command preview callbacks ---------------------------------------------------------------

class CanvasCommandPreview : public CanvasConstructionPreview {
protected:
    // The command's rubber segment from (5, 5) to the cursor.
    TCADLine Segment{&Canvas, TPoint3D{5, 5, 0}, TPoint3D{5, 5, 0}};
    int32_t Calls = 0;
    TPoint3D Asked;

    void Install(TDrawTool tool)
    {
        Canvas.BeginPreview(tool, [this](const TPoint3D& cursor) -> TDrawObject* {
            ++Calls;
            Asked = cursor;
            Segment.SetPoint(1, cursor);
            return &Segment;
        });
    }
};

TEST_F(CanvasCommandPreview, ForTheArcToolOnlyTheCallbackObjectIsDrawn)
{
    Install(dtArc);
    ASSERT_TRUE(Canvas.IsPreviewActive());
    auto* arc = new TCADArc(&Canvas);
    arc->AddPoint({30, 20, 0});
    Canvas.SetConstructionObject(arc);
    Segment.color = ColorByLayer;
    Preview({15, 10, 0});
    EXPECT_EQ(Calls, 1);
    ExpectPointNear(Asked, {15, 10, 0});
    EXPECT_TRUE(RC.HasVertex(Pixel({5, 5, 0})));
    EXPECT_TRUE(RC.HasVertex(Pixel({15, 10, 0})));
    // Nothing of the canvas's own arc preview: no marker, no segment from
    // the arc's first point.
    EXPECT_TRUE(RC.Of(ckEllipse).empty());
    EXPECT_FALSE(RC.HasVertex(Pixel({30, 20, 0})));
    // Drawn in the preview colour; the command's object keeps its own.
    for (const TCall& call : RC.Calls)
        EXPECT_EQ(call.Pen.Color, 0x0000FF);
    EXPECT_EQ(Segment.color, ColorByLayer);
}

TEST_F(CanvasCommandPreview, ForThePolylineToolBothThePolylineAndTheCallbackObjectAreDrawn)
{
    Install(dtPolyline);
    auto* polyline = new TCADPolyline(&Canvas);
    polyline->AddPoint({30, 20, 0});
    polyline->AddPoint({30, 10, 0});
    polyline->RecalcBounds();
    Canvas.SetConstructionObject(polyline);
    Preview({15, 10, 0});
    EXPECT_EQ(Calls, 1);
    EXPECT_TRUE(RC.HasVertex(Pixel({30, 20, 0})));
    EXPECT_TRUE(RC.HasVertex(Pixel({30, 10, 0})));
    EXPECT_TRUE(RC.HasVertex(Pixel({5, 5, 0})));
    EXPECT_TRUE(RC.HasVertex(Pixel({15, 10, 0})));
    // No rubber segment of the canvas's own from the last point.
    for (const TCall& line : RC.Of(ckLine))
        EXPECT_FALSE(line.Points[0].X == Pixel({30, 10, 0}).X && line.Points[0].Y == Pixel({30, 10, 0}).Y &&
                     line.Points[1].X == Pixel({15, 10, 0}).X && line.Points[1].Y == Pixel({15, 10, 0}).Y);
    // The cross at the first point reaches one pixel further right and down.
    const TPoint first = Pixel({30, 20, 0});
    EXPECT_TRUE(RC.HasVertex({first.X - 4, first.Y}));
    EXPECT_TRUE(RC.HasVertex({first.X + 5, first.Y}));
    EXPECT_TRUE(RC.HasVertex({first.X, first.Y + 5}));
}

TEST_F(CanvasCommandPreview, ACallbackForAnotherToolIsNotCalled)
{
    Install(dtArc);
    Canvas.SetCurrentTool(dtPoint); // the user switched tools
    Preview({15, 10, 0});
    EXPECT_EQ(Calls, 0);
    EXPECT_EQ(RC.Of(ckLine).size(), 2u); // the point tool's cross
}

TEST_F(CanvasCommandPreview, AThrowingCallbackIsContainedAndThePenStillResets)
{
    Canvas.BeginPreview(dtArc, [](const TPoint3D&) -> TDrawObject* { throw std::runtime_error("broken preview"); });
    RC.Pen().Style = TPenStyle::psDash;
    Canvas.CursorWorld = {15, 10, 0};
    EXPECT_NO_THROW(Canvas.DrawCommandPreview(RC));
    EXPECT_EQ(RC.Pen().Style, TPenStyle::psSolid);
    EXPECT_EQ(RC.Pen().Color, clBlack);
}

// ---- Dimensions ------------------------------------------------------------------------------

TEST_F(CanvasConstructionPreview, LinearDimensionPreviewDrawsAClonePlacedAtTheCursor)
{
    StartTool(dtDimLinear, {{10, 10, 0}});
    Preview({20, 10, 0});
    // Both origins still coincide: a plain segment to the cursor.
    ASSERT_FALSE(RC.Of(ckLine).empty());
    EXPECT_EQ(test::XY(RC.Of(ckLine)[0].Points[0]), test::XY(Pixel({10, 10, 0})));
    EXPECT_EQ(test::XY(RC.Of(ckLine)[0].Points[1]), test::XY(Pixel({20, 10, 0})));

    Canvas.DrawingToolClick({20, 10, 0});
    RC.Calls.clear();
    Preview({15, 20, 0});
    // A horizontal dimension, its arrows at the cursor's height above the
    // origins, the extension lines going up from them.
    EXPECT_TRUE(RC.HasVertex(Pixel({10, 20, 0})));
    EXPECT_TRUE(RC.HasVertex(Pixel({20, 20, 0})));
    EXPECT_FALSE(RC.Of(ckPolygon).empty());
    EXPECT_EQ(RC.Of(ckEllipse).size(), 1u); // the marker at the first origin
    auto* dimension = dynamic_cast<TCADDimension*>(Canvas.ToolObject());
    ASSERT_NE(dimension, nullptr);
    // The tool's own object keeps the clicked points.
    ExpectPointNear(dimension->GetPoint(2), {10, 10, 0});
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

// ---- Every branch leaves the context at rest ------------------------------------------------

struct TResetCase {
    const char* Name;
    TDrawTool Tool;
    std::vector<TPoint3D> Clicks;
    std::function<void(TCADCanvas&)> Prepare;
};

class CanvasPreviewReset : public CanvasConstructionPreview, public testing::WithParamInterface<TResetCase> {};

TEST_P(CanvasPreviewReset, PenBrushAndFontAreBackAtRestAndTheToolObjectKeepsItsColour)
{
    const TResetCase& c = GetParam();
    if (c.Prepare)
        c.Prepare(Canvas);
    Canvas.SetCurrentTool(c.Tool);
    for (const TPoint3D& p : c.Clicks)
        Canvas.DrawingToolClick(p);
    TDrawObject* object = Canvas.ToolObject();
    const int32_t colour = object != nullptr ? object->color : 0;
    RC.Pen() = TPen{0x00FF00, 5, TPenStyle::psDashDot};
    RC.Brush() = TBrush{0x00FF00, TBrushStyle::bsSolid};
    RC.Font().Color = 0x00FF00;
    Preview({33, 22, 0});
    EXPECT_FALSE(RC.Calls.empty()) << "the branch drew nothing";
    EXPECT_EQ(RC.Pen().Style, TPenStyle::psSolid);
    EXPECT_EQ(RC.Pen().Width, 1);
    EXPECT_EQ(RC.Pen().Color, clBlack);
    EXPECT_EQ(RC.Brush().Style, TBrushStyle::bsClear);
    EXPECT_EQ(RC.Font().Color, clBlack);
    if (object != nullptr) {
        EXPECT_EQ(object->color, colour);
    }
}

void WithText(TCADCanvas& canvas) { canvas.ToolText = "Label"; }
void WithMText(TCADCanvas& canvas) { canvas.PendingMTextContents = "a\nb"; }
void WithImage(TCADCanvas& canvas) { canvas.PendingImagePath = "picture.png"; }
void WithPicks(TCADCanvas& canvas) { canvas.PickPoints = {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}}; }

INSTANTIATE_TEST_SUITE_P(
    Tools, CanvasPreviewReset,
    testing::Values(TResetCase{"Point", dtPoint, {}, nullptr}, TResetCase{"Line", dtLine, {{5, 5, 0}}, nullptr},
                    TResetCase{"ArcOnePoint", dtArc, {{5, 5, 0}}, nullptr},
                    TResetCase{"ArcTwoPoints", dtArc, {{5, 5, 0}, {10, 12, 0}}, nullptr},
                    TResetCase{"Circle", dtCircle, {{10, 10, 0}}, nullptr},
                    TResetCase{"EllipseCentre", dtEllipse, {{10, 10, 0}}, nullptr},
                    TResetCase{"EllipseAxis", dtEllipse, {{10, 10, 0}, {18, 10, 0}}, nullptr},
                    TResetCase{"Rectangle", dtRectangle, {{5, 5, 0}}, nullptr},
                    TResetCase{"Arrow", dtArrow, {{5, 5, 0}}, nullptr},
                    TResetCase{"XLine", dtXLine, {{5, 5, 0}}, nullptr},
                    TResetCase{"Polyline", dtPolyline, {{5, 5, 0}, {10, 5, 0}}, nullptr},
                    TResetCase{"Polygon", dtPolygon, {{10, 10, 0}}, nullptr},
                    TResetCase{"Spline", dtSpline, {{5, 5, 0}, {10, 8, 0}}, nullptr},
                    TResetCase{"Text", dtText, {}, WithText}, TResetCase{"MText", dtMText, {}, WithMText},
                    TResetCase{"Hatch", dtHatch, {{5, 5, 0}, {10, 5, 0}}, nullptr},
                    TResetCase{"Face", dt3DFace, {{5, 5, 0}, {10, 5, 0}, {10, 10, 0}}, nullptr},
                    TResetCase{"Solid", dtSolid, {{5, 5, 0}, {10, 5, 0}, {10, 10, 0}}, nullptr},
                    TResetCase{"DimAligned", dtDimAligned, {{5, 5, 0}, {15, 8, 0}}, nullptr},
                    TResetCase{"Insert", dtInsert, {}, nullptr},
                    TResetCase{"Image", dtImage, {{5, 5, 0}}, WithImage},
                    TResetCase{"Viewport", dtViewport, {{5, 5, 0}}, nullptr},
                    TResetCase{"Wipeout", dtWipeout, {}, WithPicks},
                    TResetCase{"BoundaryPick", dtBoundaryPick, {}, WithPicks}),
    [](const testing::TestParamInfo<TResetCase>& info) { return std::string(info.param.Name); });

TEST_F(CanvasConstructionPreview, ToolsWithoutAPreviewDrawNothingButStillReset)
{
    for (const TDrawTool tool : {dtNone, dtBezier, dtTable, dtPickPoint}) {
        SCOPED_TRACE(static_cast<int>(tool));
        RC.Calls.clear();
        Canvas.SetCurrentTool(tool);
        RC.Pen().Style = TPenStyle::psDash;
        Preview({10, 10, 0});
        EXPECT_TRUE(RC.Calls.empty());
        EXPECT_EQ(RC.Pen().Style, TPenStyle::psSolid);
    }
}

// ---- Shapes of a few tools --------------------------------------------------------------------

TEST_F(CanvasConstructionPreview, SolidFillsTheNextCornerAndMarksThePlacedOnes)
{
    StartTool(dtSolid, {{5, 5, 0}, {15, 5, 0}, {5, 15, 0}});
    Preview({15, 15, 0});
    const auto fills = RC.Of(ckPolygon);
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(fills[0].Points.size(), 4u);
    ExpectPixel(fills[0].Points[2], Pixel({15, 15, 0}));
    ExpectPixel(fills[0].Points[3], Pixel({5, 15, 0}));
    EXPECT_EQ(fills[0].Pen.Style, TPenStyle::psClear);
    EXPECT_EQ(fills[0].Brush.Style, TBrushStyle::bsBDiagonal);
    EXPECT_EQ(fills[0].Brush.Color, 0x0000FF);
    EXPECT_EQ(RC.Of(ckEllipse).size(), 3u);
    // The rubber segment from the last corner is dotted.
    const auto lines = RC.Of(ckLine);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().Pen.Style, TPenStyle::psDot);
    ExpectPixel(lines.back().Points[1], Pixel({15, 15, 0}));
}

TEST_F(CanvasConstructionPreview, BoundaryPicksDrawMagentaWithAClosingDash)
{
    Canvas.SetCurrentTool(dtBoundaryPick);
    Canvas.PickPoints = {{5, 5, 0}, {15, 5, 0}};
    Preview({15, 15, 0});
    const auto lines = RC.Of(ckLine);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Pen.Color, 0xFF00FF);
    EXPECT_EQ(lines[0].Pen.Width, 2);
    EXPECT_EQ(lines[0].Pen.Style, TPenStyle::psSolid);
    EXPECT_EQ(lines[1].Pen.Style, TPenStyle::psDot);
    EXPECT_EQ(lines[2].Pen.Style, TPenStyle::psDash);
    ExpectPixel(lines[2].Points[1], Pixel({5, 5, 0}));
    const auto markers = RC.Of(ckEllipse);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].Pen.Width, 1);
    const TPoint first = Pixel({5, 5, 0});
    ExpectPixel(markers[0].Points[0], {first.X - 3, first.Y - 3});
    ExpectPixel(markers[0].Points[1], {first.X + 3, first.Y + 3});
}

} // namespace
} // namespace ordax
