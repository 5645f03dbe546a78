#include "ui/zntheme.h"

#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

// Leaves the program's current theme as it found it.
class ThemeService : public ::testing::Test {
protected:
    ~ThemeService() override { TZNThemeService::SetCurrentTheme(Saved); }
    std::string Saved = TZNThemeService::CurrentTheme()->Name;
};

TEST_F(ThemeService, BuiltInThemesInTheirOrder)
{
    const std::vector<std::string> names = TZNThemeService::GetThemeNames();
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(names[0], "Corporate Light");
    EXPECT_EQ(names[7], "Brevik Gray");
    const TZNTheme* gray = TZNThemeService::FindTheme("Brevik Gray");
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->Kind, tkDark);
    EXPECT_EQ(gray->Colors.Background, 0x4C3E36) << "363E4C with red in the low byte";
    EXPECT_EQ(gray->Metrics.PanelHeight, 86);
    EXPECT_EQ(gray->FontSize, 9);
}

TEST_F(ThemeService, LookupIgnoresCaseAndKnowsOldNames)
{
    EXPECT_EQ(TZNThemeService::FindTheme("corporate dark")->Name, "Corporate Dark");
    EXPECT_EQ(TZNThemeService::FindTheme("Brevik Dark")->Name, "Brevik Silver");
    EXPECT_EQ(TZNThemeService::FindTheme("Brevik")->Name, "Brevik Light");
    EXPECT_EQ(TZNThemeService::FindTheme("No such theme"), nullptr);
}

TEST_F(ThemeService, OnlyAnEffectiveChangeNotifies)
{
    int a = 0;
    int b = 0;
    TZNThemeService::AddListener(&a, [&](TZNTheme*) { ++a; });
    TZNThemeService::AddListener(&a, [&](TZNTheme*) { ++a; }); // one listener per owner
    TZNThemeService::AddListener(&b, [&](TZNTheme* theme) {
        ++b;
        EXPECT_EQ(theme, TZNThemeService::CurrentTheme());
    });
    TZNThemeService::SetCurrentTheme(Saved);
    TZNThemeService::SetCurrentTheme("No such theme");
    EXPECT_EQ(a + b, 0);
    TZNThemeService::SetCurrentTheme(Saved == "Corporate Dark" ? "Brevik Gray" : "Corporate Dark");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    TZNThemeService::RemoveListener(&a);
    TZNThemeService::RemoveListener(&b);
    TZNThemeService::RemoveListener(&b); // harmless
}

TEST_F(ThemeService, ListenerRemovedDuringNotificationIsNotCalled)
{
    int first = 0;
    int second = 0;
    int third = 0;
    TZNThemeService::AddListener(&first, [&](TZNTheme*) {
        ++first;
        TZNThemeService::RemoveListener(&second); // as if its control were destroyed
    });
    TZNThemeService::AddListener(&second, [&](TZNTheme*) { ++second; });
    TZNThemeService::AddListener(&third, [&](TZNTheme*) { ++third; });
    TZNThemeService::NotifyListeners();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 1);
    TZNThemeService::RemoveListener(&first);
    TZNThemeService::RemoveListener(&third);
}

TEST(ThemeLuminance, WeighsTheThreeComponents)
{
    EXPECT_EQ(Luminance(0xFFFFFF), 255);
    EXPECT_EQ(Luminance(0x000000), 0);
    EXPECT_EQ(Luminance(0xCAC2BC), 193) << "Brevik Silver's background BCC2CA";
}

} // namespace
} // namespace ordax
