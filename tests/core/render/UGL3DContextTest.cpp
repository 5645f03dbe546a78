#include "core/render/UGL3DContext.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

struct VersionCase {
    const char* Name;
    const char* Text;
    int32_t Major;
    int32_t Minor;
};

class ParseGLVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(ParseGLVersionTest, ReadsLeadingDigits)
{
    int32_t major = 0;
    int32_t minor = 0;
    ParseGLVersion(GetParam().Text, major, minor);
    EXPECT_EQ(major, GetParam().Major);
    EXPECT_EQ(minor, GetParam().Minor);
}

INSTANTIATE_TEST_SUITE_P(
    UGL3DContext, ParseGLVersionTest,
    testing::Values(VersionCase{"Core330", "3.3.0 NVIDIA 535", 3, 3},
                    VersionCase{"Mesa46", "4.6 (Compatibility Profile) Mesa 23.0", 4, 6},
                    VersionCase{"NoDigitFirst", "OpenGL 4.5", 0, 0},
                    VersionCase{"NoPoint", "45", 0, 0},
                    VersionCase{"TwoCharacters", "4.", 0, 0},
                    VersionCase{"LetterAfterPoint", "4.x", 4, 0},
                    VersionCase{"Null", nullptr, 0, 0}),
    [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.Name); });

TEST(UGL3DContext, OperationsBeforeInitialisationDoNothing)
{
    TGL3DContext context;
    int calls = 0;
    context.OnMakeCurrent = [&] { ++calls; };
    context.OnSwapBuffers = [&] { ++calls; };
    context.MakeCurrent();
    context.SwapBuffers();
    context.Release();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(context.Initialized);
    EXPECT_EQ(context.RC, nullptr);
}

TEST(UGL3DContext, MissingSurfaceOrContextFailsWithReason)
{
    TGL3DContext context;
    EXPECT_FALSE(context.InitializeOnExistingContext(nullptr));
    EXPECT_EQ(context.LastError, "InitializeOnExistingContext: context is null");
    EXPECT_FALSE(context.Initialize(nullptr));
    EXPECT_EQ(context.LastError, "Initialize: surface is null");
    EXPECT_FALSE(context.Initialized);
    EXPECT_EQ(context.RC, nullptr);
    EXPECT_EQ(context.Wnd, nullptr);
    EXPECT_FALSE(context.OwnsRC);
}

} // namespace
} // namespace ordax
