#include "core/text/UWorldPolyline.h"

#include "core/model/UCADTextStyle.h"
#include "core/model/ULinetypes.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ordax;
using ordax::test::Seg;
using ordax::test::TRecordedSegment;
using ordax::test::TRecordingContext;
using TSegments = std::vector<TRecordedSegment>;

namespace {

// World (x, y) lands at (2x, 200 - 2y).
TViewportParams View()
{
    TViewportParams view;
    view.Left = 0;
    view.Top = 100;
    view.ScaleX = 2;
    view.ScaleY = 2;
    return view;
}

const TPoint3DArray Square = {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}};

TEST(WorldPolyline, ClosedSquareRepeatsItsFirstPoint)
{
    TRecordingContext ctx;
    DrawWorldPolyline(ctx, View(), Square, true, nullptr, TDashView{}, 1.0);
    EXPECT_EQ(ctx.Steps.size(), 5u);
    EXPECT_EQ(ctx.Segments, (TSegments{Seg(20, 180, 40, 180), Seg(40, 180, 40, 160), Seg(40, 160, 20, 160),
                                      Seg(20, 160, 20, 180)}));
    EXPECT_EQ(ctx.Brush().Style, TBrushStyle::bsClear);

    TRecordingContext open;
    DrawWorldPolyline(open, View(), Square, false, nullptr, TDashView{}, 1.0);
    EXPECT_EQ(open.Segments.size(), 3u);

    TRecordingContext single;
    DrawWorldPolyline(single, View(), {{10, 10, 0}}, true, nullptr, TDashView{}, 1.0);
    EXPECT_TRUE(single.Steps.empty());
}

TEST(WorldPolyline, SimpleLinetypesUseTheGivenDashes)
{
    // The entry's own pattern does not matter: the dashes passed in do.
    const std::unique_ptr<TLinetypeEntry> dashed = TLinetypeEntry::CreateFromDashes("DASHED", "", {1, -1}, false);
    TRecordingContext solid;
    DrawWorldPolyline(solid, View(), {{0, 50, 0}, {20, 50, 0}}, false, dashed.get(), TDashView{}, 10.0);
    EXPECT_EQ(solid.Segments, (TSegments{Seg(0, 100, 40, 100)}));

    TRecordingContext dashes;
    DrawWorldPolyline(dashes, View(), {{0, 50, 0}, {20, 50, 0}}, false, dashed.get(),
                      dashed->GetPatternInfo(), 10.0);
    EXPECT_EQ(dashes.Segments, (TSegments{Seg(0, 100, 10, 100), Seg(20, 100, 30, 100)}));
}

TEST(WorldPolyline, ComplexLinetypesAreWalkedWithTheViewsTextStyles)
{
    TCADTextStyleLibrary styles;
    auto standard = std::make_unique<TCADTextStyle>();
    standard->name = "Standard";
    standard->fontName = "DejaVu Sans";
    styles.Add(std::move(standard));
    TViewportParams view = View();
    view.TextStyleLibrary = &styles;

    TPatternElement text;
    text.kind = pekText;
    text.text = "GAS";
    text.scale = 1;
    TPatternElement dash;
    dash.len = 1;
    TPatternElement gap;
    gap.len = -1;
    TLinetypeEntry gas("GAS_LINE", "", {dash, text, gap}, false);
    TRecordingContext ctx;
    DrawWorldPolyline(ctx, view, {{0, 50, 0}, {15, 50, 0}}, false, &gas, gas.GetPatternInfo(), 10.0);
    ASSERT_EQ(ctx.Texts.size(), 1u);
    EXPECT_EQ(ctx.Texts[0].Font.Name, "DejaVu Sans");
    EXPECT_EQ(ctx.Segments, (TSegments{Seg(0, 100, 10, 100), Seg(20, 100, 30, 100)}));
}

} // namespace
