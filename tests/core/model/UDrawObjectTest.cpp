#include "core/model/UDrawObject.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "core/render/UCADRenderContext.h"
#include "support/DXFTextLines.h"
#include "support/TestEntity.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace ordax {
namespace {

using test::DXFTextLines;
using test::TTestEntity;

constexpr double Tol = 1e-12;

void ExpectPoint(const TPoint3D& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, Tol);
    EXPECT_NEAR(p.y, y, Tol);
    EXPECT_NEAR(p.z, z, Tol);
}

std::string Snapshot(TDrawObject& obj)
{
    std::ostringstream stream;
    obj.SaveState(stream);
    return stream.str();
}

void Load(TDrawObject& obj, const std::string& snapshot)
{
    std::istringstream stream(snapshot);
    obj.LoadState(stream);
}

// ---- Style and identity --------------------------------------------------------------

TEST(TDrawObjectTest, NewEntityHasTheDocumentedDefaults)
{
    TTestEntity e;
    EXPECT_EQ(e.color, 0x1000000);
    EXPECT_EQ(e.lineType, ltByLayer);
    EXPECT_EQ(e.lineWidth, -1);
    EXPECT_EQ(e.ltScale, 1.0);
    EXPECT_EQ(e.hatchPatternName, "SOLID");
    EXPECT_FALSE(e.hatchVisible);
    EXPECT_EQ(e.hatchTransparency, 255);
    EXPECT_TRUE(e.hatchTranspByLayer);
    EXPECT_EQ(e.hatchBgColor, -1);
    EXPECT_EQ(e.PointStyle, 6);
    EXPECT_EQ(e.PointSize, 0.15);
    EXPECT_TRUE(e.Visible);
    EXPECT_EQ(e.GetOwnerHandle(), "1F");
    EXPECT_TRUE(IsBoxEmpty(e.Bounds));
    EXPECT_FALSE(e.IsAnnotative());
    EXPECT_EQ(e.GetDisplayTypeName(), "TestEntity");
    e.ownerHandle = "2A";
    EXPECT_EQ(e.GetOwnerHandle(), "2A");
}

TEST(TDrawObjectTest, LinetypeScaleIsClamped)
{
    const struct {
        double given;
        double stored;
    } cases[] = {{0, 1e-4}, {-3, 1e-4}, {1e12, 1e9}, {2.5, 2.5}, {std::nan(""), 1e-4}};
    for (const auto& c : cases) {
        TTestEntity e;
        e.SetLinetypeScale(c.given);
        EXPECT_EQ(e.ltScale, c.stored) << "given " << c.given;
    }
}

struct TLineweightCase {
    const char* name;
    int32_t own;
    int32_t layerWidth;  // INT32_MIN: no layer
    int32_t insertWidth; // INT32_MIN: no containing insert
    int32_t expected;
};

class EffectiveLineweightTest : public ::testing::TestWithParam<TLineweightCase> {};

