#include "ui/main/UPropertiesInspector.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDebugLog.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "platform/TickCount.h"
#include "platform/UAsyncCalls.h"
#include "ui/main/UCanvasProxy.h"
#include "ui/main/UCurrentVertex.h"
#include "ui/main/UFlagScope.h"
#include "ui/main/UPropertyProxy.h"
#include "ui/main/UPropertyRegistry.h"
#include "ui/zninspector/zninspector.h"

#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <typeinfo>

namespace ordax {

namespace {

constexpr const char* LogCategory = "Inspector";
constexpr const char* AllEntryStart = "All (";

int32_t ElapsedMs(uint64_t start)
{
    return static_cast<int32_t>(TickCount64() - start);
}

} // namespace

TPropertyNodeData::TPropertyNodeData() = default;
TPropertyNodeData::~TPropertyNodeData() = default;

TCADObjectInspector::TCADObjectInspector(QWidget* parent) : TCanvasInspector(parent)
{
    resize(260, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FGrid = new TZNInspector(this);
    layout->addWidget(FGrid);
    FGrid->SetObjectItems({"No selection"});
    FGrid->SetObjectIndex(0);
    FGrid->OnRowChange = [this](TZNInspector&, TZNInspectorRow* row) { RowChanged(row); };
    FGrid->OnRowButton = [this](TZNInspector&, TZNInspectorRow* row) {
        if (row != nullptr)
            RowButton(*row);
    };
    FGrid->OnRowDropDown = [this](TZNInspector&, TZNInspectorRow* row) { RowDropDown(row); };
    FGrid->OnRowNav = [this](TZNInspector&, TZNInspectorRow* row, int32_t delta) { RowNav(row, delta); };
    FGrid->OnObjectChange = [this](TZNInspector&) { ObjectChanged(); };
    FCanvasProxy = std::make_unique<TCADCanvasProxy>(this);
    // The platform's chooser until the host hands over the program's colour picker.
    ColorPicker = [this](TColor& color) { return FGrid->ColorChooser(this, "Select Color", color); };
}

TCADObjectInspector::~TCADObjectInspector()
{
    RemoveAsyncCalls(this);
    FGrid->OnRowChange = nullptr;
    ClearRows();
    FProxies.clear();
    FProxyObjects.clear();
    FFilteredObjects.clear();
    FAllObjects.clear();
    FSingleProxy.reset();
    FCanvasProxy.reset();
}

// ---- State ------------------------------------------------------------------------------

TInspectorSubject TCADObjectInspector::Subject() const
{
    if (FShowingDrawing)
        return isDrawing;
    if (FInspectedObject != nullptr)
        return isObject;
    return FAllObjects.empty() ? isNothing : isObjects;
}

std::vector<TDrawObject*> TCADObjectInspector::Objects() const
{
    if (FInspectedObject != nullptr)
        return {FInspectedObject};
    return FAllObjects;
}

QObject* TCADObjectInspector::CurrentObject() const
{
    if (FCustomObject != nullptr)
        return FCustomObject;
    if (FShowingDrawing)
        return FCanvasProxy.get();
    if (!FProxies.empty())
        return FProxies.front().get();
    return FSingleProxy.get();
}

TCADObjectProxy* TCADObjectInspector::CurrentEntityProxy() const
{
    return qobject_cast<TCADObjectProxy*>(CurrentObject());
}

TPropertyNodeData* TCADObjectInspector::NodeOf(const TZNInspectorRow* row) const
{
    return row != nullptr ? static_cast<TPropertyNodeData*>(row->Data) : nullptr;
}

// ---- Binding the drawing ---------------------------------------------------------------------

void TCADObjectInspector::SetCADCanvas(TCADCanvas* canvas)
{
    if (canvas == FCanvas)
        return;
    FCanvas = canvas;
    AttachCanvas(canvas);
}

void TCADObjectInspector::AttachCanvas(TCADCanvas* canvas)
{
    FCanvasProxy->SetCanvas(canvas);
    if (FShowingDrawing)
        RefreshDrawing();
}

void TCADObjectInspector::ReleaseCanvas(TCADCanvas* canvas)
{
    if (canvas == nullptr)
        return;
    ForgetCanvas(canvas);
    if (CallbackOwner == canvas) {
        OnRefreshRequest = nullptr;
        OnDrawingPropertiesChanged = nullptr;
        OnObjectEditRequest = nullptr;
        CallbackOwner = nullptr;
    }
}

void TCADObjectInspector::ForgetCanvas(TCADCanvas* canvas)
{
    const bool inspectedThere = FInspectedObject != nullptr && FInspectedObject->GetCanvas() == canvas;
    if (canvas != FCanvasProxy->Canvas() && canvas != FCanvas && !inspectedThere)
        return;
    ClearRows();
    FSingleProxy.reset();
    FProxies.clear();
    FProxyObjects.clear();
    FFilteredObjects.clear();
    FAllObjects.clear();
    FInspectedObject = nullptr;
    FShowingDrawing = false;
    if (FCanvas == canvas)
        FCanvas = nullptr;
    FCanvasProxy->SetCanvas(nullptr);
    FGrid->update();
}

// ---- Inspection modes ------------------------------------------------------------------------

void TCADObjectInspector::Clear()
{
    ClearRows();
    TCADCanvas* highlighted = FCanvas != nullptr ? FCanvas
                              : FInspectedObject != nullptr ? FInspectedObject->GetCanvas()
                                                           : nullptr;
    if (highlighted != nullptr)
        ClearVertexHighlight(*highlighted);
    FSingleProxy.reset();
    FProxies.clear();
    FProxyObjects.clear();
    FAllObjects.clear();
    FFilteredObjects.clear();
    FInspectedObject = nullptr;
    FCustomObject = nullptr;
    FCustomCategories = nullptr;
    FShowingDrawing = false;
}

void TCADObjectInspector::InspectObject(TDrawObject* object)
{
    if (FBusy)
        return;
    if (object == nullptr) {
        ShowDrawingProperties();
        return;
    }
    TFlagScope busy(FBusy);
    FGrid->CommitEdit();
    Clear();
    FInspectedObject = object;
    FGrid->SetObjectItems({object->GetTypeName()});
    FGrid->SetObjectIndex(0);
    FSingleProxy = FindObjectProxyClass(object).Create(this, object);
    FSingleProxy->LoadFromObject();
    BuildRows(*FSingleProxy);
}

void TCADObjectInspector::InspectObjects(const std::vector<TDrawObject*>& objects)
{
    const uint64_t start = TickCount64();
    DebugLogFmt(LogCategory, "InspectObjects: %d objects", static_cast<int32_t>(objects.size()));
    if (objects.empty()) {
        ShowDrawingProperties();
        return;
    }
    if (objects.size() == 1) {
        InspectObject(objects.front());
        return;
    }
    if (FBusy)
        return;
    TFlagScope busy(FBusy);
    FGrid->CommitEdit();
    Clear();
    FAllObjects = objects;
    std::map<std::string, int32_t, TAsciiCaseLess> counts;
    for (TDrawObject* object : objects)
        ++counts[object->GetTypeName()];
    std::vector<std::string> entries;
    if (counts.size() > 1)
        entries.push_back(fmt::sprintf("All (%d)", static_cast<int32_t>(objects.size())));
    for (const auto& [typeName, count] : counts)
        entries.push_back(fmt::sprintf("%s (%d)", typeName, count));
    FGrid->SetObjectItems(entries);
    FGrid->SetObjectIndex(0);
    DebugLogFmt(LogCategory, "InspectObjects: header populated in %d ms", ElapsedMs(start));
    if (FGrid->ObjectIndex() >= 0)
        ApplyTypeFilter(FGrid->ObjectCaption());
    DebugLogFmt(LogCategory, "InspectObjects: complete in %d ms", ElapsedMs(start));
}

const TProxyClass& TCADObjectInspector::ChooseProxyClass() const
{
    const TProxyClass& first = FindObjectProxyClass(FFilteredObjects.front());
    // Objects of one class share a proxy class: each class is looked up once.
    const std::type_info* checked = &typeid(*FFilteredObjects.front());
    for (const TDrawObject* object : FFilteredObjects) {
        if (typeid(*object) == *checked)
            continue;
        if (FindObjectProxyClass(object).Meta != first.Meta)
            return BaseProxyClass(); // mixed kinds show their common properties
        checked = &typeid(*object);
    }
    return first;
}

void TCADObjectInspector::ApplyTypeFilter(const std::string& entry)
{
    const uint64_t start = TickCount64();
    ClearRows();
    FProxies.clear();
    FProxyObjects.clear();
    FFilteredObjects.clear();
    if (entry.rfind(AllEntryStart, 0) == 0) {
        FFilteredObjects = FAllObjects;
    } else {
        for (TDrawObject* object : FAllObjects)
            if (entry.rfind(object->GetTypeName() + " (", 0) == 0)
                FFilteredObjects.push_back(object);
    }
    if (FFilteredObjects.empty())
        return;
    DebugLogFmt(LogCategory, "ApplyTypeFilter: %d filtered objects in %d ms",
                static_cast<int32_t>(FFilteredObjects.size()), ElapsedMs(start));
    const TProxyClass& proxyClass = ChooseProxyClass();
    const size_t shown = std::min(FFilteredObjects.size(), size_t(MaxInspectorProxies));
    FProxies.reserve(shown);
    for (size_t i = 0; i < shown; ++i) {
        FProxyObjects.push_back(FFilteredObjects[i]);
        FProxies.push_back(proxyClass.Create(this, FFilteredObjects[i]));
        FProxies.back()->LoadFromObject();
    }
    DebugLogFmt(LogCategory, "ApplyTypeFilter: %d proxies created in %d ms (capped from %d)",
                static_cast<int32_t>(FProxies.size()), ElapsedMs(start), static_cast<int32_t>(FFilteredObjects.size()));
    DebugLog(LogCategory, "ApplyTypeFilter: building rows...");
    BuildRows(*FProxies.front());
    DebugLog(LogCategory, "ApplyTypeFilter: rows built, marking varying...");
    if (FProxies.size() >= 2)
        MarkVarying();
    DebugLogFmt(LogCategory, "ApplyTypeFilter: complete in %d ms", ElapsedMs(start));
}

void TCADObjectInspector::ObjectChanged()
{
    if (FBusy || FShowingDrawing || FAllObjects.empty() || FGrid->ObjectIndex() < 0)
        return;
    TFlagScope busy(FBusy);
    FGrid->CommitEdit();
    ApplyTypeFilter(FGrid->ObjectCaption());
}

void TCADObjectInspector::ShowDrawingProperties()
{
    if (FBusy)
        return;
    TFlagScope busy(FBusy);
    FGrid->CommitEdit();
    Clear();
    FShowingDrawing = true;
    if (FCanvasProxy->Canvas() != nullptr) {
        FGrid->SetObjectItems({"Drawing Properties"});
        BuildRows(*FCanvasProxy);
    } else {
        FGrid->SetObjectItems({"No Drawing"});
    }
    FGrid->SetObjectIndex(0);
}

void TCADObjectInspector::InspectCustom(QObject* object, std::function<void(TCADCategoryList&)> categories)
{
    FGrid->CommitEdit();
    Clear();
    FCustomObject = object;
    FCustomCategories = std::move(categories);
    if (object != nullptr)
        BuildRows(*object);
}

void TCADObjectInspector::MarkVarying()
{
    TCADObjectProxy& first = *FProxies.front();
    for (int32_t i = 0; i < FGrid->Rows().Count(); ++i) {
        TPropertyNodeData* node = NodeOf(FGrid->Rows()[i]);
        if (node == nullptr || node->Source != 1 || !node->PropInfo.isValid() || node->Target != nullptr)
            continue;
        const std::string firstText = GetPropTextOf(first, *node);
        node->Varies = std::any_of(FProxies.begin() + 1, FProxies.end(), [&](const auto& proxy) {
            return GetPropTextOf(*proxy, *node) != firstText;
        });
    }
    LoadValues();
}

// ---- Refreshing -------------------------------------------------------------------------------

void TCADObjectInspector::ProxyChanged(TCADObjectProxy* proxy)
{
    if (proxy != nullptr && proxy == FSingleProxy.get())
        proxy->LoadFromObject();
    if (!FRefreshQueued) {
        FRefreshQueued = true;
        QueueAsyncCall(this, [this] {
            FRefreshQueued = false;
            RefreshValues();
        });
    }
    if (OnChanged)
        OnChanged();
}

void TCADObjectInspector::CanvasProxyChanged()
{
    if (OnCanvasApply)
        OnCanvasApply();
    if (OnDrawingPropertiesChanged)
        OnDrawingPropertiesChanged();
    if (OnChanged)
        OnChanged();
}

void TCADObjectInspector::RefreshValues()
{
    if (FShowingDrawing) {
        RefreshDrawing();
    } else if (FSingleProxy != nullptr) {
        FSingleProxy->LoadFromObject();
        LoadValues();
    } else if (!FProxies.empty()) {
        for (const auto& proxy : FProxies)
            proxy->LoadFromObject();
        MarkVarying();
    }
}

void TCADObjectInspector::RefreshDrawing()
{
    if (!FShowingDrawing)
        return;
    FCanvasProxy->UpdateZoomDisplay();
    LoadValues();
}

// ---- Settings ---------------------------------------------------------------------------------

void TCADObjectInspector::HideHeader()
{
    FGrid->SetShowHeader(false);
}

int32_t TCADObjectInspector::GetNameWidth() const
{
    return FGrid->NameWidth() > 0 ? FGrid->NameWidth() : FDefaultNameWidth;
}

void TCADObjectInspector::SetNameWidth(int32_t width)
{
    FDefaultNameWidth = width;
    FGrid->SetNameWidth(width);
}

namespace {

const TCADDrawingVars* VarsOf(const TCADCanvas* canvas)
{
    return canvas != nullptr ? canvas->EffectiveDrawingVars() : nullptr;
}

} // namespace

int32_t TCADObjectInspector::LinearUnits() const
{
    const TCADDrawingVars* vars = VarsOf(FCanvasProxy->Canvas());
    return vars != nullptr ? vars->LUnits : 2;
}

int32_t TCADObjectInspector::LinearPrecision() const
{
    const TCADDrawingVars* vars = VarsOf(FCanvasProxy->Canvas());
    return vars != nullptr ? vars->LUprec : 4;
}

int32_t TCADObjectInspector::AngularUnits() const
{
    const TCADDrawingVars* vars = VarsOf(FCanvasProxy->Canvas());
    return vars != nullptr ? vars->AUnits : 0;
}

int32_t TCADObjectInspector::AngularPrecision() const
{
    const TCADDrawingVars* vars = VarsOf(FCanvasProxy->Canvas());
    return vars != nullptr ? vars->AUprec : 4;
}

} // namespace ordax
