#pragma once

// DIVIDE places points that divide one object into equal lengths; MEASURE
// places points at a fixed spacing along it, from the end nearer the pick.
// Distances run along the object from its start; the object itself stays
// as it is. Each point is its own undo step.

#include "commands/framework/UCADCommand.h"

#include <cstdint>
#include <string>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// The most points one MEASURE places: a spacing that would give more is
// refused rather than filling the drawing (or never ending).
inline constexpr int32_t MeasureMaxPoints = 1000000;

// A point object at the distance (held to the object's length) along the
// object, on the current layer, recorded as its own undo step. False, and
// nothing made, when the object gives no point there.
bool PlacePointAtDistance(TCADCanvas& canvas, const TDrawObject& object, double distance);

// What DIVIDE and MEASURE share: one object, picked or selected before,
// one typed answer, and points placed along the object.
class TPlaceAlongCmd : public TCADCommand {
public:
    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void Cancel() override;

    // 0 select, 1 the answer (number of segments or segment length).
    int32_t Step = 0;
    TDrawObject* Target = nullptr;
    // Where Target was picked; none when it came from the selection.
    TPoint3D PickPoint;
    bool HasPickPoint = false;

protected:
    TPlaceAlongCmd(TCommandContext& context, std::string name, std::string selectPrompt, std::string answerPrompt);
    // The typed answer at step 1.
    virtual void Answer(const std::string& text) = 0;
    void AskAnswer();
    // The length of Target; 0 after the refusal for an object without one.
    double TargetLength();
    void ReportPlaced(int32_t placed);

private:
    std::string FName;
    std::string FSelectPrompt;
    std::string FAnswerPrompt;
};

class TDivideCmd : public TPlaceAlongCmd {
public:
    explicit TDivideCmd(TCommandContext& context);

private:
    void Answer(const std::string& text) override;
    void DivideObject(int32_t segments);
};

class TMeasureCmd : public TPlaceAlongCmd {
public:
    explicit TMeasureCmd(TCommandContext& context);

private:
    void Answer(const std::string& text) override;
    void MeasureObject(double spacing);
};

} // namespace ordax
