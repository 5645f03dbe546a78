#include "ui/zninspector/zninspector.h"

#include "core/model/UTextCompare.h"
#include "platform/UAsyncCalls.h"
#include "ui/zntheme.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

#include <algorithm>
#include <cstdio>

namespace ordax {

namespace {

constexpr int32_t DesignPPI = 96;
constexpr int32_t LowestPPI = 48;
constexpr int32_t DefaultNamePercent = 46;

// n × numerator / denominator with the quotient rounded half away from zero,
// in 64 bits.
int32_t MulDivRounded(int32_t n, int32_t numerator, int32_t denominator)
{
    const int64_t product = static_cast<int64_t>(n) * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int32_t>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

struct TNamedColor {
    TColor Value;
    const char* Name;
};

// Values with red in the low byte.
constexpr TNamedColor StandardColors[] = {
    {0x000000, "clBlack"},  {0x000080, "clMaroon"},  {0x008000, "clGreen"},      {0x008080, "clOlive"},
    {0x800000, "clNavy"},   {0x800080, "clPurple"},  {0x808000, "clTeal"},       {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"},     {0x00FF00, "clLime"},       {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},   {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},       {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
    {0x1FFFFFFF, "clNone"}, {0x20000000, "clDefault"},
};

constexpr uint32_t SystemColorBase = 0x80000000u;
constexpr const char* SystemColorNames[] = {
    "clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu", "clWindow", "clWindowFrame",
    "clMenuText", "clWindowText", "clCaptionText", "clActiveBorder", "clInactiveBorder", "clAppWorkspace",
    "clHighlight", "clHighlightText", "clBtnFace", "clBtnShadow", "clGrayText", "clBtnText",
    "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight", "clInfoText", "clInfoBk", nullptr,
    "clHotLight", "clGradientActiveCaption", "clGradientInactiveCaption", "clMenuHighlight", "clMenuBar", "clForm",
};

bool RunStandardColorDialog(QWidget* owner, const std::string& title, TColor& color)
{
    QColorDialog dialog(ToQColor(color), owner);
    dialog.setWindowTitle(QString::fromStdString(title));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    color = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    return true;
}

} // namespace

std::string ZNColorName(TColor color)
{
    for (const TNamedColor& named : StandardColors)
        if (named.Value == color)
            return named.Name;
    const uint32_t value = static_cast<uint32_t>(color);
    if (value >= SystemColorBase && value - SystemColorBase < std::size(SystemColorNames) &&
        SystemColorNames[value - SystemColorBase] != nullptr)
        return SystemColorNames[value - SystemColorBase];
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", value);
    return text;
}

// ---- Construction -------------------------------------------------------------------

TZNInspector::TZNInspector(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(280, 360);
    ColorChooser = RunStandardColorDialog;
    TZNThemeService::AddListener(this, [this](TZNTheme*) { ThemeChanged(); });
    ThemeChanged();
}

TZNInspector::~TZNInspector()
{
    FDestroying = true;
    RemoveAsyncCalls(this);
    TZNThemeService::RemoveListener(this);
    if (FListForm != nullptr)
        FListForm->removeEventFilter(this);
    if (FListBox != nullptr) {
        FListBox->removeEventFilter(this);
        FListBox->disconnect(this);
    }
    if (FEdit != nullptr)
        FEdit->removeEventFilter(this);
    FEditRow = nullptr;
    FDropRow = nullptr;
    FRows.Clear();
}

// ---- Updating -------------------------------------------------------------------------

void TZNInspector::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0)
        update();
}

void TZNInspector::RowsChanged()
{
    if (FUpdateCount > 0 || FDestroying)
        return;
    update();
}

void TZNInspector::RowRemoved(TZNInspectorRow* row)
{
    if (row == FEditRow) {
        FEditRow = nullptr;
        if (FEdit != nullptr && FEdit->isVisible() && !FDestroying)
            FEdit->hide();
    }
    if (row == FDropRow) {
        FDropRow = nullptr;
        if (FListForm != nullptr && FListForm->isVisible() && !FDestroying)
            FListForm->hide();
    }
    if (FSelectedRow >= 0 && FSelectedRow == row->Index())
        FSelectedRow = -1;
}

void TZNInspector::DoRowChange(TZNInspectorRow* row)
{
    update();
    if (OnRowChange && FUpdateCount == 0 && row != nullptr)
        OnRowChange(*this, row);
}

// ---- Properties -----------------------------------------------------------------------

void TZNInspector::SetObjectCaption(const std::string& value)
{
    if (value == FObjectCaption)
        return;
    FObjectCaption = value;
    update();
}

void TZNInspector::SetObjectItems(const std::vector<std::string>& value)
{
    FObjectItems = value;
    update();
}

void TZNInspector::SetObjectIndex(int32_t value)
{
    if (value < -1 || value >= static_cast<int32_t>(FObjectItems.size()))
        value = -1;
    FObjectIndex = value;
    if (value >= 0)
        FObjectCaption = FObjectItems[size_t(value)];
    update();
}

void TZNInspector::SetNameWidth(int32_t value)
{
    value = std::max(value, 0);
    if (value == FNameWidth)
        return;
    FNameWidth = value;
    update();
}

void TZNInspector::SetShowHeader(bool value)
{
    if (value == FShowHeader)
        return;
    FShowHeader = value;
    update();
}

void TZNInspector::SetScrollPos(int32_t value)
{
    FScrollPos = std::max(value, 0);
    update();
}

// ---- Scaling ----------------------------------------------------------------------------

int32_t TZNInspector::EffectivePPI() const
{
    int32_t ppi = DesignPPI;
    if (FFormPPI > LowestPPI)
        ppi = FFormPPI;
    else if (window() != nullptr && window()->logicalDpiY() > LowestPPI)
        ppi = window()->logicalDpiY();
    else if (screen() != nullptr && screen()->logicalDotsPerInchY() > LowestPPI)
        ppi = static_cast<int32_t>(screen()->logicalDotsPerInchY());
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    const int32_t fontSize = font().pointSize();
    if (theme != nullptr && theme->FontSize > 0 && fontSize > 0)
        ppi = std::max(ppi, MulDivRounded(fontSize, ppi, theme->FontSize));
    return ppi;
}

int32_t TZNInspector::Scale(int32_t n) const
{
    if (n <= 0)
        return 0;
    return std::max(MulDivRounded(n, EffectivePPI(), DesignPPI), 1);
}

// ---- Layout -------------------------------------------------------------------------------

bool TZNInspector::HasChildren(int32_t rowIndex) const
{
    return rowIndex >= 0 && rowIndex + 1 < FRows.Count() &&
           FRows[rowIndex + 1]->Level() > FRows[rowIndex]->Level();
}

int32_t TZNInspector::NameIndent(const TZNInspectorRow& row) const
{
    return Scale(22) + row.Level() * Scale(14);
}

bool TZNInspector::IsCollapsed(const std::string& category) const
{
    return std::any_of(FCollapsed.begin(), FCollapsed.end(),
                       [&](const std::string& name) { return SameTextAscii(name, category); });
}

void TZNInspector::ToggleCollapsed(const std::string& category)
{
    const auto found = std::find_if(FCollapsed.begin(), FCollapsed.end(),
                                    [&](const std::string& name) { return SameTextAscii(name, category); });
    if (found != FCollapsed.end())
        FCollapsed.erase(found);
    else
        FCollapsed.push_back(category);
}

void TZNInspector::BuildLayout()
{
    FLines.clear();
    const int32_t count = FRows.Count();
    if (FSelectedRow >= count)
        FSelectedRow = -1;
    std::vector<const std::string*> categories;
    for (int32_t i = 0; i < count; ++i) {
        const std::string& category = FRows[i]->Category();
        if (std::none_of(categories.begin(), categories.end(),
                         [&](const std::string* known) { return SameTextAscii(*known, category); }))
            categories.push_back(&category);
    }
    FLines.reserve(size_t(count) + categories.size());
    for (const std::string* category : categories) {
        FLines.push_back({0, -1, *category});
        if (IsCollapsed(*category))
            continue;
        int32_t hidingLevel = -1;
        for (int32_t i = 0; i < count; ++i) {
            const TZNInspectorRow& row = *FRows[i];
            if (!SameTextAscii(row.Category(), *category))
                continue;
            if (hidingLevel >= 0) {
                if (row.Level() > hidingLevel)
                    continue;
                hidingLevel = -1;
            }
            FLines.push_back({1, i, row.Caption()});
            if (!row.Expanded() && HasChildren(i))
                hidingLevel = row.Level();
        }
    }
    FHeaderHeight = FShowHeader ? Scale(58) : 0;
    FRowHeight = Scale(24);
    FMaxScroll = std::max(static_cast<int32_t>(FLines.size()) * FRowHeight - std::max(0, height() - FHeaderHeight), 0);
    FScrollBarWidth = FMaxScroll < 1 ? 0 : Scale(10);
    FNameColumnWidth = FNameWidth >= 1 ? FNameWidth : (width() - FScrollBarWidth) * DefaultNamePercent / 100;
    FNameColumnWidth = std::max(FNameColumnWidth, Scale(48));
    FNameColumnWidth = std::min(FNameColumnWidth, width() - FScrollBarWidth - Scale(16));
    FNameColumnWidth = std::max(FNameColumnWidth, 0);
    if (FMaxScroll < FScrollPos)
        FScrollPos = FMaxScroll;
    FScrollPos = std::max(FScrollPos, 0);
}

int32_t TZNInspector::FindLine(int32_t rowIndex) const
{
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].Kind == 1 && FLines[i].Row == rowIndex)
            return static_cast<int32_t>(i);
    return -1;
}

