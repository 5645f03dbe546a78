#pragma once

// EXPLODE replaces each selected compound object by the simpler objects its
// class breaks it into (polylines into lines and arcs, block references into
// the objects of their block, ...), all of it one undo step. Objects whose
// class gives no pieces stay as they are.

#include "commands/framework/UCADCommand.h"
#include "core/model/UDrawObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;

// The pieces the object's class breaks it into, new and owned by the caller;
// none for a class that gives none. Raises the object's error when it cannot
// be walked (a block that contains itself).
TDrawObjectArray ExplodeObject(const TDrawObject& object);

struct TExplodeCounts {
    int32_t Exploded = 0;
    int32_t Pieces = 0;
};

// Explodes each object in order as one undo step "Explode"; an object that
// cannot be exploded stays, its error handed to `refused`.
TExplodeCounts ExplodeObjects(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects,
                              const std::function<void(const std::string&)>& refused);

class TExplodeCmd : public TCADCommand {
public:
    explicit TExplodeCmd(TCommandContext& context) : TCADCommand(context) {}

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void Cancel() override;

private:
    void ExplodeSelection();
};

} // namespace ordax
