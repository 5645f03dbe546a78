#pragma once

// The editing fixture with the second editing group registered and helpers
// that put arcs and polylines into the drawing and read vertices back.

#include "EditCommandTesting.h"

#include "commands/modify/UCmdModify2.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"
#include "support/PolylineBuilding.h"

#include <vector>

namespace ordax::test {

class PolylineCommandTest : public EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        RegisterModifyCommands(*Registry);
    }

    // Objects already part of the drawing: no undo record of their own.
    TCADArc* AddArc(const TPoint3D& start, const TPoint3D& middle, const TPoint3D& end)
    {
        auto arc = std::make_unique<TCADArc>(&Canvas);
        arc->AddPoint(start);
        arc->AddPoint(middle);
        arc->AddPoint(end);
        arc->RecalcBounds();
        return static_cast<TCADArc*>(Placed(std::move(arc)));
    }
    TCADPolyline* AddPolyline(const std::vector<TPoint3D>& points, const std::vector<double>& bulges = {},
                              bool closed = false)
    {
        return static_cast<TCADPolyline*>(Placed(MakePolyline(points, bulges, closed, &Canvas)));
    }
    TCAD3DPolyline* Add3DPolyline(const std::vector<TPoint3D>& points)
    {
        auto polyline = std::make_unique<TCAD3DPolyline>(&Canvas);
        polyline->SetVertices(points);
        return static_cast<TCAD3DPolyline*>(Placed(std::move(polyline)));
    }
    TDrawObject* Placed(std::unique_ptr<TDrawObject> object)
    {
        TDrawObject* added = Canvas.AddObject(std::move(object));
        Canvas.UndoManager->Clear();
        return added;
    }
    bool InDrawing(const TDrawObject* object) const
    {
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i)
            if (Canvas.Objects->Get(i) == object)
                return true;
        return false;
    }
    static std::vector<TPoint3D> Vertices(const TDrawObject& object)
    {
        std::vector<TPoint3D> points;
        for (int32_t i = 0; i < object.PointCount(); ++i)
            points.push_back(object.GetPoint(i));
        return points;
    }
    static void ExpectPoints(const std::vector<TPoint3D>& actual, const std::vector<TPoint3D>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectPointNear(actual[i], expected[i]);
        }
    }
};

} // namespace ordax::test
