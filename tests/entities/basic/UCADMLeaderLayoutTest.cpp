#include "entities/basic/UCADMLeader.h"

#include "entities/annotation/UCADMLeaderStyle.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

// Default style: text height 4, arrow 4, gap 2, dogleg 8; "A" estimates
// 4 x 0.62 = 2.48 wide.
constexpr double OneCharWidth = 2.48;
constexpr double ArrowHalf = 0.1666666716337204;

std::vector<const TMLPiece*> PiecesOf(const TMLLayout& layout, int32_t kind)
{
    std::vector<const TMLPiece*> found;
    for (const TMLPiece& piece : layout.Pieces)
        if (piece.Kind == kind)
            found.push_back(&piece);
    return found;
}

TEST(MultileaderLayout, ContentRightOfTheLanding)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "A");
    const TMLLayout layout = m.ComputeLayout();
    ASSERT_EQ(layout.Pieces.size(), 3u);
    EXPECT_EQ(layout.Pieces[0].Kind, mpkLeader);
    EXPECT_EQ(layout.Pieces[1].Kind, mpkLanding);
    ExpectPointNear(layout.Pieces[1].Points[0], {10, 10, 0});
    ExpectPointNear(layout.Pieces[1].Points[1], {18, 10, 0});
    const TMLPiece& arrow = layout.Pieces[2];
    ASSERT_EQ(arrow.Kind, mpkArrowFilled);
    ASSERT_EQ(arrow.Points.size(), 3u);
    ExpectPointNear(arrow.Points[0], {0, 0, 0});
    // The base 4 units back along the leader, 2 x 4/6 wide across it.
    const double back = 4 / std::sqrt(2.0);
    ExpectPointNear({(arrow.Points[1].x + arrow.Points[2].x) / 2, (arrow.Points[1].y + arrow.Points[2].y) / 2, 0},
                    {back, back, 0});
    EXPECT_NEAR(std::hypot(arrow.Points[1].x - arrow.Points[2].x, arrow.Points[1].y - arrow.Points[2].y),
                8 * ArrowHalf, 1e-12);

    EXPECT_TRUE(layout.HasText);
    EXPECT_DOUBLE_EQ(layout.TextHeight, 4);
    EXPECT_EQ(layout.Justify, 0);
    ExpectPointNear(layout.TextAnchor, {20, 12, 0});
    EXPECT_DOUBLE_EQ(layout.FrameLeft, 20);
    EXPECT_DOUBLE_EQ(layout.FrameTop, 12);
    EXPECT_DOUBLE_EQ(layout.FrameWidth, OneCharWidth);
    EXPECT_DOUBLE_EQ(layout.FrameHeight, 4);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0].Text, "A");
    EXPECT_DOUBLE_EQ(layout.Lines[0].X, 20);
    EXPECT_DOUBLE_EQ(layout.Lines[0].Y, 8);
    EXPECT_EQ(layout.LeaderColor, ColorByBlock);
}

TEST(MultileaderLayout, ContentLeftOfTheLandingIsRightAligned)
{
    TCADMultileader m(nullptr, {20, 0, 0}, {10, 10, 0}, "A");
    const TMLLayout layout = m.ComputeLayout();
    const auto landing = PiecesOf(layout, mpkLanding);
    ASSERT_EQ(landing.size(), 1u);
    ExpectPointNear(landing[0]->Points[1], {2, 10, 0});
    EXPECT_EQ(layout.Justify, 2);
    EXPECT_NEAR(layout.FrameLeft + layout.FrameWidth, 0, 1e-12);
    ExpectPointNear(layout.TextAnchor, {0, 16, 0}); // right attachment 6: top h + gap above
    // Attachment 6 underlines the top line from the dogleg end to the far end.
    const auto underline = PiecesOf(layout, mpkTextLine);
    ASSERT_EQ(underline.size(), 1u);
    ExpectPointNear(underline[0]->Points[0], {2, 10, 0});
    ExpectPointNear(underline[0]->Points[1], {-OneCharWidth, 10, 0});
}

