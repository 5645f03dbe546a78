// The multiline tool on a shown canvas: clicks give the vertices, the right
// button adds the multiline in the drawing's current multiline style.

#include "support/CanvasToolTesting.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADMultiline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasMultilineToolGL : public test::CanvasToolTest {
protected:
    TMultilineStyleLibrary Styles;

    void SetUp() override
    {
        CanvasToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Styles.AddDefaultStyles();
        Canvas->DrawingVars->MultilineStyles = &Styles;
    }
    void TearDown() override
    {
        if (Canvas != nullptr && Canvas->DrawingVars != nullptr)
            Canvas->DrawingVars->MultilineStyles = nullptr;
        CanvasToolTest::TearDown();
    }

    // Clicks the points, finishes with the right button and returns the
    // multiline that was added, or null when nothing was.
    TCADMultiline* DrawMultiline(const std::vector<TPoint3D>& points)
    {
        const int32_t before = Canvas->Objects->Count();
        Canvas->SetCurrentTool(dtMultiline);
        for (const TPoint3D& p : points) {
            HoverTo(p);
            Click(p);
        }
        Click(Pixel(points.back()), Qt::NoModifier, Qt::RightButton);
        if (Canvas->Objects->Count() != before + 1)
            return nullptr;
        return dynamic_cast<TCADMultiline*>(Canvas->Objects->Get(before));
    }
};

TEST_F(CanvasMultilineToolGL, ClicksMakeAMultilineInTheCurrentStyle)
{
    Canvas->DrawingVars->CurrentMultilineStyleName = "wall";
    const int32_t undoBefore = Canvas->UndoManager->UndoCount();
    const std::vector<TPoint3D> points = {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}};
    TCADMultiline* multiline = DrawMultiline(points);
    ASSERT_NE(multiline, nullptr);
    ASSERT_EQ(multiline->PointCount(), 3);
    for (int32_t i = 0; i < 3; ++i)
        ExpectPointNear(multiline->GetPoint(i), points[static_cast<size_t>(i)]);
    const TMultilineStyle* wall = Styles.Find("Wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(multiline->styleName, wall->name);
    ASSERT_EQ(multiline->GetElementCount(), wall->GetElementCount());
    EXPECT_EQ(multiline->GetElement(0).offset, wall->GetElement(0).offset);
    EXPECT_TRUE(Reported("Point 3: (" + Canvas->FormatPoint(15, 15) + ")"));
    EXPECT_TRUE(Reported("MULTILINE completed (3 points)"));
    EXPECT_EQ(Canvas->UndoManager->UndoCount() - undoBefore, 1);
    EXPECT_EQ(Canvas->ToolObject(), nullptr);
}

TEST_F(CanvasMultilineToolGL, MissingStyleKeepsTheStandardElementsAndOneClickAddsNothing)
{
    Canvas->DrawingVars->CurrentMultilineStyleName = "NoSuchStyle";
    TCADMultiline* multiline = DrawMultiline({{5, 5, 0}, {25, 5, 0}});
    ASSERT_NE(multiline, nullptr);
    EXPECT_EQ(multiline->styleName, "Standard");
    ASSERT_EQ(multiline->GetElementCount(), 2);
    EXPECT_EQ(multiline->GetElement(0).offset, 0.5);
    EXPECT_EQ(multiline->GetElement(1).offset, -0.5);

    EXPECT_EQ(DrawMultiline({{5, 5, 0}}), nullptr);
    EXPECT_EQ(Canvas->Objects->Count(), 1);
}

} // namespace
} // namespace ordax
