// Dimension overrides: the record built from the drawing's dimension
// variables against a style and pushed back into one, the named override
// map and its application to a style, the dimension's conversions between
// the two, its effective style and its undo snapshot with overrides.

#include "entities/dimension/UDimOverrides.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UEntityStream.h"
#include "entities/dimension/UCADDimension.h"
#include "entities/dimension/UDimStyleProps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <tuple>

namespace ordax {
namespace {

// The style the drawing variables were loaded from, so that only what a
// test changes differs.
class DimOverridesRecord : public ::testing::Test {
protected:
    TCADDimStyle Style{"Plan"};
    TCADDrawingVars Vars;

    void SetUp() override
    {
        Style.ApplyIsoDefaults();
        Vars.LoadDimStyle(&Style);
    }
    TDimOverrides Compute()
    {
        TDimOverrides overrides;
        ComputeDimOverrides(overrides, &Vars, &Style);
        return overrides;
    }
};

TEST_F(DimOverridesRecord, MissingVariablesOrStyleGiveACleanRecord)
{
    Vars.SetDimAsz(9.0);
    for (const bool noStyle : {true, false}) {
        TDimOverrides overrides;
        overrides.ovrDimAsz = true;
        overrides.dimDSep = ',';
        ComputeDimOverrides(overrides, noStyle ? &Vars : nullptr, noStyle ? nullptr : &Style);
        EXPECT_FALSE(HasDimOverrides(overrides));
        EXPECT_EQ(overrides.dimDSep, '.');
        EXPECT_EQ(overrides.dimAsz, 0.0);
    }
}

TEST_F(DimOverridesRecord, VariablesLoadedFromTheStyleDifferInNothing)
{
    const TDimOverrides overrides = Compute();
    EXPECT_FALSE(HasDimOverrides(overrides));
    EXPECT_EQ(overrides.dimDSep, '.');
}

TEST_F(DimOverridesRecord, RealsDifferOnlyBeyondOneBillionth)
{
    ASSERT_EQ(Style.dimTsz, 0.0);
    Vars.SetDimTsz(1e-9);
    EXPECT_FALSE(Compute().ovrDimTsz);
    Vars.SetDimTsz(2e-9);
    const TDimOverrides overrides = Compute();
    EXPECT_TRUE(overrides.ovrDimTsz);
    EXPECT_EQ(overrides.dimTsz, 2e-9);
}

TEST_F(DimOverridesRecord, EachKindOfSettingIsFlaggedWithTheVariablesValue)
{
    Style.dimTxSty = "Notes";
    Vars.LoadDimStyle(&Style);
    Vars.SetDimTxSty("NOTES"); // letter case counts
    Vars.SetDimClrT(ColorByLayer);
    Vars.SetDimLwe(35);
    Vars.DimSoxd = true;
    Vars.SetDimBlk2(ahDot);
    Vars.SetDimArcSym(2);
    Vars.SetDimDSep('.');
    Vars.SetDimSuffix(" m");
    const TDimOverrides o = Compute();
    EXPECT_TRUE(o.ovrDimTxSty);
    EXPECT_EQ(o.dimTxSty, "NOTES");
    EXPECT_TRUE(o.ovrDimClrT);
    EXPECT_EQ(o.dimClrT, ColorByLayer);
    EXPECT_TRUE(o.ovrDimLwe);
    EXPECT_EQ(o.dimLwe, 35);
    EXPECT_TRUE(o.ovrDimSoxd && o.dimSoxd);
    EXPECT_FALSE(o.ovrDimBlk);
    EXPECT_TRUE(o.ovrDimBlk2);
    EXPECT_EQ(o.dimBlk2, ahDot);
    EXPECT_TRUE(o.ovrDimArcSym);
    EXPECT_EQ(o.dimArcSym, 2);
    EXPECT_TRUE(o.ovrDimDSep);
    EXPECT_EQ(o.dimDSep, '.');
    EXPECT_TRUE(o.ovrDimSuffix);
    EXPECT_FALSE(o.ovrDimPrefix);
    EXPECT_FALSE(o.ovrDimAsz);
}

TEST_F(DimOverridesRecord, ApplyingWritesOnlyTheFlaggedSettings)
{
    ApplyDimOverrides(nullptr, Compute()); // no style: nothing to do
    Vars.SetDimAsz(4.0);
    Vars.SetDimLdrBlk(ahOblique);
    Vars.SetDimArcSym(1);
    Vars.DimTih = true;
    Vars.SetDimPrefix("R");
    const TDimOverrides overrides = Compute();
    TCADDimStyle target("Other");
    target.dimGap = 7.0;
    ApplyDimOverrides(&target, overrides);
    EXPECT_EQ(target.dimAsz, 4.0);
    EXPECT_EQ(target.dimLdrBlk, ahOblique);
    EXPECT_EQ(target.GetDimArcSym(), 1);
    EXPECT_TRUE(target.dimTih);
    EXPECT_EQ(target.prefix, "R");
    EXPECT_EQ(target.dimGap, 7.0);
    EXPECT_EQ(target.dimDSep, '.');
}

// ---- The map ------------------------------------------------------------------------------------

TEST(DimOverrideMap, ANameKeepsOneEntryWhateverItsLetterCase)
{
    TDimOverrideMap map;
    map.SetFloat("ArrowSize", 1.0);
    map.SetInt("Precision", 3);
    map.SetFloat("ARROWSIZE", 2.0);
    ASSERT_EQ(map.Count(), 2);
    const TDimOverrideEntry entry = map.GetEntry(0);
    EXPECT_EQ(entry.Name, "ARROWSIZE");
    EXPECT_EQ(entry.Kind, dokFloat);
    EXPECT_EQ(entry.FloatValue, 2.0);
    EXPECT_EQ(map.IndexOf("arrowsize"), 0);
    EXPECT_EQ(map.IndexOf("Arrow"), -1);
    map.SetString("precision", "x"); // the kind follows the last setter
    std::string text;
    int64_t number = 7;
    EXPECT_TRUE(map.TryGetString("Precision", text));
    EXPECT_EQ(text, "x");
    EXPECT_FALSE(map.TryGetInt("Precision", number));
    EXPECT_EQ(number, 0);
}

TEST(DimOverrideMap, ReadingWithTheWrongKindFindsNothing)
{
    TDimOverrideMap map;
    map.SetInt("TextColor", 5);
    map.SetColor("DimLineColor", ColorByBlock);
    int32_t color = 0;
    EXPECT_FALSE(map.TryGetColor("TextColor", color));
    EXPECT_EQ(color, DimOverrideNoColor);
    EXPECT_TRUE(map.TryGetColor("dimlinecolor", color));
    EXPECT_EQ(color, ColorByBlock);
    double real = 1.0;
    std::string text = "x";
    EXPECT_FALSE(map.TryGetFloat("TextColor", real));
    EXPECT_EQ(real, 0.0);
    EXPECT_FALSE(map.TryGetString("Missing", text));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(map.Contains("textcolor"));
}

TEST(DimOverrideMap, RemoveKeepsTheOrderOfTheRest)
{
    TDimOverrideMap map;
    map.SetFloat("A", 1);
    map.SetFloat("B", 2);
    map.SetFloat("C", 3);
    map.Remove("missing");
    EXPECT_EQ(map.Count(), 3);
    map.Remove("a");
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map.GetEntry(0).Name, "B");
    EXPECT_EQ(map.GetEntry(1).Name, "C");

