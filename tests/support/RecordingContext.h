#pragma once

// A render context that remembers what is drawn on it, for tests of drawing
// code: each LineTo as a segment from the pen position, pixels, polylines and
// scaled texts. Text is measured with a fixed advance per UTF-8 character,
// whatever the font, and each measurement is logged with the font it was
// made in.

#include "core/render/UCADRenderContext.h"
#include "core/text/UGLGlyphAtlas.h"

#include <cstdint>
#include <ostream>
#include <utility>
#include <span>
#include <string>
#include <vector>

namespace ordax::test {

struct TRecordedSegment {
    TPoint From;
    TPoint To;
};

inline bool operator==(const TRecordedSegment& a, const TRecordedSegment& b)
{
    return a.From.X == b.From.X && a.From.Y == b.From.Y && a.To.X == b.To.X && a.To.Y == b.To.Y;
}

inline void PrintTo(const TRecordedSegment& s, std::ostream* out)
{
    *out << "(" << s.From.X << "," << s.From.Y << ")-(" << s.To.X << "," << s.To.Y << ")";
}

inline TRecordedSegment Seg(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return {{x1, y1}, {x2, y2}};
}

// A point as a pair, for comparisons in expectations.
inline std::pair<int32_t, int32_t> XY(const TPoint& p) { return {p.X, p.Y}; }

// One MoveTo (Draws false) or LineTo, in the order called.
struct TPenStep {
    TPoint At;
    bool Draws = false;
};

struct TRecordedPixel {
    TPoint At;
    TColor Color = 0;
};

struct TRecordedText {
    std::string Text;
    TAffineMatrix2D Matrix;
    TFont Font;
    TBrushStyle BrushStyle = TBrushStyle::bsSolid;
};

struct TMeasurement {
    std::string Text;
    TFont Font;
};

class TRecordingContext : public TCADRenderContext {
public:
    std::vector<TRecordedSegment> Segments;
    std::vector<TPoint> Moves;
    std::vector<TPenStep> Steps;
    std::vector<TRecordedPixel> Pixels;
    std::vector<std::vector<TPoint>> Polylines;
    std::vector<TRecordedText> Texts;
    std::vector<TMeasurement> Measurements;

    // Pixels per measured character.
    int32_t CharWidth = 10;
    bool OpenGL = false;
    bool Suspended = false;

    TPen& Pen() override { return FPen; }
    TBrush& Brush() override { return FBrush; }
    TFont& Font() override { return FFont; }
    void MoveTo(int32_t x, int32_t y) override
    {
        FAt = TPoint{x, y};
        Moves.push_back(FAt);
        Steps.push_back({FAt, false});
    }
    void LineTo(int32_t x, int32_t y) override
    {
        Segments.push_back({FAt, TPoint{x, y}});
        FAt = TPoint{x, y};
        Steps.push_back({FAt, true});
    }
    void SetPixel(int32_t x, int32_t y, TColor color) override { Pixels.push_back({TPoint{x, y}, color}); }
    void Arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void Polygon(std::span<const TPoint>) override {}
    void Polyline(std::span<const TPoint> points) override { Polylines.emplace_back(points.begin(), points.end()); }
    void FillRect(const TRect&) override {}
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
    void TextOut(int32_t, int32_t, const std::string&) override {}
    int32_t TextWidth(const std::string& text) override
    {
        Measurements.push_back({text, FFont});
        int32_t characters = 0;
        for (const char c : text)
            characters += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
        return characters * CharWidth;
    }
    int32_t TextHeight(const std::string&) override { return FFont.Height < 0 ? -FFont.Height : FFont.Height; }
    void DrawScaledText(const std::string& text, const TAffineMatrix2D& matrix) override
    {
        Texts.push_back({text, matrix, FFont, FBrush.Style});
    }
    bool IsOpenGL() const override { return OpenGL; }
    bool IsSuspended() const override { return Suspended; }

    // The points of the stroke that the move numbered `move` (from 0) starts:
    // the move and the lines drawn on from it.
    std::vector<std::pair<int32_t, int32_t>> StrokeFrom(size_t move) const
    {
        std::vector<std::pair<int32_t, int32_t>> points;
        for (const TPenStep& step : Steps) {
            if (!step.Draws) {
                if (!points.empty())
                    break;
                if (move-- != 0)
                    continue;
            } else if (points.empty()) {
                continue;
            }
            points.emplace_back(step.At.X, step.At.Y);
        }
        return points;
    }

private:
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FAt;
};

} // namespace ordax::test
