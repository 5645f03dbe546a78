#pragma once

// TEXT: single-line texts in the current text style, one per line typed,
// each one line below the last. It asks for the insertion point (or both
// ends of the baseline for Align and Fit), the height unless the style fixes
// it, and the rotation, then takes lines of text until an empty one.

#include "commands/framework/UCADCommand.h"

#include <cstdint>
#include <string>

namespace ordax {

class TCADTextStyle;

// The justification and rotation (degrees, from the X axis of the current
// UCS) TEXT last used in this program run, shared by all drawings.
inline std::string TextJustification = "Left";
inline double TextRotation = 0.0;

// The questions TEXT asks.
enum TTextStage : int32_t {
    tstInsertionPoint,
    tstSecondPoint,
    tstHeight,
    tstRotation,
    tstJustification,
    tstStyle,
    tstText
};

class TTextCmd : public TCADCommand {
public:
    explicit TTextCmd(TCommandContext& context);

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool SplitsInputAtSpaces() override { return true; }
    bool ClaimsKeyword(const std::string& word) override;
    // A line at the text prompt is text, even when it reads as a point.
    bool WantsCoordinateInput() override { return Stage != tstText; }

    TTextStage Stage = tstInsertionPoint;
    TPoint3D FirstPoint;  // insertion point, or first end of the baseline
    TPoint3D SecondPoint; // second end of the baseline; else FirstPoint
    double Height = 0.0;
    double Rotation = 0.0; // degrees
    bool JustificationChosen = false;
    int32_t Count = 0; // texts made in this run

private:
    void SetStage(TTextStage stage);
    void PrintSettings() const;
    const TCADTextStyle* CurrentStyle() const;
    double BaselineAngle() const; // degrees
    void DecideHeightAndRotation();
    // The height is known: Fit takes the baseline's direction, the others
    // ask for the rotation.
    void HeightGiven(double height);
    void RotationGiven(double degrees);
    void TypedAtInsertionPoint(const std::string& text);
    void TypedStyle(const std::string& text);
    void CreateText(const std::string& text);
};

} // namespace ordax
