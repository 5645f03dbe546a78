#include "core/text/UMTextInPlaceEditor.h"

#include "core/model/UUnitFormat.h"
#include "core/text/UMTextCodes.h"
#include "core/text/UTextFonts.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// Character classes for word movement and word selection.
constexpr int32_t ccBlank = 0;       // space, no-break space, tab
constexpr int32_t ccWord = 1;        // letters, digits, underscore, non-ASCII
constexpr int32_t ccPunctuation = 2;
constexpr int32_t ccBoundary = 3;    // breaks, stacked fractions, outside the text
constexpr int32_t ccCode = 4;        // preserved codes

// How far a selected line end shows beyond the line's last character, as a
// share of the line height.
constexpr double SelectedBreakShare = 0.3;
constexpr double ParaPropsTolerance = 1e-9;
// Indents and tab stops are written with the pattern "0.####".
constexpr int32_t IndentDecimals = 4;

const std::string NoBreakSpace = "\u00A0";

bool IsBreakKind(int32_t kind)
{
    return kind == mtiParaBreak || kind == mtiColumnBreak;
}

struct TFontSpecParts {
    std::string Name;
    int32_t Bold = -1; // -1: not given
    int32_t Italic = -1;
};

TFontSpecParts ReadFontSpec(std::string_view spec)
{
    TFontSpecParts parts;
    ParseFontSpec(spec, parts.Name, parts.Bold, parts.Italic);
    return parts;
}

// The bold (or italic) flag of a TrueType font spec set, the other flag kept
// when it is on and written as 0 otherwise. An SHX font has no such flags.
void SetFontStyle(TMTextCharProps& props, const std::string& defaultFontName, int32_t bold,
                  int32_t italic)
{
    if (props.IsShx)
        return;
    const TFontSpecParts old = ReadFontSpec(props.FontName);
    std::string name = old.Name.empty() ? defaultFontName : old.Name;
    if (IsShxFontName(name))
        name.clear();
    if (bold < 0)
        bold = old.Bold >= 1 ? old.Bold : 0;
    if (italic < 0)
        italic = old.Italic >= 1 ? old.Italic : 0;
    props.FontName = BuildFontSpec(props.FontName, name, bold, italic);
}

void SetFontName(TMTextCharProps& props, const std::string& name)
{
    if (IsShxFontName(name)) {
        props.FontName = name;
        props.IsShx = true;
        return;
    }
    // An SHX font name carries no flags worth keeping.
    const std::string spec = props.IsShx ? std::string() : props.FontName;
    const TFontSpecParts old = ReadFontSpec(spec);
    props.FontName = BuildFontSpec(spec, name, std::max(old.Bold, 0), std::max(old.Italic, 0));
    props.IsShx = false;
}

std::string FormatIndent(double value)
{
    return FormatTrimmedDecimals(value, IndentDecimals);
}

// The argument of a "\p" code that sets these indents and tab stops.
std::string WriteIndentCodes(double indentFirst, double indentLeft, double indentRight,
                             const TMTextTabStopArray& tabs)
{
    std::string codes = "i" + FormatIndent(indentFirst) + ",l" + FormatIndent(indentLeft) + ",r" +
                        FormatIndent(indentRight) + ",t";
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (i > 0)
            codes += ',';
        const char kind = tabs[i].Kind;
        if (kind == 'c' || kind == 'd' || kind == 'r')
            codes += kind;
        codes += FormatIndent(tabs[i].Position);
    }
    return codes;
}

bool IndentsDiffer(const TMTextParaProps& a, const TMTextParaProps& b)
{
    const auto apart = [](double x, double y) { return std::fabs(x - y) > ParaPropsTolerance; };
    if (apart(a.IndentFirst, b.IndentFirst) || apart(a.IndentLeft, b.IndentLeft) ||
        apart(a.IndentRight, b.IndentRight) || a.Tabs.size() != b.Tabs.size())
        return true;
    for (size_t i = 0; i < a.Tabs.size(); ++i)
        if (apart(a.Tabs[i].Position, b.Tabs[i].Position) || a.Tabs[i].Kind != b.Tabs[i].Kind)
            return true;
    return false;
}

