#include "core/text/UUtf8Characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

std::vector<char32_t> Characters(std::string_view text)
{
    std::vector<char32_t> characters;
    for (size_t pos = 0; pos < text.size();)
        characters.push_back(NextUtf8Character(text, pos));
    return characters;
}

TEST(Utf8Characters, WellFormedSequencesDecode)
{
    EXPECT_EQ(Characters("A\xC3\x89\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<char32_t>{U'A', 0xC9, 0x20AC, 0x1F600}));
    EXPECT_TRUE(Characters("").empty());
}

TEST(Utf8Characters, BrokenBytesCountAsCharactersOfTheirOwnValue)
{
    struct TCase {
        const char* Name;
        std::string Text;
        std::vector<char32_t> Expected;
    };
    const TCase cases[] = {
        {"lone Latin-1 byte", "\xC9x", {0xC9, U'x'}},
        {"stray continuation", "\x80", {0x80}},
        {"truncated at the end", "\xE2\x82", {0xE2, 0x82}},
        {"interrupted sequence", "\xE2" "A\xAC", {0xE2, U'A', 0xAC}},
        {"overlong slash", "\xC0\xAF", {0xC0, 0xAF}},
        {"surrogate", "\xED\xA0\x80", {0xED, 0xA0, 0x80}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},
        {"five-byte lead", "\xF8\x88", {0xF8, 0x88}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Characters(c.Text), c.Expected) << c.Name;
}

} // namespace
} // namespace ordax
