#include "entities/basic/UCADMLeader.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/UEntityStream.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMText.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <sstream>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;

TEST(MultileaderEntity, FreshEntityHasTwoVerticesAndDefaults)
{
    TCADMultileader m(nullptr, {1, 2, 0}, {5, 6, 0}, "Note");
    ASSERT_EQ(m.PointCount(), 2);
    ExpectPointNear(m.Points[0], {1, 2, 0});
    ExpectPointNear(m.Points[1], {5, 6, 0});
    EXPECT_EQ(m.Text, "Note");
    EXPECT_EQ(m.StyleName, "Standard");
    EXPECT_EQ(m.Overrides, 0x40400u);
    EXPECT_EQ(m.BgColor, 0x20000000);
    EXPECT_DOUBLE_EQ(m.BgScale, 1.5);
    EXPECT_EQ(m.Style->contentType, mctMText);
    EXPECT_EQ(m.GetTypeName(), "Multileader");
    EXPECT_TRUE(m.IsPickableInside());
    EXPECT_FALSE(m.HitTestInterior({5, 6, 0}));
}

TEST(MultileaderEntity, ApplyStyleKeepsOverriddenPropertiesOnly)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "x");
    m.Style->textHeight = 9;
    m.Style->arrowSize = 9;
    m.Style->contentType = mctBlock;
    m.Overrides = 0x40400 | 0x10000;
    TMLeaderStyleLibrary library;
    library.Reset();
    TMLeaderStyle* named = library.FindByName("Standard");
    ASSERT_NE(named, nullptr);
    named->textHeight = 2.5;
    named->arrowSize = 7;
    named->breakSize = 11;
    named->landingGap = 3;
    m.ApplyStyleByName(&library);
    EXPECT_DOUBLE_EQ(m.Style->textHeight, 9);   // bit 0x10000 set
    EXPECT_EQ(m.Style->contentType, mctBlock);  // bit 0x400 set
    EXPECT_DOUBLE_EQ(m.Style->arrowSize, 7);    // bit clear
    EXPECT_DOUBLE_EQ(m.Style->landingGap, 3);
    EXPECT_DOUBLE_EQ(m.Style->breakSize, 11);   // no bit: always taken
    EXPECT_EQ(m.Overrides, 0x40400u | 0x10000u);

    // Every bit set: only the properties without a bit follow the style.
    m.Overrides = 0xFFFFFFFF;
    named->arrowSize = 1;
    named->maxPoints = 6;
    m.ApplyStyle(named);
    EXPECT_DOUBLE_EQ(m.Style->arrowSize, 7);
    EXPECT_EQ(m.Style->maxPoints, 6);
}

TEST(MultileaderEntity, ApplyStyleByNameWithoutSuchStyleChangesNothing)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "x");
    m.StyleName = "Missing";
    m.Style->arrowSize = 9;
    TMLeaderStyleLibrary library;
    library.Reset();
    library.GetStyle(0)->arrowSize = 1;
    m.ApplyStyleByName(&library);
    m.ApplyStyleByName(nullptr);
    EXPECT_DOUBLE_EQ(m.Style->arrowSize, 9);
}

TEST(MultileaderEntity, SetStyleTakesTheWholeStyleAndResetsOverrides)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "x");
    m.SetTextHeight(9);
    TMLeaderStyle style("Detail");
    style.textHeight = 2;
    style.contentType = mctBlock;
    m.SetStyle(&style);
    EXPECT_EQ(m.StyleName, "Detail");
    EXPECT_EQ(m.Overrides, 0x40400u);
    EXPECT_DOUBLE_EQ(m.GetTextHeight(), 2);
    EXPECT_EQ(m.Style->contentType, mctBlock);
    m.SetStyle(nullptr);
    EXPECT_EQ(m.StyleName, "Detail");
}

