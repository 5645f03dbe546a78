#include "entities/basic/UCADInsert.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDrawingVars.h"
#include "entities/basic/UAttributeRequest.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"
#include "platform/Exception.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::Seg;

TCADBlock& AddBlock(TCADCanvas& canvas, const std::string& name, const TPoint3D& origin)
{
    auto block = std::make_unique<TCADBlock>(name, origin);
    TCADBlock& ref = *block;
    canvas.BlockList->Add(std::move(block));
    return ref;
}

template <typename T>
T* AddEntity(TCADBlock& block, std::unique_ptr<T> entity)
{
    T* ref = entity.get();
    entity->RecalcBounds();
    block.AddObject(std::move(entity));
    return ref;
}

TCADLine* AddLine(TCADCanvas& canvas, TCADBlock& block, const TPoint3D& a, const TPoint3D& b)
{
    return AddEntity(block, std::make_unique<TCADLine>(&canvas, a, b));
}

// A canvas whose block "B" holds one line, and a reference to it.
struct TLineBlock {
    TLineBlock(const TPoint3D& origin, const TPoint3D& a, const TPoint3D& b, const TPoint3D& at)
        : block(AddBlock(canvas, "B", origin)), ref(&canvas, at, "B")
    {
        AddLine(canvas, block, a, b);
    }
    TCADCanvas canvas;
    TCADBlock& block;
    TCADInsert ref;
};

std::unique_ptr<TCADText> MakeText(TCADCanvas* canvas, const std::string& tag, const std::string& value)
{
    auto text = std::make_unique<TCADText>(canvas, Point3D(1, 1, 0), value);
    text->attribTag = tag;
    return text;
}

bool HasSegment(const test::TRecordingContext& rc, const test::TRecordedSegment& s)
{
    const test::TRecordedSegment reversed{s.To, s.From};
    return std::find(rc.Segments.begin(), rc.Segments.end(), s) != rc.Segments.end() ||
           std::find(rc.Segments.begin(), rc.Segments.end(), reversed) != rc.Segments.end();
}

std::vector<std::string> DrawnTexts(TCADInsert& ref)
{
    test::TRecordingContext rc;
    ref.Draw(rc, test::TenPixelView());
    std::vector<std::string> texts;
    for (const auto& t : rc.Texts)
        texts.push_back(t.Text);
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(InsertEntity, ConstructionDefaultsAndLinearMap)
{
    TCADInsert ref(nullptr, {5, 6, 7}, "B");
    EXPECT_EQ(ref.PointCount(), 1);
    EXPECT_EQ(ref.blockName, "B");
    EXPECT_EQ(ref.columnCount, 1);
    EXPECT_EQ(ref.rowCount, 1);
    EXPECT_EQ(ref.GetBlock(), nullptr); // no canvas
    EXPECT_EQ(ref.GetTypeName(), "Insert");
    EXPECT_TRUE(ref.IsPickableInside());
    EXPECT_FALSE(ref.HitTestInterior({5, 6, 7}));

    struct TCase {
        const char* Name;
        double ScaleX, ScaleY, Rotation;
        TPoint3D Expected; // image of block point (3, 1, 4) with base (1, 1, 1)
    };
    // p - base = (2, 0, 3); z is moved, never scaled.
    const TCase cases[] = {
        {"identity", 1, 1, 0, {7, 6, 10}},
        {"scale 2, turn 90", 2, 1, 90, {5, 10, 10}},
        {"mirrored in X", -1, 1, 0, {3, 6, 10}},
        {"scale 3 and 2, turn 180", 3, 2, 180, {-1, 6, 10}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ref.scaleX = c.ScaleX;
        ref.scaleY = c.ScaleY;
        ref.scaleZ = 5; // never applied to Z
        ref.rotation = c.Rotation;
        ExpectPointNear(ref.BlockToWorld({3, 1, 4}, {1, 1, 1}), c.Expected);
    }
    ref.SetBlockMatrix({0, 2, 3, 0});
    ExpectPointNear(ref.BlockToWorld({3, 1, 4}, {1, 1, 1}), {5, 12, 10});
}

TEST(InsertEntity, LooksTheBlockUpInItsCanvasThenInTheMaster)
{
    TCADCanvas model;
    TCADCanvas layout;
    TCADBlock& shared = AddBlock(model, "Door", {0, 0, 0});
    TCADInsert ref(&layout, {0, 0, 0}, "door");
    EXPECT_EQ(ref.GetBlock(), nullptr);
    layout.MasterCanvas = &model;
    EXPECT_EQ(ref.GetBlock(), &shared);
    TCADBlock& own = AddBlock(layout, "DOOR", {0, 0, 0});
    EXPECT_EQ(ref.GetBlock(), &own);
    layout.MasterCanvas = nullptr;
}

TEST(InsertEntity, DrawsTransformedClonesAtTheirScreenPositions)
{
    TLineBlock scene({1, 1, 0}, {1, 1, 0}, {3, 1, 0}, {5, 5, 0});
    TCADInsert& ref = scene.ref;
    ref.scaleX = 2;
    ref.rotation = 90;
    ref.Changed();
    // (3,1) - base = (2,0); scaled to (4,0), turned to (0,4): world (5,9).
    test::TRecordingContext rc;
    ref.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(ref.IsCacheValid());
    EXPECT_TRUE(HasSegment(rc, Seg(50, 50, 50, 10)));
    const auto cached = ref.GetCachedEntities();
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0]->ContainingInsert, &ref);
    // The definition itself is never touched.
    ExpectPointNear(scene.block.Entities.Get(0)->GetPoint(1), {3, 1, 0});
}

