// COGO points from the survey database, description keys on the drawing's
// points, and the hatch and tunnel section line creators.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_POINT.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "civil/UDescriptionKeys.h"
#include "civil/USurveyDatabase.h"
#include "core/model/ULayers.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADHatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

class CanvasCivilContent : public testing::Test {
protected:
    TCADCanvas Canvas;
    std::vector<std::string> Messages;

    void SetUp() override
    {
        Canvas.OnMessage = [this](TCADCanvas&, const std::string& text, TGraphicsColor, bool) {
            Messages.push_back(text);
        };
    }
    std::vector<TAECC_POINT*> Points() const
    {
        std::vector<TAECC_POINT*> points;
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i)
            if (auto* point = dynamic_cast<TAECC_POINT*>(Canvas.Objects->Get(i)))
                points.push_back(point);
        return points;
    }
    TDescriptionKey* AddKey(const std::string& code, const std::string& format, const std::string& style,
                            const std::string& layer)
    {
        if (Canvas.DescriptionKeySets->Count() == 0)
            Canvas.DescriptionKeySets->Add(std::make_unique<TDescriptionKeySet>("Survey"));
        auto key = std::make_unique<TDescriptionKey>();
        key->Code = code;
        key->Format = format;
        key->PointStyle = style;
        key->Layer = layer;
        return Canvas.DescriptionKeySets->GetSet(0)->Add(std::move(key));
    }
};

TEST_F(CanvasCivilContent, CogoPointTakesTheNextNumberAndItsRecord)
{
    Canvas.EnsureLayerWithColor("Survey", 3);
    Canvas.SetCurrentLayerByName("Survey");
    Canvas.SurveyDatabase->AddPoint(0, 0, 0, "", 40);
    const int32_t undoBefore = Canvas.UndoManager->UndoCount();

    TAECC_POINT* point = Canvas.AddCogoPointAt({100.5, 200.25, 12}, 0);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->PointNumber, 41);
    EXPECT_DOUBLE_EQ(point->Easting, 100.5);
    EXPECT_DOUBLE_EQ(point->Northing, 200.25);
    EXPECT_DOUBLE_EQ(point->Elevation, 12);
    EXPECT_EQ(point->GetPoint(0).y, 200.25);
    EXPECT_EQ(point->GetLayer(), Canvas.FindLayer("Survey"));
    EXPECT_EQ(point->color, ColorByLayer);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), undoBefore + 1);
    const TCivilPoint* record = Canvas.SurveyDatabase->FindPoint(41);
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->Northing, 200.25);
    EXPECT_DOUBLE_EQ(record->Easting, 100.5);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back(), "AEC SurveyPoint #41: (N=" + Canvas.FormatDistance(200.25) +
                                   ", E=" + Canvas.FormatDistance(100.5) + ")");

    EXPECT_EQ(Canvas.AddCogoPointAt({1, 2, 0}, 7)->PointNumber, 7);
    EXPECT_EQ(Canvas.AddCogoPointAt({1, 2, 0}, 0)->PointNumber, 42);
    EXPECT_EQ(Canvas.SurveyDatabase->PointCount(), 4);
}

TEST_F(CanvasCivilContent, SyncAddsTheMissingPointsOnce)
{
    Canvas.AddCogoPointAt({1, 1, 1}, 1);
    TCivilPoint* record = Canvas.SurveyDatabase->AddPoint(20, 10, 5, "TREE 12", 2);
    record->Name = "T2";
    record->FullDescription = "Oak";
    Canvas.SurveyDatabase->AddPoint(30, 40, 6, "", 3);

    Canvas.SyncPointsFromSurveyDatabase();
    const std::vector<TAECC_POINT*> points = Points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1]->PointNumber, 2);
    EXPECT_DOUBLE_EQ(points[1]->Easting, 10);
    EXPECT_DOUBLE_EQ(points[1]->Northing, 20);
    EXPECT_EQ(points[1]->GetPoint(0).z, 5);
    EXPECT_EQ(points[1]->RawDescription, "TREE 12");
    EXPECT_EQ(points[1]->FullDescription, "Oak");
    EXPECT_EQ(points[1]->PointName, "T2");
    EXPECT_EQ(points[1]->color, ColorByLayer);
    EXPECT_EQ(points[2]->PointNumber, 3);
    EXPECT_EQ(Canvas.UpdateCount, 0);

    Canvas.SyncPointsFromSurveyDatabase();
    EXPECT_EQ(Points().size(), 3u);
}

