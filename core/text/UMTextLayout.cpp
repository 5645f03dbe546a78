#include "core/text/UMTextLayout.h"

#include "core/model/UGeometry.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/USHXFont.h"
#include "core/text/USHXText.h"
#include "core/text/UTextFonts.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

namespace ordax {

namespace {

// A stacked fraction's parts are 0.7 of the text height; "#" puts half the
// height between them, the other types a tenth on either side.
constexpr double StackHeightFactor = 0.7;
constexpr double StackGapFactor = 0.5;
constexpr double StackPadFactor = 0.1;
// Without tab stops of its own a paragraph has one every four text heights.
constexpr double DefaultTabInterval = 4.0;
constexpr double MinWidthFactor = 0.01;

// Pixel sizes arrive capped to 32 bits (RoundToPixel), so huge widths, indents
// and tab stops sit at the cap; sums of them are taken in 64 bits and capped
// again rather than wrapping round.
int32_t SaturatedPixels(int64_t pixels)
{
    return static_cast<int32_t>(std::clamp<int64_t>(pixels, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t Utf8CharCount(std::string_view text)
{
    int32_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead >= 0xC0 && lead <= 0xDF)
            i += 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            i += 3;
        else if (lead >= 0xF0 && lead <= 0xF7)
            i += 4;
        else
            i += 1;
        ++count;
    }
    return count;
}

// Each space ends a word and belongs to it, so a row of spaces gives one word
// per further space; what follows the last space is the last word.
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ') {
            words.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    if (start < text.size())
        words.push_back(text.substr(start));
    return words;
}

// The font a text or stacked-fraction run is measured with.
struct TRunFont {
    std::string Name; // as written, or the default font
    const TSHXFont* Shx = nullptr;
    bool Bold = false;
    bool Italic = false;
    int32_t Height = 1;
    double WidthFactor = 1.0;
    double Tracking = 1.0;
};

// The paragraph in force, in pixels.
struct TParagraph {
    int32_t IndentFirst = 0;
    int32_t IndentLeft = 0;
    int32_t IndentRight = 0;
    double SpaceBefore = 0.0;
    double SpaceAfter = 0.0;
    char SpacingMode = '\0';
    double SpacingValue = 0.0;
    double SpacingScaled = 0.0;
    std::vector<int32_t> TabStops;
};

class TLayoutBuilder {
public:
    TLayoutBuilder(TCADRenderContext& context, int32_t maxWidth, double scale,
                   const std::string& defaultFontName, bool defaultBold, bool defaultItalic,
                   int32_t defaultHeight, int32_t defaultAlignment)
        : FContext(context), FMaxWidth(maxWidth), FScale(scale), FDefaultFontName(defaultFontName),
          FDefaultBold(defaultBold), FDefaultItalic(defaultItalic), FDefaultHeight(defaultHeight),
          FDefaultAlignment(defaultAlignment)
    {
    }

    TMTextLayoutLineArray Build(const TMTextRunArray& runs)
    {
        for (const TMTextRun& run : runs) {
            FAlignment = run.Alignment >= 0 ? run.Alignment : FDefaultAlignment;
            if (FParagraphStarts)
                ApplyParagraph(run.Para ? *run.Para : DefaultParagraph);
            switch (run.Kind) {
            case mtrBreak:
                AddBreak(run);
                break;
            case mtrTab:
                AddTab(run);
                break;
            case mtrStack:
                AddStack(run);
                break;
            case mtrText:
                AddText(run);
                break;
            default:
                break;
            }
        }
        Finish();
        return std::move(FLines);
    }

private:
    TMTextLayoutLine& Line() { return FLines.back(); }

    void NewLine()
    {
        TMTextLayoutLine line;
        line.Alignment = FAlignment;
        line.FirstChar = FCharIndex;
        line.IndentLeft = std::max(0, FParagraph.IndentLeft);
        line.IndentRight = std::max(0, FParagraph.IndentRight);
        line.SpacingMode = FParagraph.SpacingMode;
        line.SpacingValue = FParagraph.SpacingValue;
        line.SpacingScaled = FParagraph.SpacingScaled;
        FLines.push_back(std::move(line));
        FX = 0;
    }

    void EnsureLine()
    {
        if (FLines.empty())
            NewLine();
    }

    // The paragraph's own values go to its first line: the line was started
    // by the break that ended the paragraph before, with that one's values.
    void ApplyParagraph(const TMTextParaProps& para)
    {
        FParagraph.IndentFirst = RoundToPixel(para.IndentFirst * FScale);
        FParagraph.IndentLeft = RoundToPixel(para.IndentLeft * FScale);
        FParagraph.IndentRight = RoundToPixel(para.IndentRight * FScale);
        FParagraph.SpaceBefore = para.SpaceBefore * FScale;
        FParagraph.SpaceAfter = para.SpaceAfter * FScale;
        FParagraph.SpacingMode = para.SpacingMode;
        FParagraph.SpacingValue = para.SpacingValue;
        FParagraph.SpacingScaled = para.SpacingValue * FScale;
        FParagraph.TabStops.clear();
        for (const TMTextTabStop& stop : para.Tabs)
            FParagraph.TabStops.push_back(RoundToPixel(stop.Position * FScale));
        EnsureLine();
        TMTextLayoutLine& line = Line();
        line.IndentLeft =
            std::max(0, SaturatedPixels(int64_t(FParagraph.IndentLeft) + FParagraph.IndentFirst));
        line.IndentRight = std::max(0, FParagraph.IndentRight);
        line.Alignment = FAlignment;
        line.SpaceBefore = FParagraph.SpaceBefore;
        line.SpacingMode = FParagraph.SpacingMode;
        line.SpacingValue = FParagraph.SpacingValue;
        line.SpacingScaled = FParagraph.SpacingScaled;
        FParagraphStarts = false;
    }