TEST(MultileaderLayout, LandingAngleTurnsPiecesButNotTextLines)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {0, 10, 0}, "A");
    m.SetLandingAngle(90);
    EXPECT_EQ(m.LeaderSide(), 1);
    const TMLLayout layout = m.ComputeLayout();
    const auto landing = PiecesOf(layout, mpkLanding);
    ASSERT_EQ(landing.size(), 1u);
    ExpectPointNear(landing[0]->Points[0], {0, 10, 0}, 1e-12);
    ExpectPointNear(landing[0]->Points[1], {0, 18, 0}, 1e-12);
    // Local anchor (20, 2) turned to (-2, 20); the block moves with it.
    ExpectPointNear(layout.TextAnchor, {-2, 20, 0}, 1e-12);
    EXPECT_NEAR(layout.FrameLeft, -2, 1e-12);
    EXPECT_NEAR(layout.FrameTop, 20, 1e-12);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_NEAR(layout.Lines[0].X, -2, 1e-12);
    EXPECT_NEAR(layout.Lines[0].Y, 16, 1e-12);
}

TEST(MultileaderLayout, InvisibleLeaderStillPlacesContent)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "A");
    m.Style->leaderType = mltInvisible;
    TMLLayout layout = m.ComputeLayout();
    EXPECT_TRUE(layout.Pieces.empty());
    EXPECT_TRUE(layout.HasText);
    ExpectPointNear(layout.TextAnchor, {20, 12, 0}); // the dogleg still offsets it
    m.Style->contentType = mctBlock;
    layout = m.ComputeLayout();
    ASSERT_EQ(layout.Pieces.size(), 1u);
    EXPECT_EQ(layout.Pieces[0].Kind, mpkBlock);
}

TEST(MultileaderLayout, VerticalAttachmentHangsCentredBelowTheLanding)
{
    TCADMultileader m(nullptr, {0, 20, 0}, {10, 10, 0}, "AB");
    m.Style->vertical = true;
    TMLLayout layout = m.ComputeLayout();
    EXPECT_TRUE(PiecesOf(layout, mpkLanding).empty());
    EXPECT_TRUE(PiecesOf(layout, mpkTextLine).empty()); // top attachment 9: not marked
    EXPECT_EQ(layout.Justify, 1);
    ExpectPointNear(layout.TextAnchor, {10, 8, 0});
    EXPECT_DOUBLE_EQ(layout.FrameLeft, 10 - OneCharWidth);

    m.Style->topAttach = 10;
    layout = m.ComputeLayout();
    const auto overline = PiecesOf(layout, mpkTextLine);
    ASSERT_EQ(overline.size(), 1u);
    ExpectPointNear(overline[0]->Points[0], {10 - OneCharWidth, 10, 0});
    ExpectPointNear(overline[0]->Points[1], {10 + OneCharWidth, 10, 0});

    // Arrow below the landing: the text stands above it.
    m.Points[0] = {0, 0, 0};
    layout = m.ComputeLayout();
    EXPECT_DOUBLE_EQ(layout.FrameTop, 10 + 2 + 4);
}

TEST(MultileaderLayout, BlockContentCentre)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "A");
    m.Style->contentType = mctBlock;
    TPoint3D centre;
    ASSERT_TRUE(m.GetBlockContentPoint(centre));
    ExpectPointNear(centre, {18.5, 10, 0});
    const TMLLayout layout = m.ComputeLayout();
    const auto blocks = PiecesOf(layout, mpkBlock);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_DOUBLE_EQ(blocks[0]->Size, 0.5);
    m.Style->blockConnect = mbcInsertionPoint;
    ASSERT_TRUE(m.GetBlockContentPoint(centre));
    ExpectPointNear(centre, {18, 10, 0});
    m.Style->contentType = mctMText;
    EXPECT_FALSE(m.GetBlockContentPoint(centre));
}