    TDimOverrideMap copy;
    copy.Assign(&map);
    map.SetFloat("B", 9);
    double value = 0;
    ASSERT_TRUE(copy.TryGetFloat("B", value));
    EXPECT_EQ(value, 2.0);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Count(), 0);
}

struct TPrefixCase {
    const char* Name;
    const char* Entry;
    const char* Prefix;
    const char* Suffix;
};

class DimOverrideMapPrefix : public ::testing::TestWithParam<TPrefixCase> {};

TEST_P(DimOverrideMapPrefix, SplitsAtTheMarkerOrSetsThePrefixAlone)
{
    TCADDimStyle style("S");
    style.prefix = "old";
    style.suffix = "kept";
    TDimOverrideMap map;
    map.SetString("prefix", GetParam().Entry);
    map.ApplyToStyle(&style);
    EXPECT_EQ(style.prefix, GetParam().Prefix);
    EXPECT_EQ(style.suffix, GetParam().Suffix);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DimOverrideMapPrefix,
    ::testing::Values(TPrefixCase{"MarkerBetweenTexts", "L=<> m", "L=", " m"},
                      TPrefixCase{"MarkerAtTheStart", "<>mm", "", "mm"},
                      // Named in other letter case the text setter does not
                      // know it: only a split reaches the style.
                      TPrefixCase{"NoMarker", "L=", "old", "kept"}),
    [](const ::testing::TestParamInfo<TPrefixCase>& info) { return std::string(info.param.Name); });

