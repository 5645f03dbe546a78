#pragma once

// The records of a user-interface theme: its colours, its layout metrics and
// the measure that tells a dark colour from a light one. Every owner-drawn
// control copies the colours at the start of a paint and scales the metrics
// (pixels at 96 per inch) to its form.

#include "core/render/UGraphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFont;
class QPalette;
class QWidget;

namespace ordax {

enum TZNThemeKind : int32_t { tkLight, tkDark, tkHighContrast };

struct TZNThemeColors {
    TColor Background = 0;
    TColor HeaderBackground = 0;
    TColor HeaderText = 0;
    TColor ActiveTabText = 0;
    TColor ActiveTabBackground = 0;
    TColor HotTabBackground = 0;
    TColor ActiveTabMarker = 0;
    TColor PanelBackground = 0;
    TColor GroupCaptionText = 0;
    TColor Separator = 0;
    TColor Text = 0;
    TColor DisabledText = 0;
    TColor HotBackground = 0;
    TColor PressedBackground = 0;
    TColor SelectedBackground = 0;
    TColor SelectedBorder = 0;
    TColor AppButtonBackground = 0;
    TColor AppButtonHotBackground = 0;
    TColor AppButtonText = 0;
    TColor QuickAccessBackground = 0;
    TColor QuickAccessText = 0;
    TColor Border = 0;
    TColor Accent = 0;
};

struct TZNThemeMetrics {
    int32_t QuickAccessHeight = 28;
    int32_t TabRowHeight = 32;
    int32_t PanelHeight = 86;
    int32_t GroupCaptionHeight = 16;
    int32_t Spacing = 6;
    int32_t LargeButtonMinWidth = 66;
    int32_t LargeButtonMaxWidth = 96;
    int32_t SmallItemHeight = 26;
    int32_t LargeIconSize = 32;
    int32_t SmallIconSize = 16;
    int32_t CornerRadius = 4;
    int32_t MenuBarHeight = 26;
};

// The metrics every theme starts with.
inline TZNThemeMetrics DefaultMetrics()
{
    return TZNThemeMetrics{};
}

class TZNTheme {
public:
    explicit TZNTheme(std::string name) : Name(std::move(name)) {}

    std::string Name;
    int32_t FontSize = 9;
    TZNThemeKind Kind = tkLight;
    TZNThemeColors Colors;
    TZNThemeMetrics Metrics = DefaultMetrics();
};

// (R × 30 + G × 59 + B × 11) div 100: 0 for black, 255 for white.
constexpr int32_t Luminance(TColor color)
{
    const int32_t rgb = ColorToRGB(color);
    return ((rgb & 0xFF) * 30 + ((rgb >> 8) & 0xFF) * 59 + ((rgb >> 16) & 0xFF) * 11) / 100;
}

using TZNThemeChangedEvent = std::function<void(TZNTheme* theme)>;

// The program's themes and the one in force. Eight built-in themes are
// registered on first use; "Corporate Light" is current until a caller
// chooses another. Controls register a listener under their own address and
// remove it when they are destroyed.
class TZNThemeService {
public:
    // Takes the theme; one of the same name (ignoring case) is replaced, and
    // the replacement is current when the old one was. A nameless theme is
    // dropped.
    static void RegisterTheme(std::unique_ptr<TZNTheme> theme);
    // Null when no theme carries the name; "Brevik" and "Brevik Dark" are
    // the old names of "Brevik Light" and "Brevik Silver".
    static TZNTheme* FindTheme(const std::string& name);
    static TZNTheme* CurrentTheme();
    // Makes a known theme current and tells the listeners; anything else is
    // ignored.
    static void SetCurrentTheme(const std::string& name);
    static std::vector<std::string> GetThemeNames();
    // One listener per owner; adding again replaces the handler.
    static void AddListener(const void* owner, TZNThemeChangedEvent handler);
    static void RemoveListener(const void* owner);
    static void NotifyListeners();
    // The first installed family of the usual UI fonts, else "default".
    static std::string UIFontName();
    // The font every themed control takes: UIFontName at the theme's size.
    static QFont UIFont(const TZNTheme& theme);
    // A window in the theme: background, text colour and UI font. Nothing
    // for a null window or without a current theme.
    static void ApplyToForm(QWidget* form);
    // Standard controls of the window and its children follow the current
    // theme through the Fusion style and a palette made from the theme.
    // Title bars belong to the window manager here: the palette is all a
    // dark theme can give them.
    static void ApplyWindowTheme(QWidget* control);
};

// Design pixels: v × dpi / 96 rounded half away from zero, as MulDiv
// rounds, for a pixel density above 48 (else 96).
int32_t ScaleDesignPixels(int32_t v, int32_t dpi);

// The palette of standard controls under a theme: windows in Background,
// edits in PanelBackground, text in Text, disabled text in DisabledText and
// selections in SelectedBackground.
QPalette ThemePalette(const TZNTheme& theme);

// Whether title bars and standard controls take their dark look: the
// luminance of Background below 128, whatever the theme's Kind says.
inline bool IsDarkWindowTheme(const TZNTheme& theme)
{
    return Luminance(theme.Colors.Background) < 128;
}

} // namespace ordax
