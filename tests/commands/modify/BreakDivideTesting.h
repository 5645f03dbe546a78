#pragma once

// The editing fixture with BREAK, BREAKATPOINT, DIVIDE and MEASURE entered,
// and objects that are already part of the drawing.

#include "EditCommandTesting.h"
#include "commands/modify/UBreakCmd.h"
#include "commands/modify/UCmdModify2.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax::test {

class BreakDivideTest : public EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        RegisterModifyCommands(*Registry);
    }

    void ClearDrawing()
    {
        TDrawObjectRefList all;
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i)
            all.push_back(Canvas.Objects->Get(i));
        Canvas.RemoveObjects(all);
        Canvas.UndoManager->Clear();
    }
    TCADCircle* AddCircle(const TPoint3D& centre, double radius)
    {
        auto circle = std::make_unique<TCADCircle>(&Canvas);
        circle->AddPoint(centre);
        circle->Radius = radius;
        return Keep(std::move(circle));
    }
    TCADPolyline* AddPolyline(const std::vector<TPoint3D>& vertices, bool closed, const std::vector<double>& bulges = {})
    {
        auto polyline = std::make_unique<TCADPolyline>(&Canvas);
        for (const TPoint3D& p : vertices)
            polyline->AddVertex(p);
        for (size_t i = 0; i < bulges.size(); ++i)
            polyline->SetBulge(static_cast<int32_t>(i), bulges[i]);
        polyline->Closed = closed;
        return Keep(std::move(polyline));
    }
    // One answer per line, built answers included.
    void Run(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            Type(line);
    }
    static std::string At(double x, double y) { return fmt::format("{},{}", x, y); }
};

} // namespace ordax::test
