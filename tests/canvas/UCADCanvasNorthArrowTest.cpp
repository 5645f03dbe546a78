// Where the north arrow sits in each corner, with and without rulers.

#include "canvas/UCADCanvas.h"

#include "core/render/UNorthArrow.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

struct TArrowCase {
    const char* Name;
    TNorthArrowCorner Corner;
    bool Rulers;
    int32_t X;
    int32_t Y;
};

class CADCanvasNorthArrow : public testing::TestWithParam<TArrowCase> {};

TEST_P(CADCanvasNorthArrow, CentreClearsEdgesAndRulers)
{
    TCADCanvas canvas;
    canvas.SetNorthArrowSize(48);
    canvas.SetNorthArrowCorner(GetParam().Corner);
    canvas.SetRulerVisible(GetParam().Rulers);
    canvas.SetRulerSize(28);
    const TPoint centre = canvas.NorthArrowCentre(800, 600);
    EXPECT_EQ(centre.X, GetParam().X);
    EXPECT_EQ(centre.Y, GetParam().Y);
}

// Half the size (24) plus the margin (10), plus the ruler (28) on the left and bottom.
INSTANTIATE_TEST_SUITE_P(
    CADCanvas, CADCanvasNorthArrow,
    testing::Values(TArrowCase{"TopRight", nacTopRight, false, 766, 34},
                    TArrowCase{"TopRightRulers", nacTopRight, true, 766, 34},
                    TArrowCase{"TopLeftRulers", nacTopLeft, true, 62, 34},
                    TArrowCase{"BottomLeft", nacBottomLeft, false, 34, 566},
                    TArrowCase{"BottomLeftRulers", nacBottomLeft, true, 62, 538},
                    TArrowCase{"BottomRightRulers", nacBottomRight, true, 766, 538}),
    [](const testing::TestParamInfo<TArrowCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ordax
