#include "core/text/UMTextInPlaceEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace ordax;

namespace {

// The caret geometry the canvas hands over, made by hand: every visible item
// is CharWidth wide, a break has no width at its line's end, lines are
// LinePitch apart and LineHeight high; a line also ends after `wrapAfter`
// slots (0: only at breaks), as a wrapped line would.
constexpr double CharWidth = 10.0;
constexpr double LinePitch = 20.0;
constexpr double LineHeight = 15.0;

struct TLayout {
    TMTextCaretSlotArray Slots;
    TMTextCaretLineArray Lines;
};

TLayout MonoLayout(const TMTextDocument& document, int32_t wrapAfter = 0)
{
    TLayout layout;
    const auto newLine = [&layout] {
        TMTextCaretLine line;
        line.Top = LinePitch * static_cast<double>(layout.Lines.size());
        line.Baseline = line.Top + 12.0;
        line.Bottom = line.Top + LineHeight;
        line.FirstSlot = static_cast<int32_t>(layout.Slots.size());
        layout.Lines.push_back(line);
    };
    newLine();
    for (int32_t i = 0; i < document.Count(); ++i) {
        const int32_t kind = document.GetItem(i).Kind;
        if (kind == mtiCode)
            continue;
        const bool isBreak = kind == mtiParaBreak || kind == mtiColumnBreak;
        if (!isBreak && wrapAfter > 0 && layout.Lines.back().SlotCount == wrapAfter)
            newLine();
        TMTextCaretLine& line = layout.Lines.back();
        TMTextCaretSlot slot;
        slot.Index = static_cast<int32_t>(layout.Slots.size());
        slot.Line = static_cast<int32_t>(layout.Lines.size()) - 1;
        slot.Left = line.Right;
        slot.Right = line.Right + (isBreak ? 0.0 : CharWidth);
        line.Right = slot.Right;
        ++line.SlotCount;
        layout.Slots.push_back(slot);
        if (isBreak)
            newLine();
    }
    return layout;
}

void Lay(TMTextInPlaceEditor& editor, int32_t wrapAfter = 0)
{
    const TLayout layout = MonoLayout(editor.Document(), wrapAfter);
    editor.SetLayout(layout.Slots, layout.Lines);
}

void Select(TMTextInPlaceEditor& editor, int32_t anchor, int32_t caret)
{
    editor.SetCaret(anchor, false);
    editor.SetCaret(caret, true);
}

using TEditorAction = std::function<void(TMTextInPlaceEditor&)>;

template <class TCase>
std::string CaseName(const ::testing::TestParamInfo<TCase>& info)
{
    return info.param.name;
}

} // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

TEST(MTextInPlaceEditorTest, StartsAtTheEndWithoutSelectionAndUnmodified)
{
    TMTextInPlaceEditor editor("abc", "Arial");
    EXPECT_EQ(editor.Caret(), 3);
    EXPECT_EQ(editor.Anchor(), 3);
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(editor.GetMText(), "abc");
    EXPECT_EQ(editor.GetFontName(), "Arial");
}

TEST(MTextInPlaceEditorTest, ARespelledTextIsNotAModification)
{
    // The document writes the two groups as one; only real edits count.
    TMTextInPlaceEditor editor(R"({\H2;a}{\H2;b})", "Arial");
    EXPECT_EQ(editor.GetMText(), R"({\H2;ab})");
    EXPECT_FALSE(editor.IsModified());
    editor.InsertText("x");
    EXPECT_TRUE(editor.IsModified());
    editor.Undo();
    EXPECT_FALSE(editor.IsModified());
}

// ---------------------------------------------------------------------------
// Typing
// ---------------------------------------------------------------------------

struct TypingCase {
    const char* name;
    std::string text;
    int32_t anchor;
    int32_t caret;
    std::string typed;
    std::string expected;
    int32_t expectedCaret;
};

class MTextEditorTypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(MTextEditorTypingTest, GivesTheExactMText)
{
    const TypingCase& c = GetParam();
    TMTextInPlaceEditor editor(c.text, "Arial");
    Select(editor, c.anchor, c.caret);
    editor.InsertText(c.typed);
    EXPECT_EQ(editor.GetMText(), c.expected);
    EXPECT_EQ(editor.Caret(), c.expectedCaret);
    EXPECT_FALSE(editor.HasSelection());
}

INSTANTIATE_TEST_SUITE_P(
    MTextInPlaceEditor, MTextEditorTypingTest,
    ::testing::Values(
        TypingCase{"IntoEmptyText", "", 0, 0, "abc", "abc", 3},
        TypingCase{"TakesTheFormattingBefore", R"({\H2;ab}c)", 1, 1, "x", R"({\H2;axb}c)", 2},
        TypingCase{"AtARunEndTakesTheRunBefore", R"({\H2;ab}c)", 2, 2, "x", R"({\H2;abx}c)", 3},
        TypingCase{"AtTheStartTakesTheFormattingAfter", R"({\H2;ab}c)", 0, 0, "x", R"({\H2;xab}c)", 1},
        TypingCase{"ABreakLendsNoFormatting", R"(a\P{\Lb})", 2, 2, "x", R"(a\P{\Lxb})", 3},
        TypingCase{"ReplacesTheSelection", "hello", 1, 4, "X", "hXo", 2},
        TypingCase{"LineEndsBecomeOneBreakEach", "", 0, 0, "a\r\nb\rc\nd", R"(a\Pb\Pc\Pd)", 7},
        TypingCase{"TabsAndCodeCharactersAreEscaped", "", 0, 0, "a\tb\\{}", R"(a^Ib\\\{\})", 6},
        TypingCase{"ControlCharactersAreDropped", "", 0, 0, "a\x01\x1F" "b", "ab", 2},
        TypingCase{"MultibyteCharactersAreOneItemEach", "", 0, 0, "é°", "é°", 2},
        TypingCase{"NothingForEmptyText", "ab", 1, 1, "", "ab", 1}),
    CaseName<TypingCase>);

TEST(MTextInPlaceEditorTest, CarriageReturnLineFeedIsOneParagraphBreak)
{
    TMTextInPlaceEditor editor("", "Arial");
    editor.InsertText("a\r\nb");
    ASSERT_EQ(editor.Document().Count(), 3);
    EXPECT_EQ(editor.Document().GetItem(0).Text, "a");
    EXPECT_EQ(editor.Document().GetItem(1).Kind, mtiParaBreak);
    EXPECT_EQ(editor.Document().GetItem(2).Text, "b");
    EXPECT_EQ(editor.Document().ParagraphCount(), 2);
}

