#pragma once

// POLYGON: a closed regular polygon inscribed in or circumscribed about a
// circle, or standing on a given edge. The side count and the inscribed
// choice stay for later polygons until the program ends.

#include "commands/draw/UDrawStepCommand.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ordax {

class TCADPolyline;

inline int32_t PolygonSides = 4;
inline bool PolygonInscribed = true;

enum TPolygonStep : int32_t { psSides, psCenter, psInscribed, psRadius, psEdgeStart, psEdgeEnd };

class TPolygonCmd : public TDrawStepCommand {
public:
    explicit TPolygonCmd(TCommandContext& context);
    ~TPolygonCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool ClaimsKeyword(const std::string& word) override;

    TPolygonStep Step = psSides;
    TPoint3D Center;
    TPoint3D EdgeStart;
    std::unique_ptr<TCADPolyline> PreviewPolyline;

private:
    std::string StepOptions() const;
    void SetStep(TPolygonStep step);
    void Refuse(const char* message);
    void SidesAnswer(const std::string& text);
    void TextAnswer(const std::string& text);
    // The polygon whose vertex (inscribed) or edge midpoint (circumscribed)
    // is the point; false when it lies on the centre.
    bool CircleOfPoint(const TPoint3D& p, double& radius, double& start) const;
    std::unique_ptr<TCADPolyline> MakeCentred(double radius, double start) const;
    std::unique_ptr<TCADPolyline> MakeOnEdge(const TPoint3D& end) const;
    void CreatePolygon(std::unique_ptr<TCADPolyline> polygon);
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;
};

} // namespace ordax