TEST(DimOverrideMap, APrefixWithoutMarkerGoesThroughTheTextSetter)
{
    TCADDimStyle style("S");
    style.suffix = "kept";
    TDimOverrideMap map;
    map.SetString("Prefix", "L=");
    map.ApplyToStyle(&style);
    EXPECT_EQ(style.prefix, "L=");
    EXPECT_EQ(style.suffix, "kept");
}

TEST(DimOverrideMap, EachKindReachesItsSetter)
{
    TCADDimStyle style("S");
    TDimOverrideMap map;
    map.SetFloat("ArrowSize", 3.5);
    map.SetFloat("JogAngleDeg", 90.0);
    map.SetInt("ForceTextInside", 5);
    map.SetInt("DecimalSeparator", ',');
    map.SetInt("ArcSymbolFormat", 2);
    map.SetColor("ExtLineColor", 0x0000FF);
    map.SetString("TextStyleName", "Notes");
    map.ApplyToStyle(&style);
    map.ApplyToStyle(nullptr);
    EXPECT_EQ(style.dimAsz, 3.5);
    EXPECT_NEAR(style.dimJogAng, 1.5707963267948966, 1e-15);
    EXPECT_TRUE(style.dimTix);
    EXPECT_EQ(style.dimDSep, ',');
    EXPECT_EQ(style.GetDimArcSym(), 2);
    EXPECT_EQ(style.dimClrE, 0x0000FF);
    EXPECT_EQ(style.dimTxSty, "Notes");
}

TEST(DimOverrideMap, UnknownNamesStayInTheMapWithoutEffect)
{
    TCADDimStyle style("S");
    const TCADDimStyle before = style;
    TDimOverrideMap map;
    map.SetFloat("arrowsize", 9.0);
    map.SetInt("NoSuchSetting", 1);
    map.SetColor("TextColour", 0xFF);
    map.ApplyToStyle(&style);
    EXPECT_EQ(map.Count(), 3);
    EXPECT_TRUE(DimStyleSettingsEqual(style, before));
}

struct TArrowCase {
    const char* Name;
    bool SeparateArrows;
    TDimArrowHead Second;
};

class DimOverrideMapArrows : public ::testing::TestWithParam<TArrowCase> {};

