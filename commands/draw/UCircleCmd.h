#pragma once

// CIRCLE: one circle by centre and radius or diameter, by the two ends of a
// diameter, through three points, or tangent to two objects with a radius
// (Ttr). CIRCLE_CD, CIRCLE_2P and CIRCLE_3P start the same command in one
// construction.

#include "commands/draw/UCircleTangents.h"
#include "commands/draw/UDrawStepCommand.h"

#include <memory>
#include <string>

namespace ordax {

class TCADCircle;
class TDrawObject;

// The radius of the last circle CIRCLE made in this program run, shared by
// all drawings: the default of its radius and diameter prompts (0: none).
inline double LastCircleRadius = 0.0;

// The questions CIRCLE asks, in the order of its prompts.
enum TCircleStep : int32_t {
    csCenter,
    csRadius,
    csDiameter,
    csDiameterFirstEnd,
    csDiameterSecondEnd,
    csFirstPoint,
    csSecondPoint,
    csThirdPoint,
    csFirstTangent,
    csSecondTangent,
    csTangentRadius,
    csTangentRadiusSecondPoint
};

class TCircleCmd : public TDrawStepCommand {
public:
    explicit TCircleCmd(TCommandContext& context);
    ~TCircleCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool ClaimsKeyword(const std::string& word) override;

    TCircleStep Step = csCenter;
    TPoint3D First;  // centre, or the first point of a construction
    TPoint3D Second; // second point of a three-point circle
    TTangentTarget TangentTarget1;
    TTangentTarget TangentTarget2;
    bool DiameterFirst = false; // the centre is followed by the diameter
    std::unique_ptr<TCADCircle> PreviewCircle;

protected:
    // Acts on an option of the current step as if it had been typed.
    void ApplyKeyword(const std::string& option);

private:
    std::string MatchStepKeyword(const std::string& text) const;
    void SetStep(TCircleStep step);
    // The circle the cursor point gives at the radius, diameter, second end
    // and third point steps; false when it is not a valid circle.
    bool CircleOfPoint(const TPoint3D& p, TPoint3D& centre, double& radius) const;
    void PointAnswer(const TPoint3D& p);
    void PickTangent(const TPoint3D& p);
    void RadiusAnswer(double radius);
    void EnterAnswer();
    void TextAnswer(const std::string& text);
    void CreateCircle(const TPoint3D& centre, double radius);
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;
};

// CIRCLE going from the centre straight to the diameter.
class TCircleCDCmd : public TCircleCmd {
public:
    using TCircleCmd::TCircleCmd;
    void Execute(const std::string& args) override;
};

// CIRCLE started in its two-point construction.
class TCircle2PCmd : public TCircleCmd {
public:
    using TCircleCmd::TCircleCmd;
    void Execute(const std::string& args) override;
};

// CIRCLE started in its three-point construction.
class TCircle3PCmd : public TCircleCmd {
public:
    using TCircleCmd::TCircleCmd;
    void Execute(const std::string& args) override;
};

} // namespace ordax
