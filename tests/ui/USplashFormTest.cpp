// The splash screen: the step's text and the bar's target, the two waits
// before it goes, and the scene the environment picks.

#include "ui/USplashForm.h"

#include "support/EnvironmentScope.h"
#include "ui/main/UStartup.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ordax {
namespace {

using namespace std::chrono_literals;

TEST(SplashForm, StatusKeepsItsTextForReadyAndClampsThePercentage)
{
    TSplashForm splash;
    EXPECT_EQ(splash.StatusText(), "Initializing...");
    splash.SetStatus("Loading settings...", 10);
    EXPECT_EQ(splash.StatusText(), "Loading settings...");
    EXPECT_EQ(splash.TargetPercent(), 10);
    splash.SetStatus("Ready", 100);
    EXPECT_EQ(splash.StatusText(), "Loading settings...");
    splash.SetStatus("Too far", 250);
    EXPECT_EQ(splash.TargetPercent(), 100);
    splash.SetStatus("Backwards", -5);
    EXPECT_EQ(splash.TargetPercent(), 0);
}

TEST(SplashForm, StaysTheMinimumTimeAndAMomentAfterItsBarIsFull)
{
    TSplashForm splash;
    splash.show();
    splash.SetStatus("Creating drawing...", 90);
    splash.FinishAndWait(600);
    const auto now = TSplashForm::TClock::now();
    EXPECT_EQ(splash.ShownPercent(), 100);
    ASSERT_NE(splash.FullSince(), TSplashForm::TClock::time_point{});
    EXPECT_GE(now - splash.CreatedAt(), 600ms);
    EXPECT_GE(now - splash.FullSince(), 400ms) << "the full bar is seen before the splash goes";
}

TEST(SplashForm, AnEndingProgramStopsBothWaitsAtOnce)
{
    TSplashForm splash;
    splash.Terminating = [] { return true; };
    splash.FinishAndWait(60 * 60 * 1000);
    EXPECT_LT(splash.ShownPercent(), 100) << "the bar was not run to full";
}

TEST(SplashForm, ClosingTheSplashEndsTheWait)
{
    TSplashForm splash;
    splash.show();
    splash.close();
    splash.FinishAndWait(60 * 60 * 1000);
    SUCCEED() << "returned without waiting the hour";
    EXPECT_TRUE(splash.Terminating());
}

TEST(SplashForm, TheEnvironmentPicksOneOfTenScenes)
{
    const struct {
        const char* Value;
        int32_t Scene;
    } cases[] = {{"A", 0}, {"c", 2}, {"J", 9}, {"K", 0}, {"", 0}, {"AB", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value != nullptr ? c.Value : "(unset)");
        EXPECT_EQ(SplashSceneOf(c.Value), c.Scene);
    }
    test::TEnvironmentScope environment;
    environment.Set("ORDAX_SPLASH", "e");
    EXPECT_EQ(TSplashForm().Scene(), 4);
}

TEST(SplashForm, TestsMayShortenTheMinimumButNeverLengthenIt)
{
    const struct {
        const char* Value;
        int32_t Minimum;
    } cases[] = {{nullptr, 3000}, {"0", 0}, {"250", 250}, {"9000", 3000}, {"-1", 3000}, {"soon", 3000}, {"", 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value != nullptr ? c.Value : "(unset)");
        test::TEnvironmentScope environment;
        environment.Set("ORDAX_SPLASH_MINIMUM_MS", c.Value != nullptr ? std::optional<std::string>(c.Value)
                                                                      : std::nullopt);
        EXPECT_EQ(SplashMinimumMs(), c.Minimum);
    }
}

} // namespace
} // namespace ordax