TEST(MTextInPlaceEditorTest, InsertsSymbolsStacksAndColumnBreaks)
{
    TMTextInPlaceEditor editor("ab", "Arial");
    editor.SetCaret(1, false);
    editor.InsertColumnBreak();
    EXPECT_EQ(editor.GetMText(), R"(a\Nb)");
    EXPECT_EQ(editor.Caret(), 2);

    editor.DocEnd(false);
    editor.InsertSymbol("\u00B0", "%%d");
    editor.InsertStack("1", "2", '/');
    EXPECT_EQ(editor.GetMText(), R"(a\Nb%%d\S1/2;)");

    // Inserted items take the formatting of the text around them.
    TMTextInPlaceEditor formatted(R"({\C1;ab})", "Arial");
    formatted.InsertStack("3", "4", '#');
    formatted.InsertSymbol("\u00B1", "%%p");
    EXPECT_EQ(formatted.GetMText(), R"({\C1;ab\S3#4;%%p})");
}

TEST(MTextInPlaceEditorTest, StackedFractionPartsReadBackAsTyped)
{
    // A separator in the top part is escaped; a ";" would end the code early
    // and is left out; an unknown type becomes the horizontal bar.
    TMTextInPlaceEditor editor("", "Arial");
    editor.InsertStack("1/4", "2;x", '#');
    EXPECT_EQ(editor.GetMText(), R"(\S1\/4#2x;)");
    editor.InsertStack("5", "8", 'x');
    EXPECT_EQ(editor.GetMText(), R"(\S1\/4#2x;\S5/8;)");
    editor.SelectAll();
    EXPECT_EQ(editor.GetSelectedText(), "1/4/2x5/8");

    // Undo and redo reload the text: the fractions come back the same.
    editor.Undo();
    editor.Redo();
    editor.SelectAll();
    EXPECT_EQ(editor.GetSelectedText(), "1/4/2x5/8");
    EXPECT_EQ(editor.Document().GetItem(0).StackTop, "1/4");
    EXPECT_EQ(editor.Document().GetItem(0).StackBottom, "2x");
}

// ---------------------------------------------------------------------------
// Deleting
// ---------------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    std::string text;
    int32_t anchor;
    int32_t caret;
    TEditorAction action;
    std::string expected;
    int32_t expectedCaret;
};

class MTextEditorDeleteTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(MTextEditorDeleteTest, GivesTheExactMText)
{
    const DeleteCase& c = GetParam();
    TMTextInPlaceEditor editor(c.text, "Arial");
    Select(editor, c.anchor, c.caret);
    c.action(editor);
    EXPECT_EQ(editor.GetMText(), c.expected);
    EXPECT_EQ(editor.Caret(), c.expectedCaret);
    EXPECT_FALSE(editor.HasSelection());
}

const TEditorAction Backspace = [](TMTextInPlaceEditor& e) { e.Backspace(); };
const TEditorAction Delete = [](TMTextInPlaceEditor& e) { e.DeleteForward(); };
const TEditorAction CtrlBackspace = [](TMTextInPlaceEditor& e) { e.DeleteWordLeft(); };
const TEditorAction CtrlDelete = [](TMTextInPlaceEditor& e) { e.DeleteWordRight(); };

INSTANTIATE_TEST_SUITE_P(
    MTextInPlaceEditor, MTextEditorDeleteTest,
    ::testing::Values(
        DeleteCase{"BackspaceAtARunEnd", R"({\H2;ab}cd)", 2, 2, Backspace, R"({\H2;a}cd)", 1},
        DeleteCase{"DeleteAtARunEnd", R"({\H2;ab}cd)", 2, 2, Delete, R"({\H2;ab}d)", 2},
        DeleteCase{"BackspaceJoinsParagraphs", R"(ab\Pcd)", 3, 3, Backspace, "abcd", 2},
        DeleteCase{"DeleteJoinsParagraphs", R"(ab\Pcd)", 2, 2, Delete, "abcd", 2},
        DeleteCase{"JoiningKeepsTheNextParagraphsCodes", R"(a\P\pxqc;b\Pc)", 2, 2, Backspace,
                   R"(ab\P\pxqc;c)", 1},
        DeleteCase{"BackspaceAfterACodeTakesTheCharacterBeforeIt", R"(a\Xb)", 2, 2, Backspace, "b", 0},
        DeleteCase{"BackspaceAfterACharacterLeavesTheCode", R"(a\Xb)", 3, 3, Backspace, R"(a\X)", 2},
        DeleteCase{"DeleteTakesTheCodeBeforeTheCharacter", R"(a\Xb)", 1, 1, Delete, "a", 1},
        DeleteCase{"BackspaceDeletesTheSelection", "abcd", 1, 3, Backspace, "ad", 1},
        DeleteCase{"DeleteDeletesTheSelection", "abcd", 3, 1, Delete, "ad", 1},
        DeleteCase{"CtrlBackspaceDeletesTheWord", "foo, bar", 8, 8, CtrlBackspace, "foo, ", 5},
        DeleteCase{"CtrlBackspaceDeletesPunctuationAlone", "foo, bar", 4, 4, CtrlBackspace, "foo bar", 3},
        DeleteCase{"CtrlDeleteDeletesTheWord", "foo, bar", 0, 0, CtrlDelete, ", bar", 0},
        DeleteCase{"CtrlDeleteDeletesTheWordAndItsBlanks", "foo  bar", 0, 0, CtrlDelete, "bar", 0},
        DeleteCase{"CtrlDeleteDeletesABreak", R"(ab\Pcd)", 2, 2, CtrlDelete, "abcd", 2}),
    CaseName<DeleteCase>);

TEST(MTextInPlaceEditorTest, DeletingAtTheEdgesChangesNothing)
{
    TMTextInPlaceEditor editor("ab", "Arial");
    int32_t changes = 0;
    editor.OnChange = [&changes](TMTextInPlaceEditor&) { ++changes; };
    editor.DeleteForward();
    editor.DocStart(false);
    editor.Backspace();
    editor.DeleteWordLeft();
    EXPECT_EQ(editor.GetMText(), "ab");
    EXPECT_EQ(changes, 0);
    editor.Undo(); // nothing was recorded
    EXPECT_EQ(editor.GetMText(), "ab");
    EXPECT_EQ(changes, 0);
}

// ---------------------------------------------------------------------------
// Caret movement without a layout
// ---------------------------------------------------------------------------

struct MoveStep {
    TEditorAction action;
    int32_t caret;
    int32_t anchor;
};

struct MoveCase {
    const char* name;
    std::string text;
    int32_t start;
    std::vector<MoveStep> steps;
};

class MTextEditorMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MTextEditorMoveTest, PlacesTheCaret)
{
    const MoveCase& c = GetParam();
    TMTextInPlaceEditor editor(c.text, "Arial");
    editor.SetCaret(c.start, false);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        c.steps[i].action(editor);
        EXPECT_EQ(editor.Caret(), c.steps[i].caret) << "step " << i;
        EXPECT_EQ(editor.Anchor(), c.steps[i].anchor) << "step " << i;
    }
}

const TEditorAction Left = [](TMTextInPlaceEditor& e) { e.MoveLeft(false); };
const TEditorAction Right = [](TMTextInPlaceEditor& e) { e.MoveRight(false); };
const TEditorAction ShiftLeft = [](TMTextInPlaceEditor& e) { e.MoveLeft(true); };
const TEditorAction ShiftRight = [](TMTextInPlaceEditor& e) { e.MoveRight(true); };
const TEditorAction CtrlLeft = [](TMTextInPlaceEditor& e) { e.WordLeft(false); };
const TEditorAction CtrlRight = [](TMTextInPlaceEditor& e) { e.WordRight(false); };
const TEditorAction CtrlShiftLeft = [](TMTextInPlaceEditor& e) { e.WordLeft(true); };
const TEditorAction Home = [](TMTextInPlaceEditor& e) { e.LineStart(false); };
const TEditorAction End = [](TMTextInPlaceEditor& e) { e.LineEnd(false); };
const TEditorAction ShiftEnd = [](TMTextInPlaceEditor& e) { e.LineEnd(true); };
const TEditorAction CtrlHome = [](TMTextInPlaceEditor& e) { e.DocStart(false); };
const TEditorAction CtrlShiftEnd = [](TMTextInPlaceEditor& e) { e.DocEnd(true); };
const TEditorAction Up = [](TMTextInPlaceEditor& e) { e.LineUp(false); };
const TEditorAction Down = [](TMTextInPlaceEditor& e) { e.LineDown(false); };
const TEditorAction ShiftDown = [](TMTextInPlaceEditor& e) { e.LineDown(true); };

INSTANTIATE_TEST_SUITE_P(
    MTextInPlaceEditor, MTextEditorMoveTest,
    ::testing::Values(
        // Items: a, preserved code, b.
        MoveCase{"ArrowsStepOverPreservedCodes", R"(a\Xb)", 3,
                 {{Left, 2, 2}, {Left, 0, 0}, {Right, 1, 1}, {Right, 3, 3}, {Right, 3, 3}}},
        MoveCase{"ShiftArrowsExtendAndArrowsCollapse", "abcd", 1,
                 {{ShiftRight, 2, 1}, {ShiftRight, 3, 1}, {Left, 1, 1},
                  {ShiftRight, 2, 1}, {Right, 2, 2}, {ShiftLeft, 1, 2}}},
        // f o o , _ b a r: punctuation is a class of its own.
        MoveCase{"CtrlArrowsMoveByWord", "foo, bar", 7,
                 {{CtrlLeft, 5, 5}, {CtrlLeft, 3, 3}, {CtrlLeft, 0, 0}, {CtrlRight, 3, 3},
                  {CtrlRight, 5, 5}, {CtrlRight, 8, 8}}},
        MoveCase{"CtrlArrowsStopAtBreaks", R"(ab\Pcd)", 5,
                 {{CtrlLeft, 3, 3}, {CtrlLeft, 2, 2}, {CtrlLeft, 0, 0}, {CtrlRight, 2, 2},
                  {CtrlRight, 3, 3}, {CtrlShiftLeft, 2, 3}}},
        MoveCase{"CtrlArrowsTakeOneBreakAtATime", R"(a\P\Pb)", 3,
                 {{CtrlLeft, 2, 2}, {CtrlLeft, 1, 1}, {CtrlLeft, 0, 0}, {CtrlRight, 1, 1},
                  {CtrlRight, 2, 2}, {CtrlRight, 3, 3}}},
        // a b | c d | e f: without a layout Home and End keep to the paragraph.
        MoveCase{"HomeAndEndWithoutALayout", R"(ab\Pcd\Pef)", 4,
                 {{Home, 3, 3}, {End, 5, 5}, {Home, 3, 3}, {ShiftEnd, 5, 3}, {CtrlHome, 0, 0},
                  {End, 2, 2}, {CtrlShiftEnd, 8, 2}}},
        MoveCase{"UpAndDownNeedALayout", R"(ab\Pcd)", 1, {{Up, 1, 1}, {Down, 1, 1}}}),
    CaseName<MoveCase>);

TEST(MTextInPlaceEditorTest, CaretPlacementClampsToTheText)
{
    TMTextInPlaceEditor editor("abc", "Arial");
    editor.SetCaret(-4, false);
    EXPECT_EQ(editor.Caret(), 0);
    editor.SetCaret(99, true);
    EXPECT_EQ(editor.Caret(), 3);
    EXPECT_EQ(editor.Anchor(), 0);
}

// ---------------------------------------------------------------------------
// Caret movement along a layout
// ---------------------------------------------------------------------------

// a b c d / e f ¶ / g h: the first paragraph is wrapped after four items.
MoveCase WrappedCase(const char* name, int32_t start, std::vector<MoveStep> steps)
{
    return MoveCase{name, R"(abcdef\Pgh)", start, std::move(steps)};
}

class MTextEditorLayoutMoveTest : public MTextEditorMoveTest {};

TEST_P(MTextEditorLayoutMoveTest, PlacesTheCaret)
{
    const MoveCase& c = GetParam();
    TMTextInPlaceEditor editor(c.text, "Arial");
    Lay(editor, 4);
    editor.SetCaret(c.start, false);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        c.steps[i].action(editor);
        EXPECT_EQ(editor.Caret(), c.steps[i].caret) << "step " << i;
        EXPECT_EQ(editor.Anchor(), c.steps[i].anchor) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    MTextInPlaceEditor, MTextEditorLayoutMoveTest,
    ::testing::Values(
        // Home on a wrapped line goes to its first character, not the paragraph's.
        WrappedCase("HomeOnAWrappedLine", 5, {{Home, 4, 4}}),
        WrappedCase("EndStopsBeforeTheBreak", 4, {{End, 6, 6}}),
        WrappedCase("EndOfAWrappedLineIsAfterItsLastCharacter", 1, {{End, 4, 4}}),
        WrappedCase("EndOfTheLastLine", 7, {{End, 9, 9}}),
        // Vertical moves keep the x where they started (20, before c).
        WrappedCase("UpAndDownKeepTheColumn", 2,
                    {{Down, 6, 6}, {Down, 9, 9}, {Up, 6, 6}, {Up, 2, 2}, {Up, 0, 0}, {Down, 6, 6}}),
        WrappedCase("AHorizontalMoveForgetsTheColumn", 2, {{Down, 6, 6}, {Left, 5, 5}, {Down, 8, 8}}),
        WrappedCase("UpFromTheFirstLineGoesToTheStart", 3, {{Up, 0, 0}}),
        WrappedCase("DownFromTheLastLineGoesToTheEnd", 7, {{Down, 9, 9}}),
        WrappedCase("ShiftDownExtends", 1, {{ShiftDown, 5, 1}})),
    CaseName<MoveCase>);