TEST_P(DimOverrideMapArrows, OnlyTheOverriddenEndChanges)
{
    TCADDimStyle style("S");
    style.dimBlk1 = ahOpen;
    style.dimBlk2 = ahOpen;
    style.dimBlkName = "stale";
    style.dimSah = GetParam().SeparateArrows;
    TDimOverrideMap map;
    map.SetString("ArrowBlock2Name", "_Dot");
    map.ApplyToStyle(&style);
    EXPECT_EQ(style.dimBlkName, "_Open");
    EXPECT_EQ(style.dimBlk1Name, "_Open");
    EXPECT_EQ(style.dimBlk2Name, "_Dot");
    EXPECT_EQ(style.dimBlk1, ahOpen);
    EXPECT_EQ(style.dimBlk2, GetParam().Second);
    EXPECT_EQ(style.dimLdrBlk, ahClosedFilled);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, DimOverrideMapArrows,
    ::testing::Values(TArrowCase{"SeparateArrowheads", true, ahDot}, TArrowCase{"CommonArrowhead", false, ahOpen}),
    [](const ::testing::TestParamInfo<TArrowCase>& info) { return std::string(info.param.Name); });

TEST(DimOverrideMap, ClosedFilledStyleKeepsItsNamesEmpty)
{
    TCADDimStyle style("S");
    style.dimSah = true;
    TDimOverrideMap map;
    map.SetString("ArrowBlock2Name", "_Dot");
    map.ApplyToStyle(&style);
    EXPECT_EQ(style.dimBlkName, "");
    EXPECT_EQ(style.dimBlk1Name, "");
    EXPECT_EQ(style.dimBlk1, ahClosedFilled);
    EXPECT_EQ(style.dimBlk2, ahDot);
}

// ---- Record and map ---------------------------------------------------------------------------

TEST(DimOverridesMapConversion, AnOverriddenSecondArrowIsABlockNameWithSeparateArrowheads)
{
    TDimOverrideMap map;
    map.SetString("ArrowBlockName", "_Open");
    map.SetFloat("ArrowSize", 3.0);
    map.SetInt("TolMode", 1); // no field of the record: kept
    TDimOverrides overrides;
    ClearDimOverrides(overrides);
    overrides.ovrDimBlk2 = true;
    overrides.dimBlk2 = ahDot;
    DimOverridesToMap(overrides, map);
    ASSERT_EQ(map.Count(), 3);
    EXPECT_EQ(map.GetEntry(0).Name, "TolMode");
    std::string name;
    ASSERT_TRUE(map.TryGetString("ArrowBlock2Name", name));
    EXPECT_EQ(name, "_Dot");
    int64_t sah = 0;
    ASSERT_TRUE(map.TryGetInt("SAH", sah));
    EXPECT_EQ(sah, 1);
    EXPECT_FALSE(map.Contains("ArrowBlockName"));
    EXPECT_FALSE(map.Contains("ArrowSize"));
    EXPECT_EQ(map.IndexOf("ArrowBlock2Name"), 1);
}

TEST(DimOverridesMapConversion, TheCommonArrowFlagsBothEndsUnlessTheirOwnNamesFollow)
{
    TDimOverrideMap map;
    map.SetString("ArrowBlockName", "_Oblique");
    map.SetString("ArrowBlock2Name", "dot");
    map.SetString("LeaderBlockName", "MyArrow");
    TDimOverrides overrides;
    DimOverridesFromMap(map, overrides);
    EXPECT_TRUE(overrides.ovrDimBlk);
    EXPECT_EQ(overrides.dimBlk, ahOblique);
    EXPECT_TRUE(overrides.ovrDimBlk2);
    EXPECT_EQ(overrides.dimBlk2, ahDot);
    EXPECT_TRUE(overrides.ovrDimLdrBlk);
    EXPECT_EQ(overrides.dimLdrBlk, ahUser);
    EXPECT_FALSE(overrides.ovrDimClrD);
    EXPECT_EQ(overrides.dimClrD, DimOverrideNoColor);
}

