#pragma once

// The editing engine behind typing multi-line text directly on the drawing:
// a document with a caret, a selection, the formatting for the next typed
// characters and an undo stack of its own that lives as long as the edit.
// It draws nothing and knows no screen: the canvas hands it the caret
// geometry of the laid-out entity (SetLayout), routes keys and clicks to it,
// draws caret, selection and ruler from its answers and writes GetMText back
// into the entity on every OnChange. No operation fails: positions are
// clamped, and what needs a selection or a layout does nothing without one.

#include "core/text/UMTextDocument.h"
#include "core/text/UMTextParser.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// The horizontal extent of one visible item (every item but preserved codes,
// numbered from 0 as the layout numbers characters) on one laid-out line.
// Coordinates are in the text's own frame: x to the right, y downwards.
struct TMTextCaretSlot {
    int32_t Index = 0; // the visible item the slot belongs to
    int32_t Line = 0;  // index into the lines
    double Left = 0.0;
    double Right = 0.0;
};

using TMTextCaretSlotArray = std::vector<TMTextCaretSlot>;

struct TMTextCaretLine {
    double Top = 0.0; // Top < Bottom
    double Baseline = 0.0;
    double Bottom = 0.0;
    double Left = 0.0;
    double Right = 0.0;
    int32_t FirstSlot = 0;
    int32_t SlotCount = 0;
};

using TMTextCaretLineArray = std::vector<TMTextCaretLine>;

// One highlighted stretch of a line.
struct TMTextSelectionSpan {
    int32_t Line = 0;
    double Left = 0.0;
    double Right = 0.0;
};

using TMTextSelectionSpanArray = std::vector<TMTextSelectionSpan>;

struct TMTextEditorSnapshot {
    std::string Text; // the document as MText
    int32_t Caret = 0;
    int32_t Anchor = 0;
};

class TMTextInPlaceEditor;

using TMTextEditorChangeEvent = std::function<void(TMTextInPlaceEditor& sender)>;

class TMTextInPlaceEditor {
public:
    // The caret starts at the end of the text, with no selection.
    TMTextInPlaceEditor(std::string_view text, std::string defaultFontName);

    // Raised after every change of the text, of the selection by editing, or
    // of the formatting.
    TMTextEditorChangeEvent OnChange;
    // The entity's text height: the scale of paragraph codes given in
    // multiples of the height.
    double TextHeight = 0.0;

    const TMTextDocument& Document() const { return FDocument; }
    const std::string& DefaultFontName() const { return FDefaultFontName; }

    // ---- text and selection ----
    std::string GetMText() const;
    // Compared with the text as the document wrote it right after loading,
    // so a loaded text in another spelling does not count as a change.
    bool IsModified() const;
    int32_t Caret() const { return FCaret; }
    int32_t Anchor() const { return FAnchor; }
    int32_t SelStart() const;
    int32_t SelEnd() const;
    bool HasSelection() const { return FCaret != FAnchor; }
    // Breaks as carriage return + line feed, stacked fractions as top/bottom.
    std::string GetSelectedText() const;

    // ---- caret placement (no OnChange) ----
    // Without extend the selection collapses at pos. A placement ends the
    // current typing run and drops a pending formatting.
    void SetCaret(int32_t pos, bool extend, bool keepDesiredX = false);
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void WordLeft(bool extend);
    void WordRight(bool extend);
    void LineStart(bool extend);
    void LineEnd(bool extend);
    void LineUp(bool extend);
    void LineDown(bool extend);
    void DocStart(bool extend);
    void DocEnd(bool extend);
    void SelectAll();
    // The run of items of one kind (word, spaces, punctuation) around pos.
    void SelectWordAt(int32_t pos);
    // The caret position nearest to a point of the text's frame; the item
    // count without a layout.
    int32_t HitTest(double x, double y) const;
    void MoveToPoint(double x, double y, bool extend);

    // ---- geometry for the host ----
    void SetLayout(const TMTextCaretSlotArray& slots, const TMTextCaretLineArray& lines);
    bool HasLayout() const { return !FCaretLines.empty(); }
    // The caret's line, -1 without a layout.
    int32_t GetCaretPosition(double& x) const;
    // False, with zeros, when there is no line for the caret.
    bool GetCaretGeometry(double& x, double& top, double& bottom) const;
    TMTextSelectionSpanArray GetSelectionSpans() const;