// ---------------------------------------------------------------------------
// Word and whole-text selection
// ---------------------------------------------------------------------------

struct WordCase {
    const char* name;
    int32_t pos;
    int32_t anchor;
    int32_t caret;
};

class MTextEditorSelectWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(MTextEditorSelectWordTest, SelectsTheRunOfOneClass)
{
    // f o o , _ b a r ¶ q u x
    TMTextInPlaceEditor editor(R"(foo, bar\Pqux)", "Arial");
    const WordCase& c = GetParam();
    editor.SelectWordAt(c.pos);
    EXPECT_EQ(editor.Anchor(), c.anchor);
    EXPECT_EQ(editor.Caret(), c.caret);
}

INSTANTIATE_TEST_SUITE_P(MTextInPlaceEditor, MTextEditorSelectWordTest,
                         ::testing::Values(WordCase{"Word", 1, 0, 3},
                                           WordCase{"Punctuation", 3, 3, 4},
                                           WordCase{"Blanks", 4, 4, 5},
                                           WordCase{"BreakPlacesTheCaretOnly", 8, 8, 8},
                                           WordCase{"AtTheEndTheLastWord", 12, 9, 12},
                                           WordCase{"BeforeTheStartTheFirstWord", -5, 0, 3}),
                         CaseName<WordCase>);

TEST(MTextInPlaceEditorTest, SelectAllAndTheSelectedText)
{
    // Tab, break, stacked fraction (always shown with "/") and a preserved code.
    TMTextInPlaceEditor editor(R"(a^Ib\P\S1#2;\Xc)", "Arial");
    editor.SetCaret(2, false);
    EXPECT_EQ(editor.GetSelectedText(), "");
    editor.SelectAll();
    EXPECT_EQ(editor.Anchor(), 0);
    EXPECT_EQ(editor.Caret(), 7);
    EXPECT_EQ(editor.GetSelectedText(), "a\tb\r\n1/2c");
}

// ---------------------------------------------------------------------------
// Hit testing, caret geometry and selection spans on a hand-made layout
// ---------------------------------------------------------------------------

namespace {

// a b ¶ / c d, with characters of different widths:
//   line 0 (y 0..15): a 0..8, b 8..20, break at 20
//   line 1 (y 20..35): c 0..10, d 10..30
TMTextInPlaceEditor HandLaidEditor()
{
    TMTextInPlaceEditor editor(R"(ab\Pcd)", "Arial");
    const TMTextCaretSlotArray slots = {
        {0, 0, 0.0, 8.0}, {1, 0, 8.0, 20.0}, {2, 0, 20.0, 20.0}, {3, 1, 0.0, 10.0}, {4, 1, 10.0, 30.0}};
    const TMTextCaretLineArray lines = {{0.0, 12.0, 15.0, 0.0, 20.0, 0, 3},
                                        {20.0, 32.0, 35.0, 0.0, 30.0, 3, 2}};
    editor.SetLayout(slots, lines);
    return editor;
}

} // namespace

struct HitCase {
    const char* name;
    double x;
    double y;
    int32_t expected;
};

class MTextEditorHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(MTextEditorHitTest, FindsTheNearestCaretPosition)
{
    const TMTextInPlaceEditor editor = HandLaidEditor();
    const HitCase& c = GetParam();
    EXPECT_EQ(editor.HitTest(c.x, c.y), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    MTextInPlaceEditor, MTextEditorHitTest,
    ::testing::Values(HitCase{"LeftOfTheMiddleIsBefore", 3.9, 5.0, 0},
                      HitCase{"OnTheMiddleIsAfter", 4.0, 5.0, 1},
                      HitCase{"RightOfTheMiddleIsAfter", 13.0, 5.0, 1},
                      HitCase{"LineEndIsBeforeTheBreak", 19.0, 5.0, 2},
                      HitCase{"FarRightOfABrokenLine", 100.0, 5.0, 2},
                      HitCase{"FarRightOfTheLastLine", 100.0, 25.0, 5},
                      HitCase{"LeftOfALine", -10.0, 25.0, 3},
                      HitCase{"BelowTheText", 12.0, 100.0, 4},
                      HitCase{"AboveTheText", 12.0, -50.0, 1},
                      HitCase{"ATieGoesToTheFirstLine", 5.0, 17.5, 1},
                      HitCase{"HorizontalDistanceDecidesBetweenLines", 25.0, 17.5, 5},
                      // Line 0 is 1 above and 40 aside (4 + 40), line 1 is 4
                      // below and 30 aside (16 + 30): vertical distance weighs four times.
                      HitCase{"VerticalDistanceWeighsFourTimes", 60.0, 16.0, 2}),
    CaseName<HitCase>);

TEST(MTextInPlaceEditorTest, MouseClicksAndDragsPlaceTheCaret)
{
    TMTextInPlaceEditor editor = HandLaidEditor();
    editor.MoveToPoint(9.0, 5.0, false);
    EXPECT_EQ(editor.Caret(), 1);
    EXPECT_FALSE(editor.HasSelection());
    editor.MoveToPoint(12.0, 25.0, true); // dragging
    EXPECT_EQ(editor.Anchor(), 1);
    EXPECT_EQ(editor.Caret(), 4);
    EXPECT_EQ(editor.GetSelectedText(), "b\r\nc");

    TMTextInPlaceEditor unlaid("abc", "Arial");
    EXPECT_FALSE(unlaid.HasLayout());
    EXPECT_EQ(unlaid.HitTest(0.0, 0.0), 3);
}

struct CaretGeometryCase {
    const char* name;
    int32_t caret;
    int32_t line;
    double x;
};

class MTextEditorCaretGeometryTest : public ::testing::TestWithParam<CaretGeometryCase> {};

TEST_P(MTextEditorCaretGeometryTest, StandsOnTheSlotOfTheNextItem)
{
    TMTextInPlaceEditor editor = HandLaidEditor();
    const CaretGeometryCase& c = GetParam();
    editor.SetCaret(c.caret, false);
    double x = -1.0;
    EXPECT_EQ(editor.GetCaretPosition(x), c.line);
    EXPECT_DOUBLE_EQ(x, c.x);
    double top = -1.0;
    double bottom = -1.0;
    ASSERT_TRUE(editor.GetCaretGeometry(x, top, bottom));
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(top, c.line == 0 ? 0.0 : 20.0);
    EXPECT_DOUBLE_EQ(bottom, c.line == 0 ? 15.0 : 35.0);
}

INSTANTIATE_TEST_SUITE_P(MTextInPlaceEditor, MTextEditorCaretGeometryTest,
                         ::testing::Values(CaretGeometryCase{"Start", 0, 0, 0.0},
                                           CaretGeometryCase{"BetweenCharacters", 1, 0, 8.0},
                                           CaretGeometryCase{"BeforeTheBreak", 2, 0, 20.0},
                                           CaretGeometryCase{"AfterTheBreak", 3, 1, 0.0},
                                           CaretGeometryCase{"AfterTheLastCharacter", 5, 1, 30.0}),
                         CaseName<CaretGeometryCase>);

TEST(MTextInPlaceEditorTest, CaretGeometryAtTheEdgesOfALayout)
{
    // After a final break the caret stands at the start of the empty last line.
    TMTextInPlaceEditor broken(R"(ab\P)", "Arial");
    broken.SetLayout({{0, 0, 0.0, 10.0}, {1, 0, 10.0, 20.0}, {2, 0, 20.0, 20.0}},
                     {{0.0, 12.0, 15.0, 0.0, 20.0, 0, 3}, {20.0, 32.0, 35.0, 5.0, 5.0, 3, 0}});
    double x = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    ASSERT_TRUE(broken.GetCaretGeometry(x, top, bottom));
    EXPECT_DOUBLE_EQ(x, 5.0);
    EXPECT_DOUBLE_EQ(top, 20.0);
    EXPECT_DOUBLE_EQ(bottom, 35.0);

    // An empty text has a line but no slots.
    TMTextInPlaceEditor empty("", "Arial");
    empty.SetLayout({}, {{0.0, 12.0, 15.0, 7.0, 7.0, 0, 0}});
    EXPECT_EQ(empty.GetCaretPosition(x), 0);
    EXPECT_DOUBLE_EQ(x, 7.0);

    // Without a layout there is no caret to draw.
    TMTextInPlaceEditor unlaid("ab", "Arial");
    EXPECT_EQ(unlaid.GetCaretPosition(x), -1);
    x = top = bottom = 9.0;
    EXPECT_FALSE(unlaid.GetCaretGeometry(x, top, bottom));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(bottom, 0.0);

    // A slot that names a line the host did not give is no caret line.
    TMTextInPlaceEditor stray("a", "Arial");
    stray.SetLayout({{0, 7, 0.0, 10.0}}, {{0.0, 12.0, 15.0, 0.0, 10.0, 0, 1}});
    stray.SetCaret(0, false);
    EXPECT_FALSE(stray.GetCaretGeometry(x, top, bottom));
    stray.LineDown(false);
    EXPECT_EQ(stray.Caret(), 1);
}

struct SpanCase {
    const char* name;
    int32_t anchor;
    int32_t caret;
    TMTextSelectionSpanArray expected;
};

class MTextEditorSelectionSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(MTextEditorSelectionSpanTest, HighlightsEachLine)
{
    TMTextInPlaceEditor editor = HandLaidEditor();
    const SpanCase& c = GetParam();
    Select(editor, c.anchor, c.caret);
    const TMTextSelectionSpanArray spans = editor.GetSelectionSpans();
    ASSERT_EQ(spans.size(), c.expected.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].Line, c.expected[i].Line) << "span " << i;
        EXPECT_DOUBLE_EQ(spans[i].Left, c.expected[i].Left) << "span " << i;
        EXPECT_DOUBLE_EQ(spans[i].Right, c.expected[i].Right) << "span " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    MTextInPlaceEditor, MTextEditorSelectionSpanTest,
    ::testing::Values(SpanCase{"NoSelection", 1, 1, {}},
                      SpanCase{"WithinALine", 0, 2, {{0, 0.0, 20.0}}},
                      // The selected break shows 0.3 of the line height (15) past the line end.
                      SpanCase{"AcrossAParagraphEnd", 4, 1, {{0, 8.0, 24.5}, {1, 0.0, 10.0}}},
                      SpanCase{"EverythingBackwards", 5, 0, {{0, 0.0, 24.5}, {1, 0.0, 30.0}}}),
    CaseName<SpanCase>);

TEST(MTextInPlaceEditorTest, SelectionSpansFollowVisibleItemsAndWrappedLines)
{
    // Preserved codes have no slot: b is the second slot.
    TMTextInPlaceEditor coded(R"(a\Xbc)", "Arial");
    Lay(coded);
    Select(coded, 1, 3);
    TMTextSelectionSpanArray spans = coded.GetSelectionSpans();
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_DOUBLE_EQ(spans[0].Left, 10.0);
    EXPECT_DOUBLE_EQ(spans[0].Right, 20.0);

    TMTextInPlaceEditor wrapped(R"(abcdef\Pgh)", "Arial");
    Lay(wrapped, 4);
    wrapped.SelectAll();
    spans = wrapped.GetSelectionSpans();
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[1].Line, 1);
    EXPECT_DOUBLE_EQ(spans[0].Right, 40.0);
    EXPECT_DOUBLE_EQ(spans[1].Right, 20.0 + 0.3 * LineHeight);
    EXPECT_DOUBLE_EQ(spans[2].Right, 20.0);

    // A layout that is behind the text highlights only what it knows.
    wrapped.DocEnd(false);
    wrapped.InsertText("ijk");
    wrapped.SelectAll();
    EXPECT_EQ(wrapped.GetSelectionSpans().size(), 3u);

    TMTextInPlaceEditor unlaid("ab", "Arial");
    unlaid.SelectAll();
    EXPECT_TRUE(unlaid.GetSelectionSpans().empty());
}

// ---------------------------------------------------------------------------
// Character formatting
// ---------------------------------------------------------------------------

namespace {

// The canvas's Ctrl+B, Ctrl+I and Ctrl+U.
void CtrlB(TMTextInPlaceEditor& editor) { editor.SetBold(!editor.IsBold()); }
void CtrlI(TMTextInPlaceEditor& editor) { editor.SetItalic(!editor.IsItalic()); }
void CtrlU(TMTextInPlaceEditor& editor) { editor.SetUnderline(!editor.GetInsertionProps().Underline); }

} // namespace

