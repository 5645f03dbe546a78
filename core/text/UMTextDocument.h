#pragma once

// The editable model of an MText string (UTF-8 text with inline format codes):
// a flat list of items, one per visible character, tab, break, stacked
// fraction or preserved code, each carrying the complete character formatting
// that applies to it, plus one string of paragraph ("\p") codes per paragraph.
// The in-place editor edits it, the multi-line text entity cuts its columns
// with it. Numbers in codes use "." as decimal separator whatever the locale.

#include "core/text/UMTextCodes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// The character formatting of one item, as the codes that set it. An empty,
// zero or false field is not set here: the entity's own style applies.
struct TMTextCharProps {
    std::string FontName;    // argument of "\F" or "\f", verbatim ("\f": a font spec)
    bool IsShx = false;      // FontName came from "\F"
    int32_t HeightMode = 0;  // 0 none, 1 absolute, 2 factor of the inherited height
    double Height = 0.0;
    std::string WidthText;    // "\W"
    std::string ObliqueText;  // "\Q"
    std::string TrackingText; // "\T"
    int32_t ColorMode = 0;    // 0 none, 1 colour index ("\C"), 2 true colour ("\c")
    int32_t Color = 0;
    bool Underline = false;
    bool Overline = false;
    bool Strikeout = false;
    std::string AlignText; // "\A"
};

// Item kinds.
inline constexpr int32_t mtiChar = 0;
inline constexpr int32_t mtiTab = 1;
inline constexpr int32_t mtiParaBreak = 2;
inline constexpr int32_t mtiColumnBreak = 3;
inline constexpr int32_t mtiStack = 4;
inline constexpr int32_t mtiCode = 5; // preserved, invisible

struct TMTextItem {
    int32_t Kind = mtiChar;
    std::string Text; // mtiChar: one UTF-8 sequence
    // The source spelling when the item was not a plain character; written
    // back verbatim. Empty for plain and typed characters.
    std::string Raw;
    TMTextCharProps Props; // empty for breaks
    std::string StackTop;
    std::string StackBottom;
    char StackType = '\0'; // "/", "#" or "^"
};

using TMTextItemArray = std::vector<TMTextItem>;

class TMTextDocument {
public:
    // No items and one empty paragraph.
    TMTextDocument();

    void Clear();
    void LoadFromMText(std::string_view text);
    std::string ToMText() const;
    // Items first..last as a self-contained MText string, led by the paragraph
    // codes in effect at `first`. Out-of-range bounds are clamped.
    std::string ToMTextRange(int32_t first, int32_t last) const;
    // What the caret walks over: characters, tabs, a line feed per break and
    // the stacked fractions spelled out.
    std::string PlainText() const;

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // A default item when the index is out of range.
    TMTextItem GetItem(int32_t index) const;
    // Ignored when the index is out of range.
    void SetItemProps(int32_t index, const TMTextCharProps& props);
    void AddItem(const TMTextItem& item);
    // A paragraph break splits its paragraph: the new paragraph starts with a
    // copy of the codes of the one it was split from.
    void InsertItem(int32_t pos, const TMTextItem& item);
    // Deleted paragraph breaks join paragraphs; the paragraph after a joined
    // one keeps the codes it inherited.
    void DeleteItems(int32_t pos, int32_t n);

    int32_t ParagraphCount() const { return static_cast<int32_t>(FParaCodes.size()); }
    // The paragraph that item `pos` belongs to.
    int32_t ParagraphIndexOf(int32_t pos) const;
    // Each code is "\p" + argument + ";"; later codes override earlier ones,
    // and paragraph n inherits the codes of paragraphs 0 to n-1.
    std::string GetParagraphCodes(int32_t index) const;
    // A negative index does nothing; an index past the end adds entries.
    void SetParagraphCodes(int32_t index, const std::string& codes);
    // The lower-case letter of the last alignment code ("l", "c", "r", "j",
    // "d" or "*"), '\0' when there is none.
    char GetParagraphAlignment(int32_t index) const;
    void SetParagraphAlignment(int32_t index, char alignment);
    // Drops the entry's own indent and tab codes, then appends "\p" + codes + ";".
    void SetParagraphIndentCodes(int32_t index, std::string_view codes);

private:
    int32_t ParagraphBreaksBefore(int32_t pos) const;
    void WriteItems(std::string& out, int32_t first, int32_t last, int32_t paragraph,
                    bool wholeDocument) const;

    TMTextItemArray FItems;
    std::vector<std::string> FParaCodes;
};

// The caret positions inside an item: its character, a tab, a line feed for
// a break, each character of a stacked fraction and its separator; none for
// a preserved code.
std::vector<std::string> ItemSlots(const TMTextItem& item);
int32_t ItemSlotCount(const TMTextItem& item);

// Height is compared within 1e-9, and only when a height is set; Color only
// when a colour is set.
bool CharPropsEqual(const TMTextCharProps& a, const TMTextCharProps& b);
bool CharPropsIsEmpty(const TMTextCharProps& props);
// The codes that set `props`, in a fixed order.
std::string FormatCharProps(const TMTextCharProps& props);

} // namespace ordax
