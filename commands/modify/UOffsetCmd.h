#pragma once

// OFFSET: a parallel copy of one curve at a distance or through a point, on
// the side the user picks, with a live preview of the copy. Each copy is one
// undo step (with the source's erasure when OFFSETERASE asks for it) that
// the command's Undo takes back by its push serial.

#include "commands/modify/UOptionPromptCmd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ordax {

class TDrawObject;

// Offset objects go to the current layer rather than keep the source's; kept
// while the program runs.
extern bool OffsetLayerCurrent;

class TOffsetCmd : public TOptionPromptCmd {
public:
    explicit TOffsetCmd(TCommandContext& context) : TOptionPromptCmd(context) {}
    ~TOffsetCmd() override;

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnMouseMove(const TPoint3D& p, TShiftState shift) override;
    void Cancel() override;

    // 0 distance, 1 second point of a distance, 2 erase option, 3 layer
    // option, 4 object to offset, 5 side or through point.
    int32_t Step = 0;
    double Distance = 0.0;
    bool Through = false;
    bool Multiple = false;
    TDrawObject* Source = nullptr; // refers only
    TPoint3D CursorPoint;
    TPoint3D FirstPoint;

private:
    std::unique_ptr<TDrawObject> FPreviewObject;
    bool FPreviewShown = false;

    void AskDistance();
    void AskObject();
    void AskSide();
    void DistanceInput(const std::string& text);
    void SetDistance(double value);
    void ChooseErase(const std::string& text);
    void ChooseLayer(const std::string& text);
    void SideInput(const std::string& text);
    void PickSource(int32_t screenX, int32_t screenY);
    void OffsetAt(const TPoint3D& p);
    // The distance for a side or through point; not finite or below the
    // smallest offset when there is none.
    double DistanceFor(const TPoint3D& p) const;
    TDrawObject* BuildPreview(const TPoint3D& cursor);
    void ShowPreview();
    void HidePreview();
};

} // namespace ordax
