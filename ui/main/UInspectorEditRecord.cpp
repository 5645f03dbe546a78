#include "ui/main/UInspectorEditRecord.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"

#include <algorithm>
#include <sstream>

namespace ordax {

TInspectorEditRecord::TInspectorEditRecord(const std::vector<TDrawObject*>& objects)
{
    FMembers.reserve(objects.size());
    for (TDrawObject* object : objects)
        if (object != nullptr)
            FMembers.push_back({object, Capture(*object), {}});
}

void TInspectorEditRecord::CaptureAfter()
{
    for (TMember& member : FMembers)
        member.After = Capture(*member.Object);
}

TInspectorEditRecord::TObjectState TInspectorEditRecord::Capture(TDrawObject& object)
{
    TObjectState state;
    std::ostringstream stream;
    object.SaveState(stream);
    state.Snapshot = std::move(stream).str();
    state.Layer = object.GetLayer() != nullptr ? object.GetLayer()->Name() : std::string();
    state.Description = object.description;
    state.Provider = object.provider;
    state.ProviderArgs = object.providerArgs;
    object.GetHyperlink(state.Link[0], state.Link[1], state.Link[2]);
    return state;
}

void TInspectorEditRecord::Restore(TDrawObject& object, const TObjectState& state)
{
    std::istringstream stream(state.Snapshot);
    object.LoadState(stream);
    if (TCADCanvas* canvas = object.GetCanvas())
        if (TLayer* layer = canvas->FindLayer(state.Layer))
            object.SetLayer(layer);
    object.description = state.Description;
    object.provider = state.Provider;
    object.providerArgs = state.ProviderArgs;
    if (state.Link[0].empty())
        object.RemoveHyperlink();
    else
        object.SetHyperlink(state.Link[0], state.Link[1], state.Link[2]);
    object.NotifyChanged();
}

void TInspectorEditRecord::Execute()
{
    for (TMember& member : FMembers)
        Restore(*member.Object, member.After);
}

void TInspectorEditRecord::Undo()
{
    for (TMember& member : FMembers)
        Restore(*member.Object, member.Before);
}

std::string TInspectorEditRecord::GetDescription() const
{
    return "Properties";
}

bool TInspectorEditRecord::ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& /*released*/)
{
    std::erase_if(FMembers, [obj](const TMember& member) { return member.Object == obj; });
    return FMembers.empty();
}

bool TInspectorEditRecord::ForgetObjects(const TObjectSet& objects, TReleasedObjects& /*released*/)
{
    std::erase_if(FMembers, [&](const TMember& member) { return objects.count(member.Object) != 0; });
    return FMembers.empty();
}

} // namespace ordax