    int32_t AvailableWidth()
    {
        const TMTextLayoutLine& line = Line();
        return std::max(1, SaturatedPixels(int64_t(FMaxWidth) - line.IndentLeft - line.IndentRight));
    }

    void WrapFor(int32_t width)
    {
        EnsureLine();
        if (FMaxWidth > 0 && FX > 0 && int64_t(FX) + width > AvailableWidth())
            NewLine();
    }

    // Appends the run to the current line with its character position and
    // the oblique angle and tracking of the last font set up.
    void AddRun(TMTextLayoutRun run)
    {
        EnsureLine();
        TMTextLayoutLine& line = Line();
        run.FirstChar = FCharIndex;
        run.CharCount = 0;
        run.Oblique = FOblique;
        run.Tracking = FTracking;
        line.MaxHeight = std::max(line.MaxHeight, FUnroundedHeight);
        line.Width = SaturatedPixels(int64_t(line.Width) + run.Width);
        line.Height = std::max(line.Height, run.Height);
        FX = SaturatedPixels(int64_t(FX) + run.Width);
        line.Runs.push_back(std::move(run));
        line.RunCount = static_cast<int32_t>(line.Runs.size());
    }

    // Counts characters on the current line, and for the run just added.
    void Count(int32_t count, bool forLastRun)
    {
        TMTextLayoutLine& line = Line();
        line.CharCount += count;
        if (forLastRun)
            line.Runs.back().CharCount = count;
        FCharIndex += count;
    }

    TMTextLayoutRun BasicRun(const std::string& fontName, bool bold, bool italic, int32_t height,
                             int32_t width, TColor color, double widthFactor)
    {
        TMTextLayoutRun run;
        run.FontName = fontName;
        run.Bold = bold;
        run.Italic = italic;
        run.Height = height;
        run.Width = width;
        run.Color = color;
        run.WidthFactor = widthFactor;
        return run;
    }

    void AddBreak(const TMTextRun& run)
    {
        EnsureLine();
        Line().EndsParagraph = true;
        Line().ColumnBreak = run.ColumnBreak;
        Count(1, false);
        Line().SpaceAfter = FParagraph.SpaceAfter;
        NewLine();
        FParagraphStarts = true;
    }

    void AddTab(const TMTextRun& run)
    {
        EnsureLine();
        const int64_t position = int64_t(Line().IndentLeft) + FX;
        const int64_t interval = std::max(1, RoundToPixel(FDefaultHeight * DefaultTabInterval));
        const auto stop = std::find_if(FParagraph.TabStops.begin(), FParagraph.TabStops.end(),
                                       [position](int32_t p) { return p > position; });
        const int64_t end =
            stop != FParagraph.TabStops.end() ? *stop : (position / interval + 1) * interval;
        int32_t width = SaturatedPixels(end - position);
        if (width < 1)
            width = static_cast<int32_t>(interval);
        int32_t height = FDefaultHeight;
        FUnroundedHeight = FDefaultHeight;
        if (run.Height > 0) {
            height = std::max(1, RoundToPixel(run.Height * FScale));
            FUnroundedHeight = run.Height * FScale;
        }
        AddRun(BasicRun(FDefaultFontName, FDefaultBold, FDefaultItalic, height, width, clDefault, 1.0));
        Count(1, true);
    }

    void AddStack(const TMTextRun& run)
    {
        const TRunFont font = SetUpFont(run);
        const int32_t stackHeight = std::max(1, RoundToPixel(font.Height * StackHeightFactor));
        FContext.Font().Height = FontHeightForSize(stackHeight);
        const int32_t top = MeasurePart(font, run.StackTop, stackHeight);
        const int32_t bottom = MeasurePart(font, run.StackBottom, stackHeight);
        int32_t gap = 0;
        int32_t width;
        if (run.StackType == '#') {
            gap = std::max(1, RoundToPixel(font.Height * StackGapFactor));
            width = SaturatedPixels(int64_t(top) + gap + bottom);
        } else {
            const int32_t pad = std::max(1, RoundToPixel(font.Height * StackPadFactor));
            width = SaturatedPixels(int64_t(std::max(top, bottom)) + 2 * int64_t(pad));
        }
        WrapFor(width);
        TMTextLayoutRun layoutRun = BasicRun(font.Name, font.Bold, font.Italic, font.Height, width,
                                             run.Color, font.WidthFactor);
        layoutRun.StackTop = run.StackTop;
        layoutRun.StackBottom = run.StackBottom;
        layoutRun.StackType = run.StackType;
        layoutRun.StackTopWidth = top;
        layoutRun.StackBottomWidth = bottom;
        layoutRun.StackGap = gap;
        AddRun(std::move(layoutRun));
        Count(1, true);
    }

