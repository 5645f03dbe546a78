#include "InspectorGridTesting.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

namespace ordax {
namespace {

using InspectorGrid = InspectorGridFixture;

TEST_F(InspectorGrid, NameColumnFollowsTheWidthRules)
{
    struct Case {
        int32_t NameWidth;
        int32_t Expected;
    };
    for (const Case& c : {Case{0, 138}, Case{1000, 284}, Case{20, 48}, Case{150, 150}}) {
        SCOPED_TRACE(c.NameWidth);
        Grid->SetNameWidth(c.NameWidth);
        Grid->BuildLayout();
        EXPECT_EQ(Grid->ScrollBarWidth(), 0);
        EXPECT_EQ(Grid->NameColumnWidth(), c.Expected);
    }
    Grid->SetNameWidth(-4);
    EXPECT_EQ(Grid->NameWidth(), 0);
}

TEST_F(InspectorGrid, AFontLargerThanTheThemesEnlargesEverything)
{
    QFont font = Grid->font();
    font.setPointSize(12);
    Grid->setFont(font);
    EXPECT_EQ(Grid->EffectivePPI(), 128);
    Grid->BuildLayout();
    EXPECT_EQ(Grid->RowHeight(), 32);
    EXPECT_EQ(Grid->HeaderHeight(), 77);
}

TEST_F(InspectorGrid, CategoriesDifferingInCaseMakeOneBandTitledAsFirstMet)
{
    AddRow("a", pkText, "Geometry");
    AddRow("b", pkText, "Misc");
    AddRow("c", pkText, "geometry");
    Grid->BuildLayout();
    const auto& lines = Grid->Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].Kind, 0);
    EXPECT_EQ(lines[0].Text, "Geometry");
    EXPECT_EQ(lines[1].Row, 0);
    EXPECT_EQ(lines[2].Row, 2);
    EXPECT_EQ(lines[3].Text, "Misc");
}

TEST_F(InspectorGrid, CollapsedRowHidesDeeperRowsOfItsCategoryOnly)
{
    TZNInspectorRow* parent = AddRow("parent", pkText, "A", 0);
    AddRow("child", pkText, "A", 1);
    AddRow("elsewhere", pkText, "B", 2); // deeper, but in another category
    AddRow("grandchild", pkText, "A", 1);
    AddRow("sibling", pkText, "A", 0);
    TZNInspectorRow* lone = AddRow("lone", pkText, "A", 0);
    lone->SetExpanded(false); // no children: hides nothing
    parent->SetExpanded(false);
    Grid->BuildLayout();
    std::vector<std::string> shown;
    for (const TZNInspectorLine& line : Grid->Lines())
        shown.push_back(line.Text);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "parent", "sibling", "lone", "B", "elsewhere"}));
    EXPECT_TRUE(Grid->HasChildren(0));
    EXPECT_TRUE(Grid->HasChildren(1)) << "the chevron follows the collection order";
    EXPECT_FALSE(Grid->HasChildren(5));
}

TEST_F(InspectorGrid, WithoutHeaderAClickHighUpHitsTheRows)
{
    Grid->SetShowHeader(false);
    TZNInspectorRow* row = AddRow("first");
    Grid->SetObjectItems({"Line (2)"});
    Click(10, 30);
    EXPECT_EQ(Grid->HeaderHeight(), 0);
    EXPECT_EQ(Grid->SelectedRow(), row->Index());
    EXPECT_FALSE(Grid->ListShowing());
}

TEST_F(InspectorGrid, UpAndDownMoveOverRowLines)
{
    Key(Grid.get(), Qt::Key_Down);
    EXPECT_EQ(Grid->SelectedRow(), -1) << "no rows: nothing to select";
    AddRow("a", pkText, "A");
    AddRow("b", pkText, "B");
    Key(Grid.get(), Qt::Key_Up);
    EXPECT_EQ(Grid->SelectedRow(), -1);
    Key(Grid.get(), Qt::Key_Down);
    EXPECT_EQ(Grid->SelectedRow(), 0);
    Key(Grid.get(), Qt::Key_Down);
    EXPECT_EQ(Grid->SelectedRow(), 1) << "the band between is passed over";
    Key(Grid.get(), Qt::Key_Down);
    EXPECT_EQ(Grid->SelectedRow(), 1);
}

