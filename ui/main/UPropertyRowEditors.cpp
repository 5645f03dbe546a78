// How an inspector row edits its property: its editor kind, the text it
// shows for a value, the entries a list row offers, and how typed or picked
// text becomes a property value again. Works on any published property, so
// that proxies only publish properties.

#include "ui/main/UPropertyRowEditors.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UGeometry.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "ui/main/UCanvasProxy.h"
#include "ui/main/UCurrentVertex.h"
#include "ui/main/UPropertiesInspector.h"
#include "ui/main/UPropertyProxy.h"
#include "ui/main/UPropertyRegistry.h"
#include "ui/zninspector/zninspector.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace ordax {

namespace {

constexpr const char* VariesText = "Varies";
constexpr const char* SelectColorEntry = "Select Color...";
constexpr TColor ByLayerColor = 0x1000000;
constexpr TColor ByBlockColor = 0x2000000;
constexpr TColor NeutralSwatch = 0xC0C0C0;
constexpr int32_t FloatDecimals = 3;

constexpr std::array<const char*, 9> ColorNames = {"ByLayer", "ByBlock", "Red",  "Yellow", "Green",
                                                   "Cyan",    "Blue",    "Magenta", "White"};
constexpr std::array<TColor, 9> ColorsByIndex = {ByLayerColor, ByLayerColor, 0x0000FF, 0x00FFFF, 0x008000,
                                                 0xFFFF00,     0xFF0000,     0xFF00FF, 0xFFFFFF};
constexpr std::array<const char*, 9> ColorPropertyNames = {
    "Color", "CurrentColor", "HatchColor", "BackgroundColor", "SnapColor",
    "RulerColor", "RulerTextColor", "NorthArrowColor", "ScaleBarColor"};
constexpr std::array<const char*, 10> CivilLineweightNames = {
    "BorderWeight", "BreaklineWeight", "TriangleWeight", "MajorWeight", "MinorWeight",
    "GridWeight", "CenterlineWeight", "TickWeight", "PILineWeight", "OffsetAxisWeight"};
constexpr std::array<int32_t, 27> ListedLineweights = {-1, -2, -3, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40,
                                                        50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

bool IsOneOf(const std::string& name, auto const& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* known) { return name == known; });
}

bool ReadWholeNumber(const std::string& text, int64_t& value)
{
    const std::string_view trimmed = TrimBlanks(text);
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    return error == std::errc() && stop == end && !trimmed.empty();
}

// The text of a value: for display, or for the comparison that marks rows
// as varying (lineweights as numbers, sets and other types empty).
std::string ValueText(const QObject& object, const QMetaProperty& property, bool forComparison)
{
    const int64_t ordinal = PropertyKind(property) == ptkFloat || PropertyKind(property) == ptkString ||
                                    PropertyKind(property) == ptkClass || PropertyKind(property) == ptkUnknown
                                ? 0
                                : GetOrdProp(object, property);
    if (IsLineweightProperty(property) && !forComparison)
        return LineweightToText(static_cast<int32_t>(ordinal));
    switch (PropertyKind(property)) {
    case ptkInteger:
    case ptkInt64: return std::to_string(ordinal);
    case ptkEnumeration: {
        const TEnumNames* names = EnumNamesOf(property);
        const int64_t index = ordinal - (names != nullptr ? names->Lowest : 0);
        if (names == nullptr || index < 0 || index >= static_cast<int64_t>(names->Names.size()))
            return std::to_string(ordinal);
        return StripEnumPrefix(names->Names[size_t(index)]);
    }
    case ptkFloat: return FormatTrimmedDecimals(GetFloatProp(object, property), FloatDecimals);
    case ptkSet: {
        if (forComparison)
            return {};
        const TEnumNames* names = EnumNamesOf(property);
        std::string text;
        for (size_t i = 0; names != nullptr && i < names->Names.size(); ++i)
            if (ordinal & (int64_t(1) << i))
                text += (text.empty() ? "" : ",") + names->Names[i];
        return text;
    }
    case ptkString: return GetStrProp(object, property);
    case ptkBoolean: return ordinal != 0 ? "True" : "False";
    default: return forComparison ? std::string() : std::string("(unsupported)");
    }
}

void SelectOrInsert(std::vector<std::string>& items, int32_t& index, const std::string& text)
{
    const auto found = std::find(items.begin(), items.end(), text);
    if (found != items.end()) {
        index = static_cast<int32_t>(found - items.begin());
    } else if (!text.empty()) {
        items.insert(items.begin(), text);
        index = 0;
    }
}

