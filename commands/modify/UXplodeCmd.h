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
#include <string_view>

namespace ordax {

class TLayer;

// The colour of a typed text: BYLAYER, one of the seven colour names, an
// index 1 to 255, or red,green,blue; `text` gets its canonical spelling.
// False for anything else.
bool ParseXplodeColor(std::string_view typed, int32_t& color, std::string& text);
// A built-in linetype name ("DIVIDE" and "DOT" included) or one of the
// drawing's linetypes applied to the object; false when there is none.
bool ApplyLinetypeByName(TDrawObject& object, const std::string& name);

class TXplodeCmd : public TCADCommand {
public:
    explicit TXplodeCmd(TCommandContext& context) : TCADCommand(context) {}
    ~TXplodeCmd() override;

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void Cancel() override;

    // 0 select, 1 Individually/Globally, 2 option, 3 colour, 4 true colour,
    // 5 layer, 6 linetype, 7 lineweight.
    int32_t Step = 0;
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