TEST(InsertEntity, ArrayCellsFollowTheRotatedAxesRowsOuter)
{
    TLineBlock scene({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {10, 20, 0});
    TCADInsert& ref = scene.ref;
    ref.columnCount = 3;
    ref.rowCount = 2;
    ref.columnSpacing = 4;
    ref.rowSpacing = 3;
    ref.scaleX = 5; // the offsets ignore the scale
    ref.Changed();
    auto cached = ref.GetCachedEntities();
    ASSERT_EQ(cached.size(), 6u);
    const TPoint3D expected[] = {{10, 20, 0}, {14, 20, 0}, {18, 20, 0}, {10, 23, 0}, {14, 23, 0}, {18, 23, 0}};
    for (size_t i = 0; i < 6; ++i)
        ExpectPointNear(cached[i]->GetPoint(0), expected[i]);

    ref.rotation = 90; // columns go up, rows go left
    ref.Changed();
    cached = ref.GetCachedEntities();
    ASSERT_EQ(cached.size(), 6u);
    ExpectPointNear(cached[2]->GetPoint(0), {10, 28, 0});
    ExpectPointNear(cached[3]->GetPoint(0), {7, 20, 0});

    ref.columnCount = 0; // no cell: nothing cached, nothing drawn, empty bounds
    ref.InvalidateBlockGeometry();
    EXPECT_TRUE(ref.GetCachedEntities().empty());
    EXPECT_TRUE(IsBoxEmpty(ref.Bounds));
    EXPECT_EQ(ref.EffectiveCellCount(), 1);
}

TEST(InsertEntity, BoundsComeFromTheBlockEntitiesAndAttributes)
{
    TLineBlock scene({0, 0, 0}, {0, 0, 0}, {2, 1, 0}, {10, 10, 0});
    TCADInsert& ref = scene.ref;
    ref.scaleX = 2;
    ref.scaleY = 2;
    ref.columnCount = 2;
    ref.columnSpacing = 5;
    ref.RecalcBounds();
    ExpectPointNear(ref.Bounds.Min, {10, 10, 0});
    ExpectPointNear(ref.Bounds.Max, {19, 12, 0});
    EXPECT_FALSE(ref.IsCacheValid()); // bounds never build the cache

    ref.columnCount = 1;
    ref.scaleX = -2; // mirrored
    ref.RecalcBounds();
    ExpectPointNear(ref.Bounds.Min, {6, 10, 0});
    ExpectPointNear(ref.Bounds.Max, {10, 12, 0});

    ref.blockName = "Missing";
    ref.RecalcBounds();
    EXPECT_TRUE(IsBoxEmpty(ref.Bounds));
}

TEST(InsertEntity, MirroredReferenceFlipsBulgesAndKeepsRadiiPositive)
{
    TCADCanvas canvas;
    TCADBlock& block = AddBlock(canvas, "B", {0, 0, 0});
    auto poly = std::make_unique<TCADPolyline>(&canvas);
    poly->AddPoint({0, 0, 0});
    poly->AddPoint({1, 0, 0});
    poly->SetBulge(0, 0.5);
    poly->SetVertexWidths(0, 0.1, 0.2);
    AddEntity(block, std::move(poly));
    AddEntity(block, std::make_unique<TCADCircle>(&canvas, Point3D(1, 1, 0), 1.5));
    auto label = std::make_unique<TCADText>(&canvas, Point3D(1, 0, 0), "x");
    label->height = 0.5;
    label->rotation = 30;
    label->AlignPt = Point3D(2, 0, 0);
    AddEntity(block, std::move(label));

    TCADInsert ref(&canvas, {10, 0, 0}, "B");
    ref.scaleX = -2;
    ref.scaleY = 2;
    const auto cached = ref.GetCachedEntities();
    ASSERT_EQ(cached.size(), 3u);
    const auto* p = dynamic_cast<TCADPolyline*>(cached[0]);
    ASSERT_NE(p, nullptr);
    ExpectPointNear(p->GetPoint(1), {8, 0, 0});
    EXPECT_DOUBLE_EQ(p->GetBulge(0), -0.5);
    EXPECT_DOUBLE_EQ(p->GetStartWidth(0), 0.2);
    EXPECT_DOUBLE_EQ(p->GetEndWidth(0), 0.4);
    const auto* c = dynamic_cast<TCADCircle*>(cached[1]);
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->Radius, 3.0);
    ExpectPointNear(c->GetPoint(0), {8, 2, 0});
    const auto* t = dynamic_cast<TCADText*>(cached[2]);
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->height, 1.0);
    EXPECT_DOUBLE_EQ(t->rotation, 30.0); // a text keeps its own rotation
    ExpectPointNear(t->AlignPt, {6, 0, 0});
}

