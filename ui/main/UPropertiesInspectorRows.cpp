// Building the inspector's rows from an object's categories: one row per
// shown published property, nested rows under an object-valued property,
// member rows under a set, and the sub-items of a single entity proxy.

#include "ui/main/UPropertiesInspector.h"

#include "core/model/UDrawObject.h"
#include "ui/main/UCanvasProxy.h"
#include "ui/main/UCurrentVertex.h"
#include "ui/main/UPropertyProxy.h"
#include "ui/main/UPropertyRowEditors.h"
#include "ui/zninspector/zninspector.h"

#include <algorithm>

namespace ordax {

namespace {

// Nested properties that the navigation row itself stands for.
bool IsHiddenNestedProperty(const char* name)
{
    return std::string_view(name) == "Index" || std::string_view(name) == "PointCount";
}

bool HasProvider(const TDrawObject* object)
{
    return object != nullptr && (!object->provider.empty() || !object->providerArgs.empty());
}

} // namespace

bool TCADObjectInspector::KeepProviderCategory(const TCADObjectProxy& proxy) const
{
    if (HasProvider(proxy.Entity()))
        return true;
    return !FProxies.empty() && FProxies.front().get() == &proxy &&
           std::any_of(FFilteredObjects.begin(), FFilteredObjects.end(), HasProvider);
}

TZNInspectorRow* TCADObjectInspector::AddRow(const std::string& category, int32_t level,
                                             std::unique_ptr<TPropertyNodeData> node)
{
    TZNInspectorRow* row = FGrid->Rows().Add();
    row->SetCategory(category);
    row->SetCaption(node->Caption);
    row->SetLevel(level);
    const int32_t kind = node->EditorKind;
    if (kind == ekVertexNav)
        row->SetKind(pkNav);
    else if (node->ReadOnly || kind == ekNone)
        row->SetKind(pkReadOnly);
    else if (kind == ekText)
        row->SetKind(pkText);
    else if (kind == ekList || kind == ekComputedList)
        row->SetKind(pkList);
    else if (kind == ekCheckBox)
        row->SetKind(pkCheck);
    else if (kind == ekButton) {
        row->SetKind(pkButton);
        row->TextReadOnly = node->PropName.size() >= 7 && node->PropName.ends_with("Action");
    }
    row->SetShowSwatches(kind == ekComputedList && node->PropInfo.isValid() &&
                         (IsColorProperty(node->PropInfo) || IsLayerProperty(node->PropName)));
    row->Data = node.release();
    return row;
}

void TCADObjectInspector::BuildRows(QObject& object)
{
    FGrid->BeginUpdate();
    ClearRows();
    TCADCategoryList categories;
    auto* proxy = qobject_cast<TCADObjectProxy*>(&object);
    if (&object == FCanvasProxy.get()) {
        TCADCanvasProxy::DefineCategories(categories);
    } else if (proxy != nullptr) {
        proxy->DefineCategories(categories);
        proxy->AdjustCategories(categories);
        if (!KeepProviderCategory(*proxy))
            categories.Remove("Provider");
    } else if (FCustomCategories) {
        FCustomCategories(categories);
    } else {
        FGrid->EndUpdate();
        return;
    }
    for (const TCADCategoryEntry& category : categories.Entries())
        for (const std::string& name : category.Props) {
            const QMetaProperty property = FindPublishedProperty(object, name);
            if (!property.isValid())
                continue;
            auto node = std::make_unique<TPropertyNodeData>();
            node->Source = 1;
            node->PropName = name;
            node->Caption = categories.GetCaption(name);
            node->PropInfo = property;
            node->EditorKind = EditorKindOf(object, property, name);
            node->ReadOnly = !property.isWritable() && node->EditorKind != ekButton;
            const TPropertyTypeKind kind = PropertyKind(property);
            if (kind == ptkClass) {
                QObject* nested = GetObjectProp(object, property);
                if (nested != nullptr) {
                    node->Target = nested;
                    if (auto* vertex = qobject_cast<TCurrentVertex*>(nested)) {
                        node->EditorKind = ekVertexNav;
                        node->NavHandler = std::make_unique<TVertexNavHandler>(vertex, this);
                    } else {
                        node->EditorKind = ekNone;
                    }
                    AddRow(category.Name, 0, std::move(node));
                    AddNestedRows(category.Name, *nested);
                    continue;
                }
            } else if (kind == ptkSet) {
                node->EditorKind = ekNone;
                node->ReadOnly = false;
                AddRow(category.Name, 0, std::move(node));
                AddSetMemberRows(category.Name, property);
                continue;
            }
            AddRow(category.Name, 0, std::move(node));
        }
    if (proxy != nullptr && FProxies.size() <= 1)
        for (int32_t i = 0; i < proxy->SubItemCount(); ++i) {
            auto node = std::make_unique<TPropertyNodeData>();
            node->Source = 3;
            node->Caption = proxy->SubItemCaption(i);
            node->Index = i;
            node->EditorKind = ekText;
            AddRow(proxy->SubItemsCaption(), 0, std::move(node));
        }
    LoadValues();
    FGrid->EndUpdate();
}

void TCADObjectInspector::AddNestedRows(const std::string& category, QObject& nested)
{
    for (const QMetaProperty& property : PublishedProperties(nested)) {
        if (IsHiddenNestedProperty(property.name()))
            continue;
        auto node = std::make_unique<TPropertyNodeData>();
        node->Source = 2;
        node->PropName = property.name();
        node->Caption = SplitCamelCaption(node->PropName);
        node->PropInfo = property;
        node->Target = &nested;
        node->ReadOnly = !property.isWritable();
        const TPropertyTypeKind kind = PropertyKind(property);
        if (IsColorProperty(property))
            node->EditorKind = ekComputedList;
        else if (kind == ptkBoolean)
            node->EditorKind = ekCheckBox;
        else if (kind == ptkEnumeration)
            node->EditorKind = ekList;
        else
            node->EditorKind = property.isWritable() ? ekText : ekNone;
        AddRow(category, 1, std::move(node));
    }
}

void TCADObjectInspector::AddSetMemberRows(const std::string& category, const QMetaProperty& property)
{
    const TEnumNames* names = EnumNamesOf(property);
    if (names == nullptr)
        return;
    for (const std::string& member : names->Names) {
        auto node = std::make_unique<TPropertyNodeData>();
        node->Source = 2;
        node->PropName = member;
        node->Caption = SplitCamelCaption(StripEnumPrefix(member));
        node->PropInfo = property;
        node->EditorKind = ekCheckBox;
        AddRow(category, 1, std::move(node));
    }
}

void TCADObjectInspector::ClearRows()
{
    FGrid->BeginUpdate();
    for (int32_t i = 0; i < FGrid->Rows().Count(); ++i) {
        TZNInspectorRow* row = FGrid->Rows()[i];
        delete NodeOf(row);
        row->Data = nullptr;
    }
    FGrid->Rows().Clear();
    FGrid->EndUpdate();
}

} // namespace ordax
