#include "ui/ribbon/znribbon.h"

#include "ui/ribbon/znribbondraw.h"
#include "ui/zntheme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ordax {

namespace {

// n × numerator / denominator, rounded to nearest with halves away from zero.
int32_t MulDiv(int32_t n, int32_t numerator, int32_t denominator)
{
    const int64_t product = static_cast<int64_t>(n) * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int32_t>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// Keeps the metrics of the last font asked for: a layout measures many texts
// in one font.
int32_t FontWidth(const QFont& font, const std::string& text)
{
    static std::optional<QFont> lastFont;
    static std::optional<QFontMetrics> metrics;
    if (!lastFont || *lastFont != font) {
        lastFont = font;
        metrics.emplace(font);
    }
    return metrics->horizontalAdvance(QString::fromStdString(text));
}

} // namespace

TZNRibbon::TZNRibbon(QWidget* parent) : QWidget(parent), FMeasurer(FontWidth)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(480, 162);
    ApplyThemeFont();
    TZNThemeService::AddListener(this, [this](TZNTheme*) { ThemeChanged(); });
    UpdateLayout();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

TZNRibbon::~TZNRibbon()
{
    FDestroying = true;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    TZNThemeService::RemoveListener(this);
    CloseItemDrop();
    ClosePopup();
    // The items own their editors, which are children of this window: they go
    // before the window deletes its children.
    FTabs.Clear();
    FQuickAccess.Clear();
}

// ---- properties

QMenu* TZNRibbon::Menu() const
{
    return FMenu.data();
}

void TZNRibbon::SetMenu(QMenu* menu)
{
    if (FMenu == menu)
        return;
    FMenu = menu;
    UpdateLayout();
}

void TZNRibbon::SetThemeName(const std::string& name)
{
    if (!StoreIfDifferent(FThemeName, name))
        return;
    ApplyThemeFont();
    UpdateLayout();
}

void TZNRibbon::SetUseThemeFont(bool value)
{
    if (!StoreIfDifferent(FUseThemeFont, value))
        return;
    ApplyThemeFont();
    UpdateLayout();
}

void TZNRibbon::SetAutoSize(bool value)
{
    if (!StoreIfDifferent(FAutoSize, value))
        return;
    if (!FAutoSize) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    UpdateLayout();
}

void TZNRibbon::SetActiveTabIndex(int32_t index)
{
    index = std::max(index, 0);
    if (index >= FTabs.Count())
        index = std::max(FTabs.Count() - 1, 0);
    if (index == FActiveTabIndex)
        return;
    FActiveTabIndex = index;
    FLayoutValid = false;
    UpdateLayout();
    if (OnTabChanged)
        OnTabChanged(this);
}

void TZNRibbon::SetTextMeasurer(TZNTextMeasurer measurer)
{
    FMeasurer = measurer ? std::move(measurer) : TZNTextMeasurer(FontWidth);
    ForgetCachedMetrics();
    UpdateLayout();
}

void TZNRibbon::SetFormPPI(int32_t ppi)
{
    if (StoreIfDifferent(FFormPPI, ppi))
        UpdateLayout();
}

// ---- structure

void TZNRibbon::BeginUpdate()
{
    ++FUpdateCount;
}

void TZNRibbon::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0)
        UpdateLayout();
}

void TZNRibbon::UpdateLayout()
{
    if (FDestroying)
        return;
    FLayoutValid = false;
    ForgetCachedMetrics();
    if (FUpdateCount > 0)
        return;
    updateGeometry();
    if (FAutoSize)
        setFixedHeight(RibbonHeight());
    update();
}

void TZNRibbon::SelectFirstVisibleTab()
{
    for (int32_t i = 0; i < FTabs.Count(); ++i)
        if (FTabs[i]->Visible()) {
            SetActiveTabIndex(i);
            return;
        }
}

void TZNRibbon::ThemeChanged()
{
    if (FDestroying)
        return;
    ApplyThemeFont();
    UpdateLayout();
}

void TZNRibbon::ApplyThemeFont()
{
    const TZNTheme* theme = Theme();
    if (!FUseThemeFont || !theme)
        return;
    QFont themed = font();
    const std::string family = TZNThemeService::UIFontName();
    if (family != "default" && themed.family().toStdString() != family)
        themed.setFamily(QString::fromStdString(family));
    if (themed.pointSize() != theme->FontSize && theme->FontSize > 0)
        themed.setPointSize(theme->FontSize);
    themed.setHintingPreference(QFont::PreferFullHinting);
    if (themed != font())
        setFont(themed);
}

// ---- theme, resolution and images

TZNTheme* TZNRibbon::Theme() const
{
    if (!FThemeName.empty())
        if (TZNTheme* named = TZNThemeService::FindTheme(FThemeName))
            return named;
    return TZNThemeService::CurrentTheme();
}

int32_t TZNRibbon::FormPPI() const
{
    const int32_t ppi = FFormPPI > 0 ? FFormPPI : logicalDpiY();
    return ppi < 48 ? 96 : ppi;
}

