// Exploding a block reference whose block holds a dimension: the copy maps
// its points through its own operation, so its kind and angles turn with the
// reference.

#include "entities/basic/UCADInsert.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "entities/dimension/UCADDimension.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

using test::ExpectPointNear;

class InsertExplodeDimension : public ::testing::Test {
protected:
    TCADCanvas Canvas;
    TCADDimension* Original = nullptr;

    void SetUp() override
    {
        auto block = std::make_unique<TCADBlock>("B", TPoint3D{0, 0, 0});
        auto dim = std::make_unique<TCADDimension>(&Canvas);
        dim->SetupLinear({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
        dim->color = ColorByBlock;
        Original = dim.get();
        block->AddObject(std::move(dim));
        Canvas.BlockList->Add(std::move(block));
    }
    TCADDimension* ExplodedDimension(TCADInsert& ref, TDrawObjectArray& parts) const
    {
        ref.Explode(parts);
        EXPECT_EQ(parts.size(), 1u);
        return parts.empty() ? nullptr : dynamic_cast<TCADDimension*>(parts[0].get());
    }
};

TEST_F(InsertExplodeDimension, RotatedScaledReferenceTurnsTheDimension)
{
    TCADInsert ref(&Canvas, {100, 50, 0}, "B");
    ref.rotation = 90.0;
    ref.scaleX = 2.0;
    ref.scaleY = 2.0;
    ref.color = 0xFF;
    TDrawObjectArray parts;
    TCADDimension* dim = ExplodedDimension(ref, parts);
    ASSERT_NE(dim, nullptr);
    ExpectPointNear(dim->GetDefPoint(13), {100, 50, 0}, 1e-9);
    ExpectPointNear(dim->GetDefPoint(14), {100, 70, 0}, 1e-9);
    EXPECT_EQ(dim->dimType, dkLinearRotated);
    EXPECT_NEAR(dim->rotationAngle, 90.0, 1e-9);
    EXPECT_NEAR(dim->GetMeasurement(), 20.0, 1e-9);
    EXPECT_EQ(dim->color, 0xFF);
    EXPECT_EQ(dim->ContainingInsert, nullptr);
    // The block's own dimension is untouched.
    ExpectPointNear(Original->GetDefPoint(14), {10, 0, 0});
    EXPECT_EQ(Original->dimType, dkLinearHorizontal);
}

TEST_F(InsertExplodeDimension, MirroredReferenceKeepsTheMeasurement)
{
    TCADInsert ref(&Canvas, {0, 0, 0}, "B");
    ref.scaleX = -1.0;
    TDrawObjectArray parts;
    TCADDimension* dim = ExplodedDimension(ref, parts);
    ASSERT_NE(dim, nullptr);
    ExpectPointNear(dim->GetDefPoint(14), {-10, 0, 0}, 1e-9);
    EXPECT_NEAR(std::fabs(std::sin(dim->GetDimLineAngle())), 0.0, 1e-9);
    EXPECT_NEAR(dim->GetMeasurement(), 10.0, 1e-9);
    TDimLayout layout;
    EXPECT_TRUE(dim->GetLayout(layout));
}

} // namespace
} // namespace ordax