TEST(MultileaderLayout, EmptyTextHasNoDecoration)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, " ");
    m.Style->frameText = true;
    m.Style->extendLeader = true;
    m.Style->leftAttach = 5;
    const TMLLayout layout = m.ComputeLayout();
    EXPECT_TRUE(layout.HasText);
    EXPECT_DOUBLE_EQ(layout.FrameWidth, 0);
    EXPECT_EQ(layout.Pieces.size(), 3u); // leader, dogleg, arrowhead
    EXPECT_TRUE(PiecesOf(layout, mpkTextFrame).empty());
    EXPECT_TRUE(PiecesOf(layout, mpkTextLine).empty());
}

TEST(MultileaderLayout, LineSpacingAndFrame)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "a\\Pbb\\pc");
    m.LineSpaceFactor = 2;
    m.Style->frameText = true;
    const TMLLayout layout = m.ComputeLayout();
    const double pitch = 4 * 5.0 / 3.0 * 2;
    EXPECT_NEAR(layout.FrameHeight, 2 * pitch + 4, 1e-12);
    ASSERT_EQ(layout.Lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(layout.Lines[i].Y, 12 - double(i) * pitch - 4, 1e-12);
    EXPECT_DOUBLE_EQ(layout.FrameWidth, 2 * OneCharWidth);
    const auto frame = PiecesOf(layout, mpkTextFrame);
    ASSERT_EQ(frame.size(), 1u);
    ASSERT_EQ(frame[0]->Points.size(), 5u);
    const double bottom = 12 - layout.FrameHeight;
    ExpectPointNear(frame[0]->Points[0], {18, bottom - 2, 0}, 1e-12);
    ExpectPointNear(frame[0]->Points[2], {20 + 2 * OneCharWidth + 2, 14, 0}, 1e-12);
    ExpectPointNear(frame[0]->Points[4], frame[0]->Points[0], 0);
}

TEST(MultileaderLayout, EscapedBackslashBeforePBreaksNoLine)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "a\\\\Pb\\\\\\pc");
    const TMLLayout layout = m.ComputeLayout();
    ASSERT_EQ(layout.Lines.size(), 2u);
    EXPECT_EQ(layout.Lines[0].Text, "a\\Pb\\");
    EXPECT_EQ(layout.Lines[1].Text, "c");
}

TEST(MultileaderLayout, MeasurerAndMeasuredSizeCache)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "abc");
    const TMLLayout measured =
        m.ComputeLayout([](const std::string& text, double height) { return double(text.size()) * height; });
    EXPECT_DOUBLE_EQ(measured.FrameWidth, 12);
    m.LayoutKey = m.LayoutKeyFor(4);
    m.MeasuredWidth = 30;
    m.MeasuredHeight = 4 + 2 * 4 * 5.0 / 3.0; // three lines
    const TMLLayout cached = m.ComputeLayout();
    EXPECT_DOUBLE_EQ(cached.FrameWidth, 30);
    EXPECT_NEAR(cached.FrameHeight, m.MeasuredHeight, 1e-12);
    m.TextWidth = 7;
    EXPECT_DOUBLE_EQ(m.ComputeLayout().FrameWidth, 7);
    m.Text = "abcd"; // another key: the cache no longer applies
    EXPECT_DOUBLE_EQ(m.ComputeLayout().FrameHeight, 4);
    EXPECT_EQ(m.LayoutKeyFor(2.5), std::string("abcd\x01" "2.500000\x01" "7.000000\x01Standard\x01" "1.000000\x01" "1"));
}

struct AttachmentCase {
    const char* Name;
    int32_t Attachment;
    double Offset; // of the top above the landing; two lines: H = 32/3
    bool Underline;
};

class MultileaderAttachment : public testing::TestWithParam<AttachmentCase> {};