TEST(MultileaderEntity, SettersMarkTheirOverrideBits)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "x");
    m.SetArrowSize(5);
    m.SetDoglegLength(6);
    m.SetTextHeight(7);
    m.SetArrowStyle(7);
    EXPECT_EQ(m.Overrides, 0x40400u | 0x200u | 0x80u | 0x10000u | 0x100u);
    EXPECT_DOUBLE_EQ(m.GetArrowSize(), 5);
    EXPECT_DOUBLE_EQ(m.GetDoglegLength(), 6);
    EXPECT_DOUBLE_EQ(m.GetTextHeight(), 7);
    EXPECT_EQ(m.Style->arrowHead, ahClosedFilled);
    m.SetArrowStyle(1);
    EXPECT_EQ(m.Style->arrowHead, ahOpen);
    m.SetArrowStyle(2);
    EXPECT_EQ(m.GetArrowStyle(), 2);
    struct Case { TDimArrowHead head; int32_t style; };
    for (const Case c : {Case{ahOpen, 1}, Case{ahRightAngle, 1}, Case{ahOpen30, 1}, Case{ahNone, 2}, Case{ahDot, 0},
                         Case{ahClosedFilled, 0}}) {
        m.Style->arrowHead = c.head;
        EXPECT_EQ(m.GetArrowStyle(), c.style) << c.head;
    }
}

TEST(MultileaderEntity, LandingAngleIsNormalised)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "x");
    struct Case { double in; double out; };
    for (const Case c : {Case{190, -170}, Case{-190, 170}, Case{540, 180}, Case{-180, 180}, Case{1e-10, 0},
                         Case{45, 45}}) {
        m.SetLandingAngle(c.in);
        EXPECT_DOUBLE_EQ(m.LandingAngle, c.out) << c.in;
    }
    m.SetLandingAngle(0);
    ExpectPointNear(m.LandingDirection(), {1, 0, 0}, 0);
    m.SetLandingAngleAndTextRotation(-270);
    EXPECT_DOUBLE_EQ(m.LandingAngle, 90);
    EXPECT_DOUBLE_EQ(m.TextRotation, 90);
    ExpectPointNear(m.LandingDirection(), {0, 1, 0}, 1e-12);
}

TEST(MultileaderEntity, AngleFromVectorTurnsAgainstTheReference)
{
    EXPECT_DOUBLE_EQ(TCADMultileader::AngleFromVector({0, 0, 5}, {1, 0, 0}), 0);
    EXPECT_NEAR(TCADMultileader::AngleFromVector({0, 2, 0}, {0, 1, 0}), 90, 1e-12);
    // Opposing the reference: half a circle more, normalised.
    EXPECT_NEAR(TCADMultileader::AngleFromVector({0, 2, 0}, {0, -1, 0}), -90, 1e-12);
    EXPECT_NEAR(TCADMultileader::AngleFromVector({-1, 0, 0}, {1, 0, 0}), 0, 1e-12);
}

TEST(MultileaderEntity, JustificationAndScales)
{
    TCADMultileader m(nullptr, {20, 0, 0}, {10, 10, 0}, "x"); // content to the left
    EXPECT_EQ(m.Justification(), 2);
    m.Style->leftJustify = true;
    EXPECT_EQ(m.Justification(), 0);
    m.Style->textAlignment = 5;
    EXPECT_EQ(m.Justification(), 2);
    m.Style->textAlignment = -1;
    m.Overrides |= 0x4000;
    EXPECT_EQ(m.Justification(), 0);

    m.Style->scale = 0;
    EXPECT_DOUBLE_EQ(m.EffectiveScale(), 1);
    m.Style->scale = 2;
    m.Style->blockScale = 3;
    EXPECT_DOUBLE_EQ(m.BlockScale(), 6);
    m.Style->blockScaleOn = false;
    EXPECT_DOUBLE_EQ(m.BlockScale(), 2);
}

