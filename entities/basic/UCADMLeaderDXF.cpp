// The DXF output of a multileader: the MULTILEADER record with its context
// data (content, placement and leader roots) followed by the style
// properties it carries, or, for readers without multileaders, the plain
// primitives that draw the same picture.

#include "core/model/UCADDimStyle.h"
#include "core/model/UCADPlotStyle.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/ULayers.h"
#include "core/model/UUnitFormat.h"
#include "core/text/UMTextParser.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace ordax {

namespace {

constexpr int32_t BackgroundColor = 0x20000000;
constexpr double RotationTolerance = 1e-9;
constexpr int32_t DiscSegments = 12;

// Readers treat -0 as a distinct text; a zero component is written plain.
double PlainZero(double value)
{
    return value == 0.0 ? 0.0 : value;
}

void WriteBool(TDXFWriter& writer, int32_t code, bool value)
{
    writer.WriteInteger(code, value ? 1 : 0);
}

void WriteVector(TDXFWriter& writer, int32_t xCode, double x, double y, double z)
{
    WriteDxfPoint(writer, xCode, TPoint3D{x, y, z});
}

// A handle group that refers to a named object; nothing when the name has
// no handle in the writer's list.
void WriteFoundHandle(TDXFWriter& writer, int32_t code, const std::string& handle)
{
    if (!handle.empty())
        writer.WriteString(code, handle);
}

// The block that stands for the style's arrowhead; none for the closed
// filled default.
std::string ArrowBlockHandle(const TDXFWriter& writer, const TMLeaderStyle& style)
{
    if (style.arrowHead == ahClosedFilled)
        return {};
    return writer.BlockRecordHandles.Find(style.arrowHead == ahUser ? style.arrowBlock
                                                                    : DimArrowBlockName(style.arrowHead));
}

// The block content of the context: the block record, its placement at
// the block centre and the matrix that maps block space there.
void WriteBlockContent(TDXFWriter& writer, const TMLeaderStyle& style, const std::string& blockHandle,
                       const TPoint3D& centre, double b)
{
    const double rho = style.blockRotation;
    writer.WriteInteger(296, 1);
    writer.WriteString(341, blockHandle);
    WriteVector(writer, 14, 0, 0, 1);
    WriteDxfPoint(writer, 15, centre);
    WriteVector(writer, 16, b, b, b);
    writer.WriteDouble(46, rho);
    writer.WriteInteger(93, MLeaderColorToDxf(style.blockColor));
    const double c = std::cos(rho);
    const double s = std::sin(rho);
    for (const double value : {b * c, -b * s, 0.0, centre.x, b * s, b * c, 0.0, centre.y, 0.0, 0.0, b, centre.z, 0.0,
                               0.0, 0.0, 1.0})
        writer.WriteDouble(47, value);
}

// One shared root for the lines that end at the landing point, then a root
// of its own for each floating line; roots and lines are numbered through.
void WriteLeaderRoots(TDXFWriter& writer, const TCADMultileader& m, const TPoint3D& landing, const TPoint3D& dir,
                      int32_t side)
{
    const TMLeaderStyle& style = *m.Style;
    int32_t rootNumber = 0;
    int32_t lineNumber = 0;
    const auto writeLine = [&](int32_t line) {
        writer.WriteString(304, "LEADER_LINE{");
        int32_t count = m.LinePointCount(line);
        if (m.IsLineFloating(line) && count > 1)
            --count; // its last vertex is the root's connection point
        const int32_t start = m.LineStart(line);
        for (int32_t i = 0; i < count; ++i)
            WriteDxfPoint(writer, 10, m.GetPoint(start + i));
        writer.WriteInteger(91, lineNumber++);
        writer.WriteString(305, "}");
    };
    const auto writeRoot = [&](const TPoint3D& connection, int32_t rootSide, bool doglegOn, double doglegLength,
                               const auto& writeLines) {
        writer.WriteString(302, "LEADER{");
        writer.WriteInteger(290, 1);
        WriteBool(writer, 291, doglegOn);
        WriteDxfPoint(writer, 10, connection);
        WriteVector(writer, 11, PlainZero(rootSide * dir.x), PlainZero(rootSide * dir.y), 0);
        writer.WriteInteger(90, rootNumber++);
        writer.WriteDouble(40, doglegLength);
        writeLines();
        WriteBool(writer, 271, style.vertical);
        writer.WriteString(303, "}");
    };

    const int32_t lineCount = m.LeaderLineCount();
    writeRoot(landing, side, style.landing && style.dogleg, style.doglegLength * m.EffectiveScale(), [&] {
        for (int32_t line = 0; line < lineCount; ++line)
            if (!m.IsLineFloating(line))
                writeLine(line);
    });
    for (int32_t line = 0; line < lineCount; ++line) {
        if (!m.IsLineFloating(line))
            continue;
        const int32_t count = m.LinePointCount(line);
        const int32_t start = m.LineStart(line);
        const TPoint3D last = count > 0 ? m.GetPoint(start + count - 1) : landing;
        int32_t lineSide = 1;
        if (count >= 2) {
            const TPoint3D previous = m.GetPoint(start + count - 2);
            if ((last.x - previous.x) * dir.x + (last.y - previous.y) * dir.y + (last.z - previous.z) * dir.z < 0)
                lineSide = -1;
        }
        writeRoot(last, lineSide, false, 0.0, [&] { writeLine(line); });
    }
}

// The groups that open each plain record: a new handle, the multileader's
// owner and layer, and the piece colour; no linetype or lineweight.
void WritePrimitiveHeader(TDXFWriter& writer, const TDrawObject& owner, const std::string& typeName, int32_t color)
{
    writer.WriteString(0, typeName);
    writer.WriteString(5, writer.NextHandle());
    writer.WriteString(330, owner.GetOwnerHandle());
    writer.WriteString(100, "AcDbEntity");
    writer.WriteString(8, owner.GetLayer() != nullptr ? owner.GetLayer()->Name() : "0");
    WriteDxfColor(&writer, color);
}

// The corners in the order SOLID stores them: first, second, fourth, third.
void WriteSolid(TDXFWriter& writer, const TDrawObject& owner, int32_t color, const TPoint3D& p0, const TPoint3D& p1,
                const TPoint3D& p2, const TPoint3D& p3)
{
    WritePrimitiveHeader(writer, owner, "SOLID", color);
    writer.WriteString(100, "AcDbTrace");
    WriteDxfPoint(writer, 10, p0);
    WriteDxfPoint(writer, 11, p1);
    WriteDxfPoint(writer, 12, p3);
    WriteDxfPoint(writer, 13, p2);
}

void WriteCircle(TDXFWriter& writer, const TDrawObject& owner, int32_t color, const TPoint3D& centre, double radius)
{
    WritePrimitiveHeader(writer, owner, "CIRCLE", color);
    writer.WriteString(100, "AcDbCircle");
    WriteDxfPoint(writer, 10, centre);
    writer.WriteDouble(40, radius);
}

void WriteLWPolyline(TDXFWriter& writer, const TDrawObject& owner, int32_t color, const TPoint3DArray& points)
{
    WritePrimitiveHeader(writer, owner, "LWPOLYLINE", color);
    writer.WriteString(100, "AcDbPolyline");
    writer.WriteInteger(90, static_cast<int32_t>(points.size()));
    writer.WriteInteger(70, 0);
    writer.WriteDouble(38, points.front().z);
    for (const TPoint3D& p : points) {
        writer.WriteDouble(10, p.x);
        writer.WriteDouble(20, p.y);
    }
}

// A filled disc as twelve triangular solids around its centre.
void WriteDisc(TDXFWriter& writer, const TDrawObject& owner, int32_t color, const TPoint3D& centre, double radius)
{
    const auto rim = [&](int32_t k) {
        const double a = k * 2.0 * std::numbers::pi / DiscSegments;
        return TPoint3D{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z};
    };
    for (int32_t k = 0; k < DiscSegments; ++k)
        WriteSolid(writer, owner, color, centre, rim(k), rim(k + 1), rim(k + 1));
}

} // namespace

