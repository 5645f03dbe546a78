#include "core/model/UDXFWriter.h"

#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

using TPairList = std::vector<std::pair<int32_t, std::string>>;

TEST(DXFWriter, PaperSpaceMarksEveryEntityMarker)
{
    std::ostringstream out;
    TRecordingWriter writer(out);
    writer.WriteString(100, "AcDbEntity");
    writer.PaperSpace = true;
    writer.WriteString(100, "AcDbEntity");
    writer.WriteString(100, "ACDBENTITY"); // the marker is case-sensitive
    writer.WriteString(100, "AcDbLine");
    const TPairList expected{{100, "AcDbEntity"}, {100, "AcDbEntity"}, {67, "1"}, {100, "ACDBENTITY"}, {100, "AcDbLine"}};
    EXPECT_EQ(writer.Pairs, expected);
}

TEST(DXFWriter, HandleGroupIsFollowedByItsReactors)
{
    std::ostringstream out;
    TRecordingWriter writer(out);
    writer.WriteString(5, "2A"); // no reactors registered at all
    writer.AddReactor("2A", "1F");
    writer.AddReactor("2a", "3C");
    writer.WriteString(5, "2A");
    writer.WriteString(5, "2B");
    writer.WriteString(330, "2A"); // only handle groups carry reactors
    const TPairList expected{{5, "2A"},   {5, "2A"},  {102, "{ACAD_REACTORS"}, {330, "1F"},
                             {330, "3C"}, {102, "}"}, {5, "2B"},               {330, "2A"}};
    EXPECT_EQ(writer.Pairs, expected);
}

TEST(DXFWriter, TextIsWrittenInItsEncoding)
{
    std::ostringstream out;
    TRecordingWriter writer(out);
    const std::string text = "Stra\xC3\x9F" "e \xE4\xB8\xAD \xF0\x9F\x98\x80 ? \xFF";
    writer.WriteString(1, text);
    writer.Encoding = "cp1252";
    writer.WriteString(1, text);
    writer.WriteString(1, "Stra\xC3\x9F" "e?");
    writer.WriteString(1, "plain");
    const TPairList expected{{1, text},
                             {1, "Stra\xDF" "e \\U+4E2D \\U+1F600 ? ?"},
                             {1, "Stra\xDF" "e?"},
                             {1, "plain"}};
    EXPECT_EQ(writer.Pairs, expected);
}

// The seed must be the real next handle whatever its length: a reader that
// takes a short or zero seed hands out handles the file already uses.
TEST(DXFAsciiWriter, HandseedIsPatchedWithTheNextHandleOfAnyLength)
{
    for (const int64_t last : {int64_t{39}, int64_t{0xFFFFFFFF}, int64_t{0x123456789AB}}) {
        SCOPED_TRACE(last);
        std::ostringstream out;
        TDXFAsciiWriter writer(out);
        writer.BeginHandseed();
        writer.SetLastHandle(last);
        writer.WriteEOF();
        writer.FinishHandseed();
        const std::vector<std::string> lines = ordax::test::DXFTextLines(out.str());
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[1], "$HANDSEED");
        EXPECT_EQ(lines[2], "  5");
        EXPECT_EQ(std::stoll(lines[3], nullptr, 16), last + 1);
        EXPECT_EQ(lines[5], "EOF");
    }
}

TEST(DXFAsciiWriter, HandseedFollowsHandlesDrawnAfterTheHeader)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(39);
    writer.BeginHandseed();
    EXPECT_EQ(writer.NextHandle(), "28");
    writer.WriteEOF();
    writer.FinishHandseed();
    const std::vector<std::string> expected{"  9", "$HANDSEED", "  5", "0000000000000029", "  0", "EOF"};
    EXPECT_EQ(ordax::test::DXFTextLines(out.str()), expected);
}

