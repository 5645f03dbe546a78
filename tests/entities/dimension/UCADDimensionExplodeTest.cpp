// A dimension broken into plain entities: each stroke, arrowhead, text and
// definition point of its layout comes out as one new entity where the
// layout draws it, on layer "0" and ByBlock, the definition points on
// "Defpoints".

#include "entities/dimension/UCADDimension.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADMText.h"
#include "DimensionTesting.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

// Round sizes.
class DimensionExplodeTest : public ::testing::Test {
protected:
    TCADCanvas Canvas;
    TCADDimStyle* Style = nullptr;

    void SetUp() override
    {
        Style = Canvas.DimStyleLibrary->Add(std::make_unique<TCADDimStyle>("Test"));
        test::SetRoundDimSizes(*Style);
    }
    std::unique_ptr<TCADDimension> Make(int32_t kind)
    {
        auto dim = std::make_unique<TCADDimension>(&Canvas);
        dim->SetDimType(kind);
        dim->SetDimStyleName("Test");
        return dim;
    }
};

std::vector<std::string> KindsOf(const TDrawObjectArray& pieces)
{
    std::vector<std::string> kinds;
    for (const auto& piece : pieces)
        kinds.push_back(piece->GetTypeName());
    return kinds;
}

struct TKeyPoint {
    size_t Piece;
    int32_t Vertex;
    TPoint3D Expected;
};

struct TExplodeCase {
    std::string Name;
    std::function<void(TCADDimension&)> Setup;
    int32_t Kind;
    std::vector<std::string> Kinds;
    std::vector<TKeyPoint> KeyPoints;
};

class DimensionExplodeCases : public DimensionExplodeTest, public ::testing::WithParamInterface<TExplodeCase> {};

const double R = std::sqrt(50.0);

const std::vector<TExplodeCase> ExplodeCases = {
    {"Linear", [](TCADDimension& d) { d.SetupLinear({0, 0, 0}, {10, 5, 0}, {4, 8, 0}); }, dkLinearHorizontal,
     // Two extension lines, the dimension line broken around the text, two
     // filled arrowheads, the text, the three definition points.
     {"Line", "Line", "Line", "Line", "Solid", "Solid", "MText", "Point", "Point", "Point"},
     {{0, 0, {0, 0.5, 0}},
      {0, 1, {0, 9, 0}},
      {1, 0, {10, 5.5, 0}},
      {2, 0, {1, 8, 0}},
      {3, 1, {9, 8, 0}},
      {4, 0, {0, 8, 0}},
      {4, 1, {1, 8 - 1.0 / 6.0, 0}},
      {5, 0, {10, 8, 0}},
      {6, 0, {5, 8, 0}},
      {7, 0, {0, 0, 0}},
      {8, 0, {10, 5, 0}},
      {9, 0, {10, 8, 0}}}},
    // Along (0.6, 0.8), the dimension line 7.4 out along (-0.8, 0.6).
    {"Aligned", [](TCADDimension& d) { d.SetupLinear({0, 0, 0}, {3, 4, 0}, {-4, 7, 0}); }, dkAligned,
     {"Line", "Line", "Line", "Line", "Line", "Line", "Solid", "Solid", "MText", "Point", "Point", "Point"},
     {{0, 0, {-0.4, 0.3, 0}},
      {1, 0, {2.6, 4.3, 0}},
      {6, 0, {-5.92, 4.44, 0}},
      {7, 0, {-2.92, 8.44, 0}},
      {8, 0, {-4.42, 6.44, 0}},
      {9, 0, {0, 0, 0}},
      {10, 0, {3, 4, 0}},
      {11, 0, {-2.92, 8.44, 0}}}},
    // A right angle at the origin, the arc through (5, 5) at radius R, split
    // around the text into two arcs.
    {"Angular", [](TCADDimension& d) { d.SetupAngular3Point({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {5, 5, 0}); },
     dkAngular,
     {"Line", "Line", "Arc", "Arc", "Solid", "Solid", "MText", "Point", "Point", "Point", "Point"},
     {{0, 0, {9.5, 0, 0}},
      {0, 1, {R - 1.0, 0, 0}},
      {1, 0, {0, 9.5, 0}},
      {4, 0, {R, 0, 0}},
      {5, 0, {0, R, 0}},
      {6, 0, {5, 5, 0}},
      {7, 0, {0, 0, 0}},
      {10, 0, {5, 5, 0}}}},
    // Text outside: a leader from the arrowhead on the curve to the text
    // point, then a horizontal landing of one arrow size.
    {"Radius", [](TCADDimension& d) { d.SetupRadial({0, 0, 0}, {3, 4, 0}, {6, 8, 0}); }, dkRadius,
     {"Line", "Line", "Solid", "MText", "Point", "Point"},
     {{0, 0, {3.6, 4.8, 0}},
      {0, 1, {6, 8, 0}},
      {1, 1, {7, 8, 0}},
      {2, 0, {3, 4, 0}},
      {4, 0, {3, 4, 0}},
      {5, 0, {0, 0, 0}}}},
};

TEST_P(DimensionExplodeCases, PiecesFollowTheLayout)
{
    const TExplodeCase& c = GetParam();
    Canvas.EnsureDefpointsLayer();
    auto dim = Make(c.Kind);
    c.Setup(*dim);
    const TDrawObjectArray pieces = dim->ExplodeToPrimitives();
    ASSERT_EQ(KindsOf(pieces), c.Kinds);
    for (const TKeyPoint& key : c.KeyPoints) {
        SCOPED_TRACE(testing::Message() << "piece " << key.Piece << " vertex " << key.Vertex);
        ExpectPointNear(pieces[key.Piece]->GetPoint(key.Vertex), key.Expected, 1e-6);
    }
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece->GetTypeName());
        ASSERT_NE(piece->GetLayer(), nullptr);
        EXPECT_EQ(piece->GetLayer()->Name(), piece->GetTypeName() == "Point" ? "Defpoints" : "0");
        EXPECT_EQ(piece->color, ColorByBlock);
        EXPECT_EQ(piece->GetCanvas(), &Canvas);
    }
    // The dimension itself is left as it was.
    EXPECT_EQ(dim->GetLayer(), nullptr);
}

