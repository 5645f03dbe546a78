#pragma once

// The second group of editing commands.

namespace ordax {

class TCADCommandRegistry;

// Enters the commands of the second editing group built so far into the
// registry, in their order.
void RegisterModifyCommands(TCADCommandRegistry& registry);

} // namespace ordax