TEST_F(CanvasCivilContent, DescriptionKeyStylesMovesAndExpands)
{
    AddKey("MH*", "Manhole $1", "Manhole", "Sewer");
    AddKey("TREE", "", "", "");
    TCivilPoint* record = Canvas.SurveyDatabase->AddPoint(0, 0, 0, "MH1 101.5", 0);
    auto owned = TAECC_POINT::CreateAt(&Canvas, {0, 0, 0});
    auto* point = static_cast<TAECC_POINT*>(Canvas.AddObject(std::move(owned)));
    point->RawDescription = "ignored when a record is given";

    Canvas.ApplyDescriptionKey(point, record);
    EXPECT_EQ(point->StyleName, "Manhole");
    ASSERT_NE(Canvas.FindLayer("Sewer"), nullptr);
    EXPECT_EQ(point->GetLayer(), Canvas.FindLayer("Sewer"));
    EXPECT_EQ(point->FullDescription, "Manhole 101.5");
    EXPECT_EQ(record->FullDescription, "Manhole 101.5");

    // An expanded description is kept.
    point->FullDescription = "Checked by hand";
    Canvas.ApplyDescriptionKey(point, record);
    EXPECT_EQ(point->FullDescription, "Checked by hand");

    // A key without a layer leaves the point where it is; no record: the
    // point's own description.
    auto other = TAECC_POINT::CreateAt(&Canvas, {1, 1, 0});
    auto* tree = static_cast<TAECC_POINT*>(Canvas.AddObject(std::move(other)));
    TLayer* layer = tree->GetLayer();
    tree->RawDescription = "TREE";
    Canvas.ApplyDescriptionKey(tree, nullptr);
    EXPECT_EQ(tree->GetLayer(), layer);
    EXPECT_EQ(tree->FullDescription, "TREE");
    EXPECT_EQ(tree->StyleName, "Standard");

    tree->RawDescription = "FENCE";
    tree->FullDescription.clear();
    Canvas.ApplyDescriptionKey(tree, nullptr);
    EXPECT_TRUE(tree->FullDescription.empty()) << "no key matches";
    Canvas.ApplyDescriptionKey(nullptr, record); // nothing to do
}

TEST_F(CanvasCivilContent, SyncAppliesTheKeysToNewPoints)
{
    AddKey("CP*", "Control $0", "", "Control");
    Canvas.SurveyDatabase->AddPoint(5, 5, 0, "CP7", 9);
    Canvas.SyncPointsFromSurveyDatabase();
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_EQ(Points()[0]->GetLayer(), Canvas.FindLayer("Control"));
    EXPECT_EQ(Points()[0]->FullDescription, "Control CP7");
    EXPECT_EQ(Canvas.SurveyDatabase->FindPoint(9)->FullDescription, "Control CP7");
}

TEST_F(CanvasCivilContent, HatchAndTunnelSectionLineCreators)
{
    Canvas.EnsureLayerWithColor("Red", 1);
    Canvas.SetCurrentLayerByName("Red");
    const TPoint3DArray square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    auto* hatch = dynamic_cast<TCADHatch*>(Canvas.AddHatch(square, "SOLID", 45.0, 2.0, TCADCanvas::NoColorPassed));
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->PointCount(), 4);
    EXPECT_EQ(hatch->hatchPatternName, "SOLID");
    EXPECT_EQ(hatch->hatchAngle, 45.0);
    EXPECT_EQ(hatch->hatchScale, 2.0);
    EXPECT_EQ(hatch->color, 1);
    EXPECT_EQ(hatch->GetLayer(), Canvas.FindLayer("Red"));
    EXPECT_NEAR(hatch->Bounds.Max.x, 10.0, 1e-12);

    auto* line = dynamic_cast<TAECC_TunnelSectionLine*>(Canvas.AddTunnelSectionLine(square, true, 0xFF00));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PointCount(), 4);
    EXPECT_TRUE(line->Closed);
    EXPECT_EQ(line->color, 0xFF00);
    EXPECT_EQ(line->GetLayer(), Canvas.FindLayer("Red"));
    EXPECT_EQ(Canvas.Objects->Count(), 2);
    Canvas.Undo();
    EXPECT_EQ(Canvas.Objects->Count(), 1);

    // No points: the line is made as passed.
    auto* empty = Canvas.AddTunnelSectionLine({}, false, TCADCanvas::NoColorPassed);
    EXPECT_EQ(empty->PointCount(), 0);
    EXPECT_EQ(empty->color, 1);
}

} // namespace
} // namespace ordax
