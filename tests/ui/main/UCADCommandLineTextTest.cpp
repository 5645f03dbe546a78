// The command line's text rules: readable line colours, the built-in aliases
// and their completion, and the parts of a suggestion entry.

#include "ui/main/UCADCommandLineText.h"

#include "commands/framework/UCommandLineInterface.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

constexpr int32_t White = 0xFFFFFF;
constexpr int32_t DarkGrey = 0x303030;
constexpr int32_t LightGrey = 0xC0C0C0;

TEST(CADCommandLineText, LineColoursStayReadableOnTheirBackground)
{
    struct TCase {
        const char* Name;
        int32_t Color;
        int32_t Background;
        int32_t Expected;
    };
    const TCase cases[] = {
        {"black on white is the text colour", 0, White, LightGrey},
        {"black on dark is the text colour", 0, DarkGrey, LightGrey},
        {"the default colour is the text colour", CommandLineDefaultColor, DarkGrey, LightGrey},
        {"red on white stays", 0x0000FF, White, 0x0000FF},
        {"navy on dark is lightened halfway to white", 0x800000, DarkGrey, 0xBF7F7F},
        {"green on dark is lightened", 0x008000, DarkGrey, 0x7FBF7F},
        {"a light colour on dark stays", 0x00FFFF, DarkGrey, 0x00FFFF},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadableLineColor(c.Color, c.Background, LightGrey), c.Expected);
    }
}

TEST(CADCommandLineText, AliasesResolveTrimmedAndInAnyCase)
{
    const TCommandAliases aliases = BuiltInCommandAliases();
    EXPECT_EQ(ResolveAlias(aliases, " u "), "UNDO");
    EXPECT_EQ(ResolveAlias(aliases, "z"), "ZOOM");
    EXPECT_EQ(ResolveAlias(aliases, "line"), "LINE");
}

TEST(CADCommandLineText, CompletionCollectsNamesBeforeValuesAndEachOnce)
{
    struct TCase {
        const char* Partial;
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        {"CL", {"CLEAR"}},
        {"z", {"Z", "ZOOM"}},
        {"  ", {}},
        {"Q", {}},
    };
    const TCommandAliases aliases = BuiltInCommandAliases();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Partial);
        EXPECT_EQ(AliasCandidates(aliases, c.Partial), c.Expected);
    }
}

TEST(CADCommandLineText, CommaTextQuotesItemsWithBlanksCommasOrQuotes)
{
    EXPECT_EQ(CommaText({"Z", "ZOOM"}), "Z,ZOOM");
    EXPECT_EQ(CommaText({"A B", "C,D", "E\"F"}), "\"A B\",\"C,D\",\"E\"\"F\"");
}

TEST(CADCommandLineText, SuggestionEntriesSplitAtTheFirstTwoBars)
{
    const TSuggestionParts full = SplitSuggestion("LINE|L|Draws lines | segments");
    EXPECT_EQ(full.Name, "LINE");
    EXPECT_EQ(full.Aliases, "L");
    EXPECT_EQ(full.Description, "Draws lines | segments");
    const TSuggestionParts bare = SplitSuggestion("no bars here");
    EXPECT_EQ(bare.Name, "");
    EXPECT_EQ(bare.Description, "no bars here");
}

} // namespace
} // namespace ordax
