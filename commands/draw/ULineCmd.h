#pragma once

// LINE: a chain of independent line entities, one per point after the
// first, each added with its own undo record as soon as its end is given.
// Runs until Enter, a right click, Close or Escape.

#include "commands/draw/UDrawStepCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADLine;
class TDrawObject;

// The end of the last segment LINE drew in this program run, shared by all
// drawings: Enter at the first prompt continues from it.
inline TPoint3D LastLineEnd;
inline bool HasLastLineEnd = false;

class TLineCmd : public TDrawStepCommand {
public:
    explicit TLineCmd(TCommandContext& context);
    ~TLineCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool ClaimsKeyword(const std::string& word) override;

    std::vector<TPoint3D> Points; // world points given so far
    std::unique_ptr<TCADLine> Preview;

private:
    std::string CurrentOptions() const;
    void UpdatePrompt();
    void AddPoint(const TPoint3D& p);
    void UndoLastPoint();
    void EndDrawing() override;
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;

    // The push serial of each segment's add record (0: none was pushed);
    // one fewer than Points.
    std::vector<int64_t> FSegmentSerials;
};

} // namespace ordax
