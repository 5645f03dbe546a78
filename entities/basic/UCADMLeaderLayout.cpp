// The multileader's layout: every use of its geometry (drawing, bounds,
// picking, explode, file output) goes through this one computation. It works
// in a frame turned so that the landing runs along +x and turns the result
// back at the end.

#include "core/text/UMTextCodes.h"
#include "core/text/UMTextParser.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/dimension/UDimArrowShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double PitchFactor = 5.0 / 3.0;
constexpr double EstimatedWidthFactor = 0.62; // of the text height, per byte
constexpr int32_t SplineSteps = 12;
constexpr double AngleZero = 1e-9;

// Turns a point about the origin by the angle with cosine c and sine n.
TPoint3D Turn(const TPoint3D& p, double c, double n)
{
    return TPoint3D{p.x * c - p.y * n, p.y * c + p.x * n, p.z};
}

// "\P" and "\p" codes become line feeds.
std::string BreakAtParagraphCodes(const std::string& mtext)
{
    std::string text;
    size_t start = 0;
    for (size_t at = FindMTextCode(mtext, "Pp"); at != std::string::npos; at = FindMTextCode(mtext, "Pp", start)) {
        text.append(mtext, start, at - start);
        text += '\n';
        start = at + 2;
    }
    text.append(mtext, start);
    return text;
}

std::vector<std::string> PlainTextLines(const std::string& mtext)
{
    const std::string source = BreakAtParagraphCodes(mtext);
    std::string plain = MTextToPlainText(source);
    std::erase(plain, '\r');
    std::vector<std::string> lines;
    if (plain.empty())
        return lines;
    size_t start = 0;
    for (size_t feed = plain.find('\n'); feed != std::string::npos; feed = plain.find('\n', start)) {
        lines.push_back(plain.substr(start, feed - start));
        start = feed + 1;
    }
    lines.push_back(plain.substr(start));
    return lines;
}

bool IsBlank(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        for (const char ch : line)
            if (static_cast<unsigned char>(ch) > ' ')
                return false;
    return true;
}

// Uniform Catmull-Rom curve through the points, SplineSteps points per span.
TPoint3DArray SplinePath(const TPoint3DArray& pts)
{
    TPoint3DArray path;
    const size_t n = pts.size();
    for (size_t k = 0; k + 1 < n; ++k) {
        const TPoint3D& p0 = pts[k == 0 ? 0 : k - 1];
        const TPoint3D& p1 = pts[k];
        const TPoint3D& p2 = pts[k + 1];
        const TPoint3D& p3 = pts[k + 2 < n ? k + 2 : k + 1];
        for (int32_t j = 0; j < SplineSteps; ++j) {
            const double t = double(j) / SplineSteps;
            const auto blend = [t](double a0, double a1, double a2, double a3) {
                return 0.5 * ((3 * a1 - a0 - 3 * a2 + a3) * t * t * t + (2 * a0 - 5 * a1 + 4 * a2 - a3) * t * t +
                              (a2 - a0) * t + 2 * a1);
            };
            path.push_back(TPoint3D{blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y),
                                    p1.z + (p2.z - p1.z) * t});
        }
    }
    path.push_back(pts.back());
    return path;
}

void AddArrowhead(TMLLayout& layout, TDimArrowHead kind, const TPoint3D& tip, const TPoint3D& next, double size)
{
    double ux = tip.x - next.x;
    double uy = tip.y - next.y;
    const double length = std::hypot(ux, uy);
    if (length <= 1e-12)
        return;
    ux /= length;
    uy /= length;
    const auto place = [&](const TPoint2D& p) {
        return TPoint3D{tip.x + size * (p.x * ux - p.y * uy), tip.y + size * (p.x * uy + p.y * ux), tip.z};
    };
    for (const TDimArrowShape& shape : BuildDimArrowShape(kind)) {
        TMLPiece piece;
        switch (shape.Kind) {
        case askOpenPolyline:
        case askClosedPolyline:
        case askFilledPolygon:
            piece.Kind = shape.Kind == askFilledPolygon ? mpkArrowFilled : mpkArrowOutline;
            for (const TPoint2D& p : shape.Points)
                piece.Points.push_back(place(p));
            if (shape.Kind == askClosedPolyline && !piece.Points.empty())
                piece.Points.push_back(piece.Points.front());
            break;
        case askCircle:
        case askFilledCircle:
            piece.Kind = shape.Kind == askCircle ? mpkArrowCircle : mpkArrowDisc;
            piece.Points.push_back(place(shape.Centre));
            piece.Size = shape.Radius * size;
            break;
        }
        layout.Pieces.push_back(std::move(piece));
    }
}