void TZNRibbon::ForgetCachedMetrics() const
{
    FCachedPPI = 0;
    FCachedTextFont.reset();
    FCachedWidths.clear();
}

int32_t TZNRibbon::EffectivePPI() const
{
    if (FCachedPPI > 0)
        return FCachedPPI;
    int32_t ppi = FormPPI();
    const TZNTheme* theme = Theme();
    const int32_t fontSize = font().pointSize();
    if (theme && theme->FontSize > 0 && fontSize > 0)
        ppi = std::max(ppi, MulDiv(fontSize, FormPPI(), theme->FontSize));
    FCachedPPI = ppi;
    return ppi;
}

int32_t TZNRibbon::Scale(int32_t n) const
{
    if (n <= 0)
        return 0;
    return std::max(MulDiv(n, EffectivePPI(), 96), 1);
}

QFont TZNRibbon::TextFont() const
{
    if (FCachedTextFont)
        return *FCachedTextFont;
    QFont text = font();
    if (text.pointSize() > 0)
        text.setPixelSize(MulDiv(text.pointSize(), FormPPI(), 72));
    FCachedTextFont = text;
    return text;
}

int32_t TZNRibbon::TextWidth(const std::string& text) const
{
    if (text.empty())
        return 0;
    if (!FCachedTextFont)
        TextFont();
    const auto known = FCachedWidths.find(text);
    if (known != FCachedWidths.end())
        return known->second;
    const int32_t width = FMeasurer(*FCachedTextFont, text);
    FCachedWidths.emplace(text, width);
    return width;
}

TZNRibbonTab* TZNRibbon::ActiveTab() const
{
    return FTabs.At(FActiveTabIndex);
}

TZNRibbonGroup* TZNRibbon::GroupAt(int32_t tabIndex, int32_t groupIndex) const
{
    const TZNRibbonTab* tab = FTabs.At(tabIndex);
    return tab ? tab->Groups().At(groupIndex) : nullptr;
}

bool TZNRibbon::IsDarkBackground() const
{
    const TZNTheme* theme = Theme();
    return theme && Luminance(theme->Colors.PanelBackground) < 140;
}

const TZNImageList* TZNRibbon::CurrentImages() const
{
    return IsDarkBackground() && FDarkImages ? FDarkImages : FImages;
}

const TZNImageList* TZNRibbon::CurrentLargeImages() const
{
    return IsDarkBackground() && FDarkLargeImages ? FDarkLargeImages : FLargeImages;
}

bool TZNRibbon::IsFieldItem(const TZNRibbonItem* item)
{
    if (!item)
        return false;
    switch (item->Kind()) {
    case ikCheckBox:
    case ikCombo:
    case ikEdit:
    case ikSwatch:
    case ikNumber:
        return true;
    default:
        return false;
    }
}

int32_t TZNRibbon::RibbonHeight() const
{
    const TZNTheme* theme = Theme();
    if (!theme)
        return Scale(162);
    const TZNThemeMetrics& m = theme->Metrics;
    int32_t height = Scale(m.TabRowHeight + m.PanelHeight + m.GroupCaptionHeight);
    if (FShowQuickAccess)
        height += Scale(m.QuickAccessHeight);
    if (FShowMenuBar)
        height += Scale(m.MenuBarHeight);
    return height;
}

QSize TZNRibbon::sizeHint() const
{
    return QSize(Scale(320), RibbonHeight());
}

// ---- hit list

void TZNRibbon::ClearHitRects()
{
    FHitRects.clear();
    FGroupLayouts.clear();
}

void TZNRibbon::AddHitRect(TZNRibbonHitKind kind, int32_t tabIndex, int32_t groupIndex, int32_t itemIndex,
                           const TRect& rect)
{
    FHitRects.push_back(TZNRibbonHitRect{kind, tabIndex, groupIndex, itemIndex, rect});
}

bool TZNRibbon::IsPressedHit(const TZNRibbonHitRect& hit) const
{
    return FPressed && hit.Kind == FPressedHit.Kind && hit.TabIndex == FPressedHit.TabIndex &&
           hit.GroupIndex == FPressedHit.GroupIndex && hit.ItemIndex == FPressedHit.ItemIndex;
}

int32_t TZNRibbon::HitTest(int32_t x, int32_t y)
{
    EnsureLayout();
    for (int32_t i = static_cast<int32_t>(FHitRects.size()) - 1; i >= 0; --i) {
        const TZNRibbonHitRect& hit = FHitRects[static_cast<size_t>(i)];
        if (hit.Kind == hkSeparator)
            continue;
        if (x >= hit.Rect.Left && x < hit.Rect.Right && y >= hit.Rect.Top && y < hit.Rect.Bottom)
            return i;
    }
    return -1;
}

// ---- events

void TZNRibbon::resizeEvent(QResizeEvent* event)
{
    FLayoutValid = false;
    ForgetCachedMetrics();
    QWidget::resizeEvent(event);
}

void TZNRibbon::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateLayout();
}

} // namespace ordax
