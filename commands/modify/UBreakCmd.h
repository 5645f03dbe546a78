#pragma once

// BREAK removes the part of one object between two points on it; BREAKATPOINT
// splits an open line, arc or polyline in two at one point. Points on the
// object are distances along it from its start, so that two picks sort along
// the object whichever order they came in. Each break is one undo step.

#include "commands/framework/UCADCommand.h"

#include <cstdint>
#include <string>

namespace ordax {

class TCADCanvas;
class TCADPolyline;
class TDrawObject;

// What a break did or why it did nothing, as the command line shows it.
struct TBreakOutcome {
    std::string Message;
    int32_t Color = 0;
};

// Removes the part of the object between two distances along it (the same
// distance twice splits it there), as one undo step named after its kind.
TBreakOutcome BreakObjectBetween(TCADCanvas& canvas, TDrawObject* object, double firstDistance,
                                 double secondDistance);

// The point of a 2D polyline at a distance along it, the segment it lies
// on, and the bulges of the segment's two parts when it is cut there. False
// for fewer than two vertices.
struct TPolylineCut {
    int32_t Segment = 0;
    TPoint3D Point;
    double BulgeBefore = 0.0;
    double BulgeAfter = 0.0;
};
bool PolylinePointAtDistance(const TCADPolyline& polyline, double distance, TPolylineCut& cut);

class TBreakCmd : public TCADCommand {
public:
    explicit TBreakCmd(TCommandContext& context) : TCADCommand(context) {}

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void Cancel() override;

    // 0 select, 1 second point or keyword, 2 first point, 3 second point.
    int32_t Step = 0;
    TDrawObject* Target = nullptr;
    double FirstDistance = 0.0;
    double SecondDistance = 0.0;

protected:
    // Breaks Target between the two distances and finishes.
    void BreakTarget();
};

class TBreakAtPointCmd : public TBreakCmd {
public:
    explicit TBreakAtPointCmd(TCommandContext& context) : TBreakCmd(context) {}

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void Cancel() override;

private:
    void AskObject();
    void AskPoint();
};

} // namespace ordax
