#include "ui/main/UCurrentVertex.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDrawObject.h"
#include "core/model/UUnitFormat.h"
#include "core/render/USelectionManager.h"
#include "ui/main/UPropertiesInspector.h"
#include "ui/main/UPropertyProxy.h"

#include <fmt/printf.h>

#include <algorithm>

namespace ordax {

namespace {

constexpr int32_t PlainDecimals = 3;

} // namespace

void ClearVertexHighlight(TCADCanvas& canvas)
{
    if (canvas.HighlightedObject == nullptr && canvas.HighlightedVertex < 0)
        return;
    canvas.HighlightedObject = nullptr;
    canvas.HighlightedVertex = -1;
    canvas.update();
}

TCurrentVertex::TCurrentVertex(QObject* owner) : FOwner(owner)
{
    Clear();
}

TCurrentVertex::~TCurrentVertex() = default;

TDrawObject* TCurrentVertex::Object() const
{
    const auto* proxy = qobject_cast<const TCADObjectProxy*>(FOwner);
    return proxy != nullptr ? proxy->Entity() : nullptr;
}

TCADCanvas* TCurrentVertex::Drawing() const
{
    const TDrawObject* object = Object();
    if (object != nullptr && object->GetCanvas() != nullptr)
        return object->GetCanvas();
    const auto* proxy = qobject_cast<const TCADObjectProxy*>(FOwner);
    return proxy != nullptr && proxy->Inspector() != nullptr ? proxy->Inspector()->CADCanvas() : nullptr;
}

void TCurrentVertex::Setup(int32_t index, int32_t highIndex, double x, double y, double z, double bulge,
                           bool hasBulge)
{
    FIndex = index;
    FHighIndex = highIndex;
    FX = x;
    FY = y;
    FZ = z;
    FBulge = bulge;
    FHasBulge = hasBulge;
    HighlightVertex();
}

void TCurrentVertex::Clear()
{
    ClearHighlight();
    FIndex = 0;
    FHighIndex = 0;
    FX = FY = FZ = FBulge = 0.0;
    FHasBulge = false;
}

void TCurrentVertex::SetIndex(int32_t value)
{
    value = std::clamp(value, 0, std::max(FHighIndex, 0));
    if (value == FIndex)
        return;
    if (OnApply)
        OnApply();
    FIndex = value;
    if (OnIndexChanged) {
        OnIndexChanged();
        if (auto* proxy = qobject_cast<TCADObjectProxy*>(FOwner))
            proxy->NotifyChanged();
    }
    HighlightVertex();
}

std::string TCurrentVertex::DistanceText(double value) const
{
    if (const auto* proxy = qobject_cast<const TCADObjectProxy*>(FOwner))
        return proxy->FormatDistance(value);
    return FormatTrimmedDecimals(value, PlainDecimals);
}

void TCurrentVertex::SetCoordinate(double& field, const std::string& text)
{
    double value = 0.0;
    const auto* proxy = qobject_cast<const TCADObjectProxy*>(FOwner);
    const bool parsed = proxy != nullptr ? proxy->ParseDistance(text, value) : TryReadNumber(TrimBlanks(text), value);
    if (!parsed || value == field)
        return;
    field = value;
    if (OnApply)
        OnApply();
}

void TCurrentVertex::SetBulge(double value)
{
    if (value == FBulge)
        return;
    FBulge = value;
    if (OnApply)
        OnApply();
}

void TCurrentVertex::HighlightVertex()
{
    TDrawObject* object = Object();
    TCADCanvas* drawing = Drawing();
    if (object == nullptr || drawing == nullptr || FHighIndex < 0)
        return;
    int32_t index = std::clamp(FIndex, 0, FHighIndex);
    if (!object->GetSelected())
        drawing->Selection->Add(object);
    TPoint3DArray grips;
    object->GetGripPoints(grips);
    if (grips.empty())
        return;
    drawing->HighlightedObject = object;
    drawing->HighlightedVertex = std::min(index, static_cast<int32_t>(grips.size()) - 1);
    drawing->update();
}

void TCurrentVertex::ClearHighlight()
{
    TDrawObject* object = Object();
    TCADCanvas* drawing = Drawing();
    if (object == nullptr || drawing == nullptr || drawing->HighlightedObject != object)
        return;
    ClearVertexHighlight(*drawing);
}

void TVertexNavHandler::Previous()
{
    if (Vertex->Index() > 0)
        Vertex->SetIndex(Vertex->Index() - 1);
}

void TVertexNavHandler::Next()
{
    if (Vertex->Index() < Vertex->HighIndex())
        Vertex->SetIndex(Vertex->Index() + 1);
}

std::string TVertexNavHandler::Caption() const
{
    return fmt::sprintf("Vertex %d of %d", Vertex->Index() + 1, Vertex->HighIndex() + 1);
}

} // namespace ordax
