#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADText.h"
#include "exchange/dxf/UDXFBlockCycles.h"
#include "support/DxfTestPairs.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::DxfPairs;
using test::Join;
using test::TDxfGroups;

TDxfGroups Block(const std::string& name, const TDxfGroups& body)
{
    return Join({{{0, "BLOCK"}, {2, name}, {10, "1"}, {20, "2"}, {70, "0"}}, body, {{0, "ENDBLK"}}});
}

const TDxfGroups Line{{0, "LINE"}, {10, "0"}, {11, "1"}};

class DXFSections : public testing::Test {
protected:
    TCADCanvas Canvas;

    // Reads a BLOCKS or ENTITIES section holding the records; the record
    // name the reader stopped at.
    std::string Read(const std::string& section, const TDxfGroups& records)
    {
        const TDxfGroups pairs = Join({records, {{0, "ENDSEC"}, {0, "EOF"}}});
        FOver = std::make_unique<test::TDxfReaderOver>(DxfPairs(pairs));
        if (section == "BLOCKS")
            Reader().ReadBlocksSection(Canvas);
        else
            Reader().ReadEntitiesSection(Canvas);
        return Reader().NextRecordName;
    }
    TDXFReader2018& Reader() { return FOver->Reader; }
    TCADBlock* FindBlock(const std::string& name) { return Canvas.BlockList->FindByName(name); }

private:
    std::unique_ptr<test::TDxfReaderOver> FOver;
};

TEST_F(DXFSections, BlocksGoToTheirDefinitionsOrWaitForPaperSpace)
{
    const int32_t modelObjects = Canvas.Objects->Count();
    EXPECT_EQ(Read("BLOCKS", Join({Block("*Model_Space", Line), Block("*Paper_Space0", Join({Line,
                                   {{0, "VIEWPORT"}, {5, "A1"}, {40, "10"}}})),
                                   Block("*PAPER_SPACE", Line), Block("Kerb", Join({Line, Line}))})),
              "ENDSEC");
    EXPECT_EQ(Canvas.Objects->Count(), modelObjects);
    EXPECT_EQ(FindBlock("*Model_Space"), nullptr);
    ASSERT_NE(FindBlock("Kerb"), nullptr);
    EXPECT_EQ(FindBlock("Kerb")->GetObjectCount(), 2);
    EXPECT_DOUBLE_EQ(FindBlock("Kerb")->origin.y, 2.0);
    ASSERT_NE(FindBlock("*PAPER_SPACE"), nullptr);
    EXPECT_EQ(FindBlock("*PAPER_SPACE")->GetObjectCount(), 1);
    ASSERT_EQ(Reader().PendingEntities.size(), 1u);
    EXPECT_EQ(Reader().PendingEntities[0].BlockName, "*Paper_Space0");
    ASSERT_EQ(Reader().PendingViewports.size(), 1u);
    EXPECT_EQ(Reader().PendingViewports[0].Handle, "A1");
    // The model-space block's line is read and counted, though not kept.
    EXPECT_EQ(Reader().InsertedCount, 5);
}

TEST_F(DXFSections, AttributesBelongToTheReferenceBeforeThem)
{
    const TDxfGroups attributed{{0, "INSERT"}, {2, "Mark"}, {66, "1"},
                                {0, "ATTRIB"}, {1, "V1"}, {2, "T1"},
                                {0, "ATTRIB"}, {1, "V2"}, {2, "T2"},
                                {0, "SEQEND"}};
    const TDxfGroups bare{{0, "INSERT"}, {2, "Mark"}, {66, "1"}, {0, "SEQEND"}};
    const int32_t before = Canvas.Objects->Count();
    EXPECT_EQ(Read("ENTITIES", Join({attributed, bare, Line})), "ENDSEC");
    ASSERT_EQ(Canvas.Objects->Count(), before + 3);
    const auto* insert = dynamic_cast<TCADInsert*>(Canvas.Objects->Get(before));
    ASSERT_NE(insert, nullptr);
    ASSERT_EQ(insert->Attributes.Count(), 2);
    EXPECT_EQ(dynamic_cast<TCADText*>(insert->Attributes.Get(1))->text, "V2");
    EXPECT_EQ(dynamic_cast<TCADText*>(insert->Attributes.Get(1))->attribTag, "T2");
    EXPECT_EQ(dynamic_cast<TCADInsert*>(Canvas.Objects->Get(before + 1))->Attributes.Count(), 0);
    EXPECT_EQ(Reader().SkippedCount, 0);
}

TEST_F(DXFSections, EntitiesSectionRoutesSkipsAndHides)
{
    const int32_t before = Canvas.Objects->Count();
    Read("ENTITIES", Join({{{0, "XYZ"}, {10, "1"}},
                           {{0, "SEQEND"}},
                           {{0, "ATTRIB"}, {1, "stray"}},
                           {{0, "VIEWPORT"}, {40, "3"}},
                           {{0, "VIEWPORT"}, {67, "1"}, {5, "b2"}},
                           {{0, "LINE"}, {67, "1"}, {5, "c3"}, {330, "1f"}},
                           {{0, "INSERT"}, {2, "AecObjExplode_12"}}}));
    EXPECT_EQ(Reader().SkippedCount, 1);
    EXPECT_EQ(Reader().SkippedTypes.count("XYZ"), 1u);
    ASSERT_EQ(Reader().PendingViewports.size(), 1u);
    ASSERT_EQ(Reader().PendingEntities.size(), 1u);
    EXPECT_EQ(Reader().PendingEntities[0].Handle, "C3");
    EXPECT_EQ(Reader().PendingEntities[0].OwnerHandle, "1F");
    EXPECT_TRUE(Reader().PendingEntities[0].BlockName.empty());
    ASSERT_EQ(Canvas.Objects->Count(), before + 1);
    EXPECT_FALSE(Canvas.Objects->Get(before)->Visible);
    EXPECT_NE(Reader().ImportSummary({}).find("XYZ"), std::string::npos);
}

TEST_F(DXFSections, BlocksThatContainThemselvesLoseTheClosingReference)
{
    const TDxfGroups selfRef{{0, "INSERT"}, {2, "Loop"}};
    Read("BLOCKS", Join({Block("Loop", Join({Line, selfRef})),
                         Block("A", {{0, "INSERT"}, {2, "B"}}),
                         Block("B", Join({Line, {{0, "INSERT"}, {2, "C"}}})),
                         Block("C", Join({{{0, "INSERT"}, {2, "a"}}, Line})),
                         Block("Leaf", Line),
                         Block("Tree", {{0, "INSERT"}, {2, "Leaf"}, {0, "INSERT"}, {2, "Leaf"}})}));
    EXPECT_EQ(RemoveRecursiveBlockReferences(*Canvas.BlockList), 2);
    EXPECT_EQ(FindBlock("Loop")->GetObjectCount(), 1);
    const int32_t loopCount = FindBlock("A")->GetObjectCount() + FindBlock("B")->GetObjectCount()
        + FindBlock("C")->GetObjectCount();
    EXPECT_EQ(loopCount, 4);
    EXPECT_EQ(FindBlock("Tree")->GetObjectCount(), 2);
    EXPECT_EQ(RemoveRecursiveBlockReferences(*Canvas.BlockList), 0);
}

} // namespace
} // namespace ordax
