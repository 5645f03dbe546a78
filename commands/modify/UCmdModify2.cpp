#include "commands/modify/UCmdModify2.h"

#include "commands/framework/UCADCommandRegistry.h"
#include "commands/modify/UJoinCmd.h"

namespace ordax {

void RegisterModifyCommands(TCADCommandRegistry& registry)
{
    registry.Register("JOIN", "J", "Edit", "Join lines, arcs and polylines", MakeCommand<TJoinCmd>);
}

} // namespace ordax
