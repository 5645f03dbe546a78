// Selection areas: window, crossing, fence and polygon tests, the preview's
// limit, filter and cache key, and group members following a lasso.

#include "support/DocumentCanvasTesting.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADGroups.h"
#include "entities/basic/UCADMText.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

constexpr int32_t Window = 0;
constexpr int32_t Crossing = 1;
constexpr int32_t Fence = 2;

class CanvasSelectionAreas : public test::DocumentCanvasTest {
protected:
    std::vector<TPoint> Screen(const TPoint3DArray& world) const
    {
        std::vector<TPoint> points;
        for (const TPoint3D& p : world)
            points.push_back(Pixel(p));
        return points;
    }
    bool Selects(const TDrawObject* object, const TPoint3DArray& polygon, int32_t mode)
    {
        Canvas.ClearSelection();
        Canvas.SelectByPolygon(polygon, mode, false);
        return object->GetSelected();
    }
};

TEST_F(CanvasSelectionAreas, FencesPolygonsAndCirclesMeetAsTheRulesSay)
{
    TCADCircle* circle = AddCircle({20, 15, 0}, 10);
    TCADLine* line = AddLine({18, 14, 0}, {22, 14, 0});
    struct TCase {
        const char* Name;
        const TDrawObject* Object;
        TPoint3DArray Polygon;
        int32_t Mode;
        bool Expected;
    };
    const TPoint3DArray inner{{17, 12, 0}, {23, 12, 0}, {23, 17, 0}, {17, 17, 0}};
    for (const TCase& c : {TCase{"fence through the circle", circle, {{5, 15, 0}, {20, 15, 0}}, Fence, true},
                           TCase{"fence inside the circle", circle, {{15, 15, 0}, {25, 15, 0}}, Fence, false},
                           TCase{"crossing polygon inside the circle", circle, inner, Crossing, false},
                           TCase{"window polygon round the line", line, inner, Window, true},
                           TCase{"window polygon cut by the line",
                                 line,
                                 {{19, 12, 0}, {23, 12, 0}, {23, 17, 0}, {19, 17, 0}},
                                 Window,
                                 false},
                           TCase{"crossing polygon cut by the line",
                                 line,
                                 {{19, 12, 0}, {23, 12, 0}, {23, 17, 0}, {19, 17, 0}},
                                 Crossing,
                                 true}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Selects(c.Object, c.Polygon, c.Mode), c.Expected);
    }
}

TEST_F(CanvasSelectionAreas, APreviewBeyondTheLimitHighlightsNothing)
{
    for (int i = 0; i < 30; ++i)
        AddLine({1, 1 + i * 0.5, 0}, {3, 1 + i * 0.5, 0});
    Canvas.SelectionPreviewLimit = 30;
    Canvas.RectanglePreview(TPoint{0, 0}, TPoint{399, 299}, true);
    EXPECT_EQ(Canvas.PreviewObjects.size(), 30u);
    Canvas.ClearPreview();
    Canvas.SelectionPreviewLimit = 29;
    Canvas.RectanglePreview(TPoint{0, 0}, TPoint{399, 299}, true);
    EXPECT_TRUE(Canvas.PreviewObjects.empty());
}

TEST_F(CanvasSelectionAreas, ThePreviewFilterLeavesOutWhatTheCrossingWouldStillSelect)
{
    TDrawObject* text = Canvas.AddObject(std::make_unique<TCADMText>(&Canvas, TPoint3D{10, 20, 0}, "NOTE"));
    TCADLine* line = AddLine({10, 10, 0}, {12, 10, 0});
    Canvas.PreviewFilter = 8;
    Canvas.RectanglePreview(TPoint{0, 0}, TPoint{399, 299}, true);
    EXPECT_EQ(Canvas.PreviewObjects, TDrawObjectRefList{line});
    Canvas.SelectInRect(TRect{0, 0, 399, 299}, true, false);
    EXPECT_TRUE(text->GetSelected());
}

TEST_F(CanvasSelectionAreas, ThePreviewIsRecomputedWhenTheAreaComesBack)
{
    TCADLine* line = AddLine({10, 10, 0}, {12, 10, 0});
    const TPoint corner = Pixel({5, 5, 0});
    Canvas.RectanglePreview(corner, Pixel({15, 15, 0}), false);
    ASSERT_EQ(Canvas.PreviewObjects, TDrawObjectRefList{line});
    Canvas.RectanglePreview(corner, Pixel({11, 15, 0}), false);
    EXPECT_TRUE(Canvas.PreviewObjects.empty());
    line->Move({-5, 0, 0});
    Canvas.SpatialIndex->MarkDirty(line);
    // Back at the first rectangle: only the last key counts, so it is worked out again.
    Canvas.RectanglePreview(corner, Pixel({15, 15, 0}), false);
    EXPECT_EQ(Canvas.PreviewObjects, TDrawObjectRefList{line});
}

TEST_F(CanvasSelectionAreas, AtPromptsThePreviewNeedsItsBitOfSelectionPreview)
{
    AddLine({10, 10, 0}, {12, 10, 0});
    const std::vector<TPoint> rect{Pixel({5, 5, 0}), Pixel({15, 15, 0})};
    Canvas.SelectionPreview = 1;
    Canvas.SetSelectionArea(rect, Window, true);
    EXPECT_TRUE(Canvas.PreviewObjects.empty());
    EXPECT_TRUE(Canvas.IsSelectionPreviewOn(false));
    Canvas.SelectionPreview = 2;
    Canvas.SetSelectionArea(rect, Window, true);
    EXPECT_EQ(Canvas.PreviewObjects.size(), 1u);
    Canvas.ClearSelectionArea();
    EXPECT_TRUE(Canvas.PreviewObjects.empty());
}

TEST_F(CanvasSelectionAreas, ALassoSelectsTheOtherMembersOfAGroupUnderPickstyle)
{
    TCADLine* inside = AddLine({10, 10, 0}, {12, 10, 0});
    TCADLine* member = AddLine({30, 25, 0}, {32, 25, 0});
    TCADGroup* group = Canvas.DrawingVars->Groups().Add("PAIR");
    group->AddMember(inside->handle);
    group->AddMember(member->handle);
    const int32_t saved = PickStyle;
    for (const int32_t style : {0, 1}) {
        SCOPED_TRACE(style);
        PickStyle = style;
        Canvas.ClearSelection();
        Canvas.LassoPoints = Screen({{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}});
        Canvas.LassoCount = 4;
        Canvas.LassoMode = Window;
        Canvas.LassoStarted = true;
        Canvas.EndLassoDrag(false);
        EXPECT_TRUE(inside->GetSelected());
        EXPECT_EQ(member->GetSelected(), style == 1);
        EXPECT_FALSE(Canvas.LassoStarted);
    }
    PickStyle = saved;
}

} // namespace
} // namespace ordax
