#include "core/model/UInvariantNumbers.h"

#include "core/model/UUnitFormat.h"

namespace ordax {

std::string FormatFloatInvariant(double value)
{
    return FormatTrimmedDecimals(value, 3);
}

bool TryStrToFloatInvariant(std::string_view text, double& value)
{
    return TryReadNumber(TrimBlanks(text), value);
}

} // namespace ordax
