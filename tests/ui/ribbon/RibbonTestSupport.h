#pragma once

// A ribbon measured with a fixed width per character, so that its layout is
// the same whatever fonts the machine has.

#include "ui/ribbon/znribbon.h"

#include <QFont>

#include <memory>

namespace ordax {

inline constexpr int32_t TestCharWidth = 6;

inline std::unique_ptr<TZNRibbon> NewTestRibbon(int32_t width, int32_t ppi = 96)
{
    auto ribbon = std::make_unique<TZNRibbon>();
    ribbon->SetUseThemeFont(false);
    QFont font = ribbon->font();
    font.setPointSize(9);
    ribbon->setFont(font);
    ribbon->SetFormPPI(ppi);
    ribbon->SetTextMeasurer(
        [](const QFont&, const std::string& text) { return static_cast<int32_t>(text.size()) * TestCharWidth; });
    ribbon->resize(width, ribbon->RibbonHeight());
    return ribbon;
}

// The item with the given indices in a group of the first tab.
inline TZNRibbonItem* AddItem(TZNRibbonGroup* group, const std::string& caption, TZNRibbonItemSize size,
                              TZNRibbonTableBehaviour behaviour = tbContinuesRow)
{
    TZNRibbonItem* item = group->Items().Add();
    item->SetCaption(caption);
    item->SetSize(size);
    item->SetTableBehaviour(behaviour);
    return item;
}

// The hit rectangle of a kind and indices, or null.
inline const TZNRibbonHitRect* FindHit(TZNRibbon& ribbon, TZNRibbonHitKind kind, int32_t group, int32_t item)
{
    ribbon.EnsureLayout();
    for (const TZNRibbonHitRect& hit : ribbon.HitRects())
        if (hit.Kind == kind && hit.GroupIndex == group && hit.ItemIndex == item)
            return &hit;
    return nullptr;
}

} // namespace ordax
