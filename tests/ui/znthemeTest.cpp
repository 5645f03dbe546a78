#include "ui/zntheme.h"

#include "core/render/UGraphics.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QStyle>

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

namespace ordax {
namespace {

// Title bars follow the luminance of the background, not the theme's kind.
TEST(ThemeWindowLook, DarknessFollowsBackgroundLuminance)
{
    const struct {
        const char* Theme;
        bool Dark;
    } cases[] = {{"Corporate Contrast", false}, {"Brevik Silver", false}, {"Brevik Gray", true}, {"Corporate Dark", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Theme);
        const TZNTheme* theme = TZNThemeService::FindTheme(c.Theme);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(IsDarkWindowTheme(*theme), c.Dark);
    }
}

TEST_F(ThemeService, WindowThemeGivesStandardControlsThePalette)
{
    TZNThemeService::SetCurrentTheme("Brevik Gray");
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    TZNThemeService::ApplyWindowTheme(&window);
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    const TZNTheme* gray = TZNThemeService::CurrentTheme();
    EXPECT_EQ(window.palette().color(QPalette::Window), ToQColor(gray->Colors.Background));
    EXPECT_EQ(edit->palette().color(QPalette::Base), ToQColor(gray->Colors.PanelBackground));
    EXPECT_EQ(edit->palette().color(QPalette::Text), ToQColor(gray->Colors.Text));
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Text), ToQColor(gray->Colors.DisabledText));
}

TEST_F(ThemeService, FormTakesBackgroundTextAndFont)
{
    TZNThemeService::SetCurrentTheme("Corporate Blue");
    QWidget form;
    TZNThemeService::ApplyToForm(&form);
    const TZNTheme* blue = TZNThemeService::CurrentTheme();
    EXPECT_EQ(form.palette().color(QPalette::Window), ToQColor(blue->Colors.Background));
    EXPECT_EQ(form.palette().color(QPalette::WindowText), ToQColor(blue->Colors.Text));
    EXPECT_EQ(form.font().pointSize(), 9);
    TZNThemeService::ApplyToForm(nullptr); // harmless
}

} // namespace
} // namespace ordax
