#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UDXFGroupCodes.h"
#include "exchange/dxf/DXFExporter2018Fixture.h"
#include "exchange/dxf/DXFTokenizedPairs.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

// The objects of written pairs, split at group 0.
std::vector<TPairs> SplitObjects(const TPairs& pairs)
{
    std::vector<TPairs> objects;
    for (const auto& pair : pairs) {
        if (pair.first == 0 || objects.empty())
            objects.emplace_back();
        objects.back().push_back(pair);
    }
    return objects;
}

// Entry pairs (3 / 350) of a dictionary, after its eight header groups.
TPairs Entries(const TPairs& dictionary) { return TPairs(dictionary.begin() + 8, dictionary.end()); }

struct DXFDefaultObjects : DXFExporter2018State {
    std::vector<TPairs> Written()
    {
        Exporter.WriteDefaultObjects();
        return SplitObjects(test::DXFTextPairs(Stream.str()));
    }
};

TEST_F(DXFDefaultObjects, NothingIsWrittenBeforeTheHandlesAreReserved)
{
    Exporter.WriteDefaultObjects();
    EXPECT_EQ(Stream.str(), "");
    EXPECT_TRUE(Exporter.ExtraScaleNames.empty());
}

TEST_F(DXFDefaultObjects, ObjectsComeInTheirFixedOrder)
{
    ReserveAfter(0);
    const std::vector<TPairs> objects = Written();
    std::vector<std::string> kinds;
    for (const TPairs& object : objects)
        kinds.push_back(object.front().second);
    std::vector<std::string> expected(6, "DICTIONARY");
    expected.push_back("ACDBDETAILVIEWSTYLE");
    expected.insert(expected.end(), 17, "SCALE");
    expected.push_back("ACDBSECTIONVIEWSTYLE");
    expected.insert(expected.end(), 24, "VISUALSTYLE");
    expected.insert(expected.end(), 3, "DICTIONARYVAR");
    EXPECT_EQ(kinds, expected);

    // Every dictionary belongs to the root dictionary.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(TPairs(objects[i].begin() + 2, objects[i].begin() + 6),
                  (TPairs{{102, "{ACAD_REACTORS"}, {330, "C"}, {102, "}"}, {330, "C"}}));
    EXPECT_EQ(objects[1][1].second, Mapped("810A"));
    EXPECT_TRUE(Entries(objects[1]).empty()) << "no page setups, no entries";
    EXPECT_EQ(Entries(objects[5]), (TPairs{{3, "CANNOSCALE"}, {350, Mapped("813F")}, {3, "CMLEADERSTYLE"},
                                           {350, Mapped("8141")}, {3, "CTABLESTYLE"}, {350, Mapped("8140")},
                                           {3, "CVIEWDETAILSTYLE"}, {350, Mapped("8142")},
                                           {3, "CVIEWSECTIONSTYLE"}, {350, Mapped("8143")}}));
    const TPairs& annoScale = objects[objects.size() - 3];
    EXPECT_EQ(annoScale, (TPairs{{0, "DICTIONARYVAR"}, {5, Mapped("813F")}, {102, "{ACAD_REACTORS"},
                                 {330, Mapped("813E")}, {102, "}"}, {330, Mapped("813E")},
                                 {100, "DictionaryVariables"}, {280, "0"}, {1, "1:1"}}));
}

TEST_F(DXFDefaultObjects, PageSetupsAreNamedInThePlotSettingsDictionary)
{
    ReserveAfter(0);
    Exporter.PlotSettings.resize(2);
    Exporter.PlotSettings[0].PageSetupName = "A3 plan";
    Exporter.PlotSettings[1].PageSetupName = "A1 sections";
    const std::vector<TPairs> objects = Written();
    ASSERT_TRUE(Exporter.PlotSettingsHandles);
    ASSERT_EQ(Exporter.PlotSettingsHandles->size(), 2u);
    const TPairs entries = Entries(objects[1]);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].second, (*Exporter.PlotSettingsHandles)[0]);
    EXPECT_EQ(entries[3].second, (*Exporter.PlotSettingsHandles)[1]);
}

TEST_F(DXFDefaultObjects, ViewStylesKeepTheirTextsAndHandleReferences)
{
    ReserveAfter(0);
    const std::vector<TPairs> objects = Written();
    const TPairs& detail = objects[6];
    ASSERT_EQ(detail.size(), 46u);
    EXPECT_EQ(detail[3], (std::pair<int32_t, std::string>{330, Mapped("813A")}));
    EXPECT_EQ(detail[19], (std::pair<int32_t, std::string>{40, "5.0"}));
    EXPECT_EQ(detail[20], (std::pair<int32_t, std::string>{340, "0"}));
    EXPECT_EQ(detail[23], (std::pair<int32_t, std::string>{300, ""}));
    EXPECT_EQ(detail[37].second, R"(%<\AcVar ViewDetailId>% (%<\AcVar ViewScale \f "%sn">%))");
    EXPECT_EQ(detail[37].second.size(), 55u);
    const TPairs& section = objects[24];
    ASSERT_EQ(section.size(), 62u);
    EXPECT_EQ(section[0].second, "ACDBSECTIONVIEWSTYLE");
    EXPECT_EQ(section[46].second.size(), 89u);
    EXPECT_EQ(section[61], (std::pair<int32_t, std::string>{40, "1.832595714594046"}));
}

// The texts take the form of their code class in a binary file and read
// back as the same values.
TEST(DXFDefaultObjectsBinary, ReadsBackAsTheAsciiValues)
{
    const auto write = [](TDXFWriter& writer) {
        TDXFExporter2018 exporter;
        exporter.Writer = &writer;
        writer.SetLastHandle(0x27);
        exporter.ReserveFixedObjectHandles();
        exporter.WriteDefaultObjects();
    };
    std::ostringstream ascii;
    TDXFAsciiWriter asciiWriter(ascii);
    write(asciiWriter);
    std::ostringstream binary;
    TDXFBinaryWriter binaryWriter(binary);
    binaryWriter.WriteSentinel();
    write(binaryWriter);
    const TPairs fromBinary = ReadAll(binary.str());
    const TPairs fromAscii = test::DXFTextPairs(ascii.str());
    ASSERT_EQ(fromBinary.size(), fromAscii.size());
    for (size_t i = 0; i < fromAscii.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(fromBinary[i].first, fromAscii[i].first);
        const std::string& text = fromAscii[i].second;
        // The reader hands binary reals on with fifteen significant digits.
        if (DxfValueKind(fromAscii[i].first) == dvkDouble)
            EXPECT_NEAR(std::stod(fromBinary[i].second), std::stod(text), 1e-14 * std::fabs(std::stod(text)));
        else
            EXPECT_EQ(fromBinary[i].second, text);
    }
}

} // namespace
} // namespace ordax
