// The Blocks table: definitions and their entities written and read back,
// the exact attributes of a plain block, damaged tables, and blocks that
// contain themselves or nest deeper than any walk may follow, which are
// refused on reading with a warning line instead of exhausting the stack.

#include "znml/tables/UZNMLBlocks.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADText.h"
#include "znml/elements/UZNMLWarnings.h"

#include "support/GeometryExpect.h"
#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ordax {
namespace {

TCADBlock& AddBlock(TCADCanvas& canvas, const std::string& name, const TPoint3D& origin = {})
{
    canvas.BlockList->Add(std::make_unique<TCADBlock>(name, origin));
    canvas.BlockNameIndexDirty = true;
    return *canvas.BlockList->Get(canvas.BlockList->Count() - 1);
}

void AddReference(TCADCanvas& canvas, TCADBlock& block, const std::string& referenced)
{
    block.AddObject(std::make_unique<TCADInsert>(&canvas, TPoint3D{1, 2, 0}, referenced));
}

int64_t LineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(ZNMLBlocks, DrawingWithoutBlocksWritesNoElement)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("ZNMLDocument");
    WriteBlocksElement(root, canvas);
    EXPECT_FALSE(root.first_child());
}

TEST(ZNMLBlocks, DefinitionsAndTheirEntitiesReadBack)
{
    TCADCanvas source;
    source.EnsureLayer("Signs");
    TCADBlock& sign = AddBlock(source, "SIGN \"A\" & <B>", {2500000.5, 1200000.25, 12.5});
    sign.flags = BlockFlagAnonymous | 64;
    sign.xrefPath = "../xref/sign.znxml";
    sign.annotative = true;
    sign.matchOrientation = true;
    sign.description = "Road sign\twith tab";
    sign.handle = "1F0";
    auto post = std::make_unique<TCADLine>(&source, TPoint3D{0, 0, 0}, TPoint3D{0, 2.5, 0});
    post->SetLayer(source.FindLayer("Signs"));
    sign.AddObject(std::move(post));
    sign.AddObject(std::make_unique<TCADText>(&source, TPoint3D{0, 3, 0}, "STOP"));
    AddBlock(source, "EMPTY");

    pugi::xml_document doc;
    WriteBlocksElement(doc.append_child("ZNMLDocument"), source);
    pugi::xml_document back;
    TCADCanvas target;
    // Layers are read before the blocks.
    target.EnsureLayer("Signs");
    ReadBlocksElement(test::ThroughText(doc, back).child("Blocks"), target);

    ASSERT_EQ(target.BlockList->Count(), 2);
    const TCADBlock& read = *target.BlockList->Get(0);
    EXPECT_EQ(read.name, sign.name);
    test::ExpectPointEq(read.origin, sign.origin);
    EXPECT_EQ(read.flags, sign.flags);
    EXPECT_EQ(read.xrefPath, sign.xrefPath);
    EXPECT_TRUE(read.annotative);
    EXPECT_TRUE(read.matchOrientation);
    EXPECT_EQ(read.description, sign.description);
    EXPECT_EQ(read.handle, sign.handle);
    ASSERT_EQ(read.GetObjectCount(), 2);
    const auto* line = dynamic_cast<const TCADLine*>(read.Entities.Get(0));
    ASSERT_NE(line, nullptr);
    test::ExpectPointEq(line->GetPoint(1), {0, 2.5, 0});
    ASSERT_NE(line->GetLayer(), nullptr);
    EXPECT_EQ(line->GetLayer()->Name(), "Signs");
    const auto* text = dynamic_cast<const TCADText*>(read.Entities.Get(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "STOP");
    EXPECT_EQ(target.FindBlock("empty"), target.BlockList->Get(1));
    EXPECT_EQ(target.BlockList->Get(1)->GetObjectCount(), 0);
}

TEST(ZNMLBlocks, PlainBlockWritesExactlyItsNameAndOriginAndAnEmptyEntityList)
{
    TCADCanvas canvas;
    AddBlock(canvas, "P");
    pugi::xml_document doc;
    WriteBlocksElement(doc.append_child("ZNMLDocument"), canvas);
    const pugi::xml_node block = doc.first_child().child("Blocks").child("Block");
    std::vector<std::string> names;
    for (pugi::xml_attribute attribute : block.attributes())
        names.emplace_back(attribute.name());
    EXPECT_EQ(names, (std::vector<std::string>{"name", "originX", "originY", "originZ"}));
    const pugi::xml_node entities = block.child("Entities");
    EXPECT_TRUE(entities);
    EXPECT_FALSE(entities.first_child());
}

TEST(ZNMLBlocks, EveryEntitiesChildIsReadAndStrangeChildrenAndKindsAreSkipped)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<Blocks>
        <Note/>
        <Block name="B" originX="1,5">
          <Entities><Entity type="Line"/><Other/><Entity type="Unknown" handle="9"/></Entities>
          <Entities><Entity type="Text" text="second"/></Entities>
        </Block>
        <block name="lower case is no block"/>
      </Blocks>)"));
    TCADCanvas canvas;
    testing::internal::CaptureStderr();
    ReadBlocksElement(doc.first_child(), canvas);
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_EQ(canvas.BlockList->Count(), 1);
    const TCADBlock& block = *canvas.BlockList->Get(0);
    EXPECT_EQ(block.origin.x, 0.0);
    ASSERT_EQ(block.GetObjectCount(), 2);
    EXPECT_NE(dynamic_cast<const TCADLine*>(block.Entities.Get(0)), nullptr);
    EXPECT_NE(dynamic_cast<const TCADText*>(block.Entities.Get(1)), nullptr);
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_EQ(warnings.rfind(ZNMLWarningPrefix, 0), 0u) << warnings;
}

