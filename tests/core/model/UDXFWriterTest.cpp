#include "core/model/UDXFWriter.h"

#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>
#include <vector>

using namespace ordax;

namespace {

// Captures pairs as the base class hands them on, whatever the form.
class TRecordingWriter : public TDXFWriter {
public:
    using TDXFWriter::TDXFWriter;
    std::vector<std::pair<int32_t, std::string>> Pairs;

protected:
    void PutString(int32_t code, const std::string& value) override { Pairs.emplace_back(code, value); }
};

struct TRealCase {
    const char* Name;
    double Value;
    const char* Text;
};

class DXFRealText : public ::testing::TestWithParam<TRealCase> {};

TEST_P(DXFRealText, FormatsWithFifteenSignificantDigits)
{
    EXPECT_EQ(FormatDxfReal(GetParam().Value, InvariantFormat), GetParam().Text);
}

constexpr double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, DXFRealText,
    ::testing::Values(
        TRealCase{"Half", 0.5, "0.5"},
        TRealCase{"TwoAndHalf", 2.5, "2.5"},
        TRealCase{"Whole", 1.0, "1"},
        TRealCase{"NegativeWhole", -1.0, "-1"},
        TRealCase{"Quarter", 12.25, "12.25"},
        TRealCase{"Zero", 0.0, "0"},
        TRealCase{"NegativeZero", -0.0, "0"},
        TRealCase{"SmallestPlain", 0.00001, "0.00001"},
        TRealCase{"FirstExponentBelow", 0.000001, "1E-6"},
        TRealCase{"SmallWithFraction", 1.5e-6, "1.5E-6"},
        TRealCase{"LargestPlain", 1e14, "100000000000000"},
        TRealCase{"FirstExponentAbove", 1e15, "1E15"},
        TRealCase{"NegativeLarge", -2.5e20, "-2.5E20"},
        TRealCase{"BinaryNoiseDropped", 0.1 + 0.2, "0.3"},
        TRealCase{"Third", 1.0 / 3.0, "0.333333333333333"},
        TRealCase{"RoundedIntoPlainInteger", 123456789012345.6, "123456789012346"},
        TRealCase{"RoundingCarriesExponent", 999999999999999.9, "1E15"},
        TRealCase{"NotANumber", std::nan(""), "Nan"},
        TRealCase{"PlusInfinity", Inf, "+Inf"},
        TRealCase{"MinusInfinity", -Inf, "-Inf"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DXFWriter, BaseTurnsNumbersIntoTextGroups)
{
    std::ostringstream out;
    TRecordingWriter writer(out);
    writer.WriteInteger(70, -3);
    writer.WriteInteger(90, 0);
    writer.WriteDouble(40, 2.5);
    writer.WriteDouble(10, 1e15);
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {70, "-3"}, {90, "0"}, {40, "2.5"}, {10, "1E15"}};
    EXPECT_EQ(writer.Pairs, expected);
    EXPECT_TRUE(writer.WriteLineweights);
    EXPECT_EQ(writer.FormatSettings.DecimalSeparator, '.');
    EXPECT_EQ(writer.FormatSettings.ThousandSeparator, 0);
}

// A locale with "," decimals and digit grouping, to show that the stream's
// locale never reaches the numbers.
struct TCommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(DXFAsciiWriter, WritesCodeLineThenValueLine)
{
    std::ostringstream out;
    out.imbue(std::locale(out.getloc(), new TCommaPunct));
    TDXFAsciiWriter writer(out);
    writer.WriteString(0, "LINE");
    writer.WriteString(8, "");
    writer.WriteDouble(40, 2.5);
    writer.WriteInteger(70, -3);
    writer.WriteInteger(100, 1234567);
    writer.WriteString(1001, "ORDAX");
    writer.WriteDouble(1040, 0.000001);

    const std::vector<std::string> expected = {
        "  0", "LINE", "  8", "", " 40", "2.5", " 70", "-3",
        "100", "1234567", "1001", "ORDAX", "1040", "1E-6"};
    EXPECT_EQ(ordax::test::DXFTextLines(out.str()), expected);
    EXPECT_EQ(out.str().substr(out.str().size() - 2), "\r\n");
}

TEST(DXFAsciiWriter, LeavesStreamOpenAndUsable)
{
    std::ostringstream out;
    {
        TDXFAsciiWriter writer(out);
        writer.WriteString(0, "EOF");
    }
    out << "tail";
    EXPECT_TRUE(out.good());
    EXPECT_EQ(out.str(), "  0\r\nEOF\r\ntail");
}

TEST(DXFWriter, HandlesCountOnFromTheLastOneInHexadecimal)
{
    std::ostringstream out;
    TRecordingWriter writer(out);
    EXPECT_EQ(writer.NextHandle(), "1");
    writer.SetLastHandle(39);
    EXPECT_EQ(writer.NextHandle(), "28");
    writer.SetLastHandle(0x1A2);
    EXPECT_EQ(writer.NextHandle(), "1A3");
    writer.SetLastHandle(0xFF);
    EXPECT_EQ(writer.NextHandle(), "100");
    EXPECT_EQ(writer.LastHandle, 0x100);
    writer.SetLastHandle(0xFFFFFFFF);
    EXPECT_EQ(writer.NextHandle(), "100000000");
    EXPECT_TRUE(writer.Pairs.empty()); // handing out writes nothing
}

TEST(DXFWriter, NameHandleListsIgnoreLetterCase)
{
    std::ostringstream out;
    TRecordingWriter writer(out);
    EXPECT_EQ(writer.CompoundObjectMode, 2);
    TNameHandleList& styles = writer.TextStyleHandles;
    styles.Set("Standard", "11");
    styles.Set("Notes", "12");
    EXPECT_EQ(styles.Find("STANDARD"), "11");
    EXPECT_EQ(styles.Find("notes"), "12");
    styles.Set("NOTES", "13"); // the same name takes the new handle
    EXPECT_EQ(styles.Find("Notes"), "13");
    EXPECT_EQ(styles.Count(), 2);
    EXPECT_EQ(styles.Find("Missing"), "");
    EXPECT_EQ(styles.Find(""), "");
    EXPECT_EQ(writer.LinetypeHandles.Find("Standard"), "") << "each kind keeps a list of its own";
}

} // namespace
