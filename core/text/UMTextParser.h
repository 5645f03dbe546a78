#pragma once

// Reading MText strings for measuring and drawing: the string becomes a list
// of runs (stretches of text with one formatting, plus one run per tab, break
// and stacked fraction), each referring to the paragraph formatting in force.
// Also the AutoCAD Color Index palette and the plain text of an MText string.
// Numbers in codes use "." as decimal separator whatever the locale.

#include "core/render/UGraphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// The GUI library's "use the caller's colour" value.
inline constexpr TColor clDefault = 0x20000000;

struct TMTextTabStop {
    double Position = 0.0; // drawing units after parsing, pixels after layout
    char Kind = 'l';       // "l", "c", "d" or "r"
};

using TMTextTabStopArray = std::vector<TMTextTabStop>;

// Paragraph formatting in drawing units.
struct TMTextParaProps {
    double IndentFirst = 0.0; // added to IndentLeft on the first line
    double IndentLeft = 0.0;
    double IndentRight = 0.0;
    double SpaceBefore = 0.0;
    double SpaceAfter = 0.0;
    char SpacingMode = '\0'; // "a", "e", "m" or not set
    double SpacingValue = 0.0; // a factor for "m", else a distance
    TMTextTabStopArray Tabs;
};

// Run kinds.
inline constexpr int32_t mtrText = 0;
inline constexpr int32_t mtrBreak = 1;
inline constexpr int32_t mtrTab = 2;
inline constexpr int32_t mtrStack = 3;

// Paragraph alignments of a run; -1 leaves the caller's default.
inline constexpr int32_t mtaNotSet = -1;
inline constexpr int32_t mtaLeft = 0;
inline constexpr int32_t mtaCenter = 1;
inline constexpr int32_t mtaRight = 2;
inline constexpr int32_t mtaJustify = 3;
inline constexpr int32_t mtaDistribute = 4;

struct TMTextRun {
    int32_t Kind = mtrText;
    std::string Text;     // special characters already replaced
    std::string FontName; // without the font-spec flags; empty: the caller's font
    bool Bold = false;
    bool Italic = false;
    double Height = 0.0; // drawing units
    TColor Color = 0;    // clDefault: the caller's colour
    double WidthFactor = 0.0;
    bool Underline = false;
    bool Overline = false;
    bool Strikeout = false;
    int32_t Alignment = 0;
    std::string StackTop;
    std::string StackBottom;
    char StackType = '\0';
    // The paragraph formatting in force, one shared copy for all runs until a
    // paragraph code changes it: a paragraph of a great many tabs would
    // otherwise copy its tab stops into each. Null: the defaults.
    std::shared_ptr<const TMTextParaProps> Para;
    double Oblique = 0.0; // degrees
    double Tracking = 0.0;
    bool ColumnBreak = false; // a break run that came from "\N"
};

using TMTextRunArray = std::vector<TMTextRun>;

// The runs of an MText string. `baseHeight` is the entity's text height,
// `baseWidthFactor` its width factor (0 or less counts as 1).
TMTextRunArray ParseMTextRuns(std::string_view text, double baseHeight, double baseWidthFactor);

// Applies the argument of one "\p" code (the text between "\p" and ";"). A
// leading "x" scales distances by `height`.
void ParseParagraphCode(std::string_view argument, double height, TMTextParaProps& para,
                        int32_t& alignment);
// Applies every "\p" code of a paragraph-code string in order.
void ApplyParagraphCodes(std::string_view codes, double height, TMTextParaProps& para,
                         int32_t& alignment);

// The colour of an AutoCAD Color Index; indexes outside 0..255 give white.
TColor AciToColor(int32_t index);

// The text a reader sees: format codes and braces removed, "\P" as a line
// feed, stacked fractions as "top/bottom".
std::string MTextToPlainText(std::string_view text);

} // namespace ordax
