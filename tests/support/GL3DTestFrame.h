#pragma once

// A 3D renderer on the hidden test surface, for tests that draw frames and
// read the pixels back. The frame is 64 x 64 pixels at 4 pixels per unit in
// plan view: world (x, y) about the target lands in pixel column
// floor(32 + 4x), row floor(32 - 4y) from the top.

#include "core/model/UGeometry.h"
#include "core/render/UCAD3DRenderContext.h"
#include "core/render/UGL3DContext.h"
#include "support/GLTestSurface.h"

#include <QImage>
#include <QOpenGLContext>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordax::test {

class GL3DFrameTest : public testing::Test {
protected:
    static constexpr int32_t Size = 64;
    static constexpr double Scale = 4.0;

    void SetUp() override
    {
        Surface = std::make_unique<TGLTestSurface>(Size, Size);
        if (!Surface->Unavailable().empty())
            GTEST_SKIP() << Surface->Unavailable();
        Context.OnMakeCurrent = [this] { Surface->MakeCurrent(); };
        ASSERT_TRUE(Context.InitializeOnExistingContext(QOpenGLContext::currentContext())) << Context.LastError;
        RC = std::make_unique<TGL3DRC>(&Context);
        std::string error;
        ASSERT_TRUE(RC->Initialize(nullptr, Size, Size, error)) << error;
    }

    void TearDown() override
    {
        // Its GL objects go while the context is current.
        RC.reset();
        Surface.reset();
    }

    static TCADCamera PlanCamera(const TPoint3D& target = ZeroPoint)
    {
        TCADCamera camera;
        camera.Target = target;
        return camera;
    }

    // Background 0.1, 0.2, 0.3: 26, 51, 77 in the frame.
    void Begin(int32_t style, const TCADCamera& camera = PlanCamera())
    {
        TLightArray lights;
        TGL3DRC::DefaultLights(lights);
        RC->BeginFrame(camera, lights, style, 0.1, 0.2, 0.3, 60.0, {}, 0.0, 0.0, pmOrthographic, Scale, Scale);
    }

    QImage End()
    {
        RC->EndFrame();
        return Surface->Grab();
    }

    static bool IsColor(const QImage& image, int32_t x, int32_t y, int32_t r, int32_t g, int32_t b,
                        int32_t tolerance = 1)
    {
        return std::abs(RedAt(image, x, y) - r) <= tolerance && std::abs(GreenAt(image, x, y) - g) <= tolerance
            && std::abs(BlueAt(image, x, y) - b) <= tolerance;
    }

    static std::string Describe(const QImage& image, int32_t x, int32_t y)
    {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(RedAt(image, x, y))
            + ", " + std::to_string(GreenAt(image, x, y)) + ", " + std::to_string(BlueAt(image, x, y));
    }

    std::unique_ptr<TGLTestSurface> Surface;
    TGL3DContext Context;
    std::unique_ptr<TGL3DRC> RC;
};

} // namespace ordax::test
