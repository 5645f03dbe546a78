// The MULTILEADER record of a multileader: its context data (content,
// placement and leader roots) followed by the style properties it carries.

#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/paper/UCADPlotStyle.h"
#include "core/text/UMTextParser.h"
#include "exchange/dxf/UDXFHelpers.h"
#include "exchange/dxf/UDXFWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace ordax {

namespace {

constexpr int32_t BackgroundColor = 0x20000000;
constexpr uint32_t MLeaderStyleHandleClass = 0x20000000;

// The colour form multileader records use: a tag in the top byte (ByLayer,
// ByBlock, true colour, colour number) and the value below it.
int32_t ColorToMLeader(int32_t color)
{
    if (color == ColorByLayer)
        return static_cast<int32_t>(0xC0000000u);
    if (color == ColorByBlock)
        return static_cast<int32_t>(0xC1000000u);
    const int32_t aci = NearestACIColor(color);
    if (aci >= 1 && aci <= 255 && AciToColor(aci) == color)
        return static_cast<int32_t>(0xC3000000u | static_cast<uint32_t>(aci));
    const uint32_t red = static_cast<uint32_t>(color) & 0xFFu;
    const uint32_t green = (static_cast<uint32_t>(color) >> 8) & 0xFFu;
    const uint32_t blue = (static_cast<uint32_t>(color) >> 16) & 0xFFu;
    return static_cast<int32_t>(0xC2000000u | (red << 16) | (green << 8) | blue);
}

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

} // namespace

void TCADMultileader::WriteDXF(TDXFWriter& writer)
{
    if (PointCount() < 2)
        return;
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
        WriteVector(writer, 12, anchor.x, anchor.y, landing.z);
        const double rotation = TextRotation * std::numbers::pi / 180.0;
        WriteVector(writer, 13, std::cos(rotation), std::sin(rotation), 0);
        writer.WriteDouble(42, rotation);
        writer.WriteDouble(43, TextWidth);
        writer.WriteDouble(44, 0);
        writer.WriteDouble(45, LineSpaceFactor > 0 ? LineSpaceFactor : 1.0);
        writer.WriteInteger(170, std::clamp(LineSpaceStyle, 1, 2));
        writer.WriteInteger(90, ColorToMLeader(style.textColor));
        writer.WriteInteger(171, attachment);
        writer.WriteInteger(172, 5);
        writer.WriteInteger(91, BgColor == BackgroundColor ? static_cast<int32_t>(0xC0000000u)
                                                           : ColorToMLeader(BgColor));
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
    // Block content refers to a block record by handle; this writer keeps
    // no block list, so no handle is known and the content is written empty.
    writer.WriteInteger(295, 0);
    writer.WriteInteger(296, 0);
    WriteVector(writer, 110, 0, 0, 0);
    WriteVector(writer, 111, dir.x, dir.y, 0);
    WriteVector(writer, 112, PlainZero(-dir.y), dir.x, 0);
    writer.WriteInteger(297, 0);
    if (!NoLeader)
        WriteLeaderRoots(writer, *this, landing, dir, side);
    writer.WriteInteger(272, style.bottomAttach);
    writer.WriteInteger(273, style.topAttach);
    writer.WriteString(301, "}");

    writer.WriteString(340, StableNameHandle("ML:" + StyleName, MLeaderStyleHandleClass));
    writer.WriteInteger(90, static_cast<int32_t>(Overrides));
    writer.WriteInteger(170, style.leaderType);
    writer.WriteInteger(91, ColorToMLeader(style.leaderColor));
    writer.WriteInteger(171, style.leaderLineweight);
    WriteBool(writer, 290, style.landing);
    WriteBool(writer, 291, style.dogleg);
    writer.WriteDouble(41, style.doglegLength);
    writer.WriteDouble(42, style.arrowSize);
    writer.WriteInteger(172, style.contentType);
    writer.WriteInteger(173, style.leftAttach);
    writer.WriteInteger(95, style.rightAttach);
    writer.WriteInteger(174, style.textAngle);
    writer.WriteInteger(175, style.textAlignment);
    writer.WriteInteger(92, ColorToMLeader(style.textColor));
    WriteBool(writer, 292, style.frameText);
    writer.WriteInteger(93, ColorToMLeader(style.blockColor));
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

} // namespace ordax