TEST(MTextInPlaceEditorTest, BoldOnASelectionChangesOnlyCharactersTabsAndFractions)
{
    TMTextInPlaceEditor editor(R"(a^Ib\P\S1/2;\Xc)", "Arial");
    editor.SelectAll();
    CtrlB(editor);
    EXPECT_EQ(editor.GetMText(),
              R"({\fArial|b1|i0;a^Ib}\P{\fArial|b1|i0;\S1/2;}\X{\fArial|b1|i0;c})");
    EXPECT_TRUE(editor.IsBold());
    EXPECT_EQ(editor.GetFontName(), "Arial");
    CtrlB(editor);
    EXPECT_EQ(editor.GetMText(),
              R"({\fArial|b0|i0;a^Ib}\P{\fArial|b0|i0;\S1/2;}\X{\fArial|b0|i0;c})");
    EXPECT_FALSE(editor.IsBold());
}

TEST(MTextInPlaceEditorTest, BoldWithoutSelectionHoldsUntilTheCaretMoves)
{
    TMTextInPlaceEditor editor("ab", "Arial");
    int32_t changes = 0;
    editor.OnChange = [&changes](TMTextInPlaceEditor&) { ++changes; };
    CtrlB(editor);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(editor.IsBold());
    EXPECT_EQ(editor.GetMText(), "ab");
    editor.InsertText("x");
    editor.InsertText("y");
    EXPECT_TRUE(editor.IsBold());
    EXPECT_EQ(editor.GetMText(), R"(ab{\fArial|b1|i0;xy})");

    // Moving the caret drops the choice: the neighbour decides again.
    editor.DocStart(false);
    EXPECT_FALSE(editor.IsBold());
    editor.InsertText("z");
    EXPECT_EQ(editor.GetMText(), R"(zab{\fArial|b1|i0;xy})");

    TMTextInPlaceEditor dropped("ab", "Arial");
    CtrlB(dropped);
    dropped.MoveLeft(false);
    dropped.InsertText("z");
    EXPECT_EQ(dropped.GetMText(), "azb");
}

TEST(MTextInPlaceEditorTest, ItalicUnderlineAndBoldToggleTogether)
{
    TMTextInPlaceEditor editor("abc", "Arial");
    editor.SelectAll();
    CtrlI(editor);
    EXPECT_EQ(editor.GetMText(), R"({\fArial|b0|i1;abc})");
    CtrlU(editor);
    EXPECT_EQ(editor.GetMText(), R"({\fArial|b0|i1;\Labc})");
    CtrlU(editor);
    EXPECT_EQ(editor.GetMText(), R"({\fArial|b0|i1;abc})");
    CtrlB(editor); // italic stays on
    EXPECT_EQ(editor.GetMText(), R"({\fArial|b1|i1;abc})");
    EXPECT_TRUE(editor.IsItalic());

    // At the caret the toggles set what the next characters get.
    editor.DocEnd(false);
    CtrlU(editor);
    editor.InsertText("d");
    EXPECT_EQ(editor.GetMText(), R"({\fArial|b1|i1;abc}{\fArial|b1|i1;\Ld})");
}

TEST(MTextInPlaceEditorTest, ShxFontsHaveNoBoldAndLoseTheirSpecToTrueType)
{
    TMTextInPlaceEditor editor("ab", "Arial");
    editor.SelectAll();
    editor.SetFont("romans.SHX");
    EXPECT_EQ(editor.GetMText(), R"({\Fromans.SHX;ab})");
    EXPECT_EQ(editor.GetFontName(), "romans.SHX");
    CtrlB(editor);
    CtrlI(editor);
    EXPECT_EQ(editor.GetMText(), R"({\Fromans.SHX;ab})");
    EXPECT_FALSE(editor.IsBold());
    editor.SetFont("Times New Roman");
    EXPECT_EQ(editor.GetMText(), R"({\fTimes New Roman|b0|i0;ab})");
    EXPECT_EQ(editor.GetFontName(), "Times New Roman");

    // A TrueType font keeps the flags of the font code it replaces.
    TMTextInPlaceEditor flagged(R"({\fArial|b1|c0|p34;a})", "Arial");
    flagged.SelectAll();
    flagged.SetFont("Calibri");
    EXPECT_EQ(flagged.GetMText(), R"({\fCalibri|i0|b1|c0|p34;a})");
}

struct FormatCase {
    const char* name;
    std::string text;
    TEditorAction action;
    std::string expected;
};

class MTextEditorFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MTextEditorFormatTest, ChangesTheSelectedCharacter)
{
    const FormatCase& c = GetParam();
    TMTextInPlaceEditor editor(c.text, "Arial");
    Select(editor, 1, 2);
    int32_t changes = 0;
    editor.OnChange = [&changes](TMTextInPlaceEditor&) { ++changes; };
    c.action(editor);
    EXPECT_EQ(editor.GetMText(), c.expected);
    // Ignored calls raise no change either.
    EXPECT_EQ(changes, c.expected == c.text ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    MTextInPlaceEditor, MTextEditorFormatTest,
    ::testing::Values(
        FormatCase{"Height", "abc", [](TMTextInPlaceEditor& e) { e.SetHeight(2.5); }, R"(a{\H2.5;b}c)"},
        FormatCase{"ColorIndex", "abc", [](TMTextInPlaceEditor& e) { e.SetColorIndex(1); }, R"(a{\C1;b}c)"},
        FormatCase{"ColorByLayer", R"(a{\C1;b}c)", [](TMTextInPlaceEditor& e) { e.SetColorByLayer(); }, "abc"},
        FormatCase{"Overline", "abc", [](TMTextInPlaceEditor& e) { e.SetOverline(true); }, R"(a{\Ob}c)"},
        FormatCase{"Strikeout", "abc", [](TMTextInPlaceEditor& e) { e.SetStrikeout(true); }, R"(a{\Kb}c)"},
        FormatCase{"UnderlineOff", R"({\Labc})", [](TMTextInPlaceEditor& e) { e.SetUnderline(false); },
                   R"({\La}b{\Lc})"},
        FormatCase{"TrueTypeFont", "abc", [](TMTextInPlaceEditor& e) { e.SetFont("Calibri"); },
                   R"(a{\fCalibri|b0|i0;b}c)"},
        FormatCase{"ShxFont", "abc", [](TMTextInPlaceEditor& e) { e.SetFont("simplex.shx"); },
                   R"(a{\Fsimplex.shx;b}c)"},
        FormatCase{"ZeroHeightIsIgnored", "abc", [](TMTextInPlaceEditor& e) { e.SetHeight(0.0); }, "abc"},
        FormatCase{"NegativeHeightIsIgnored", "abc", [](TMTextInPlaceEditor& e) { e.SetHeight(-1.0); }, "abc"},
        FormatCase{"UnwritableHeightIsIgnored", "abc",
                   [](TMTextInPlaceEditor& e) { e.SetHeight(std::numeric_limits<double>::infinity()); },
                   "abc"},
        FormatCase{"EmptyFontIsIgnored", "abc", [](TMTextInPlaceEditor& e) { e.SetFont(""); }, "abc"}),
    CaseName<FormatCase>);

TEST(MTextInPlaceEditorTest, InsertionFormattingComesFromPendingSelectionOrNeighbours)
{
    // a ¶ b with a at height 2 and b at height 3.
    TMTextInPlaceEditor editor(R"({\H2;a}\P{\H3;b})", "Arial");
    editor.SetCaret(1, false); // before the break: a lends
    EXPECT_DOUBLE_EQ(editor.GetInsertionProps().Height, 2.0);
    editor.SetCaret(2, false); // after the break, which lends nothing: b lends
    EXPECT_DOUBLE_EQ(editor.GetInsertionProps().Height, 3.0);
    Select(editor, 1, 3); // the first character in the selection
    EXPECT_DOUBLE_EQ(editor.GetInsertionProps().Height, 3.0);
    editor.SetCaret(2, false);
    editor.SetHeight(5.0); // a pending choice wins
    EXPECT_DOUBLE_EQ(editor.GetInsertionProps().Height, 5.0);

    // Preserved codes are looked through.
    TMTextInPlaceEditor coded(R"({\H2;a}\X)", "Arial");
    EXPECT_DOUBLE_EQ(coded.GetInsertionProps().Height, 2.0);

    TMTextInPlaceEditor breakOnly(R"(\P)", "Arial");
    breakOnly.SetCaret(0, false);
    EXPECT_TRUE(CharPropsIsEmpty(breakOnly.GetInsertionProps()));
}

// ---------------------------------------------------------------------------
// Paragraph formatting
// ---------------------------------------------------------------------------

struct AlignCase {
    const char* name;
    std::string text;
    int32_t anchor;
    int32_t caret;
    char alignment;
    std::string expected;
};

class MTextEditorAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(MTextEditorAlignTest, AlignsTheSelectedParagraphsOnly)
{
    const AlignCase& c = GetParam();
    TMTextInPlaceEditor editor(c.text, "Arial");
    Select(editor, c.anchor, c.caret);
    editor.AlignSelectedParagraphs(c.alignment);
    EXPECT_EQ(editor.GetMText(), c.expected);
    EXPECT_EQ(editor.CurrentAlignment(), c.alignment);
}

// Items of a ¶ b ¶ c: a 0, break 1, b 2, break 3, c 4.
INSTANTIATE_TEST_SUITE_P(
    MTextInPlaceEditor, MTextEditorAlignTest,
    ::testing::Values(
        AlignCase{"TheNextParagraphKeepsItsDefault", R"(a\Pb\Pc)", 3, 3, 'c', R"(a\P\pxqc;b\P\pxq*;c)"},
        AlignCase{"TheNextParagraphKeepsItsInheritedAlignment", R"(\pxqr;a\Pb\Pc)", 3, 3, 'c',
                  R"(\pxqr;a\P\pxqc;b\P\pxqr;c)"},
        AlignCase{"TheLastParagraph", R"(a\Pb\Pc)", 5, 5, 'j', R"(a\Pb\P\pxqj;c)"},
        AlignCase{"TwoParagraphs", R"(a\Pb\Pc)", 0, 3, 'r', R"(\pxqr;a\P\pxqr;b\P\pxq*;c)"},
        AlignCase{"TheNextParagraphAlreadyMatches", R"(a\Pb\P\pxqc;c)", 2, 2, 'c',
                  R"(a\P\pxqc;b\P\pxqc;c)"}),
    CaseName<AlignCase>);

TEST(MTextInPlaceEditorTest, AlignmentCarriesForwardThroughParagraphs)
{
    TMTextInPlaceEditor editor(R"(a\P\pxqc;b\Pc)", "Arial");
    editor.SetCaret(0, false);
    EXPECT_EQ(editor.CurrentAlignment(), '\0');
    EXPECT_EQ(editor.EffectiveAlignment(0), '*');
    EXPECT_EQ(editor.EffectiveAlignment(2), 'c');
    EXPECT_EQ(editor.EffectiveAlignment(9), 'c');
    editor.DocEnd(false);
    EXPECT_EQ(editor.CurrentAlignment(), 'c');
}

TEST(MTextInPlaceEditorTest, IndentsAndTabStopsFromTheRuler)
{
    TMTextInPlaceEditor editor(R"(a\Pb)", "Arial");
    editor.TextHeight = 2.5;
    editor.SetCaret(0, false);
    const TMTextTabStopArray tabs = {{4.0, 'l'}, {8.123456, 'c'}};
    editor.IndentSelectedParagraphs(1.0, 2.0, 0.0, tabs, true);
    // The paragraph after keeps the indents it had (none).
    EXPECT_EQ(editor.GetMText(), R"(\pi1,l2,r0,t4,c8.1235;a\P\pi0,l0,r0,t;b)");

    const TMTextParaProps current = editor.GetCurrentParagraphProps();
    EXPECT_DOUBLE_EQ(current.IndentFirst, 1.0);
    EXPECT_DOUBLE_EQ(current.IndentLeft, 2.0);
    EXPECT_DOUBLE_EQ(current.IndentRight, 0.0);
    ASSERT_EQ(current.Tabs.size(), 2u);
    EXPECT_DOUBLE_EQ(current.Tabs[0].Position, 4.0);
    EXPECT_EQ(current.Tabs[0].Kind, 'l');
    EXPECT_DOUBLE_EQ(current.Tabs[1].Position, 8.1235);
    EXPECT_EQ(current.Tabs[1].Kind, 'c');
    const TMTextParaProps next = editor.GetParagraphProps(1);
    EXPECT_DOUBLE_EQ(next.IndentLeft, 0.0);
    EXPECT_TRUE(next.Tabs.empty());

    // Dragging on: later updates of the drag add no undo step, and the
    // paragraph after, already pinned, is left alone.
    editor.IndentSelectedParagraphs(1.5, 2.0, 0.25, {{3.0, 'r'}}, false);
    editor.IndentSelectedParagraphs(-0.5, 2.0, 0.25, {{3.0, 'r'}, {6.0, 'd'}}, false);
    EXPECT_EQ(editor.GetMText(), R"(\pi-0.5,l2,r0.25,tr3,d6;a\P\pi0,l0,r0,t;b)");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), R"(a\Pb)");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), R"(a\Pb)");
}

