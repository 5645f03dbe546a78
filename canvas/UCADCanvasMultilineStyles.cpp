// Keeping the multiline style library consistent with the multilines of the
// drawing and of its block definitions.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UCADBlock.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADMultiline.h"

#include <functional>

namespace ordax {

namespace {

constexpr const char* StandardStyleName = "Standard";

bool SameStyleName(std::string_view a, std::string_view b) { return SameTextAscii(TrimBlanks(a), TrimBlanks(b)); }

// Visits the multilines of the drawing, then those of every block definition;
// the visitor returns true to stop.
bool AnyMultiline(const TDrawObjectList& objects, const TCADBlockList& blocks,
                  const std::function<bool(TCADMultiline&)>& visit)
{
    const auto visitList = [&visit](const TDrawObjectList& list) {
        for (int32_t i = 0; i < list.Count(); ++i)
            if (auto* multiline = dynamic_cast<TCADMultiline*>(list.Get(i)); multiline && visit(*multiline))
                return true;
        return false;
    };
    if (visitList(objects))
        return true;
    for (int32_t i = 0; i < blocks.Count(); ++i)
        if (const TCADBlock* block = blocks.Get(i); block && visitList(block->Entities))
            return true;
    return false;
}

} // namespace

void TCADCanvas::EnsureMultilineStyles()
{
    AnyMultiline(*Objects, *BlockList, [this](TCADMultiline& multiline) {
        const std::string_view name = TrimBlanks(multiline.styleName);
        if (!name.empty() && MultilineStyleLibrary->Find(name) == nullptr)
            MultilineStyleLibrary->Add(multiline.MakeStyle());
        return false;
    });
    if (MultilineStyleLibrary->Find(StandardStyleName) == nullptr) {
        auto standard = std::make_unique<TMultilineStyle>(StandardStyleName);
        standard->SetDefaultElements();
        MultilineStyleLibrary->Add(std::move(standard));
    }
}

bool TCADCanvas::IsMultilineStyleInUse(const std::string& styleName) const
{
    return AnyMultiline(*Objects, *BlockList, [&styleName](TCADMultiline& multiline) {
        return SameStyleName(multiline.styleName, styleName);
    });
}

void TCADCanvas::RenameMultilineStyleRefs(const std::string& oldName, const std::string& newName)
{
    AnyMultiline(*Objects, *BlockList, [&](TCADMultiline& multiline) {
        if (SameStyleName(multiline.styleName, oldName))
            multiline.styleName = newName;
        return false;
    });
}

} // namespace ordax
