#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/ULayers.h"
#include "exchange/dxf/DXFExporter2018Fixture.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

struct DXFLayerTable : DXFExporter2018State {
    std::vector<std::unique_ptr<TLayer>> Owned;
    std::vector<TLayer*> LayerList;

    void SetUp() override
    {
        DXFExporter2018State::SetUp();
        ReserveAfter(0);
        Exporter.Layers = &LayerList;
    }

    TLayer& AddLayer(const std::string& name)
    {
        Owned.push_back(std::make_unique<TLayer>(name));
        LayerList.push_back(Owned.back().get());
        return *Owned.back();
    }

    // The groups of the record of the named layer after its name.
    TPairs Record(const std::string& name)
    {
        const TPairs pairs = test::DXFTextPairs(Stream.str());
        TPairs record;
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (pairs[i] != std::pair<int32_t, std::string>{2, name})
                continue;
            for (size_t j = i + 1; j < pairs.size() && pairs[j].first != 0; ++j)
                record.push_back(pairs[j]);
        }
        return record;
    }
};

TEST_F(DXFLayerTable, LayerZeroKeepsItsFixedValues)
{
    TLayer& zero = AddLayer("0");
    zero.color = 0x0000FF;
    zero.locked = true;
    zero.lineType = ltDashed;
    Exporter.GlobalMaterialHandle = "2B";
    Exporter.WriteLayerTable();
    EXPECT_EQ(Record("0"), (TPairs{{70, "0"}, {62, "7"}, {6, "Continuous"}, {370, "-3"}, {390, "F"}, {347, "2B"},
                                   {348, "0"}}));
    EXPECT_EQ(Exporter.LayerHandleText("0"), "10");
}

TEST_F(DXFLayerTable, LayerRecordsCarryStateColourAndTransparency)
{
    TLayer& hidden = AddLayer("Survey points");
    hidden.color = 0x0000FF; // red in the low byte
    hidden.visible = false;
    hidden.frozen = true;
    hidden.newVpFrozen = true;
    hidden.printable = false;
    hidden.transparency = 50;
    hidden.plotStyle = "1a";
    TLayer& plain = AddLayer("Kerbs");
    plain.transparency = 0;
    Exporter.GlobalMaterialHandle.clear(); // no 347 and 348 groups
    Exporter.WriteLayerTable();
    EXPECT_EQ(Record("Survey points"), (TPairs{{70, "3"}, {62, "-1"}, {420, "16711680"}, {6, "Continuous"},
                                               {290, "0"}, {370, "-3"}, {390, "1A"}, {440, "33554559"}}));
    const TPairs kerbs = Record("Kerbs");
    ASSERT_FALSE(kerbs.empty());
    EXPECT_EQ(kerbs.back(), (std::pair<int32_t, std::string>{390, "F"})) << "no transparency, no 440";
    EXPECT_EQ(Exporter.LayerHandleText("Survey points"), "6A");
    EXPECT_EQ(Exporter.LayerHandleText("KERBS"), "6B");
    EXPECT_EQ(Exporter.LayerHandleText("Missing"), "");
}

TEST(DXFPlotStyleHandle, OnlyHandlesPassAndEverythingElseIsTheDefault)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1a", "1A"}, {" 2F0 ", "2F0"}, {"Normal", "F"}, {"", "F"}, {"0", "F"}, {"G1", "F"}};
    for (const auto& [style, handle] : cases) {
        SCOPED_TRACE(style);
        EXPECT_EQ(PlotStyleHandleText(style), handle);
    }
}

} // namespace
} // namespace ordax