TEST(InsertEntity, NestedReferenceDrawsThroughTheComposedMatrix)
{
    TCADCanvas canvas;
    TCADBlock& inner = AddBlock(canvas, "Inner", {0, 0, 0});
    AddLine(canvas, inner, {0, 0, 0}, {1, 0, 0});
    TCADBlock& outer = AddBlock(canvas, "Outer", {0, 0, 0});
    auto nested = std::make_unique<TCADInsert>(&canvas, Point3D(1, 0, 0), "Inner");
    nested->rotation = 90;
    AddEntity(outer, std::move(nested));

    TCADInsert ref(&canvas, {4, 4, 0}, "Outer");
    ref.scaleX = 2;
    ref.scaleY = 2;
    // Nested insertion (1,0) -> (6,4); matrix 2I x R90 = [0 -2; 2 0] takes the
    // inner line's end (1,0) to (0,2): the line runs from (6,4) to (6,6).
    test::TRecordingContext rc;
    ref.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(HasSegment(rc, Seg(60, 60, 60, 40)));
    const auto cached = ref.GetCachedEntities();
    ASSERT_EQ(cached.size(), 1u);
    auto* clone = dynamic_cast<TCADInsert*>(cached[0]);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->HasBlockMatrix);
    const TLinearMatrix2D m = clone->GetLinearMatrix();
    EXPECT_NEAR(m[0], 0, 1e-12);
    EXPECT_NEAR(m[1], -2, 1e-12);
    EXPECT_NEAR(m[2], 2, 1e-12);
    EXPECT_NEAR(m[3], 0, 1e-12);
}

