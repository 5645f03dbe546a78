#pragma once

// XPLODE explodes as EXPLODE does and gives the pieces a colour, layer,
// linetype or lineweight, or lets them take the exploded object's
// properties where they had ByBlock ones or sat on layer "0": one set of
// choices for all objects, or one per object. The whole run is one undo
// step.

#include "commands/framework/UCADCommand.h"
#include "core/model/UDrawObject.h"

#include <cstdint>
#include <string>

namespace ordax {

class TLayer;

class TXplodeCmd : public TCADCommand {
public:
    explicit TXplodeCmd(TCommandContext& context) : TCADCommand(context) {}
    ~TXplodeCmd() override;

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void Cancel() override;

    // 0 select, 1 Individually/Globally, 2 option, 3 colour, 4 true colour,
    // 5 layer, 6 linetype, 7 lineweight, 8 colour book, 9 colour of the book.
    int32_t Step = 0;
    std::string ColorBookName;
    TDrawObjectRefList Objects;
    int32_t Current = 0;
    bool Globally = false;
    bool AllInProgress = false;
    bool ColorSet = false;
    bool LayerSet = false;
    bool LinetypeSet = false;
    bool LineweightSet = false;
    bool InheritFromParent = false;
    int32_t Color = ColorByLayer;
    TLayer* Layer = nullptr;
    std::string Linetype;
    int32_t Lineweight = LineweightByLayer;
    bool UndoGroupOpen = false;
    int32_t ExplodedCount = 0;
    int32_t PiecesCount = 0;
    int32_t FailedCount = 0;

private:
    void StartXplode();
    void AskOption();
    void Ask(int32_t step);
    void OptionInput(const std::string& text);
    void ColorInput(const std::string& text);
    void ColorBookInput(const std::string& text);
    void BookColorInput(const std::string& text);
    void TakeColor(int32_t color);
    void LayerInput(const std::string& text);
    void LinetypeInput(const std::string& text);
    void LineweightInput(const std::string& text);
    // After a colour, layer or linetype: the next of All's questions, or
    // the explode.
    void NextXplodeStep();
    void ApplyXplode();
    void XplodeOne(TDrawObject& object);
    void DressPiece(const TDrawObject& object, TDrawObject& piece) const;
    void CloseUndoGroup();
    void FinishXplode();
};

} // namespace ordax
