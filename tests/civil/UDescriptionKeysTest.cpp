// Description keys: wildcard codes against the first word of a raw
// description, the full description built from the words, and the order of
// the key sets.

#include "civil/UDescriptionKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordax {
namespace {

std::unique_ptr<TDescriptionKey> Key(const std::string& code, const std::string& format = {},
                                     const std::string& layer = {})
{
    auto key = std::make_unique<TDescriptionKey>();
    key->Code = code;
    key->Format = format;
    key->Layer = layer;
    return key;
}

struct TMatchCase {
    const char* Name;
    const char* Code;
    const char* Raw;
    bool CaseSensitive;
    bool Expected;
};

class DescriptionKeyMatch : public testing::TestWithParam<TMatchCase> {};

TEST_P(DescriptionKeyMatch, CodeAgainstFirstWord)
{
    const TMatchCase& c = GetParam();
    EXPECT_EQ(Key(c.Code)->Matches(c.Raw, c.CaseSensitive), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionKeyMatch,
    testing::Values(TMatchCase{"StarTail", "MH*", "MH12 rim 101.5", true, true},
                    TMatchCase{"OtherCaseSensitive", "MH*", "mh12 rim", true, false},
                    TMatchCase{"OtherCaseInsensitive", "MH*", "mh12 rim", false, true},
                    TMatchCase{"NonAsciiInsensitive", "ÄB*", "äbc", false, true},
                    TMatchCase{"DigitOne", "MH#", "MH1", true, true},
                    TMatchCase{"DigitTwoTooMany", "MH#", "MH12", true, false},
                    TMatchCase{"DigitNotLetter", "MH#", "MHA", true, false},
                    TMatchCase{"LetterWildcards", "TR@@", "TREE", true, true},
                    TMatchCase{"LetterNotDigit", "TR@@", "TR12", true, false},
                    TMatchCase{"NeitherLetterNorDigit", "CP.1", "CP-1", true, true},
                    TMatchCase{"DotRefusesLetter", "CP.1", "CPX1", true, false},
                    TMatchCase{"LoneStar", "*", "anything at all", true, true},
                    TMatchCase{"EmptyRaw", "*", "", true, false},
                    TMatchCase{"BlankRaw", "*", "   ", true, false},
                    TMatchCase{"StarInside", "A*Z", "ABCZ", true, true},
                    TMatchCase{"StarInsideBacktracks", "A*BZ", "ABZBZ", true, true},
                    TMatchCase{"StarInsideMisses", "A*Z", "ABCZQ", true, false},
                    TMatchCase{"QuestionTakesOne", "A?C", "ABC", true, true},
                    TMatchCase{"QuestionNeedsOne", "AB?", "AB", true, false},
                    TMatchCase{"StarMatchesNothing", "AB*", "AB", true, true},
                    TMatchCase{"OnlyFirstWord", "RIM", "MH RIM", true, false},
                    TMatchCase{"LeadingSpaces", "MH", "   MH 5", true, true},
                    TMatchCase{"TabIsNoSeparator", "MH", "MH\t5", true, false},
                    TMatchCase{"QuotedFirstWord", "TREE?OAK", "\"TREE OAK\" 12", true, true}),
    [](const testing::TestParamInfo<TMatchCase>& info) { return std::string(info.param.Name); });

TEST(DescriptionKey, ManyStarsStayQuick)
{
    // Exponential backtracking would not finish.
    const std::string word(200, 'a');
    EXPECT_FALSE(Key("*a*a*a*a*a*a*a*a*a*a*a*a*b")->Matches(word, true));
}

struct TFormatCase {
    const char* Name;
    const char* Format;
    const char* Expected;
};

class DescriptionKeyFormat : public testing::TestWithParam<TFormatCase> {};

TEST_P(DescriptionKeyFormat, FullDescriptionOfMH12Rim)
{
    const TFormatCase& c = GetParam();
    EXPECT_EQ(Key("MH", c.Format)->FormatDescription("MH 12 rim"), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DescriptionKeyFormat,
                         testing::Values(TFormatCase{"WordAndWhole", "$1 $*", "12 MH 12 rim"},
                                         TFormatCase{"MissingWordGivesNothing", "Manhole $3", "Manhole"},
                                         TFormatCase{"TrailingDollarStays", "Rim $", "Rim $"},
                                         TFormatCase{"DollarLetterStays", "$x $0", "$x MH"},
                                         TFormatCase{"EmptyCopiesRaw", "", "MH 12 rim"},
                                         TFormatCase{"TrimmedResult", "  $2  ", "rim"}),
                         [](const testing::TestParamInfo<TFormatCase>& info) { return std::string(info.param.Name); });

TEST(DescriptionKeySetLibrary, FirstSetWinsAndMoveChangesTheOrder)
{
    TDescriptionKeySetLibrary library;
    TDescriptionKeySet* a = library.Add(std::make_unique<TDescriptionKeySet>("A"));
    TDescriptionKeySet* b = library.Add(std::make_unique<TDescriptionKeySet>("B"));
    TDescriptionKey* keyA = a->Add(Key("MH*", "", "LayerA"));
    TDescriptionKey* keyB = b->Add(Key("MH#", "", "LayerB"));
    EXPECT_EQ(library.FindMatch("MH1"), keyA);
    library.Move(1, 0);
    EXPECT_EQ(library.FindMatch("MH1"), keyB);
    EXPECT_EQ(library.FindMatch("TREE"), nullptr);

    library.CaseSensitive = false;
    EXPECT_EQ(library.FindMatch("mh1"), keyB);
    EXPECT_EQ(library.FindByName("a"), a);
    EXPECT_EQ(library.FindByName("C"), nullptr);

    TDescriptionKeySetLibrary copy;
    copy.Assign(library);
    EXPECT_FALSE(copy.CaseSensitive);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetSet(0)->Name, "B");
    ASSERT_NE(copy.FindMatch("MH1"), nullptr);
    EXPECT_NE(copy.FindMatch("MH1"), keyB);
    EXPECT_EQ(copy.FindMatch("MH1")->Layer, "LayerB");

    library.Delete(0);
    EXPECT_EQ(library.Count(), 1);
    library.Delete(5); // outside: ignored
    library.Move(0, 3);
    EXPECT_EQ(library.GetSet(0), a);
}

} // namespace
} // namespace ordax
