#include "commands/utility/ULinetypeByName.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULinetypes.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <array>

namespace ordax {

namespace {

// In the order of the linetype kinds, from ltByLayer on.
constexpr std::array<const char*, ltHidden + 1> KindNames = {
    "ByLayer", "Continuous", "Dashed", "Dotted", "DashDot", "DashDotDot", "Center", "Phantom", "Hidden"};

std::string KindSpelling(std::string_view name)
{
    if (SameTextAscii(name, "DIVIDE"))
        return "DashDotDot";
    if (SameTextAscii(name, "DOT"))
        return "Dotted";
    return std::string(name);
}

} // namespace

bool ApplyLinetypeByName(TCADCanvas* canvas, TDrawObject& object, const std::string& name)
{
    const std::string spelled = KindSpelling(TrimBlanks(name));
    for (size_t kind = 0; kind < KindNames.size(); ++kind)
        if (SameTextAscii(spelled, KindNames[kind])) {
            object.lineType = static_cast<TLineType>(kind);
            object.customLt.clear();
            return true;
        }
    TCADDrawingVars* vars = canvas != nullptr ? canvas->DrawingVars.get() : nullptr;
    const TLinetypeEntry* entry = vars != nullptr ? vars->EnsureLinetype(spelled) : nullptr;
    if (entry == nullptr)
        return false;
    object.lineType = ltSolid;
    object.customLt = entry->name;
    return true;
}

} // namespace ordax
