#pragma once

#include <string>
#include <typeinfo>

namespace ordax {

// The name of a class as written in the source, without its namespaces
// ("TCADLine" for ordax::TCADLine), for log lines. The compiler's own form
// when it cannot be read.
std::string ClassNameOf(const std::type_info& type);

} // namespace ordax
