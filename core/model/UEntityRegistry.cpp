#include "core/model/UEntityRegistry.h"

#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"

#include <map>

namespace ordax {

namespace {

// Keys keep the spelling of their first registration.
using TEntityClassMap = std::map<std::string, TEntityFactory, TAsciiCaseLess>;

// Made on first registration (module initialisation runs in no fixed order)
// and freed when the program ends.
TEntityClassMap& EnsureEntityClassRegistry()
{
    static TEntityClassMap registry;
    return registry;
}

} // namespace

void RegisterEntityClass(const std::string& typeName, TEntityFactory factory)
{
    TEntityClassMap& registry = EnsureEntityClassRegistry();
    const auto it = registry.find(typeName);
    if (it != registry.end())
        it->second = std::move(factory);
    else
        registry.emplace(typeName, std::move(factory));
}

const TEntityFactory* FindEntityClass(const std::string& typeName)
{
    const TEntityClassMap& registry = EnsureEntityClassRegistry();
    const auto it = registry.find(typeName);
    return it != registry.end() ? &it->second : nullptr;
}

std::unique_ptr<TDrawObject> CreateEntityByTypeName(const std::string& typeName, TCADCanvas* canvas)
{
    const TEntityFactory* factory = FindEntityClass(typeName);
    if (factory == nullptr || !*factory)
        return nullptr;
    return (*factory)(canvas);
}

std::vector<std::string> RegisteredEntityClassNames()
{
    std::vector<std::string> names;
    for (const auto& entry : EnsureEntityClassRegistry())
        names.push_back(entry.first);
    return names;
}

} // namespace ordax
