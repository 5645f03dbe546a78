#pragma once

// The dimension layout engine: turns the defining data of one dimension into
// plain drawable geometry (strokes and arcs, arrowheads, positioned text
// cells, the text box) and the fit results. It knows nothing of entities,
// canvases or files: the dimension fills the input record, and its drawing
// reads the result after mapping it with TransformDimLayout.

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ordax {

class TCADDimStyle;

// Layout kinds of the engine (not the dimension's own kinds).
enum TDimLayoutKind : int32_t {
    dlkRotated,
    dlkAligned,
    dlkAngular2Line,
    dlkAngular3Point,
    dlkRadius,
    dlkDiameter,
    dlkOrdinate,
    dlkArcLength,
    dlkJoggedRadius,
};

// Role codes of the defining points run from 10 to 17.
inline constexpr int32_t DimFirstRole = 10;
inline constexpr int32_t DimLastRole = 17;

struct TDimLayoutInput {
    int32_t Kind;
    std::array<TPoint3D, 8> Points; // indexed by role code - DimFirstRole
    uint32_t PointMask;             // bit n: point of role n supplied
    double Rotation;                // degrees
    double Oblique;                 // degrees
    bool OrdinateIsX;
    double HorizontalDirection; // degrees; the horizontal is at minus this angle
    bool UserTextPosition;
    bool ArcLeader;
    double TextRotation; // degrees
    bool HasMeasurementOverride;
    double MeasurementOverride;
    bool UseValueText;
    std::string ValueText;
    std::string TextOverride;
    const TCADDimStyle* Style;
    double Scale;
    bool FlipArrow1;
    bool FlipArrow2;
    bool HasArcRange;
    double ArcStartAngle; // radians
    double ArcEndAngle;

    bool HasPoint(int32_t role) const { return role >= 0 && role < 32 && (PointMask & (1u << role)) != 0; }
    const TPoint3D& Point(int32_t role) const { return Points[static_cast<size_t>(role - DimFirstRole)]; }
    void SetPoint(int32_t role, const TPoint3D& p)
    {
        Points[static_cast<size_t>(role - DimFirstRole)] = p;
        PointMask |= 1u << role;
    }
};

struct TDimLayoutLine {
    int32_t Kind = 0; // 0 dimension line .. 9 arc-length symbol
    int32_t Side = 0; // 0 whole, 1 or 2 the part of that arrow
    TPoint3DArray Points;
    bool Closed = false;
    bool IsArc = false;
    TPoint3D Centre{};
    double Radius = 0.0;
    double StartAngle = 0.0; // radians, counter-clockwise to EndAngle
    double EndAngle = 0.0;
};

struct TDimLayoutArrowPrim {
    int32_t Kind = 0; // the arrowhead shape kind; 3 and 4 are circles
    TPoint3DArray Points;
    TPoint3D Centre{};
    double Radius = 0.0;
};

struct TDimLayoutArrow {
    int32_t Role = 0; // 1 first, 2 second, 3 leader
    int32_t Head = 0; // TDimArrowHead
    TPoint3D Tip{};
    TPoint3D Direction{}; // unit vector pointing into the tip
    double Size = 0.0;
    std::vector<TDimLayoutArrowPrim> Prims;
};

struct TDimTextCell {
    int32_t Kind = 0;
    std::string Text;
    TPoint3D Position{}; // centre of the piece
    double Height = 0.0;
    double Width = 0.0;
    double Angle = 0.0; // radians
    uint8_t BlockIndex = 0;
    std::string RawText;
};

struct TDimLayout {
    bool Valid = false;
    int32_t Kind = 0;
    double Measurement = 0.0;
    std::string DisplayText;
    std::string TextStyleName;
    double TextHeight = 0.0;
    std::vector<TDimLayoutLine> Lines;
    std::vector<TDimLayoutArrow> Arrows;
    std::vector<TDimTextCell> Texts;
    bool HasTextBox = false;
    TPoint3D TextBoxCentre{};
    double TextAngle = 0.0;
    double TextBoxWidth = 0.0;
    double TextBoxHeight = 0.0;
    std::array<TPoint3D, 4> TextBoxCorners{};
    bool HasFill = false;
    int32_t FillMode = 0;
    int32_t FillColor = 0;
    std::array<TPoint3D, 4> FillCorners{};
    bool ArrowsInside = true;
    bool TextInside = true;
    TPoint3DArray DefPoints;
};

// (text, height, text style name) -> width or descent below the baseline.
using TDimMeasureFunc = std::function<double(const std::string&, double, const std::string&)>;
using TDimPointMap = std::function<TPoint3D(const TPoint3D&)>;

// Every field zero or empty, Kind 0, no style, Scale 1.
void InitDimLayoutInput(TDimLayoutInput& input);
// False (and an empty layout carrying the input kind) without a style, with
// a required point missing or with degenerate geometry.
bool BuildDimLayout(const TDimLayoutInput& input, TDimLayout& layout, const TDimMeasureFunc& measureWidth,
                    const TDimMeasureFunc& measureDescent);
// Maps a finished layout; sizes and angles are derived again from the mapped
// points, so rotations, mirrors and uneven scales come out right.
void TransformDimLayout(TDimLayout& layout, const TDimPointMap& transform);
// The measured value of the input's kind (radians for angles); 0 when a
// required point is missing or the geometry is degenerate.
double DimMeasurement(const TDimLayoutInput& input);

// Colour, lineweight and linetype name of a stroke kind; kind 11 is the text
// colour and 12 the fill colour. Without a style: ByBlock, ByBlock, "".
int32_t DimLineColor(const TCADDimStyle* style, int32_t lineKind);
int32_t DimLineWeight(const TCADDimStyle* style, int32_t lineKind);
std::string DimLineLinetype(const TCADDimStyle* style, int32_t lineKind);

} // namespace ordax
