#include "entities/basic/UCADMTextLayout.h"

#include "core/render/UCADRenderContext.h"
#include "core/text/UGLGlyphAtlas.h"
#include "core/text/UMTextParser.h"
#include "core/text/USHXFont.h"
#include "core/text/USHXText.h"
#include "core/text/UTTFBounds.h"
#include "core/text/UTextFonts.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {

namespace {

constexpr double RadPerDeg = std::numbers::pi / 180.0;

// Layout pixels per text height where the layout does not follow the zoom.
constexpr double FixedLayoutPixels = 32.0;
constexpr int32_t MinGLPixelHeight = 8;
constexpr double TextHeightPerEm = 0.72;
// A box turned less than this (degrees) is masked with a plain rectangle.
constexpr double UprightTolerance = 0.001;
// A line may pass a column's height by this much of a text height.
constexpr double ColumnOverflowTolerance = 0.001;
constexpr double TrackingTolerance = 1e-6;
constexpr double OverlineRise = 1.15;
constexpr double OverlinePenDivisor = 12.0;
constexpr TColor MaskDefaultColor = 0xFFFFFF;
constexpr TColor SelectionFrameColor = 0x808080;

// Stacked fractions: parts are 0.7 of the run height, set 0.12 off the
// middle, the tolerance form indented a tenth of the height.
constexpr double StackPartHeight = 0.7;
constexpr double StackPartOffset = 0.12;
constexpr double StackIndent = 0.1;
constexpr double StackPenWidth = 0.06;

bool NoSpacingMode(char mode) { return mode != 'a' && mode != 'e' && mode != 'm'; }

int32_t Utf8SequenceLength(uint8_t lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    return 1;
}

const TSHXFont* ShxFontOf(const std::string& fontName)
{
    if (!IsShxFontName(fontName) || ShxFontCache() == nullptr)
        return nullptr;
    return ShxFontCache()->GetFont(fontName);
}

// One draw of one entity.
class TMTextPainter {
public:
    TMTextPainter(TCADMText& text, TCADRenderContext& rc, const TViewportParams& vp)
        : FText(text), FRC(rc), FVP(vp), FOpenGL(rc.IsOpenGL())
    {
    }

    void Run();

private:
    void MeasureLineInk(const TMTextLayoutLine& line, double& top, double& bottom) const;
    double ColumnHeightLimit(int32_t column) const;
    bool CanStartColumn(int32_t column) const;
    TPoint2D LayoutToScreen(double x, double y) const;
    TPoint ScreenPoint(double x, double y) const;
    void DrawMask(double boxWidth, double boxHeight, int32_t textPixels);
    double GLScale(double pixelHeight) const;
    void SetRunFont(const TMTextLayoutRun& run, const TSHXFont* shx, double pixelHeight, TColor color);
    void DrawRunText(const std::string& text, double x, double y, double pixelHeight, double widthFactor,
                     double oblique, const TSHXFont* shx, TColor color);
    void DrawRunTracked(const TMTextLayoutRun& run, double x, double y, double pixelHeight,
                        const TSHXFont* shx, TColor color);
    void DrawStacked(const TMTextLayoutRun& run, double x, double y, const TSHXFont* shx, TColor color);
    void DrawStackPart(const std::string& part, double x, double y, double partHeight, double widthFactor,
                       const TSHXFont* shx, TColor color);
    void LayoutLine(double from, double to, double y);
    void RecordRunChars(const TMTextLayoutRun& run, int32_t line, double x, const TSHXFont* shx);
    void AddCharPos(int32_t character, int32_t line, double x1, double x2);