// The "\S" argument of a stacked fraction. Backslashes, and separators in the
// top part, are escaped so that the code reads back as the same parts; a ";"
// would end the code early and cannot be written, so it is left out.
std::string StackArgument(std::string_view top, std::string_view bottom, char stackType)
{
    std::string argument;
    for (char c : top) {
        if (c == ';')
            continue;
        if (c == '\\' || c == '/' || c == '#' || c == '^')
            argument += '\\';
        argument += c;
    }
    argument += stackType == '#' || stackType == '^' ? stackType : '/';
    for (char c : bottom) {
        if (c == ';')
            continue;
        if (c == '\\')
            argument += '\\';
        argument += c;
    }
    return argument;
}

} // namespace

TMTextInPlaceEditor::TMTextInPlaceEditor(std::string_view text, std::string defaultFontName)
    : FDefaultFontName(std::move(defaultFontName))
{
    FDocument.LoadFromMText(text);
    FLoadedText = FDocument.ToMText();
    FCaret = FDocument.Count();
    FAnchor = FCaret;
}

// ---------------------------------------------------------------------------
// Text and selection
// ---------------------------------------------------------------------------

std::string TMTextInPlaceEditor::GetMText() const
{
    return FDocument.ToMText();
}

bool TMTextInPlaceEditor::IsModified() const
{
    return GetMText() != FLoadedText;
}

int32_t TMTextInPlaceEditor::SelStart() const
{
    return std::min(FCaret, FAnchor);
}

int32_t TMTextInPlaceEditor::SelEnd() const
{
    return std::max(FCaret, FAnchor);
}

std::string TMTextInPlaceEditor::GetSelectedText() const
{
    std::string text;
    for (int32_t pos = SelStart(); pos < SelEnd(); ++pos) {
        const TMTextItem item = FDocument.GetItem(pos);
        switch (item.Kind) {
        case mtiChar:
            text += item.Text;
            break;
        case mtiTab:
            text += '\t';
            break;
        case mtiParaBreak:
        case mtiColumnBreak:
            text += "\r\n";
            break;
        case mtiStack:
            text += item.StackTop + "/" + item.StackBottom;
            break;
        default:
            break;
        }
    }
    return text;
}

// ---------------------------------------------------------------------------
// Index helpers
// ---------------------------------------------------------------------------

bool TMTextInPlaceEditor::IsVisibleAt(int32_t pos) const
{
    return pos >= 0 && pos < FDocument.Count() && FDocument.GetItem(pos).Kind != mtiCode;
}

int32_t TMTextInPlaceEditor::VisibleIndexOf(int32_t pos) const
{
    const int32_t end = std::min(pos, FDocument.Count());
    int32_t visible = 0;
    for (int32_t i = 0; i < end; ++i)
        if (IsVisibleAt(i))
            ++visible;
    return visible;
}

int32_t TMTextInPlaceEditor::DocIndexOfVisible(int32_t visible) const
{
    visible = std::max(visible, 0);
    for (int32_t i = 0; i < FDocument.Count(); ++i) {
        if (!IsVisibleAt(i))
            continue;
        if (visible == 0)
            return i;
        --visible;
    }
    return FDocument.Count();
}

int32_t TMTextInPlaceEditor::PrevVisible(int32_t pos) const
{
    for (int32_t i = std::min(pos, FDocument.Count()) - 1; i >= 0; --i)
        if (IsVisibleAt(i))
            return i;
    return 0;
}

int32_t TMTextInPlaceEditor::NextVisible(int32_t pos) const
{
    pos = std::max(pos, 0);
    while (pos < FDocument.Count() && !IsVisibleAt(pos))
        ++pos;
    return pos < FDocument.Count() ? pos + 1 : pos;
}

bool TMTextInPlaceEditor::IsBreakAt(int32_t pos) const
{
    return pos >= 0 && pos < FDocument.Count() && IsBreakKind(FDocument.GetItem(pos).Kind);
}