    // ---- editing (each raises OnChange) ----
    // Typing and pasting: line ends become paragraph breaks, other control
    // characters but tabs are dropped.
    void InsertText(std::string_view text);
    void InsertParagraphBreak();
    void InsertTab();
    void InsertColumnBreak();
    // A character with its source spelling, such as the degree sign as "%%d".
    void InsertSymbol(const std::string& text, const std::string& raw);
    void InsertStack(const std::string& top, const std::string& bottom, char stackType);
    void Backspace();
    void DeleteForward();
    void DeleteWordLeft();
    void DeleteWordRight();
    void DeleteSelection();
    void Undo();
    void Redo();

    // ---- character formatting ----
    // What the next typed character gets: a pending choice, else the first
    // formatted item of the selection, else its neighbour at the caret.
    TMTextCharProps GetInsertionProps() const;
    bool IsBold() const;
    bool IsItalic() const;
    std::string GetFontName() const;
    // With a selection they change its characters, tabs and stacked fractions;
    // without one they set the formatting of the next typed characters.
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    void SetOverline(bool on);
    void SetStrikeout(bool on);
    void SetFont(const std::string& name); // ignored when empty
    void SetHeight(double height);         // ignored unless positive
    void SetColorIndex(int32_t index);
    void SetColorByLayer();

    // ---- paragraph formatting ----
    // Alignment letters as the document's: "l", "c", "r", "j", "d" or "*".
    void AlignSelectedParagraphs(char alignment);
    // The letter in force at the caret's paragraph, '\0' when none is set.
    char CurrentAlignment() const;
    // The letter in force at a paragraph, "*" when none is set.
    char EffectiveAlignment(int32_t paragraphIndex) const;
    // Indents and tab stops in drawing units.
    TMTextParaProps GetParagraphProps(int32_t paragraphIndex) const;
    TMTextParaProps GetCurrentParagraphProps() const;
    // The ruler's drag: every paragraph touched by the selection gets these
    // indents and tabs; the paragraph after it keeps what it had. A drag
    // calls it on every movement, with undo only on the first.
    void IndentSelectedParagraphs(double indentFirst, double indentLeft, double indentRight,
                                  const TMTextTabStopArray& tabs, bool withUndo);

private:
    bool IsVisibleAt(int32_t pos) const;
    int32_t VisibleIndexOf(int32_t pos) const;
    int32_t DocIndexOfVisible(int32_t visible) const;
    int32_t PrevVisible(int32_t pos) const;
    int32_t NextVisible(int32_t pos) const;
    bool IsBreakAt(int32_t pos) const;
    int32_t CharClass(int32_t pos) const;
    bool IsFormattableAt(int32_t pos) const;
    const TMTextCaretLine* CaretLineAt(int32_t line) const;
    int32_t CaretIndexOnLine(int32_t line, double x) const;
    void MoveVertically(int32_t lines, bool extend);

    void Changed();
    void PushUndo(bool coalesce);
    void Restore(const TMTextEditorSnapshot& snapshot);
    void StepHistory(std::vector<TMTextEditorSnapshot>& from, std::vector<TMTextEditorSnapshot>& to);
    TMTextEditorSnapshot Snapshot() const;
    void RemoveSelection();
    void DeleteWord(void (TMTextInPlaceEditor::*moveByWord)(bool));
    // Inserts one item at the caret after the selection is gone, as its own
    // undo step.
    void InsertSingleItem(TMTextItem item);
    void ChangeFormatting(const std::function<void(TMTextCharProps&)>& change);
    char AlignmentInForce(int32_t paragraphIndex) const;

    TMTextDocument FDocument;
    std::string FDefaultFontName;
    std::string FLoadedText;
    int32_t FCaret = 0;
    int32_t FAnchor = 0;
    TMTextCharProps FPendingProps;
    bool FPendingValid = false;
    double FDesiredX = 0.0;
    bool FDesiredXValid = false;
    TMTextCaretSlotArray FCaretSlots;
    TMTextCaretLineArray FCaretLines;
    std::vector<TMTextEditorSnapshot> FUndoStack;
    std::vector<TMTextEditorSnapshot> FRedoStack;
    bool FCoalescing = false;
};

} // namespace ordax
