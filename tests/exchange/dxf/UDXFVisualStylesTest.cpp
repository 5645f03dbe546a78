#include "exchange/dxf/UDXFWriter2018.h"

#include "exchange/dxf/DXFExporter2018Fixture.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <string>
#include <vector>

namespace ordax {
namespace {

struct DXFVisualStyles : DXFExporter2018State {
    // The written objects by style name.
    std::map<std::string, TPairs> Objects;

    void SetUp() override
    {
        DXFExporter2018State::SetUp();
        ReserveAfter(0);
        Exporter.WriteVisualStyleObjects();
        std::vector<TPairs> split;
        for (const auto& pair : test::DXFTextPairs(Stream.str())) {
            if (pair.first == 0)
                split.emplace_back();
            split.back().push_back(pair);
        }
        for (TPairs& object : split)
            Objects[object.at(7).second] = std::move(object);
    }

    // The groups of one property: after the 12 header groups, counted from 1.
    static TPairs Property(const TPairs& object, int32_t property)
    {
        size_t at = 12;
        for (int32_t p = 1; p < property; ++p)
            at += object[at + 1].first == 420 ? 3 : 2;
        const size_t length = object[at + 1].first == 420 ? 3 : 2;
        return TPairs(object.begin() + static_cast<long>(at), object.begin() + static_cast<long>(at + length));
    }
};

TEST_F(DXFVisualStyles, TwoDWireframeStartsWithItsHeaderAndFirstProperties)
{
    const TPairs& object = Objects.at("2dWireframe");
    const std::string owner = Mapped("811D");
    const TPairs expected{{0, "VISUALSTYLE"}, {5, Mapped("8122")}, {102, "{ACAD_REACTORS"}, {330, owner},
                          {102, "}"},         {330, owner},       {100, "AcDbVisualStyle"}, {2, "2dWireframe"},
                          {70, "4"},          {177, "3"},         {291, "0"},               {70, "58"},
                          {90, "0"},          {176, "1"},         {90, "2"},                {176, "1"}};
    ASSERT_GE(object.size(), expected.size());
    EXPECT_EQ(TPairs(object.begin(), object.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(DXFVisualStyles, EveryStyleHasItsGroupCount)
{
    ASSERT_EQ(Objects.size(), 24u);
    for (const auto& [name, object] : Objects) {
        SCOPED_TRACE(name);
        const size_t expected = name == "ColorChange" || name == "Shaded" ? 132 : 131;
        EXPECT_EQ(object.size(), expected);
    }
}

TEST_F(DXFVisualStyles, TrueColoursFollowTheirColourIndex)
{
    EXPECT_EQ(Property(Objects.at("ColorChange"), 7), (TPairs{{62, "8"}, {420, "8421504"}, {176, "1"}}));
    EXPECT_EQ(Property(Objects.at("ColorChange"), 16), (TPairs{{62, "8"}, {420, "8421504"}, {176, "1"}}));
    EXPECT_EQ(Property(Objects.at("Hidden"), 16), (TPairs{{62, "257"}, {176, "1"}}));
    EXPECT_EQ(Property(Objects.at("Facepattern"), 45), (TPairs{{62, "5"}, {420, "255"}, {176, "1"}}));
    EXPECT_EQ(Property(Objects.at("Facepattern"), 52), (TPairs{{62, "256"}, {176, "0"}}));
}

TEST_F(DXFVisualStyles, OverrideStylesFlagOnlyTheirOwnProperty)
{
    const TPairs& jitter = Objects.at("JitterOff");
    for (int32_t property = 1; property <= 58; ++property) {
        SCOPED_TRACE(property);
        const TPairs groups = Property(jitter, property);
        EXPECT_EQ(groups.back(), (std::pair<int32_t, std::string>{176, property == 15 ? "2" : "0"}));
    }
    EXPECT_EQ(Property(jitter, 15).front(), (std::pair<int32_t, std::string>{90, "10"}));
}

TEST_F(DXFVisualStyles, DictionaryNamesEveryStyleInObjectOrder)
{
    Stream.str("");
    Exporter.WriteVisualStyleDictionary();
    const TPairs entries = test::DXFTextPairs(Stream.str());
    ASSERT_EQ(entries.size(), 48u);
    EXPECT_EQ(entries[0], (std::pair<int32_t, std::string>{3, "2dWireframe"}));
    EXPECT_EQ(entries[1], (std::pair<int32_t, std::string>{350, Mapped("8122")}));
    EXPECT_EQ(entries[46], (std::pair<int32_t, std::string>{3, "X-Ray"}));
    EXPECT_EQ(entries[47], (std::pair<int32_t, std::string>{350, Mapped("8133")}));
}

} // namespace
} // namespace ordax
