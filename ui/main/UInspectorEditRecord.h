#pragma once

// The undo record of one edit made in the property inspector: the state of
// every object the edit wrote back, before and after, so that undo and redo
// restore all of them at once.

#include "core/model/UUndo.h"

#include <string>
#include <vector>

namespace ordax {

class TDrawObject;

class TInspectorEditRecord : public TCommand {
public:
    // Takes the objects' states before the edit.
    explicit TInspectorEditRecord(const std::vector<TDrawObject*>& objects);
    // Takes their states after it.
    void CaptureAfter();
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override;
    bool ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released) override;
    bool ForgetObjects(const TObjectSet& objects, TReleasedObjects& released) override;
    int32_t Count() const { return static_cast<int32_t>(FMembers.size()); }

private:
    struct TObjectState {
        std::string Snapshot;
        std::string Layer;
        std::string Description;
        std::string Provider;
        std::string ProviderArgs;
        std::string Link[3];
    };
    struct TMember {
        TDrawObject* Object = nullptr;
        TObjectState Before;
        TObjectState After;
    };
    std::vector<TMember> FMembers;

    static TObjectState Capture(TDrawObject& object);
    static void Restore(TDrawObject& object, const TObjectState& state);
};

} // namespace ordax
