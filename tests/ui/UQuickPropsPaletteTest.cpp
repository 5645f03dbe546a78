#include "ui/UQuickPropsPalette.h"

#include "core/model/ULayers.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "support/RasterSurface.h"

#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace ordax {
namespace {

std::vector<std::string> Names(const TQuickPropRows& rows)
{
    std::vector<std::string> names;
    for (const TQuickPropRow& row : rows)
        names.push_back(row.Name);
    return names;
}

std::string Value(const TQuickPropRows& rows, const std::string& name)
{
    for (const TQuickPropRow& row : rows)
        if (row.Name == name)
            return row.Value;
    return "<none>";
}

std::unique_ptr<TCADPolyline> Square(double side, bool closed)
{
    auto polyline = std::make_unique<TCADPolyline>(nullptr);
    polyline->SetVertices({{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}});
    polyline->Closed = closed;
    return polyline;
}

TEST(QuickProps, OneLineGivesTheCommonRowsAndItsLength)
{
    TCADLine line(nullptr, {0, 0, 0}, {3, 4, 0});
    const TQuickPropRows rows = GatherQuickProps({&line});
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Color", "Layer", "Linetype", "Length"}));
    EXPECT_EQ(Value(rows, "Color"), "ByLayer");
    EXPECT_EQ(Value(rows, "Linetype"), "ByLayer");
    EXPECT_EQ(Value(rows, "Length"), "5.0000");
    EXPECT_EQ(QuickPropsCaption({&line}), "Line");
    EXPECT_TRUE(GatherQuickProps({}).empty());
    EXPECT_EQ(QuickPropsCaption({}), "");
}

TEST(QuickProps, ALineAndACircleShareOnlyTheCommonRows)
{
    TCADLine line(nullptr, {0, 0, 0}, {1, 0, 0});
    TCADCircle circle(nullptr, {0, 0, 0}, 2);
    const std::vector<TDrawObject*> selection{&line, &circle};
    EXPECT_EQ(Names(GatherQuickProps(selection)), (std::vector<std::string>{"Color", "Layer", "Linetype"}));
    EXPECT_EQ(QuickPropsCaption(selection), "All (2)");
    TCADLine second(nullptr, {0, 0, 0}, {2, 0, 0});
    EXPECT_EQ(QuickPropsCaption({&line, &second}), "Line (2)");
}

TEST(QuickProps, ValuesVaryByTheirPrintedText)
{
    auto closed = Square(2, true);
    auto open = Square(3, false);
    const TQuickPropRows polylines = GatherQuickProps({closed.get(), open.get()});
    EXPECT_EQ(Value(polylines, "Closed"), QuickPropsVaries);
    EXPECT_EQ(Value(polylines, "Area"), "<none>") << "the open one has no area";
    EXPECT_EQ(Value(polylines, "Length"), QuickPropsVaries);
    EXPECT_EQ(Value(GatherQuickProps({closed.get()}), "Area"), "4.0000");

    TCADCircle a(nullptr, {0, 0, 0}, 1.00001);
    TCADCircle b(nullptr, {5, 0, 0}, 1.00002);
    EXPECT_EQ(Value(GatherQuickProps({&a, &b}), "Radius"), "1.0000") << "equal as printed";
}

TEST(QuickProps, ColourLayerAndLinetypeTexts)
{
    TLayer zero("0");
    TLayer other("A");
    TCADLine first(nullptr, {0, 0, 0}, {1, 0, 0});
    TCADLine second(nullptr, {0, 0, 0}, {1, 0, 0});
    first.SetLayer(&zero);
    second.SetLayer(&other);
    struct Case {
        const char* name;
        int32_t color;
        const char* text;
    };
    const Case cases[] = {{"ByLayer", ColorByLayer, "ByLayer"},
                          {"ByBlock", ColorByBlock, "ByBlock"},
                          {"RGB", 0x302010, "16,32,48"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first.color = second.color = c.color;
        const TQuickPropRows rows = GatherQuickProps({&first, &second});
        EXPECT_EQ(Value(rows, "Color"), c.text);
        EXPECT_EQ(Value(rows, "Layer"), QuickPropsVaries);
    }
    first.lineType = ltDashDotDot;
    EXPECT_EQ(Value(GatherQuickProps({&first}), "Linetype"), "DashDotDot");
    first.customLt = "FENCELINE";
    EXPECT_EQ(Value(GatherQuickProps({&first}), "Linetype"), "FENCELINE");
    first.SetLayer(nullptr);
    second.SetLayer(nullptr);
}

TEST(QuickProps, PlacementBesideTheCursorStaysInTheWorkArea)
{
    const TRect area{0, 0, 1000, 800};
    struct Case {
        const char* name;
        int32_t quadrant;
        TPoint point;
        int32_t distance;
        TPoint at;
    };
    const Case cases[] = {
        {"above right", 0, {500, 400}, 20, {520, 400 - 20 - 100}},
        {"above left", 1, {500, 400}, 20, {500 - 20 - 260, 280}},
        {"below right", 2, {500, 400}, 20, {520, 420}},
        {"below left", 3, {500, 400}, 20, {220, 420}},
        {"pushed right at the left edge", 1, {0, 400}, 20, {0, 280}},
        {"pushed in at the bottom right", 2, {990, 790}, 20, {740, 700}},
        {"negative distance counts as 0", 2, {500, 400}, -5, {500, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPoint at = PlaceBesideCursor(c.point, 260, 100, {false, c.quadrant, c.distance}, area);
        EXPECT_EQ(at.X, c.at.X);
        EXPECT_EQ(at.Y, c.at.Y);
    }
}

TEST(QuickProps, ThePaletteCollapsesKeepsItsStaticPlaceAndHides)
{
    TCADLine line(nullptr, {0, 0, 0}, {3, 4, 0});
    auto polyline = Square(2, true); // five rows: common, Length, Area, Closed
    const TQuickPropsPlacement beside{false, 2, 20};
    ShowQuickProps({polyline.get()}, TPoint{300, 300}, beside, true, 3, nullptr);
    ASSERT_TRUE(TQuickPropsForm::IsShown());
    TQuickPropsForm& palette = TQuickPropsForm::Instance();
    const int32_t rowHeight = palette.Grid()->verticalHeader()->defaultSectionSize();
    EXPECT_EQ(palette.Grid()->rowCount(), 6);
    EXPECT_EQ(palette.height(), 3 * rowHeight + 4);
    EXPECT_EQ(palette.width(), 260);
    EXPECT_EQ(palette.pos(), QPoint(320, 320));
    EXPECT_EQ(palette.windowTitle().toStdString(), polyline->GetTypeName());
    ShowQuickProps({polyline.get()}, TPoint{300, 300}, beside, true, 7, nullptr);
    EXPECT_EQ(palette.height(), 6 * rowHeight + 4) << "MinRows above the count shows every row";

    const TQuickPropsPlacement fixed{true, 2, 20};
    ShowQuickProps({&line}, TPoint{100, 100}, fixed, false, 0, nullptr);
    EXPECT_EQ(palette.pos(), QPoint(320, 320)) << "static: it stays where it is";
    ShowQuickProps({}, TPoint{100, 100}, fixed, false, 0, nullptr);
    EXPECT_FALSE(TQuickPropsForm::IsShown()) << "an empty selection hides it";
    ShowQuickProps({&line}, TPoint{100, 100}, fixed, false, 0, nullptr);
    EXPECT_EQ(palette.pos(), QPoint(320, 320)) << "back at its remembered place";
    EXPECT_EQ(palette.Grid()->item(3, 0)->text(), "Length");
    EXPECT_EQ(palette.Grid()->item(3, 1)->text(), "5.0000");
    EXPECT_TRUE(palette.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    HideQuickProps();
    EXPECT_FALSE(TQuickPropsForm::IsShown());
}

TEST(QuickProps, TheCanvasCallsReachThePalette)
{
    TCADLine line(nullptr, {0, 0, 0}, {1, 0, 0});
    TQuickPropsSettings settings;
    settings.Quadrant = 0;
    settings.Distance = 50;
    ASSERT_TRUE(QuickPropsPalette().ShowFor);
    QuickPropsPalette().ShowFor({&line}, TPoint{400, 400}, settings, 1);
    ASSERT_TRUE(TQuickPropsForm::IsShown());
    const TQuickPropsForm& palette = TQuickPropsForm::Instance();
    EXPECT_EQ(palette.x(), 450);
    EXPECT_EQ(palette.y(), 350 - palette.height());
    QuickPropsPalette().Hide();
    EXPECT_FALSE(TQuickPropsForm::IsShown());
}

TEST(QuickProps, TheLockBadgeIsAPadlock)
{
    test::TRasterSurface surface(40, 40);
    DrawLockBadge(*surface.Context, 10, 10, 14);
    // Body from (10, 15) to (24, 24); shackle from x 14 to 20 above it.
    EXPECT_EQ(surface.PixelColor(17, 20), 255 | (184 << 8) | (96 << 16));
    EXPECT_EQ(surface.PixelColor(10, 20), 192 | (128 << 8) | (64 << 16));
    EXPECT_TRUE(surface.Ink(14, 13)) << "the shackle's left side";
    EXPECT_FALSE(surface.Ink(17, 13)) << "inside the shackle";
    EXPECT_FALSE(surface.Ink(30, 30));
    EXPECT_FALSE(IsObjectLocked(nullptr));
}

} // namespace
} // namespace ordax
