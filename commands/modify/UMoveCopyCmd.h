#pragma once

// MOVE moves the selection by a displacement; COPY places copies of it once,
// repeatedly or as an evenly spaced linear array, all placements of a run
// one undo step "Copy".

#include "commands/framework/UCADCommand.h"
#include "commands/modify/UCommandUndoGroup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TDrawObject;

// The defaults of the two displacement prompts while the program runs.
inline TPoint3D LastMoveDisplacement;
inline TPoint3D LastCopyDisplacement;

class TMoveCmd : public TCADCommand {
public:
    explicit TMoveCmd(TCommandContext& context) : TCADCommand(context) {}

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnMouseMove(const TPoint3D& p, TShiftState shift) override;
    void Cancel() override;

    // 0 selecting, 1 base point, 2 second point, 3 typed displacement.
    int32_t Step = 0;
    TPoint3D BasePoint;

private:
    void AskBasePoint();
    void AskDisplacement();
    void Apply(const TPoint3D& displacement);
};

class TCopyCmd : public TCADCommand {
public:
    explicit TCopyCmd(TCommandContext& context);

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnMouseMove(const TPoint3D& p, TShiftState shift) override;
    void Cancel() override;

    // 0 selecting, 1 base point, 2 second point, 3 typed displacement,
    // 4 copy mode, 5 number of array items, 6 second point of an array.
    int32_t Step = 0;
    TPoint3D BasePoint;
    std::vector<TDrawObject*> Sources; // refers only
    TCommandUndoGroup UndoGroup;
    bool Multiple = false;
    int32_t Placements = 0;
    int32_t ArrayCount = 0;
    bool Fit = false;

protected:
    // Copies Sources `count` - 1 times along the vector (spread over it with
    // Fit), as one undo step.
    void Place(const TPoint3D& vector, int32_t count, bool fit);
    // After a placement: the next second point with Multiple, else the end.
    void AfterPlacement();
    void End();

private:
    bool SingleCopyMode() const;
    void TakeSources();
    void AskBasePoint();
    void AskSecondPoint();
    void AskDisplacement();
    void AskCopyMode();
    void AskArrayCount();
    void AskArraySecondPoint();
    void BasePointInput(const std::string& text);
    void SecondPointInput(const std::string& text);
    void DisplacementInput(const std::string& text);
    void CopyModeInput(const std::string& text);
    void ArrayCountInput(const std::string& text);
    void ArraySecondPointInput(const std::string& text);
};

} // namespace ordax
