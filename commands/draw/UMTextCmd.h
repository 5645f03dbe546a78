#pragma once

// MTEXT and -MTEXT: one multiline text in a box the user drags open, after
// optional height, justification, line spacing, rotation, style, width and
// column settings. MTEXT hands the new text to the canvas's in-place
// editor; -MTEXT reads its lines on the command line.

#include "commands/draw/UDrawStepCommand.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ordax {

class TCADMText;
class TCADPolyline;
class TDrawObject;

// What MTEXT remembers for the program run, shared by all drawings.
struct TMTextSettings {
    double Rotation = 0.0;        // degrees from the current UCS's X axis
    int32_t LineSpacingStyle = 1; // 1 at least, 2 exactly
    double LineSpacingFactor = 1.0;
    int32_t ColumnType = 2;       // the Columns prompt's default: 0 none, 1 static, 2 dynamic
    int32_t ColumnCount = 2;
    double ColumnWidth = 0.0;     // 0 or below: 20 text heights
    double Gutter = -1.0;         // below 0: 1.25 text heights
    double ColumnHeight = 0.0;    // 0 or below: 20 text heights
};
inline TMTextSettings MTextSettings;

// The questions MTEXT asks, in the order of its prompts.
enum TMTextStage : int32_t {
    mstFirstCorner,
    mstOppositeCorner,
    mstHeight,
    mstJustify,
    mstSpacingType,
    mstSpacingFactor,
    mstRotation,
    mstStyle,
    mstWidth,
    mstColumnType,
    mstTotalWidth,
    mstColumnCount,
    mstColumnWidth,
    mstGutter,
    mstColumnHeight,
    mstText
};

class TMTextCmd : public TDrawStepCommand {
public:
    explicit TMTextCmd(TCommandContext& context);
    ~TMTextCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool ClaimsKeyword(const std::string& word) override;
    // A line typed at "MText:" is one line of the text, blanks and all.
    bool SplitsInputAtSpaces() override { return Stage != mstText; }
    // True: the text's lines are typed on the command line.
    virtual bool UsesCommandLineEntry() const { return false; }

    TMTextStage Stage = mstFirstCorner;
    TPoint3D FirstCorner;
    TPoint3D Insertion;
    double Height = 0.0;
    double Width = 0.0;
    double BoxHeight = 0.0;
    bool ColumnsOn = false;
    bool StaticColumns = false;
    int32_t ColumnCount = 1;
    double TotalWidth = 0.0;
    double ColumnWidth = 0.0;
    double Gutter = 0.0;
    double ColumnHeight = 0.0;
    std::string Buffer; // the lines typed for -MTEXT
    int32_t LineCount = 0;
    std::unique_ptr<TCADPolyline> Preview;

private:
    bool SwallowsLeftClicks() const override { return true; }
    void SetStage(TMTextStage stage);
    void Refuse(const char* message);
    double TextAngle() const; // radians
    void ValueAnswer(double value);
    void TypedAnswer(const std::string& text);
    void OppositeCornerInput(const std::string& text);
    void JustifyInput(const std::string& text);
    void SpacingTypeInput(const std::string& text);
    void SpacingFactorInput(const std::string& text);
    void StyleInput(const std::string& text);
    void ColumnTypeInput(const std::string& text);
    void ColumnCountInput(const std::string& text);
    void TextLineInput(const std::string& text);
    // Along and across the text direction from the first corner to p.
    void BoxExtent(const TPoint3D& p, double& along, double& across) const;
    void SetBoxFrom(const TPoint3D& p);
    void StartTextEntry();
    std::unique_ptr<TCADMText> MakeText(const std::string& contents) const;
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;
};

// -MTEXT: MTEXT reading the text on the command line.
class TCmdLineMTextCmd : public TMTextCmd {
public:
    using TMTextCmd::TMTextCmd;
    bool UsesCommandLineEntry() const override { return true; }
};

} // namespace ordax
