#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADBlock.h"
#include "core/model/UDrawObject.h"
#include "entities/basic/UCADLine.h"
#include "exchange/dxf/DXFExporter2018Fixture.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

struct DXFAppIdTable : DXFExporter2018State {
    TDrawObjectList Objects;
    TCADBlockList BlockList;

    void SetUp() override
    {
        DXFExporter2018State::SetUp();
        ReserveAfter(0);
        Exporter.ModelObjects = &Objects;
        Exporter.Blocks = &BlockList;
    }

    TDrawObject& AddLine(TDrawObjectList& list, const TXDataLines& xdata)
    {
        auto line = std::make_unique<TCADLine>(nullptr, TPoint3D{0.0, 0.0, 0.0}, TPoint3D{1.0, 1.0, 0.0});
        line->xdata = xdata;
        TDrawObject& added = *line;
        list.Add(std::move(line));
        return added;
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& [code, value] : test::DXFTextPairs(Stream.str()))
            if (code == 2)
                names.push_back(value);
        return names;
    }
};

TEST_F(DXFAppIdTable, ApplicationsAreListedOnceWhateverTheirCase)
{
    AddLine(Objects, {"1001|Survey", "1000|point", "1001|ACAD", "1040|2.5"});
    AddLine(Objects, {"1001|survey", "1001| ", "1000|1001|Hidden"});
    auto block = std::make_unique<TCADBlock>("Tree", TPoint3D{});
    AddLine(block->Entities, {"1001|Landscape"}).name = "Oak";
    BlockList.Add(std::move(block));
    Exporter.WriteAppIdTable();
    EXPECT_EQ(Names(), (std::vector<std::string>{"APPID", "ACAD", "Landscape", "ORDAX_NAME", "Survey"}));
    const TPairs pairs = test::DXFTextPairs(Stream.str());
    EXPECT_EQ(pairs[5], (std::pair<int32_t, std::string>{70, "4"}));
    EXPECT_EQ(pairs[7], (std::pair<int32_t, std::string>{5, "12"}));
}

} // namespace
} // namespace ordax