    TCADMText& FText;
    TCADRenderContext& FRC;
    const TViewportParams& FVP;
    const bool FOpenGL;
    double FS = 0.0; // screen pixels per drawing unit
    double FL = 0.0; // layout pixels per drawing unit
    double FK = 0.0; // screen pixels per layout pixel
    double FAngle = 0.0;
    double FCos = 1.0; // of -angle
    double FSin = 0.0;
    TPoint2D FOrigin;  // the box's top-left corner on the screen
    size_t FRecorded = 0;
};

void TMTextPainter::MeasureLineInk(const TMTextLayoutLine& line, double& top, double& bottom) const
{
    top = line.MaxHeight;
    bottom = 0.0;
    const double scale = line.Height >= 1 ? line.MaxHeight / line.Height : 1.0;
    for (const TMTextLayoutRun& run : line.Runs) {
        if (run.StackType != '\0' || run.Text.empty())
            continue;
        const double height = run.Height * scale;
        double runTop = 0.0;
        double runBottom = 0.0;
        if (IsShxFontName(run.FontName)) {
            const TSHXFont* shx = ShxFontOf(run.FontName);
            if (shx == nullptr || shx->Ascent() <= 0.0)
                continue;
            double highest = 0.0;
            double lowest = 0.0;
            int32_t position = 1;
            while (position <= static_cast<int32_t>(run.Text.size())) {
                const int32_t code = TSHXFont::CharCode(run.Text, position);
                if (code == ' ')
                    continue;
                const TSHXGlyphMetrics glyph = shx->GetGlyphInfo(code);
                highest = std::max(highest, glyph.Top);
                lowest = std::min(lowest, glyph.Bottom);
            }
            runTop = highest / shx->Ascent();
            runBottom = -lowest / shx->Ascent();
        } else {
            TTTFBoundsIndex* index = TTFBoundsIndex();
            if (index == nullptr ||
                !index->GetTextYBounds(ResolveFontName(run.FontName), run.Bold, run.Italic, run.Text, runTop,
                                       runBottom))
                continue;
        }
        top = std::max(top, runTop * height);
        bottom = std::max(bottom, runBottom * height);
    }
}

double TMTextPainter::ColumnHeightLimit(int32_t column) const
{
    double limit = FText.definedHeight;
    if (FText.columnType == mpcDynamic && !FText.columnAutoHeight && !FText.columnHeights.empty())
        limit = FText.columnHeights[std::min(static_cast<size_t>(column), FText.columnHeights.size() - 1)];
    return limit <= 0.0 ? 0.0 : limit * FL;
}

bool TMTextPainter::CanStartColumn(int32_t column) const
{
    return !(FText.columnType == mpcStatic && column >= FText.columnCount - 1);
}

TPoint2D TMTextPainter::LayoutToScreen(double x, double y) const
{
    return {FOrigin.x + FK * (x * FCos - y * FSin), FOrigin.y + FK * (y * FCos + x * FSin)};
}

TPoint TMTextPainter::ScreenPoint(double x, double y) const
{
    const TPoint2D p = LayoutToScreen(x, y);
    return {RoundToPixel(p.x), RoundToPixel(p.y)};
}

void TMTextPainter::DrawMask(double boxWidth, double boxHeight, int32_t textPixels)
{
    FRC.Brush().Color = FText.bgColor == clDefault ? MaskDefaultColor : FText.bgColor;
    FRC.Brush().Style = TBrushStyle::bsSolid;
    FRC.Pen().Style = TPenStyle::psClear;
    const double m = RoundToPixel(textPixels * FText.bgOffset);
    if (std::abs(FAngle) <= UprightTolerance) {
        FRC.FillRect({RoundToPixel(FOrigin.x - m), RoundToPixel(FOrigin.y - m),
                      RoundToPixel(FOrigin.x + boxWidth + m), RoundToPixel(FOrigin.y + boxHeight + m)});
    } else {
        const auto corner = [this](double fx, double fy) {
            return TPoint{RoundToPixel(FOrigin.x + fx * FCos - fy * FSin),
                          RoundToPixel(FOrigin.y + fy * FCos + fx * FSin)};
        };
        const TPoint corners[] = {corner(-m, -m), corner(boxWidth + m, -m), corner(boxWidth + m, boxHeight + m),
                                  corner(-m, boxHeight + m)};
        FRC.Polygon(corners);
    }
    FRC.Pen().Style = TPenStyle::psSolid;
    FRC.Brush().Style = TBrushStyle::bsClear;
}

double TMTextPainter::GLScale(double pixelHeight) const
{
    return pixelHeight / TextHeightPerEm /
           std::abs(FontHeightForSize(MTextClampPixelHeight(pixelHeight, FOpenGL)));
}

void TMTextPainter::SetRunFont(const TMTextLayoutRun& run, const TSHXFont* shx, double pixelHeight,
                               TColor color)
{
    TFont& font = FRC.Font();
    font.Name = shx != nullptr || IsShxFontName(run.FontName) ? ShxToTrueTypeFallback(run.FontName)
                                                               : ResolveFontName(run.FontName);
    font.Style = (run.Bold ? FontStyleBit(TFontStyle::fsBold) : 0) |
                 (run.Italic ? FontStyleBit(TFontStyle::fsItalic) : 0) |
                 (run.Underline ? FontStyleBit(TFontStyle::fsUnderline) : 0) |
                 (run.Strikeout ? FontStyleBit(TFontStyle::fsStrikeOut) : 0);
    font.Height = FontHeightForSize(MTextClampPixelHeight(pixelHeight, FOpenGL));
    font.Color = color;
}

void TMTextPainter::DrawRunText(const std::string& text, double x, double y, double pixelHeight,
                                double widthFactor, double oblique, const TSHXFont* shx, TColor color)
{
    if (text.empty())
        return;
    const TPoint2D q = LayoutToScreen(x, y);
    if (shx != nullptr) {
        DrawShxText(FRC, q.x, q.y, text, shx, pixelHeight, FAngle, color, widthFactor, oblique, false, false);
        return;
    }
    const int32_t ascent = FRC.GetTextAscent();
    TAffineMatrix2D m = MakeTextMatrix2D(q.x, q.y, FAngle, widthFactor, oblique, false, false, ascent, 0.0, 0.0);
    if (FOpenGL) {
        const double s = GLScale(pixelHeight);
        m.M11 *= s;
        m.M12 *= s;
        m.M21 *= s;
        m.M22 *= s;
        m.TX = q.x + (m.TX - q.x) * s;
        m.TY = q.y + (m.TY - q.y) * s;
    }
    FRC.DrawScaledText(text, m);
}

void TMTextPainter::DrawRunTracked(const TMTextLayoutRun& run, double x, double y, double pixelHeight,
                                   const TSHXFont* shx, TColor color)
{
    const std::string& text = run.Text;
    size_t i = 0;
    while (i < text.size()) {
        const size_t length =
            std::min<size_t>(Utf8SequenceLength(static_cast<uint8_t>(text[i])), text.size() - i);
        const std::string character = text.substr(i, length);
        if (character != " ") {
            const std::string prefix = text.substr(0, i);
            double w;
            if (shx != nullptr)
                w = ShxTextWidth(shx, prefix, pixelHeight, run.WidthFactor);
            else
                w = FRC.TextWidth(prefix) * run.WidthFactor * (FOpenGL ? GLScale(pixelHeight) : 1.0);
            DrawRunText(character, x + run.Tracking * w / FK, y, pixelHeight, run.WidthFactor, run.Oblique, shx,
                        color);
        }
        i += length;
    }
}

void TMTextPainter::DrawStackPart(const std::string& part, double x, double y, double partHeight,
                                  double widthFactor, const TSHXFont* shx, TColor color)
{
    if (part.empty())
        return;
    const double pixels = partHeight * FK;
    FRC.Font().Height = FontHeightForSize(MTextClampPixelHeight(pixels, FOpenGL));
    FRC.Font().Color = color;
    if (shx != nullptr) {
        const TPoint2D q = LayoutToScreen(x, y);
        DrawShxText(FRC, q.x, q.y, part, shx, pixels, FAngle, color, widthFactor, 0.0, false, false);
        return;
    }
    const double s = FOpenGL ? GLScale(pixels) : 1.0;
    const double top = y - FRC.GetTextAscent() * s / FK;
    const TPoint2D q = LayoutToScreen(x, top);
    TAffineMatrix2D m = MakeRotation2D(q.x, q.y, FAngle);
    if (FOpenGL) {
        m.M11 *= s;
        m.M12 *= s;
        m.M21 *= s;
        m.M22 *= s;
    }
    if (widthFactor > 0.0) {
        m.M11 *= widthFactor;
        m.M21 *= widthFactor;
    }
    FRC.DrawScaledText(part, m);
}

void TMTextPainter::LayoutLine(double from, double to, double y)
{
    const TPoint a = ScreenPoint(from, y);
    const TPoint b = ScreenPoint(to, y);
    FRC.MoveTo(a.X, a.Y);
    FRC.LineTo(b.X, b.Y);
}

void TMTextPainter::DrawStacked(const TMTextLayoutRun& run, double x, double y, const TSHXFont* shx,
                                TColor color)
{
    const double d = run.Height;
    const double e = std::max(1, RoundToPixel(StackIndent * d));
    const double h = StackPartHeight * d;
    const double l = StackPartOffset * d;
    const double middle = y - d / 2.0;
    FRC.Pen().Color = color;
    FRC.Pen().Width = std::max(1, RoundToPixel(d * FK * StackPenWidth));
    FRC.Pen().Style = TPenStyle::psSolid;
    const double wf = run.WidthFactor;
    switch (run.StackType) {
    case '#': {
        const double slashStart = x + run.StackTopWidth;
        const double slashEnd = slashStart + run.StackGap;
        DrawStackPart(run.StackTop, x, y - d + h, h, wf, shx, color);
        const TPoint a = ScreenPoint(slashStart, y);
        const TPoint b = ScreenPoint(slashEnd, y - d);
        FRC.MoveTo(a.X, a.Y);
        FRC.LineTo(b.X, b.Y);
        DrawStackPart(run.StackBottom, slashEnd, y, h, wf, shx, color);
        break;
    }
    case '^':
        DrawStackPart(run.StackTop, x + e, middle - l, h, wf, shx, color);
        DrawStackPart(run.StackBottom, x + e, middle + l + h, h, wf, shx, color);
        break;
    default:
        DrawStackPart(run.StackTop, x + (run.Width - run.StackTopWidth) / 2.0, middle - l, h, wf, shx, color);
        LayoutLine(x + e / 2.0, x + run.Width - e / 2.0, middle);
        DrawStackPart(run.StackBottom, x + (run.Width - run.StackBottomWidth) / 2.0, middle + l + h, h, wf, shx,
                      color);
        break;
    }
}

void TMTextPainter::AddCharPos(int32_t character, int32_t line, double x1, double x2)
{
    std::vector<TMTextCharPos>& positions = FText.charPositions;
    if (FRecorded >= positions.size())
        positions.resize(2 * positions.size() + 32);
    positions[FRecorded++] = {character, line, x1 / FL, x2 / FL};
}

void TMTextPainter::RecordRunChars(const TMTextLayoutRun& run, int32_t line, double x, const TSHXFont* shx)
{
    const auto widthOf = [&](const std::string& s) -> double {
        return shx != nullptr ? ShxTextWidth(shx, s, 100.0, 1.0) : FRC.TextWidth(s);
    };
    const double total = widthOf(run.Text);
    const int32_t count = run.CharCount;
    double previous = 0.0;
    size_t at = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (at >= run.Text.size()) {
            AddCharPos(run.FirstChar + i, line, x + run.Width, x + run.Width);
            continue;
        }
        at += std::min<size_t>(Utf8SequenceLength(static_cast<uint8_t>(run.Text[at])), run.Text.size() - at);
        const double right = total <= 0.0 ? run.Width * (i + 1.0) / std::max(1, count)
                                          : run.Width * widthOf(run.Text.substr(0, at)) / total;
        AddCharPos(run.FirstChar + i, line, x + previous, x + right);
        previous = right;
    }
}