TEST(DimOverridesMapConversion, AUsersArrowheadSurvivesARoundTripThroughTheRecord)
{
    TDimOverrideMap map;
    map.SetString("ArrowBlockName", "MyArrow");
    map.SetString("LeaderBlockName", "Pointer");
    TDimOverrides overrides;
    DimOverridesFromMap(map, overrides);
    ASSERT_EQ(overrides.dimBlk, ahUser);
    DimOverridesToMap(overrides, map);
    std::string first;
    std::string second;
    std::string leader;
    EXPECT_TRUE(map.TryGetString("ArrowBlock1Name", first));
    EXPECT_TRUE(map.TryGetString("ArrowBlock2Name", second));
    EXPECT_TRUE(map.TryGetString("LeaderBlockName", leader));
    EXPECT_EQ(first, "MyArrow");
    EXPECT_EQ(second, "MyArrow");
    EXPECT_EQ(leader, "Pointer");
    EXPECT_FALSE(map.Contains("ArrowBlockName"));
    TCADDimStyle style("S");
    map.ApplyToStyle(&style);
    EXPECT_EQ(style.dimBlk1, ahUser);
    EXPECT_EQ(style.dimBlk2, ahUser);
    EXPECT_EQ(style.GetArrow2BlockName(), "MyArrow");
    EXPECT_EQ(style.GetLeaderArrowBlockName(), "Pointer");
}

TEST(DimOverridesMapConversion, TheSeparatorNeedsACharacterCode)
{
    for (const auto& [code, flagged, separator] :
         {std::tuple{0, false, '.'}, std::tuple{300, false, '.'}, std::tuple{44, true, ','}}) {
        TDimOverrideMap map;
        map.SetInt("DecimalSeparator", code);
        TDimOverrides overrides;
        DimOverridesFromMap(map, overrides);
        EXPECT_EQ(overrides.ovrDimDSep, flagged) << code;
        EXPECT_EQ(overrides.dimDSep, separator) << code;
    }
}

TEST_F(DimOverridesRecord, ARecordComesBackFromTheMapUnchanged)
{
    Vars.SetDimClrD(0x00FF00);
    Vars.SetDimLwd(50);
    Vars.DimSd2 = true;
    Vars.SetDimBlk(ahArchTick);
    Vars.SetDimLdrBlk(ahNone);
    Vars.SetDimAsz(3.25);
    Vars.SetDimTxSty("Notes");
    Vars.SetDimDSep(';');
    Vars.SetDimPrefix("R");
    Vars.SetDimADec(3);
    const TDimOverrides original = Compute();
    TDimOverrideMap map;
    DimOverridesToMap(original, map);
    TDimOverrides back;
    DimOverridesFromMap(map, back);
    // Pushed into equal styles, both records leave equal styles behind.
    TCADDimStyle a("A");
    TCADDimStyle b("A");
    ApplyDimOverrides(&a, original);
    ApplyDimOverrides(&b, back);
    EXPECT_TRUE(DimStyleSettingsEqual(a, b));
    EXPECT_EQ(b.dimClrD, 0x00FF00);
    EXPECT_EQ(b.dimBlk1, ahArchTick);
    EXPECT_EQ(b.dimLdrBlk, ahNone);
    EXPECT_EQ(b.dimDSep, ';');
    EXPECT_EQ(b.dimADec, 3);
    EXPECT_TRUE(b.dimSd2);
    EXPECT_TRUE(back.ovrDimBlk && !back.ovrDimBlk2);
}

// ---- The dimension -------------------------------------------------------------------------------

class DimensionOverrides : public ::testing::Test {
protected:
    TCADDimStyleLibrary Library;
    TCADDimStyle* Style = nullptr;
    TCADDimension Dim{nullptr};

    void SetUp() override
    {
        Style = Library.Add(std::make_unique<TCADDimStyle>("Plan"));
        Style->dimAsz = 1.0;
        Style->dimTxt = 1.0;
        Dim.SetDimType(dkAligned);
        Dim.SetDimStyleName("Plan");
        Dim.SetupLinear({0, 0, 0}, {10, 0, 0}, {5, 4, 0});
    }
    double FirstArrowSize()
    {
        TDimLayout layout;
        EXPECT_TRUE(Dim.GetLayout(layout, &Library));
        return layout.Arrows.empty() ? 0.0 : layout.Arrows.front().Size;
    }
};

