// The COGO point: its survey database record kept in step, the lock, the
// grip that keeps the elevation, clones, snapshots, drawing and DXF output.

#include "civil/UAECC_POINT.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "civil/USurveyDatabase.h"
#include "core/model/UEntityRegistry.h"
#include "support/EntityTesting.h"
#include "support/RasterSurface.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

class CogoPoint : public testing::Test {
protected:
    TCADCanvas Canvas;
    std::vector<std::string> Messages;

    void SetUp() override
    {
        Canvas.OnMessage = [this](TCADCanvas&, const std::string& text, TGraphicsColor, bool) {
            Messages.push_back(text);
        };
    }
    // A point linked to record 5 of the drawing's database.
    std::unique_ptr<TAECC_POINT> LinkedPoint(const TPoint3D& p)
    {
        Canvas.SurveyDatabase->AddPoint(p.y, p.x, p.z, "CP", 5);
        auto point = TAECC_POINT::CreateAt(&Canvas, p);
        point->PointNumber = 5;
        return point;
    }
    const TCivilPoint& Record() const { return *Canvas.SurveyDatabase->FindPoint(5); }
};

TEST_F(CogoPoint, CreatedAtAPointWithItsDefaults)
{
    auto point = TAECC_POINT::CreateAt(&Canvas, {3, 4, 5});
    EXPECT_EQ(point->PointCount(), 1);
    EXPECT_DOUBLE_EQ(point->Easting, 3);
    EXPECT_DOUBLE_EQ(point->Northing, 4);
    EXPECT_DOUBLE_EQ(point->Elevation, 5);
    EXPECT_EQ(point->StyleName, "Standard");
    EXPECT_EQ(point->LabelStyleName, "Point - Standard");
    EXPECT_TRUE(point->DbLinked);
    EXPECT_EQ(point->GetTypeName(), "AECC_POINT");
    EXPECT_EQ(point->GetDisplayTypeName(), "Point");

    auto made = CreateEntityByTypeName("AECC_POINT", &Canvas);
    ASSERT_NE(dynamic_cast<TAECC_POINT*>(made.get()), nullptr);
    EXPECT_EQ(made->PointCount(), 0);
}

TEST_F(CogoPoint, EditsReachTheDatabaseRecord)
{
    auto point = LinkedPoint({10, 20, 1});
    point->Easting = 11;
    point->Northing = 21;
    point->Elevation = 2;
    point->UpdateGeometry();
    EXPECT_EQ(point->GetPoint(0).x, 11);
    EXPECT_DOUBLE_EQ(Record().Easting, 11);
    EXPECT_DOUBLE_EQ(Record().Northing, 21);
    EXPECT_DOUBLE_EQ(Record().Elevation, 2);

    point->Move({1, 1, 0});
    EXPECT_DOUBLE_EQ(point->Easting, 12);
    EXPECT_DOUBLE_EQ(Record().Northing, 22);

    point->SetName("CP7");
    EXPECT_EQ(point->GetName(), "CP7");
    EXPECT_EQ(Record().Name, "CP7");

    // Kept out of the database: the record stays as it was.
    point->NoDatabaseSync = true;
    point->Move({1, 0, 0});
    EXPECT_DOUBLE_EQ(point->Easting, 13);
    EXPECT_DOUBLE_EQ(Record().Easting, 12);
}

TEST_F(CogoPoint, ALockedPointRefusesToMove)
{
    auto point = LinkedPoint({10, 20, 1});
    point->LockPoint = true;
    EXPECT_TRUE(point->IsLocked());
    point->Rotate({0, 0, 0}, 1.0);
    point->Scale({0, 0, 0}, 2.0);
    point->TransformBy(TranslationMatrix({5, 5, 0}));
    EXPECT_TRUE(Messages.empty()) << "rotating, scaling and transforming refuse silently";
    point->Move({1, 0, 0});
    point->MoveGripPoint(0, {0, 0, 0});
    EXPECT_EQ(Messages, (std::vector<std::string>(2, "Point is locked \u2014 unlock in Properties or Point Manager")));
    EXPECT_DOUBLE_EQ(point->Easting, 10);
    EXPECT_EQ(point->GetPoint(0).x, 10);
    EXPECT_DOUBLE_EQ(Record().Easting, 10);
}

TEST_F(CogoPoint, GripDragKeepsTheElevation)
{
    auto point = LinkedPoint({10, 20, 12.5});
    point->MoveGripPoint(0, {30, 40, 0});
    EXPECT_DOUBLE_EQ(point->Easting, 30);
    EXPECT_DOUBLE_EQ(point->Northing, 40);
    EXPECT_DOUBLE_EQ(point->Elevation, 12.5);
    EXPECT_EQ(point->GetPoint(0).z, 12.5);
    EXPECT_DOUBLE_EQ(Record().Elevation, 12.5);
    EXPECT_DOUBLE_EQ(Record().Easting, 30);
}