void TMTextPainter::Run()
{
    if ((FOpenGL && FRC.IsSuspended()) || FText.Points.empty())
        return;
    const TScreenPointDepth at = WorldToScreenDepth(FText.Points[0], FVP);
    const TRenderDepthScope depth(FRC, at.Depth);
    const TColor color = FText.GetEffectiveColor();
    if (FVP.QTextMode) {
        DrawTextOutlineBox(FRC, FText, FVP, color);
        return;
    }
    if (!FText.fieldCode.empty())
        DrawTextFieldBackground(FRC, FText, FVP);

    const TMTextEffectiveFont font = FText.GetEffectiveFont(FVP);
    const double textHeight = font.Height;
    FS = (FVP.ScaleX + FVP.ScaleY) / 2.0;
    const int32_t screenHeight = std::max(1, RoundToPixel(textHeight * FS));
    FL = textHeight <= 0.0 || (!FOpenGL && FRC.GetMeasureCanvas() != nullptr) ? FS : FixedLayoutPixels / textHeight;
    if (FL <= 0.0)
        return;
    FK = FS / FL;
    const int32_t layoutHeight = std::max(1, RoundToPixel(textHeight * FL));
    const TMTextLineRules rules{textHeight * FL, FText.lineSpacingStyle, FText.lineSpacing};
    const bool columns = FText.HasColumns();
    const int32_t wrapWidth = RoundToPixel((columns ? FText.columnWidth : FText.width) * FL);

    TFont& rcFont = FRC.Font();
    rcFont.Name = ResolveFontName(font.FontName);
    rcFont.Style = (font.Bold ? FontStyleBit(TFontStyle::fsBold) : 0) |
                   (font.Italic ? FontStyleBit(TFontStyle::fsItalic) : 0);
    rcFont.Color = color;
    rcFont.Height = FontHeightForSize(layoutHeight);
    rcFont.Orientation = 0;
    FRC.Brush().Style = TBrushStyle::bsClear;

    // The runs take the effective height, so that a text whose own height is
    // 0 follows its style's height instead of shrinking to a pixel.
    const TMTextRunArray runs = ParseMTextRuns(FText.content, textHeight, font.WidthFactor);
    const TMTextLayoutLineArray lines = LayoutRuns(runs, FRC, wrapWidth, FL, font.FontName, font.Bold,
                                                   font.Italic, layoutHeight, FText.attachment % 3);
    if (lines.empty()) {
        if (FText.recordLayout) {
            FText.charPositions.clear();
            FText.lineBoxes.clear();
        }
        FText.layoutOffsetX = FText.layoutOffsetY = FText.layoutWidth = FText.layoutHeight = 0.0;
        return;
    }

    const size_t n = lines.size();
    std::vector<double> inkTop(n);
    std::vector<double> inkBottom(n);
    for (size_t i = 0; i < n; ++i)
        MeasureLineInk(lines[i], inkTop[i], inkBottom[i]);

    std::vector<double> baseline(n);
    std::vector<int32_t> lineColumn(n);
    int32_t column = 0;
    bool startsColumn = true;
    for (size_t i = 0; i < n; ++i) {
        const TMTextLayoutLine& line = lines[i];
        if (startsColumn) {
            baseline[i] = MTextFirstLineTop(line, inkTop[i], rules) + line.SpaceBefore;
        } else {
            baseline[i] = MTextLineAdvance(lines[i - 1], inkTop[i], rules) + baseline[i - 1] +
                          lines[i - 1].SpaceAfter + line.SpaceBefore;
            const double limit = columns ? ColumnHeightLimit(column) : 0.0;
            if (limit > 0.0 && baseline[i] > limit + ColumnOverflowTolerance * rules.TextHeight &&
                CanStartColumn(column)) {
                ++column;
                baseline[i] = MTextFirstLineTop(line, inkTop[i], rules) + line.SpaceBefore;
            }
        }
        lineColumn[i] = column;
        startsColumn = false;
        if (columns && line.ColumnBreak && CanStartColumn(column)) {
            ++column;
            startsColumn = true;
        }
    }

    double boxHeight = 0.0;
    for (size_t i = 0; i < n; ++i)
        if (i + 1 == n || lineColumn[i + 1] != lineColumn[i])
            boxHeight = std::max(boxHeight, MTextLineBottom(lines[i], baseline[i], inkBottom[i], rules));
    FText.contentHeight = boxHeight / FL;

    FText.columnCharCounts.clear();
    double boxWidth = 0.0;
    int32_t columnTotal = 1;
    double pitch = 0.0;
    if (!columns) {
        if (wrapWidth >= 1)
            boxWidth = wrapWidth;
        else
            for (const TMTextLayoutLine& line : lines)
                boxWidth = std::max<double>(boxWidth, line.IndentLeft + line.Width + line.IndentRight);
    } else {
        columnTotal = column + 1;
        if (FText.columnType == mpcStatic)
            columnTotal = std::max(columnTotal, FText.columnCount);
        FText.columnCharCounts.assign(static_cast<size_t>(columnTotal), 0);
        for (size_t i = 0; i < n; ++i)
            FText.columnCharCounts[static_cast<size_t>(lineColumn[i])] += lines[i].CharCount;
        boxWidth = RoundToPixel((columnTotal - 1) * FText.columnGutter * FL + columnTotal * FText.columnWidth * FL);
        pitch = (FText.columnWidth + FText.columnGutter) * FL;
    }

    // The box on the screen.
    const double screenWidth = boxWidth * FK;
    const double screenBoxHeight = boxHeight * FK;
    const double dx = -(FText.attachment % 3) * screenWidth / 2.0;
    const double dy = -(FText.attachment / 3) * screenBoxHeight / 2.0;
    FAngle = FText.rotation;
    if (!FVP.Use3DCamera) {
        const TPoint3D p = FText.Points[0];
        const double r = FText.rotation * RadPerDeg;
        const TPoint2D d = ScreenDirection(p, {p.x + std::cos(r), p.y + std::sin(r), p.z}, FVP);
        FAngle = std::atan2(-d.y, d.x) * DegreesPerRadian;
    }
    FCos = std::cos(-FAngle * RadPerDeg);
    FSin = std::sin(-FAngle * RadPerDeg);
    const TPoint anchor = WorldToScreen(FText.Points[0], FVP);
    if (std::abs(FAngle) <= UprightTolerance)
        FOrigin = {anchor.X + dx, anchor.Y + dy};
    else
        FOrigin = {anchor.X + dx * FCos - dy * FSin, anchor.Y + dy * FCos + dx * FSin};

    if (FText.bgFill)
        DrawMask(screenWidth, screenBoxHeight, screenHeight);

    FText.layoutOffsetX = dx / FS;
    FText.layoutOffsetY = dy / FS;
    FText.layoutWidth = boxWidth / FL;
    FText.layoutHeight = boxHeight / FL;
    if (FText.recordLayout)
        FText.lineBoxes.clear();
    FRecorded = 0;

    for (size_t i = 0; i < n; ++i) {
        const TMTextLayoutLine& line = lines[i];
        const double available = (columns ? wrapWidth : boxWidth) - line.IndentLeft - line.IndentRight;
        double columnOffset = 0.0;
        if (columns) {
            const int32_t place = FText.columnFlowReversed ? columnTotal - 1 - lineColumn[i] : lineColumn[i];
            columnOffset = RoundToPixel(place * pitch);
        }
        double x = line.IndentLeft;
        if (line.Alignment == mtaCenter)
            x = std::trunc((available - line.Width) / 2.0) + line.IndentLeft;
        else if (line.Alignment == mtaRight)
            x = line.IndentLeft + available - line.Width;
        x = std::max<double>(x, line.IndentLeft);
        double gap = 0.0;
        if (((line.Alignment == mtaJustify && !line.EndsParagraph) || line.Alignment == mtaDistribute) &&
            line.RunCount > 1 && line.Width < available)
            gap = (available - line.Width) / (line.RunCount - 1);
        double xs = x + columnOffset;
        if (FText.recordLayout)
            FText.lineBoxes.push_back({(baseline[i] - line.MaxHeight) / FL, baseline[i] / FL,
                                       (line.MaxHeight / 3.0 + baseline[i]) / FL, xs / FL, 0.0, line.FirstChar,
                                       line.CharCount});
        for (int32_t j = 0; j < line.RunCount; ++j) {
            const TMTextLayoutRun& run = line.Runs[static_cast<size_t>(j)];
            const TColor runColor = run.Color == clDefault ? color : run.Color;
            const TSHXFont* shx = ShxFontOf(run.FontName);
            const double pixels = run.Height * FK;
            SetRunFont(run, shx, pixels, runColor);
            if (FText.recordLayout) {
                if (run.StackType == '\0' && !run.Text.empty())
                    RecordRunChars(run, static_cast<int32_t>(i), xs, shx);
                else if (run.CharCount > 0)
                    AddCharPos(run.FirstChar, static_cast<int32_t>(i), xs, xs + run.Width);
            }
            if (run.StackType == '\0') {
                if (std::abs(run.Tracking - 1.0) <= TrackingTolerance)
                    DrawRunText(run.Text, xs, baseline[i], pixels, run.WidthFactor, run.Oblique, shx, runColor);
                else
                    DrawRunTracked(run, xs, baseline[i], pixels, shx, runColor);
                if (run.Overline && run.Width > 0) {
                    FRC.Pen().Style = TPenStyle::psSolid;
                    FRC.Pen().Color = runColor;
                    FRC.Pen().Width = std::max(1, RoundToPixel(pixels / OverlinePenDivisor));
                    LayoutLine(xs, xs + run.Width, baseline[i] - OverlineRise * run.Height);
                }
            } else {
                DrawStacked(run, xs, baseline[i], shx, runColor);
            }
            xs += run.Width + MTextDistributeGap(j, line.RunCount, gap);
        }
        if (FText.recordLayout) {
            FText.lineBoxes.back().Right = xs / FL;
            const int32_t last = FRecorded > 0 ? FText.charPositions[FRecorded - 1].CharIndex : -1;
            for (int32_t c = std::max(line.FirstChar, last + 1); c < line.FirstChar + line.CharCount; ++c)
                AddCharPos(c, static_cast<int32_t>(i), xs, xs);
        }
    }
    if (FText.recordLayout)
        FText.charPositions.resize(FRecorded);
    FRC.Font().Orientation = 0;

    if (FText.Selected && FOpenGL) {
        FRC.Pen().Style = TPenStyle::psDot;
        FRC.Pen().Color = SelectionFrameColor;
        FRC.Pen().Width = 1;
        FRC.Brush().Style = TBrushStyle::bsClear;
        const auto corner = [this](double fx, double fy) {
            return TPoint{RoundToPixel(FOrigin.x + fx * FCos - fy * FSin),
                          RoundToPixel(FOrigin.y + fy * FCos + fx * FSin)};
        };
        const TPoint frame[] = {corner(0, 0), corner(screenWidth, 0), corner(screenWidth, screenBoxHeight),
                                corner(0, screenBoxHeight), corner(0, 0)};
        FRC.Polyline(frame);
        FRC.Pen().Style = TPenStyle::psSolid;
    }
}

} // namespace

