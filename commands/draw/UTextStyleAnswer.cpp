#include "commands/draw/UTextStyleAnswer.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UCADCommand.h"
#include "core/model/UCADTextStyle.h"

#include <fmt/format.h>

namespace ordax {

void PrintTextStyleNames(const TCADCommand& command)
{
    const TCADTextStyleLibrary* styles = command.Context->Canvas->EffectiveTextStyles();
    command.PrintMessage("Text styles:", ColorPlain);
    for (int32_t i = 0; styles != nullptr && i < styles->Count(); ++i)
        command.PrintMessage("  " + styles->GetStyle(i)->name, ColorPlain);
}

const TCADTextStyle* FindTypedTextStyle(const TCADCommand& command, const std::string& name)
{
    const TCADTextStyleLibrary* styles = command.Context->Canvas->EffectiveTextStyles();
    const TCADTextStyle* style = styles != nullptr ? styles->FindByName(name) : nullptr;
    if (style == nullptr)
        command.PrintMessage(fmt::format("Cannot find text style \"{}\".", name), ColorError);
    return style;
}

} // namespace ordax