int32_t TMTextInPlaceEditor::CharClass(int32_t pos) const
{
    if (pos < 0 || pos >= FDocument.Count())
        return ccBoundary;
    const TMTextItem item = FDocument.GetItem(pos);
    switch (item.Kind) {
    case mtiTab:
        return ccBlank;
    case mtiCode:
        return ccCode;
    case mtiChar:
        break;
    default:
        return ccBoundary;
    }
    if (item.Text.empty())
        return ccPunctuation;
    if (item.Text == " " || item.Text == NoBreakSpace)
        return ccBlank;
    const char first = item.Text[0];
    const bool asciiWord = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') ||
                           (first >= '0' && first <= '9') || first == '_';
    if (item.Text.size() > 1 || asciiWord)
        return ccWord;
    return ccPunctuation;
}

bool TMTextInPlaceEditor::IsFormattableAt(int32_t pos) const
{
    if (pos < 0 || pos >= FDocument.Count())
        return false;
    const int32_t kind = FDocument.GetItem(pos).Kind;
    return kind == mtiChar || kind == mtiTab || kind == mtiStack;
}

const TMTextCaretLine* TMTextInPlaceEditor::CaretLineAt(int32_t line) const
{
    if (line < 0 || line >= static_cast<int32_t>(FCaretLines.size()))
        return nullptr;
    return &FCaretLines[static_cast<size_t>(line)];
}

// ---------------------------------------------------------------------------
// Caret placement
// ---------------------------------------------------------------------------

void TMTextInPlaceEditor::SetCaret(int32_t pos, bool extend, bool keepDesiredX)
{
    pos = std::clamp(pos, 0, FDocument.Count());
    FCaret = pos;
    if (!extend)
        FAnchor = pos;
    FPendingValid = false;
    FCoalescing = false;
    if (!keepDesiredX)
        FDesiredXValid = false;
}

void TMTextInPlaceEditor::MoveLeft(bool extend)
{
    if (HasSelection() && !extend)
        SetCaret(SelStart(), false);
    else
        SetCaret(PrevVisible(FCaret), extend);
}

void TMTextInPlaceEditor::MoveRight(bool extend)
{
    if (HasSelection() && !extend)
        SetCaret(SelEnd(), false);
    else
        SetCaret(NextVisible(FCaret), extend);
}

void TMTextInPlaceEditor::WordLeft(bool extend)
{
    int32_t pos = FCaret;
    const auto classBefore = [this](int32_t p) { return CharClass(PrevVisible(p)); };
    while (pos > 0 && (classBefore(pos) == ccBlank || classBefore(pos) == ccCode))
        pos = PrevVisible(pos);
    if (pos > 0) {
        const int32_t found = classBefore(pos);
        if (found == ccBoundary) {
            pos = PrevVisible(pos);
        } else {
            while (pos > 0 && classBefore(pos) == found)
                pos = PrevVisible(pos);
        }
    }
    SetCaret(pos, extend);
}

void TMTextInPlaceEditor::WordRight(bool extend)
{
    const int32_t count = FDocument.Count();
    int32_t pos = FCaret;
    while (pos < count && CharClass(pos) == ccCode)
        ++pos;
    if (pos < count) {
        const int32_t found = CharClass(pos);
        if (found == ccBoundary) {
            pos = NextVisible(pos);
        } else if (found != ccBlank) {
            while (pos < count && CharClass(pos) == found)
                ++pos;
        }
    }
    while (pos < count && (CharClass(pos) == ccBlank || CharClass(pos) == ccCode))
        ++pos;
    SetCaret(pos, extend);
}

void TMTextInPlaceEditor::LineStart(bool extend)
{
    int32_t pos = FCaret;
    if (FCaretLines.empty()) {
        while (pos > 0 && !IsBreakAt(pos - 1))
            --pos;
    } else {
        double x = 0.0;
        const TMTextCaretLine* line = CaretLineAt(GetCaretPosition(x));
        if (line == nullptr)
            return;
        pos = DocIndexOfVisible(line->FirstSlot);
    }
    SetCaret(pos, extend);
}

void TMTextInPlaceEditor::LineEnd(bool extend)
{
    int32_t pos = FCaret;
    if (FCaretLines.empty()) {
        while (pos < FDocument.Count() && !IsBreakAt(pos))
            ++pos;
    } else {
        double x = 0.0;
        const TMTextCaretLine* line = CaretLineAt(GetCaretPosition(x));
        if (line == nullptr || line->SlotCount <= 0)
            return;
        const int32_t last = DocIndexOfVisible(line->FirstSlot + line->SlotCount - 1);
        pos = IsBreakAt(last) ? last : NextVisible(last);
    }
    SetCaret(pos, extend);
}