TEST(ZNMLBlocks, ReferencesThatCloseALoopAreRefusedAndSoundOnesKept)
{
    TCADCanvas canvas;
    TCADBlock& self = AddBlock(canvas, "SELF");
    AddReference(canvas, self, "self");
    TCADBlock& a = AddBlock(canvas, "A");
    TCADBlock& b = AddBlock(canvas, "B");
    AddReference(canvas, a, "B");
    AddReference(canvas, b, "A");
    TCADBlock& outer = AddBlock(canvas, "OUTER");
    AddBlock(canvas, "INNER");
    AddReference(canvas, outer, "INNER");
    AddReference(canvas, outer, "INNER");

    testing::internal::CaptureStderr();
    RefuseSelfNestedBlocks(canvas);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(self.GetObjectCount(), 0);
    // One reference of the loop goes; the loop is then broken.
    EXPECT_EQ(a.GetObjectCount() + b.GetObjectCount(), 1);
    EXPECT_EQ(outer.GetObjectCount(), 2);
    EXPECT_EQ(LineCount(warnings), 2) << warnings;
    EXPECT_NE(warnings.find("\"SELF\""), std::string::npos) << warnings;
    for (const TCADBlock* block : {&self, &a, &b, &outer})
        for (int32_t i = 0; i < block->GetObjectCount(); ++i)
            EXPECT_NO_THROW(dynamic_cast<const TCADInsert&>(*block->Entities.Get(i)).GetWalkableBlock("drawn"));
}

TEST(ZNMLBlocks, NestingDeeperThanAnyWalkFollowsIsCut)
{
    TCADCanvas canvas;
    const int32_t depth = MaxBlockNesting + 5;
    for (int32_t i = 0; i < depth; ++i) {
        TCADBlock& block = AddBlock(canvas, "L" + std::to_string(i));
        if (i + 1 < depth)
            AddReference(canvas, block, "L" + std::to_string(i + 1));
    }
    testing::internal::CaptureStderr();
    RefuseSelfNestedBlocks(canvas);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_GE(LineCount(warnings), 1);
    for (int32_t i = 0; i < depth; ++i) {
        const TCADBlock& block = *canvas.BlockList->Get(i);
        for (int32_t k = 0; k < block.GetObjectCount(); ++k)
            EXPECT_NO_THROW(dynamic_cast<const TCADInsert&>(*block.Entities.Get(k)).GetWalkableBlock("drawn")) << i;
    }
}

} // namespace
} // namespace ordax