TEST_P(DimensionExplodeCases, ArcsKeepTheLaidOutCentreRadiusAndEnds)
{
    auto dim = Make(GetParam().Kind);
    GetParam().Setup(*dim);
    TDimLayout layout;
    ASSERT_TRUE(dim->GetLayout(layout));
    std::vector<const TDimLayoutLine*> arcs;
    for (const TDimLayoutLine& line : layout.Lines)
        if (line.IsArc)
            arcs.push_back(&line);
    std::vector<const TCADArc*> pieces;
    const TDrawObjectArray exploded = dim->ExplodeToPrimitives();
    for (const auto& piece : exploded)
        if (const auto* arc = dynamic_cast<const TCADArc*>(piece.get()))
            pieces.push_back(arc);
    ASSERT_EQ(pieces.size(), arcs.size());
    for (size_t i = 0; i < arcs.size(); ++i) {
        ExpectPointNear(pieces[i]->GetCenter(), arcs[i]->Centre, 1e-9);
        EXPECT_NEAR(pieces[i]->GetRadius(), arcs[i]->Radius, 1e-9);
        EXPECT_NEAR(pieces[i]->GetStartAngle(), std::remainder(arcs[i]->StartAngle, 2 * std::numbers::pi), 1e-9);
        EXPECT_NEAR(pieces[i]->GetEndAngle(), std::remainder(arcs[i]->EndAngle, 2 * std::numbers::pi), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DimensionExplodeCases, ::testing::ValuesIn(ExplodeCases),
                         [](const ::testing::TestParamInfo<TExplodeCase>& info) { return info.param.Name; });

TEST_F(DimensionExplodeTest, WithoutADefpointsLayerNoDefinitionPointsComeOut)
{
    auto dim = Make(dkLinearHorizontal);
    dim->SetupLinear({0, 0, 0}, {10, 5, 0}, {4, 8, 0});
    ASSERT_EQ(Canvas.FindLayer("Defpoints"), nullptr);
    EXPECT_EQ(KindsOf(dim->ExplodeToPrimitives()),
              (std::vector<std::string>{"Line", "Line", "Line", "Line", "Solid", "Solid", "MText"}));
}

TEST_F(DimensionExplodeTest, StylePartsKeepTheirOwnColourWeightAndLinetype)
{
    Style->dimClrE = 0x0000FF;
    Style->dimLwe = 35;
    Style->dimLtex1 = "DASHED";
    Style->dimLtype = "";
    auto dim = Make(dkLinearHorizontal);
    dim->SetupLinear({0, 0, 0}, {10, 5, 0}, {4, 8, 0});
    const TDrawObjectArray pieces = dim->ExplodeToPrimitives();
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->color, 0x0000FF);
    EXPECT_EQ(pieces[0]->lineWidth, 35);
    EXPECT_EQ(pieces[0]->customLt, "DASHED");
    EXPECT_EQ(pieces[2]->color, ColorByBlock);
    EXPECT_EQ(pieces[2]->customLt, "BYBLOCK");
}

TEST_F(DimensionExplodeTest, AnArrowheadWithABlockInTheDrawingBecomesAReferenceToIt)
{
    Style->dimBlk1 = ahOpen;
    Style->dimBlk2 = ahOpen;
    Style->dimSah = true;
    Canvas.BlockList->Add(std::make_unique<TCADBlock>(DimArrowBlockName(ahOpen), TPoint3D{0, 0, 0}));
    auto dim = Make(dkLinearHorizontal);
    dim->SetupLinear({0, 0, 0}, {10, 5, 0}, {4, 8, 0});
    const TDrawObjectArray pieces = dim->ExplodeToPrimitives();
    std::vector<const TCADInsert*> inserts;
    for (const auto& piece : pieces)
        if (const auto* insert = dynamic_cast<const TCADInsert*>(piece.get()))
            inserts.push_back(insert);
    ASSERT_EQ(inserts.size(), 2u);
    EXPECT_EQ(inserts[0]->blockName, DimArrowBlockName(ahOpen));
    ExpectPointNear(inserts[0]->GetPoint(0), {0, 8, 0});
    EXPECT_DOUBLE_EQ(inserts[0]->scaleX, 1.0);
    // Turned to point left at the first tip and right at the second.
    EXPECT_NEAR(std::cos(inserts[0]->rotation * std::numbers::pi / 180.0), -1.0, 1e-9);
    EXPECT_NEAR(std::cos(inserts[1]->rotation * std::numbers::pi / 180.0), 1.0, 1e-9);
    // The block shows the open arrowhead's strokes; only the stroke that
    // carries the dimension line through the arrowhead to its tip is added.
    EXPECT_EQ(KindsOf(pieces), (std::vector<std::string>{"Line", "Line", "Line", "Line", "Insert", "Line", "Insert",
                                                          "Line", "MText"}));
    ExpectPointNear(pieces[5]->GetPoint(0), {1, 8, 0});
    ExpectPointNear(pieces[5]->GetPoint(1), {0, 8, 0});
}

TEST_F(DimensionExplodeTest, AFilledTextBackgroundBecomesTheTextsMask)
{
    struct TFillCase {
        int32_t Mode;
        bool Masked;
        int32_t MaskColor;
    };
    for (const TFillCase& c : {TFillCase{0, false, 0x20000000}, TFillCase{1, true, 0x20000000},
                               TFillCase{2, true, 0x00FFFF}}) {
        SCOPED_TRACE(c.Mode);
        Style->dimTFill = c.Mode;
        Style->dimTFillClr = 0x00FFFF;
        auto dim = Make(dkLinearHorizontal);
        dim->SetupLinear({0, 0, 0}, {10, 5, 0}, {4, 8, 0});
        const TDrawObjectArray pieces = dim->ExplodeToPrimitives();
        ASSERT_EQ(pieces.size(), 7u);
        const auto* text = dynamic_cast<const TCADMText*>(pieces[6].get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->bgFill, c.Masked);
        EXPECT_EQ(text->bgColor, c.MaskColor);
    }
}

} // namespace
} // namespace ordax
