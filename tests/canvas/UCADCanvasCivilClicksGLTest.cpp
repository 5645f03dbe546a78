// The civil tools on a shown canvas: survey points placed until the right
// button, and a tunnel section line drawn and then attached to the object
// picked after it (or left unattached with Escape).

#include "support/CanvasToolTesting.h"

#include "civil/UAECC_POINT.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "civil/USurveyDatabase.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasCivilClicksGL : public test::CanvasToolTest {
protected:
    void Escape() { QTest::keyClick(Canvas.get(), Qt::Key_Escape); }
    template <class T>
    std::vector<T*> Drawn() const
    {
        std::vector<T*> objects;
        for (int32_t i = 0; i < Canvas->Objects->Count(); ++i)
            if (auto* object = dynamic_cast<T*>(Canvas->Objects->Get(i)))
                objects.push_back(object);
        return objects;
    }
    // Draws a tunnel section line through the points and finishes it.
    TAECC_TunnelSectionLine* DrawSectionLine(std::initializer_list<TPoint3D> points)
    {
        Canvas->SetCurrentTool(dtTSLine);
        for (const TPoint3D& p : points)
            ClickAt(p);
        RightClickAt(*points.begin());
        const auto lines = Drawn<TAECC_TunnelSectionLine>();
        return lines.empty() ? nullptr : lines.back();
    }
};

TEST_F(CanvasCivilClicksGL, SurveyPointsUntilTheRightButton)
{
    Canvas->SetCurrentTool(dtSurveyPoint);
    ClickAt({5, 5, 0});
    Canvas->SetToolPoint({12.5, 7.25, 3});
    EXPECT_EQ(Canvas->CurrentTool(), dtSurveyPoint) << "the tool stays for the next point";
    const auto points = Drawn<TAECC_POINT>();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->PointNumber, 1);
    EXPECT_EQ(points[1]->PointNumber, 2);
    ExpectPointNear(points[0]->GetPoint(0), {5, 5, 0}, 0.05);
    EXPECT_DOUBLE_EQ(points[1]->Easting, 12.5);
    EXPECT_DOUBLE_EQ(points[1]->Elevation, 3);
    EXPECT_EQ(Canvas->SurveyDatabase->PointCount(), 2);
    EXPECT_TRUE(Reported("AEC SURVEYPOINT placed"));
    EXPECT_EQ(Messages.back(), "Specify next point  (right-click to exit):");

    RightClickAt({20, 20, 0});
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_EQ(Canvas->CanvasState, cstNone);
    EXPECT_EQ(Messages.back(), "Command:");
    EXPECT_EQ(Drawn<TAECC_POINT>().size(), 2u);
}

TEST_F(CanvasCivilClicksGL, FinishedSectionLineIsAttachedToThePickedObject)
{
    TCADLine* profile = AddLine({2, 25, 0}, {38, 25, 0});
    TAECC_TunnelSectionLine* line = DrawSectionLine({{5, 5, 0}, {15, 5, 0}, {15, 15, 0}});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PointCount(), 3);
    EXPECT_EQ(Canvas->ToolObject(), nullptr);
    EXPECT_TRUE(Reported("TUNNELSECTIONLINE completed (3 points)"));
    EXPECT_EQ(Canvas->CurrentTool(), dtPickSectionLine);
    EXPECT_EQ(Canvas->SectionLineToAttach, line);
    EXPECT_EQ(Messages.back(), "Select section line (click an object, Esc to skip):");

    // A press on nothing asks again.
    ClickAt({30, 10, 0});
    EXPECT_EQ(Messages.back(), "No object at that point \u2014 click an object or press Esc to skip.");
    EXPECT_EQ(Canvas->CurrentTool(), dtPickSectionLine);
    EXPECT_EQ(line->GetSection(), nullptr);

    ClickAt({20, 25, 0});
    EXPECT_EQ(line->GetSection(), profile);
    EXPECT_TRUE(Reported("Section line attached: Line"));
    EXPECT_EQ(Messages.back(), "Command:");
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_EQ(Canvas->CanvasState, cstNone);
    EXPECT_EQ(Canvas->SectionLineToAttach, nullptr);
}

TEST_F(CanvasCivilClicksGL, EscapeLeavesTheSectionLineUnattached)
{
    AddLine({2, 25, 0}, {38, 25, 0});
    TAECC_TunnelSectionLine* line = DrawSectionLine({{5, 5, 0}, {15, 5, 0}});
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(Canvas->CurrentTool(), dtPickSectionLine);
    Escape();
    EXPECT_TRUE(Reported("Section line pick cancelled."));
    EXPECT_EQ(Messages.back(), "Command:");
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_EQ(Canvas->SectionLineToAttach, nullptr);
    EXPECT_EQ(line->GetSection(), nullptr);
    EXPECT_EQ(Drawn<TAECC_TunnelSectionLine>().size(), 1u);
}

TEST_F(CanvasCivilClicksGL, OnePointSectionLineIsDiscarded)
{
    TAECC_TunnelSectionLine* line = DrawSectionLine({{5, 5, 0}});
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_EQ(Canvas->ToolObject(), nullptr);
}

TEST_F(CanvasCivilClicksGL, SectionLineUndoneWhileWaitingIsNotAttached)
{
    AddLine({2, 25, 0}, {38, 25, 0});
    ASSERT_NE(DrawSectionLine({{5, 5, 0}, {15, 5, 0}}), nullptr);
    Canvas->Undo(); // the section line leaves the drawing for the redo list
    ASSERT_TRUE(Drawn<TAECC_TunnelSectionLine>().empty());
    ClickAt({20, 25, 0});
    EXPECT_FALSE(Reported("Section line attached: Line"));
    EXPECT_EQ(Canvas->SectionLineToAttach, nullptr);
}

} // namespace
} // namespace ordax