TEST(InsertEntity, BlockThatContainsItselfIsRefused)
{
    struct TCase {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links; // block -> referenced block
    };
    const TCase cases[] = {
        {"directly", {{"A", "A"}}},
        {"through another block", {{"A", "B"}, {"B", "A"}}},
        {"in a block further down", {{"A", "B"}, {"B", "C"}, {"C", "B"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCADCanvas canvas;
        for (const char* name : {"A", "B", "C"})
            AddLine(canvas, AddBlock(canvas, name, {0, 0, 0}), {0, 0, 0}, {1, 1, 0});
        for (const auto& [from, to] : c.Links)
            AddEntity(*canvas.FindBlock(from), std::make_unique<TCADInsert>(&canvas, Point3D(1, 0, 0), to));
        TCADInsert ref(&canvas, {0, 0, 0}, "A");
        test::TRecordingContext rc;
        try {
            ref.Draw(rc, test::TenPixelView());
            ADD_FAILURE() << "drawing a self-containing block did not fail";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find("contains a reference to itself"), std::string::npos);
        }
        EXPECT_THROW(ref.GetCachedEntities(), Exception);
        ref.RecalcBounds(); // bounds never recurse
        EXPECT_FALSE(IsBoxEmpty(ref.Bounds));
    }
}

TEST(InsertEntity, MissingBlockDrawsACrossInTheStoredColour)
{
    TCADCanvas canvas;
    TCADInsert ref(&canvas, {5, 5, 0}, "Nowhere");
    ref.color = ColorByBlock;
    test::TRecordingContext rc;
    ref.Draw(rc, test::TenPixelView());
    EXPECT_EQ(rc.Segments, (std::vector<test::TRecordedSegment>{Seg(44, 50, 56, 50), Seg(50, 44, 50, 56)}));
    EXPECT_EQ(int32_t(rc.Pen().Color), ColorByBlock);
    EXPECT_EQ(rc.Pen().Width, 1);
    EXPECT_TRUE(ref.GetCachedEntities().empty());

    TCADInsert bare(&canvas); // no insertion point: nothing at all
    test::TRecordingContext none;
    bare.Draw(none, test::TenPixelView());
    EXPECT_TRUE(none.Steps.empty());
}

TEST(InsertEntity, ByBlockColourTakesTheReferenceColour)
{
    TCADCanvas canvas;
    TCADBlock& block = AddBlock(canvas, "B", {0, 0, 0});
    AddLine(canvas, block, {0, 0, 0}, {1, 0, 0})->color = ColorByBlock;
    AddLine(canvas, block, {0, 0, 0}, {0, 1, 0})->color = 0xFF;
    TCADInsert ref(&canvas, {0, 0, 0}, "B");
    ref.color = 0x00FF00;
    const auto cached = ref.GetCachedEntities();
    ASSERT_EQ(cached.size(), 2u);
    EXPECT_EQ(cached[0]->color, 0x00FF00);
    EXPECT_EQ(cached[1]->color, 0xFF);
}

TEST(InsertEntity, AttributesAndDefinitionsFollowAttMode)
{
    TCADCanvas canvas;
    TCADBlock& block = AddBlock(canvas, "B", {0, 0, 0});
    auto constant = MakeText(&canvas, "KIND", "const");
    constant->isAttribDef = true;
    constant->attribDefFlags = AttribConstant;
    AddEntity(block, std::move(constant));
    auto variable = MakeText(&canvas, "NAME", "default");
    variable->isAttribDef = true;
    AddEntity(block, std::move(variable));

    TCADInsert ref(&canvas, {0, 0, 0}, "B");
    ref.Attributes.Add(MakeText(&canvas, "name", "value"));
    auto hidden = MakeText(&canvas, "SECRET", "hidden");
    hidden->visible = false;
    ref.Attributes.Add(std::move(hidden));

    struct TCase {
        int32_t AttMode;
        std::vector<std::string> Texts;
    };
    const TCase cases[] = {
        {0, {}},
        {1, {"const", "value"}},
        {2, {"const", "hidden", "value"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.AttMode);
        canvas.DrawingVars->AttMode = c.AttMode;
        EXPECT_EQ(DrawnTexts(ref), c.Texts);
    }
    // A matching attribute (tag case ignored) replaces the constant definition.
    canvas.DrawingVars->AttMode = 1;
    ref.Attributes.Add(MakeText(&canvas, "kind", "own kind"));
    EXPECT_EQ(DrawnTexts(ref), (std::vector<std::string>{"own kind", "value"}));
}

TEST(InsertEntity, EditsCarryTheAttributesAndDropTheCache)
{
    TLineBlock scene({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0});
    TCADInsert& ref = scene.ref;
    ref.Attributes.Add(MakeText(&scene.canvas, "T", "v"));
    ref.GetCachedEntities();
    ASSERT_TRUE(ref.IsCacheValid());

    ref.Move({1, 2, 0});
    EXPECT_FALSE(ref.IsCacheValid());
    ExpectPointNear(ref.GetPoint(0), {2, 2, 0});
    ExpectPointNear(ref.Attributes.Get(0)->GetPoint(0), {2, 3, 0});

    ref.Rotate({0, 0, 0}, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(ref.rotation, 90.0);
    ExpectPointNear(ref.GetPoint(0), {-2, 2, 0});

    ref.columnSpacing = 1;
    ref.Scale({0, 0, 0}, -2); // sizes take |factor|, positions the signed one
    EXPECT_DOUBLE_EQ(ref.scaleX, 2.0);
    EXPECT_DOUBLE_EQ(ref.scaleZ, 2.0);
    EXPECT_DOUBLE_EQ(ref.columnSpacing, 2.0);
    ExpectPointNear(ref.GetPoint(0), {4, -4, 0});
    EXPECT_DOUBLE_EQ(dynamic_cast<TCADText*>(ref.Attributes.Get(0))->height, 40.0);

    // A mirror in X handed down as a mapping with factor -1.
    ref.GetCachedEntities();
    ref.TransformPoints([](const TPoint3D& p) { return Point3D(-p.x, p.y, p.z); }, -1, 0);
    EXPECT_FALSE(ref.IsCacheValid());
    EXPECT_DOUBLE_EQ(ref.scaleX, -2.0);
    EXPECT_DOUBLE_EQ(ref.scaleY, -2.0);
    EXPECT_DOUBLE_EQ(ref.scaleZ, 2.0);
    ExpectPointNear(ref.GetPoint(0), {-4, -4, 0});

    ref.MoveGripPoint(0, {7, 7, 0});
    ExpectPointNear(ref.GetPoint(0), {7, 7, 0});
    TPoint3DArray grips;
    ref.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 1u);
    ExpectPointNear(grips[0], {7, 7, 0});

    ref.SetAnnoTextHeight(4); // |scaleX| 2 -> 4, sign kept
    EXPECT_DOUBLE_EQ(ref.scaleX, -4.0);
    EXPECT_DOUBLE_EQ(ref.GetAnnoTextHeight(), -4.0);
    ref.scaleX = 0;
    ref.SetAnnoTextHeight(4);
    EXPECT_DOUBLE_EQ(ref.scaleY, -4.0);
}

TEST(InsertEntity, CloneIsIndependentAndStartsWithoutCache)
{
    TLineBlock scene({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 2, 0});
    TCADInsert& ref = scene.ref;
    ref.scaleX = 3;
    ref.rowCount = 2;
    ref.rowSpacing = 4;
    ref.xclip = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    ref.xclipOn = true;
    ref.Attributes.Add(MakeText(&scene.canvas, "T", "v"));
    ref.GetCachedEntities();

    auto copy = ref.Clone();
    auto* clone = dynamic_cast<TCADInsert*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->IsCacheValid());
    EXPECT_EQ(clone->blockName, "B");
    EXPECT_EQ(clone->scaleX, 3);
    EXPECT_EQ(clone->rowCount, 2);
    EXPECT_EQ(clone->rowSpacing, 4);
    EXPECT_EQ(clone->xclip.size(), 3u);
    EXPECT_TRUE(clone->xclipOn);
    ASSERT_EQ(clone->Attributes.Count(), 1);
    EXPECT_NE(clone->Attributes.Get(0), ref.Attributes.Get(0));
    clone->Move({10, 0, 0});
    ExpectPointNear(ref.Attributes.Get(0)->GetPoint(0), {1, 1, 0});
    ExpectPointNear(ref.GetPoint(0), {1, 2, 0});
    EXPECT_EQ(clone->GetCachedEntities().size(), ref.GetCachedEntities().size());
    EXPECT_FALSE(clone->GetCachedEntities().empty());
}

TEST(InsertEntity, EachAnnotationScaleKeepsItsOwnRotation)
{
    TLineBlock scene({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 2, 0});
    TCADInsert& ref = scene.ref;
    ref.rotation = 30;
    ref.MakeAnnotative("1:1", 1);
    const int32_t fifty = ref.AddAnnoScale("1:50", 50);
    ref.SelectAnnoRep(fifty);
    ref.rotation = 45;
    ref.SetPoint(0, {5, 5, 0});
    ref.GetCachedEntities();
    ASSERT_TRUE(ref.IsCacheValid());

    ref.SelectAnnoRep(0);
    EXPECT_EQ(ref.rotation, 30);
    ExpectPointNear(ref.GetPoint(0), {1, 2, 0});
    EXPECT_FALSE(ref.IsCacheValid());
    ref.SelectAnnoRep(fifty);
    EXPECT_EQ(ref.rotation, 45);
    ExpectPointNear(ref.GetPoint(0), {5, 5, 0});
}

TEST(InsertEntity, SnapshotRoundTripAndTruncatedSnapshot)
{
    TCADInsert ref(nullptr, {1, 2, 3}, "B");
    ref.Attributes.Add(MakeText(nullptr, "T", "old"));
    ref.scaleX = 2;
    ref.rotation = 30;
    ref.xclip = {{0, 0, 0}, {1, 1, 0}};
    ref.xclipInvert = true;
    std::stringstream saved;
    ref.SaveState(saved);
    const std::string bytes = saved.str();

    ref.scaleX = 5;
    ref.rotation = 0;
    ref.xclip.clear();
    ref.xclipInvert = false;
    dynamic_cast<TCADText*>(ref.Attributes.Get(0))->text = "new";
    ref.Move({1, 0, 0});
    std::stringstream full(bytes);
    ref.LoadState(full);
    EXPECT_EQ(ref.scaleX, 2);
    EXPECT_EQ(ref.rotation, 30);
    EXPECT_EQ(ref.xclip.size(), 2u);
    EXPECT_TRUE(ref.xclipInvert);
    ExpectPointNear(ref.GetPoint(0), {1, 2, 3});
    ExpectPointNear(ref.Attributes.Get(0)->GetPoint(0), {1, 1, 0});

    // Cut inside the attribute's part: nothing of the reference changes.
    ref.Move({1, 0, 0});
    ref.scaleX = 7;
    std::stringstream cut(bytes.substr(0, bytes.size() - 60));
    EXPECT_THROW(ref.LoadState(cut), Exception);
    EXPECT_EQ(ref.scaleX, 7);
    ExpectPointNear(ref.GetPoint(0), {2, 2, 3});
    ExpectPointNear(ref.Attributes.Get(0)->GetPoint(0), {2, 1, 0});
    EXPECT_EQ(ref.xclip.size(), 2u);
}

class InsertAttributePrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        AttDia = 1;
        AttReq = 1;
        definitions.Add(MakeText(nullptr, "ROOM", "101"));
        auto withPrompt = MakeText(nullptr, "OWNER", "nobody");
        withPrompt->prompt = "Who?";
        definitions.Add(std::move(withPrompt));
    }
    void TearDown() override
    {
        AttDia = 0;
        AttReq = 1;
        AttributeDialogHook = nullptr;
    }
    TDrawObjectList definitions;
    TCADInsert ref{nullptr, {0, 0, 0}, "B"};
};

