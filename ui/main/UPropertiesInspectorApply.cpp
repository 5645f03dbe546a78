// Applying an edit made in the inspector: the row's value is written into the
// current object (the first proxy), copied into every other proxy and into a
// passing proxy for each filtered object beyond the shown ones, and written
// back into the objects as one undo step.

#include "ui/main/UPropertiesInspector.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDrawObject.h"
#include "core/model/UUndo.h"
#include "ui/main/UCurrentVertex.h"
#include "ui/main/UFlagScope.h"
#include "ui/main/UInspectorEditRecord.h"
#include "ui/main/UPropertyProxy.h"
#include "ui/main/UPropertyRegistry.h"
#include "ui/main/UPropertyRowEditors.h"
#include "ui/zninspector/zninspector.h"

namespace ordax {

namespace {

constexpr const char* SelectColorEntry = "Select Color...";

// Copies one published value between two objects of the same class.
void CopyPropertyValue(const QObject& from, QObject& to, const QMetaProperty& property)
{
    switch (PropertyKind(property)) {
    case ptkInteger:
    case ptkInt64:
    case ptkEnumeration:
    case ptkSet:
    case ptkBoolean:
        SetOrdProp(to, property, GetOrdProp(from, property));
        break;
    case ptkFloat:
        SetFloatProp(to, property, GetFloatProp(from, property));
        break;
    case ptkString:
        SetStrProp(to, property, GetStrProp(from, property));
        break;
    default:
        break;
    }
}

} // namespace

void TCADObjectInspector::RowChanged(TZNInspectorRow* row)
{
    if (FApplying || row == nullptr)
        return;
    ApplyRow(*row);
    LoadValues();
}

void TCADObjectInspector::ApplyRow(TZNInspectorRow& row)
{
    TPropertyNodeData* node = NodeOf(&row);
    if (node != nullptr && node->Source == 3) {
        TCADObjectProxy* proxy = CurrentEntityProxy();
        if (proxy == nullptr)
            return;
        TFlagScope applying(FApplying);
        auto record = std::make_unique<TInspectorEditRecord>(std::vector<TDrawObject*>{proxy->Entity()});
        proxy->SetSubItemValue(node->Index, row.Text());
        record->CaptureAfter();
        if (proxy->Entity() != nullptr && proxy->Entity()->GetCanvas() != nullptr)
            proxy->Entity()->GetCanvas()->UndoManager->AddExecuted(std::move(record));
        if (OnChanged)
            OnChanged();
        return;
    }
    if (node == nullptr || node->ReadOnly || !node->PropInfo.isValid())
        return;
    QObject* target = node->Target != nullptr ? node->Target : CurrentObject();
    if (target == nullptr)
        return;
    TFlagScope applying(FApplying);
    const bool entities = CurrentEntityProxy() != nullptr && FCustomObject == nullptr;
    std::vector<TDrawObject*> written;
    if (entities)
        written = FInspectedObject != nullptr ? std::vector<TDrawObject*>{FInspectedObject} : FFilteredObjects;
    auto record = std::make_unique<TInspectorEditRecord>(written);
    if (!WriteRow(row, *node, *target))
        return;
    Propagate(*node);
    record->CaptureAfter();
    if (!written.empty() && written.front()->GetCanvas() != nullptr)
        written.front()->GetCanvas()->UndoManager->AddExecuted(std::move(record));
    if (entities && OnRefreshRequest)
        OnRefreshRequest();
    if (OnChanged)
        OnChanged();
}

// False when nothing was written and nothing is to follow (a cancelled
// colour picker).
bool TCADObjectInspector::WriteRow(TZNInspectorRow& row, TPropertyNodeData& node, QObject& target)
{
    switch (row.Kind()) {
    case pkText:
    case pkButton:
        if (!row.TextReadOnly)
            SetPropFromText(node, row.Text());
        return true;
    case pkCheck:
        if (PropertyKind(node.PropInfo) == ptkSet)
            ToggleSetMember(node);
        else
            SetOrdProp(target, node.PropInfo, row.Checked() ? 1 : 0);
        return true;
    case pkList:
        if (IsColorProperty(node.PropInfo)) {
            if (row.Text() != SelectColorEntry) {
                SetColorFromName(node, row.Text());
                return true;
            }
            TColor color = static_cast<TColor>(GetOrdProp(target, node.PropInfo));
            if (!ColorPicker || !ColorPicker(color)) {
                UpdateRowValue(row);
                return false;
            }
            SetOrdProp(target, node.PropInfo, color);
            return true;
        }
        if (PropertyKind(node.PropInfo) != ptkEnumeration ||
            (CurrentEntityProxy() != nullptr && FindPropertyValueList(*CurrentEntityProxy(), node.PropName))) {
            SetPropFromText(node, row.Text());
        } else if (row.ItemIndex() >= 0) {
            const TEnumNames* names = EnumNamesOf(node.PropInfo);
            SetOrdProp(target, node.PropInfo, row.ItemIndex() + (names != nullptr ? names->Lowest : 0));
        }
        return true;
    default:
        return true;
    }
}

void TCADObjectInspector::Propagate(const TPropertyNodeData& node)
{
    if (FProxies.size() < 2) {
        if (TCADObjectProxy* proxy = CurrentEntityProxy())
            proxy->ApplyToObject();
        return;
    }
    TCADObjectProxy& first = *FProxies.front();
    for (const auto& proxy : FProxies) {
        if (node.Target == nullptr && proxy.get() != &first)
            CopyPropertyValue(first, *proxy, node.PropInfo);
        proxy->ApplyToObject();
    }
    // The objects beyond the shown proxies take the edit through a passing
    // proxy each, so that an edit reaches the whole filtered selection.
    if (node.Target == nullptr && FFilteredObjects.size() > FProxies.size()) {
        const TProxyClass& proxyClass = ChooseProxyClass();
        for (size_t i = FProxies.size(); i < FFilteredObjects.size(); ++i) {
            std::unique_ptr<TCADObjectProxy> passing = proxyClass.Create(this, FFilteredObjects[i]);
            passing->LoadFromObject();
            CopyPropertyValue(first, *passing, node.PropInfo);
            passing->ApplyToObject();
        }
    }
    for (int32_t i = 0; i < FGrid->Rows().Count(); ++i)
        if (TPropertyNodeData* rowNode = NodeOf(FGrid->Rows()[i]))
            if (rowNode->PropName == node.PropName && rowNode->Source == node.Source)
                rowNode->Varies = false;
}

void TCADObjectInspector::RowNav(TZNInspectorRow* row, int32_t delta)
{
    TPropertyNodeData* node = NodeOf(row);
    if (node == nullptr || node->NavHandler == nullptr)
        return;
    if (delta < 0)
        node->NavHandler->Previous();
    else
        node->NavHandler->Next();
    LoadValues();
}

void TCADObjectInspector::RowDropDown(TZNInspectorRow* row)
{
    if (row != nullptr)
        FillRowList(*row);
}

} // namespace ordax
