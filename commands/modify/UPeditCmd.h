#pragma once

// PEDIT edits 2D and 3D polylines: close or open, join touching line work,
// widths, linetype generation, curve and spline fit and their removal,
// reversing, and single vertices in a vertex mode. A picked line, arc or
// circle becomes a polyline first when the user agrees; after Multiple the
// options change several polylines at once. Each change is one undo step
// "PEDIT", and the Undo option takes the run's own steps back one by one.

#include "commands/framework/UCADCommand.h"
#include "commands/modify/UCommandUndoGroup.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ordax {

class TDrawObject;
class TCADPolyline;

class TPeditCmd : public TCADCommand {
public:
    explicit TPeditCmd(TCommandContext& context);

    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void Cancel() override;
    bool ClaimsKeyword(const std::string& word) override;

    // 0 pick, 1 convert?, 2 Multiple selection, 3 convert the selection?,
    // 4 main options, 5 width, 6 join selection, 7 linetype generation,
    // 8 vertex options, 9 move vertex, 10 insert vertex, 11 and 12 segment
    // widths, 13 Break/Straighten, 14 tangent.
    int32_t Step = 0;
    // The object edited alone (a line, arc or circle before conversion);
    // null after Multiple.
    TDrawObject* Polyline = nullptr;
    // What the options change; not owning.
    std::vector<TDrawObject*> Objects;
    int32_t VertexIndex = 0;
    int32_t MarkIndex = 0;
    std::string PendingVertexOp; // "Break" or "Straighten" waiting for Go
    double StartWidth = 0.0;

private:
    void HandlePick(TDrawObject* object);
    void AskPick();
    void AskConvertOne();
    void AskSelectMultiple();
    void AskConvertSelection();
    void AskOption();
    void AskWidth();
    void AskJoin();
    void AskLinetypeGeneration();
    void AskVertexOption();
    void AskVertexMove();
    void AskVertexInsert();
    void AskSegmentStartWidth();
    void AskSegmentEndWidth();
    void AskGo();
    void AskTangent();
    // The same vertex prompt again after an answer that gives no point.
    void RefusePoint();

    std::string OptionList() const;
    // The polylines the options change: in single mode the one edited.
    std::vector<TDrawObject*>& Targets();
    // One undo step "PEDIT" around the change, the state of every target
    // recorded first; counted for the Undo option when it recorded anything.
    void Edit(const std::function<void()>& change);
    void RunOption(const std::string& option);
    void RunVertexOption(const std::string& option);
    void ConvertOne();
    // The selection becomes the polylines edited together.
    void TakeSelection();
    void ConvertSelection(bool convert);
    void SetWidth(const std::string& text);
    void Join();
    void SetLinetypeGeneration(const std::string& text);
    void StepVertex(int32_t delta);
    void Go();
    void Straighten(TCADPolyline& polyline, int32_t lo, int32_t hi);
    void Break(TCADPolyline& polyline, int32_t lo, int32_t hi);
    void SetTangent(double angle);
    void UndoEdit();
    void HighlightVertex();
    void ClearHighlight();
    void End();

    TCommandUndoGroup FEdits; // the run's steps, for the Undo option
    // The step that turned the picked line, arc or circle into a polyline.
    int64_t FConversionSerial = 0;
    TDrawObject* FConvertedSource = nullptr;
};

} // namespace ordax