// The first of a series of vertical moves remembers where the caret stood,
// so that the series keeps its column across short lines.
void TMTextInPlaceEditor::MoveVertically(int32_t lines, bool extend)
{
    if (FCaretLines.empty())
        return;
    double x = 0.0;
    const int32_t line = GetCaretPosition(x);
    if (!FDesiredXValid) {
        FDesiredX = x;
        FDesiredXValid = true;
    }
    const int32_t target = line + lines;
    int32_t pos = 0;
    if (target >= static_cast<int32_t>(FCaretLines.size()))
        pos = FDocument.Count();
    else if (target >= 0)
        pos = CaretIndexOnLine(target, FDesiredX);
    SetCaret(pos, extend, true);
}

void TMTextInPlaceEditor::LineUp(bool extend)
{
    MoveVertically(-1, extend);
}

void TMTextInPlaceEditor::LineDown(bool extend)
{
    MoveVertically(1, extend);
}

void TMTextInPlaceEditor::DocStart(bool extend)
{
    SetCaret(0, extend);
}

void TMTextInPlaceEditor::DocEnd(bool extend)
{
    SetCaret(FDocument.Count(), extend);
}

void TMTextInPlaceEditor::SelectAll()
{
    SetCaret(0, false);
    SetCaret(FDocument.Count(), true);
}

void TMTextInPlaceEditor::SelectWordAt(int32_t pos)
{
    const int32_t count = FDocument.Count();
    pos = std::clamp(pos, 0, count);
    if (pos == count && count > 0)
        pos = PrevVisible(pos);
    const int32_t found = CharClass(pos);
    if (found == ccBoundary || found == ccCode) {
        SetCaret(pos, false);
        return;
    }
    int32_t start = pos;
    while (start > 0 && CharClass(start - 1) == found)
        --start;
    int32_t end = pos;
    while (end < count && CharClass(end) == found)
        ++end;
    SetCaret(start, false);
    SetCaret(end, true);
}

int32_t TMTextInPlaceEditor::CaretIndexOnLine(int32_t lineIndex, double x) const
{
    const TMTextCaretLine* line = CaretLineAt(lineIndex);
    if (line == nullptr)
        return FDocument.Count();
    const int32_t first = std::max(line->FirstSlot, 0);
    const int32_t end = static_cast<int32_t>(std::min<int64_t>(
        int64_t{line->FirstSlot} + line->SlotCount, static_cast<int64_t>(FCaretSlots.size())));
    if (first >= end)
        return DocIndexOfVisible(line->FirstSlot);
    // Slot n describes visible item n: walk both together.
    int32_t item = DocIndexOfVisible(first);
    for (int32_t s = first; s < end; ++s) {
        if (s > first)
            item = std::min(NextVisible(item), FDocument.Count());
        while (item < FDocument.Count() && !IsVisibleAt(item))
            ++item;
        if (IsBreakAt(item))
            return item;
        const TMTextCaretSlot& slot = FCaretSlots[static_cast<size_t>(s)];
        if (x < (slot.Left + slot.Right) / 2.0)
            return item;
    }
    return NextVisible(item);
}

int32_t TMTextInPlaceEditor::HitTest(double x, double y) const
{
    if (FCaretLines.empty())
        return FDocument.Count();
    const auto distance = [](double value, double low, double high) {
        if (value < low)
            return low - value;
        if (value > high)
            return value - high;
        return 0.0;
    };
    int32_t nearest = 0;
    double best = 0.0;
    for (size_t i = 0; i < FCaretLines.size(); ++i) {
        const TMTextCaretLine& line = FCaretLines[i];
        const double dy = distance(y, line.Top, line.Bottom);
        const double dx = distance(x, line.Left, std::max(line.Left, line.Right));
        const double score = 4.0 * dy + dx;
        if (i == 0 || score < best) {
            best = score;
            nearest = static_cast<int32_t>(i);
        }
    }
    return CaretIndexOnLine(nearest, x);
}

