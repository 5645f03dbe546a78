#pragma once

// SPLINE: one spline through the points the user gives, either passing
// through them (fit points) or taking them as the control vertices of a
// B-spline of a chosen degree (CV). The method and the degree stay chosen
// for the rest of the program run, in every drawing.

#include "commands/draw/UDrawStepCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADSpline;
class TDrawObject;

// The method and degree SPLINE uses, shared by all drawings for the run.
inline bool SplineMethodCV = false;
inline int32_t SplineDegree = 3;

// The spline SPLINE makes over the points with the current method and
// degree; a closed request holds only from three points on.
std::unique_ptr<TCADSpline> BuildSpline(TCADCanvas& canvas, const std::vector<TPoint3D>& points, bool closed);

// The questions SPLINE asks.
enum TSplineStage : int32_t { sstFirstPoint, sstNextPoint, sstMethod, sstDegree };

class TSplineCmd : public TDrawStepCommand {
public:
    explicit TSplineCmd(TCommandContext& context);
    ~TSplineCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    // Drops the points: nothing is made.
    void Cancel() override;
    bool ClaimsKeyword(const std::string& word) override;

    TSplineStage Stage = sstFirstPoint;
    std::vector<TPoint3D> Points; // world points given so far
    std::unique_ptr<TCADSpline> Preview;

private:
    bool SwallowsLeftClicks() const override { return true; }
    std::string CurrentOptions() const;
    void SetStage(TSplineStage stage);
    void PrintSettings() const;
    void AddPoint(const TPoint3D& p);
    void UpdateToolObject();
    void PointStageInput(const std::string& text);
    void MethodInput(const std::string& text);
    void DegreeInput(const std::string& text);
    // Makes the spline from two points on, then ends.
    void FinishSpline(bool closed);
    void EndDrawing() override;
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;
};

} // namespace ordax