TEST_F(InsertAttributePrompt, DialogEditsTheValues)
{
    std::vector<std::string> seenPrompts;
    AttributeDialogHook = [&](const std::string& text, const std::vector<std::string>& prompts,
                              std::vector<std::string>& values) {
        EXPECT_EQ(text, "B");
        seenPrompts = prompts;
        values[1] = "Ann";
        return true;
    };
    std::vector<std::string> values(2);
    bool cancelled = true;
    EXPECT_TRUE(ref.PromptAttributeValues("B", &definitions, values, 1, cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(seenPrompts, (std::vector<std::string>{"ROOM", "Who?"}));
    EXPECT_EQ(values, (std::vector<std::string>{"101", "Ann"}));
}

TEST_F(InsertAttributePrompt, CancelAndTheConditionsThatSkipTheDialog)
{
    AttributeDialogHook = [](const std::string&, const std::vector<std::string>&, std::vector<std::string>&) {
        return false;
    };
    std::vector<std::string> values{"a", "b"};
    bool cancelled = false;
    EXPECT_TRUE(ref.PromptAttributeValues("B", &definitions, values, 1, cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(values, (std::vector<std::string>{"a", "b"}));

    EXPECT_FALSE(ref.PromptAttributeValues("B", &definitions, values, 0, cancelled)); // too few slots
    EXPECT_FALSE(cancelled);
    AttDia = 0;
    EXPECT_FALSE(ref.PromptAttributeValues("B", &definitions, values, 1, cancelled));
    AttDia = 1;
    AttributeDialogHook = nullptr;
    EXPECT_FALSE(ref.PromptAttributeValues("B", &definitions, values, 1, cancelled));
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

TEST(InsertExplode, EveryCellThenTheAttributesInTheReferenceColour)
{
    TCADCanvas canvas;
    TCADBlock& block = AddBlock(canvas, "B", {1, 0, 0});
    for (int32_t i = 0; i < 3; ++i)
        AddLine(canvas, block, {1, double(i), 0}, {2, double(i), 0});
    auto definition = MakeText(&canvas, "T", "def"); // exploded like any entity
    definition->isAttribDef = true;
    definition->color = ColorByBlock;
    AddEntity(block, std::move(definition));
    TCADInsert ref(&canvas, {10, 10, 0}, "B");
    ref.color = 0xFF;
    ref.rowCount = 2;
    ref.columnCount = 3;
    ref.columnSpacing = 5;
    ref.rowSpacing = 4;
    ref.xclip = {{0, 0, 0}, {0.1, 0, 0}, {0.1, 0.1, 0}};
    ref.xclipOn = true; // not applied by explode
    auto attribute = MakeText(&canvas, "T", "value");
    attribute->color = 0x00FF00;
    ref.Attributes.Add(std::move(attribute));

    TDrawObjectArray parts;
    ref.Explode(parts);
    ASSERT_EQ(parts.size(), 25u);
    // Row 1, column 2, third line: (1,2) - base (1,0) + (10,10) + (10,4).
    ExpectPointNear(parts[4 * 5 + 2]->GetPoint(0), {20, 16, 0});
    EXPECT_EQ(parts[3]->color, 0xFF); // ByBlock resolved
    for (const auto& part : parts)
        EXPECT_EQ(part->ContainingInsert, nullptr);
    auto* copy = dynamic_cast<TCADText*>(parts[24].get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text, "value");
    EXPECT_EQ(copy->color, 0xFF);
    EXPECT_FALSE(ref.IsCacheValid()); // the reference is left as it was

    ref.blockName = "Missing"; // even with attributes
    ref.Explode(parts);
    EXPECT_TRUE(parts.empty());
}

// The bounds of every cell one by one, from the block entities' stored boxes,
// as the array is drawn: the measure the lattice bounds must match.
TBoundingBox BoundsCellByCell(const TCADInsert& ref, const TCADBlock& block)
{
    TBoundingBox bounds;
    ResetBox(bounds);
    const TInsertArrayCounts counts = ref.GetArrayCounts();
    for (int32_t row = 0; row < counts.Rows; ++row)
        for (int32_t column = 0; column < counts.Columns; ++column)
            for (int32_t i = 0; i < block.Entities.Count(); ++i) {
                const TBoundingBox& box = block.Entities.Get(i)->Bounds;
                for (const TPoint3D& corner : {box.Min, Point3D(box.Max.x, box.Min.y, box.Min.z),
                                               Point3D(box.Max.x, box.Max.y, box.Min.z),
                                               Point3D(box.Min.x, box.Max.y, box.Min.z)})
                    ExpandBox(bounds, AddPoints(ref.BlockToWorld(corner, block.origin), ref.CellOffset(column, row)));
            }
    return bounds;
}

TEST(InsertEntity, ArrayBoundsComeFromOneCellAndTheLattice)
{
    struct TCase {
        const char* Name;
        int32_t Columns, Rows;
        double ColumnSpacing, RowSpacing, Rotation;
    };
    const TCase cases[] = {
        {"large, rows downwards", 200, 300, 3, -4, 0},
        {"turned, columns leftwards", 7, 5, -2, 3, 30},
        {"one row turned past a right angle", 40, 1, 2.5, 0, 135},
        {"as many cells as allowed", MaxInsertArrayCells / 250, 250, 1, 1, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLineBlock scene({1, 0, 0}, {1, 0, 0}, {2, 2, 0}, {10, 20, 0});
        AddLine(scene.canvas, scene.block, {0, -1, 0}, {1.5, 0, 0});
        TCADInsert& ref = scene.ref;
        ref.scaleX = 1.5;
        ref.rotation = c.Rotation;
        ref.columnSpacing = c.ColumnSpacing;
        ref.rowSpacing = c.RowSpacing;
        ref.SetArrayCounts(c.Columns, c.Rows);
        const TBoundingBox expected = BoundsCellByCell(ref, scene.block);
        ExpectPointNear(ref.Bounds.Min, expected.Min, 1e-9);
        ExpectPointNear(ref.Bounds.Max, expected.Max, 1e-9);
    }

    // By hand: the cell (9,19)-(11,22) spreads 199 x 3 to the right and
    // 299 x 4 downwards.
    TLineBlock scene({1, 0, 0}, {1, 0, 0}, {2, 2, 0}, {10, 20, 0});
    AddLine(scene.canvas, scene.block, {0, -1, 0}, {1.5, 0, 0});
    scene.ref.columnSpacing = 3;
    scene.ref.rowSpacing = -4;
    scene.ref.SetArrayCounts(200, 300);
    ExpectPointNear(scene.ref.Bounds.Min, {9, 19 - 299 * 4, 0});
    ExpectPointNear(scene.ref.Bounds.Max, {11 + 199 * 3, 22, 0});
}

TEST(InsertEntity, ArrayCountsAreHeldToTheCellLimit)
{
    struct TCase {
        const char* Name;
        int32_t Columns, Rows;
        TInsertArrayCounts Held;
    };
    constexpr int32_t Max = MaxInsertArrayCells;
    const TCase cases[] = {
        {"one cell", 1, 1, {1, 1}},
        {"no column", 0, 50, {0, 50}},
        {"negative rows", 7, -3, {7, -3}},
        {"exactly the limit", Max / 4, 4, {Max / 4, 4}},
        {"one row too many", Max, 2, {Max, 1}},
        {"one column too many", Max + 1, 1, {Max, 1}},
        {"one long column", 1, Max + 1, {1, Max}},
        {"square beyond the limit", 400, 400, {400, Max / 400}},
        {"largest integers", INT32_MAX, INT32_MAX, {Max, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLineBlock scene({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0});
        scene.ref.SetArrayCounts(c.Columns, c.Rows);
        EXPECT_EQ(scene.ref.columnCount, c.Held.Columns);
        EXPECT_EQ(scene.ref.rowCount, c.Held.Rows);
        // Counts set straight into the fields are held wherever they are used.
        scene.ref.columnCount = c.Columns;
        scene.ref.rowCount = c.Rows;
        EXPECT_EQ(scene.ref.GetArrayCounts().Columns, c.Held.Columns);
        EXPECT_EQ(scene.ref.GetArrayCounts().Rows, c.Held.Rows);
        EXPECT_LE(scene.ref.EffectiveCellCount(), Max);
    }
}

TEST(InsertEntity, AnArrayBeyondTheLimitPlacesOnlyTheHeldCells)
{
    TLineBlock scene({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0});
    TCADInsert& ref = scene.ref;
    ref.columnCount = 20000; // as a broken file would give them
    ref.rowCount = 20000;
    ref.columnSpacing = 2;
    ref.rowSpacing = 2;
    ref.InvalidateBlockGeometry();
    const TInsertArrayCounts held = ref.GetArrayCounts();
    ASSERT_EQ(int64_t(held.Columns) * held.Rows, MaxInsertArrayCells);
    EXPECT_EQ(ref.EffectiveCellCount(), MaxInsertArrayCells);
    EXPECT_EQ(ref.GetCachedEntities().size(), size_t(MaxInsertArrayCells));
    TDrawObjectArray parts;
    ref.Explode(parts);
    EXPECT_EQ(parts.size(), size_t(MaxInsertArrayCells));
    ExpectPointNear(ref.Bounds.Max, {1 + 2.0 * (held.Columns - 1), 2.0 * (held.Rows - 1), 0});
}

} // namespace
} // namespace ordax