void TMTextInPlaceEditor::MoveToPoint(double x, double y, bool extend)
{
    SetCaret(HitTest(x, y), extend);
}

// ---------------------------------------------------------------------------
// Geometry for the host
// ---------------------------------------------------------------------------

void TMTextInPlaceEditor::SetLayout(const TMTextCaretSlotArray& slots,
                                    const TMTextCaretLineArray& lines)
{
    FCaretSlots = slots;
    FCaretLines = lines;
}

int32_t TMTextInPlaceEditor::GetCaretPosition(double& x) const
{
    x = 0.0;
    if (FCaretLines.empty())
        return -1;
    const int32_t visible = VisibleIndexOf(FCaret);
    const int32_t slotCount = static_cast<int32_t>(FCaretSlots.size());
    if (visible < slotCount && FCaretSlots[static_cast<size_t>(visible)].Index == visible) {
        const TMTextCaretSlot& slot = FCaretSlots[static_cast<size_t>(visible)];
        x = slot.Left;
        return slot.Line;
    }
    if (slotCount == 0) {
        x = FCaretLines[0].Left;
        return 0;
    }
    // After the last slot: at the end of its line, or at the start of the
    // next line when the last item is a break.
    const TMTextCaretSlot& last = FCaretSlots.back();
    if (IsBreakAt(DocIndexOfVisible(slotCount - 1))) {
        if (const TMTextCaretLine* next = last.Line >= 0 ? CaretLineAt(last.Line + 1) : nullptr) {
            x = next->Left;
            return last.Line + 1;
        }
    }
    x = last.Right;
    return last.Line;
}

bool TMTextInPlaceEditor::GetCaretGeometry(double& x, double& top, double& bottom) const
{
    const TMTextCaretLine* line = CaretLineAt(GetCaretPosition(x));
    if (line == nullptr) {
        x = top = bottom = 0.0;
        return false;
    }
    top = line->Top;
    bottom = line->Bottom;
    return true;
}

TMTextSelectionSpanArray TMTextInPlaceEditor::GetSelectionSpans() const
{
    TMTextSelectionSpanArray spans;
    if (!HasSelection() || FCaretSlots.empty())
        return spans;
    size_t visible = static_cast<size_t>(VisibleIndexOf(SelStart()));
    for (int32_t pos = SelStart(); pos < SelEnd() && visible < FCaretSlots.size(); ++pos) {
        if (!IsVisibleAt(pos))
            continue;
        const TMTextCaretSlot& slot = FCaretSlots[visible++];
        if (!spans.empty() && spans.back().Line == slot.Line)
            spans.back().Right = std::max(spans.back().Right, slot.Right);
        else
            spans.push_back({slot.Line, slot.Left, slot.Right});
        if (IsBreakAt(pos))
            if (const TMTextCaretLine* line = CaretLineAt(slot.Line))
                spans.back().Right += SelectedBreakShare * (line->Bottom - line->Top);
    }
    return spans;
}

// ---------------------------------------------------------------------------
// Undo
// ---------------------------------------------------------------------------

void TMTextInPlaceEditor::Changed()
{
    if (OnChange)
        OnChange(*this);
}

TMTextEditorSnapshot TMTextInPlaceEditor::Snapshot() const
{
    return {GetMText(), FCaret, FAnchor};
}

// A run of typing or of single-character deletions costs one snapshot, taken
// before its first change; any caret placement ends the run.
void TMTextInPlaceEditor::PushUndo(bool coalesce)
{
    if (!coalesce || !FCoalescing) {
        FUndoStack.push_back(Snapshot());
        FRedoStack.clear();
    }
    FCoalescing = coalesce;
}

void TMTextInPlaceEditor::Restore(const TMTextEditorSnapshot& snapshot)
{
    FDocument.LoadFromMText(snapshot.Text);
    FCaret = std::clamp(snapshot.Caret, 0, FDocument.Count());
    FAnchor = std::clamp(snapshot.Anchor, 0, FDocument.Count());
    FPendingValid = false;
    FDesiredXValid = false;
    FCoalescing = false;
    Changed();
}