void TCADMultileader::WriteDXF(TDXFWriter& writer)
{
    if (PointCount() < 2)
        return;
    if (writer.CompoundObjectMode == 0) {
        WriteDXFPrimitives(writer);
        return;
    }
    const TMLeaderStyle& style = *Style;
    const double s = EffectiveScale();
    const int32_t side = LeaderSide();
    const TPoint3D landing = GetPoint(PointCount() - 1);
    const TPoint3D dir = LandingDirection();
    TPoint3D base = landing;
    if (style.landing && style.dogleg && !style.vertical && !NoLeader) {
        const double shift = side * style.doglegLength * s;
        base = TPoint3D{landing.x + shift * dir.x, landing.y + shift * dir.y, landing.z + shift * dir.z};
    }
    const TMLLayout layout = ComputeLayout();
    TPoint3D blockCentre;
    const bool hasBlockCentre = style.contentType == mctBlock && GetBlockContentPoint(blockCentre);
    const double b = BlockScale();
    const TPoint3D contextBase =
        hasBlockCentre ? TPoint3D{blockCentre.x - b / 2, blockCentre.y, blockCentre.z} : base;
    const TPoint3D anchor = layout.HasText ? layout.TextAnchor : base;
    const int32_t attachment = layout.HasText ? layout.Justify + 1 : 1;

    WriteDxfEntityStart(writer, *this, "MULTILEADER");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(100, "AcDbMLeader");
    writer.WriteInteger(270, 2);

    writer.WriteString(300, "CONTEXT_DATA{");
    writer.WriteDouble(40, s);
    WriteDxfPoint(writer, 10, contextBase);
    writer.WriteDouble(41, style.textHeight * s);
    writer.WriteDouble(140, style.arrowSize * s);
    writer.WriteDouble(145, style.landingGap * s);
    writer.WriteInteger(174, style.leftAttach);
    writer.WriteInteger(175, style.rightAttach);
    writer.WriteInteger(176, style.textAlignment);
    writer.WriteInteger(177, 0);
    WriteBool(writer, 290, style.contentType == mctMText);
    if (style.contentType == mctMText) {
        writer.WriteString(304, Text.empty() ? " " : Text);
        WriteVector(writer, 11, 0, 0, 1);
        std::string textStyleHandle = writer.TextStyleHandles.Find(style.textStyle);
        if (textStyleHandle.empty())
            textStyleHandle = writer.TextStyleHandles.Find("STANDARD");
        WriteFoundHandle(writer, 340, textStyleHandle);
        WriteVector(writer, 12, anchor.x, anchor.y, landing.z);
        const double rotation = TextRotation * std::numbers::pi / 180.0;
        WriteVector(writer, 13, std::cos(rotation), std::sin(rotation), 0);
        writer.WriteDouble(42, rotation);
        writer.WriteDouble(43, TextWidth);
        writer.WriteDouble(44, 0);
        writer.WriteDouble(45, LineSpaceFactor > 0 ? LineSpaceFactor : 1.0);
        writer.WriteInteger(170, std::clamp(LineSpaceStyle, 1, 2));
        writer.WriteInteger(90, MLeaderColorToDxf(style.textColor));
        writer.WriteInteger(171, attachment);
        writer.WriteInteger(172, 5);
        writer.WriteInteger(91, BgColor == BackgroundColor ? static_cast<int32_t>(0xC0000000u)
                                                           : MLeaderColorToDxf(BgColor));
        writer.WriteDouble(141, BgScale);
        writer.WriteInteger(92, 0);
        WriteBool(writer, 291, BgFill);
        WriteBool(writer, 292, BgFill && BgColor == BackgroundColor);
        writer.WriteInteger(173, 0);
        writer.WriteInteger(293, 0);
        writer.WriteDouble(142, 0);
        writer.WriteDouble(143, 0);
        writer.WriteInteger(294, 0);
    }
    const std::string blockHandle = writer.BlockRecordHandles.Find(style.block);
    if (hasBlockCentre && !blockHandle.empty()) {
        WriteBlockContent(writer, style, blockHandle, blockCentre, b);
    } else {
        writer.WriteInteger(295, 0);
        writer.WriteInteger(296, 0);
    }
    WriteVector(writer, 110, 0, 0, 0);
    WriteVector(writer, 111, dir.x, dir.y, 0);
    WriteVector(writer, 112, PlainZero(-dir.y), dir.x, 0);
    writer.WriteInteger(297, 0);
    if (!NoLeader)
        WriteLeaderRoots(writer, *this, landing, dir, side);
    writer.WriteInteger(272, style.bottomAttach);
    writer.WriteInteger(273, style.topAttach);
    writer.WriteString(301, "}");

    std::string styleHandle = writer.MLeaderStyleHandles.Find(StyleName);
    if (styleHandle.empty())
        styleHandle = MLeaderStyleHandle(StyleName);
    writer.WriteString(340, styleHandle);
    writer.WriteInteger(90, static_cast<int32_t>(Overrides));
    writer.WriteInteger(170, style.leaderType);
    writer.WriteInteger(91, MLeaderColorToDxf(style.leaderColor));
    if (!style.leaderLinetype.empty())
        WriteFoundHandle(writer, 341, writer.LinetypeHandles.Find(style.leaderLinetype));
    writer.WriteInteger(171, style.leaderLineweight);
    WriteBool(writer, 290, style.landing);
    WriteBool(writer, 291, style.dogleg);
    writer.WriteDouble(41, style.doglegLength);
    writer.WriteDouble(42, style.arrowSize);
    WriteFoundHandle(writer, 342, ArrowBlockHandle(writer, style));
    writer.WriteInteger(172, style.contentType);
    WriteFoundHandle(writer, 343, writer.TextStyleHandles.Find(style.textStyle));
    writer.WriteInteger(173, style.leftAttach);
    writer.WriteInteger(95, style.rightAttach);
    writer.WriteInteger(174, style.textAngle);
    writer.WriteInteger(175, style.textAlignment);
    writer.WriteInteger(92, MLeaderColorToDxf(style.textColor));
    WriteBool(writer, 292, style.frameText);
    WriteFoundHandle(writer, 344, blockHandle);
    writer.WriteInteger(93, MLeaderColorToDxf(style.blockColor));
    WriteVector(writer, 10, style.blockScale, style.blockScale, style.blockScale);
    writer.WriteDouble(43, style.blockRotation);
    writer.WriteInteger(176, style.blockConnect);
    WriteBool(writer, 293, style.annotative);
    writer.WriteInteger(294, 0);
    writer.WriteInteger(178, 0);
    writer.WriteInteger(179, 1);
    writer.WriteDouble(45, style.scale);
    WriteBool(writer, 271, style.vertical);
    writer.WriteInteger(272, style.bottomAttach);
    writer.WriteInteger(273, style.topAttach);
    writer.WriteInteger(295, 1);
}

