#include "core/model/UDXFHelpers.h"

#include "core/model/UCADPlotStyle.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <fmt/format.h>

namespace ordax {

namespace {

constexpr int32_t TypeGroup = 0;
constexpr int32_t HandleGroup = 5;
constexpr int32_t OwnerGroup = 330;
constexpr int32_t SubclassGroup = 100;
constexpr int32_t LayerGroup = 8;
constexpr int32_t LinetypeGroup = 6;
constexpr int32_t LinetypeScaleGroup = 48;
constexpr int32_t ColorNumberGroup = 62;
constexpr int32_t TrueColorGroup = 420;
constexpr int32_t AciByLayer = 256;
constexpr int32_t AciByBlock = 0;
constexpr uint32_t FnvOffsetBasis = 0x811C9DC5u;
constexpr uint32_t FnvPrime = 16777619u;

} // namespace

int32_t ColorToAci(int32_t color)
{
    if (color == ColorByLayer)
        return AciByLayer;
    if (color == ColorByBlock)
        return AciByBlock;
    return NearestACIColor(color);
}

void WriteDxfColor(TDXFWriter* writer, int32_t color)
{
    if (writer == nullptr || color == ColorByLayer)
        return;
    if (color == ColorByBlock) {
        writer->WriteInteger(ColorNumberGroup, AciByBlock);
        return;
    }
    writer->WriteInteger(ColorNumberGroup, ColorToAci(color));
    const int32_t red = color & 0xFF;
    const int32_t green = (color >> 8) & 0xFF;
    const int32_t blue = (color >> 16) & 0xFF;
    writer->WriteInteger(TrueColorGroup, (red << 16) | (green << 8) | blue);
}

std::string LinetypeIndexToName(TLineType lineType)
{
    switch (lineType) {
    case ltByLayer:
        return "ByLayer";
    case ltDashed:
        return "DASHED";
    case ltDotted:
        return "DOT";
    case ltDashDot:
        return "DASHDOT";
    case ltDashDotDot:
        return "DIVIDE";
    case ltCenter:
        return "CENTER";
    case ltPhantom:
        return "PHANTOM";
    case ltHidden:
        return "HIDDEN";
    case ltSolid:
        break;
    }
    return "Continuous";
}

std::string StableNameHandle(std::string_view name, uint32_t classValue)
{
    std::string key = UpperCaseAscii(TrimBlanks(name));
    if (key.empty())
        key = "STANDARD";
    uint32_t hash = classValue ^ FnvOffsetBasis;
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= FnvPrime;
    }
    return fmt::format("{:08X}", hash | classValue);
}

std::string EntityRecordHandle(TDXFWriter& writer, const TDrawObject& entity)
{
    if (entity.handle.empty() || entity.handle == "0")
        return writer.NextHandle();
    return entity.handle;
}

void WriteDxfEntityStart(TDXFWriter& writer, const TDrawObject& entity, const std::string& typeName)
{
    WriteDxfEntityStart(writer, entity, typeName, EntityRecordHandle(writer, entity));
}

void WriteDxfEntityStart(TDXFWriter& writer, const TDrawObject& entity, const std::string& typeName,
                         const std::string& handle)
{
    writer.WriteString(TypeGroup, typeName);
    writer.WriteString(HandleGroup, handle);
    writer.WriteString(OwnerGroup, entity.GetOwnerHandle());
    writer.WriteString(SubclassGroup, "AcDbEntity");
    writer.WriteString(LayerGroup, entity.GetLayer() != nullptr ? entity.GetLayer()->Name() : "0");
    WriteDxfLinetype(writer, entity);
}

void WriteDxfLinetype(TDXFWriter& writer, const TDrawObject& entity)
{
    if (!entity.customLt.empty())
        writer.WriteString(LinetypeGroup, entity.customLt);
    if (entity.ltScale != 1.0)
        writer.WriteDouble(LinetypeScaleGroup, entity.ltScale);
}

void WriteDxfPoint(TDXFWriter& writer, int32_t xCode, const TPoint3D& p)
{
    writer.WriteDouble(xCode, p.x);
    writer.WriteDouble(xCode + 10, p.y);
    writer.WriteDouble(xCode + 20, p.z);
}

} // namespace ordax
