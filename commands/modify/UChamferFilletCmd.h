#pragma once

// CHAMFER and FILLET: two picked lines joined by a bevel line or a tangent
// arc (trimmed or extended to it after TRIMMODE), or every corner of a 2D
// polyline at once. Their settings live in drawing variables and system
// variables; each applied corner is one undo step that Undo takes back.

#include "commands/modify/UOptionPromptCmd.h"

#include <cstdint>
#include <string>

namespace ordax {

class TCADLine;
class TCADPolyline;

// What the two commands share: the picks of the two lines or the
// polyline, the trim-mode prompt and the end of each attempt.
class TCornerCmd : public TOptionPromptCmd {
public:
    explicit TCornerCmd(TCommandContext& context) : TOptionPromptCmd(context) {}

    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void Cancel() override;

    int32_t Step = 0;
    int32_t ReturnStep = 0;
    bool Multiple = false;
    TCADLine* FirstLine = nullptr; // refers only
    TPoint3D FirstPick;

protected:
    // The step that asks for a polyline, and for the trim mode.
    virtual int32_t PolylineStep() const = 0;
    virtual int32_t TrimModeStep() const = 0;
    // "chamfered" or "filleted", for the messages.
    virtual const char* DoneWord() const = 0;
    // Asks the step's question.
    virtual void AskStep(int32_t step) = 0;
    // One corner between the lines, Shift asking for a sharp one; the push
    // serial of its step, 0 when refused (the reason printed).
    virtual int64_t CornerOfLines(TCADLine& line1, const TPoint3D& pick1, TCADLine& line2, const TPoint3D& pick2,
                                  bool sharp) = 0;
    virtual int64_t CornersOfPolyline(TCADPolyline& polyline) = 0;

    // Forgets the picks of an earlier run, prints the settings line and asks
    // for the first object.
    void StartRun(const std::string& settings);
    // Goes to the step (the first pick forgets the first line) and asks.
    void ShowStep(int32_t step);
    // Prints how many corners were made and were too short: the step's
    // serial.
    int64_t ReportPolylineCorners(int32_t made, int32_t tooShort, int64_t serial);
    bool TrimMode() const;
    void AskTrimMode();
    void TrimModeInput(const std::string& text);
    // The answers the first-object prompt shares: false when the text was
    // none of them.
    bool SharedFirstPromptInput(const std::string& option);
    // A value prompt's number of 0 or more; false after the refusal.
    bool ReadDistance(const std::string& text, double& value);
    // Enter at a pick: the first one ends the command, the others go back
    // to it.
    void EnterAtPick();
    // Ends the command after a made corner unless Multiple; otherwise back
    // to the first pick.
    void AfterAttempt(int64_t serial);

private:
    void PickLine(int32_t screenX, int32_t screenY, const TPoint3D& p, bool shift);
    void PickPolyline(int32_t screenX, int32_t screenY);
};

class TChamferCmd : public TCornerCmd {
public:
    using TCornerCmd::TCornerCmd;
    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;

protected:
    int32_t PolylineStep() const override { return 8; }
    int32_t TrimModeStep() const override { return 6; }
    const char* DoneWord() const override;
    void AskStep(int32_t step) override;
    int64_t CornerOfLines(TCADLine& line1, const TPoint3D& pick1, TCADLine& line2, const TPoint3D& pick2,
                          bool sharp) override;
    int64_t CornersOfPolyline(TCADPolyline& polyline) override;

private:
    void SelectionInput(const std::string& text);
    void ValueInput(const std::string& text);
    void MethodInput(const std::string& text);
};

class TFilletCmd : public TCornerCmd {
public:
    using TCornerCmd::TCornerCmd;
    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;

protected:
    int32_t PolylineStep() const override { return 4; }
    int32_t TrimModeStep() const override { return 3; }
    const char* DoneWord() const override;
    void AskStep(int32_t step) override;
    int64_t CornerOfLines(TCADLine& line1, const TPoint3D& pick1, TCADLine& line2, const TPoint3D& pick2,
                          bool sharp) override;
    int64_t CornersOfPolyline(TCADPolyline& polyline) override;
};

} // namespace ordax
