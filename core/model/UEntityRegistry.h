#pragma once

// The entity-class registry: a process-wide table from entity type names
// ("Line", "Circle", ...) to factories that build an entity of that class for
// a canvas. Entity modules register their class while the program's modules
// initialise, before any drawing exists:
//
//     static const TEntityClassRegistration lineClass("Line",
//         [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
//             return std::make_unique<TCADLine>(canvas);
//         });

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawObject;

using TEntityFactory = std::function<std::unique_ptr<TDrawObject>(TCADCanvas*)>;

// Names compare ignoring ASCII case and are held once: registering a name
// again keeps its first spelling and takes the new factory.
void RegisterEntityClass(const std::string& typeName, TEntityFactory factory);

// Null when the name is not registered.
const TEntityFactory* FindEntityClass(const std::string& typeName);
// Null when the name is not registered.
std::unique_ptr<TDrawObject> CreateEntityByTypeName(const std::string& typeName, TCADCanvas* canvas);
// The registered names in sorted order, as first spelled.
std::vector<std::string> RegisteredEntityClassNames();

struct TEntityClassRegistration {
    TEntityClassRegistration(const std::string& typeName, TEntityFactory factory)
    {
        RegisterEntityClass(typeName, std::move(factory));
    }
};

} // namespace ordax
