#include "ui/UQuickPropsPalette.h"

#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <array>
#include <functional>
#include <optional>

namespace ordax {

namespace {

constexpr int32_t PaletteWidth = 260;
constexpr int32_t PaletteMargin = 4;

TQuickPropsForm* Palette = nullptr;
std::optional<QPoint> RememberedPosition;

std::string Number(double value)
{
    return fmt::format("{:.4f}", value);
}

std::string ColorText(int32_t color)
{
    if (color == ColorByLayer)
        return "ByLayer";
    if (color == ColorByBlock)
        return "ByBlock";
    const int32_t rgb = color & 0xFFFFFF;
    return fmt::format("{},{},{}", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::string LinetypeText(const TDrawObject& object)
{
    static constexpr std::array<const char*, 9> Names = {"ByLayer", "Solid",  "Dashed",  "Dotted", "DashDot",
                                                         "DashDotDot", "Center", "Phantom", "Hidden"};
    if (!object.customLt.empty())
        return object.customLt;
    const auto index = static_cast<size_t>(object.lineType);
    return index < Names.size() ? Names[index] : "";
}

// A type-specific property: its text for an object, or nothing when the
// object has no such property.
struct TSpecificProperty {
    const char* Name;
    std::function<std::optional<std::string>(const TDrawObject&)> Text;
};

const std::vector<TSpecificProperty>& SpecificProperties()
{
    static const std::vector<TSpecificProperty> properties = {
        {"Length",
         [](const TDrawObject& o) -> std::optional<std::string> {
             if (const auto* line = dynamic_cast<const TCADLine*>(&o))
                 return Number(line->GetLength());
             if (const auto* arc = dynamic_cast<const TCADArc*>(&o))
                 return Number(arc->GetArcLength());
             if (const auto* polyline = dynamic_cast<const TCADPolyline*>(&o))
                 return Number(polyline->GetLength());
             return std::nullopt;
         }},
        {"Area",
         [](const TDrawObject& o) -> std::optional<std::string> {
             const auto* polyline = dynamic_cast<const TCADPolyline*>(&o);
             if (polyline && polyline->Closed)
                 return Number(polyline->GetArea());
             return std::nullopt;
         }},
        {"Radius",
         [](const TDrawObject& o) -> std::optional<std::string> {
             if (const auto* circle = dynamic_cast<const TCADCircle*>(&o))
                 return Number(circle->Radius);
             if (const auto* arc = dynamic_cast<const TCADArc*>(&o))
                 return Number(arc->GetRadius());
             return std::nullopt;
         }},
        {"Closed",
         [](const TDrawObject& o) -> std::optional<std::string> {
             if (const auto* polyline = dynamic_cast<const TCADPolyline*>(&o))
                 return std::string(polyline->Closed ? "Yes" : "No");
             return std::nullopt;
         }},
        {"Text",
         [](const TDrawObject& o) -> std::optional<std::string> {
             if (const auto* text = dynamic_cast<const TCADText*>(&o))
                 return text->text;
             return std::nullopt;
         }},
        {"Content",
         [](const TDrawObject& o) -> std::optional<std::string> {
             if (const auto* text = dynamic_cast<const TCADMText*>(&o))
                 return text->content;
             return std::nullopt;
         }},
        {"BlockName",
         [](const TDrawObject& o) -> std::optional<std::string> {
             if (const auto* insert = dynamic_cast<const TCADInsert*>(&o))
                 return insert->blockName;
             return std::nullopt;
         }},
    };
    return properties;
}

// The objects that are there; a null entry is no object.
std::vector<const TDrawObject*> Present(const std::vector<TDrawObject*>& selection)
{
    std::vector<const TDrawObject*> objects;
    for (const TDrawObject* object : selection)
        if (object)
            objects.push_back(object);
    return objects;
}

// The common text of the objects, "*VARIES*" when two differ, nothing when
// an object has none.
std::optional<std::string> CommonText(const std::vector<const TDrawObject*>& objects,
                                      const std::function<std::optional<std::string>(const TDrawObject&)>& text)
{
    std::optional<std::string> common;
    bool varies = false;
    for (const TDrawObject* object : objects) {
        const std::optional<std::string> value = text(*object);
        if (!value)
            return std::nullopt;
        if (!common)
            common = value;
        else if (*common != *value)
            varies = true;
    }
    if (common && varies)
        return std::string(QuickPropsVaries);
    return common;
}

TRect WorkAreaAround(TPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(QPoint(point.X, point.Y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return TRect{0, 0, 1200, 800};
    const QRect g = screen->availableGeometry();
    return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

// Canvases show their selection through these.
const bool PaletteInstalled =
    (QuickPropsPalette() = {[](const std::vector<TDrawObject*>& selection, TPoint screenPos,
                               const TQuickPropsSettings& settings, int32_t) {
                                const TQuickPropsPlacement placement{settings.Location != 0, settings.Quadrant,
                                                                     settings.Distance};
                                ShowQuickProps(selection, screenPos, placement, settings.Collapse,
                                               settings.MinRows, nullptr);
                            },
                            [] { HideQuickProps(); }},
     true);

} // namespace

TQuickPropRows GatherQuickProps(const std::vector<TDrawObject*>& selection)
{
    const std::vector<const TDrawObject*> objects = Present(selection);
    TQuickPropRows rows;
    if (objects.empty())
        return rows;
    rows.push_back({"Color", *CommonText(objects, [](const TDrawObject& o) { return ColorText(o.color); })});
    rows.push_back({"Layer", *CommonText(objects, [](const TDrawObject& o) {
                        return o.GetLayer() ? o.GetLayer()->Name() : std::string();
                    })});
    rows.push_back({"Linetype", *CommonText(objects, [](const TDrawObject& o) { return LinetypeText(o); })});
    for (const TSpecificProperty& property : SpecificProperties())
        if (const auto value = CommonText(objects, property.Text))
            rows.push_back({property.Name, *value});
    return rows;
}

std::string QuickPropsCaption(const std::vector<TDrawObject*>& selection)
{
    const std::vector<const TDrawObject*> objects = Present(selection);
    if (objects.empty())
        return {};
    const std::string first = objects.front()->GetTypeName();
    if (objects.size() == 1)
        return first;
    const bool same = std::all_of(objects.begin(), objects.end(),
                                  [&first](const TDrawObject* o) { return o->GetTypeName() == first; });
    return same ? fmt::format("{} ({})", first, objects.size()) : fmt::format("All ({})", objects.size());
}

TPoint PlaceBesideCursor(TPoint point, int32_t width, int32_t height, const TQuickPropsPlacement& placement,
                         const TRect& workArea)
{
    const int32_t d = std::max(0, placement.Distance);
    const bool right = placement.Quadrant == 0 || placement.Quadrant == 2;
    const bool below = placement.Quadrant == 2 || placement.Quadrant == 3;
    int32_t x = right ? point.X + d : point.X - d - width;
    int32_t y = below ? point.Y + d : point.Y - d - height;
    if (x + width > workArea.Right)
        x = workArea.Right - width;
    if (y + height > workArea.Bottom)
        y = workArea.Bottom - height;
    if (x < workArea.Left)
        x = workArea.Left;
    if (y < workArea.Top)
        y = workArea.Top;
    return TPoint{x, y};
}

void ShowQuickProps(const std::vector<TDrawObject*>& selection, TPoint anchorPoint,
                    const TQuickPropsPlacement& placement, bool collapse, int32_t minRows, QWidget* canvas)
{
    const TQuickPropRows rows = GatherQuickProps(selection);
    if (rows.empty()) {
        HideQuickProps();
        return;
    }
    TQuickPropsForm& palette = TQuickPropsForm::Instance();
    palette.setWindowTitle(QString::fromStdString(QuickPropsCaption(selection)));
    const int32_t count = static_cast<int32_t>(rows.size());
    palette.SetRows(rows, collapse && minRows > 0 && minRows < count ? minRows : count);
    if (!(placement.Static && palette.isVisible())) {
        QPoint position;
        if (placement.Static && RememberedPosition) {
            position = *RememberedPosition;
        } else {
            const TPoint at =
                PlaceBesideCursor(anchorPoint, palette.width(), palette.height(), placement, WorkAreaAround(anchorPoint));
            position = QPoint(at.X, at.Y);
        }
        palette.move(position);
    }
    if (!palette.isVisible())
        palette.show();
    if (canvas && canvas->focusPolicy() != Qt::NoFocus && palette.isActiveWindow())
        canvas->setFocus();
}

void HideQuickProps()
{
    if (!Palette || !Palette->isVisible())
        return;
    RememberedPosition = Palette->pos();
    Palette->hide();
}

bool IsObjectLocked(const TDrawObject* object)
{
    return object && object->IsLocked();
}

void DrawLockBadge(TCADRenderContext& context, int32_t x, int32_t y, int32_t size)
{
    constexpr TColor Body = 255 | (184 << 8) | (96 << 16);
    constexpr TColor Outline = 192 | (128 << 8) | (64 << 16);
    context.Brush().Color = Body;
    context.Brush().Style = TBrushStyle::bsSolid;
    context.Pen().Color = Outline;
    context.Pen().Width = 1;
    context.Rectangle(x, y + 2 * size / 5, x + size, y + size);
    const int32_t c = x + size / 2;
    const int32_t l = c - size / 4;
    const int32_t r = c + size / 4;
    const int32_t t = y + 1;
    const int32_t s = t + size / 6;
    const int32_t b = y + 2 * size / 5;
    const int32_t q = (r - l) / 4;
    const std::array<TPoint, 6> shackle = {TPoint{l, b}, TPoint{l, s}, TPoint{l + q, t},
                                           TPoint{r - q, t}, TPoint{r, s}, TPoint{r, b}};
    context.Pen().Width = 2;
    context.Polyline(shackle);
    context.Pen().Width = 1;
}

// ---- the window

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

TQuickPropsForm::TQuickPropsForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    FGrid = new QTableWidget(0, 2, this);
    FGrid->horizontalHeader()->hide();
    FGrid->verticalHeader()->hide();
    FGrid->setColumnWidth(0, 96);
    FGrid->setColumnWidth(1, 150);
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGrid);
}

void TQuickPropsForm::SetRows(const TQuickPropRows& rows, int32_t visibleRows)
{
    FGrid->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        auto* name = new QTableWidgetItem(QString::fromStdString(rows[static_cast<size_t>(row)].Name));
        name->setBackground(palette().button());
        FGrid->setItem(row, 0, name);
        FGrid->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(rows[static_cast<size_t>(row)].Value)));
    }
    setFixedSize(PaletteWidth, visibleRows * FGrid->verticalHeader()->defaultSectionSize() + PaletteMargin);
}

} // namespace ordax
