#include "exchange/dxf/UDXFTokenizer.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFWriter.h"
#include "exchange/dxf/DXFTokenizedPairs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ordax {
namespace {

using TPairs = std::vector<std::pair<int32_t, std::string>>;

// The binary form: a 16-bit code, or one byte in R12 files.
class TBinaryBuilder {
public:
    explicit TBinaryBuilder(bool oneByteCodes = false) : FOneByte(oneByteCodes) { Bytes = DxfBinarySentinel; }
    TBinaryBuilder& Code(int32_t code)
    {
        if (FOneByte && code < 255)
            return Raw(static_cast<uint8_t>(code));
        if (FOneByte)
            Raw(uint8_t(255));
        return Raw(static_cast<int16_t>(code));
    }
    TBinaryBuilder& Text(int32_t code, const std::string& text)
    {
        Code(code);
        Bytes += text;
        Bytes += '\0';
        return *this;
    }
    template <typename T>
    TBinaryBuilder& Value(int32_t code, T value)
    {
        return Code(code).Raw(value);
    }
    template <typename T>
    TBinaryBuilder& Raw(T value)
    {
        char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        Bytes.append(bytes, sizeof value);
        return *this;
    }
    std::string Bytes;

private:
    bool FOneByte;
};

TEST(DXFTokenizer, LineEndsOfEveryKindGiveTheSamePairs)
{
    const TPairs expected{{0, "SECTION"}, {2, "HEADER"}, {0, "EOF"}};
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : end == "\r" ? "CR" : "CR LF");
        const std::string text = "  0" + end + "SECTION" + end + "  2" + end + "HEADER" + end + "  0" + end + "EOF" + end;
        EXPECT_EQ(ReadAll(text), expected);
    }
}

TEST(DXFTokenizer, CrLfSplitAcrossBlocksIsOneLineEnd)
{
    // The first value runs up to the last byte of the first block, so that
    // the block ends between its CR and LF.
    const std::string head = "  1\r\n";
    const std::string value(TDXFBlockReader::BlockSize - head.size() - 1, 'x');
    const std::string text = head + value + "\r\n  2\r\nNEXT\r\n";
    const TPairs expected{{1, value}, {2, "NEXT"}};
    EXPECT_EQ(ReadAll(text), expected);
}

TEST(DXFTokenizer, LineLongerThanABlockIsReadWhole)
{
    const std::string value(3 * TDXFBlockReader::BlockSize + 17, 'y');
    const TPairs expected{{1, value}, {0, "EOF"}};
    EXPECT_EQ(ReadAll("1\n" + value + "\n0\nEOF\n"), expected);
}

TEST(DXFTokenizer, CodeLinesWithBlanksOrPlusSignAreRead)
{
    for (const std::string line : {"  0", "0", "0 ", "+0", "\t0\t"}) {
        SCOPED_TRACE(line);
        const TPairs expected{{0, "EOF"}};
        EXPECT_EQ(ReadAll(line + "\nEOF\n"), expected);
    }
}

TEST(DXFTokenizer, ValueKeepsItsBlanksAndLastLineNeedsNoLineEnd)
{
    const TPairs expected{{1, "  padded text  "}, {0, "EOF"}};
    EXPECT_EQ(ReadAll("  1\r\n  padded text  \r\n  0\r\nEOF"), expected);
}

TEST(DXFTokenizer, BlankLinesBehindTheLastPairEndTheFile)
{
    const TPairs expected{{0, "EOF"}};
    EXPECT_EQ(ReadAll("  0\nEOF\n\n  \n"), expected);
}

TEST(DXFTokenizer, PositionCountsConsumedBytes)
{
    std::istringstream stream("  0\r\nSECTION\r\n  2\r\nHEADER\r\n");
    auto tokenizer = CreateDxfTokenizer(stream);
    int32_t code = 0;
    std::string_view value;
    ASSERT_TRUE(tokenizer->ReadPair(code, value));
    EXPECT_EQ(tokenizer->Position(), 14);
    EXPECT_FALSE(tokenizer->AtEnd());
    ASSERT_TRUE(tokenizer->ReadPair(code, value));
    EXPECT_TRUE(tokenizer->AtEnd());
    EXPECT_FALSE(tokenizer->ReadPair(code, value));
}