TEST_F(CogoPoint, CloneStartsUnlinkedAndIndependent)
{
    auto point = LinkedPoint({1, 2, 3});
    point->PointName = "A";
    point->RawDescription = "MH 1";
    point->FullDescription = "Manhole 1";
    point->PointGroup = "Sewer";
    point->LockPoint = true;
    point->color = 0xFF;
    auto copy = point->Clone();
    auto* clone = dynamic_cast<TAECC_POINT*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->DbLinked);
    EXPECT_EQ(clone->PointNumber, 5);
    EXPECT_EQ(clone->PointName, "A");
    EXPECT_EQ(clone->FullDescription, "Manhole 1");
    EXPECT_EQ(clone->PointGroup, "Sewer");
    EXPECT_TRUE(clone->LockPoint);
    EXPECT_EQ(clone->color, 0xFF);
    EXPECT_EQ(clone->GetPoint(0).z, 3);
    clone->LockPoint = false;
    clone->Move({100, 0, 0});
    EXPECT_EQ(point->GetPoint(0).x, 1);
    EXPECT_DOUBLE_EQ(Record().Easting, 1) << "an unlinked clone leaves the record alone";
}

TEST_F(CogoPoint, SnapshotPutsThePositionBack)
{
    auto point = LinkedPoint({1, 2, 3});
    std::stringstream state;
    point->SaveState(state);
    point->Move({10, 10, 0});
    point->LoadState(state);
    EXPECT_DOUBLE_EQ(point->Easting, 1);
    EXPECT_DOUBLE_EQ(point->Northing, 2);
    EXPECT_DOUBLE_EQ(Record().Easting, 1);
}

TEST_F(CogoPoint, DrawsAMarkerAndItsLabelUpRight)
{
    auto point = TAECC_POINT::CreateAt(nullptr, {5, 5, 0}); // pixel (50, 50)
    point->color = 0xFF;
    point->PointName = "CP1";
    test::TRasterSurface surface(100, 100);
    point->DrawAnnotative(*surface.Context, test::TenPixelView());
    const QImage& image = surface.Done();
    int markerInk = 0;
    int labelInk = 0;
    int otherInk = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (image.pixel(x, y) == QColor(Qt::white).rgb())
                continue;
            if (std::abs(x - 50) <= 6 && std::abs(y - 50) <= 6)
                ++markerInk;
            else if (x > 50 && y < 50)
                ++labelInk;
            else
                ++otherInk;
        }
    EXPECT_GT(markerInk, 0);
    EXPECT_GT(labelInk, 0);
    EXPECT_EQ(otherInk, 0);
    EXPECT_EQ(point->GetLabelLines(), (std::vector<std::string>{"CP1", "El: 0.000"}));
}

TEST_F(CogoPoint, DxfRecordWithSurveyDataAndLabelRows)
{
    auto point = TAECC_POINT::CreateAt(nullptr, {2000.25, 1000.5, 101.3});
    point->handle = "A1";
    point->PointNumber = 12;
    point->PointName = "CP";
    point->RawDescription = "MH 1";
    point->FullDescription = "Manhole";
    const std::vector<std::string> lines = test::EntityDXFLines(*point);
    const std::vector<std::string> head = {"  0", "POINT", "  5", "A1", "330", "1F", "100", "AcDbEntity", "  8", "0",
                                           "100", "AcDbPoint", " 10", "2000.25", " 20", "1000.5", " 30", "101.3",
                                           "1001", "ORDAX_SURVEY", "1000", "PTNO=12", "1000", "PTNAME=CP",
                                           "1000", "GROUP=", "1000", "RDESC=MH 1", "1000", "FDESC=Manhole",
                                           "1011", "2000.25", "1021", "1000.5", "1031", "101.3"};
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
    // Two label rows 9 x 0.35 apart.
    const std::vector<std::string> rows(lines.begin() + head.size(), lines.end());
    const std::vector<std::string> expectedRows = {
        "  0", "TEXT", "  8", "0", " 10", "2000.25", " 20", "1000.5", " 30", "0", " 40", "3.15", "  1", "CP",
        "  0", "TEXT", "  8", "0", " 10", "2000.25", " 20", "997.35", " 30", "0", " 40", "3.15", "  1", "El: 101.300"};
    EXPECT_EQ(rows, expectedRows);

    point->LabelVisible = false;
    EXPECT_EQ(test::EntityDXFLines(*point).size(), head.size());
}

} // namespace
} // namespace ordax
