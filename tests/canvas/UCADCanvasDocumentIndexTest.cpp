// The canvas's face of its document index: the kind lists an object joins,
// lists refreshed after the index was marked dirty, corridors found by their
// alignment, and the drawing extents.

#include "support/ConcreteEntity.h"
#include "support/DocumentCanvasTesting.h"

#include "civil/UAECC_SURFACE.h"
#include "civil/corridors/UAECC_CORRIDOR.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADInsert.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ordax {
namespace {

bool Holds(const TDrawObjectRefList& list, const TDrawObject* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

class CanvasDocumentIndex : public test::DocumentCanvasTest {};

TEST_F(CanvasDocumentIndex, AnObjectJoinsEveryListOfItsKinds)
{
    auto polyline = std::make_unique<TCAD3DPolyline>(&Canvas);
    polyline->AddPoint({0, 0, 0});
    polyline->AddPoint({1, 1, 1});
    TDrawObject* poly3d = Canvas.AddObject(std::move(polyline));
    TDrawObject* insert = Canvas.AddObject(std::make_unique<TCADInsert>(&Canvas, TPoint3D{0, 0, 0}, "B"));
    EXPECT_TRUE(Holds(Canvas.GetPolylines(), poly3d));
    EXPECT_TRUE(Holds(Canvas.GetEdgeSources(), poly3d));
    EXPECT_TRUE(Holds(Canvas.GetInserts(), insert));
    EXPECT_TRUE(Holds(Canvas.GetMeshSources(), insert));
    EXPECT_FALSE(Holds(Canvas.GetLines(), insert));
}

TEST_F(CanvasDocumentIndex, ListsAreRebuiltWhenMarkedDirty)
{
    auto surface = std::make_unique<test::TConcrete<TAECC_SURFACE>>(&Canvas);
    TDrawObject* added = surface.get();
    // Put in behind the index's back, then marked dirty as a load does.
    Canvas.Objects->Add(std::move(surface));
    Canvas.DocumentIndex->InvalidateKinds();
    EXPECT_TRUE(Holds(Canvas.GetSurfaces(), added));
}

TEST_F(CanvasDocumentIndex, CorridorsAreFoundByTheirAlignmentIgnoringCase)
{
    auto corridor = std::make_unique<test::TConcrete<TAECC_CORRIDOR>>(&Canvas);
    corridor->BaselineName = "Main Road";
    TDrawObject* added = Canvas.AddObject(std::move(corridor));
    EXPECT_EQ(Canvas.FindCorridorByAlignment("MAIN ROAD"), added);
    EXPECT_EQ(Canvas.FindCorridorByAlignment(""), nullptr);
    EXPECT_EQ(Canvas.FindCorridorByName("Corridor"), added);
}

TEST_F(CanvasDocumentIndex, ExtentsLeaveOutInvisibleObjects)
{
    TBoundingBox box;
    TCADLine* line = AddLine({1, 2, 0}, {5, 7, 0});
    ASSERT_TRUE(Canvas.GetDrawingExtents(box));
    EXPECT_DOUBLE_EQ(box.Min.x, 1.0);
    EXPECT_DOUBLE_EQ(box.Max.y, 7.0);
    line->Visible = false;
    Canvas.InvalidateExtents();
    EXPECT_FALSE(Canvas.GetDrawingExtents(box));
}

TEST_F(CanvasDocumentIndex, TheLastPointIsKeptValid)
{
    EXPECT_FALSE(Canvas.LastPointValid);
    Canvas.SetLastPoint({3, 4, 5});
    EXPECT_TRUE(Canvas.LastPointValid);
    EXPECT_DOUBLE_EQ(Canvas.LastPoint.z, 5.0);
}

} // namespace
} // namespace ordax
