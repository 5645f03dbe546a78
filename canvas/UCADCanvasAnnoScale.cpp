// The current annotation scale: changing it as one undo step, carrying the
// new scale to annotative objects (ANNOAUTOSCALE) and the scale list's
// in-use and rename callbacks.

#include "canvas/UCADCanvas.h"

#include "canvas/UAnnoScaleVarUndo.h"
#include "canvas/UCADCanvasOwned.h"
#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UTextCompare.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADText.h"
#include "entities/dimension/UCADDimension.h"
#include "entities/paper/UCADViewport.h"

#include <memory>

namespace ordax {

namespace {

constexpr const char* UnitScale = "1:1";

enum TAnnoAutoScaleMode : int32_t {
    aasOffFrozenLocked = 1,
    aasOffFrozen = 2,
    aasLocked = 3,
};

bool HasRepFor(const TDrawObject* object, const std::string& name)
{
    const TAnnoReps* reps = object->GetAnnoReps();
    return reps != nullptr && reps->Count() > 0 && reps->IndexOfScale(name) >= 0;
}

} // namespace

double TCADCanvas::GetAnnotationScaleMultiplier() const
{
    const double factor = GetScaleFactor(GetAnnotationScaleName());
    return factor > 0.0 ? 1.0 / factor : 1.0;
}

bool TCADCanvas::SetAnnotationScale(const std::string& name, std::string& errorText)
{
    errorText.clear();
    if (MasterCanvas != nullptr)
        return MasterCanvas->SetAnnotationScale(name, errorText);
    const int32_t index = ScaleList->IndexOfName(name);
    if (index < 0) {
        errorText = "Scale \"" + name + "\" does not exist in the scale list.";
        return false;
    }
    const std::string canonical = ScaleList->GetItem(index).Name;
    const double factor = ScaleList->GetFactor(index);
    const std::string oldName = GetAnnotationScaleName();
    if (canonical == DrawingVars->CAnnoScale)
        return true;

    auto composite = std::make_unique<TCompositeCommand>("CANNOSCALE");
    const int32_t mode = GetAnnoAutoScale();
    if (mode > 0) {
        for (int32_t i = 0; i < Objects->Count(); ++i) {
            TDrawObject* object = Objects->Get(i);
            if (!HasRepFor(object, oldName) || HasRepFor(object, canonical) ||
                AnnoAutoScaleExcludes(object, mode))
                continue;
            auto record = std::make_unique<TEntityStateCommand>(object);
            record->CaptureBefore();
            object->AddAnnoScale(canonical, factor);
            record->CaptureAfter();
            composite->Add(std::move(record));
        }
    }
    auto change = std::make_unique<TAnnoScaleVarUndo>();
    change->Canvas = this;
    change->OldName = DrawingVars->CAnnoScale;
    change->NewName = canonical;
    if (CivilSettings != nullptr) {
        change->OldValue = CivilSettings->drawingScale;
        change->NewValue = factor;
    }
    TAnnoScaleVarUndo* changeRef = change.get();
    composite->Add(std::move(change));
    changeRef->Execute();
    UndoManager->AddExecuted(std::move(composite));
    return true;
}

void TCADCanvas::ApplyAnnotationScaleToObjects(const std::string& name)
{
    for (int32_t i = 0; i < Objects->Count(); ++i) {
        TDrawObject* object = Objects->Get(i);
        const TAnnoReps* reps = object->GetAnnoReps();
        if (reps == nullptr || reps->Count() == 0)
            continue;
        const int32_t index = reps->IndexOfScale(name);
        if (index >= 0 && index != reps->Current)
            object->SelectAnnoRep(index);
    }
}

bool TCADCanvas::AnnoAutoScaleExcludes(const TDrawObject* object, int32_t mode)
{
    const TLayer* layer = object != nullptr ? object->GetLayer() : nullptr;
    if (layer == nullptr)
        return false;
    switch (mode) {
    case aasOffFrozenLocked:
        return !layer->visible || layer->frozen || layer->locked;
    case aasOffFrozen:
        return !layer->visible || layer->frozen;
    case aasLocked:
        return layer->locked;
    default:
        return false;
    }
}

std::string TCADCanvas::NewObjectScaleName() const
{
    if (MasterCanvas != nullptr || ActiveLayout != nullptr)
        return UnitScale;
    return GetAnnotationScaleName();
}

void TCADCanvas::ApplyAnnotativeDefaults(TDrawObject* object)
{
    if (object == nullptr || object->IsAnnotative())
        return;
    // A dimension's representations carry only the scale it is laid out at.
    if (auto* dimension = dynamic_cast<TCADDimension*>(object)) {
        const TCADDimStyleLibrary* styles = EffectiveDimStyles();
        const TCADDimStyle* style = styles != nullptr ? styles->FindByName(dimension->dimStyleName) : nullptr;
        if (style != nullptr && style->annotative) {
            const std::string name = NewObjectScaleName();
            dimension->MakeAnnotative(name, GetScaleFactor(name));
        }
        return;
    }
    bool annotative = false;
    double paperHeight = 0.0;
    const auto fromTextStyle = [&](const std::string& styleName) {
        const TCADTextStyleLibrary* styles = EffectiveTextStyles();
        const TCADTextStyle* style = styles != nullptr ? styles->FindByName(styleName) : nullptr;
        if (style == nullptr || !style->annotative)
            return;
        annotative = true;
        if (style->height > 0.0)
            paperHeight = style->height;
    };
    if (const auto* text = dynamic_cast<const TCADText*>(object))
        fromTextStyle(text->styleName);
    else if (const auto* mtext = dynamic_cast<const TCADMText*>(object))
        fromTextStyle(mtext->styleName);
    else if (const auto* leader = dynamic_cast<const TCADMultileader*>(object))
        annotative = leader->Style->annotative;
    else if (dynamic_cast<const TCADHatch*>(object) != nullptr)
        annotative = EffectiveDrawingVars()->HPAnnotative;
    else if (const auto* insert = dynamic_cast<const TCADInsert*>(object)) {
        const TCADBlock* block = FindBlock(insert->blockName);
        annotative = block != nullptr && block->annotative;
    }
    if (!annotative)
        return;

    const std::string name = NewObjectScaleName();
    double factor = GetScaleFactor(name);
    if (!(factor > 0.0))
        factor = 1.0;
    object->MakeAnnotative(name, 1.0);
    TAnnoReps* reps = object->GetAnnoReps();
    if (paperHeight > 0.0)
        reps->PaperHeight = paperHeight;
    // Made at unit scale so that the paper height is the entity's own height;
    // the representation then takes the scale, and the height follows it.
    reps->SetRep(0, CopyRepWithScale(reps->GetRep(0), factor));
    object->ApplyCurrentAnnoRep();
}

std::string TCADCanvas::ViewportScaleName(const TCADViewport* viewport) const
{
    if (viewport == nullptr)
        return std::string();
    if (!viewport->AnnoScale.empty() && ScaleList->IndexOfName(viewport->AnnoScale) >= 0)
        return viewport->AnnoScale;
    const double x = viewport->CustomScale();
    if (x > 0.0) {
        const int32_t index = ScaleList->IndexOfRatio(1.0 / x, 1e-9 / x);
        if (index >= 0)
            return ScaleList->GetItem(index).Name;
    }
    return UnitScale;
}

bool TCADCanvas::IsAnnotationScaleInUse(const std::string& name) const
{
    for (int32_t i = 0; i < Objects->Count(); ++i) {
        const TDrawObject* object = Objects->Get(i);
        if (HasRepFor(object, name))
            return true;
        if (const auto* viewport = dynamic_cast<const TCADViewport*>(object))
            if (SameTextAscii(viewport->AnnoScale, name))
                return true;
    }
    return SameTextAscii(DrawingVars->CAnnoScale, name);
}

void TCADCanvas::RenameAnnotationScale(const std::string& oldName, const std::string& newName)
{
    for (int32_t i = 0; i < Objects->Count(); ++i) {
        TDrawObject* object = Objects->Get(i);
        if (TAnnoReps* reps = object->GetAnnoReps())
            reps->RenameScale(oldName, newName);
        if (auto* viewport = dynamic_cast<TCADViewport*>(object))
            if (SameTextAscii(viewport->AnnoScale, oldName))
                viewport->AnnoScale = newName;
    }
    if (SameTextAscii(DrawingVars->CAnnoScale, oldName))
        DrawingVars->CAnnoScale = newName;
}

} // namespace ordax
