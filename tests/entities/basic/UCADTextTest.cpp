#include "entities/basic/UCADText.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UPlotRendering.h"
#include "core/text/USHXFont.h"
#include "support/EntityTesting.h"
#include "support/FillRecordingContext.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"
#include "support/ShxServicesScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;

using TPolygonRecorder = test::TFillRecorder;

// The text matrix: cell corner and linear part.
void ExpectMatrixNear(const TAffineMatrix2D& m, double tx, double ty, double m11, double m12, double m21,
                      double m22)
{
    EXPECT_NEAR(m.TX, tx, 1e-9);
    EXPECT_NEAR(m.TY, ty, 1e-9);
    EXPECT_NEAR(m.M11, m11, 1e-9);
    EXPECT_NEAR(m.M12, m12, 1e-9);
    EXPECT_NEAR(m.M21, m21, 1e-9);
    EXPECT_NEAR(m.M22, m22, 1e-9);
}

// A text "ABCD" 2 high at (2, 5) with its alignment point at (5, 5), on the
// view where (x, y) lands on the pixel (10 x, 100 - 10 y): (20, 50) and
// (50, 50). The recording context measures 10 pixels a character and, at the
// font height -28 of a 20-pixel text, an ascent of round(28 x 0.79) = 22.
std::unique_ptr<TCADText> SampleText()
{
    auto text = std::make_unique<TCADText>(nullptr, TPoint3D{2, 5, 0}, "ABCD");
    text->height = 2;
    text->AlignPt = {5, 5, 0};
    return text;
}

// The entity's cached bounds are the box of the outline.
void ExpectBoundsOf(const TDrawObject& entity, const TPoint3DArray& outline)
{
    TBoundingBox expected;
    ResetBox(expected);
    for (const TPoint3D& p : outline)
        ExpandBox(expected, p);
    ExpectPointNear(entity.Bounds.Min, expected.Min);
    ExpectPointNear(entity.Bounds.Max, expected.Max);
}

// ---- Control codes and construction ------------------------------------------------------

TEST(TextEntity, MirroredRotationStaysClosestToTheOldOne)
{
    struct Case {
        double Old, Mirrored, Expected;
        bool Opposite;
    };
    const Case cases[] = {
        {0, 180, 0, true},      // across a vertical line
        {0, 0, 0, false},       // across a horizontal line
        {120, 60, 60, false},   // 60 is nearer 120 than 240 is
        {90, 0, 180, true},     // a tie takes the opposite
        {170, -170, -170, false}, // near across the half turn
        {-90, 90, -90, true},
        {0, 540, 0, true},      // (-180, 180]
    };
    for (const Case& c : cases) {
        bool opposite = !c.Opposite;
        EXPECT_NEAR(MirroredTextRotation(c.Old, c.Mirrored, opposite), c.Expected, 1e-9) << c.Old << " " << c.Mirrored;
        EXPECT_EQ(opposite, c.Opposite) << c.Old << " " << c.Mirrored;
    }
}

