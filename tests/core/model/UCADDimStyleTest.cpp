#include "core/model/UCADDimStyle.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ordax;

namespace {

TEST(DimStyle, NewStyleHasTheGeneralDefaults)
{
    const TCADDimStyle style("Standard");
    EXPECT_EQ(style.name, "Standard");
    EXPECT_TRUE(style.description.empty());
    EXPECT_EQ(style.dimClrD, 0x2000000);
    EXPECT_EQ(style.dimClrE, 0x2000000);
    EXPECT_EQ(style.dimClrT, 0x2000000);
    EXPECT_EQ(style.dimTFillClr, 0x2000000);
    EXPECT_EQ(style.dimLwd, -2);
    EXPECT_EQ(style.dimLwe, -2);
    EXPECT_EQ(style.dimDli, 0.38);
    EXPECT_EQ(style.dimExe, 0.18);
    EXPECT_EQ(style.dimExo, 0.0625);
    EXPECT_EQ(style.dimAsz, 0.18);
    EXPECT_EQ(style.dimCen, 0.09);
    EXPECT_EQ(style.dimTxt, 0.18);
    EXPECT_EQ(style.dimGap, 0.09);
    EXPECT_TRUE(style.dimTih);
    EXPECT_TRUE(style.dimToh);
    EXPECT_FALSE(style.dimTofl);
    EXPECT_EQ(style.dimAtFit, 3);
    EXPECT_EQ(style.dimScale, 1.0);
    EXPECT_EQ(style.dimLUnit, 2);
    EXPECT_EQ(style.dimDec, 4);
    EXPECT_EQ(style.dimDSep, '.');
    EXPECT_EQ(style.dimLFac, 1.0);
    EXPECT_EQ(style.dimTxSty, "Standard");
    EXPECT_EQ(style.dimAltF, 25.4);
    EXPECT_EQ(style.dimJogAng, 0.7853981633974483);
    EXPECT_EQ(style.dimBlk1, ahClosedFilled);
    EXPECT_EQ(style.dimLdrBlk, ahClosedFilled);
    EXPECT_EQ(style.dimZin, 0);
    EXPECT_EQ(style.GetDimArcSym(), 0);
    EXPECT_TRUE(style.prefix.empty());
    EXPECT_TRUE(style.OpaquePairs.empty());
}

TEST(DimStyle, IsoDefaultsChangeOnlyTheMetricValues)
{
    TCADDimStyle style("ISO-25");
    style.dimLFac = 2.0;
    style.ApplyIsoDefaults();
    EXPECT_EQ(style.dimAsz, 2.5);
    EXPECT_EQ(style.dimCen, 2.5);
    EXPECT_EQ(style.dimTxt, 2.5);
    EXPECT_EQ(style.dimDli, 3.75);
    EXPECT_EQ(style.dimExe, 1.25);
    EXPECT_EQ(style.dimExo, 0.625);
    EXPECT_EQ(style.dimGap, 0.625);
    EXPECT_EQ(style.dimTad, 1);
    EXPECT_FALSE(style.dimTih);
    EXPECT_FALSE(style.dimToh);
    EXPECT_TRUE(style.dimTofl);
    EXPECT_EQ(style.dimDec, 2);
    EXPECT_EQ(style.dimTDec, 2);
    EXPECT_EQ(style.dimDSep, ',');
    EXPECT_EQ(style.dimZin, 8);
    EXPECT_EQ(style.dimAltD, 3);
    EXPECT_EQ(style.dimAltTD, 3);
    EXPECT_EQ(style.dimAltF, 0.0393700787401575);
    EXPECT_EQ(style.dimBreak, 3.75);
    EXPECT_EQ(style.dimLFac, 2.0);
    EXPECT_EQ(style.dimTsz, 0.0);
}

TEST(DimStyle, ResetToDefaultsKeepsNameAndDescriptionAndDropsOpaquePairs)
{
    TCADDimStyle style("Mine");
    style.description = "kept";
    style.ApplyIsoDefaults();
    style.SetDimArcSym(2);
    style.OpaquePairs.push_back({1000, 2, 0, 0.0, "x"});
    style.ResetToDefaults();
    EXPECT_EQ(style.name, "Mine");
    EXPECT_EQ(style.description, "kept");
    EXPECT_EQ(style.dimTxt, 0.18);
    EXPECT_EQ(style.GetDimArcSym(), 0);
    EXPECT_TRUE(style.OpaquePairs.empty());
}

TEST(DimStyleLibrary, FindByNameIgnoresCaseAndTakesTheFirst)
{
    TCADDimStyleLibrary library;
    EXPECT_EQ(library.FindByName("Standard"), nullptr);
    TCADDimStyle* standard = library.Add(std::make_unique<TCADDimStyle>("Standard"));
    TCADDimStyle* first = library.Add(std::make_unique<TCADDimStyle>("A"));
    library.Add(std::make_unique<TCADDimStyle>("a"));
    EXPECT_EQ(library.Add(nullptr), nullptr);
    EXPECT_EQ(library.Count(), 3);
    EXPECT_EQ(library.GetStyle(0), standard);
    EXPECT_EQ(library.FindByName("standard"), standard);
    EXPECT_EQ(library.FindByName("a"), first);
    EXPECT_EQ(library.FindByName("ISO-25"), nullptr);
}

TEST(DimStyleLibrary, BuiltInStylesReplaceTheLibrary)
{
    TCADDimStyleLibrary library;
    library.Add(std::make_unique<TCADDimStyle>("Old"));
    library.AddBuiltInStyles();
    ASSERT_EQ(library.Count(), 3);
    const TCADDimStyle* standard = library.GetStyle(0);
    const TCADDimStyle* iso = library.GetStyle(1);
    const TCADDimStyle* annotative = library.GetStyle(2);
    EXPECT_EQ(standard->name, "Standard");
    EXPECT_EQ(standard->description, "Default dimension style");
    EXPECT_EQ(iso->name, "ISO-25");
    EXPECT_EQ(iso->description, "ISO 25 metric dimension style");
    EXPECT_EQ(annotative->name, "Annotative");
    EXPECT_EQ(annotative->description, "Annotative dimension style");
    EXPECT_EQ(standard->dimDSep, '.');
    EXPECT_EQ(iso->dimDSep, ',') << "the metric values";
    EXPECT_EQ(annotative->dimDSep, ',');
    EXPECT_FALSE(iso->annotative);
    EXPECT_TRUE(annotative->annotative);
    EXPECT_EQ(library.FindByName("Old"), nullptr);
}

} // namespace
