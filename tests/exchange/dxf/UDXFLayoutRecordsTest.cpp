#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDrawingVars.h"
#include "exchange/dxf/DXFExporter2018Fixture.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

// Every value written under `code`, in order.
std::vector<std::string> Values(const TPairs& pairs, int32_t code)
{
    std::vector<std::string> values;
    for (const auto& [c, value] : pairs)
        if (c == code)
            values.push_back(value);
    return values;
}

struct DXFLayoutRecords : DXFExporter2018State {
    TCADDrawingVars Vars;

    void SetUp() override
    {
        DXFExporter2018State::SetUp();
        ReserveAfter(0);
        Exporter.DrawingVars = &Vars;
    }

    TPairs Pairs() const { return test::DXFTextPairs(Stream.str()); }
};

TEST_F(DXFLayoutRecords, BlockRecordTailNamesTheLayout)
{
    Exporter.WriteLayoutBlockRecordTail("1E");
    EXPECT_EQ(Pairs(), (TPairs{{340, "1E"}, {70, "0"}, {280, "1"}, {281, "0"}}));
}

TEST_F(DXFLayoutRecords, PaperViewportOfAnEmptySheetIsA4Landscape)
{
    Exporter.WritePaperViewport("70", "6F", 0.0, -5.0);
    const TPairs pairs = Pairs();
    const TPairs head{{0, "VIEWPORT"}, {5, "70"}, {330, "6F"}, {100, "AcDbEntity"}, {67, "1"}, {8, "0"},
                      {100, "AcDbViewport"}, {10, "148.5"}, {20, "105"}, {30, "0"}, {40, "297"}, {41, "210"}};
    ASSERT_GT(pairs.size(), head.size());
    EXPECT_EQ(TPairs(pairs.begin(), pairs.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(Values(pairs, 45), std::vector<std::string>{"210"});
    EXPECT_EQ(Values(pairs, 348), std::vector<std::string>{Exporter.DefaultVisualStyleHandle});
}

// In paper-space mode the entity marker already carries 67: the viewport
// must not repeat it.
TEST_F(DXFLayoutRecords, PaperViewportMarksPaperSpaceOnce)
{
    Writer.PaperSpace = true;
    Exporter.WritePaperViewport("70", "6F", 420.0, 297.0);
    EXPECT_EQ(Values(Pairs(), 67), std::vector<std::string>{"1"});
}

TEST_F(DXFLayoutRecords, LayoutObjectsTakeLimitsFromTheirKind)
{
    Vars.LimMin = {2000000.0, 5000000.0, 0.0};
    Vars.LimMax = {2001000.0, 5000500.0, 0.0};
    TLayoutObjectArgs model;
    model.Handle = "1E";
    model.Name = "Model";
    model.BlockRecordHandle = "1F";
    model.ViewportHandle = "22";
    model.PaperWidth = 420.0;
    model.PaperHeight = 297.0;
    model.IsModel = true;
    Exporter.WriteLayoutObject(model);
    const TPairs modelPairs = Pairs();
    EXPECT_EQ(modelPairs.front(), (std::pair<int32_t, std::string>{0, "LAYOUT"}));
    EXPECT_EQ(Values(modelPairs, 1).back(), "Model");
    EXPECT_EQ(Values(modelPairs, 10).back(), "2000000");
    EXPECT_EQ(Values(modelPairs, 21).back(), "5000500");
    EXPECT_EQ(Values(modelPairs, 331), std::vector<std::string>{"22"});

    Stream.str("");
    TLayoutObjectArgs paper;
    paper.Handle = "80";
    paper.Name = "Layout1";
    paper.BlockRecordHandle = "81";
    paper.TabOrder = 1;
    Exporter.WriteLayoutObject(paper);
    const TPairs paperPairs = Pairs();
    EXPECT_EQ(Values(paperPairs, 11).back(), "297");
    EXPECT_EQ(Values(paperPairs, 21).back(), "210");
    EXPECT_TRUE(Values(paperPairs, 331).empty()) << "no viewport handle, no 331";
    EXPECT_EQ(paperPairs.back(), (std::pair<int32_t, std::string>{330, "81"}));
    EXPECT_EQ(Values(paperPairs, 16).back(), "1") << "the world X axis";
}

} // namespace
} // namespace ordax
