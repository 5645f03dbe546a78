#include "znml/elements/UZNMLWarnings.h"

#include <iostream>

namespace ordax {

void ZNMLWarning(std::string_view sentence) { std::cerr << ZNMLWarningPrefix << sentence << '\n'; }

} // namespace ordax