TEST(DXFTokenizer, TextIsConvertedFromTheFilesCodePage)
{
    std::istringstream stream("  1\n\xE9t\xE9\n410\nCaf\xE9\n  1\nx\\U+00E9y\\U+D800\n 40\n2.5\n");
    TDXFAsciiTokenizer tokenizer(stream);
    tokenizer.SetCodePage("ANSI_1252");
    const TPairs expected{
        {1, "\xC3\xA9t\xC3\xA9"}, {410, "Caf\xC3\xA9"}, {1, "x\xC3\xA9y\xEF\xBF\xBD"}, {40, "2.5"}};
    EXPECT_EQ(ReadAll(tokenizer), expected);
}

TEST(DXFTokenizer, WithoutCodePageInvalidUtf8IsRepairedAndEscapesStay)
{
    const TPairs expected{{1, "a\xEF\xBF\xBD" "b"}, {1, "\xC3\xA9\\U+00E9"}};
    EXPECT_EQ(ReadAll("1\na\xFF" "b\n1\n\xC3\xA9\\U+00E9\n"), expected);
}

TEST(DXFTokenizer, CodePageNamesFollowDwgCodePage)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {" ansi_932 ", "cp932"}, {"ANSI_1252", "cp1252"}, {"CP1251", "cp1251"}, {"windows-1250", "cp1250"},
        {"ISO-8859-1", "iso-8859-1"}, {"UTF-8", ""}, {"65001", ""}, {"DOS850", ""}, {"", ""}, {"ANSI_", ""}};
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DxfCodePageName(name), expected);
    }
}

TEST(DXFTokenizer, BinarySentinelChoosesTheBinaryForm)
{
    TBinaryBuilder binary;
    binary.Text(0, "EOF");
    EXPECT_EQ(ReadAll(binary.Bytes), (TPairs{{0, "EOF"}}));

    // 21 bytes of the sentinel, or a 22nd byte that differs, is text.
    const std::string shortSentinel(DxfBinarySentinel.substr(0, 21));
    std::istringstream shortStream(shortSentinel);
    auto shortTokenizer = CreateDxfTokenizer(shortStream);
    EXPECT_NE(dynamic_cast<TDXFAsciiTokenizer*>(shortTokenizer.get()), nullptr);
    EXPECT_EQ(shortTokenizer->Position(), 0);

    std::string differs(DxfBinarySentinel);
    differs.back() = '\n';
    std::istringstream differsStream(differs + "0\nEOF\n");
    auto differsTokenizer = CreateDxfTokenizer(differsStream);
    EXPECT_NE(dynamic_cast<TDXFAsciiTokenizer*>(differsTokenizer.get()), nullptr);
    EXPECT_EQ(differsTokenizer->Position(), 0);
}

TEST(DXFTokenizer, BinaryValuesFollowTheirCodeClass)
{
    TBinaryBuilder binary;
    binary.Text(0, "XRECORD")
        .Value(40, 2.5)
        .Value(70, int16_t(-3))
        .Value(90, int32_t(70000))
        .Value(160, int64_t(1) << 40)
        .Value(290, uint8_t(1))
        .Value(450, int32_t(-123456))
        .Value(460, 0.25)
        .Value(1071, int32_t(99999))
        .Value(1070, int16_t(12))
        .Text(5, "2A")
        .Text(1000, "xdata");
    binary.Code(310).Raw(uint8_t(3)).Raw(uint8_t(0x00)).Raw(uint8_t(0xAB)).Raw(uint8_t(0x10));
    binary.Code(1004).Raw(uint8_t(0));
    binary.Text(0, "EOF");
    const TPairs expected{{0, "XRECORD"}, {40, "2.5"},   {70, "-3"},       {90, "70000"},
                          {160, "1099511627776"}, {290, "1"}, {450, "-123456"}, {460, "0.25"},
                          {1071, "99999"},  {1070, "12"},  {5, "2A"},        {1000, "xdata"},
                          {310, "00AB10"},  {1004, ""},    {0, "EOF"}};
    EXPECT_EQ(ReadAll(binary.Bytes), expected);
}

TEST(DXFTokenizer, R12BinaryHasOneByteCodesWithAnEscapeForWideOnes)
{
    TBinaryBuilder binary(true);
    binary.Text(0, "SECTION").Text(2, "ENTITIES").Value(10, 1.5).Value(62, int16_t(7));
    binary.Text(1001, "APP").Value(1040, 3.0).Text(0, "EOF");
    const TPairs expected{{0, "SECTION"}, {2, "ENTITIES"}, {10, "1.5"}, {62, "7"},
                          {1001, "APP"},  {1040, "3"},     {0, "EOF"}};
    EXPECT_EQ(ReadAll(binary.Bytes), expected);
}

