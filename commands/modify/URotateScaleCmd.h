#pragma once

// ROTATE turns the selection about a base point and SCALE scales it there,
// each by a typed or picked value or by a reference value and a new value,
// on the objects themselves or on copies of them.

#include "commands/framework/UCADCommand.h"
#include "commands/modify/UCmdEdit.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

// The defaults of ROTATE's and SCALE's prompts while the program runs. The
// reference and new angles are kept as the user reads them (after the UCS,
// ANGBASE and ANGDIR), the rotation as a world turn.
inline double LastRotation = 0.0;
inline double LastReferenceAngle = 0.0;
inline double LastNewAngle = 0.0;
inline double LastScaleFactor = 1.0;
inline double LastReferenceLength = 1.0;
inline double LastNewLength = 1.0;

// What ROTATE and SCALE share: the selection, the base point with its ghost
// drag, the point-only questions of a two-point value, and applying the
// value to the selection or to copies of it as one undo step.
class TSelectionTransformCmd : public TCADCommand {
public:
    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnMouseMove(const TPoint3D& p, TShiftState shift) override;
    void Cancel() override;

    // 0 selecting, 1 base point, 2 angle or factor, 3 reference value,
    // 4 second point of the reference, 5 new value, 6 first point of the new
    // value, 7 its second point.
    int32_t Step = 0;
    TPoint3D BasePoint;
    bool Copy = false;
    TPoint3D RefPoint;
    double RefValue = 0.0;

protected:
    TSelectionTransformCmd(TCommandContext& context, TCopyTransform kind);

    // Shows the question of the step.
    void Ask(int32_t step);
    // The questions of steps 2, 3 and 5, which take values as well as points.
    virtual void AskValue(int32_t step) = 0;
    // Typed text at steps 2, 3 and 5.
    virtual void ValueInput(const std::string& text) = 0;
    // The value two points give: at step 2 (from the base point), as the
    // reference (step 4) and as the new value (steps 5 and 7).
    virtual void ValuePoints(const TPoint3D& from, const TPoint3D& to) = 0;
    virtual void ReferencePoints(const TPoint3D& from, const TPoint3D& to) = 0;
    virtual void NewValuePoints(const TPoint3D& from, const TPoint3D& to) = 0;
    // Said before the selection step.
    virtual void Announce() {}

    // Enter, Copy or Reference at the angle or factor question: true when
    // the text was one of them and is answered.
    bool AnswerOption(std::string_view typed);
    // Turns or scales the selection, or copies of it, by the value and ends.
    void Apply(double value);

private:
    TCopyTransform FKind;
};

class TRotateCmd : public TSelectionTransformCmd {
public:
    explicit TRotateCmd(TCommandContext& context) : TSelectionTransformCmd(context, ctRotate) {}

protected:
    void AskValue(int32_t step) override;
    void ValueInput(const std::string& text) override;
    void ValuePoints(const TPoint3D& from, const TPoint3D& to) override;
    void ReferencePoints(const TPoint3D& from, const TPoint3D& to) override;
    void NewValuePoints(const TPoint3D& from, const TPoint3D& to) override;
    void Announce() override;

private:
    // A world direction: the reference, or the new angle and the turn.
    void TakeReference(double angle);
    void TakeNewAngle(double angle);
};

class TScaleCmd : public TSelectionTransformCmd {
public:
    explicit TScaleCmd(TCommandContext& context) : TSelectionTransformCmd(context, ctScale) {}

protected:
    void AskValue(int32_t step) override;
    void ValueInput(const std::string& text) override;
    void ValuePoints(const TPoint3D& from, const TPoint3D& to) override;
    void ReferencePoints(const TPoint3D& from, const TPoint3D& to) override;
    void NewValuePoints(const TPoint3D& from, const TPoint3D& to) override;

private:
    void TakeReference(double length);
    void TakeNewLength(double length);
};

} // namespace ordax