TEST(MultileaderEntity, AnnotationHeightIsTheOverallScale)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "x");
    m.LayoutKey = "k";
    for (const double ignored : {0.0, -3.0}) {
        m.SetAnnoTextHeight(ignored);
        EXPECT_DOUBLE_EQ(m.GetAnnoTextHeight(), 1);
        EXPECT_EQ(m.LayoutKey, "k");
    }
    m.SetAnnoTextHeight(2.5);
    EXPECT_DOUBLE_EQ(m.GetAnnoTextHeight(), 2.5);
    EXPECT_TRUE(m.LayoutKey.empty());
    EXPECT_EQ(m.Overrides & 0x1000000u, 0u);
}

TEST(MultileaderEntity, AnnotationRepresentationsCarryOnlyTheScale)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "x");
    TAnnoRep rep;
    rep.Position = {7, 8, 9};
    rep.Rotation = 12;
    m.SaveAnnoRep(rep);
    ExpectPointNear(rep.Position, {7, 8, 9}, 0);
    EXPECT_EQ(rep.Rotation, 12);
    m.ApplyAnnoRep(rep);
    ExpectPointNear(m.Points[0], {0, 0, 0}, 0);

    // Switching scales moves nothing and changes only the overall scale.
    m.MakeAnnotative("1:1", 1);
    const int32_t fifty = m.AddAnnoScale("1:50", 50);
    ASSERT_EQ(fifty, 1);
    m.SelectAnnoRep(fifty);
    EXPECT_DOUBLE_EQ(m.Style->scale, 50);
    ExpectPointNear(m.Points[0], {0, 0, 0}, 0);
    ExpectPointNear(m.Points[1], {10, 10, 0}, 0);
    m.SelectAnnoRep(0);
    EXPECT_DOUBLE_EQ(m.Style->scale, 1);
}

TEST(MultileaderEntity, NamedStyleLeavesTheScaleOfAnAnnotativeLeader)
{
    TMLeaderStyleLibrary library;
    library.Reset();
    library.GetStyle(0)->scale = 2;
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "x");
    m.ApplyStyleByName(&library);
    EXPECT_DOUBLE_EQ(m.Style->scale, 2);

    // At 1:50 the representation's scale survives the redraw's style refresh.
    m.MakeAnnotative("1:1", 1);
    m.SelectAnnoRep(m.AddAnnoScale("1:50", 50));
    ASSERT_DOUBLE_EQ(m.Style->scale, 100);
    m.ApplyStyleByName(&library);
    EXPECT_DOUBLE_EQ(m.Style->scale, 100);
    EXPECT_EQ(m.Overrides & mloScale, 0u);
}

std::unique_ptr<TCADMultileader> MakeDetailed()
{
    auto made = std::make_unique<TCADMultileader>(nullptr, TPoint3D{0, 0, 0}, TPoint3D{10, 10, 0}, "Line one\\PLine two");
    TCADMultileader& m = *made;
    m.AddLeaderLine({{30, 0, 0}, {25, 5, 0}}, true);
    m.StyleName = "Detail";
    m.Style->textHeight = 2.5;
    m.Style->leaderLinetype = "DASHED";
    m.Style->block = "Tag";
    m.Style->blockRotation = 0.5;
    m.Style->textAlignment = 1;
    m.Overrides = 0x12345;
    m.TextWidth = 30;
    m.TextRotation = 15;
    m.LineSpaceFactor = 1.25;
    m.LineSpaceStyle = 2;
    m.BgFill = true;
    m.BgColor = 0x123456;
    m.BgScale = 1.2;
    m.SetLandingAngle(30);
    return made;
}

