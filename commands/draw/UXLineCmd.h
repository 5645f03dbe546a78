#pragma once

// XLINE: construction lines, unbounded both ways, each added on its own:
// through a base point and further points, at a fixed direction (Hor, Ver,
// a typed or two-point angle, or one relative to a picked line), bisecting
// an angle, or parallel to a picked line at an offset distance or through
// a point. Runs until Enter, a right click or Escape.

#include "commands/draw/UDrawStepCommand.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ordax {

class TCADXLine;
class TDrawObject;

// The last angle typed for XLINE (radians) and its offset distance
// (negative: through a point), shared by all drawings for the run.
inline double XLineLastAngle = 0.0;
inline double XLineOffsetDistance = -1.0;

// The questions XLINE asks, in the order of its prompts.
enum TXLineStage : int32_t {
    xstPoint,
    xstThrough,
    xstAngle,
    xstAngleSecond,
    xstReferenceLine,
    xstReferenceAngle,
    xstBisectVertex,
    xstBisectStart,
    xstBisectEnd,
    xstOffsetDistance,
    xstOffsetSecond,
    xstOffsetLine,
    xstOffsetSide,
    xstOffsetThrough
};

class TXLineCmd : public TDrawStepCommand {
public:
    explicit TXLineCmd(TCommandContext& context);
    ~TXLineCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool ClaimsKeyword(const std::string& word) override;

    TXLineStage Stage = xstPoint;
    bool FixedDirection = false;
    double FixedAngle = 0.0; // radians
    TPoint3D Base;           // the first point, or the vertex of a bisector
    TPoint3D First;          // first point of a two-point angle or distance
    TPoint3D BisectStart;
    bool RelativeAngle = false; // an entered angle counts from the picked line
    TPoint3D LinePoint;         // the picked line: a point on it and its direction
    double LineAngle = 0.0;
    std::unique_ptr<TCADXLine> Preview;

private:
    void SetStage(TXLineStage stage);
    void ApplyKeyword(const std::string& option);
    void PointAnswer(const TPoint3D& p, int32_t screenX, int32_t screenY);
    void TextAnswer(const std::string& text);
    void EnterAnswer();
    void SetAngle(double angle);
    void Refuse(const char* message);
    void PlaceThrough(const TPoint3D& p);
    void PlaceOffset(const TPoint3D& p);
    // Takes the line object at the click; says why and returns false when
    // there is none.
    bool PickLine(const TPoint3D& p, int32_t screenX, int32_t screenY);
    // The direction of the bisector of the angle at Base from BisectStart to
    // p; false when p lies on the vertex.
    bool BisectorAngle(const TPoint3D& p, double& angle) const;
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;
};

} // namespace ordax
