// The ribbon's paint and its relayout when the window is resized, for a
// ribbon as full as the main window's Home tab: eight groups of large and
// small buttons and field items. Painting goes into an image, as the
// double buffer does.

#include "bench/BenchCanvasApplication.h"
#include "ui/ribbon/znribbon.h"
#include "ui/ribbon/znribbondrop.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace ordax;
using ordax::bench::Application;

namespace {

std::unique_ptr<TZNRibbon> MakeRibbon(int32_t width)
{
    auto ribbon = std::make_unique<TZNRibbon>();
    ribbon->BeginUpdate();
    for (int32_t t = 0; t < 6; ++t) {
        TZNRibbonTab* tab = ribbon->Tabs().Add();
        tab->SetCaption("Tab " + std::to_string(t));
        for (int32_t g = 0; g < 8; ++g) {
            TZNRibbonGroup* group = tab->Groups().Add();
            group->SetCaption("Group " + std::to_string(g));
            group->SetShowDialogButton(g % 3 == 0);
            for (int32_t i = 0; i < 2; ++i) {
                TZNRibbonItem* large = group->Items().Add();
                large->SetCaption("Large button " + std::to_string(i));
                large->SetGlyph(rgFile);
                large->SetKind(i == 1 ? ikSplit : ikButton);
            }
            for (int32_t i = 0; i < 6; ++i) {
                TZNRibbonItem* small = group->Items().Add();
                small->SetCaption("Small " + std::to_string(i));
                small->SetSize(isSmall);
                small->SetGlyph(rgCopy);
                small->SetTableBehaviour(tbBeginsRow);
            }
            if (g == 1) {
                TZNRibbonItem* layer = group->Items().Add();
                layer->SetCaption("Layer");
                layer->SetKind(ikSwatch);
                layer->SetShowToggleCells(true);
                layer->AddSwatch("Walls", 0x0000FF, nullptr);
                TZNRibbonItem* scale = group->Items().Add();
                scale->SetCaption("Scale");
                scale->SetKind(ikNumber);
                scale->SetTableBehaviour(tbBeginsRow);
            }
        }
    }
    ribbon->EndUpdate();
    ribbon->resize(width, ribbon->RibbonHeight());
    ribbon->EnsureLayout();
    return ribbon;
}

void BM_RibbonPaint(benchmark::State& state)
{
    Application();
    const auto ribbon = MakeRibbon(static_cast<int32_t>(state.range(0)));
    QImage buffer(ribbon->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ribbon->render(&buffer);
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_RibbonPaint)->Arg(1920)->Arg(900)->Unit(benchmark::kMicrosecond);

// Widths swept as a user drags the window's edge: every step lays out again,
// collapsing and expanding groups.
void BM_RibbonRelayoutOnResize(benchmark::State& state)
{
    Application();
    const auto ribbon = MakeRibbon(1920);
    int32_t step = 0;
    for (auto _ : state) {
        ribbon->resize(700 + (step++ % 64) * 20, ribbon->height());
        ribbon->EnsureLayout();
        benchmark::DoNotOptimize(ribbon->HitRects().data());
    }
}
BENCHMARK(BM_RibbonRelayoutOnResize)->Unit(benchmark::kMicrosecond);

// The layer list of a large drawing: the swatch item's drop-down opened, and
// narrowed by one typed character, for a number of layers.
TZNRibbonItem* AddLayerItem(TZNRibbon& ribbon, int32_t layers)
{
    TZNRibbonItem* item = ribbon.Tabs()[0]->Groups()[1]->Items().Add();
    item->SetKind(ikSwatch);
    item->SetShowToggleCells(true);
    for (int32_t i = 0; i < layers; ++i)
        item->AddSwatch("C-ROAD-" + std::to_string(i), 0x00FF00, nullptr);
    ribbon.EnsureLayout();
    return item;
}

const TRect& ItemRect(TZNRibbon& ribbon, const TZNRibbonItem* item)
{
    for (const TZNRibbonHitRect& hit : ribbon.HitRects())
        if (hit.Kind == hkItem && hit.GroupIndex == 1 && hit.ItemIndex == item->Index())
            return hit.Rect;
    return ribbon.HitRects().front().Rect;
}

void BM_RibbonLayerDropDownOpen(benchmark::State& state)
{
    Application();
    const auto ribbon = MakeRibbon(1920);
    TZNRibbonItem* item = AddLayerItem(*ribbon, static_cast<int32_t>(state.range(0)));
    const TRect rect = ItemRect(*ribbon, item);
    for (auto _ : state) {
        ribbon->DropDownItem(item, rect);
        benchmark::DoNotOptimize(ribbon->ItemDrop());
        ribbon->CloseItemDrop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_RibbonLayerDropDownOpen)->Arg(200)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RibbonLayerDropDownFilter(benchmark::State& state)
{
    Application();
    const auto ribbon = MakeRibbon(1920);
    TZNRibbonItem* item = AddLayerItem(*ribbon, static_cast<int32_t>(state.range(0)));
    ribbon->DropDownItem(item, ItemRect(*ribbon, item));
    QLineEdit* filter = ribbon->ItemDrop()->FilterEdit();
    int32_t step = 0;
    for (auto _ : state) {
        filter->setText(step++ % 2 == 0 ? "7" : "");
        benchmark::DoNotOptimize(ribbon->ItemDrop()->RowMap().data());
    }
    ribbon->CloseItemDrop();
}
BENCHMARK(BM_RibbonLayerDropDownFilter)->Arg(200)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