// Offset of the text's top above the landing for a horizontal attachment.
double AttachmentOffset(int32_t attachment, double h, double blockHeight, double gap)
{
    switch (attachment) {
    case 0: return 0.0;
    case 2: return blockHeight / 2.0;
    case 3: return blockHeight - h / 2.0;
    case 4: return blockHeight;
    case 5:
    case 8: return blockHeight + gap;
    case 6: return h + gap;
    case 7: return h;
    default: return h / 2.0;
    }
}

bool IsUnderlineAttachment(int32_t attachment)
{
    return attachment == 5 || attachment == 6 || attachment == 8;
}

} // namespace

std::string TCADMultileader::LayoutKeyFor(double textHeight) const
{
    const char separator = '\x01';
    return Text + separator + FormatFixed6(textHeight) + separator + FormatFixed6(TextWidth) + separator +
           Style->textStyle + separator + FormatFixed6(LineSpaceFactor) + separator + std::to_string(LineSpaceStyle);
}

TMLLayout TCADMultileader::ComputeLayout(const TMLTextMeasurer& measurer) const
{
    const TMLeaderStyle& st = *Style;
    TMLLayout layout;
    layout.LeaderColor = st.leaderColor;
    layout.TextColor = st.textColor;
    layout.BlockColor = st.blockColor;
    if (PointCount() < 2)
        return layout;

    const double s = EffectiveScale();
    const double h = st.textHeight * s;
    layout.TextHeight = h;
    double pitch = h * PitchFactor;
    const double gap = st.landingGap * s;
    const double arrow = st.arrowSize * s;
    const int32_t side = LeaderSide();

    const bool turned = LandingAngle != 0.0;
    const double angle = LandingAngle * std::numbers::pi / 180.0;
    const double c = std::cos(angle);
    const double n = std::sin(angle);
    const auto toLocal = [&](const TPoint3D& p) { return turned ? Turn(p, c, -n) : p; };

    const TPoint3D landing = toLocal(Points.back());
    const double d = st.landing && st.dogleg && !st.vertical && !NoLeader ? st.doglegLength * s : 0.0;
    const TPoint3D doglegEnd{landing.x + side * d, landing.y, landing.z};

    if (!NoLeader && st.leaderType != mltInvisible) {
        for (int32_t line = 0; line < LeaderLineCount(); ++line) {
            TPoint3DArray pts = GetLeaderLinePoints(line);
            if (pts.size() < 2)
                continue;
            for (TPoint3D& p : pts)
                p = toLocal(p);
            layout.Pieces.push_back(
                TMLPiece{mpkLeader, st.leaderType == mltSpline && pts.size() > 2 ? SplinePath(pts) : pts, 0.0});
            if (line == 0 && d > 0.0)
                layout.Pieces.push_back(TMLPiece{mpkLanding, {landing, doglegEnd}, 0.0});
            AddArrowhead(layout, st.arrowHead, pts[0], pts[1], arrow);
        }
    }

    if (st.contentType == mctBlock) {
        const double b = BlockScale();
        TPoint3D centre = doglegEnd;
        if (NoLeader)
            centre = landing;
        else if (st.blockConnect != mbcInsertionPoint)
            centre.x += side * b / 2.0;
        layout.Pieces.push_back(TMLPiece{mpkBlock, {centre}, b / 2.0});
    } else if (st.contentType == mctMText) {
        const std::vector<std::string> texts = PlainTextLines(Text);
        double width = 0.0;
        for (const std::string& text : texts) {
            const double w = measurer ? measurer(text, h) : double(text.size()) * h * EstimatedWidthFactor;
            layout.Lines.push_back(TMLTextLine{text, 0.0, 0.0, w});
            width = std::max(width, w);
        }
        const bool empty = IsBlank(texts);
        if (LineSpaceFactor > 0.0)
            pitch *= LineSpaceFactor;
        int32_t lineCount = std::max<int32_t>(static_cast<int32_t>(texts.size()), 1);
        if (!LayoutKey.empty() && MeasuredHeight > 0.0 && LayoutKey == LayoutKeyFor(h)) {
            width = MeasuredWidth;
            lineCount = std::max(static_cast<int32_t>(std::nearbyint((MeasuredHeight - h) / pitch)) + 1, 1);
        }
        if (TextWidth > 0.0)
            width = TextWidth;
        if (empty)
            width = 0.0;
        const double blockHeight = (lineCount - 1) * pitch + h;
        int32_t justify = Justification();

        double top = 0.0;
        double left = 0.0;
        if (st.vertical) {
            const TPoint3D first = toLocal(Points.front());
            bool marked = false;
            if (landing.y <= first.y) {
                top = landing.y - gap;
                marked = st.topAttach == 10;
            } else {
                top = landing.y + gap + blockHeight;
                marked = st.bottomAttach == 10;
            }
            if (marked && !empty)
                layout.Pieces.push_back(TMLPiece{mpkTextLine,
                                                 {TPoint3D{doglegEnd.x - width / 2.0, doglegEnd.y, doglegEnd.z},
                                                  TPoint3D{doglegEnd.x + width / 2.0, doglegEnd.y, doglegEnd.z}},
                                                 0.0});
            left = doglegEnd.x - width / 2.0;
            justify = 1;
        } else {
            const int32_t k = side > 0 ? st.leftAttach : st.rightAttach;
            top = landing.y + AttachmentOffset(k, h, blockHeight, gap);
            left = side > 0 ? doglegEnd.x + gap : doglegEnd.x - gap - width;
            if (!empty) {
                if (IsUnderlineAttachment(k)) {
                    const double farEnd = side > 0 ? left + width : left;
                    layout.Pieces.push_back(
                        TMLPiece{mpkTextLine, {doglegEnd, TPoint3D{farEnd, doglegEnd.y, doglegEnd.z}}, 0.0});
                } else if (st.extendLeader && gap > 0.0) {
                    layout.Pieces.push_back(TMLPiece{
                        mpkLanding, {doglegEnd, TPoint3D{doglegEnd.x + side * gap, doglegEnd.y, doglegEnd.z}}, 0.0});
                }
            }
        }
        const double bottom = top - blockHeight;
        for (size_t i = 0; i < layout.Lines.size(); ++i) {
            TMLTextLine& line = layout.Lines[i];
            line.Y = top - double(i) * pitch - h;
            line.X = justify == 0 ? left : justify == 1 ? left + (width - line.Width) / 2.0 : left + width - line.Width;
        }
        layout.HasText = true;
        layout.Justify = justify;
        layout.TextAnchor = TPoint3D{justify == 0 ? left : justify == 1 ? left + width / 2.0 : left + width, top, landing.z};
        layout.FrameLeft = left;
        layout.FrameTop = top;
        layout.FrameWidth = width;
        layout.FrameHeight = blockHeight;
        if (st.frameText && !empty) {
            TMLPiece frame{mpkTextFrame,
                           {TPoint3D{left - gap, bottom - gap, landing.z}, TPoint3D{left + width + gap, bottom - gap, landing.z},
                            TPoint3D{left + width + gap, top + gap, landing.z}, TPoint3D{left - gap, top + gap, landing.z},
                            TPoint3D{left - gap, bottom - gap, landing.z}},
                           0.0};
            const double twist = TextRotation - LandingAngle;
            if (std::fabs(twist) >= AngleZero) {
                const double r = twist * std::numbers::pi / 180.0;
                const TPoint3D& a = layout.TextAnchor;
                for (TPoint3D& p : frame.Points) {
                    const TPoint3D t = Turn(TPoint3D{p.x - a.x, p.y - a.y, p.z}, std::cos(r), std::sin(r));
                    p = TPoint3D{t.x + a.x, t.y + a.y, p.z};
                }
            }
            layout.Pieces.push_back(std::move(frame));
        }
    }

    if (turned) {
        for (TMLPiece& piece : layout.Pieces)
            for (TPoint3D& p : piece.Points)
                p = Turn(p, c, n);
        const TPoint3D anchor = Turn(layout.TextAnchor, c, n);
        const double dx = anchor.x - layout.TextAnchor.x;
        const double dy = anchor.y - layout.TextAnchor.y;
        layout.TextAnchor = anchor;
        layout.FrameLeft += dx;
        layout.FrameTop += dy;
        for (TMLTextLine& line : layout.Lines) {
            line.X += dx;
            line.Y += dy;
        }
    }
    return layout;
}

bool TCADMultileader::GetBlockContentPoint(TPoint3D& point) const
{
    if (Style->contentType != mctBlock)
        return false;
    const TMLLayout layout = ComputeLayout();
    for (const TMLPiece& piece : layout.Pieces)
        if (piece.Kind == mpkBlock && !piece.Points.empty()) {
            point = piece.Points.front();
            return true;
        }
    return false;
}

} // namespace ordax