double MTextFirstLineTop(const TMTextLayoutLine& line, double inkTop, const TMTextLineRules& rules)
{
    const double hl = rules.TextHeight;
    switch (line.SpacingMode) {
    case 'a':
        return std::max(inkTop, (4.0 * line.SpacingScaled / hl - 1.0) * hl / 3.0);
    case 'e':
        return line.SpacingScaled;
    case 'm':
        return inkTop;
    default:
        return rules.LineSpacingStyle == 2 ? hl : inkTop;
    }
}

double MTextLineAdvance(const TMTextLayoutLine& line, double nextInkTop, const TMTextLineRules& rules)
{
    const double t = line.MaxHeight;
    const double c = 2.0 * t / 3.0 + nextInkTop;
    double advance;
    switch (line.SpacingMode) {
    case 'a':
        advance = std::max(c, MTextLineStep * line.SpacingScaled);
        break;
    case 'e':
        advance = MTextLineStep * line.SpacingScaled;
        break;
    case 'm':
        advance = c * line.SpacingValue;
        break;
    default:
        advance = rules.LineSpacingStyle == 2 ? rules.LineSpacing * MTextLineStep * rules.TextHeight
                                              : ((t + rules.TextHeight) / 3.0 + nextInkTop) * rules.LineSpacing;
        break;
    }
    return std::max(1.0, advance);
}

double MTextLineBottom(const TMTextLayoutLine& line, double baseline, double inkBottom, const TMTextLineRules& rules)
{
    double b = inkBottom;
    if (line.SpacingMode == 'a' || (NoSpacingMode(line.SpacingMode) && rules.LineSpacingStyle == 2))
        b = std::max(b, rules.TextHeight / 3.0);
    else if (line.SpacingMode == 'm')
        b = std::max(b, line.MaxHeight / 3.0);
    return baseline + b;
}

int32_t MTextClampPixelHeight(double height, bool openGL)
{
    return std::max(openGL ? MinGLPixelHeight : 1, RoundToPixel(height));
}

int32_t MTextDistributeGap(int32_t j, int32_t runCount, double gap)
{
    if (gap <= 0.0 || j >= runCount - 1)
        return 0;
    return RoundToPixel((j + 1) * gap) - RoundToPixel(j * gap);
}

void DrawMTextLayout(TCADMText& text, TCADRenderContext& rc, const TViewportParams& vp)
{
    TMTextPainter(text, rc, vp).Run();
}

} // namespace ordax
