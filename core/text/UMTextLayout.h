#pragma once

// Multi-line text measured into lines: the runs of an MText string (see
// UMTextParser) are measured word by word in a measuring render context,
// wrapped at a maximum width, tabs expanded to their stops and stacked
// fractions sized, with the paragraph indents and spacing of each line. All
// sizes are integer pixels of the measuring context unless noted; the caller
// decides how lines are stacked and how alignment and decorations are drawn.
//
// Characters are numbered from 0 over the whole text: every character of a
// word, every tab, every stacked fraction and every break counts one. Lines
// and runs record which characters they hold, for the caret of the in-place
// editor.

#include "core/render/UGraphics.h"
#include "core/text/UMTextParser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

class TCADRenderContext;

// One measured piece of a line: a word with its trailing space, a tab or a
// stacked fraction.
struct TMTextLayoutRun {
    std::string Text;     // empty for tabs and stacked fractions
    std::string FontName; // as written in the text, or the default font
    bool Bold = false;
    bool Italic = false;
    int32_t Height = 0;
    TColor Color = clDefault;
    bool Underline = false;
    bool Overline = false;
    bool Strikeout = false;
    int32_t Width = 0; // advance
    double WidthFactor = 1.0;
    std::string StackTop;
    std::string StackBottom;
    char StackType = '\0'; // "/", "#" or "^" for a stacked fraction
    int32_t StackTopWidth = 0; // measured at the stack height
    int32_t StackBottomWidth = 0;
    int32_t StackGap = 0;      // "#" only
    double Oblique = 0.0;      // degrees
    double Tracking = 1.0;
    int32_t FirstChar = 0;
    int32_t CharCount = 0;
};

using TMTextLayoutRunArray = std::vector<TMTextLayoutRun>;

struct TMTextLayoutLine {
    TMTextLayoutRunArray Runs;
    int32_t RunCount = 0;
    int32_t Width = 0;  // sum of the run widths
    int32_t Height = 0; // largest run height; the default height without runs
    int32_t Alignment = mtaLeft; // resolved, never mtaNotSet
    int32_t IndentLeft = 0;  // where the line starts, first-line indent included
    int32_t IndentRight = 0;
    double SpaceBefore = 0.0; // first line of a paragraph
    double SpaceAfter = 0.0;  // last line of a paragraph but not of the text
    char SpacingMode = '\0';
    double SpacingValue = 0.0;  // as written
    double SpacingScaled = 0.0; // times the scale
    bool EndsParagraph = false;
    double MaxHeight = 0.0; // largest unrounded run height
    bool ColumnBreak = false;
    int32_t CharCount = 0; // a break counts one
    int32_t FirstChar = 0;
};

using TMTextLayoutLineArray = std::vector<TMTextLayoutLine>;

// The lines of the runs. maxWidth in pixels (0 or less: no wrapping); scale
// in pixels per drawing unit; defaultHeight in pixels; defaultAlignment
// mtaLeft .. mtaDistribute. Words are never broken: a line wraps only when it
// already holds something. The measuring context's font is left as the last
// run set it. SHX fonts are measured with the process-wide SHX font cache.
TMTextLayoutLineArray LayoutRuns(const TMTextRunArray& runs, TCADRenderContext& measureContext,
                                 int32_t maxWidth, double scale, const std::string& defaultFontName,
                                 bool defaultBold, bool defaultItalic, int32_t defaultHeight,
                                 int32_t defaultAlignment);

} // namespace ordax
