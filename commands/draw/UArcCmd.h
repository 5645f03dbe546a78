#pragma once

// ARC: one circular arc by any of the classic constructions, chosen with
// keywords while it runs; Enter at the first prompt continues tangentially
// from the newest line, arc or polyline. The ARC_ commands start it with a
// construction chosen in advance.

#include "commands/draw/UDrawStepCommand.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADArc;
class TDrawObject;

// The questions ARC asks, in the order of its prompts.
enum TArcStep : int32_t {
    asStart,
    asSecond,
    asThreePointEnd,
    asCenterAfterStart,
    asEndAboutCenter,
    asIncludedAngleAboutCenter,
    asChordLength,
    asEnd,
    asCenterAfterEnd,
    asIncludedAngle,
    asStartDirection,
    asRadius,
    asCenterFirst,
    asStartAfterCenter,
    asContinuedEnd
};

// A keyword a method command answers when its step is reached; an empty
// keyword is Enter.
struct TArcPreset {
    TArcStep Step;
    std::string Keyword;
};

class TArcCmd : public TDrawStepCommand {
public:
    explicit TArcCmd(TCommandContext& context);
    ~TArcCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool ClaimsKeyword(const std::string& word) override;

    TArcStep Step = asStart;
    TPoint3D Start;  // S
    TPoint3D Second; // M, of a three-point arc
    TPoint3D Center; // C
    TPoint3D EndPt;  // E, given before the last answer
    double Tangent = 0.0; // radians: the direction a continued arc leaves S
    std::vector<TArcPreset> Presets;
    size_t PresetPos = 0;
    std::unique_ptr<TCADArc> PreviewArc;

protected:
    bool RightClickCancels() const override { return Step == asStart; }
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;

private:
    void SetStep(TArcStep step);
    void ReplayPreset();
    void ApplyKeyword(const std::string& option);
    void PointAnswer(const TPoint3D& p, bool reverse);
    // The arc the point gives at the current step: its end and bulge.
    bool ArcFromPoint(const TPoint3D& p, bool reverse, TPoint3D& end, double& bulge) const;
    void TextAnswer(const std::string& text);
    // The arc a typed value gives at the current step; false with the
    // refusal to print.
    bool ArcFromValue(const std::string& text, TPoint3D& end, double& bulge, std::string& refusal) const;
    void EnterAnswer();
    void ContinueFromLast();
    void Refuse(const std::string& message);
    void CreateArc(const TPoint3D& end, double bulge);
};

// ARC_SCE, ARC_SCA and the other ARC_ commands: ARC with the construction
// the name gives.
class TArcMethodCmd : public TArcCmd {
public:
    using TArcCmd::TArcCmd;
    void Execute(const std::string& args) override;
};

} // namespace ordax
