#include "ui/UQuickPropsPalette.h"

#include "core/model/UCADDraftingVars.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ordax {

namespace {

constexpr int32_t PaletteWidth = 260;
TQuickPropsForm* Palette = nullptr;

// Canvases show their selection through these.
const bool PaletteInstalled = (QuickPropsPalette() = {[](const std::vector<TDrawObject*>& selection, TPoint screenPos,
                                                         const TQuickPropsSettings& settings, int32_t mode) {
                                                          TQuickPropsForm::Instance().ShowFor(selection, screenPos,
                                                                                              settings, mode);
                                                      },
                                                      [] { TQuickPropsForm::HidePalette(); }},
                               true);

} // namespace

TQuickPropsForm& TQuickPropsForm::Instance()
{
    if (Palette == nullptr)
        Palette = new TQuickPropsForm(); // lives until the program ends
    return *Palette;
}

bool TQuickPropsForm::IsShown()
{
    return Palette != nullptr && Palette->isVisible();
}

void TQuickPropsForm::HidePalette()
{
    if (Palette != nullptr)
        Palette->hide();
}

TQuickPropsForm::TQuickPropsForm()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle("Quick Properties");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(PaletteWidth);
    FGrid = new QTableWidget(0, 2, this);
    FGrid->horizontalHeader()->hide();
    FGrid->verticalHeader()->hide();
    FGrid->setColumnWidth(0, 96);
    FGrid->setColumnWidth(1, 150);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGrid);
}

void TQuickPropsForm::ShowFor(const std::vector<TDrawObject*>& selection, TPoint screenPos,
                              const TQuickPropsSettings& settings, int32_t /*mode*/)
{
    FSelection = selection;
    adjustSize(); // the placement needs the final height
    int32_t x = screenPos.X + settings.Distance;
    int32_t y = screenPos.Y + settings.Distance;
    if (settings.Quadrant == cqTopLeft || settings.Quadrant == cqBottomLeft)
        x = screenPos.X - settings.Distance - PaletteWidth;
    if (settings.Quadrant == cqTopRight || settings.Quadrant == cqTopLeft)
        y = screenPos.Y - settings.Distance - height();
    if (settings.Location == 0)
        move(x, y);
    show();
}

} // namespace ordax