TEST_F(DimensionOverrides, TheRecordGoesInAndComesBackAndOtherEntriesStay)
{
    Dim.Overrides.SetInt("TolMode", 1);
    TDimOverrides overrides;
    Dim.GetOverrides(overrides);
    EXPECT_FALSE(HasDimOverrides(overrides));
    overrides.ovrDimAsz = true;
    overrides.dimAsz = 2.5;
    overrides.ovrDimTad = true;
    overrides.dimTad = 1;
    Dim.SetOverrides(overrides);
    TDimOverrides back;
    Dim.GetOverrides(back);
    EXPECT_TRUE(back.ovrDimAsz);
    EXPECT_EQ(back.dimAsz, 2.5);
    EXPECT_TRUE(back.ovrDimTad);
    EXPECT_EQ(back.dimTad, 1);
    EXPECT_FALSE(back.ovrDimTxt);
    EXPECT_TRUE(Dim.Overrides.Contains("TolMode"));
    EXPECT_EQ(Dim.Overrides.Count(), 3);
}

TEST_F(DimensionOverrides, TheEffectiveStyleIsTheNamedOneUntilOverridden)
{
    std::unique_ptr<TCADDimStyle> temporary;
    EXPECT_EQ(Dim.GetEffectiveStyle(&Library, temporary), Style);
    EXPECT_EQ(temporary, nullptr);
    EXPECT_DOUBLE_EQ(FirstArrowSize(), 1.0);

    Dim.Overrides.SetFloat("ArrowSize", 3.0);
    Dim.InvalidateLayout();
    const TCADDimStyle* effective = Dim.GetEffectiveStyle(&Library, temporary);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(effective, temporary.get());
    EXPECT_EQ(effective->name, "Plan");
    EXPECT_EQ(effective->dimAsz, 3.0);
    EXPECT_EQ(effective->dimTxt, 1.0);
    EXPECT_EQ(Style->dimAsz, 1.0);
    EXPECT_DOUBLE_EQ(FirstArrowSize(), 3.0);

    // A style the library lacks: defaults with the overrides on top.
    Dim.SetDimStyleName("Missing");
    effective = Dim.GetEffectiveStyle(&Library, temporary);
    EXPECT_EQ(effective->name, "Standard");
    EXPECT_EQ(effective->dimAsz, 3.0);
    EXPECT_EQ(effective->dimTxt, TCADDimStyle("x").dimTxt);
}

TEST_F(DimensionOverrides, SettingOverridesRebuildsTheLayout)
{
    EXPECT_DOUBLE_EQ(FirstArrowSize(), 1.0);
    ASSERT_TRUE(Dim.IsLayoutCurrent());
    TDimOverrides overrides;
    ClearDimOverrides(overrides);
    overrides.ovrDimAsz = true;
    overrides.dimAsz = 2.0;
    Dim.SetOverrides(overrides);
    EXPECT_FALSE(Dim.IsLayoutCurrent());
    EXPECT_DOUBLE_EQ(FirstArrowSize(), 2.0);
}

TEST_F(DimensionOverrides, ACloneHasItsOwnMap)
{
    Dim.Overrides.SetString("Prefix", "R");
    auto copy = std::unique_ptr<TCADDimension>(static_cast<TCADDimension*>(Dim.Clone().release()));
    Dim.Overrides.Clear();
    std::string prefix;
    EXPECT_TRUE(copy->Overrides.TryGetString("Prefix", prefix));
    EXPECT_EQ(prefix, "R");
}

TEST_F(DimensionOverrides, DraggingTheTextKeepsItWhereItWasDropped)
{
    TPoint3DArray grips;
    Dim.GetGripPoints(grips);
    // Every vertex of an aligned dimension is a grip.
    const int32_t textGrip = Dim.DefPointIndex(11);
    ASSERT_EQ(grips.size(), 4u);
    Dim.MoveGripPoint(textGrip, {2, 7, 0});
    TDimOverrides overrides;
    Dim.GetOverrides(overrides);
    EXPECT_TRUE(overrides.ovrDimJust);
    EXPECT_EQ(overrides.dimJust, 0);
    EXPECT_TRUE(overrides.ovrDimTMove);
    EXPECT_EQ(overrides.dimTMove, 2);
    EXPECT_TRUE(Dim.userText);
    EXPECT_NEAR(Dim.GetDefPoint(10).y, 7.0, 1e-12);
}

