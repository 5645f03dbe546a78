#include "commands/modify/UCmdModify2.h"

#include "commands/framework/UCADCommandRegistry.h"
#include "commands/modify/UBreakCmd.h"
#include "commands/modify/UDivideMeasureCmd.h"
#include "commands/modify/UJoinCmd.h"

namespace ordax {

void RegisterModifyCommands(TCADCommandRegistry& registry)
{
    registry.Register("BREAK", "BR", "Edit", "Break an entity between two points", MakeCommand<TBreakCmd>);
    registry.Register("DIVIDE", "DIV", "Edit", "Place points dividing an entity into equal segments",
                      MakeCommand<TDivideCmd>);
    registry.Register("MEASURE", "ME", "Edit", "Place points along an entity at a fixed interval",
                      MakeCommand<TMeasureCmd>);
    registry.Register("JOIN", "J", "Edit", "Join lines, arcs and polylines", MakeCommand<TJoinCmd>);
    registry.Register("BREAKATPOINT", "", "Edit", "Break an object into two at a point",
                      MakeCommand<TBreakAtPointCmd>);
}

} // namespace ordax
