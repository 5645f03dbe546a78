#include "commands/modify/UExplodeCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "entities/basic/UCADMText.h"
#include "entities/dimension/UCADDimension.h"

#include <fmt/format.h>

#include <exception>
#include <memory>

namespace ordax {

namespace {

// EXPLODE's notice that nothing in the selection breaks into pieces.
constexpr int32_t ColorWarning = 0x0060C0;

// Repaints and index rebuilds wait, and one undo group gathers the run,
// until the scope ends however it ends. A group the caller opened takes the
// records instead and stays open.
class TExplodeScope {
public:
    TExplodeScope(TCADCanvas& canvas, const std::string& description)
        : FCanvas(canvas), FOwnGroup(!canvas.UndoGroupOpen())
    {
        FCanvas.BeginUpdate();
        if (FOwnGroup)
            FCanvas.BeginUndoGroup(description);
    }
    ~TExplodeScope()
    {
        if (FOwnGroup)
            FCanvas.EndUndoGroup();
        FCanvas.EndUpdate();
    }
    TExplodeScope(const TExplodeScope&) = delete;
    TExplodeScope& operator=(const TExplodeScope&) = delete;

private:
    TCADCanvas& FCanvas;
    bool FOwnGroup;
};

// A dimension draws its parts on layer "0" and ByBlock so that its own
// properties show through; once it is gone its pieces take them for good.
void TakeDimensionProperties(TDrawObject& piece, const TCADDimension& dimension)
{
    if (piece.GetLayer() == nullptr || SameTextAscii(piece.GetLayer()->Name(), "0"))
        piece.SetLayer(dimension.GetLayer());
    if (piece.color == ColorByBlock)
        piece.color = dimension.color;
    if (piece.lineWidth == LineweightByBlock)
        piece.lineWidth = dimension.lineWidth;
    if (dynamic_cast<const TCADMText*>(&piece) == nullptr && SameTextAscii(piece.customLt, "BYBLOCK")) {
        piece.lineType = dimension.lineType;
        piece.customLt = dimension.customLt;
    }
}

} // namespace

TDrawObjectArray ExplodeObject(const TDrawObject& object)
{
    if (const auto* dimension = dynamic_cast<const TCADDimension*>(&object)) {
        TDrawObjectArray pieces = dimension->ExplodeToPrimitives();
        for (const std::unique_ptr<TDrawObject>& piece : pieces)
            if (piece)
                TakeDimensionProperties(*piece, *dimension);
        return pieces;
    }
    TDrawObjectArray pieces;
    object.Explode(pieces);
    return pieces;
}

TExplodeCounts ExplodeObjects(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects,
                              const std::function<void(const std::string&)>& refused)
{
    TExplodeCounts counts;
    TExplodeScope scope(canvas, "Explode");
    for (TDrawObject* object : objects) {
        TDrawObjectArray pieces;
        try {
            pieces = ExplodeObject(*object);
        } catch (const std::exception& error) {
            refused(error.what());
            continue;
        }
        bool any = false;
        for (std::unique_ptr<TDrawObject>& piece : pieces)
            if (piece) {
                canvas.AddObject(std::move(piece));
                ++counts.Pieces;
                any = true;
            }
        if (!any)
            continue;
        canvas.RemoveObject(object);
        ++counts.Exploded;
    }
    return counts;
}

void TExplodeCmd::Execute(const std::string&)
{
    if (Context->Canvas->SelectedObjects().empty()) {
        InputMode = cimObjects;
        SetPrompt("Select objects to explode:");
        return;
    }
    ExplodeSelection();
    Finish();
}

void TExplodeCmd::OnInput(const std::string&)
{
    if (Context->Canvas->SelectedObjects().empty())
        PrintMessage("No objects selected.", ColorError);
    else
        ExplodeSelection();
    Finish();
}

void TExplodeCmd::ExplodeSelection()
{
    const TCanvasRefList objects = Context->Canvas->SelectedObjects();
    const TExplodeCounts counts =
        ExplodeObjects(*Context->Canvas, objects, [this](const std::string& error) { PrintMessage(error, ColorError); });
    if (counts.Exploded > 0)
        PrintMessage(fmt::format("Exploded {} object(s) into {}.", counts.Exploded, counts.Pieces), ColorDone);
    else
        PrintMessage("No explodable objects in selection.", ColorWarning);
}

void TExplodeCmd::Cancel()
{
    PrintMessage("Cancelled.", ColorError);
    Finish();
}

} // namespace ordax
