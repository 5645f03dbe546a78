// Grips of the selected objects, read back from the frame buffer of a shown
// canvas on a black background.

#include "support/CanvasInputTesting.h"
#include "support/FramePixels.h"

#include "core/render/USelectionManager.h"
#include "core/text/UMTextParser.h"
#include "entities/table/UCADTable.h"
#include "entities/table/UCADTableGrid.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

constexpr auto Count = test::CountPixels;

// The pixel shows the colour (0x00BBGGRR) within a small tolerance.
bool Shows(QRgb p, TColor c)
{
    return std::abs(qRed(p) - (c & 0xFF)) < 8 && std::abs(qGreen(p) - ((c >> 8) & 0xFF)) < 8 &&
           std::abs(qBlue(p) - ((c >> 16) & 0xFF)) < 8;
}

class CanvasGripsDrawGL : public test::CanvasInputTest {
protected:
    int HalfSize() const
    {
        const int dpi = Canvas->logicalDpiX() > 0 ? Canvas->logicalDpiX() : 96;
        return std::max(1, int(std::nearbyint(Canvas->GripSize * dpi / 96.0)));
    }
    // Fill pixels of the grip square at p, away from the line through it.
    int FilledCorners(const QImage& frame, const QPoint& p, TColor color) const
    {
        const int g = HalfSize();
        return Count(frame, QRect(p.x() - g + 1, p.y() - g + 1, 2 * g - 1, g - 2),
                     [color](QRgb px) { return Shows(px, color); });
    }
};

TEST_F(CanvasGripsDrawGL, SelectedLineShowsFilledSquaresAtItsEnds)
{
    TCADLine* line = AddLine({10, 10, 0}, {30, 10, 0});
    HoverTo(QPoint(380, 20)); // the cursor well away from the grips
    QImage frame = Canvas->grabFramebuffer();
    const QPoint a = Pixel({10, 10, 0}), b = Pixel({30, 10, 0});
    const TColor fill = AciToColor(Canvas->GripColor);
    EXPECT_EQ(FilledCorners(frame, a, fill), 0) << "no grips before the selection";

    Canvas->Selection->Add(line);
    frame = Canvas->grabFramebuffer();
    const int g = HalfSize();
    const int upperHalf = (2 * g - 1) * (g - 2);
    for (const QPoint& end : {a, b}) {
        EXPECT_EQ(FilledCorners(frame, end, fill), upperHalf) << end.x();
        // The outline in the contour colour, and nothing beyond the square.
        EXPECT_GT(Count(frame, QRect(end.x() - 2, end.y() - g - 1, 5, 2),
                        [](QRgb p) { return qRed(p) > 20 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); }),
                  0)
            << end.x();
        EXPECT_FALSE(Shows(frame.pixel(end.x() - 2, end.y() - g - 2), fill)) << end.x();
        EXPECT_FALSE(Shows(frame.pixel(end.x() - 2, end.y() - g - 2), AciToColor(Canvas->GripContour))) << end.x();
    }
    // The middle of the line has no grip of its own.
    EXPECT_EQ(FilledCorners(frame, Pixel({20, 10, 0}), fill), 0);
}

TEST_F(CanvasGripsDrawGL, GripUnderTheCursorTakesTheHoverColour)
{
    TCADLine* line = AddLine({10, 10, 0}, {30, 10, 0});
    Canvas->Selection->Add(line);
    const QPoint a = Pixel({10, 10, 0}), b = Pixel({30, 10, 0});
    HoverTo(a);
    const QImage frame = Canvas->grabFramebuffer();
    const TColor hover = AciToColor(Canvas->GripHover);
    // Inside the square but clear of the cursor's pick box and cross-hair.
    const int g = HalfSize();
    EXPECT_TRUE(Shows(frame.pixel(a.x() - g + 1, a.y() - g + 1), hover));
    EXPECT_EQ(FilledCorners(frame, b, hover), 0);
    EXPECT_GT(FilledCorners(frame, b, AciToColor(Canvas->GripColor)), 0);
}

