#include "core/render/UGL3DContext.h"

#include "support/GLTestDisplay.h"

#include <QOpenGLContext>
#include <gtest/gtest.h>

#include <cstring>

namespace ordax {
namespace {

class UGL3DContextGL : public test::OpenGLTest {
protected:
    void SetUp() override
    {
        OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Surface = test::MakeOffscreenSurface();
    }
    std::unique_ptr<QOffscreenSurface> Surface;
};

TEST_F(UGL3DContextGL, MakesCompatibilityContextOnSurfaceAndReleasesIt)
{
    TGL3DContext context;
    ASSERT_TRUE(context.Initialize(Surface.get())) << context.LastError;
    EXPECT_TRUE(context.Initialized);
    EXPECT_EQ(context.LastError, "");
    EXPECT_TRUE(context.OwnsRC);
    EXPECT_EQ(context.Wnd, Surface.get());
    EXPECT_NE(context.Functions, nullptr);
    ASSERT_NE(context.RC, nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), context.RC);
    // Mesa's compatibility profile is 4.x; the version string says so.
    EXPECT_GE(context.MajorVersion * 10 + context.MinorVersion, 33);
    EXPECT_EQ(context.MajorVersion, context.RC->format().majorVersion());

    context.Release();
    EXPECT_FALSE(context.Initialized);
    EXPECT_EQ(context.RC, nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    // Can be initialised again after a release.
    EXPECT_TRUE(context.Initialize(Surface.get())) << context.LastError;
}

TEST_F(UGL3DContextGL, AdoptsCurrentContextWithoutOwningIt)
{
    test::CurrentTestContext canvas;
    ASSERT_TRUE(canvas.IsCurrent());
    {
        TGL3DContext context;
        int madeCurrent = 0;
        context.OnMakeCurrent = [&] { ++madeCurrent; };
        ASSERT_TRUE(context.InitializeOnExistingContext(&canvas.Context)) << context.LastError;
        EXPECT_FALSE(context.OwnsRC);
        EXPECT_EQ(context.Wnd, nullptr);
        EXPECT_EQ(context.DC, canvas.Surface.get());
        context.MakeCurrent();
        EXPECT_EQ(madeCurrent, 1); // the owner's control binds its own target
    }
    // Gone with the adopter: neither deleted nor unbound.
    EXPECT_TRUE(canvas.Context.isValid());
    EXPECT_TRUE(canvas.IsCurrent());
}

TEST_F(UGL3DContextGL, AdoptingRequiresTheContextCurrent)
{
    test::CurrentTestContext canvas;
    canvas.Context.doneCurrent();
    TGL3DContext context;
    EXPECT_FALSE(context.InitializeOnExistingContext(&canvas.Context));
    EXPECT_EQ(context.LastError, "InitializeOnExistingContext: context is not current");
    EXPECT_EQ(context.RC, nullptr);
}

TEST_F(UGL3DContextGL, RefusesCoreProfileInTheCanvasCheckWords)
{
    QSurfaceFormat core = CanvasSurfaceFormat();
    core.setVersion(3, 3);
    core.setProfile(QSurfaceFormat::CoreProfile);
    test::CurrentTestContext canvas(core);
    ASSERT_TRUE(canvas.IsCurrent());

    TGL3DContext context;
    EXPECT_FALSE(context.InitializeOnExistingContext(&canvas.Context));
    EXPECT_NE(context.LastError.find("compatibility profile"), std::string::npos) << context.LastError;
    EXPECT_FALSE(context.Initialized);
    EXPECT_EQ(context.RC, nullptr);

    // The entry-point check alone finds no compatibility functions either.
    std::string error;
    EXPECT_FALSE(context.LoadGL33Functions(error));
    EXPECT_EQ(error, "GL 3.3 core function pointers unavailable");
    EXPECT_EQ(context.Functions, nullptr);
}

struct MissingEntryPoint {
    const char* Name;
    const char* Missing;
    const char* Error;
};

class UGL3DContextMissingEntryPoint : public UGL3DContextGL,
                                      public testing::WithParamInterface<MissingEntryPoint> {};

TEST_P(UGL3DContextMissingEntryPoint, FailsWithReasonAndLeavesNoContext)
{
    TGL3DContext context;
    context.EntryPointResolver = [](const char* name) -> TGLProc {
        if (std::strcmp(name, GetParam().Missing) == 0)
            return nullptr;
        return QOpenGLContext::currentContext()->getProcAddress(name);
    };
    EXPECT_FALSE(context.Initialize(Surface.get()));
    EXPECT_EQ(context.LastError, GetParam().Error);
    EXPECT_FALSE(context.Initialized);
    EXPECT_EQ(context.RC, nullptr);
    EXPECT_EQ(context.DC, nullptr);
    EXPECT_EQ(context.Wnd, nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    UGL3DContextGL, UGL3DContextMissingEntryPoint,
    testing::Values(
        MissingEntryPoint{"VertexArrays", "glGenVertexArrays", "glGenVertexArrays not loaded — VAO support missing"},
        MissingEntryPoint{"FirstFramebufferCall", "glIsRenderbuffer", "FBO function pointers unavailable — driver too old?"},
        MissingEntryPoint{"LastFramebufferCall", "glFramebufferTextureLayer",
                          "FBO function pointers unavailable — driver too old?"}),
    [](const testing::TestParamInfo<MissingEntryPoint>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ordax
