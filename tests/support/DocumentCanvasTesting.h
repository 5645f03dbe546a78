#pragma once

// A canvas that is never shown, with a 400 by 300 view of the world window
// 0..40 by 0..30 (10 pixels per unit), for tests of the document operations:
// adding and removing objects, picking and selecting by screen points.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax::test {

class DocumentCanvasTest : public testing::Test {
protected:
    TCADCanvas Canvas;
    std::vector<std::string> Messages;
    int32_t SelectionEvents = 0;

    void SetUp() override
    {
        Canvas.resize(400, 300);
        Canvas.SetRulerVisible(false);
        Canvas.View.Left = 0.0;
        Canvas.View.Right = 40.0;
        Canvas.View.Bottom = 0.0;
        Canvas.View.Top = 30.0;
        Canvas.FitViewToClient();
        Canvas.OnMessage = [this](TCADCanvas&, const std::string& msg, TGraphicsColor, bool) {
            Messages.push_back(msg);
        };
        Canvas.OnSelectionChanged = [this](TCADCanvas&, const TDrawObjectRefList&) { ++SelectionEvents; };
    }
    TCADLine* AddLine(const TPoint3D& a, const TPoint3D& b)
    {
        return static_cast<TCADLine*>(Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, a, b)));
    }
    TCADCircle* AddCircle(const TPoint3D& centre, double radius)
    {
        return static_cast<TCADCircle*>(Canvas.AddObject(std::make_unique<TCADCircle>(&Canvas, centre, radius)));
    }
    TPoint Pixel(const TPoint3D& world) const { return Canvas.WorldToScreen(world); }
    // The handles of the drawing in drawing order.
    std::vector<std::string> Handles() const
    {
        std::vector<std::string> handles;
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i)
            handles.push_back(Canvas.Objects->Get(i)->handle);
        return handles;
    }
};

} // namespace ordax::test