void ExpectSameMultileader(const TCADMultileader& a, const TCADMultileader& b)
{
    EXPECT_EQ(a.Points.size(), b.Points.size());
    for (size_t i = 0; i < a.Points.size() && i < b.Points.size(); ++i)
        ExpectPointNear(a.Points[i], b.Points[i], 0);
    EXPECT_EQ(a.Text, b.Text);
    EXPECT_EQ(a.StyleName, b.StyleName);
    EXPECT_EQ(a.Overrides, b.Overrides);
    EXPECT_EQ(a.TextWidth, b.TextWidth);
    EXPECT_EQ(a.TextRotation, b.TextRotation);
    EXPECT_EQ(a.LineSpaceFactor, b.LineSpaceFactor);
    EXPECT_EQ(a.LineSpaceStyle, b.LineSpaceStyle);
    EXPECT_EQ(a.BgFill, b.BgFill);
    EXPECT_EQ(a.BgColor, b.BgColor);
    EXPECT_EQ(a.BgScale, b.BgScale);
    EXPECT_EQ(a.Style->textHeight, b.Style->textHeight);
    EXPECT_EQ(a.Style->leaderLinetype, b.Style->leaderLinetype);
    EXPECT_EQ(a.Style->block, b.Style->block);
    EXPECT_EQ(a.Style->blockRotation, b.Style->blockRotation);
    EXPECT_EQ(a.Style->textAlignment, b.Style->textAlignment);
    EXPECT_EQ(a.LeaderLinesText(), b.LeaderLinesText());
    EXPECT_EQ(a.NoLeader, b.NoLeader);
    EXPECT_EQ(a.LandingAngle, b.LandingAngle);
}

TEST(MultileaderEntity, CloneIsCompleteAndIndependent)
{
    auto made = MakeDetailed();
    TCADMultileader& m = *made;
    m.MeasuredWidth = 12;
    ASSERT_NE(m.GetTextEntity(), nullptr);
    auto copy = m.Clone();
    auto* clone = dynamic_cast<TCADMultileader*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ExpectSameMultileader(m, *clone);
    EXPECT_EQ(clone->MeasuredWidth, 12);
    EXPECT_EQ(clone->TextEntity, nullptr);
    clone->Style->textHeight = 99;
    clone->Points[0].x = 99;
    EXPECT_DOUBLE_EQ(m.Style->textHeight, 2.5);
    EXPECT_DOUBLE_EQ(m.Points[0].x, 0);
}

TEST(MultileaderEntity, SnapshotRoundTrip)
{
    auto made = MakeDetailed();
    TCADMultileader& m = *made;
    std::stringstream stream;
    m.SaveState(stream);
    TCADMultileader restored(nullptr, {}, {}, "");
    restored.LoadState(stream);
    ExpectSameMultileader(m, restored);
    EXPECT_EQ(restored.LeaderLinesText(), "1,2f");
}

TEST(MultileaderEntity, SnapshotWithNegativeLineCountGivesEmptyTable)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "x");
    std::stringstream stream;
    m.SaveState(stream);
    std::string bytes = stream.str();
    // The tail: line count (4 bytes), NoLeader (1), LandingAngle (8).
    const int32_t negative = -5;
    bytes.replace(bytes.size() - 13, 4, reinterpret_cast<const char*>(&negative), 4);
    auto restored = MakeDetailed();
    std::stringstream patched(bytes);
    restored->LoadState(patched);
    EXPECT_TRUE(restored->LeaderLines.empty());
    EXPECT_EQ(restored->PointCount(), 2);
}

TEST(MultileaderEntity, TruncatedSnapshotLeavesEntityWhole)
{
    TCADMultileader source(nullptr, {0, 0, 0}, {10, 10, 0}, "other");
    std::stringstream stream;
    source.SaveState(stream);
    const std::string bytes = stream.str();
    auto made = MakeDetailed();
    TCADMultileader& m = *made;
    std::stringstream cut(bytes.substr(0, bytes.size() - 20));
    EXPECT_THROW(m.LoadState(cut), EReadError);
    ExpectSameMultileader(m, *MakeDetailed());
}

} // namespace
} // namespace ordax