TEST_F(CanvasGripsDrawGL, DraggedGripIsHotWithARedCross)
{
    TCADLine* line = AddLine({10, 10, 0}, {30, 10, 0});
    Canvas->Selection->Add(line);
    Canvas->GripObject = line;
    Canvas->GripIndex = 0;
    Canvas->GripDragging = true;
    Canvas->MouseInside = false;
    const QImage frame = Canvas->grabFramebuffer();
    Canvas->GripDragging = false;
    const QPoint a = Pixel({10, 10, 0}), b = Pixel({30, 10, 0});
    const int g = HalfSize();
    EXPECT_TRUE(Shows(frame.pixel(a.x(), a.y() - g + 1), AciToColor(Canvas->GripHot)));
    EXPECT_TRUE(Shows(frame.pixel(b.x(), b.y() - g + 1), AciToColor(Canvas->GripColor)));
    // The cross's arms reach past the square.
    const int arm = std::max(4, g + 4);
    const auto isRed = [](QRgb p) { return qRed(p) > 120 && qGreen(p) < 60 && qBlue(p) < 60; };
    EXPECT_GT(Count(frame, QRect(a.x() + g + 1, a.y() + g + 1, arm - g, arm - g), isRed), 0);
    EXPECT_EQ(Count(frame, QRect(b.x() + g + 1, b.y() + g + 1, arm - g, arm - g), isRed), 0);
}

TEST_F(CanvasGripsDrawGL, VertexMarkedByTheInspectorGetsTheRedCross)
{
    TCADLine* line = AddLine({10, 10, 0}, {30, 10, 0});
    Canvas->Selection->Add(line);
    Canvas->HighlightedObject = line;
    Canvas->HighlightedVertex = 1;
    Canvas->MouseInside = false;
    const QImage frame = Canvas->grabFramebuffer();
    const QPoint a = Pixel({10, 10, 0}), b = Pixel({30, 10, 0});
    const int g = HalfSize();
    const int arm = std::max(4, g + 4);
    const auto isRed = [](QRgb p) { return qRed(p) > 120 && qGreen(p) < 60 && qBlue(p) < 60; };
    EXPECT_GT(Count(frame, QRect(b.x() + g + 1, b.y() + g + 1, arm - g, arm - g), isRed), 0);
    EXPECT_EQ(Count(frame, QRect(a.x() + g + 1, a.y() + g + 1, arm - g, arm - g), isRed), 0);
}

TEST_F(CanvasGripsDrawGL, SelectedCellRangeGetsAThickFrame)
{
    // Columns x 2..12..22..32; rows y 28..23 (title), 23..19.5, 19.5..16.
    auto owned = std::make_unique<TCADTable>(Canvas.get());
    for (int32_t c = 0; c < 3; ++c)
        owned->Grid->SetColumnWidth(c, 10.0);
    owned->SetInsertionPoint(TPoint3D{2.0, 28.0, 0.0});
    auto* table = static_cast<TCADTable*>(Canvas->AddObject(std::move(owned)));
    Canvas->Selection->Add(table);
    Canvas->SetCellSelection(table, 1, 0, 2, 1);
    Canvas->MouseInside = false;
    const auto isFrame = [](QRgb p) {
        return qRed(p) < 40 && qGreen(p) > 95 && qGreen(p) < 125 && qBlue(p) > 190 && qBlue(p) < 225;
    };
    // The range spans x 2..22 and y 23..16: pixels 20..220 by 70..140.
    QImage frame = Canvas->grabFramebuffer();
    EXPECT_GE(Count(frame, QRect(18, 80, 5, 50), isFrame), 75);  // left side, wider than a line (a grip lies on it)
    EXPECT_GE(Count(frame, QRect(218, 80, 5, 50), isFrame), 75); // right side, between the columns
    EXPECT_EQ(Count(frame, QRect(300, 20, 40, 150), isFrame), 0);    // the third column is outside

    Canvas->ClearCellSelection();
    frame = Canvas->grabFramebuffer();
    EXPECT_EQ(Count(frame, QRect(0, 0, 400, 300), isFrame), 0);
}

// A line that reports itself locked, as civil objects bound to their data do.
class TLockedLine : public TCADLine {
public:
    using TCADLine::TCADLine;
    bool IsLocked() const override { return true; }
};

TEST_F(CanvasGripsDrawGL, GripsOfALockedObjectAreGreyAndCannotBeTaken)
{
    auto* line = static_cast<TCADLine*>(
        Canvas->AddObject(std::make_unique<TLockedLine>(Canvas.get(), TPoint3D{10, 10, 0}, TPoint3D{30, 10, 0})));
    Canvas->Selection->Add(line);
    HoverTo(QPoint(380, 20));
    const QImage frame = Canvas->grabFramebuffer();
    const QPoint a = Pixel({10, 10, 0});
    const int g = HalfSize();
    EXPECT_EQ(FilledCorners(frame, a, 0x808080), (2 * g - 1) * (g - 2));
    TDrawObject* found = nullptr;
    int32_t index = -1;
    EXPECT_FALSE(Canvas->GripAt(TPoint{a.x(), a.y()}, 6, found, index));
}

} // namespace
} // namespace ordax
