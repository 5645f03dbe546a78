#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UDrawObject.h"
#include "core/model/UGeometry.h"
#include "entities/basic/UCADLine.h"
#include "exchange/dxf/DXFExporter2018Fixture.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

// The value groups of a header variable; empty when the section lacks it.
TPairs Variable(const TPairs& pairs, std::string_view name)
{
    TPairs groups;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first != 9 || pairs[i].second != name)
            continue;
        for (size_t j = i + 1; j < pairs.size() && pairs[j].first != 9 && pairs[j].first != 0; ++j)
            groups.push_back(pairs[j]);
        break;
    }
    return groups;
}

bool Has(const TPairs& pairs, std::string_view name)
{
    return std::any_of(pairs.begin(), pairs.end(), [name](const auto& p) { return p.first == 9 && p.second == name; });
}

struct DXFHeaderWriter : DXFExporter2018State {
    TCADDrawingVars Vars;
    TDrawObjectList Objects;

    void SetUp() override
    {
        DXFExporter2018State::SetUp();
        Exporter.VersionIndex = 6;
        Exporter.ModelObjects = &Objects;
        ReserveAfter(0);
    }

    TPairs Written()
    {
        Exporter.WriteHeaderSection();
        return test::DXFTextPairs(Stream.str());
    }
};

TEST_F(DXFHeaderWriter, WithoutDrawingVariablesTheDefaultsAreWritten)
{
    const TPairs pairs = Written();
    EXPECT_EQ(pairs.front(), (std::pair<int32_t, std::string>{0, "SECTION"}));
    EXPECT_EQ(pairs.back(), (std::pair<int32_t, std::string>{0, "ENDSEC"}));
    EXPECT_EQ(Variable(pairs, "$ACADVER"), (TPairs{{1, "AC1032"}}));
    EXPECT_FALSE(Has(pairs, "$DIMSCALE"));
    EXPECT_EQ(Variable(pairs, "$DIMSTYLE"), (TPairs{{2, "Standard"}}));
    EXPECT_EQ(Variable(pairs, "$LIMMIN"), (TPairs{{10, "0"}, {20, "0"}}));
    EXPECT_EQ(Variable(pairs, "$LIMMAX"), (TPairs{{10, "420"}, {20, "297"}}));
    EXPECT_EQ(Variable(pairs, "$EXTMAX"), (TPairs{{10, "420"}, {20, "297"}, {30, "0"}})) << "no entities: the limits";
    EXPECT_EQ(Variable(pairs, "$PDMODE"), (TPairs{{70, "34"}}));
    EXPECT_EQ(Variable(pairs, "$CLAYER"), (TPairs{{8, "0"}}));
}

TEST_F(DXFHeaderWriter, ReleaseTwentyEighteenCarriesItsOwnVariables)
{
    Exporter.DrawingVars = &Vars;
    const TPairs pairs = Written();
    EXPECT_FALSE(Has(pairs, "$SNAPMODE"));
    EXPECT_EQ(Variable(pairs, "$LASTSAVEDBY"), (TPairs{{1, "Ordax"}}));
    EXPECT_EQ(Variable(pairs, "$REQUIREDVERSIONS"), (TPairs{{160, "0"}}));
    EXPECT_EQ(Variable(pairs, "$CMATERIAL"), (TPairs{{347, Exporter.ByLayerMaterialHandle}}));
    EXPECT_EQ(Variable(pairs, "$PEXTMIN"), (TPairs{{10, "1E+20"}, {20, "1E+20"}, {30, "1E+20"}}));
    EXPECT_EQ(Variable(pairs, "$PEXTMAX"), (TPairs{{10, "-1E+20"}, {20, "-1E+20"}, {30, "-1E+20"}}));
    EXPECT_EQ(Variable(pairs, "$SHADOWPLANELOCATION"), (TPairs{{40, "0"}}));
    EXPECT_TRUE(Has(pairs, "$DIMSCALE"));
    EXPECT_EQ(std::count_if(pairs.begin(), pairs.end(), [](const auto& p) { return p.second == "$DIMSTYLE"; }), 1);
    const TPairs guid = Variable(pairs, "$FINGERPRINTGUID");
    ASSERT_EQ(guid.size(), 1u);
    EXPECT_EQ(guid[0].second.size(), 38u);
    EXPECT_EQ(guid[0].second.front(), '{');

    Exporter.VersionIndex = 5;
    Stream.str("");
    const TPairs older = Written();
    EXPECT_TRUE(Has(older, "$SNAPMODE"));
    EXPECT_FALSE(Has(older, "$CMATERIAL"));
    EXPECT_FALSE(Has(older, "$SHADOWPLANELOCATION"));
}

// The extents are what a reader zooms to: they cover the entities, not the
// limits, and an entity without a usable box does not move them.
TEST_F(DXFHeaderWriter, ExtentsCoverTheEntitiesNotTheLimits)
{
    Exporter.DrawingVars = &Vars;
    Objects.Add(std::make_unique<TCADLine>(nullptr, TPoint3D{2000000.5, 5000000.0, 0.0}, TPoint3D{2000100.0, 5000050.0, 3.0}));
    Objects.Add(std::make_unique<TCADLine>(nullptr, TPoint3D{1999990.0, 5000020.0, 0.0}, TPoint3D{1999995.0, 5000025.0, 0.0}));
    Objects.Add(std::make_unique<TCADLine>(nullptr, TPoint3D{std::nan(""), 0.0, 0.0}, TPoint3D{1.0, 1.0, 0.0}));
    auto unbounded = std::make_unique<TCADLine>(nullptr, TPoint3D{-9e9, -9e9, 0.0}, TPoint3D{9e9, 9e9, 0.0});
    unbounded->IncludeInExtents = false;
    Objects.Add(std::move(unbounded));
    const TPairs pairs = Written();
    EXPECT_EQ(Variable(pairs, "$EXTMIN"), (TPairs{{10, "1999990"}, {20, "5000000"}, {30, "0"}}));
    EXPECT_EQ(Variable(pairs, "$EXTMAX"), (TPairs{{10, "2000100"}, {20, "5000050"}, {30, "3"}}));
    EXPECT_EQ(Variable(pairs, "$LIMMAX"), (TPairs{{10, "500"}, {20, "500"}}));
}

TEST_F(DXFHeaderWriter, TrianglePointStylesAreWrittenAsTheirPlainMark)
{
    Exporter.DrawingVars = &Vars;
    Vars.SetPointStyle(psXTriangle);
    const TPairs pairs = Written();
    EXPECT_EQ(Variable(pairs, "$PDMODE"), (TPairs{{70, std::to_string(PointStyleToPdMode(psX))}}));
}

TEST_F(DXFHeaderWriter, HandseedPlaceholderIsPatchedAtTheEnd)
{
    const TPairs before = Written();
    ASSERT_EQ(Variable(before, "$HANDSEED").size(), 1u);
    Writer.SetLastHandle(0x123456789);
    Writer.WriteEOF();
    Writer.FinishHandseed();
    const TPairs after = test::DXFTextPairs(Stream.str());
    EXPECT_EQ(std::stoll(Variable(after, "$HANDSEED").at(0).second, nullptr, 16), 0x12345678A);
}

} // namespace
} // namespace ordax