// Undo and redo mirror each other: the present state goes onto one stack,
// the top of the other comes back.
void TMTextInPlaceEditor::StepHistory(std::vector<TMTextEditorSnapshot>& from,
                                      std::vector<TMTextEditorSnapshot>& to)
{
    if (from.empty())
        return;
    to.push_back(Snapshot());
    const TMTextEditorSnapshot snapshot = std::move(from.back());
    from.pop_back();
    Restore(snapshot);
}

void TMTextInPlaceEditor::Undo()
{
    StepHistory(FUndoStack, FRedoStack);
}

void TMTextInPlaceEditor::Redo()
{
    StepHistory(FRedoStack, FUndoStack);
}

// ---------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------

void TMTextInPlaceEditor::RemoveSelection()
{
    if (!HasSelection())
        return;
    const int32_t start = SelStart();
    FDocument.DeleteItems(start, SelEnd() - start);
    FCaret = FAnchor = start;
}

void TMTextInPlaceEditor::InsertText(std::string_view text)
{
    if (text.empty())
        return;
    const TMTextCharProps props = GetInsertionProps();
    const bool pending = FPendingValid;
    PushUndo(!HasSelection());
    RemoveSelection();
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[pos]);
        const size_t length = std::min<size_t>(Utf8CharLength(lead), text.size() - pos);
        const std::string_view character = text.substr(pos, length);
        pos += length;
        TMTextItem item;
        if (lead == '\r' || lead == '\n') {
            // Carriage return, line feed or both: one paragraph break.
            if (lead == '\r' && pos < text.size() && text[pos] == '\n')
                ++pos;
            item.Kind = mtiParaBreak;
            item.Raw = "\\P";
        } else if (lead == '\t') {
            item.Kind = mtiTab;
            item.Raw = "^I";
            item.Props = props;
        } else if (lead < 32) {
            continue;
        } else {
            item.Text = std::string(character);
            item.Props = props;
        }
        FDocument.InsertItem(FCaret, item);
        ++FCaret;
    }
    FAnchor = FCaret;
    FDesiredXValid = false;
    // Typing keeps a pending formatting in force.
    FPendingProps = props;
    FPendingValid = pending;
    Changed();
}

void TMTextInPlaceEditor::InsertParagraphBreak()
{
    InsertText("\n");
    FCoalescing = false;
}

void TMTextInPlaceEditor::InsertTab()
{
    InsertText("\t");
}

void TMTextInPlaceEditor::InsertSingleItem(TMTextItem item)
{
    PushUndo(false);
    RemoveSelection();
    FDocument.InsertItem(FCaret, item);
    ++FCaret;
    FAnchor = FCaret;
    FDesiredXValid = false;
    Changed();
}

void TMTextInPlaceEditor::InsertColumnBreak()
{
    TMTextItem item;
    item.Kind = mtiColumnBreak;
    item.Raw = "\\N";
    InsertSingleItem(std::move(item));
}

void TMTextInPlaceEditor::InsertSymbol(const std::string& text, const std::string& raw)
{
    TMTextItem item;
    item.Text = text;
    item.Raw = raw;
    item.Props = GetInsertionProps();
    InsertSingleItem(std::move(item));
}

void TMTextInPlaceEditor::InsertStack(const std::string& top, const std::string& bottom,
                                      char stackType)
{
    const std::string argument = StackArgument(top, bottom, stackType);
    TMTextItem item;
    item.Kind = mtiStack;
    item.Raw = "\\S" + argument + ";";
    // The parts as the code reads back, so that undo (which reloads the
    // text) gives the same fraction.
    SplitStackedFraction(argument, item.StackTop, item.StackBottom, item.StackType);
    item.Props = GetInsertionProps();
    InsertSingleItem(std::move(item));
}

void TMTextInPlaceEditor::DeleteSelection()
{
    if (!HasSelection())
        return;
    PushUndo(false);
    RemoveSelection();
    FDesiredXValid = false;
    Changed();
}

void TMTextInPlaceEditor::Backspace()
{
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    if (FCaret <= 0)
        return;
    PushUndo(true);
    // Preserved codes right before the caret go with the character.
    const int32_t start = PrevVisible(FCaret);
    FDocument.DeleteItems(start, FCaret - start);
    FCaret = FAnchor = start;
    FDesiredXValid = false;
    Changed();
}

