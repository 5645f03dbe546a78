#include "core/render/UPlotRendering.h"

#include <gtest/gtest.h>

#include <thread>

namespace ordax {
namespace {

TEST(PlotRendering, ScopeMarksThisThreadAndSuppressesFieldBackgrounds)
{
    EXPECT_FALSE(PlotRenderingFlag);
    EXPECT_FALSE(FieldBackgroundsSuppressed());
    {
        TPlotRenderingScope outer;
        {
            TPlotRenderingScope inner;
            EXPECT_TRUE(PlotRenderingFlag);
        }
        // The inner scope puts back what the outer one set.
        EXPECT_TRUE(PlotRenderingFlag);
        EXPECT_TRUE(FieldBackgroundsSuppressed());
        bool otherThread = true;
        std::thread([&otherThread] { otherThread = PlotRenderingFlag; }).join();
        EXPECT_FALSE(otherThread);
    }
    EXPECT_FALSE(PlotRenderingFlag);
    EXPECT_FALSE(FieldBackgroundsSuppressed());
}

TEST(PlotRendering, ScopeUnwindsWhenRenderingFails)
{
    try {
        TPlotRenderingScope plot;
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(PlotRenderingFlag);
    EXPECT_FALSE(FieldBackgroundsSuppressed());
}

} // namespace
} // namespace ordax