void TCADMultileader::WriteDXFPrimitives(TDXFWriter& writer)
{
    if (PointCount() < 2)
        return;
    const TMLLayout layout = ComputeLayout();
    for (const TMLPiece& piece : layout.Pieces) {
        const int32_t pieceColor = PartColor(layout.ColorOf(piece.Kind));
        const TPoint3DArray& p = piece.Points;
        switch (piece.Kind) {
        case mpkArrowFilled:
            if (p.size() >= 3)
                WriteSolid(writer, *this, pieceColor, p[0], p[1], p[2], p.size() > 3 ? p[3] : p[2]);
            break;
        case mpkArrowCircle:
        case mpkBlock:
            if (!p.empty())
                WriteCircle(writer, *this, pieceColor, p[0], piece.Size);
            break;
        case mpkArrowDisc:
            if (!p.empty())
                WriteDisc(writer, *this, pieceColor, p[0], piece.Size);
            break;
        default:
            if (p.size() >= 2)
                WriteLWPolyline(writer, *this, pieceColor, p);
            break;
        }
    }
    if (!layout.HasText || TrimBlanks(Text).empty())
        return;
    WritePrimitiveHeader(writer, *this, "MTEXT", PartColor(layout.TextColor));
    writer.WriteString(100, "AcDbMText");
    writer.WriteDouble(10, layout.TextAnchor.x);
    writer.WriteDouble(20, layout.TextAnchor.y);
    writer.WriteDouble(30, GetPoint(0).z);
    writer.WriteDouble(40, layout.TextHeight);
    writer.WriteDouble(41, TextWidth);
    writer.WriteInteger(71, layout.Justify + 1);
    writer.WriteInteger(72, 1);
    writer.WriteString(1, Text);
    if (!writer.TextStyleHandles.Find(Style->textStyle).empty())
        writer.WriteString(7, Style->textStyle);
    if (std::fabs(TextRotation) > RotationTolerance)
        writer.WriteDouble(50, TextRotation * std::numbers::pi / 180.0);
    if (LineSpaceFactor > 0.0)
        writer.WriteDouble(44, LineSpaceFactor);
}

} // namespace ordax
