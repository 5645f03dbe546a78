#pragma once

// TRIM and EXTEND: one command with a switch. TRIM cuts away the part of an
// object between cutting edges, EXTEND lengthens an object to the nearest
// boundary edge, and Shift at the pick does the other one. Edges are every
// object of the drawing (Quick mode) or objects selected first (Standard
// mode); objects are picked one by one, crossed by a fence or by a
// rectangle, each change one undo step that the command's Undo takes back.

#include "commands/modify/UOptionPromptCmd.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TDrawObject;

class TTrimExtendCmd : public TOptionPromptCmd {
public:
    explicit TTrimExtendCmd(TCommandContext& context) : TOptionPromptCmd(context) {}

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void Cancel() override;
    // What a pick without Shift does.
    virtual bool IsExtend() const { return false; }

    // 1 edge selection, 2 object pick, 3 fence points, 4 first corner,
    // 5 opposite corner, 6 mode, 7 projection, 8 edge mode, 9 objects to
    // erase.
    int32_t Step = 0;
    std::vector<TDrawObject*> EdgeObjects; // refers only
    bool AllEdges = false;                 // every object of the drawing is an edge
    bool Quick = true;
    std::string LastMessage; // why the last object was refused
    bool TargetRemoved = false;
    std::vector<TPoint3D> FencePoints;
    bool FenceShift = false;
    TPoint3D FirstCorner;

private:
    void PickInput(const std::string& text);
    void FenceInput(const std::string& text);
    void ModeInput(const std::string& text);
    // A keyword prompt that sets a system variable to the place of the
    // chosen option in the list; Enter keeps the value.
    void VariableInput(const std::string& text, std::string_view name, const std::vector<std::string>& optionsByValue);
    void EraseInput(const std::string& text);
    void AskCorner(int32_t step);
    void AskErase();
    void PickObjectAt(const TPoint3D& p, bool shift, int32_t screenX, int32_t screenY);
};

class TTrimCmd : public TTrimExtendCmd {
public:
    using TTrimExtendCmd::TTrimExtendCmd;
};

class TExtendCmd : public TTrimExtendCmd {
public:
    using TTrimExtendCmd::TTrimExtendCmd;
    bool IsExtend() const override { return true; }
};

// "Current settings: Projection=..., Edge=..., Mode=..." in navy.
void ShowTESettings(TTrimExtendCmd& command);
// The keywords of the pick prompt in the command's mode.
std::string TEOptionList(const TTrimExtendCmd& command);
void PromptTrimExtendPick(TTrimExtendCmd& command);
void PromptEdges(TTrimExtendCmd& command);
void PromptFencePoint(TTrimExtendCmd& command);
// The objects that may serve as edges for the target; `local` narrows every
// object of the drawing to those near the target.
std::vector<TDrawObject*> CollectCandidateEdges(const TTrimExtendCmd& command, const TDrawObject* target, bool local);
bool TrimExtendObject(TTrimExtendCmd& command, TDrawObject* target, const TPoint3D& pick, bool extend, bool testOnly);
// Trims or extends as one undo step named after the operation: its push
// serial, 0 when nothing changed.
int64_t TrimExtendWithUndo(TTrimExtendCmd& command, TDrawObject* target, const TPoint3D& pick, bool extend);
// One picked object, Shift switching the operation; refusals are printed.
// The push serial of the step, 0 when nothing changed.
int64_t PickTrimExtend(TTrimExtendCmd& command, TDrawObject* object, const TPoint3D& pick, bool shift);
// Every object the fence crosses, at its first crossing, as one undo step.
void FenceTrimExtend(TTrimExtendCmd& command, const std::vector<TPoint3D>& points, bool shift);
// The rectangle as a fence walked clockwise from its first corner.
void CrossingTrimExtend(TTrimExtendCmd& command, const TPoint3D& corner1, const TPoint3D& corner2, bool shift);

} // namespace ordax