TEST(MTextInPlaceEditorTest, IndentsKeepOtherParagraphCodes)
{
    // The next paragraph keeps its own alignment and gets its old indents back.
    TMTextInPlaceEditor editor(R"(a\P\pxqc;b)", "Arial");
    editor.SetCaret(0, false);
    editor.IndentSelectedParagraphs(1.0, 1.0, 0.0, {}, true);
    EXPECT_EQ(editor.GetMText(), R"(\pi1,l1,r0,t;a\P\pxqc;\pi0,l0,r0,t;b)");

    // Both paragraphs selected: nothing comes after them to protect.
    TMTextInPlaceEditor both(R"(\pxi1,l2,t3;a\Pb)", "Arial");
    both.TextHeight = 2.5;
    EXPECT_DOUBLE_EQ(both.GetParagraphProps(1).IndentFirst, 2.5); // "x": multiples of the height
    EXPECT_DOUBLE_EQ(both.GetParagraphProps(1).IndentLeft, 5.0);
    EXPECT_DOUBLE_EQ(both.GetParagraphProps(1).Tabs.at(0).Position, 7.5);
    both.SelectAll();
    both.IndentSelectedParagraphs(0.0, 3.0, 0.0, {}, true);
    EXPECT_EQ(both.GetMText(), R"(\pi0,l3,r0,t;a\P\pi0,l3,r0,t;b)");
}

// ---------------------------------------------------------------------------
// Undo and redo (Ctrl+Z, Ctrl+Y)
// ---------------------------------------------------------------------------

TEST(MTextInPlaceEditorTest, ARunOfTypingIsOneUndoStep)
{
    TMTextInPlaceEditor editor("ab", "Arial");
    editor.InsertText("x");
    editor.InsertText("x");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), "ab");
    EXPECT_EQ(editor.Caret(), 2);

    // Moving the caret between the two characters ends the run.
    editor.InsertText("x");
    editor.MoveLeft(false);
    editor.MoveRight(false);
    editor.InsertText("x");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), "abx");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), "ab");
    editor.Redo();
    EXPECT_EQ(editor.GetMText(), "abx");
    editor.Redo();
    EXPECT_EQ(editor.GetMText(), "abxx");
    EXPECT_EQ(editor.Caret(), 4);
    editor.Redo(); // nothing left to redo
    EXPECT_EQ(editor.GetMText(), "abxx");
}

TEST(MTextInPlaceEditorTest, ARunOfDeletionsIsOneUndoStep)
{
    TMTextInPlaceEditor editor("abcd", "Arial");
    editor.Backspace();
    editor.Backspace();
    editor.Backspace();
    EXPECT_EQ(editor.GetMText(), "a");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), "abcd");
}

TEST(MTextInPlaceEditorTest, UndoRestoresTheSelectionAndANewEditDropsRedo)
{
    TMTextInPlaceEditor editor("abcd", "Arial");
    Select(editor, 1, 3);
    editor.DeleteSelection();
    EXPECT_EQ(editor.GetMText(), "ad");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), "abcd");
    EXPECT_EQ(editor.Anchor(), 1);
    EXPECT_EQ(editor.Caret(), 3);

    editor.InsertText("y");
    EXPECT_EQ(editor.GetMText(), "ayd");
    editor.Redo();
    EXPECT_EQ(editor.GetMText(), "ayd");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), "abcd");
}

TEST(MTextInPlaceEditorTest, UndoAndRedoOnEmptyStacksDoNothing)
{
    TMTextInPlaceEditor editor("ab", "Arial");
    int32_t changes = 0;
    editor.OnChange = [&changes](TMTextInPlaceEditor&) { ++changes; };
    editor.Undo();
    editor.Redo();
    EXPECT_EQ(editor.GetMText(), "ab");
    EXPECT_EQ(changes, 0);
}

TEST(MTextInPlaceEditorTest, TheEditorsStackHasNoDepthLimit)
{
    // Deeper than the drawing's own undo limit of 100: every step comes back.
    constexpr int32_t Steps = 150;
    TMTextInPlaceEditor editor("a", "Arial");
    for (int32_t i = 0; i < Steps; ++i)
        editor.InsertParagraphBreak();
    EXPECT_EQ(editor.Document().ParagraphCount(), Steps + 1);
    for (int32_t i = 0; i < Steps - 1; ++i)
        editor.Undo();
    EXPECT_EQ(editor.GetMText(), R"(a\P)");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), "a");
    editor.Undo();
    EXPECT_EQ(editor.GetMText(), "a");
    for (int32_t i = 0; i < Steps; ++i)
        editor.Redo();
    EXPECT_EQ(editor.Document().ParagraphCount(), Steps + 1);
}

// ---------------------------------------------------------------------------
// Change notification and a whole session as the canvas drives it
// ---------------------------------------------------------------------------

TEST(MTextInPlaceEditorTest, OnChangeFollowsEditsNotCaretMoves)
{
    TMTextInPlaceEditor editor("abc", "Arial");
    std::vector<std::string> written; // what the canvas writes into the entity
    editor.OnChange = [&written](TMTextInPlaceEditor& sender) { written.push_back(sender.GetMText()); };
    Lay(editor);
    editor.MoveLeft(false);
    editor.SelectAll();
    editor.SelectWordAt(1);
    editor.MoveToPoint(0.0, 0.0, false);
    editor.LineDown(true);
    EXPECT_TRUE(written.empty());

    editor.SetCaret(0, false);
    editor.InsertText("x");
    editor.Backspace();
    CtrlU(editor);
    editor.AlignSelectedParagraphs('c');
    editor.Undo();
    EXPECT_EQ(written, (std::vector<std::string>{"xabc", "abc", "abc", R"(\pxqc;abc)", "abc"}));
}

TEST(MTextInPlaceEditorTest, ASessionGivesTheExactMText)
{
    TMTextInPlaceEditor editor("", "Arial");
    editor.TextHeight = 2.5;
    editor.InsertText("Road A");
    editor.InsertParagraphBreak();
    CtrlU(editor);
    editor.InsertText("Width");
    editor.InsertText(" ");
    CtrlU(editor);
    editor.InsertText("7.5");
    editor.InsertSymbol("\u00B1", "%%p");
    editor.InsertText("0.1");
    EXPECT_EQ(editor.GetMText(), R"(Road A\P{\LWidth }7.5%%p0.1)");

    editor.DocStart(false);
    editor.WordRight(false);
    editor.SelectWordAt(editor.Caret());
    EXPECT_EQ(editor.GetSelectedText(), "A");
    editor.SetColorIndex(1);
    editor.DocEnd(false);
    editor.InsertStack("1", "2", '/');
    EXPECT_EQ(editor.GetMText(), R"(Road {\C1;A}\P{\LWidth }7.5%%p0.1\S1/2;)");
    EXPECT_TRUE(editor.IsModified());

    for (int32_t i = 0; i < 20; ++i)
        editor.Undo();
    EXPECT_EQ(editor.GetMText(), "");
    EXPECT_FALSE(editor.IsModified());
}