    void AddText(const TMTextRun& run)
    {
        if (run.Text.empty())
            return;
        const TRunFont font = SetUpFont(run);
        for (const std::string_view word : SplitWords(run.Text)) {
            const double advance = font.Shx
                                       ? ShxTextWidth(font.Shx, word, font.Height, font.WidthFactor)
                                       : FContext.TextWidth(std::string(word)) * font.WidthFactor;
            const int32_t width = RoundToPixel(advance * font.Tracking);
            WrapFor(width);
            TMTextLayoutRun layoutRun = BasicRun(font.Name, font.Bold, font.Italic, font.Height,
                                                 width, run.Color, font.WidthFactor);
            layoutRun.Text = std::string(word);
            layoutRun.Underline = run.Underline;
            layoutRun.Overline = run.Overline;
            layoutRun.Strikeout = run.Strikeout;
            AddRun(std::move(layoutRun));
            Count(Utf8CharCount(word), true);
        }
    }

    // Chooses the run's font, sets the measuring context to it and makes it
    // the font whose height, oblique angle and tracking later runs inherit.
    TRunFont SetUpFont(const TMTextRun& run)
    {
        TRunFont font;
        font.Name = run.FontName.empty() ? FDefaultFontName : run.FontName;
        std::string face;
        if (IsShxFontName(font.Name)) {
            if (TSHXFontCache* cache = ShxFontCache())
                font.Shx = cache->GetFont(font.Name);
            face = ShxToTrueTypeFallback(font.Name);
        } else {
            face = ResolveFontName(font.Name);
        }
        font.Bold = run.Bold;
        font.Italic = run.Italic;
        if (!run.Bold && !run.Italic && run.FontName.empty()) {
            font.Bold = FDefaultBold;
            font.Italic = FDefaultItalic;
        }
        font.Height = std::max(1, RoundToPixel(run.Height * FScale));
        FUnroundedHeight = run.Height * FScale > 0.0 ? run.Height * FScale : FDefaultHeight;
        FOblique = run.Oblique;
        FTracking = run.Tracking > 0.0 ? run.Tracking : 1.0;
        font.Tracking = FTracking;
        font.WidthFactor = run.WidthFactor < MinWidthFactor ? 1.0 : run.WidthFactor;

        TFont& measureFont = FContext.Font();
        measureFont.Name = face;
        measureFont.Style = (font.Bold ? FontStyleBit(TFontStyle::fsBold) : 0) |
                            (font.Italic ? FontStyleBit(TFontStyle::fsItalic) : 0);
        measureFont.Height = FontHeightForSize(font.Height);
        return font;
    }

    int32_t MeasurePart(const TRunFont& font, const std::string& part, int32_t stackHeight)
    {
        if (part.empty())
            return 0;
        if (font.Shx)
            return ShxTextWidth(font.Shx, part, stackHeight, font.WidthFactor);
        return RoundToPixel(FContext.TextWidth(part) * font.WidthFactor);
    }

    void Finish()
    {
        if (FLines.empty())
            return;
        Line().EndsParagraph = true;
        Line().SpaceAfter = 0.0;
        for (TMTextLayoutLine& line : FLines) {
            if (line.Height < 1)
                line.Height = FDefaultHeight;
            if (line.MaxHeight <= 0.0)
                line.MaxHeight = FDefaultHeight;
        }
    }

    static inline const TMTextParaProps DefaultParagraph{};

    TCADRenderContext& FContext;
    const int32_t FMaxWidth;
    const double FScale;
    const std::string& FDefaultFontName;
    const bool FDefaultBold;
    const bool FDefaultItalic;
    const int32_t FDefaultHeight;
    const int32_t FDefaultAlignment;

    TMTextLayoutLineArray FLines;
    int32_t FX = 0; // pen position from the line's IndentLeft
    int32_t FAlignment = mtaLeft;
    bool FParagraphStarts = true;
    TParagraph FParagraph;
    int32_t FCharIndex = 0;
    double FUnroundedHeight = 0.0;
    double FOblique = 0.0;
    double FTracking = 1.0;
};

} // namespace

TMTextLayoutLineArray LayoutRuns(const TMTextRunArray& runs, TCADRenderContext& measureContext,
                                 int32_t maxWidth, double scale, const std::string& defaultFontName,
                                 bool defaultBold, bool defaultItalic, int32_t defaultHeight,
                                 int32_t defaultAlignment)
{
    return TLayoutBuilder(measureContext, maxWidth, scale, defaultFontName, defaultBold,
                          defaultItalic, defaultHeight, defaultAlignment)
        .Build(runs);
}

} // namespace ordax