// ---- Snapshot -----------------------------------------------------------------------------------

class DimensionOverrideSnapshot : public DimensionOverrides {
protected:
    std::string Snapshot()
    {
        Dim.Overrides.SetFloat("ArrowSize", 2.75);
        Dim.Overrides.SetInt("Precision", -3);
        Dim.Overrides.SetString("Prefix", "L=<>");
        Dim.Overrides.SetColor("TextColor", ColorByLayer);
        std::stringstream stream;
        Dim.SaveState(stream);
        return stream.str();
    }
};

TEST_F(DimensionOverrideSnapshot, EveryKindRoundTripsInOrder)
{
    const std::string bytes = Snapshot();
    TCADDimension loaded(nullptr);
    loaded.Overrides.SetFloat("Stale", 1.0);
    std::stringstream in(bytes);
    loaded.LoadState(in);
    ASSERT_EQ(loaded.Overrides.Count(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        const TDimOverrideEntry a = Dim.Overrides.GetEntry(i);
        const TDimOverrideEntry b = loaded.Overrides.GetEntry(i);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Kind, b.Kind);
    }
    double size = 0;
    int64_t precision = 0;
    std::string prefix;
    int32_t color = 0;
    EXPECT_TRUE(loaded.Overrides.TryGetFloat("ArrowSize", size));
    EXPECT_EQ(size, 2.75);
    EXPECT_TRUE(loaded.Overrides.TryGetInt("Precision", precision));
    EXPECT_EQ(precision, -3);
    EXPECT_TRUE(loaded.Overrides.TryGetString("Prefix", prefix));
    EXPECT_EQ(prefix, "L=<>");
    EXPECT_TRUE(loaded.Overrides.TryGetColor("TextColor", color));
    EXPECT_EQ(color, ColorByLayer);
    std::stringstream again;
    loaded.SaveState(again);
    EXPECT_EQ(again.str(), bytes);
}

TEST_F(DimensionOverrideSnapshot, ACutOrCorruptSnapshotLeavesTheDimensionAsItWas)
{
    const std::string bytes = Snapshot();
    // Everything after the override entries is fixed: jog 29 bytes, break
    // count 4, radial extension 24, the two scales 16, context count 4.
    const size_t overridesEnd = bytes.size() - 77;
    std::string hugeCount = bytes;
    // ArrowSize 22 bytes, Precision 22, Prefix 19, TextColor 18.
    const size_t countAt = overridesEnd - 22 - 22 - 19 - 18 - 4;
    int32_t count = 0;
    std::memcpy(&count, hugeCount.data() + countAt, 4);
    ASSERT_EQ(count, 4);
    count = 0x7FFFFFFF;
    std::memcpy(hugeCount.data() + countAt, &count, 4);
    std::string badKind = bytes;
    badKind[countAt + 4 + 4 + 9] = 7; // the first entry's kind byte
    for (const std::string& broken :
         {bytes.substr(0, overridesEnd - 3), bytes.substr(0, countAt + 2), hugeCount, badKind}) {
        TCADDimension target(nullptr);
        target.SetupLinear({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        target.Overrides.SetInt("TextVertical", 1);
        std::stringstream in(broken);
        EXPECT_THROW(target.LoadState(in), EReadError);
        ASSERT_EQ(target.Overrides.Count(), 1);
        EXPECT_EQ(target.Overrides.GetEntry(0).Name, "TextVertical");
        EXPECT_EQ(target.PointCount(), 4);
    }
}

} // namespace
} // namespace ordax
