#include "ui/main/UPropertyProxy.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/render/USelectionManager.h"
#include "core/text/UResourceManager.h"
#include "ui/main/UFlagScope.h"
#include "ui/main/UPropertiesInspector.h"
#include "ui/main/UPropertyRegistry.h"

#include <numbers>

namespace ordax {

const char* const BuiltInLinetypeNames[9] = {"ByLayer", "Continuous", "Dashed", "Dotted", "DashDot",
                                             "DashDotDot", "Center", "Phantom", "Hidden"};

namespace {

constexpr const char* ByBlockName = "ByBlock";
constexpr const char* ByBlockCustomName = "BYBLOCK";
constexpr int32_t PlainDecimals = 3;
constexpr int32_t DefaultLinearUnits = 2;
constexpr int32_t DefaultLinearPrecision = 4;
constexpr int32_t DefaultAngularUnits = 0;
constexpr int32_t DefaultAngularPrecision = 4;

void FillLinetypeList(std::vector<std::string>& items)
{
    items.emplace_back("ByLayer");
    for (const std::string& name : SharedLinetypeNames())
        items.push_back(name);
}

void FillHatchPatternList(std::vector<std::string>& items)
{
    if (TResourceManager* resources = ResourceManager())
        for (const std::string& name : resources->HatchPatterns.ListPatternNames(1))
            items.push_back(name);
}

// The types, value lists and button this module publishes.
const struct TProxyBaseRegistration {
    TProxyBaseRegistration()
    {
        RegisterPublishedEnum<TInspLinearUnits>(
            {"iluScientific", "iluDecimal", "iluEngineering", "iluArchitectural", "iluFractional"});
        RegisterPublishedEnum<TInspAngularUnits>(
            {"iauDecimalDegrees", "iauDegMinSec", "iauGrads", "iauRadians", "iauSurveyor"});
        RegisterPublishedEnum<TInspMLineJust>({"imjTop", "imjZero", "imjBottom"});
        RegisterPublishedEnum<TInspDRUnit>({"iduMM", "iduCM", "iduM"});
        RegisterPublishedEnum<TAreaLevelFlag>({"alfDown", "alfUp", "alfLeft", "alfRight"});
        RegisterPublishedSet<TAreaLevelFlag>({"alfDown", "alfUp", "alfLeft", "alfRight"});
        RegisterPropertyValueList(&TCADObjectProxy::staticMetaObject, "LineType", FillLinetypeList);
        RegisterPropertyValueList(&TCADHatchableProxy::staticMetaObject, "HatchPatternName", FillHatchPatternList);
        RegisterPropertyButton(&TCADObjectProxy::staticMetaObject, "AnnoScaleAction",
                               [](TCADObjectProxy& proxy, TCADObjectInspector& inspector) {
                                   proxy.RunAnnoScaleAction();
                                   inspector.LoadValues();
                               });
    }
} ProxyBaseRegistration;

} // namespace

void ShareLinetypeNames(const TCADCanvas* canvas)
{
    if (canvas == nullptr)
        return;
    std::vector<std::string>& names = SharedLinetypeNames();
    names.clear();
    const TLinetypeList& list = canvas->LinetypeList();
    for (int32_t i = 0; i < list.Count(); ++i)
        names.push_back(list.Items(i)->name);
}

TAnnotativeSwitch& AnnotativeSwitchHook()
{
    static TAnnotativeSwitch hook;
    return hook;
}

TObjectScaleEditor& ObjectScaleEditorHook()
{
    static TObjectScaleEditor hook;
    return hook;
}

TCADObjectProxy::TCADObjectProxy(TCADObjectInspector* inspector, TDrawObject* entity)
    : FInspector(inspector), FEntity(entity)
{
}

TCADObjectProxy::~TCADObjectProxy() = default;

void TCADObjectProxy::LoadFromObject()
{
    if (FEntity == nullptr)
        return;
    TFlagScope loading(LoadingFlag());
    FHandle = FEntity->handle;
    FName = FEntity->GetName();
    FDescription = FEntity->description;
    FLayer = FEntity->GetLayer() != nullptr ? FEntity->GetLayer()->Name() : std::string("0");
    FColor = FEntity->color;
    ShareLinetypeNames(FEntity->GetCanvas() != nullptr ? FEntity->GetCanvas()
                                                       : (FInspector != nullptr ? FInspector->CADCanvas() : nullptr));
    if (SameTextAscii(FEntity->customLt, ByBlockCustomName))
        FLineType = ByBlockName;
    else if (!FEntity->customLt.empty())
        FLineType = FEntity->customLt;
    else
        FLineType = BuiltInLinetypeNames[std::clamp<int32_t>(FEntity->lineType, ltByLayer, ltHidden)];
    FLineWidth = FEntity->lineWidth;
    FLinetypeScale = FEntity->ltScale;
    FThickness = FEntity->thickness;
    std::string description;
    std::string subLocation;
    FHyperlink.clear();
    FEntity->GetHyperlink(FHyperlink, description, subLocation);
    FProvider = FEntity->provider;
    FProviderArgs = FEntity->providerArgs;
}

void TCADObjectProxy::ApplyToObject()
{
    if (FEntity == nullptr)
        return;
    FEntity->SetName(FName);
    FEntity->description = FDescription;
    if (TCADCanvas* canvas = FEntity->GetCanvas())
        if (TLayer* layer = canvas->FindLayer(FLayer))
            FEntity->SetLayer(layer);
    FEntity->color = FColor;
    ApplyLinetype();
    FEntity->lineWidth = FLineWidth;
    FEntity->SetLinetypeScale(FLinetypeScale);
    FEntity->thickness = FThickness;
    std::string address;
    std::string description;
    std::string subLocation;
    FEntity->GetHyperlink(address, description, subLocation);
    if (address != FHyperlink)
        FEntity->SetHyperlink(FHyperlink, description, subLocation);
    FEntity->provider = FProvider;
    FEntity->providerArgs = FProviderArgs;
}

void TCADObjectProxy::ApplyLinetype()
{
    if (SameTextAscii(FLineType, ByBlockName)) {
        FEntity->lineType = ltByLayer;
        FEntity->customLt = ByBlockCustomName;
        return;
    }
    for (int32_t kind = ltByLayer; kind <= ltHidden; ++kind)
        if (SameTextAscii(FLineType, BuiltInLinetypeNames[kind])) {
            FEntity->lineType = static_cast<TLineType>(kind);
            FEntity->customLt.clear();
            return;
        }
    FEntity->lineType = ltSolid;
    FEntity->customLt = FLineType;
    if (TCADCanvas* canvas = FEntity->GetCanvas())
        canvas->EffectiveDrawingVars()->EnsureLinetype(FLineType);
}

void TCADObjectProxy::DefineCategories(TCADCategoryList& list)
{
    list.Add("General", {"Handle", "Name", "Description", "Layer", "Color", "LineType", "LinetypeScale", "LineWidth",
                         "Thickness", "Hyperlink"});
    list.Add("Provider", {"Provider", "ProviderArgs"});
    list.SetCaption("LinetypeScale", "LT Scale");
    list.SetCaption("LineWidth", "Line Width");
    list.SetCaption("LineType", "Linetype");
    list.SetCaption("ProviderArgs", "Args");
}

void TCADObjectProxy::AdjustCategories(TCADCategoryList& /*list*/) {}
int32_t TCADObjectProxy::SubItemCount() const { return 0; }
std::string TCADObjectProxy::SubItemsCaption() const { return {}; }
std::string TCADObjectProxy::SubItemCaption(int32_t /*index*/) const { return {}; }
std::string TCADObjectProxy::SubItemValue(int32_t /*index*/) const { return {}; }
void TCADObjectProxy::SetSubItemValue(int32_t /*index*/, const std::string& /*text*/) {}

void TCADObjectProxy::NotifyChanged()
{
    if (!FLoading && FInspector != nullptr)
        FInspector->ProxyChanged(this);
}

std::string TCADObjectProxy::FormatDistance(double value) const
{
    if (FInspector == nullptr)
        return FormatTrimmedDecimals(value, PlainDecimals);
    return ordax::FormatDistance(value, FInspector->LinearUnits(), FInspector->LinearPrecision());
}

std::string TCADObjectProxy::FormatAngle(double degrees) const
{
    if (FInspector == nullptr)
        return FormatTrimmedDecimals(degrees, PlainDecimals) + "\u00B0";
    return ordax::FormatAngle(degrees / DegreesPerRadian, FInspector->AngularUnits(), FInspector->AngularPrecision(),
                              0.0, 0);
}

bool TCADObjectProxy::ParseDistance(const std::string& text, double& value) const
{
    if (FInspector != nullptr)
        return ordax::ParseDistance(text, FInspector->LinearUnits(), value);
    return TryReadNumber(TrimBlanks(text), value);
}

bool TCADObjectProxy::ParseAngle(const std::string& text, double& degrees) const
{
    if (FInspector == nullptr)
        return TryReadNumber(TrimBlanks(text), degrees);
    double radians = 0.0;
    if (!TryParseAngle(text, FInspector->AngularUnits(), 0, radians))
        return false;
    degrees = radians * DegreesPerRadian;
    return true;
}

void TCADObjectProxy::SetThicknessText(const std::string& value)
{
    double thickness = 0.0;
    if (ParseDistance(value, thickness))
        Set(FThickness, thickness);
}

void TCADObjectProxy::AddAnnotativeCategory(TCADCategoryList& list)
{
    list.Add("Misc", {"Annotative", "AnnoScaleAction"});
    list.SetCaption("AnnoScaleAction", "Annotative scale");
}

TCADCanvas* TCADObjectProxy::GetAnnoCanvas() const
{
    if (FEntity != nullptr && FEntity->GetCanvas() != nullptr)
        return FEntity->GetCanvas();
    return FInspector != nullptr ? FInspector->CADCanvas() : nullptr;
}

bool TCADObjectProxy::Annotative() const
{
    return FEntity != nullptr && FEntity->IsAnnotative();
}

void TCADObjectProxy::SetAnnotative(bool value)
{
    TCADCanvas* canvas = GetAnnoCanvas();
    if (FLoading || FEntity == nullptr || canvas == nullptr || value == FEntity->IsAnnotative() ||
        !AnnotativeSwitchHook())
        return;
    if (AnnotativeSwitchHook()(*canvas, {FEntity}, value) > 0)
        NotifyChanged();
}

std::string TCADObjectProxy::AnnoScaleAction() const
{
    if (FEntity == nullptr || !FEntity->IsAnnotative())
        return {};
    std::string names;
    for (const TAnnoRep& rep : FEntity->GetAnnoReps()->Items)
        names += (names.empty() ? "" : ", ") + rep.Name;
    return names;
}

void TCADObjectProxy::RunAnnoScaleAction()
{
    TCADCanvas* canvas = GetAnnoCanvas();
    if (canvas == nullptr)
        return;
    std::vector<TDrawObject*> objects;
    for (TDrawObject* object : canvas->Selection->Items())
        if (object != nullptr && object->IsAnnotative())
            objects.push_back(object);
    if (objects.empty() && FEntity != nullptr && FEntity->IsAnnotative())
        objects.push_back(FEntity);
    if (objects.empty())
        return;
    if (ObjectScaleEditorHook())
        ObjectScaleEditorHook()(*canvas, objects);
    NotifyChanged();
}

// ---- Hatchable objects -------------------------------------------------------------------------

void TCADHatchableProxy::LoadFromObject()
{
    TCADObjectProxy::LoadFromObject();
    if (Entity() == nullptr)
        return;
    FHatchVisible = Entity()->hatchVisible;
    FHatchPatternName = Entity()->hatchPatternName;
    FHatchAngle = Entity()->hatchAngle;
    FHatchScale = Entity()->hatchScale;
    FHatchColor = Entity()->hatchColor;
}

void TCADHatchableProxy::ApplyToObject()
{
    TCADObjectProxy::ApplyToObject();
    if (Entity() == nullptr)
        return;
    Entity()->hatchVisible = FHatchVisible;
    Entity()->hatchPatternName = FHatchPatternName;
    Entity()->hatchAngle = FHatchAngle;
    Entity()->hatchScale = FHatchScale;
    Entity()->hatchColor = FHatchColor;
}

void TCADHatchableProxy::DefineCategories(TCADCategoryList& list)
{
    TCADObjectProxy::DefineCategories(list);
    list.Add("Hatch", {"HatchVisible", "HatchPatternName", "HatchAngle", "HatchScale", "HatchColor"});
    list.SetCaption("HatchVisible", "Visible");
    list.SetCaption("HatchPatternName", "Pattern");
    list.SetCaption("HatchAngle", "Angle");
    list.SetCaption("HatchScale", "Scale");
    list.SetCaption("HatchColor", "Color");
}

} // namespace ordax
