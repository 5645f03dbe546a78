// The table tool on a shown canvas: placement at a point, by two corners and
// in a turned UCS, one undo step per table.

#include "support/CanvasToolTesting.h"

#include "core/render/UCADUcs.h"
#include "entities/table/UCADTable.h"
#include "support/FramePixels.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ordax {
namespace {

constexpr double Tol = 1e-9;

class CanvasTableClicksGL : public test::CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Canvas->TableInsertParams.Columns = 3;
        Canvas->TableInsertParams.ColumnWidth = 10.0;
    }
    TCADTable* OnlyTable() const
    {
        return Canvas->Objects->Count() == 1 ? dynamic_cast<TCADTable*>(Canvas->Objects->Get(0)) : nullptr;
    }
};

TEST_F(CanvasTableClicksGL, OneClickPlacesATableFromTheInsertParameters)
{
    Canvas->SetCurrentTool(dtTable);
    ClickAt(TPoint3D{5.0, 25.0, 0.0});
    TCADTable* table = OnlyTable();
    ASSERT_NE(table, nullptr);
    EXPECT_NEAR(table->GetInsertionPoint().x, 5.0, Tol);
    EXPECT_NEAR(table->GetInsertionPoint().y, 25.0, Tol);
    EXPECT_EQ(table->Grid->ColCount(), 3);
    EXPECT_EQ(table->Grid->RowCount(), 3) << "title, header and one data row";
    EXPECT_DOUBLE_EQ(table->Grid->GetColumnWidth(2), 10.0);
    ExpectToolEnded();
    EXPECT_EQ(NewUndoSteps(), 1);
    EXPECT_TRUE(Reported("TABLE placed at (" + Canvas->FormatPoint(5.0, 25.0) + ")"));
}

TEST_F(CanvasTableClicksGL, PlacedTableShowsItsGridInTheView)
{
    Canvas->SetCurrentTool(dtTable);
    ClickAt(TPoint3D{5.0, 25.0, 0.0});
    HoverTo(TPoint3D{38.0, 2.0, 0.0}); // the cursor's cross away from the table
    const QImage frame = Canvas->grabFramebuffer();
    const QRgb background = frame.pixel(200, 250);
    auto drawn = [background](QRgb pixel) { return pixel != background; };
    // The top edge runs from pixel x 50 to 350 on row 50.
    EXPECT_GT(test::CountPixels(frame, QRect(60, 49, 280, 3), drawn), 250);
    EXPECT_EQ(test::CountPixels(frame, QRect(60, 240, 280, 20), drawn), 0);

    // A selected table names its columns above its top edge, in yellow.
    auto yellow = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 80; };
    const QRect labels(50, 28, 300, 20);
    EXPECT_EQ(test::CountPixels(frame, labels, yellow), 0);
    Canvas->Selection->Add(OnlyTable());
    EXPECT_GT(test::CountPixels(Canvas->grabFramebuffer(), labels, yellow), 10);
}

TEST_F(CanvasTableClicksGL, TwoCornersSizeColumnsAndDataRows)
{
    Canvas->TableInsertParams.ByWindow = true;
    Canvas->SetCurrentTool(dtTable);
    ClickAt(TPoint3D{2.0, 28.0, 0.0});
    EXPECT_TRUE(Canvas->TableFirstCornerSet);
    EXPECT_TRUE(Reported("Specify second corner:"));
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    ClickAt(TPoint3D{32.0, 2.0, 0.0});
    TCADTable* table = OnlyTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(Canvas->TableFirstCornerSet);
    EXPECT_NEAR(table->Grid->GetColumnWidth(0), 10.0, Tol);
    // Title 3.5 x 4/3 + 2 and header 2.5 x 4/3 + 2 take 12 of the 26 units;
    // data rows of 16/3 fit twice into the remaining 14.
    EXPECT_EQ(table->Grid->RowCount(), 4);
    EXPECT_NEAR(table->GetInsertionPoint().x, 2.0, Tol);
    EXPECT_NEAR(table->GetInsertionPoint().y, 28.0, Tol) << "a downward table hangs from the upper corner";
}

TEST_F(CanvasTableClicksGL, CornerOfACancelledTableIsForgotten)
{
    Canvas->TableInsertParams.ByWindow = true;
    Canvas->SetCurrentTool(dtTable);
    ClickAt(TPoint3D{2.0, 28.0, 0.0});
    ASSERT_TRUE(Canvas->TableFirstCornerSet);
    Canvas->SetCurrentTool(dtNone);
    Canvas->SetCurrentTool(dtTable);
    EXPECT_FALSE(Canvas->TableFirstCornerSet);
    ClickAt(TPoint3D{5.0, 20.0, 0.0});
    EXPECT_EQ(Canvas->Objects->Count(), 0) << "the first click of the new table is its first corner";
    EXPECT_TRUE(Reported("Specify second corner:"));
}

TEST_F(CanvasTableClicksGL, TypedPointInATurnedUcsTurnsTheTable)
{
    Canvas->UcsState->SetCurrent(MakePlanUcsFrame(TPoint3D{10.0, 10.0, 0.0}, std::numbers::pi / 2.0), false);
    Canvas->SetCurrentTool(dtTable);
    Canvas->SetToolPoint(TPoint3D{12.0, 15.0, 0.0});
    TCADTable* table = OnlyTable();
    ASSERT_NE(table, nullptr);
    EXPECT_NEAR(table->Rotation, 90.0, 1e-9);
    EXPECT_NEAR(table->GetInsertionPoint().x, 12.0, 1e-9) << "the insertion point goes back to world coordinates";
    EXPECT_NEAR(table->GetInsertionPoint().y, 15.0, 1e-9);
    int32_t row;
    int32_t col;
    // One unit along the UCS X axis (world +Y) and one down its Y axis (world +X).
    ASSERT_TRUE(table->CellAtPoint(TPoint3D{13.0, 16.0, 0.0}, row, col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

} // namespace
} // namespace ordax