TEST_F(InspectorGrid, ClickOnABandCollapsesAndExpandsIt)
{
    AddRow("a", pkText, "Geometry");
    Grid->BuildLayout();
    const int32_t bandY = Grid->LineTop(0) + 5;
    Click(50, bandY);
    EXPECT_TRUE(Grid->IsCollapsed("GEOMETRY"));
    Grid->BuildLayout();
    EXPECT_EQ(Grid->Lines().size(), 1u);
    QTest::qWait(1);
    Click(50, bandY);
    EXPECT_FALSE(Grid->IsCollapsed("Geometry"));
}

TEST_F(InspectorGrid, DoubleClickAwayFromTheChevronTogglesOnce)
{
    TZNInspectorRow* parent = AddRow("parent");
    AddRow("child", pkText, "General", 1);
    const int32_t y = RowY(parent);
    DoubleClick(Grid->NameIndent(*parent) + 30, y);
    EXPECT_FALSE(parent->Expanded());
    DoubleClick(Grid->NameIndent(*parent) - 8, y); // on the chevron: each press toggles
    EXPECT_FALSE(parent->Expanded());
    Click(Grid->NameIndent(*parent) - 8, y);
    EXPECT_TRUE(parent->Expanded());
}

TEST_F(InspectorGrid, SplitterDragStoresTheMouseX)
{
    AddRow("a");
    Grid->BuildLayout();
    const int32_t y = RowY(Grid->Rows()[0]);
    QTest::mousePress(Grid.get(), Qt::LeftButton, {}, QPoint(Grid->NameColumnWidth() + 2, y));
    Move(5, y, Qt::LeftButton);
    QTest::mouseRelease(Grid.get(), Qt::LeftButton, {}, QPoint(5, y));
    EXPECT_EQ(Grid->NameWidth(), 5);
    Grid->BuildLayout();
    EXPECT_EQ(Grid->NameColumnWidth(), 48);
}

TEST_F(InspectorGrid, WheelAndPagingStayInsideTheScrollRange)
{
    for (int32_t i = 0; i < 40; ++i)
        AddRow("row " + std::to_string(i));
    QWheelEvent up(QPointF(50, 100), Grid->mapToGlobal(QPointF(50, 100)), {}, QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid.get(), &up);
    EXPECT_EQ(Grid->ScrollPos(), 0);
    for (int32_t i = 0; i < 40; ++i)
        Key(Grid.get(), Qt::Key_PageDown);
    Grid->BuildLayout();
    EXPECT_GT(Grid->MaxScroll(), 0);
    EXPECT_EQ(Grid->ScrollPos(), Grid->MaxScroll());
    EXPECT_EQ(Grid->ScrollBarWidth(), 10);
}

TEST_F(InspectorGrid, ObjectIndexTakesTheEntryAsCaption)
{
    Grid->SetObjectItems({"All (5)", "Circle (3)", "Line (2)"});
    Grid->SetObjectIndex(2);
    EXPECT_EQ(Grid->ObjectCaption(), "Line (2)");
    Grid->SetObjectIndex(3);
    EXPECT_EQ(Grid->ObjectIndex(), -1);
    EXPECT_EQ(Grid->ObjectCaption(), "Line (2)") << "-1 leaves the caption";
    Grid->SetObjectIndex(-7);
    EXPECT_EQ(Grid->ObjectIndex(), -1);
}

TEST_F(InspectorGrid, RemovingTheSelectedRowClearsTheSelection)
{
    AddRow("a");
    AddRow("b");
    Click(ValueX() - 60, RowY(Grid->Rows()[1]));
    ASSERT_EQ(Grid->SelectedRow(), 1);
    Grid->Rows().Delete(1);
    EXPECT_EQ(Grid->SelectedRow(), -1);
}