// What our writers write, our tokenizers read back pair for pair, in both
// forms and through a code page.
template <typename TWriter>
TPairs WrittenAndRead(bool withSentinel)
{
    std::ostringstream out;
    TWriter writer(out);
    if (withSentinel)
        writer.WriteSentinel();
    writer.Encoding = "cp1252";
    writer.WriteString(0, "LINE");
    writer.WriteString(8, "Stra\xC3\x9F" "e \xE4\xB8\xAD");
    writer.WriteDouble(10, 1234567.125);
    writer.WriteInteger(62, 3);
    writer.WriteInteger(1, 42);
    writer.WriteInteger(1071, 70000);
    writer.WriteString(310, std::string(400, 'A'));
    writer.WriteEOF();
    std::istringstream in(out.str());
    auto tokenizer = CreateDxfTokenizer(in);
    tokenizer->SetCodePage("ANSI_1252");
    return ReadAll(*tokenizer);
}

TEST(DXFTokenizer, ReadsWhatTheWritersWrite)
{
    const std::string chunk(254, 'A');
    const TPairs text{{0, "LINE"}, {8, "Stra\xC3\x9F" "e \xE4\xB8\xAD"}, {10, "1234567.125"}, {62, "3"},
                      {1, "42"},   {1071, "70000"},  {310, std::string(400, 'A')}, {0, "EOF"}};
    EXPECT_EQ(WrittenAndRead<TDXFAsciiWriter>(false), text);
    TPairs binary = text;
    binary[6].second = chunk;
    binary.insert(binary.begin() + 7, {310, std::string(400 - chunk.size(), 'A')});
    EXPECT_EQ(WrittenAndRead<TDXFBinaryWriter>(true), binary);
}

// Runs the check over a fresh writer of each form and its stream.
template <typename TCheck>
void ForBothForms(const TCheck& check)
{
    std::ostringstream ascii;
    TDXFAsciiWriter asciiWriter(ascii);
    check(asciiWriter, ascii);
    std::ostringstream binary;
    TDXFBinaryWriter binaryWriter(binary);
    binaryWriter.WriteSentinel();
    check(binaryWriter, binary);
}

// A value with line breaks or a NUL stays one value when read back: it
// cannot end early and start groups of its own.
TEST(DXFTokenizer, WrittenValuesCannotInjectGroups)
{
    const std::string hostile = std::string("Note\r\n  0\r\nCIRCLE\n^J", 20) + std::string("\0  0\0", 5);
    const auto check = [&hostile](TDXFWriter& writer, const std::ostringstream& out) {
        writer.WriteString(0, "TEXT");
        writer.WriteString(1, hostile);
        writer.WriteString(8, hostile);
        writer.WriteString(1000, hostile);
        writer.WriteEOF();
        const TPairs pairs = ReadAll(out.str());
        ASSERT_EQ(pairs.size(), 5u);
        EXPECT_EQ(pairs[1].first, 1);
        EXPECT_EQ(pairs[1].second, "Note^M^J  0^M^JCIRCLE^J^ J^@  0^@");
        EXPECT_EQ(pairs[4], (std::pair<int32_t, std::string>{0, "EOF"}));
    };
    ForBothForms(check);
}

// The seed read back is the next handle even when it needs more than eight
// hexadecimal digits, in both forms.
TEST(DXFTokenizer, HandseedReadsBackAsTheNextHandle)
{
    const auto check = [](TDXFWriter& writer, const std::ostringstream& out) {
        writer.BeginHandseed();
        writer.SetLastHandle(0xABCDEF012);
        writer.WriteEOF();
        writer.FinishHandseed();
        const TPairs pairs = ReadAll(out.str());
        ASSERT_EQ(pairs.size(), 3u);
        EXPECT_EQ(pairs[0], (std::pair<int32_t, std::string>{9, "$HANDSEED"}));
        EXPECT_EQ(std::stoll(pairs[1].second, nullptr, 16), 0xABCDEF013);
    };
    ForBothForms(check);
}