void TZNInspector::EnsureLineVisible(int32_t line)
{
    if (line < 0)
        return;
    const int32_t top = line * FRowHeight;
    const int32_t visible = height() - FHeaderHeight;
    if (FScrollPos > top)
        FScrollPos = top;
    else if (FScrollPos + visible < top + FRowHeight)
        FScrollPos = top + FRowHeight - visible;
    FScrollPos = std::max(FScrollPos, 0);
}

void TZNInspector::MoveSelection(int32_t delta, bool edit)
{
    if (edit)
        CommitEdit();
    BuildLayout();
    if (FLines.empty())
        return;
    const int32_t lineCount = static_cast<int32_t>(FLines.size());
    int32_t i = FindLine(FSelectedRow);
    for (;;) {
        i += delta;
        if (i < 0 || i >= lineCount)
            return;
        const TZNInspectorLine& line = FLines[size_t(i)];
        if (line.Kind != 1)
            continue;
        if (!edit)
            break;
        const TZNPropKind kind = FRows[line.Row]->Kind();
        if (kind == pkText || kind == pkButton)
            break;
    }
    FSelectedRow = FLines[size_t(i)].Row;
    EnsureLineVisible(i);
    update();
    if (edit)
        BeginEdit(FSelectedRow);
}

void TZNInspector::ScrollBarThumb(int32_t& top, int32_t& thumbHeight) const
{
    const int32_t track = height() - FHeaderHeight;
    const int32_t content = static_cast<int32_t>(FLines.size()) * FRowHeight;
    thumbHeight = content >= 1 ? MulDivRounded(track, track, content) : Scale(18);
    thumbHeight = std::min(std::max(thumbHeight, Scale(18)), track);
    const int32_t range = track - thumbHeight;
    top = FHeaderHeight;
    if (FMaxScroll >= 1 && range >= 1)
        top += MulDivRounded(FScrollPos, range, FMaxScroll);
}

int32_t TZNInspector::LineAt(int32_t y) const
{
    if (y < FHeaderHeight || FRowHeight < 1)
        return -1;
    const int32_t line = (y - FHeaderHeight + FScrollPos) / FRowHeight;
    return line < static_cast<int32_t>(FLines.size()) ? line : -1;
}

// ---- Theme --------------------------------------------------------------------------------

void TZNInspector::ThemeChanged()
{
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    if (theme == nullptr)
        return;
    QFont themed(QString::fromStdString(TZNThemeService::UIFontName()));
    themed.setPointSize(theme->FontSize);
    themed.setHintingPreference(QFont::PreferFullHinting);
    setFont(themed);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(theme->Colors.Background));
    colours.setColor(QPalette::WindowText, ToQColor(theme->Colors.Text));
    setPalette(colours);
    if (FEdit != nullptr) {
        FEdit->setFont(font());
        QPalette editColours = FEdit->palette();
        editColours.setColor(QPalette::Base, ToQColor(theme->Colors.Background));
        editColours.setColor(QPalette::Text, ToQColor(theme->Colors.Text));
        FEdit->setPalette(editColours);
    }
    if (FListForm != nullptr && FListForm->isVisible())
        FListForm->hide();
    update();
}

} // namespace ordax
