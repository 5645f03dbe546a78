#include "ui/zntheme.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <array>

namespace ordax {

namespace {

// One column per built-in theme, one row per colour field in record order;
// the values are written 0xRRGGBB as designers give them.
constexpr std::array<std::array<uint32_t, 8>, 23> BuiltInColors = {{
    {0xF5F6F8, 0xECF0F4, 0xF3F3F5, 0x202022, 0xFFFFFF, 0xECEFF3, 0xBCC2CA, 0x363E4C}, // Background
    {0xFFFFFF, 0x005A9E, 0xECECEE, 0x2B2B2E, 0x000000, 0xFFFFFF, 0x9CA4AE, 0x2E3642}, // HeaderBackground
    {0x444444, 0xD6E6F5, 0x3C3C3C, 0xC8C8C8, 0xFFFFFF, 0x606876, 0xF4F6F8, 0xC6CED8}, // HeaderText
    {0x0F6CBD, 0x005A9E, 0x202020, 0xFFFFFF, 0x000000, 0x1D273B, 0x1D273B, 0xFFFFFF}, // ActiveTabText
    {0xFFFFFF, 0xFFFFFF, 0xFAFAFA, 0x202022, 0xFFFFFF, 0xFFFFFF, 0xD6DAE0, 0x3B4453}, // ActiveTabBackground
    {0xF3F2F1, 0x106EB4, 0xE2E2E4, 0x3A3A3E, 0x282828, 0xF3F4F6, 0xACB2BA, 0x465060}, // HotTabBackground
    {0x0F6CBD, 0x005A9E, 0x447294, 0x5AAAF0, 0xFFDC00, 0xEE9827, 0xEE9827, 0xEE9827}, // ActiveTabMarker
    {0xFFFFFF, 0xFFFFFF, 0xF8F8F8, 0x202022, 0xFFFFFF, 0xFFFFFF, 0xCCD0D6, 0x3B4453}, // PanelBackground
    {0x605E5C, 0x465462, 0x5A5A5A, 0xAAAAAA, 0x000000, 0x6E7682, 0x3E4654, 0xBAC2CE}, // GroupCaptionText
    {0xE1DFDD, 0xD2DCE6, 0xD2D2D4, 0x444448, 0x000000, 0xE2E6EB, 0x9EA4AC, 0x586272}, // Separator
    {0x201F1E, 0x202830, 0x242424, 0xE6E6E6, 0x000000, 0x1D273B, 0x1D273B, 0xE6EAF0}, // Text
    {0xA19F9D, 0x96A0AA, 0x969696, 0x78787C, 0x5A5A5A, 0xA0A6B0, 0x6C7480, 0x929AA6}, // DisabledText
    {0xF3F2F1, 0xE8F0F8, 0xE6E6E8, 0x3A3A3E, 0xFFF8B4, 0xFFF4E2, 0xE0D8C6, 0x4C5666}, // HotBackground
    {0xEDEBE9, 0xD6E4F2, 0xDCDCDE, 0x46464A, 0xFFDC00, 0xFFE8C4, 0xD2C4A8, 0x282E3A}, // PressedBackground
    {0xE1ECF7, 0xD6E4F2, 0xDEE8F0, 0x284664, 0xFFF8B4, 0xFFF4E2, 0xE4D2B0, 0x5C4E34}, // SelectedBackground
    {0x0F6CBD, 0x005A9E, 0x447294, 0x5AAAF0, 0x000000, 0xEE9827, 0xEE9827, 0xEE9827}, // SelectedBorder
    {0x0F6CBD, 0x00457E, 0x447294, 0x0F6CBD, 0xFFDC00, 0x1D273B, 0x1D273B, 0x1D273B}, // AppButtonBackground
    {0x0C5A9E, 0x003866, 0x36607E, 0x1C7ACC, 0xFFF078, 0xEE9827, 0xEE9827, 0xEE9827}, // AppButtonHotBackground
    {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, // AppButtonText
    {0xFFFFFF, 0x005A9E, 0xECECEE, 0x2B2B2E, 0x000000, 0xFFFFFF, 0xA6AEB8, 0x2E3642}, // QuickAccessBackground
    {0x323130, 0xFFFFFF, 0x282828, 0xDCDCDC, 0xFFFFFF, 0x1D273B, 0x1D273B, 0xE6EAF0}, // QuickAccessText
    {0xE1DFDD, 0xBECDD8, 0xC8C8CA, 0x444448, 0x000000, 0xD6DCE4, 0x8A929C, 0x606A7A}, // Border
    {0x0F6CBD, 0x005A9E, 0x447294, 0x5AAAF0, 0xFFDC00, 0xEE9827, 0xEE9827, 0xEE9827}, // Accent
}};
constexpr std::array<const char*, 8> BuiltInNames = {"Corporate Light", "Corporate Blue", "Corporate Silver", "Corporate Dark", "Corporate Contrast", "Brevik Light", "Brevik Silver", "Brevik Gray"};
constexpr std::array<TZNThemeKind, 8> BuiltInKinds = {tkLight, tkLight, tkLight, tkDark, tkHighContrast, tkLight, tkDark, tkDark};
constexpr std::array<TColor TZNThemeColors::*, 23> ColorFields = {
    &TZNThemeColors::Background,
    &TZNThemeColors::HeaderBackground,
    &TZNThemeColors::HeaderText,
    &TZNThemeColors::ActiveTabText,
    &TZNThemeColors::ActiveTabBackground,
    &TZNThemeColors::HotTabBackground,
    &TZNThemeColors::ActiveTabMarker,
    &TZNThemeColors::PanelBackground,
    &TZNThemeColors::GroupCaptionText,
    &TZNThemeColors::Separator,
    &TZNThemeColors::Text,
    &TZNThemeColors::DisabledText,
    &TZNThemeColors::HotBackground,
    &TZNThemeColors::PressedBackground,
    &TZNThemeColors::SelectedBackground,
    &TZNThemeColors::SelectedBorder,
    &TZNThemeColors::AppButtonBackground,
    &TZNThemeColors::AppButtonHotBackground,
    &TZNThemeColors::AppButtonText,
    &TZNThemeColors::QuickAccessBackground,
    &TZNThemeColors::QuickAccessText,
    &TZNThemeColors::Border,
    &TZNThemeColors::Accent};

TColor FromDesignerRGB(uint32_t rgb)
{
    return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

bool SameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

struct TListener {
    const void* Owner;
    TZNThemeChangedEvent Handler;
};

struct TThemeState {
    std::vector<std::unique_ptr<TZNTheme>> Themes;
    std::vector<TListener> Listeners;
    TZNTheme* Current = nullptr;
    bool BuiltInsAdded = false;
};

// The state, with the built-in themes registered on first use; the first,
// "Corporate Light", becomes current.
TThemeState& State()
{
    static TThemeState state;
    if (!state.BuiltInsAdded) {
        state.BuiltInsAdded = true;
        for (size_t t = 0; t < BuiltInNames.size(); ++t) {
            auto theme = std::make_unique<TZNTheme>(BuiltInNames[t]);
            theme->Kind = BuiltInKinds[t];
            for (size_t f = 0; f < ColorFields.size(); ++f)
                theme->Colors.*ColorFields[f] = FromDesignerRGB(BuiltInColors[f][t]);
            TZNThemeService::RegisterTheme(std::move(theme));
        }
    }
    return state;
}

} // namespace

void TZNThemeService::RegisterTheme(std::unique_ptr<TZNTheme> theme)
{
    if (!theme || theme->Name.empty())
        return;
    TThemeState& state = State();
    TZNTheme* added = theme.get();
    const auto old = std::find_if(state.Themes.begin(), state.Themes.end(),
                                  [&](const auto& t) { return SameName(t->Name, added->Name); });
    if (old != state.Themes.end()) {
        if (state.Current == old->get())
            state.Current = added;
        state.Themes.erase(old);
    }
    state.Themes.push_back(std::move(theme));
    if (!state.Current)
        state.Current = added;
}

TZNTheme* TZNThemeService::FindTheme(const std::string& name)
{
    const std::string wanted = SameName(name, "Brevik")        ? "Brevik Light"
                               : SameName(name, "Brevik Dark") ? "Brevik Silver"
                                                               : name;
    for (const auto& theme : State().Themes)
        if (SameName(theme->Name, wanted))
            return theme.get();
    return nullptr;
}

TZNTheme* TZNThemeService::CurrentTheme()
{
    TThemeState& state = State();
    if (!state.Current && !state.Themes.empty())
        state.Current = state.Themes.front().get();
    return state.Current;
}

void TZNThemeService::SetCurrentTheme(const std::string& name)
{
    TZNTheme* theme = FindTheme(name);
    if (!theme || theme == State().Current)
        return;
    State().Current = theme;
    NotifyListeners();
}

std::vector<std::string> TZNThemeService::GetThemeNames()
{
    std::vector<std::string> names;
    for (const auto& theme : State().Themes)
        names.push_back(theme->Name);
    return names;
}

void TZNThemeService::AddListener(const void* owner, TZNThemeChangedEvent handler)
{
    if (!handler)
        return;
    RemoveListener(owner);
    State().Listeners.push_back(TListener{owner, std::move(handler)});
}

void TZNThemeService::RemoveListener(const void* owner)
{
    auto& listeners = State().Listeners;
    std::erase_if(listeners, [&](const TListener& l) { return l.Owner == owner; });
}

void TZNThemeService::NotifyListeners()
{
    TThemeState& state = State();
    TZNTheme* theme = CurrentTheme();
    // A handler may destroy other listeners' controls: each owner is looked
    // up again before its call, so a removed listener is never called.
    std::vector<const void*> owners;
    for (const TListener& l : state.Listeners)
        owners.push_back(l.Owner);
    for (const void* owner : owners) {
        const auto it = std::find_if(state.Listeners.begin(), state.Listeners.end(),
                                     [&](const TListener& l) { return l.Owner == owner; });
        if (it == state.Listeners.end())
            continue;
        const TZNThemeChangedEvent handler = it->Handler;
        handler(theme);
    }
}

std::string TZNThemeService::UIFontName()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return "Segoe UI";
    const QStringList families = QFontDatabase::families();
    for (const char* candidate : {"Segoe UI", "Liberation Sans", "Nimbus Sans", "DejaVu Sans", "Cantarell", "Ubuntu",
                                  "Helvetica Neue", "Helvetica", "Lucida Grande"})
        if (families.contains(QString::fromLatin1(candidate), Qt::CaseInsensitive))
            return candidate;
    return "default";
}

QFont TZNThemeService::UIFont(const TZNTheme& theme)
{
    QFont font(QString::fromStdString(UIFontName()));
    font.setPointSize(theme.FontSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void TZNThemeService::ApplyToForm(QWidget* form)
{
    const TZNTheme* theme = CurrentTheme();
    if (form == nullptr || theme == nullptr)
        return;
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, ToQColor(theme->Colors.Background));
    palette.setColor(QPalette::WindowText, ToQColor(theme->Colors.Text));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFont(UIFont(*theme));
}

int32_t ScaleDesignPixels(int32_t v, int32_t dpi)
{
    if (dpi <= 48)
        dpi = 96;
    const int64_t product = int64_t(v) * dpi;
    return static_cast<int32_t>(product >= 0 ? (product + 48) / 96 : (product - 48) / 96);
}

QPalette ThemePalette(const TZNTheme& theme)
{
    const TZNThemeColors& c = theme.Colors;
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = ToQColor(disabled ? c.DisabledText : c.Text);
        palette.setColor(group, QPalette::Window, ToQColor(c.Background));
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, ToQColor(c.PanelBackground));
        palette.setColor(group, QPalette::AlternateBase, ToQColor(c.HeaderBackground));
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, ToQColor(c.HeaderBackground));
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::ToolTipBase, ToQColor(c.PanelBackground));
        palette.setColor(group, QPalette::ToolTipText, ToQColor(c.Text));
        palette.setColor(group, QPalette::PlaceholderText, ToQColor(c.DisabledText));
        palette.setColor(group, QPalette::Highlight, ToQColor(c.SelectedBackground));
        palette.setColor(group, QPalette::HighlightedText, text);
        palette.setColor(group, QPalette::Link, ToQColor(c.Accent));
        palette.setColor(group, QPalette::Mid, ToQColor(c.Separator));
        palette.setColor(group, QPalette::Dark, ToQColor(c.Border));
    }
    return palette;
}

void TZNThemeService::ApplyWindowTheme(QWidget* control)
{
    const TZNTheme* theme = CurrentTheme();
    if (control == nullptr || theme == nullptr)
        return;
    // One style for every window: the platform's own style may ignore
    // palettes, Fusion draws standard controls from them.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        app != nullptr && app->style()->name().compare("fusion", Qt::CaseInsensitive) != 0) {
        if (QStyle* fusion = QStyleFactory::create("Fusion"))
            QApplication::setStyle(fusion);
    }
    // Children without a palette of their own inherit it.
    control->setPalette(ThemePalette(*theme));
}

} // namespace ordax