void TMTextInPlaceEditor::DeleteForward()
{
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    if (FCaret >= FDocument.Count())
        return;
    PushUndo(true);
    FDocument.DeleteItems(FCaret, NextVisible(FCaret) - FCaret);
    FDesiredXValid = false;
    Changed();
}

void TMTextInPlaceEditor::DeleteWord(void (TMTextInPlaceEditor::*moveByWord)(bool))
{
    if (!HasSelection()) {
        const int32_t from = FCaret;
        (this->*moveByWord)(false);
        FAnchor = from;
    }
    DeleteSelection();
}

void TMTextInPlaceEditor::DeleteWordLeft()
{
    DeleteWord(&TMTextInPlaceEditor::WordLeft);
}

void TMTextInPlaceEditor::DeleteWordRight()
{
    DeleteWord(&TMTextInPlaceEditor::WordRight);
}

// ---------------------------------------------------------------------------
// Character formatting
// ---------------------------------------------------------------------------

TMTextCharProps TMTextInPlaceEditor::GetInsertionProps() const
{
    if (FPendingValid)
        return FPendingProps;
    if (HasSelection())
        for (int32_t pos = SelStart(); pos < SelEnd(); ++pos)
            if (IsFormattableAt(pos))
                return FDocument.GetItem(pos).Props;
    // Breaks never lend their (empty) formatting.
    int32_t before = FCaret - 1;
    while (before >= 0 && !IsVisibleAt(before))
        --before;
    if (IsFormattableAt(before))
        return FDocument.GetItem(before).Props;
    int32_t after = FCaret;
    while (after < FDocument.Count() && !IsVisibleAt(after))
        ++after;
    if (IsFormattableAt(after))
        return FDocument.GetItem(after).Props;
    return {};
}

bool TMTextInPlaceEditor::IsBold() const
{
    return ReadFontSpec(GetInsertionProps().FontName).Bold == 1;
}

bool TMTextInPlaceEditor::IsItalic() const
{
    return ReadFontSpec(GetInsertionProps().FontName).Italic == 1;
}

std::string TMTextInPlaceEditor::GetFontName() const
{
    const TMTextCharProps props = GetInsertionProps();
    const std::string name = props.IsShx ? props.FontName : ReadFontSpec(props.FontName).Name;
    return name.empty() ? FDefaultFontName : name;
}

void TMTextInPlaceEditor::ChangeFormatting(const std::function<void(TMTextCharProps&)>& change)
{
    if (HasSelection()) {
        PushUndo(false);
        for (int32_t pos = SelStart(); pos < SelEnd(); ++pos) {
            if (!IsFormattableAt(pos))
                continue;
            TMTextCharProps props = FDocument.GetItem(pos).Props;
            change(props);
            FDocument.SetItemProps(pos, props);
        }
    } else {
        TMTextCharProps props = GetInsertionProps();
        change(props);
        FPendingProps = std::move(props);
        FPendingValid = true;
    }
    Changed();
}

void TMTextInPlaceEditor::SetBold(bool on)
{
    ChangeFormatting([&](TMTextCharProps& p) { SetFontStyle(p, FDefaultFontName, on ? 1 : 0, -1); });
}

void TMTextInPlaceEditor::SetItalic(bool on)
{
    ChangeFormatting([&](TMTextCharProps& p) { SetFontStyle(p, FDefaultFontName, -1, on ? 1 : 0); });
}

void TMTextInPlaceEditor::SetUnderline(bool on)
{
    ChangeFormatting([on](TMTextCharProps& p) { p.Underline = on; });
}

void TMTextInPlaceEditor::SetOverline(bool on)
{
    ChangeFormatting([on](TMTextCharProps& p) { p.Overline = on; });
}

void TMTextInPlaceEditor::SetStrikeout(bool on)
{
    ChangeFormatting([on](TMTextCharProps& p) { p.Strikeout = on; });
}

void TMTextInPlaceEditor::SetFont(const std::string& name)
{
    if (name.empty())
        return;
    ChangeFormatting([&name](TMTextCharProps& p) { SetFontName(p, name); });
}