// A line break inside a value would end the value line early and make the
// rest of the text read as groups of their own.
TEST(DXFAsciiWriter, ControlCharactersAndCaretsAreCaretEncoded)
{
    struct TCase {
        const char* Name;
        std::string Value;
        std::string Written;
    };
    const std::vector<TCase> cases{
        {"LineFeed", "a\n  0\nLINE", "a^J  0^JLINE"},
        {"CarriageReturn", "a\r\nb", "a^M^Jb"},
        {"Caret", "x^2 ^J", "x^ 2 ^ J"},
        {"Tab", "a\tb", "a^Ib"},
        {"Plain", "Layer 1", "Layer 1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ostringstream out;
        TDXFAsciiWriter writer(out);
        writer.WriteString(1, c.Value);
        writer.WriteString(8, c.Value);
        writer.WriteString(1000, c.Value);
        const std::vector<std::pair<int32_t, std::string>> expected{{1, c.Written}, {8, c.Written}, {1000, c.Written}};
        EXPECT_EQ(ordax::test::DXFTextPairs(out.str()), expected);
    }
}

template <typename T>
std::string Bytes(int16_t code, T value)
{
    std::string bytes(sizeof code + sizeof value, '\0');
    std::memcpy(bytes.data(), &code, sizeof code);
    std::memcpy(bytes.data() + sizeof code, &value, sizeof value);
    return bytes;
}

TEST(DXFBinaryWriter, ValuesTakeTheFormOfTheirCodeClass)
{
    struct TCase {
        const char* Name;
        void (*Write)(TDXFWriter&);
        std::string Bytes;
    };
    const std::vector<TCase> cases{
        {"Int16FromBlankedText", [](TDXFWriter& w) { w.WriteString(70, " 5 "); }, Bytes<int16_t>(70, 5)},
        {"Int32", [](TDXFWriter& w) { w.WriteInteger(1071, 70000); }, Bytes<int32_t>(1071, 70000)},
        {"Int32Of450s", [](TDXFWriter& w) { w.WriteInteger(451, -2); }, Bytes<int32_t>(451, -2)},
        {"Int64", [](TDXFWriter& w) { w.WriteInteger(160, -1); }, Bytes<int64_t>(160, -1)},
        {"Bool", [](TDXFWriter& w) { w.WriteString(290, "1"); }, Bytes<uint8_t>(290, 1)},
        {"RealThatIsNoNumber", [](TDXFWriter& w) { w.WriteString(40, "abc"); }, Bytes<double>(40, 0.0)},
        {"RealOf460s", [](TDXFWriter& w) { w.WriteDouble(461, 0.5); }, Bytes<double>(461, 0.5)},
        {"IntegerUnderRealCode", [](TDXFWriter& w) { w.WriteInteger(40, 3); }, Bytes<double>(40, 3.0)},
        {"RealUnderIntegerCode", [](TDXFWriter& w) { w.WriteDouble(70, 2.0); }, Bytes<int16_t>(70, 2)},
        {"IntegerUnderTextCode", [](TDXFWriter& w) { w.WriteInteger(1, 42); }, std::string("\1\0" "42\0", 5)},
        {"Text", [](TDXFWriter& w) { w.WriteString(8, "0"); }, std::string("\x08\0" "0\0", 4)},
        {"Chunk", [](TDXFWriter& w) { w.WriteString(310, "00AB1z"); }, std::string("\x36\x01\x03\x00\xAB\x00", 6)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ostringstream out;
        TDXFBinaryWriter writer(out);
        c.Write(writer);
        EXPECT_EQ(out.str(), c.Bytes);
    }
}

TEST(DXFBinaryWriter, LongChunksAreSplitIntoGroupsOf127Bytes)
{
    std::ostringstream out;
    TDXFBinaryWriter writer(out);
    writer.WriteString(1004, std::string(2 * 200, 'F'));
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), 2 + 1 + 127 + 2 + 1 + 73u);
    EXPECT_EQ(bytes.substr(0, 3), std::string("\xEC\x03\x7F", 3));
    EXPECT_EQ(bytes.substr(130, 3), std::string("\xEC\x03\x49", 3));
}

TEST(DXFBinaryWriter, FileStartsWithSentinelAndEndsWithEOF)
{
    std::ostringstream out;
    TDXFBinaryWriter writer(out);
    writer.WriteSentinel();
    writer.WriteEOF();
    EXPECT_EQ(out.str(), std::string("AutoCAD Binary DXF\r\n\x1A\0", 22) + std::string("\0\0EOF\0", 6));
}

TEST(DXFBinaryWriter, HandseedIsPatchedWithTheNextHandle)
{
    std::ostringstream out;
    TDXFBinaryWriter writer(out);
    writer.BeginHandseed();
    writer.SetLastHandle(0x123456789AB);
    writer.WriteEOF();
    writer.FinishHandseed();
    EXPECT_EQ(out.str(), std::string("\x09\0$HANDSEED\0", 12) + std::string("\x05\0" "00000123456789AC\0", 19)
                             + std::string("\0\0EOF\0", 6));
}

// A NUL would end a binary string early just as a line break ends a text line.
TEST(DXFBinaryWriter, TextValuesAreCaretEncoded)
{
    std::ostringstream out;
    TDXFBinaryWriter writer(out);
    writer.WriteString(1, std::string("a\0b^", 4));
    EXPECT_EQ(out.str(), std::string("\1\0" "a^@b^ \0", 9));
}

} // namespace
