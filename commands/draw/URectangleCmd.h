#pragma once

// RECTANG: a closed polyline from two corners, from a length and a width, or
// from an area, with chamfered or filleted corners, a rotation, an
// elevation, a thickness and a constant width. The modes stay set for later
// rectangles until the program ends.

#include "commands/draw/UDrawStepCommand.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ordax {

class TCADPolyline;

struct TRectangleModes {
    double Chamfer1 = 0.0;
    double Chamfer2 = 0.0;
    double Fillet = 0.0;
    double Elevation = 0.0;
    double Thickness = 0.0;
    double Width = 0.0;    // the polyline's constant width
    double Rotation = 0.0; // radians from the current UCS's X axis
    double Area = 100.0;
    double RectLength = 10.0;
    double RectWidth = 10.0;
    bool AreaByWidth = false;
};

inline TRectangleModes RectangleModes;

enum TRectangleStep : int32_t {
    rsFirstCorner,
    rsOtherCorner,
    rsFirstChamfer,
    rsSecondChamfer,
    rsElevation,
    rsFillet,
    rsThickness,
    rsLineWidth,
    rsArea,
    rsAreaBasis,
    rsAreaLength,
    rsAreaWidth,
    rsLength,
    rsWidth,
    rsRotation,
    rsRotationFirst,
    rsRotationSecond,
    rsValueSecond
};

class TRectangleCmd : public TDrawStepCommand {
public:
    explicit TRectangleCmd(TCommandContext& context);
    ~TRectangleCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool ClaimsKeyword(const std::string& word) override;

    TRectangleStep Step = rsFirstCorner;
    TPoint3D FirstCorner;
    bool FirstCornerSet = false;
    bool DimensionsGiven = false;
    double PendingChamfer = 0.0;
    TPoint3D ValuePoint;
    TRectangleStep SavedStep = rsFirstCorner;
    std::unique_ptr<TCADPolyline> PreviewPolyline;

private:
    void PrintModes();
    void SetStep(TRectangleStep step);
    void ApplyKeyword(const std::string& option);
    void Refuse(const char* message);
    bool UcsTilted() const;
    double EffectiveRotation() const;
    TPoint3D Local(const TPoint3D& world) const;
    void PointAnswer(const TPoint3D& p);
    void RotationAnswer(double worldAngle);
    void ValueAnswer(TRectangleStep step, double value);
    void TextAnswer(const std::string& text);
    void EnterAnswer();
    // The signed extents along the rectangle's own axes; false when the
    // point leaves no rectangle.
    bool ExtentsOf(const TPoint3D& p, double& w, double& h) const;
    std::unique_ptr<TCADPolyline> MakeRectangle(double w, double h) const;
    void CreateRectangle(double w, double h);
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;
};

} // namespace ordax