void TMTextInPlaceEditor::SetHeight(double height)
{
    // A height that could not be written back as a number is refused too.
    if (!(height > 0.0) || !std::isfinite(height))
        return;
    ChangeFormatting([height](TMTextCharProps& p) {
        p.HeightMode = 1;
        p.Height = height;
    });
}

void TMTextInPlaceEditor::SetColorIndex(int32_t index)
{
    ChangeFormatting([index](TMTextCharProps& p) {
        p.ColorMode = 1;
        p.Color = index;
    });
}

void TMTextInPlaceEditor::SetColorByLayer()
{
    ChangeFormatting([](TMTextCharProps& p) {
        p.ColorMode = 0;
        p.Color = 0;
    });
}

// ---------------------------------------------------------------------------
// Paragraph formatting
// ---------------------------------------------------------------------------

// Paragraph codes carry forward: the last alignment set at or before the
// paragraph is in force.
char TMTextInPlaceEditor::AlignmentInForce(int32_t paragraphIndex) const
{
    for (int32_t p = std::min(paragraphIndex, FDocument.ParagraphCount() - 1); p >= 0; --p)
        if (const char alignment = FDocument.GetParagraphAlignment(p); alignment != '\0')
            return alignment;
    return '\0';
}

char TMTextInPlaceEditor::CurrentAlignment() const
{
    return AlignmentInForce(FDocument.ParagraphIndexOf(FCaret));
}

char TMTextInPlaceEditor::EffectiveAlignment(int32_t paragraphIndex) const
{
    const char alignment = AlignmentInForce(paragraphIndex);
    return alignment == '\0' ? '*' : alignment;
}

void TMTextInPlaceEditor::AlignSelectedParagraphs(char alignment)
{
    PushUndo(false);
    const int32_t last = FDocument.ParagraphIndexOf(SelEnd());
    const bool hasNext = last + 1 < FDocument.ParagraphCount();
    const char nextAlignment = hasNext ? EffectiveAlignment(last + 1) : '\0';
    for (int32_t p = FDocument.ParagraphIndexOf(SelStart()); p <= last; ++p)
        FDocument.SetParagraphAlignment(p, alignment);
    // The paragraph after the selection would inherit the new alignment.
    if (hasNext && EffectiveAlignment(last + 1) != nextAlignment)
        FDocument.SetParagraphAlignment(last + 1, nextAlignment);
    Changed();
}

TMTextParaProps TMTextInPlaceEditor::GetParagraphProps(int32_t paragraphIndex) const
{
    TMTextParaProps props;
    int32_t alignment = mtaNotSet;
    const int32_t last = std::min(paragraphIndex, FDocument.ParagraphCount() - 1);
    for (int32_t p = 0; p <= last; ++p)
        ApplyParagraphCodes(FDocument.GetParagraphCodes(p), TextHeight, props, alignment);
    return props;
}

TMTextParaProps TMTextInPlaceEditor::GetCurrentParagraphProps() const
{
    return GetParagraphProps(FDocument.ParagraphIndexOf(FCaret));
}

void TMTextInPlaceEditor::IndentSelectedParagraphs(double indentFirst, double indentLeft,
                                                   double indentRight,
                                                   const TMTextTabStopArray& tabs, bool withUndo)
{
    if (withUndo)
        PushUndo(false);
    const int32_t last = FDocument.ParagraphIndexOf(SelEnd());
    const bool hasNext = last + 1 < FDocument.ParagraphCount();
    const TMTextParaProps nextProps = hasNext ? GetParagraphProps(last + 1) : TMTextParaProps();
    const std::string codes = WriteIndentCodes(indentFirst, indentLeft, indentRight, tabs);
    for (int32_t p = FDocument.ParagraphIndexOf(SelStart()); p <= last; ++p)
        FDocument.SetParagraphIndentCodes(p, codes);
    // The paragraph after the selection would inherit the new indents.
    if (hasNext && IndentsDiffer(GetParagraphProps(last + 1), nextProps))
        FDocument.SetParagraphIndentCodes(last + 1,
                                          WriteIndentCodes(nextProps.IndentFirst, nextProps.IndentLeft,
                                                           nextProps.IndentRight, nextProps.Tabs));
    Changed();
}

} // namespace ordax