// "ByLayer" then "ByBlock", with no second copy of either further down.
void PutByBlockSecond(std::vector<std::string>& items)
{
    for (size_t i = items.size(); i-- > 1;)
        if (SameTextAscii(items[i], "ByLayer") || SameTextAscii(items[i], "ByBlock"))
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    items.insert(items.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(items.size())), "ByBlock");
}

} // namespace

// ---- Property classes -------------------------------------------------------------------------

bool IsColorProperty(const QMetaProperty& property)
{
    return IsOneOf(property.name(), ColorPropertyNames);
}

bool IsLayerProperty(const std::string& name)
{
    return name == "Layer" || name == "CurrentLayer";
}

bool IsLinetypeProperty(const QMetaProperty& property)
{
    const std::string name = property.name();
    return PropertyKind(property) == ptkString && name.size() >= 8 && SameTextAscii(name.substr(name.size() - 8), "Linetype");
}

bool IsLineweightProperty(const QMetaProperty& property)
{
    const std::string name = property.name();
    return PropertyKind(property) == ptkInteger &&
           (name == "LineWidth" || name == "CurrentLineWidth" || IsOneOf(name, CivilLineweightNames));
}

bool IsActionProperty(const std::string& name)
{
    return name.size() >= 7 && name.ends_with("Action");
}

