#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADBlock.h"
#include "entities/paper/UCADLayout.h"
#include "exchange/dxf/DXFExporter2018Fixture.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

struct DXFBlockRecordTable : DXFExporter2018State {
    TCADBlockList BlockList;
    std::vector<std::unique_ptr<TCADLayout>> LayoutList;

    void SetUp() override
    {
        DXFExporter2018State::SetUp();
        ReserveAfter(0);
        Exporter.Blocks = &BlockList;
        Exporter.Layouts = &LayoutList;
    }

    // Writes the table; (name, handle, layout handle) of every record.
    std::vector<std::vector<std::string>> Records()
    {
        Exporter.WriteBlockRecordTable();
        std::vector<std::vector<std::string>> records;
        const TPairs pairs = test::DXFTextPairs(Stream.str());
        for (size_t i = 0; i + 6 < pairs.size(); ++i)
            if (pairs[i] == std::pair<int32_t, std::string>{0, "BLOCK_RECORD"})
                records.push_back({pairs[i + 5].second, pairs[i + 1].second, pairs[i + 6].second});
        Count = pairs.at(5).second;
        return records;
    }

    std::string Count;
};

TEST_F(DXFBlockRecordTable, ADrawingWithoutLayoutsGetsTheDefaultPaperSpace)
{
    auto own = std::make_unique<TCADBlock>("Tree", TPoint3D{});
    own->handle = "1A0";
    BlockList.Add(std::move(own));
    BlockList.Add(std::make_unique<TCADBlock>("_Oblique", TPoint3D{}));
    BlockList.Add(std::make_unique<TCADBlock>("Kerb", TPoint3D{}));
    Exporter.BlockNameHandles.Set("_OBLIQUE", "77");
    const auto records = Records();
    const std::vector<std::vector<std::string>> expected{{"*Model_Space", "1F", "1E"},
                                                         {"*Paper_Space", "23", "26"},
                                                         {"Tree", "1A0", "0"},
                                                         {"_Oblique", "77", "0"},
                                                         {"Kerb", "6A", "0"}};
    EXPECT_EQ(records, expected);
    EXPECT_EQ(Count, "5");
    EXPECT_EQ(Exporter.BlockRecordHandles, (std::vector<std::string>{"1A0", "77", "6A"}));
}

TEST_F(DXFBlockRecordTable, EachLayoutGetsItsPaperSpaceRecordAndLayoutHandle)
{
    for (const char* name : {"Plan", "Sections", "Details"})
        LayoutList.push_back(std::make_unique<TCADLayout>(nullptr, name));
    const auto records = Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(Count, "4");
    EXPECT_EQ(records[1], (std::vector<std::string>{"*Paper_Space", "6A", "6B"}));
    EXPECT_EQ(records[2], (std::vector<std::string>{"*Paper_Space0", "6C", "6D"}));
    EXPECT_EQ(records[3], (std::vector<std::string>{"*Paper_Space1", "6E", "6F"}));
    EXPECT_EQ(Exporter.PaperBlockRecordHandles, (std::vector<std::string>{"6A", "6C", "6E"}));
    EXPECT_EQ(Exporter.LayoutObjectHandles, (std::vector<std::string>{"6B", "6D", "6F"}));
}

} // namespace
} // namespace ordax