// Every cut of a file reads as less than the whole file (so that its final
// EOF pair is missing or cut) or raises the reader's error: never the whole
// file, a crash or a hang.
TEST(DXFTokenizer, EveryCutOfAFileIsReadOrReported)
{
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        std::ostringstream out;
        std::unique_ptr<TDXFWriter> writer;
        if (binary)
            writer = std::make_unique<TDXFBinaryWriter>(out);
        else
            writer = std::make_unique<TDXFAsciiWriter>(out);
        writer->WriteSentinel();
        writer->WriteString(0, "LINE");
        writer->WriteString(8, "Kerb");
        writer->WriteDouble(10, 2500000.125);
        writer->WriteInteger(90, 70000);
        writer->WriteString(310, "00FF10");
        writer->WriteString(1071, "5");
        writer->WriteEOF();
        const std::string whole = out.str();
        const TPairs complete = ReadAll(whole);
        // The text form's last line end is optional.
        const size_t shortest = binary ? whole.size() : whole.size() - 2;
        for (size_t length = 0; length < shortest; ++length) {
            SCOPED_TRACE(length);
            try {
                EXPECT_NE(ReadAll(whole.substr(0, length)), complete);
            } catch (const EDXFFormatError& error) {
                EXPECT_LE(error.Offset, static_cast<int64_t>(length));
            }
        }
    }
}

struct TBrokenInput {
    const char* Name;
    std::string Bytes;
    const char* Message;
};

std::vector<TBrokenInput> BrokenInputs()
{
    TBinaryBuilder cutDouble;
    cutDouble.Text(0, "LINE").Code(10).Raw(uint16_t(0));
    TBinaryBuilder cutString;
    cutString.Text(0, "LINE").Code(8).Bytes += "LAYER-WITHOUT-END";
    TBinaryBuilder cutChunk;
    cutChunk.Code(310).Raw(uint8_t(200)).Raw(uint32_t(7));
    TBinaryBuilder cutCode;
    cutCode.Text(0, "LINE").Raw(uint8_t(8));
    TBinaryBuilder flippedCode;
    flippedCode.Text(0, "LINE").Text(0x4108, "0");
    TBinaryBuilder cutEscape(true);
    cutEscape.Text(0, "SECTION").Raw(uint8_t(255)).Raw(uint8_t(0xE8));
    return {
        {"AsciiCutAfterCodeLine", "  0\nSECTION\n  2\n", "The DXF file ended early at byte 16."},
        {"AsciiCodeIsNoNumber", "  0\nSECTION\nabc\nHEADER\n", "Line 3 of the DXF file (byte 12) holds no group code."},
        {"AsciiBlankCodeLine", "  0\nLINE\n\n  8\n0\n", "Line 3 of the DXF file (byte 9) holds no group code."},
        {"AsciiCodeIsAReal", "10.5\n1\n", "Line 1 of the DXF file (byte 0) holds no group code."},
        {"AsciiCodeOversized", "  0\nLINE\n99999999999\n1\n", "Line 3 of the DXF file (byte 9) holds no group code."},
        {"AsciiCodeOutOfRange", "  0\nLINE\n30000\n1\n", "Line 3 of the DXF file (byte 9) holds no group code."},
        {"BinaryCutInReal", cutDouble.Bytes, "The DXF file ended early at byte 33."},
        {"BinaryCutInText", cutString.Bytes, "The DXF file ended early at byte 48."},
        {"BinaryChunkLongerThanFile", cutChunk.Bytes, "The DXF file ended early at byte 29."},
        {"BinaryCutInCode", cutCode.Bytes, "The DXF file ended early at byte 30."},
        {"BinaryFlippedCode", flippedCode.Bytes, "The DXF file holds no group code at byte 29."},
        {"R12BinaryCutInWideCode", cutEscape.Bytes, "The DXF file ended early at byte 33."},
    };
}

class DXFTokenizerBroken : public testing::TestWithParam<TBrokenInput> {};

TEST_P(DXFTokenizerBroken, GivesItsMessage)
{
    const TBrokenInput& input = GetParam();
    try {
        ReadAll(input.Bytes);
        FAIL() << "the broken input was read as a whole file";
    } catch (const EDXFFormatError& error) {
        EXPECT_STREQ(error.what(), input.Message);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, DXFTokenizerBroken, testing::ValuesIn(BrokenInputs()),
                         [](const testing::TestParamInfo<TBrokenInput>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ordax