TEST(TextControlCodes, DecodeAsTheDrawingShowsThem)
{
    const struct {
        const char* Stored;
        const char* Shown;
    } cases[] = {
        {"%%d45%%p0.5%%c", "\u00B045\u00B10.5\u00D8"},
        {"100%%%", "100%"},
        {"%%o%%uA", "A"},
        {"%%O%%UB%%D", "B\u00B0"},
        {"%%065", "A"},
        {"%%0651", "A1"}, // three digits at most
        {"%%300", "%%300"},
        {"%%0", "%%0"},
        {"50%%", "50%%"},
        {"%%x", "%%x"},
        {"%", "%"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeControlCodes(c.Stored), c.Shown) << c.Stored;
    TCADText text(nullptr, {}, "%%c12");
    EXPECT_EQ(text.GetDisplayText(), "\u00D812");
    EXPECT_EQ(text.text, "%%c12");
}

TEST(TextEntity, StartsWithTheDefaultsAndIsRegistered)
{
    TCADText text(nullptr, {1, 2, 3}, "Hi");
    ASSERT_EQ(text.PointCount(), 1);
    ExpectPointNear(text.GetPoint(0), {1, 2, 3});
    EXPECT_EQ(text.fontName, "Arial");
    EXPECT_EQ(text.fontSize, 12);
    EXPECT_EQ(text.height, 20.0);
    EXPECT_EQ(text.styleName, "Standard");
    EXPECT_EQ(text.hAlign, thaLeft);
    EXPECT_EQ(text.vAlign, tvaBaseline);
    EXPECT_EQ(text.widthFactor, 1.0);
    EXPECT_TRUE(text.visible);
    EXPECT_EQ(text.GetTypeName(), "Text");
    EXPECT_TRUE(text.IsPickableInside());
    EXPECT_FALSE(text.HitTestInterior({1, 2, 3}));
    TPoint3D normal;
    TPoint3DArray profile{{9, 9, 9}};
    ASSERT_TRUE(text.GetExtrusionProfile(normal, profile));
    ExpectPointNear(normal, {0, 0, 1});
    EXPECT_TRUE(profile.empty());

    const auto made = CreateEntityByTypeName("Text", nullptr);
    ASSERT_NE(dynamic_cast<TCADText*>(made.get()), nullptr);
    EXPECT_EQ(made->PointCount(), 0);
    TPoint3DArray outline;
    made->GetOutlinePoints(outline);
    EXPECT_TRUE(outline.empty());
}

TEST(TextEntity, SetTextDropsTheFieldOnlyWhenTheTextChanges)
{
    TCADText text(nullptr, {}, "");
    text.SetFieldAndText("%<\\AcVar Date>%", "2026-01-01");
    text.SetText("2026-01-01");
    EXPECT_EQ(text.fieldCode, "%<\\AcVar Date>%");
    text.SetText("typed over");
    EXPECT_TRUE(text.fieldCode.empty());
    EXPECT_EQ(text.text, "typed over");
}

// ---- Justification on the screen -----------------------------------------------------------

struct TPlacementCase {
    const char* Name;
    TTextHAlign H;
    TTextVAlign V;
    double Rotation;
    int32_t Flags;
    // Top-left corner of the text cell and the matrix's linear part.
    double TX, TY, M11, M12, M21, M22;
};

class TextPlacement : public testing::TestWithParam<TPlacementCase> {};

// Width factor 1.5: the text is 4 x 10 x 1.5 = 60 pixels long; cap height
// 20 pixels, descent 28 - 22 = 6. Horizontal offsets: centre and middle -30,
// right -60; vertical (up): bottom +6, middle -10, top -20. The cell's top
// lies the ascent (22) above the base line.
TEST_P(TextPlacement, CellCornerFollowsTheJustification)
{
    const TPlacementCase& c = GetParam();
    auto text = SampleText();
    text->widthFactor = 1.5;
    text->hAlign = c.H;
    text->vAlign = c.V;
    text->rotation = c.Rotation;
    text->textGenFlags = c.Flags;
    test::TRecordingContext rc;
    text->Draw(rc, test::TenPixelView());
    ASSERT_EQ(rc.Texts.size(), 1u);
    ExpectMatrixNear(rc.Texts[0].Matrix, c.TX, c.TY, c.M11, c.M12, c.M21, c.M22);
    EXPECT_EQ(rc.Texts[0].Text, "ABCD");
    EXPECT_EQ(rc.Texts[0].Font.Height, -28);
    EXPECT_EQ(rc.Texts[0].BrushStyle, TBrushStyle::bsClear);
    // The text's world length is the measured 60 pixels at 10 per unit.
    EXPECT_NEAR(text->measuredWidth, 6.0, 1e-9);
    EXPECT_EQ(text->measuredWidthKey, text->GetWidthKey());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextPlacement,
    testing::Values(
        // Left and baseline stand on the insertion point (20, 50), all others
        // on the alignment point (50, 50).
        TPlacementCase{"LeftBaseline", thaLeft, tvaBaseline, 0, 0, 20, 28, 1.5, 0, 0, 1},
        TPlacementCase{"CenterBaseline", thaCenter, tvaBaseline, 0, 0, 20, 28, 1.5, 0, 0, 1},
        TPlacementCase{"RightBaseline", thaRight, tvaBaseline, 0, 0, -10, 28, 1.5, 0, 0, 1},
        TPlacementCase{"MiddleIgnoresVertical", thaMiddle, tvaTop, 0, 0, 20, 38, 1.5, 0, 0, 1},
        TPlacementCase{"LeftBottom", thaLeft, tvaBottom, 0, 0, 50, 22, 1.5, 0, 0, 1},
        TPlacementCase{"LeftMiddle", thaLeft, tvaMiddle, 0, 0, 50, 38, 1.5, 0, 0, 1},
        TPlacementCase{"LeftTop", thaLeft, tvaTop, 0, 0, 50, 48, 1.5, 0, 0, 1},
        TPlacementCase{"RightTop", thaRight, tvaTop, 0, 0, -10, 48, 1.5, 0, 0, 1},
        // Turned 90 degrees: along the text is screen up, the text's up is
        // screen left.
        TPlacementCase{"LeftBaselineTurned", thaLeft, tvaBaseline, 90, 0, -2, 50, 0, 1, -1.5, 0},
        TPlacementCase{"RightBaselineTurned", thaRight, tvaBaseline, 90, 0, 28, 110, 0, 1, -1.5, 0},
        TPlacementCase{"MiddleTurned", thaMiddle, tvaBaseline, 90, 0, 38, 80, 0, 1, -1.5, 0},
        TPlacementCase{"CenterTopTurned", thaCenter, tvaTop, 90, 0, 48, 80, 0, 1, -1.5, 0},
        // Backwards: the same 20..80 span, drawn from its right end leftwards.
        TPlacementCase{"BackwardsLeft", thaLeft, tvaBaseline, 0, TextGenBackwards, 80, 28, -1.5, 0, 0, 1},
        TPlacementCase{"BackwardsRight", thaRight, tvaBaseline, 0, TextGenBackwards, 50, 28, -1.5, 0, 0, 1},
        // Upside down: flipped about the base line.
        TPlacementCase{"UpsideDownLeft", thaLeft, tvaBaseline, 0, TextGenUpsideDown, 20, 72, 1.5, 0, 0, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextEntity, AlignedAndFitSpanTheirTwoPoints)
{
    struct Case {
        const char* Name;
        TTextHAlign H;
        TPoint3D Align;
        double TX, TY, M11, M12, M21, M22;
    };
    // "ABCD" is 40 pixels long; the points are 60 pixels apart: scale 1.5.
    const Case cases[] = {
        {"AlignedScalesBoth", thaAligned, {8, 5, 0}, 20, 50 - 22 * 1.5, 1.5, 0, 0, 1.5},
        {"FitStretchesOnly", thaFit, {8, 5, 0}, 20, 28, 1.5, 0, 0, 1},
        // The alignment point straight above: the text turns to it.
        {"FitTurnsToThePoint", thaFit, {2, 11, 0}, 20 - 22, 50, 0, 1, -1.5, 0},
        {"AlignedOnTheInsertionIsPlain", thaAligned, {2, 5, 0}, 20, 28, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto text = SampleText();
        text->hAlign = c.H;
        text->AlignPt = c.Align;
        test::TRecordingContext rc;
        text->Draw(rc, test::TenPixelView());
        ASSERT_EQ(rc.Texts.size(), 1u);
        ExpectMatrixNear(rc.Texts[0].Matrix, c.TX, c.TY, c.M11, c.M12, c.M21, c.M22);
    }
}

TEST(TextEntity, StyleFontAndFixedHeightWinForDrawingOnly)
{
    TCADTextStyleLibrary styles;
    auto style = std::make_unique<TCADTextStyle>();
    style->name = "Labels";
    style->fontName = "DejaVu Serif";
    style->bold = true;
    style->height = 4;
    styles.Add(std::move(style));
    auto text = SampleText();
    text->styleName = "labels";
    TViewportParams vp = test::TenPixelView();
    vp.TextStyleLibrary = &styles;
    test::TRecordingContext rc;
    text->Draw(rc, vp);
    ASSERT_EQ(rc.Texts.size(), 1u);
    EXPECT_EQ(rc.Texts[0].Font.Name, "DejaVu Serif");
    EXPECT_EQ(rc.Texts[0].Font.Style, FontStyleBit(TFontStyle::fsBold));
    EXPECT_EQ(rc.Texts[0].Font.Height, -56); // 40 pixels
    // The box and the file keep the entity's own height.
    TPoint3DArray box;
    text->GetOutlinePoints(box);
    EXPECT_NEAR(box[0].y - box[3].y, 2 * 1.25, 1e-9);
    const auto lines = test::EntityDXFLines(*text);
    ASSERT_EQ(lines[18], " 40");
    EXPECT_EQ(lines[19], "2");
}

TEST(TextEntity, QuickTextDrawsOnlyTheBoxAndFieldsGetAGreyBackground)
{
    auto text = SampleText();
    TViewportParams vp = test::TenPixelView();
    vp.QTextMode = true;
    TPolygonRecorder quick;
    text->color = 0x00FF00;
    text->Draw(quick, vp);
    EXPECT_TRUE(quick.Texts.empty());
    ASSERT_EQ(quick.Polylines.size(), 1u);
    EXPECT_EQ(quick.Polylines[0].size(), 5u);
    EXPECT_EQ(quick.Pen().Color, 0x00FF00);

    text->SetFieldAndText("%<\\AcVar Filename>%", "plan.dwg");
    TPolygonRecorder field;
    text->Draw(field, test::TenPixelView());
    ASSERT_EQ(field.Polygons.size(), 1u);
    EXPECT_EQ(field.PolygonColors[0], 0x808080);
    EXPECT_EQ(field.Texts.size(), 1u);

    TPolygonRecorder plotted;
    {
        TPlotRenderingScope plot;
        EXPECT_TRUE(PlotRenderingFlag);
        text->Draw(plotted, test::TenPixelView());
    }
    EXPECT_FALSE(PlotRenderingFlag);
    EXPECT_TRUE(plotted.Polygons.empty());
    EXPECT_EQ(plotted.Texts.size(), 1u);

    test::TRecordingContext idle;
    idle.OpenGL = true;
    idle.Suspended = true;
    text->Draw(idle, test::TenPixelView());
    EXPECT_TRUE(idle.Texts.empty());
}

TEST(TextEntity, MultilineAttributeDrawsLineByLineAroundTheAnchor)
{
    auto text = SampleText();
    text->SetText("A\\PB\\PC");
    text->attribMultiline = true;
    text->vAlign = tvaMiddle;
    test::TRecordingContext rc;
    text->Draw(rc, test::TenPixelView());
    ASSERT_EQ(rc.Texts.size(), 3u);
    // 5/3 x 2 units = 33.3 pixels apart, the middle line on (50, 50);
    // middle justification puts the cell top 22 - 10 above the base line.
    const double baselines[] = {50 - 100.0 / 3, 50, 50 + 100.0 / 3};
    const char* lines[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rc.Texts[static_cast<size_t>(i)].Text, lines[i]);
        EXPECT_NEAR(rc.Texts[static_cast<size_t>(i)].Matrix.TY, std::nearbyint(baselines[i]) - 12, 1e-9);
        EXPECT_NEAR(rc.Texts[static_cast<size_t>(i)].Matrix.TX, 50, 1e-9);
    }
    EXPECT_EQ(text->text, "A\\PB\\PC");
    ExpectPointNear(text->GetPoint(0), {2, 5, 0});
    ExpectPointNear(text->AlignPt, {5, 5, 0});
    EXPECT_FALSE(text->drawingLines);
    EXPECT_EQ(text->measuredWidth, 0.0);

    TPoint3DArray box;
    text->GetOutlinePoints(box);
    EXPECT_NEAR(box[0].y - box[3].y, 2 * 5.0 / 3 * 2 + 1.25 * 2, 1e-9);
    EXPECT_NEAR(box[0].y, 5 + 1 + 5.0 / 3 * 2, 1e-9);
    EXPECT_NEAR(box[1].x - box[0].x, 1 * 0.9 * 2, 1e-9);

    text->attribMultiline = false;
    EXPECT_EQ(text->SplitLines(), std::vector<std::string>{"A\\PB\\PC"});
    text->attribMultiline = true;
    text->SetText("\\PX\\P");
    EXPECT_EQ(text->SplitLines(), (std::vector<std::string>{"", "X", ""}));
}

// ---- The box in drawing units ---------------------------------------------------------

class TextBoxWithShx : public testing::Test {
protected:
    static void SetUpTestSuite() { FServices = std::make_unique<test::TShxServicesScope>(); }
    static void TearDownTestSuite() { FServices.reset(); }
    void SetUp() override
    {
        ASSERT_NE(ShxFontCache()->GetFont("txt.shx"), nullptr) << "the shipped txt.shx is missing";
        auto style = std::make_unique<TCADTextStyle>();
        style->name = "Shx";
        style->fontName = "txt.shx";
        style->isSHX = true;
        Styles.Add(std::move(style));
    }

    TCADTextStyleLibrary Styles;
    static inline std::unique_ptr<test::TShxServicesScope> FServices;
};

// txt.shx: capitals and digits 24 units high, each digit advancing 14 + 6.
// "12" 12 high at 2 pixels a unit is 24 pixels high, 2 x 20 x 1.5 = 60
// pixels long with width factor 1.5: 30 drawing units. Before the first draw
// it is estimated at 2 characters x 0.9 x 12 x 1.5 = 32.4.
TEST_F(TextBoxWithShx, BoxFollowsTheMeasuredWidthForEveryJustification)
{
    struct Case {
        const char* Name;
        TTextHAlign H;
        TTextVAlign V;
        double Along; // box start along the text from the anchor
        double Top;   // box top above the anchor
    };
    const double h = 12;
    const Case cases[] = {
        {"LeftBaseline", thaLeft, tvaBaseline, 0, h},    {"CenterBaseline", thaCenter, tvaBaseline, -15, h},
        {"RightBaseline", thaRight, tvaBaseline, -30, h}, {"MiddleAny", thaMiddle, tvaBottom, -15, h / 2},
        {"LeftBottom", thaLeft, tvaBottom, 0, 1.25 * h},  {"RightMiddle", thaRight, tvaMiddle, -30, h / 2},
        {"CenterTop", thaCenter, tvaTop, -15, 0},         {"AlignedOnInsertion", thaAligned, tvaBaseline, 0, h},
    };
    TViewportParams vp;
    vp.Right = 200;
    vp.Top = 200;
    vp.ScaleX = 2;
    vp.ScaleY = 2;
    vp.TextStyleLibrary = &Styles;
    const TPoint3D insert{10, 20, 3};
    const TPoint3D align{40, 60, 3};
    for (const double rotation : {0.0, 30.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(rotation));
            TCADText text(nullptr, insert, "12");
            text.height = h;
            text.widthFactor = 1.5;
            text.styleName = "Shx";
            text.rotation = rotation;
            text.hAlign = c.H;
            text.vAlign = c.V;
            text.AlignPt = align;
            TPoint3DArray box;
            text.GetOutlinePoints(box);
            EXPECT_NEAR(Distance3D(box[0], box[1]), 32.4, 1e-9);

            test::TRecordingContext rc;
            rc.OpenGL = true; // SHX strokes go to OpenGL only: here just measured
            text.Draw(rc, vp);
            EXPECT_TRUE(rc.Texts.empty());
            EXPECT_NEAR(text.measuredWidth, 30, 1e-9);
            text.GetOutlinePoints(box);
            ASSERT_EQ(box.size(), 5u);
            const double r = rotation * Pi / 180;
            const TPoint3D u{std::cos(r), std::sin(r), 0};
            const TPoint3D up{-std::sin(r), std::cos(r), 0};
            const TPoint3D anchor = (c.H == thaLeft && c.V == tvaBaseline) || c.H == thaAligned ? insert : align;
            const TPoint3D p0 = AddPoints(anchor, AddPoints(ScaleVector(u, c.Along), ScaleVector(up, c.Top)));
            ExpectPointNear(box[0], p0);
            ExpectPointNear(box[1], AddPoints(p0, ScaleVector(u, 30)));
            ExpectPointNear(box[2], AddPoints(box[1], ScaleVector(up, -1.25 * h)));
            ExpectPointNear(box[3], AddPoints(p0, ScaleVector(up, -1.25 * h)));
            ExpectPointNear(box[4], p0);
            text.RecalcBounds();
            ExpectBoundsOf(text, box);

            // Any change of text, height, factor or style drops the measure.
            text.height = 13;
            text.GetOutlinePoints(box);
            EXPECT_NEAR(Distance3D(box[0], box[1]), 2 * 0.9 * 13 * 1.5, 1e-9);
        }
    }
}

TEST(TextEntity, EmptyTextIsOneCharacterWide)
{
    TCADText text(nullptr, {0, 0, 0}, "");
    text.height = 10;
    TPoint3DArray box;
    text.GetOutlinePoints(box);
    EXPECT_NEAR(box[1].x - box[0].x, 9, 1e-9);
    EXPECT_NEAR(box[0].y, 10, 1e-9);
    EXPECT_NEAR(box[3].y, -2.5, 1e-9);
}

// ---- Pixels -------------------------------------------------------------------------------

struct TInk {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

TInk InkOf(test::TRasterSurface& surface)
{
    TInk ink;
    const QImage& image = surface.Done();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ink.Left = std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
                ink.Top = std::min(ink.Top, y);
                ink.Bottom = std::max(ink.Bottom, y);
            }
    return ink;
}

// "HH" 3 units (30 pixels) high on the anchor (10, 10), the pixel (100,
// 100) of a view of 10 pixels a unit: capitals stand on the base line and
// reach the cap height, and the drawn letters lie inside the measured box.
TEST(TextEntity, InkLandsInTheMeasuredBox)
{
    struct Case {
        const char* Name;
        TTextHAlign H;
        TTextVAlign V;
    };
    const Case cases[] = {{"LeftBaseline", thaLeft, tvaBaseline},
                          {"RightBaseline", thaRight, tvaBaseline},
                          {"CenterTop", thaCenter, tvaTop},
                          {"Middle", thaMiddle, tvaBaseline}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TRasterSurface surface(240, 200);
        TViewportParams vp = test::TenPixelView();
        vp.Top = 20;
        TCADText text(nullptr, {10, 10, 0}, "HH");
        text.fontName = "DejaVu Sans";
        text.height = 3;
        text.hAlign = c.H;
        text.vAlign = c.V;
        text.AlignPt = {10, 10, 0};
        text.color = 0;
        text.Draw(*surface.Context, vp);
        const TInk ink = InkOf(surface);
        ASSERT_GE(ink.Right, 0) << "nothing drawn";
        // Cap height 30 pixels, within the font's rounding.
        EXPECT_NEAR(ink.Bottom - ink.Top + 1, 30, 2);
        TPoint3DArray box;
        text.GetOutlinePoints(box);
        const TPoint topLeft = WorldToScreen(box[0], vp);
        const TPoint bottomRight = WorldToScreen(box[2], vp);
        EXPECT_GE(ink.Left, topLeft.X - 1);
        EXPECT_LE(ink.Right, bottomRight.X + 1);
        EXPECT_GE(ink.Top, topLeft.Y - 2);
        EXPECT_LE(ink.Bottom, bottomRight.Y);
        if (c.V == tvaTop) {
            EXPECT_NEAR(ink.Top, 100, 2);
        } else if (c.H == thaMiddle) {
            EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 100, 2);
        } else {
            EXPECT_NEAR(ink.Bottom, 99, 1);
        }
        if (c.H == thaLeft) {
            EXPECT_NEAR(ink.Left, 100, 5);
        } else if (c.H == thaRight) {
            EXPECT_NEAR(ink.Right, 100, 5);
        }
    }
}

// ---- Editing ---------------------------------------------------------------------------

TEST(TextEntity, MoveRotateAndScaleCarryTheAlignmentPoint)
{
    auto text = SampleText();
    text->hAlign = thaRight;
    text->Move({1, -1, 0});
    ExpectPointNear(text->GetPoint(0), {3, 4, 0});
    ExpectPointNear(text->AlignPt, {6, 4, 0});

    text->Rotate({3, 4, 0}, Pi / 2);
    EXPECT_NEAR(text->rotation, 90, 1e-9);
    ExpectPointNear(text->GetPoint(0), {3, 4, 0});
    ExpectPointNear(text->AlignPt, {3, 7, 0});

    text->Scale({3, 4, 0}, -2);
    EXPECT_NEAR(text->height, 4, 1e-12); // the absolute factor
    ExpectPointNear(text->AlignPt, {3, -2, 0});

    // The bounds follow the alignment point at once.
    TPoint3DArray box;
    text->GetOutlinePoints(box);
    ExpectBoundsOf(*text, box);
}

TEST(TextEntity, TransformPointsMapsBothPointsAndKeepsTheHeightPositive)
{
    auto text = SampleText();
    const TPointMapping mirror = [](const TPoint3D& p) { return TPoint3D{-p.x, p.y, p.z}; };
    text->TransformPoints(mirror, -1.0, 0.0);
    ExpectPointNear(text->GetPoint(0), {-2, 5, 0});
    ExpectPointNear(text->AlignPt, {-5, 5, 0});
    EXPECT_EQ(text->height, 2);
    const TPointMapping twice = [](const TPoint3D& p) { return ScaleVector(p, 2); };
    text->TransformPoints(twice, 2.0, Pi / 6);
    EXPECT_EQ(text->height, 4);
    EXPECT_NEAR(text->rotation, 30, 1e-9);
    ExpectPointNear(text->AlignPt, {-10, 10, 0});
}

TEST(TextEntity, MatrixTransformsAreWhole)
{
    // Turned 90 degrees and scaled 3 about the origin.
    TMatrix turnAndGrow = MatrixMultiply(RotationZMatrix(Pi / 2), UniformScaleMatrix(3));
    auto text = SampleText();
    text->TransformBy(turnAndGrow);
    ExpectPointNear(text->GetPoint(0), {-15, 6, 0});
    ExpectPointNear(text->AlignPt, {-15, 15, 0});
    EXPECT_NEAR(text->rotation, 90, 1e-9);
    EXPECT_NEAR(text->height, 6, 1e-9);
    EXPECT_NEAR(text->widthFactor, 1, 1e-9);
    EXPECT_EQ(text->textGenFlags, 0);

    // Mirrored in the Y axis: the mirror image of text reading rightwards is
    // text still running rightwards, drawn backwards.
    auto mirrored = SampleText();
    mirrored->TransformBy(ScaleMatrix({-1, 1, 1}));
    ExpectPointNear(mirrored->GetPoint(0), {-2, 5, 0});
    ExpectPointNear(mirrored->AlignPt, {-5, 5, 0});
    EXPECT_NEAR(mirrored->rotation, 0, 1e-9);
    EXPECT_EQ(mirrored->textGenFlags, TextGenBackwards);
    EXPECT_NEAR(mirrored->height, 2, 1e-9);
    // Mirroring back restores the plain text.
    mirrored->TransformBy(ScaleMatrix({-1, 1, 1}));
    EXPECT_EQ(mirrored->textGenFlags, 0);
    EXPECT_NEAR(mirrored->rotation, 0, 1e-9);
    // Mirrored in the X axis it keeps its direction and hangs upside down.
    mirrored->TransformBy(ScaleMatrix({1, -1, 1}));
    EXPECT_NEAR(mirrored->rotation, 0, 1e-9);
    EXPECT_EQ(mirrored->textGenFlags, TextGenUpsideDown);

    // A stretch along the text widens the letters only.
    auto stretched = SampleText();
    stretched->TransformBy(ScaleMatrix({2, 1, 1}));
    EXPECT_NEAR(stretched->height, 2, 1e-9);
    EXPECT_NEAR(stretched->widthFactor, 2, 1e-9);
}

TEST(TextEntity, CloneCopiesEveryOwnFieldAndIsIndependent)
{
    TLayer layer("Notes");
    auto text = SampleText();
    text->SetLayer(&layer);
    text->fontName = "DejaVu Sans";
    text->fontSize = 9;
    text->rotation = 15;
    text->bold = true;
    text->italic = true;
    text->styleName = "Title";
    text->hAlign = thaFit;
    text->vAlign = tvaTop;
    text->widthFactor = 0.8;
    text->obliqueAngle = 12;
    text->visible = false;
    text->attribTag = "TAG";
    text->prompt = "Value?";
    text->textGenFlags = 2;
    text->attribDefFlags = 9;
    text->isAttribDef = true;
    text->SetFieldAndText("%<f>%", "v");
    text->attribMultiline = true;
    text->measuredWidth = 7;
    const auto copy = text->Clone();
    auto& clone = dynamic_cast<TCADText&>(*copy);
    EXPECT_EQ(clone.GetLayer(), &layer);
    EXPECT_EQ(clone.text, "v");
    EXPECT_EQ(clone.fontName, "DejaVu Sans");
    EXPECT_EQ(clone.fontSize, 9);
    EXPECT_EQ(clone.rotation, 15);
    EXPECT_TRUE(clone.bold && clone.italic);
    EXPECT_EQ(clone.styleName, "Title");
    EXPECT_EQ(clone.hAlign, thaFit);
    EXPECT_EQ(clone.vAlign, tvaTop);
    ExpectPointNear(clone.AlignPt, {5, 5, 0});
    EXPECT_EQ(clone.widthFactor, 0.8);
    EXPECT_EQ(clone.obliqueAngle, 12);
    EXPECT_FALSE(clone.visible);
    EXPECT_EQ(clone.attribTag, "TAG");
    EXPECT_EQ(clone.prompt, "Value?");
    EXPECT_EQ(clone.textGenFlags, 2);
    EXPECT_EQ(clone.attribDefFlags, 9);
    EXPECT_TRUE(clone.isAttribDef);
    EXPECT_EQ(clone.fieldCode, "%<f>%");
    EXPECT_TRUE(clone.attribMultiline);
    EXPECT_EQ(clone.measuredWidth, 0.0); // transient
    clone.Move({1, 0, 0});
    ExpectPointNear(text->AlignPt, {5, 5, 0});
    ExpectPointNear(text->GetPoint(0), {2, 5, 0});
    text->SetLayer(nullptr);
    clone.SetLayer(nullptr);
}

TEST(TextEntity, AnnotationRepresentationKeepsAlignmentPointAndRotation)
{
    auto text = SampleText();
    text->rotation = 20;
    TAnnoRep rep;
    text->SaveAnnoRep(rep);
    ExpectPointNear(rep.Position, {2, 5, 0});
    ExpectPointNear(rep.Position2, {5, 5, 0});
    EXPECT_EQ(rep.Rotation, 20);
    rep.Position = {0, 0, 0};
    rep.Position2 = {1, 1, 0};
    rep.Rotation = 45;
    text->ApplyAnnoRep(rep);
    ExpectPointNear(text->GetPoint(0), {0, 0, 0});
    ExpectPointNear(text->AlignPt, {1, 1, 0});
    EXPECT_EQ(text->rotation, 45);
    text->SetAnnoTextHeight(3.5);
    EXPECT_EQ(text->GetAnnoTextHeight(), 3.5);
}

// ---- Snapshot ------------------------------------------------------------------------------

TEST(TextEntity, SnapshotRoundTripKeepsWhatItCarries)
{
    auto text = SampleText();
    text->SetFieldAndText("%<f>%", "Snap");
    text->fontName = "DejaVu Sans";
    text->fontSize = 7;
    text->rotation = 33;
    text->bold = true;
    text->styleName = "Mono";
    text->hAlign = thaCenter;
    text->vAlign = tvaBottom;
    text->widthFactor = 0.7;
    text->obliqueAngle = -10;
    text->attribTag = "T1";
    text->attribMultiline = true;
    std::stringstream saved;
    text->SaveState(saved);

    TCADText other(nullptr, {9, 9, 9}, "other");
    other.prompt = "kept";
    other.textGenFlags = 4;
    other.LoadState(saved);
    EXPECT_EQ(other.text, "Snap");
    EXPECT_EQ(other.fieldCode, "%<f>%");
    EXPECT_EQ(other.fontName, "DejaVu Sans");
    EXPECT_EQ(other.fontSize, 7);
    EXPECT_EQ(other.rotation, 33);
    EXPECT_TRUE(other.bold);
    EXPECT_FALSE(other.italic);
    EXPECT_EQ(other.styleName, "Mono");
    EXPECT_EQ(other.hAlign, thaCenter);
    EXPECT_EQ(other.vAlign, tvaBottom);
    ExpectPointNear(other.AlignPt, {5, 5, 0});
    EXPECT_EQ(other.widthFactor, 0.7);
    EXPECT_EQ(other.obliqueAngle, -10);
    EXPECT_EQ(other.attribTag, "T1");
    EXPECT_TRUE(other.attribMultiline);
    ExpectPointNear(other.GetPoint(0), {2, 5, 0});
    // Not in the snapshot: kept as they were.
    EXPECT_EQ(other.prompt, "kept");
    EXPECT_EQ(other.textGenFlags, 4);
    TPoint3DArray box;
    other.GetOutlinePoints(box);
    ExpectBoundsOf(other, box);
}

TEST(TextEntity, BrokenSnapshotLeavesTheTextAsItWas)
{
    auto source = SampleText();
    std::stringstream saved;
    source->SaveState(saved);
    const std::string bytes = saved.str();
    std::string cut = bytes.substr(0, bytes.size() - 3);
    // hAlign sits before vAlign, the align point (24), width factor and
    // oblique (16), two strings of 4 + bytes and the flag.
    std::string badAlign = bytes;
    const size_t tail = 24 + 16 + (4 + 0) + (4 + 0) + 1;
    const int32_t bad = 7;
    badAlign.replace(badAlign.size() - tail - 8, 4, reinterpret_cast<const char*>(&bad), 4);
    for (const std::string& broken : {cut, badAlign}) {
        TCADText text(nullptr, {7, 8, 9}, "keep");
        text.height = 3;
        text.color = 0x123456;
        std::stringstream stream(broken);
        EXPECT_THROW(text.LoadState(stream), EReadError);
        EXPECT_EQ(text.text, "keep");
        EXPECT_EQ(text.height, 3);
        EXPECT_EQ(text.color, 0x123456);
        ExpectPointNear(text.GetPoint(0), {7, 8, 9});
    }
}

// ---- DXF ---------------------------------------------------------------------------------

TEST(TextEntity, TextRecordGroupByGroup)
{
    TLayer layer("Notes");
    auto text = SampleText();
    text->handle = "2A";
    text->ownerHandle = "1B";
    text->SetLayer(&layer);
    text->color = 0x0000FF;
    text->lineWidth = 35;
    text->thickness = 0.5;
    text->SetText("%%c50");
    text->rotation = 12.5;
    text->widthFactor = 0.8;
    text->obliqueAngle = 15;
    text->styleName = "";
    text->textGenFlags = 2;
    text->hAlign = thaRight;
    text->vAlign = tvaTop;
    const std::vector<std::string> expected = {
        "  0", "TEXT", "  5", "2A", "330", "1B", "100", "AcDbEntity", "  8", "Notes",
        " 62", "1", "420", "16711680", "370", "35", "100", "AcDbText", " 39", "0.5",
        " 10", "2", " 20", "5", " 30", "0", " 40", "2", "  1", "%%c50", " 50", "12.5",
        " 41", "0.8", " 51", "15", "  7", "Standard", " 71", "2", " 72", "2",
        " 11", "5", " 21", "5", " 31", "0", "100", "AcDbText", " 73", "3"};
    EXPECT_EQ(test::EntityDXFLines(*text), expected);
    text->SetLayer(nullptr);
}

TEST(TextEntity, PlainTextAndAttributeDefinitionRecords)
{
    TCADText text(nullptr, {1, 2, 0}, "Plain");
    text.handle = "30";
    const std::vector<std::string> plain = {
        "  0", "TEXT", "  5", "30", "330", "1F", "100", "AcDbEntity", "  8", "0", "100", "AcDbText",
        " 10", "1", " 20", "2", " 30", "0", " 40", "20", "  1", "Plain", " 50", "0", "  7", "Standard",
        "100", "AcDbText"};
    EXPECT_EQ(test::EntityDXFLines(text), plain);

    text.isAttribDef = true;
    text.attribTag = "ROOM";
    text.prompt = "Room number";
    text.attribDefFlags = AttribInvisible | AttribPreset;
    text.vAlign = tvaMiddle;
    text.AlignPt = {3, 4, 0};
    const std::vector<std::string> attdef = {
        "  0", "ATTDEF", "  5", "30", "330", "1F", "100", "AcDbEntity", "  8", "0", "100", "AcDbText",
        " 10", "1", " 20", "2", " 30", "0", " 40", "20", "  1", "Plain", " 50", "0", "  7", "Standard",
        " 11", "3", " 21", "4", " 31", "0", "100", "AcDbAttributeDefinition", "  3", "Room number",
        "  2", "ROOM", " 70", "9", " 74", "2"};
    EXPECT_EQ(test::EntityDXFLines(text), attdef);
}

} // namespace
} // namespace ordax
