#include "platform/ClassName.h"

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace ordax {

std::string ClassNameOf(const std::type_info& type)
{
    std::string name = type.name();
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                    std::free);
    if (status == 0 && readable)
        name = readable.get();
#endif
    // MSVC writes "class ordax::TCADLine"; both forms end in the scoped
    // name. Template arguments keep theirs.
    const size_t arguments = std::min(name.find('<'), name.size());
    const size_t space = name.rfind(' ', arguments);
    const size_t scope = name.rfind("::", arguments);
    size_t start = 0;
    if (space != std::string::npos && space < arguments)
        start = space + 1;
    if (scope != std::string::npos && scope + 2 > start)
        start = scope + 2;
    return name.substr(start);
}

} // namespace ordax
