#pragma once

// ELLIPSE: a full ellipse or, after Arc, an elliptical arc. The first axis
// comes from its two ends or from the centre and one end; the other from a
// distance or a rotation about the first; an arc from start and end angles
// or parameters or an included angle.

#include "commands/draw/UDrawStepCommand.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ordax {

class TCADEllipse;

enum TEllipseStep : int32_t {
    esAxisEnd,
    esCenter,
    esOtherAxisEnd,
    esAxisEndFromCenter,
    esOtherAxisDistance,
    esRotation,
    esStartAngle,
    esStartParameter,
    esEndAngle,
    esEndParameter,
    esIncludedAngle
};

class TEllipseCmd : public TDrawStepCommand {
public:
    explicit TEllipseCmd(TCommandContext& context);
    ~TEllipseCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool ClaimsKeyword(const std::string& word) override;

    TEllipseStep Step = esAxisEnd;
    bool ArcMode = false;
    bool StartIsParameter = false;
    TPoint3D AxisEnd;
    TPoint3D Center;
    double Rotation = 0.0; // direction of the first axis, radians
    double Radius1 = 0.0;  // along Rotation
    double Radius2 = 0.0;
    double StartValue = 0.0;
    double StartParam = 0.0;
    std::unique_ptr<TCADEllipse> PreviewEllipse;

private:
    std::string StepOptions() const;
    void SetStep(TEllipseStep step);
    void ApplyKeyword(const std::string& option);
    // The parameter of a direction measured from the first axis.
    double ParameterOfAngle(double angle) const;
    // The angle from the first axis to the direction of the point from the
    // centre; false when the point is too near the centre.
    bool AngleOfPoint(const TPoint3D& p, double& angle) const;
    // The direction of the vector from p to the centre, radians.
    double DirectionFrom(const TPoint3D& p) const;
    void PointAnswer(const TPoint3D& p);
    void SecondRadiusAnswer(double radius);
    void RotationAnswer(double angle);
    void AngleAnswer(double value);
    void ArcAnswer(double start, double end);
    void TextAnswer(const std::string& text);
    void Refuse(const char* message);
    std::unique_ptr<TCADEllipse> MakeEllipse(double radius2, double start, double end) const;
    void CreateEllipse(double start, double end);
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;
};

} // namespace ordax