TEST_F(InspectorGrid, HoverFollowsTheMouseOverRowLinesOnly)
{
    TZNInspectorRow* row = AddRow("Name");
    Grid->BuildLayout();
    Move(200, RowY(row));
    EXPECT_EQ(Grid->HoverLine(), Grid->FindLine(row->Index()));
    const QImage hovered = Grid->grab().toImage();
    EXPECT_EQ(Pixel(hovered, 250, Grid->LineTop(Grid->HoverLine()) + 2), Colors().HotBackground);
    Move(200, Grid->LineTop(0) + 3); // the band
    EXPECT_EQ(Grid->HoverLine(), -1);
    Move(200, RowY(row));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Grid.get(), &leave);
    EXPECT_EQ(Grid->HoverLine(), -1);
}

TEST(InspectorColorNames, StandardSystemAndHexadecimal)
{
    struct Case {
        TColor Value;
        const char* Name;
    };
    for (const Case& c : {Case{0x0000FF, "clRed"}, Case{0x38220C, "$0038220C"}, Case{0, "clBlack"},
                          Case{int32_t(0x8000000F), "clBtnFace"}, Case{int32_t(0x80000019), "$80000019"},
                          Case{0x1FFFFFFF, "clNone"}, Case{0xF0CAA6, "clSkyBlue"}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ZNColorName(c.Value), c.Name);
    }
}

// ---- Pixels ------------------------------------------------------------------------

TEST_F(InspectorGrid, PaintsBandsRowsHeaderAndFrameInThemeColours)
{
    AddRow("Name", pkText, "General");
    TZNInspectorRow* colour = AddRow("Color", pkColor, "General");
    colour->SetColorValue(0x0000FF);
    TZNInspectorRow* check = AddRow("Visible", pkCheck, "General");
    check->SetChecked(true);
    Click(5, RowY(Grid->Rows()[0]));
    const QImage image = Grid->grab().toImage();
    Grid->BuildLayout();
    const int32_t band = Grid->LineTop(0);
    const int32_t name = Grid->LineTop(1);
    const int32_t colourTop = Grid->LineTop(2);
    const int32_t x0 = Grid->NameColumnWidth() + 8;
    EXPECT_EQ(Pixel(image, 0, 0), Colors().Border) << "frame";
    EXPECT_EQ(Pixel(image, 5, 5), Colors().HeaderBackground);
    EXPECT_EQ(Pixel(image, 150, 40), Colors().Background) << "inside the object selector";
    EXPECT_EQ(Pixel(image, 150, band + 2), Colors().HotTabBackground);
    EXPECT_EQ(Pixel(image, 250, name + 2), Colors().SelectedBackground);
    EXPECT_EQ(Pixel(image, 250, name + Grid->RowHeight() - 1), Colors().Separator) << "row's bottom line";
    EXPECT_EQ(Pixel(image, Grid->NameColumnWidth(), colourTop + 2), Colors().Separator) << "column line";
    EXPECT_EQ(Pixel(image, x0 + 5, colourTop + 9), 0x0000FF) << "swatch";
    EXPECT_EQ(Pixel(image, x0, colourTop + 9), Colors().Border) << "swatch frame";
    EXPECT_EQ(Pixel(image, 250, colourTop + 2), Colors().Background);
    const int32_t checkBottom = Grid->LineTop(4) - 5;
    EXPECT_EQ(Pixel(image, x0 + 5, checkBottom - 3), Colors().Text) << "tick";
}

TEST_F(InspectorGrid, PaintsNothingThemedOverTheScrollBarTrack)
{
    for (int32_t i = 0; i < 40; ++i)
        AddRow("row " + std::to_string(i));
    const QImage image = Grid->grab().toImage();
    Grid->BuildLayout();
    const int32_t trackX = Grid->width() - Grid->ScrollBarWidth();
    EXPECT_EQ(Pixel(image, trackX, Grid->height() - 3), Colors().HeaderBackground) << "track";
    EXPECT_EQ(Pixel(image, trackX + 3, Grid->HeaderHeight() + 3), Colors().GroupCaptionText) << "thumb at the top";
}

} // namespace
} // namespace ordax
