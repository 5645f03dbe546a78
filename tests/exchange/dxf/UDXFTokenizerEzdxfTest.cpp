#include "core/model/UDXFGroupCodes.h"
#include "exchange/dxf/UDXFTokenizer.h"
#include "support/EzdxfFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace ordax {
namespace {

using TPairs = std::vector<std::pair<int32_t, std::string>>;

const char* const Releases[] = {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"};

// Reads a whole file as the HEADER reader does: the code page takes effect
// from $DWGCODEPAGE on. Binary chunks split into several pairs are joined,
// since writers choose their own chunk sizes.
TPairs ReadFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    auto tokenizer = CreateDxfTokenizer(stream);
    TPairs pairs;
    std::string release;
    int32_t code = 0;
    std::string_view value;
    while (tokenizer->ReadPair(code, value)) {
        if (!pairs.empty() && IsDxfBinaryChunkCode(code) && pairs.back().first == code)
            pairs.back().second += value;
        else
            pairs.emplace_back(code, std::string(value));
        if (pairs.size() < 2 || pairs[pairs.size() - 2].first != 9)
            continue;
        const std::string& variable = pairs[pairs.size() - 2].second;
        if (variable == "$ACADVER")
            release = pairs.back().second;
        // Files of release 2007 and later are UTF-8 whatever they name.
        if (variable == "$DWGCODEPAGE" && release < "AC1021")
            tokenizer->SetCodePage(value);
    }
    return pairs;
}

double Real(const std::string& text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

// Binary reals are handed on with the 15 significant digits of the text
// form; ezdxf writes every digit in its text files.
void ExpectSameNumber(double text, double binary)
{
    constexpr double FifteenDigits = 1e-14;
    EXPECT_NEAR(text, binary, FifteenDigits * std::max(1.0, std::abs(text)));
}

bool HasPair(const TPairs& pairs, int32_t code, const std::string& value)
{
    return std::find(pairs.begin(), pairs.end(), std::make_pair(code, value)) != pairs.end();
}

class DXFTokenizerEzdxf : public testing::Test {
protected:
    void SetUp() override { ORDAX_REQUIRE_EZDXF_FIXTURES(); }
    static std::string File(const std::string& name) { return test::TEzdxfFixtures::Get().File(name); }
};

TEST_F(DXFTokenizerEzdxf, TextAndBinaryFormsOfEveryReleaseGiveTheSamePairs)
{
    for (const std::string release : Releases) {
        SCOPED_TRACE(release);
        const TPairs text = ReadFile(File(release + ".dxf"));
        const TPairs binary = ReadFile(File(release + "-bin.dxf"));
        ASSERT_EQ(text.size(), binary.size());
        for (size_t i = 0; i < text.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(text[i].first, binary[i].first);
            if (IsDxfTextValueCode(text[i].first) || IsDxfBinaryChunkCode(text[i].first))
                EXPECT_EQ(text[i].second, binary[i].second);
            else
                ExpectSameNumber(Real(text[i].second), Real(binary[i].second));
        }
        ASSERT_FALSE(binary.empty());
        EXPECT_EQ(binary.back(), std::make_pair(0, std::string("EOF")));
    }
}

TEST_F(DXFTokenizerEzdxf, CodePageTextChunksAndWideNumbersArrive)
{
    std::string chunk;
    for (int byte = 0; byte < 200; ++byte) {
        static constexpr char Hex[] = "0123456789ABCDEF";
        chunk += Hex[byte >> 4];
        chunk += Hex[byte & 15];
    }
    for (const std::string release : Releases)
        for (const std::string form : {".dxf", "-bin.dxf"}) {
            SCOPED_TRACE(release + form);
            const TPairs pairs = ReadFile(File(release + form));
            EXPECT_TRUE(HasPair(pairs, 2, "Stra\xC3\x9F" "e"));
            EXPECT_TRUE(HasPair(pairs, 1, "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln"));
            EXPECT_TRUE(HasPair(pairs, 1000, "Gr\xC3\xBC\xC3\x9F" "e"));
            EXPECT_TRUE(HasPair(pairs, 1071, "70000"));
            if (release == "R12")
                continue;
            EXPECT_TRUE(HasPair(pairs, 310, chunk));
            EXPECT_TRUE(HasPair(pairs, 450, "-123456"));
            EXPECT_TRUE(HasPair(pairs, 460, "0.125"));
        }
}

} // namespace
} // namespace ordax