std::string ColorToText(TColor color)
{
    if (color == ByLayerColor)
        return "ByLayer";
    if (color == ByBlockColor)
        return "ByBlock";
    for (size_t i = 2; i < ColorsByIndex.size(); ++i)
        if (ColorsByIndex[i] == color)
            return ColorNames[i];
    return fmt::sprintf("%d,%d,%d", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::string SetToText(const QObject& object, const QMetaProperty& property)
{
    const TEnumNames* names = EnumNamesOf(property);
    const int64_t bits = GetOrdProp(object, property);
    std::string text;
    for (size_t i = 0; names != nullptr && i < names->Names.size(); ++i)
        if (bits & (int64_t(1) << i))
            text += (text.empty() ? "" : ", ") + StripEnumPrefix(names->Names[i]);
    return text.empty() ? "(none)" : text;
}

// ---- Editor kinds -------------------------------------------------------------------------------

int32_t TCADObjectInspector::EditorKindOf(const QObject& object, const QMetaProperty& property,
                                          const std::string& name) const
{
    const TPropertyTypeKind kind = PropertyKind(property);
    const auto* proxy = qobject_cast<const TCADObjectProxy*>(&object);
    if (kind == ptkClass || kind == ptkSet)
        return ekNone;
    if (proxy != nullptr && FindPropertyValueList(*proxy, name) != nullptr)
        return ekList;
    if (FindPropertyButton(object, name) != nullptr)
        return ekButton;
    if (IsColorProperty(property))
        return ekComputedList;
    if (IsLinetypeProperty(property))
        return ekList;
    if (IsLayerProperty(name))
        return ekComputedList;
    if (&object == FCanvasProxy.get() && TCADCanvasProxy::HasStyleValueList(name))
        return ekList;
    if ((name == "LineWidth" || name == "CurrentLineWidth") && kind == ptkInteger)
        return ekComputedList;
    if (!property.isWritable())
        return ekNone;
    switch (kind) {
    case ptkInteger:
    case ptkInt64:
    case ptkFloat:
    case ptkString: return ekText;
    case ptkEnumeration: return ekList;
    case ptkBoolean: return ekCheckBox;
    default: return ekNone;
    }
}

// ---- Texts ----------------------------------------------------------------------------------------

std::string TCADObjectInspector::GetPropText(const TPropertyNodeData& node) const
{
    const QObject* target = node.Target != nullptr ? node.Target : CurrentObject();
    if (target == nullptr || !node.PropInfo.isValid())
        return {};
    return ValueText(*target, node.PropInfo, false);
}

std::string TCADObjectInspector::GetPropTextOf(const QObject& object, const TPropertyNodeData& node) const
{
    return node.PropInfo.isValid() ? ValueText(object, node.PropInfo, true) : std::string();
}

void TCADObjectInspector::LoadValues()
{
    FGrid->BeginUpdate();
    for (int32_t i = 0; i < FGrid->Rows().Count(); ++i)
        UpdateRowValue(*FGrid->Rows()[i]);
    FGrid->EndUpdate();
}

void TCADObjectInspector::UpdateRowValue(TZNInspectorRow& row)
{
    TPropertyNodeData* node = NodeOf(&row);
    if (node == nullptr)
        return;
    if (node->Source == 3) {
        if (TCADObjectProxy* proxy = CurrentEntityProxy())
            row.SetText(proxy->SubItemValue(node->Index));
        return;
    }
    QObject* target = node->Target != nullptr ? node->Target : CurrentObject();
    if (!node->PropInfo.isValid() || target == nullptr)
        return;
    if (node->Varies) {
        row.SetChecked(false);
        row.SetItemIndex(-1);
        row.SetText(VariesText);
        return;
    }
    const bool onCurrent = node->Target == nullptr;
    switch (row.Kind()) {
    case pkCheck:
        if (PropertyKind(node->PropInfo) == ptkSet) {
            const TEnumNames* names = EnumNamesOf(node->PropInfo);
            const int32_t member = names != nullptr ? EnumValueIndex(*names, node->PropName) : -1;
            row.SetChecked(member >= 0 && (GetOrdProp(*CurrentObject(), node->PropInfo) & (int64_t(1) << member)));
        } else {
            row.SetChecked(GetOrdProp(*target, node->PropInfo) != 0);
        }
        return;
    case pkList:
        if (row.ShowSwatches()) {
            FillRowList(row);
            const std::string text = IsColorProperty(node->PropInfo)
                                         ? ColorToText(static_cast<TColor>(GetOrdProp(*target, node->PropInfo)))
                                         : GetPropText(*node);
            row.SetText(text);
            row.SetItemIndex(row.Items().IndexOf(text));
        } else {
            row.Items().Clear();
            row.SetItemIndex(-1);
            row.SetText(GetPropText(*node));
        }
        return;
    case pkNav:
        row.SetText(node->NavHandler != nullptr ? node->NavHandler->Caption() : std::string());
        return;
    default:
        break;
    }
    const TPropertyTypeKind kind = PropertyKind(node->PropInfo);
    if (onCurrent && kind == ptkSet)
        row.SetText(SetToText(*target, node->PropInfo));
    else if (onCurrent && kind == ptkClass)
        row.SetText({});
    else if (IsColorProperty(node->PropInfo))
        row.SetText(ColorToText(static_cast<TColor>(GetOrdProp(*target, node->PropInfo))));
    else
        row.SetText(GetPropText(*node));
}

// ---- Lists ------------------------------------------------------------------------------------------

void TCADObjectInspector::FillRowList(TZNInspectorRow& row)
{
    TPropertyNodeData* node = NodeOf(&row);
    QObject* target = node != nullptr ? (node->Target != nullptr ? node->Target : CurrentObject()) : nullptr;
    if (node == nullptr || target == nullptr || !node->PropInfo.isValid())
        return;
    TZNItemList& items = row.Items();
    items.BeginUpdate();
    items.Clear();
    if (IsColorProperty(node->PropInfo)) {
        for (size_t i = 0; i < ColorNames.size(); ++i)
            items.Add(ColorNames[i], i < 2 ? NeutralSwatch : ColorsByIndex[i]);
        const TColor current = static_cast<TColor>(GetOrdProp(*target, node->PropInfo));
        const std::string currentText = ColorToText(current);
        if (items.IndexOf(currentText) < 0)
            items.Add(currentText, current);
        items.Add(SelectColorEntry, ZNNoColor);
    } else if (IsLayerProperty(node->PropName)) {
        if (FCanvas != nullptr)
            for (const auto& layer : FCanvas->GetLayers())
                items.Add(layer->Name(), layer->color);
    } else if (IsLineweightProperty(node->PropInfo)) {
        for (int32_t weight : ListedLineweights)
            items.Add(LineweightToText(weight));
        items.EndUpdate();
        row.SetItemIndex(items.IndexOf(GetPropText(*node)));
        return;
    } else {
        FillScratchList(*node, *target);
        for (const std::string& entry : FScratchItems)
            items.Add(entry);
        items.EndUpdate();
        row.SetItemIndex(FScratchIndex);
        return;
    }
    items.EndUpdate();
}

void TCADObjectInspector::FillScratchList(const TPropertyNodeData& node, const QObject& target)
{
    FScratchItems.clear();
    FScratchIndex = -1;
    const TCADObjectProxy* proxy = CurrentEntityProxy();
    if (IsLinetypeProperty(node.PropInfo)) {
        ShareLinetypeNames(FCanvas);
        FScratchItems.emplace_back("ByLayer");
        for (const std::string& name : SharedLinetypeNames())
            FScratchItems.push_back(name);
        if (node.PropName == "CurrentLinetype" || (node.PropName == "LineType" && proxy != nullptr))
            PutByBlockSecond(FScratchItems);
    } else if (&target == FCanvasProxy.get() && TCADCanvasProxy::HasStyleValueList(node.PropName)) {
        FCanvasProxy->FillStyleValueList(node.PropName, FScratchItems);
    } else if (const TPropertyValueListProc* proc =
                   proxy != nullptr ? FindPropertyValueList(*proxy, node.PropName) : nullptr) {
        (*proc)(FScratchItems);
    } else {
        if (PropertyKind(node.PropInfo) == ptkEnumeration)
            if (const TEnumNames* names = EnumNamesOf(node.PropInfo)) {
                for (const std::string& name : names->Names)
                    FScratchItems.push_back(StripEnumPrefix(name));
                FScratchIndex = static_cast<int32_t>(GetOrdProp(target, node.PropInfo) - names->Lowest);
            }
        return;
    }
    SelectOrInsert(FScratchItems, FScratchIndex, GetPropText(node));
}

// ---- Writing --------------------------------------------------------------------------------------

void TCADObjectInspector::SetPropFromText(const TPropertyNodeData& node, const std::string& text)
{
    QObject* target = node.Target != nullptr ? node.Target : CurrentObject();
    if (target == nullptr || !node.PropInfo.isValid())
        return;
    const QMetaProperty& property = node.PropInfo;
    if (IsLineweightProperty(property)) {
        int32_t weight = 0;
        if (TextToLineweight(text, weight))
            SetOrdProp(*target, property, weight);
        return;
    }
    switch (PropertyKind(property)) {
    case ptkInteger:
    case ptkInt64: {
        int64_t value = 0;
        if (ReadWholeNumber(text, value))
            SetOrdProp(*target, property, value);
        return;
    }
    case ptkEnumeration: {
        const TEnumNames* names = EnumNamesOf(property);
        if (names == nullptr)
            return;
        int32_t index = EnumValueIndex(*names, text);
        for (size_t i = 0; index < 0 && i < names->Names.size(); ++i)
            if (SameTextAscii(StripEnumPrefix(names->Names[i]), text))
                index = static_cast<int32_t>(i);
        if (index >= 0)
            SetOrdProp(*target, property, index + names->Lowest);
        return;
    }
    case ptkFloat: {
        double value = 0.0;
        const TCADObjectProxy* proxy = CurrentEntityProxy();
        if ((proxy != nullptr && proxy->ParseDistance(text, value)) || TryReadNumber(TrimBlanks(text), value))
            SetFloatProp(*target, property, value);
        return;
    }
    case ptkString: SetStrProp(*target, property, text); return;
    case ptkBoolean: SetOrdProp(*target, property, SameTextAscii(text, "True") || text == "1" ? 1 : 0); return;
    default: return;
    }
}

void TCADObjectInspector::SetColorFromName(const TPropertyNodeData& node, const std::string& text)
{
    QObject* target = node.Target != nullptr ? node.Target : CurrentObject();
    const auto found = std::find_if(ColorNames.begin(), ColorNames.end(), [&](const char* name) { return text == name; });
    if (target == nullptr || found == ColorNames.end())
        return;
    const size_t index = static_cast<size_t>(found - ColorNames.begin());
    TColor color = ColorsByIndex[index];
    if (index == 1 && node.PropName == "Color" && qobject_cast<TCADObjectProxy*>(target) != nullptr)
        color = ByBlockColor;
    SetOrdProp(*target, node.PropInfo, color);
}

void TCADObjectInspector::ToggleSetMember(const TPropertyNodeData& node)
{
    QObject* current = CurrentObject();
    const TEnumNames* names = EnumNamesOf(node.PropInfo);
    const int32_t member = names != nullptr ? EnumValueIndex(*names, node.PropName) : -1;
    if (current == nullptr || member < 0)
        return;
    SetOrdProp(*current, node.PropInfo, GetOrdProp(*current, node.PropInfo) ^ (int64_t(1) << member));
}

void TCADObjectInspector::RowButton(TZNInspectorRow& row)
{
    TPropertyNodeData* node = NodeOf(&row);
    QObject* current = CurrentObject();
    if (node == nullptr || current == nullptr)
        return;
    const TPropertyButtonAction* action = FindPropertyButton(*current, node->PropName);
    auto* proxy = qobject_cast<TCADObjectProxy*>(current);
    if (action != nullptr && *action && proxy != nullptr)
        (*action)(*proxy, *this);
    else if (OnEditMTextContent)
        OnEditMTextContent();
}

} // namespace ordax