TEST_P(EffectiveLineweightTest, Resolves)
{
    const TLineweightCase& c = GetParam();
    TLayer layer("L");
    TTestEntity insert;
    TTestEntity e;
    e.lineWidth = c.own;
    if (c.layerWidth != INT32_MIN) {
        layer.lineWidth = c.layerWidth;
        e.SetLayer(&layer);
    }
    if (c.insertWidth != INT32_MIN) {
        insert.lineWidth = c.insertWidth;
        e.ContainingInsert = &insert;
    }
    EXPECT_EQ(e.GetEffectiveLineWeight(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveLineweightTest,
    ::testing::Values(TLineweightCase{"Own", 30, INT32_MIN, INT32_MIN, 30},
                      TLineweightCase{"ByBlockInInsert", -2, INT32_MIN, 50, 50},
                      TLineweightCase{"ByBlockOutsideInsert", -2, INT32_MIN, INT32_MIN, 25},
                      TLineweightCase{"ByLayer", -1, 40, INT32_MIN, 40},
                      TLineweightCase{"ByLayerDefault", -1, -3, INT32_MIN, 25},
                      TLineweightCase{"ByLayerWithoutLayer", -1, INT32_MIN, INT32_MIN, 25},
                      TLineweightCase{"Default", -3, 40, 50, 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TDrawObjectTest, ByBlockLineweightFollowsNestedInsertsAndSurvivesACycle)
{
    TLayer layer("L");
    layer.lineWidth = 60;
    TTestEntity outer;
    outer.SetLayer(&layer); // ByLayer: 60
    TTestEntity inner;
    inner.lineWidth = -2;
    inner.ContainingInsert = &outer;
    TTestEntity e;
    e.lineWidth = -2;
    e.ContainingInsert = &inner;
    EXPECT_EQ(e.GetEffectiveLineWeight(), 60);

    TTestEntity a;
    TTestEntity b;
    a.lineWidth = b.lineWidth = -2;
    a.ContainingInsert = &b;
    b.ContainingInsert = &a;
    EXPECT_EQ(a.GetEffectiveLineWeight(), DefaultLineweight);
}

TEST(TDrawObjectTest, LinetypeResolvesThroughTheLayer)
{
    TLinetypeList linetypes;
    linetypes.AddEntry(TLinetypeEntry::CreateFromDashes("DASHED", "", {1.0, -0.5}, false));
    TLayer layer("L");
    layer.lineType = ltHidden;
    layer.customLt = "dashed";
    TTestEntity e;
    EXPECT_EQ(e.GetEffectiveLineType(), ltSolid); // ByLayer without a layer
    e.SetLayer(&layer);
    EXPECT_EQ(e.GetEffectiveLineType(), ltHidden);
    ASSERT_NE(e.ResolveLinetype(&linetypes), nullptr);
    EXPECT_EQ(e.ResolveLinetype(&linetypes)->name, "DASHED");
    TDashView dashes = e.GetDashPattern(&linetypes);
    ASSERT_EQ(dashes.Count, 2);
    EXPECT_EQ(dashes.Data[0], 1.0);

    // Missing from the list: the built-in pattern of the layer's linetype.
    layer.customLt = "MISSING";
    EXPECT_EQ(e.ResolveLinetype(&linetypes), nullptr);
    dashes = e.GetDashPattern(&linetypes);
    ASSERT_EQ(dashes.Count, 2);
    EXPECT_EQ(dashes.Data[0], 0.25);
    EXPECT_EQ(e.ResolveLinetype(nullptr), nullptr);

    // The entity's own linetype name wins over the layer's.
    e.customLt = "DASHED";
    layer.customLt = "MISSING";
    EXPECT_NE(e.ResolveLinetype(&linetypes), nullptr);
}

TEST(TDrawObjectTest, FillTransparencyComesFromTheLayerUntilSet)
{
    TTestEntity e;
    EXPECT_EQ(e.GetEffectiveFillTransparency(), 255);
    TLayer layer("L");
    layer.SetTransparency(50);
    e.SetLayer(&layer);
    EXPECT_EQ(e.GetEffectiveFillTransparency(), 127);
    e.SetHatchTransparency(100);
    EXPECT_FALSE(e.hatchTranspByLayer);
    EXPECT_EQ(e.GetEffectiveFillTransparency(), 100);
}

TEST(TDrawObjectTest, LinetypeScaleFactorUsesTheAnnotationFactor)
{
    TTestEntity e;
    e.ltScale = 2;
    TViewportParams vp;
    vp.ScaleX = 3;
    vp.LtScale = 5;
    vp.AnnoLtFactor = 7;
    EXPECT_DOUBLE_EQ(e.GetLinetypeScaleFactor(vp), 30);
    vp.AnnoScaleName = "1:7";
    EXPECT_DOUBLE_EQ(e.GetLinetypeScaleFactor(vp), 210);
}

TEST(TDrawObjectTest, LayerObjectsFollowTheEntity)
{
    TLayer first("A");
    TLayer second("B");
    {
        TTestEntity e;
        e.SetLayer(&first);
        e.SetLayer(&first);
        ASSERT_EQ(first.Objects().size(), 1u);
        e.SetLayer(&second);
        EXPECT_TRUE(first.Objects().empty());
        ASSERT_EQ(second.Objects().size(), 1u);
        EXPECT_EQ(second.Objects()[0], &e);
        e.SetLayer(nullptr);
        EXPECT_TRUE(second.Objects().empty());
        e.SetLayer(&second);
    }
    EXPECT_TRUE(second.Objects().empty());
}

// ---- Links ---------------------------------------------------------------------------------

TEST(TDrawObjectTest, DependencyLinksMirrorEachOther)
{
    TTestEntity source;
    TTestEntity dependent;
    dependent.AddDependency(&source);
    dependent.AddDependency(&source);
    dependent.AddDependency(&dependent);
    dependent.AddDependency(nullptr);
    EXPECT_EQ(dependent.SourceCount(), 1);
    EXPECT_EQ(source.DependentCount(), 1);
    EXPECT_EQ(dependent.GetSource(0), &source);
    EXPECT_EQ(dependent.GetSource(1), nullptr);
    EXPECT_EQ(dependent.DependentCount(), 0);

    source.NotifyChanged();
    EXPECT_EQ(source.Revision, 1);
    ASSERT_EQ(dependent.ChangedSources.size(), 1u);
    EXPECT_EQ(dependent.ChangedSources[0], &source);

    dependent.RemoveDependency(&source);
    EXPECT_EQ(source.DependentCount(), 0);
    EXPECT_EQ(dependent.SourceCount(), 0);
}

TEST(TDrawObjectTest, DestroyingAnEntityUnlinksBothSides)
{
    TTestEntity source;
    TTestEntity dependent;
    {
        TTestEntity middle;
        middle.AddDependency(&source);
        dependent.AddDependency(&middle);
    }
    EXPECT_EQ(source.DependentCount(), 0);
    EXPECT_EQ(dependent.SourceCount(), 0);
}

// ---- Vertices, bounds and transforms ----------------------------------------------------

TEST(TDrawObjectTest, VertexAccessIgnoresIndicesOutside)
{
    TTestEntity e{{1, 2, 3}, {4, 6, 8}};
    ExpectPoint(e.GetPoint(-1), 0, 0, 0);
    ExpectPoint(e.GetPoint(2), 0, 0, 0);
    ExpectPoint(e.Bounds.Min, 1, 2, 3);
    ExpectPoint(e.Bounds.Max, 4, 6, 8);

    const int32_t changes = e.ChangeCount;
    e.SetPoint(5, {9, 9, 9});
    EXPECT_EQ(e.ChangeCount, changes);
    EXPECT_EQ(e.Revision, 0);
    e.SetPoint(1, {-1, 0, 0});
    EXPECT_GT(e.ChangeCount, changes);
    EXPECT_EQ(e.Revision, 1);
    ExpectPoint(e.Bounds.Min, -1, 0, 0);

    e.ClearPoints();
    EXPECT_EQ(e.PointCount(), 0);
    EXPECT_TRUE(IsBoxEmpty(e.Bounds));
}

TEST(TDrawObjectTest, SetPointsStoresOnlyChangedVertices)
{
    TTestEntity e{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    e.SetPoints({{0, 0, 0}, {1, 5, 0}, {2, 0, 0}, {99, 99, 99}});
    EXPECT_EQ(e.Revision, 1); // one vertex changed, one notification
    EXPECT_EQ(e.PointCount(), 3);
    ExpectPoint(e.GetPoint(1), 1, 5, 0);
    e.SetPoints({{7, 7, 7}});
    ExpectPoint(e.GetPoint(0), 7, 7, 7);
    ExpectPoint(e.GetPoint(2), 2, 0, 0);
}

TEST(TDrawObjectTest, TransformsMoveVerticesAndBounds)
{
    TTestEntity e{{1, 0, 0}, {2, 1, 1}};

    e.Move({1, 1, 1});
    ExpectPoint(e.GetPoint(0), 2, 1, 1);
    ExpectPoint(e.Bounds.Max, 3, 2, 2);

    // A quarter turn about (2, 1): (2,1) stays, (3,2) goes to (1,2).
    e.Rotate({2, 1, 0}, std::numbers::pi / 2);
    ExpectPoint(e.GetPoint(0), 2, 1, 1);
    ExpectPoint(e.GetPoint(1), 1, 2, 2);
    ExpectPoint(e.Bounds.Min, 1, 1, 1);

    e.Scale({0, 0, 0}, 2);
    ExpectPoint(e.GetPoint(1), 2, 4, 4);

    TMatrix m = TranslationMatrix({0, 0, -4});
    e.TransformBy(m);
    ExpectPoint(e.GetPoint(1), 2, 4, 0);
    EXPECT_EQ(e.Revision, 4);
}

TEST(TDrawObjectTest, TransformPointsTurnsAndScalesTheFill)
{
    TTestEntity e{{1, 1, 0}};
    e.hatchVisible = true;
    e.hatchScale = 2;
    e.hatchAngle = 10;
    e.TransformPoints([](const TPoint3D& p) { return TPoint3D{p.x * 3, p.y * 3, p.z}; }, 3,
                      std::numbers::pi / 2);
    ExpectPoint(e.GetPoint(0), 3, 3, 0);
    EXPECT_DOUBLE_EQ(e.hatchScale, 6);
    EXPECT_DOUBLE_EQ(e.hatchAngle, 100);
    ExpectPoint(e.Bounds.Max, 3, 3, 0);
}

TEST(TDrawObjectTest, GripsAreTheVertices)
{
    TTestEntity e{{0, 0, 0}, {1, 1, 0}};
    TPoint3DArray grips;
    e.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 2u);
    e.MoveGripPoint(1, {5, 5, 0});
    ExpectPoint(e.GetPoint(1), 5, 5, 0);
    EXPECT_EQ(e.Revision, 2); // SetPoint, then once more
    e.MoveGripPoint(2, {9, 9, 0});
    EXPECT_EQ(e.Revision, 2);
}

TEST(TDrawObjectTest, SegmentWalkSkipsSegmentsBesideTheRectangle)
{
    const TBoundingBox rect{{0, 0, 0}, {10, 10, 0}};
    std::vector<std::pair<TPoint3D, TPoint3D>> visited;
    const auto record = [&](const TPoint3D& a, const TPoint3D& b) {
        visited.emplace_back(a, b);
        return false;
    };

    EXPECT_FALSE(ForEachSegmentInRectHelper({{1, 1, 0}, {2, 2, 0}}, true, rect, record));
    ASSERT_EQ(visited.size(), 2u);
    ExpectPoint(visited[1].first, 2, 2, 0);
    ExpectPoint(visited[1].second, 1, 1, 0);

    visited.clear();
    // Both ends left of the rectangle: skipped; crossing it: visited.
    ForEachSegmentInRectHelper({{-5, 1, 0}, {-1, 5, 0}, {20, 5, 0}}, false, rect, record);
    ASSERT_EQ(visited.size(), 1u);
    ExpectPoint(visited[0].first, -1, 5, 0);

    int calls = 0;
    EXPECT_TRUE(ForEachSegmentInRectHelper({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, false, rect,
                                           [&](const TPoint3D&, const TPoint3D&) { return ++calls == 1; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ForEachSegmentInRectHelper({{1, 1, 0}}, true, rect, record));
}

// ---- Copies and interfaces ----------------------------------------------------------------------

TEST(TDrawObjectTest, CloneCopiesSharedPropertiesButNotIdentity)
{
    TLayer layer("L");
    TTestEntity e{{1, 2, 3}};
    e.handle = "AB";
    e.color = 0x0000FF;
    e.lineWidth = 35;
    e.SetLayer(&layer);
    e.description = "d";
    e.tag = 1LL << 40;
    e.hatchVisible = true;
    e.hatchPatternName = "ANSI31";
    e.AddXData(1001, "APP");
    e.MakeAnnotative("1:50", 50);

    std::unique_ptr<TDrawObject> copy = e.Clone();
    EXPECT_EQ(copy->handle, "");
    EXPECT_EQ(copy->color, 0x0000FF);
    EXPECT_EQ(copy->lineWidth, 35);
    EXPECT_EQ(copy->GetLayer(), &layer);
    EXPECT_EQ(layer.Objects().size(), 2u);
    EXPECT_EQ(copy->tag, 1LL << 40);
    EXPECT_EQ(copy->hatchPatternName, "ANSI31");
    EXPECT_EQ(copy->xdata, e.xdata);
    ASSERT_TRUE(copy->IsAnnotative());
    EXPECT_NE(copy->GetAnnoReps(), e.GetAnnoReps());
    copy->GetAnnoReps()->Items[0].Name = "changed";
    EXPECT_EQ(e.GetAnnoReps()->Items[0].Name, "1:50");
    copy.reset();
    EXPECT_EQ(layer.Objects().size(), 1u);
}

TEST(TDrawObjectTest, InterfacesReachTheEntity)
{
    TTestEntity e;
    ISelectable& selectable = e;
    selectable.SetSelected(true);
    EXPECT_TRUE(e.Selected);
    EXPECT_TRUE(selectable.GetSelected());
    EXPECT_FALSE(selectable.HitTest({0, 0, 0}));

    ITransformable& transformable = e;
    e.AddPoint({1, 0, 0});
    transformable.Move({1, 0, 0});
    ExpectPoint(e.GetPoint(0), 2, 0, 0);

    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TCanvasRC rc(canvas);
    rc.Pen().Color = 0;
    rc.Brush().Color = 0;
    selectable.DrawSelection(rc);
    EXPECT_EQ(rc.Pen().Color, 0xFF0000);
    EXPECT_EQ(rc.Brush().Color, 0xFFFFFF);
}

// ---- Extended data ---------------------------------------------------------------------------------

TEST(TDrawObjectTest, HyperlinkWritesAndReadsItsBlock)
{
    TTestEntity e;
    e.AddXData(1001, "OTHER");
    e.AddXData(1000, "kept");
    e.SetHyperlink("https://example.org", "", "");
    const std::vector<std::string> expected = {"1001|OTHER",          "1000|kept",   "1001|PE_URL",
                                               "1000|https://example.org", "1002|{", "1000|",
                                               "1002|{",              "1071|1",      "1002|}",
                                               "1002|}"};
    EXPECT_EQ(e.xdata, expected);

    std::string address, description, subLocation;
    ASSERT_TRUE(e.GetHyperlink(address, description, subLocation));
    EXPECT_EQ(address, "https://example.org");
    EXPECT_EQ(description, "");

    e.SetHyperlink("a.dwg", "Site plan", "View1");
    ASSERT_TRUE(e.GetHyperlink(address, description, subLocation));
    EXPECT_EQ(address, "a.dwg");
    EXPECT_EQ(description, "Site plan");
    EXPECT_EQ(subLocation, "View1");
    EXPECT_EQ(e.xdata.size(), 2u + 9u);

    e.SetHyperlink("", "ignored", "");
    EXPECT_FALSE(e.GetHyperlink(address, description, subLocation));
    EXPECT_EQ(e.xdata.size(), 2u);
}

TEST(TDrawObjectTest, DXFExtendedDataWritesOnlyCodesAbove999)
{
    TTestEntity e;
    e.xdata = {"999|comment", "1001|APP", "|no code", "no bar", "x|bad code", "1040|2.5"};
    e.name = "Pipe";
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    e.WriteDXFXData(writer);
    const std::vector<std::string> expected = {"1001", "APP", "1040", "2.5",
                                               "1001", "ORDAX_NAME", "1000", "Pipe"};
    EXPECT_EQ(DXFTextLines(out.str()), expected);
}

TEST(TDrawObjectTest, DXFNamePiecesNeverSplitACharacter)
{
    const struct {
        std::string name;
        std::vector<size_t> pieces;
    } cases[] = {
        {std::string(600, 'a'), {250, 250, 100}},
        // "é" (two bytes) at bytes 249 and 250: its second byte would start piece two.
        {std::string(249, 'a') + "\xC3\xA9" + std::string(10, 'b'), {249, 12}},
        {std::string(250, 'a'), {250}},
    };
    for (const auto& c : cases) {
        TTestEntity e;
        e.name = c.name;
        std::ostringstream out;
        TDXFAsciiWriter writer(out);
        e.WriteDXFXData(writer);
        const std::vector<std::string> lines = DXFTextLines(out.str());
        ASSERT_EQ(lines.size(), 2 + 2 * c.pieces.size());
        std::string joined;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(lines[2 + 2 * i], "1000");
            EXPECT_EQ(lines[3 + 2 * i].size(), c.pieces[i]);
            joined += lines[3 + 2 * i];
        }
        EXPECT_EQ(joined, c.name);
    }
}

TEST(TDrawObjectTest, DXFLineweightGroup)
{
    const struct {
        int32_t lineWidth;
        bool switchedOn;
        std::vector<std::string> lines;
    } cases[] = {
        {-1, true, {}},
        {-2, true, {"370", "-2"}},
        {-3, true, {"370", "-3"}},
        {-4, true, {}},
        {27, true, {"370", "25"}},
        {50, false, {}},
    };
    for (const auto& c : cases) {
        TTestEntity e;
        e.lineWidth = c.lineWidth;
        std::ostringstream out;
        TDXFAsciiWriter writer(out);
        writer.WriteLineweights = c.switchedOn;
        e.WriteDXFLineweight(writer);
        EXPECT_EQ(DXFTextLines(out.str()), c.lines) << "lineweight " << c.lineWidth;
    }
}

// ---- State snapshots ---------------------------------------------------------------------------------

TEST(TDrawObjectTest, SnapshotOfAPlainLineIs128Bytes)
{
    TTestEntity e{{0, 0, 0}, {1, 1, 0}};
    EXPECT_EQ(Snapshot(e).size(), 128u);
}

TEST(TDrawObjectTest, SnapshotRoundTripRestoresTheState)
{
    TTestEntity e{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    e.color = 0x123456;
    e.lineType = ltDashDot;
    e.lineWidth = 53;
    e.ltScale = 0.5;
    e.thickness = 2;
    e.customLt = "BORDER";
    e.name = "Name é";
    e.hatchVisible = true;
    e.hatchAngle = 45;
    e.hatchColor = 0x00FF00;
    e.hatchPatternName = "ANSI37";
    e.hatchScale = 3;
    e.hatchBgColor = 0x0000FF;
    e.SetHatchTransparency(77);
    e.TextHeight = 2.5;
    e.MakeAnnotative("1:50", 50);
    e.AddAnnoScale("1:100", 100);
    const std::string saved = Snapshot(e);

    TTestEntity loaded{{0, 0, 0}};
    Load(loaded, saved);
    EXPECT_EQ(loaded.Points.size(), 3u);
    ExpectPoint(loaded.GetPoint(2), 7, 8, 9);
    ExpectPoint(loaded.Bounds.Max, 7, 8, 9);
    EXPECT_EQ(loaded.color, 0x123456);
    EXPECT_EQ(loaded.lineType, ltDashDot);
    EXPECT_EQ(loaded.lineWidth, 53);
    EXPECT_EQ(loaded.customLt, "BORDER");
    EXPECT_EQ(loaded.name, "Name é");
    EXPECT_EQ(loaded.hatchPatternName, "ANSI37");
    EXPECT_EQ(loaded.hatchTransparency, 77);
    EXPECT_FALSE(loaded.hatchTranspByLayer);
    ASSERT_TRUE(loaded.IsAnnotative());
    EXPECT_EQ(loaded.GetAnnoReps()->ScaleNames(), "1:50, 1:100");
    // The text height is the test entity's own state, outside the base layout.
    loaded.TextHeight = e.TextHeight;
    EXPECT_EQ(Snapshot(loaded), saved);
}

TEST(TDrawObjectTest, TruncatedSnapshotsFailAndChangeNothing)
{
    TTestEntity source{{1, 2, 3}, {4, 5, 6}};
    source.name = "n";
    source.MakeAnnotative("1:50", 50);
    const std::string saved = Snapshot(source);

    TTestEntity target{{9, 9, 9}};
    target.color = 0x42;
    const std::string before = Snapshot(target);
    for (size_t length = 0; length < saved.size(); ++length) {
        EXPECT_THROW(Load(target, saved.substr(0, length)), EReadError) << "length " << length;
        ASSERT_EQ(Snapshot(target), before) << "length " << length;
    }
}

TEST(TDrawObjectTest, CorruptSnapshotCountsFailWithoutAllocating)
{
    TTestEntity e;
    std::string negative(4, '\0');
    const int32_t minusOne = -1;
    std::memcpy(negative.data(), &minusOne, 4);
    EXPECT_THROW(Load(e, negative), EReadError);

    // A vertex count of two billion with no vertices behind it.
    std::string huge(4, '\0');
    const int32_t count = 2000000000;
    std::memcpy(huge.data(), &count, 4);
    EXPECT_THROW(Load(e, huge + std::string(100, '\0')), EReadError);
}

// ---- Annotation-scale representations -------------------------------------------------------------------

TEST(TDrawObjectTest, MakeAnnotativeTakesTheEntityState)
{
    TTestEntity e{{3, 4, 0}};
    e.TextHeight = 5;
    e.MakeAnnotative("1:1", -2); // a factor not above 0 counts as 1
    ASSERT_TRUE(e.IsAnnotative());
    const TAnnoReps& reps = *e.GetAnnoReps();
    EXPECT_EQ(reps.Items[0].Scale, 1);
    EXPECT_TRUE(reps.Items[0].IsDefault);
    EXPECT_EQ(reps.Current, 0);
    ExpectPoint(reps.Items[0].Position, 3, 4, 0);
    EXPECT_EQ(reps.PaperHeight, 5);
}

TEST(TDrawObjectTest, AnnotationScalesAreAddedSelectedAndRemoved)
{
    TTestEntity plain;
    EXPECT_EQ(plain.AddAnnoScale("1:50", 50), -1);
    EXPECT_FALSE(plain.RemoveAnnoScale("1:50"));

    TTestEntity e{{1, 1, 0}};
    e.TextHeight = 2.5;
    e.MakeAnnotative("1:50", 50);
    EXPECT_EQ(e.AddAnnoScale("1:100", 100), 1);
    EXPECT_EQ(e.AddAnnoScale("1:50", 77), 0);
    EXPECT_EQ(e.GetAnnoReps()->Count(), 2);
    EXPECT_DOUBLE_EQ(e.GetAnnoReps()->Items[1].Size, 5.0);

    // Each representation keeps its own position; text height follows the scale.
    e.SelectAnnoRep(1);
    EXPECT_DOUBLE_EQ(e.TextHeight, 5.0);
    e.Move({10, 0, 0});
    ExpectPoint(e.GetAnnoReps()->Items[0].Position, 11, 1, 0);
    e.SetPoint(0, {20, 20, 0});
    e.SelectAnnoRep(0);
    ExpectPoint(e.GetPoint(0), 11, 1, 0);
    EXPECT_DOUBLE_EQ(e.TextHeight, 2.5);
    ExpectPoint(e.GetAnnoReps()->Items[1].Position, 20, 20, 0);
    e.SelectAnnoRep(5); // nothing
    EXPECT_EQ(e.GetAnnoReps()->Current, 0);

    // Removing the current representation makes the first remaining current.
    EXPECT_TRUE(e.RemoveAnnoScale("1:50"));
    EXPECT_EQ(e.GetAnnoReps()->Current, 0);
    ExpectPoint(e.GetPoint(0), 20, 20, 0);
    EXPECT_DOUBLE_EQ(e.TextHeight, 5.0);
    // The last one stays.
    EXPECT_FALSE(e.RemoveAnnoScale("1:100"));
    EXPECT_TRUE(e.IsAnnotative());

    e.ClearAnnoReps();
    EXPECT_FALSE(e.IsAnnotative());
}

TEST(TDrawObjectTest, RotateAndScaleCarryTheOtherRepresentations)
{
    TTestEntity e{{1, 0, 0}};
    e.TextHeight = 1;
    e.MakeAnnotative("1:1", 1);
    e.AddAnnoScale("1:2", 2);
    e.Rotate({0, 0, 0}, std::numbers::pi / 2);
    const TAnnoRep other = e.GetAnnoReps()->Items[1];
    ExpectPoint(other.Position, 0, 1, 0);
    EXPECT_NEAR(other.Rotation, 90, 1e-9);
    EXPECT_EQ(e.GetAnnoReps()->Items[0].Rotation, 0);

    e.Scale({0, 0, 0}, 3);
    EXPECT_DOUBLE_EQ(e.GetAnnoReps()->PaperHeight, 3);
    ExpectPoint(e.GetAnnoReps()->Items[1].Position, 0, 3, 0);
}

TEST(TDrawObjectTest, NormalizeAndRestoreTheRepresentationScale)
{
    TTestEntity unit{{0, 0, 0}};
    unit.TextHeight = 1;
    unit.MakeAnnotative("1:1", 1);
    double old = -1;
    EXPECT_FALSE(unit.NormalizeAnnoRepScale(old));
    EXPECT_EQ(old, 0);

    TTestEntity e{{0, 0, 0}};
    e.TextHeight = 4;
    e.MakeAnnotative("1:2", 2);
    ASSERT_TRUE(e.NormalizeAnnoRepScale(old));
    EXPECT_EQ(old, 2);
    EXPECT_EQ(e.GetAnnoReps()->Items[0].Scale, 1);
    EXPECT_DOUBLE_EQ(e.TextHeight, 2); // the height on paper
    e.RestoreAnnoRepScale(old);
    EXPECT_EQ(e.GetAnnoReps()->Items[0].Scale, 2);
    EXPECT_DOUBLE_EQ(e.TextHeight, 4);
}

TEST(TDrawObjectTest, DrawAnnoRepDrawsAnotherRepresentationAndComesBack)
{
    TTestEntity e{{1, 0, 0}};
    e.MakeAnnotative("1:1", 1);
    e.AddAnnoScale("1:2", 2);
    e.GetAnnoReps()->Items[1].Position = {5, 0, 0};
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TCanvasRC rc(canvas);
    TViewportParams vp;
    e.DrawAnnoRep(1, rc, vp);
    e.DrawAnnoRep(0, rc, vp);
    ASSERT_EQ(e.DrawnAt.size(), 2u);
    ExpectPoint(e.DrawnAt[0], 5, 0, 0);
    ExpectPoint(e.DrawnAt[1], 1, 0, 0);
    EXPECT_EQ(e.GetAnnoReps()->Current, 0);
}

TEST(TDrawObjectTest, AssignAnnoRepsTakesOwnershipAndRecomputesThePaperHeight)
{
    TTestEntity e{{0, 0, 0}};
    e.TextHeight = 10;
    e.HiddenByScale = true;
    auto reps = std::make_unique<TAnnoReps>();
    TAnnoRep rep;
    rep.Name = "1:5";
    rep.Scale = 5;
    reps->Items.push_back(rep);
    e.AssignAnnoReps(std::move(reps));
    EXPECT_FALSE(e.HiddenByScale);
    EXPECT_DOUBLE_EQ(e.GetAnnoReps()->PaperHeight, 2);

    // Handing an entity its own set keeps it.
    TAnnoReps* own = e.GetAnnoReps();
    e.SetAnnoReps(std::unique_ptr<TAnnoReps>(own));
    EXPECT_EQ(e.GetAnnoReps(), own);
}

// ---- The owning entity list -------------------------------------------------------------------------------

TEST(TDrawObjectListTest, OwnsItsEntities)
{
    const int alive = TTestEntity::Alive;
    {
        TDrawObjectList list;
        auto first = std::make_unique<TTestEntity>();
        TDrawObject* a = first.get();
        EXPECT_EQ(list.Add(std::move(first)), 0);
        EXPECT_EQ(list.Add(std::make_unique<TTestEntity>()), 1);
        list.Insert(0, std::make_unique<TTestEntity>());
        list.Insert(99, std::make_unique<TTestEntity>());
        EXPECT_EQ(list.Count(), 4);
        EXPECT_EQ(list.IndexOf(a), 1);
        EXPECT_EQ(list.Get(4), nullptr);

        std::unique_ptr<TDrawObject> taken = list.Extract(a);
        EXPECT_EQ(taken.get(), a);
        EXPECT_EQ(list.IndexOf(a), -1);
        EXPECT_EQ(TTestEntity::Alive, alive + 4);
        list.Delete(0);
        EXPECT_EQ(TTestEntity::Alive, alive + 3);
        list.Delete(10);
        EXPECT_EQ(list.Count(), 2);
    }
    EXPECT_EQ(TTestEntity::Alive, alive);
}

TEST(TDrawObjectListTest, SortIsStable)
{
    TDrawObjectList list;
    for (int i = 0; i < 6; ++i) {
        auto e = std::make_unique<TTestEntity>();
        e->color = i % 2;
        e->tag = i;
        list.Add(std::move(e));
    }
    list.Sort([](const TDrawObject* a, const TDrawObject* b) { return a->color < b->color; });
    const int64_t expected[] = {0, 2, 4, 1, 3, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list[i]->tag, expected[i]);
    EXPECT_EQ(list.Refs().size(), 6u);
}

} // namespace
} // namespace ordax