TEST_P(MultileaderAttachment, TopOffsetAndUnderline)
{
    const AttachmentCase& c = GetParam();
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "A\\PB");
    m.Style->leftAttach = c.Attachment;
    const TMLLayout layout = m.ComputeLayout();
    EXPECT_NEAR(layout.FrameTop, 10 + c.Offset, 1e-12);
    EXPECT_EQ(PiecesOf(layout, mpkTextLine).size(), c.Underline ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, MultileaderAttachment,
                         testing::Values(AttachmentCase{"TopOfTop", 0, 0, false},
                                         AttachmentCase{"MiddleOfTop", 1, 2, false},
                                         AttachmentCase{"MiddleOfText", 2, 16.0 / 3.0, false},
                                         AttachmentCase{"MiddleOfBottom", 3, 32.0 / 3.0 - 2, false},
                                         AttachmentCase{"BottomOfBottom", 4, 32.0 / 3.0, false},
                                         AttachmentCase{"UnderlineBottom", 5, 32.0 / 3.0 + 2, true},
                                         AttachmentCase{"UnderlineTop", 6, 6, true},
                                         AttachmentCase{"BottomOfTop", 7, 4, false},
                                         AttachmentCase{"UnderlineAll", 8, 32.0 / 3.0 + 2, true},
                                         AttachmentCase{"Unknown", 99, 2, false}),
                         [](const testing::TestParamInfo<AttachmentCase>& info) { return info.param.Name; });

TEST(MultileaderLayout, ExtendLeaderReachesTheText)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "A");
    m.Style->extendLeader = true;
    const TMLLayout layout = m.ComputeLayout();
    const auto landing = PiecesOf(layout, mpkLanding);
    ASSERT_EQ(landing.size(), 2u);
    ExpectPointNear(landing[1]->Points[0], {18, 10, 0});
    ExpectPointNear(landing[1]->Points[1], {20, 10, 0});
}

TEST(MultileaderLayout, ArrowheadsAndSplinePath)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "A");
    m.SetArrowStyle(2);
    EXPECT_TRUE(PiecesOf(m.ComputeLayout(), mpkArrowFilled).empty());
    m.SetArrowStyle(0);
    m.Points.insert(m.Points.begin(), TPoint3D{0, 0, 0}); // two vertices on one spot
    EXPECT_TRUE(PiecesOf(m.ComputeLayout(), mpkArrowFilled).empty());

    TCADMultileader s(nullptr, {0, 0, 0}, {10, 10, 0}, "A");
    s.Points.insert(s.Points.begin() + 1, TPoint3D{10, 0, 0});
    s.Style->leaderType = mltSpline;
    const TMLLayout layout = s.ComputeLayout();
    ASSERT_EQ(layout.Pieces[0].Kind, mpkLeader);
    const TPoint3DArray& path = layout.Pieces[0].Points;
    ASSERT_EQ(path.size(), 25u);
    ExpectPointNear(path[0], {0, 0, 0});
    ExpectPointNear(path[6], {5, -0.625, 0}, 1e-12);
    ExpectPointNear(path[12], {10, 0, 0}, 1e-12);
    ExpectPointNear(path[24], {10, 10, 0});
    // The arrowhead still follows the first straight segment.
    const auto arrow = PiecesOf(layout, mpkArrowFilled);
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_NEAR(arrow[0]->Points[1].x, 4, 1e-12);
}

TEST(MultileaderLayout, ScaleEntersEveryLength)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "A");
    m.Style->scale = 2;
    const TMLLayout layout = m.ComputeLayout();
    EXPECT_DOUBLE_EQ(layout.TextHeight, 8);
    ExpectPointNear(PiecesOf(layout, mpkLanding)[0]->Points[1], {26, 10, 0});
    ExpectPointNear(layout.TextAnchor, {30, 14, 0});
}

} // namespace
} // namespace ordax
