#pragma once

// PLINE: one 2D polyline of straight and arc segments with start and end
// widths. The vertices are gathered in the command and shown as the canvas's
// construction object; the polyline enters the drawing once, with one undo
// record, when the command ends with at least two vertices.

#include "commands/draw/UDrawStepCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADPolyline;
class TDrawObject;

// The direction at the end of the last segment PLINE built in this program
// run, shared by all drawings: used when no segment of the polyline under
// construction gives one.
inline double LastTangent = 0.0;

// One vertex; its bulge and widths belong to the segment that starts there.
struct TPlineVertex {
    double X = 0.0, Y = 0.0, Z = 0.0;
    double Bulge = 0.0;
    double StartWidth = 0.0;
    double EndWidth = 0.0;
};

// The questions PLINE asks, one state each.
enum TPlineState : int32_t {
    psStartPoint,
    psNextPoint,
    psArcEnd,
    psStartingWidth,
    psEndingWidth,
    psLineLength,
    psIncludedAngle,
    psArcEndAfterAngle,
    psCenterAfterAngle,
    psRadiusAfterAngle,
    psChordDirection,
    psArcCenter,
    psArcEndAfterCenter,
    psAngleAfterCenter,
    psChordAfterCenter,
    psStartDirection,
    psArcEndAfterDirection,
    psArcRadius,
    psArcEndAfterRadius,
    psAngleAfterRadius,
    psSecondPoint,
    psThreePointEnd
};

class TPolylineCmd : public TDrawStepCommand {
public:
    explicit TPolylineCmd(TCommandContext& context);
    ~TPolylineCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    // Prints "*Cancel*" in red; what was drawn stays as an open polyline.
    void Cancel() override;
    bool ClaimsKeyword(const std::string& word) override;

    TPlineState State = psStartPoint;
    bool ArcMode = false;
    std::vector<TPlineVertex> Vertices;
    double StartWidth = 0.0;
    double EndWidth = 0.0;
    bool HalfWidthInput = false;
    double ArcAngle = 0.0;   // radians, given with Angle
    double Radius = 0.0;     // given with Radius
    double TangentDir = 0.0; // radians, given with Direction
    TPoint3D Center;
    TPoint3D SecondPoint;
    std::unique_ptr<TCADPolyline> Preview;

protected:
    bool RightClickCancels() const override { return State == psStartPoint; }
    // Ends the command keeping what was drawn as an open polyline.
    void EndDrawing() override;
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;

private:
    std::string Options() const;
    void SetState(TPlineState state);
    TPoint3D LastVertex() const;
    // The direction at the end of the newest segment that has one, else
    // LastTangent.
    double EndTangent() const;
    void NextSegment();
    void Fail(const std::string& message);
    void CommitSegment(const TPoint3D& end, double bulge);
    void ShowBody();
    // The segment from the last vertex that the point gives in the current
    // state: its end and bulge.
    bool ComputeSegment(const TPoint3D& p, bool ctrl, TPoint3D& end, double& bulge) const;
    void PointAnswer(const TPoint3D& p, bool ctrl);
    void WidthAnswer(double width);
    void AngleAnswer(double angle);
    void KeywordAnswer(const std::string& option);
    void TextAnswer(const std::string& text);
    void EnterAnswer();
    void ContinueFromLast();
    void ClosePolyline();
    void UndoSegment();
    void FinishPolyline(bool closed);
    // A polyline of the vertices with their bulges and widths, in the
    // current UCS's plane.
    std::unique_ptr<TCADPolyline> BuildPolyline(const std::vector<TPlineVertex>& vertices) const;
};

} // namespace ordax
