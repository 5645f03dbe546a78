#pragma once

// The laid-out geometry of a multileader: simple pieces in world
// coordinates plus the placed text block. Recomputed on every use.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

enum TMLPieceKind : int32_t {
    mpkLeader,        // the path, arrow point first
    mpkLanding,       // dogleg, or leader extension to the text
    mpkArrowOutline,  // open or closed polyline
    mpkArrowFilled,   // filled polygon
    mpkArrowCircle,   // Size = radius
    mpkArrowDisc,     // Size = radius
    mpkTextLine,      // underline or overline
    mpkTextFrame,     // closed, five points
    mpkBlock,         // Size = half size
};

struct TMLPiece {
    int32_t Kind = mpkLeader;
    TPoint3DArray Points;
    double Size = 0.0;
};

struct TMLTextLine {
    std::string Text;
    double X = 0.0; // left end of the baseline
    double Y = 0.0;
    double Width = 0.0;
};

struct TMLLayout {
    std::vector<TMLPiece> Pieces;
    std::vector<TMLTextLine> Lines; // top first
    double TextHeight = 0.0;
    int32_t LeaderColor = 0;
    int32_t TextColor = 0;
    int32_t BlockColor = 0;
    bool HasText = false;
    TPoint3D TextAnchor;  // top left, centre or right of the block by Justify
    int32_t Justify = 0;  // 0 left, 1 centre, 2 right
    double FrameLeft = 0.0;
    double FrameTop = 0.0;
    double FrameWidth = 0.0;
    double FrameHeight = 0.0;

    // The colour of a piece kind as stored: leader, text or block colour.
    int32_t ColorOf(int32_t kind) const
    {
        if (kind == mpkTextLine || kind == mpkTextFrame)
            return TextColor;
        return kind == mpkBlock ? BlockColor : LeaderColor;
    }
};

class TCADRenderContext;

// Measures text in the render context being drawn into; made for one layout.
class TMLMeasure {
public:
    TMLMeasure(TCADRenderContext& context, double scale) : Context(context), Scale(scale) {}
    TCADRenderContext& Context;
    double Scale; // pixels per drawing unit
    // Width in drawing units; 0 when Scale is not above 0.
    double Measure(const std::string& text, double height) const;
};

} // namespace ordax
