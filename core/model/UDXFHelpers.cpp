#include "core/model/UDXFHelpers.h"

#include "core/model/UCADPlotStyle.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <fmt/format.h>

#include <cmath>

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

bool LinetypeNameToIndex(std::string_view name, TLineType& lineType)
{
    static const std::pair<std::string_view, TLineType> Names[] = {
        {"CONTINUOUS", ltSolid}, {"SOLID", ltSolid},         {"BYLAYER", ltByLayer},    {"DASHED", ltDashed},
        {"DOT", ltDotted},       {"DOTTED", ltDotted},       {"DASHDOT", ltDashDot},    {"DIVIDE", ltDashDotDot},
        {"DASHDOTDOT", ltDashDotDot}, {"CENTER", ltCenter},  {"PHANTOM", ltPhantom},    {"HIDDEN", ltHidden},
    };
    const std::string key = UpperCaseAscii(TrimmedDxfValue(name));
    for (const auto& [known, type] : Names)
        if (key == known) {
            lineType = type;
            return true;
        }
    return false;
}

namespace {

struct TDxfRelease {
    const char* AcadVer;
    TAcadMaintVer MaintVer;
    const char* Caption;
};

constexpr TDxfRelease DxfReleases[DxfReleaseCount] = {
    {"AC1009", {0, 0}, "R12 / AC1009 simplified"}, {"AC1015", {70, 6}, "R2000 / AC1015"},
    {"AC1018", {70, 0}, "R2004 / AC1018"},         {"AC1021", {70, 25}, "R2007 / AC1021"},
    {"AC1024", {70, 6}, "R2010 / AC1024"},         {"AC1027", {70, 105}, "R2013 / AC1027"},
    {"AC1032", {90, 4}, "R2018 / AC1032"},
};

const TDxfRelease& DxfReleaseOf(int32_t release)
{
    return DxfReleases[release >= 0 && release < DxfReleaseCount ? release : DxfLatestRelease];
}

// The binary form has no R12 variant.
constexpr int32_t TextFilterEntries = DxfReleaseCount;
constexpr int32_t BinaryFilterEntries = DxfReleaseCount - 1;

} // namespace

std::string VersionToAcadVer(int32_t release) { return DxfReleaseOf(release).AcadVer; }

int32_t AcadVerToVersion(std::string_view acadVer)
{
    const std::string key = UpperCaseAscii(TrimmedDxfValue(acadVer));
    if (key == "AC1006" || key == "AC1009" || key == "AC1012" || key == "AC1014")
        return 0;
    for (int32_t release = 1; release < DxfReleaseCount; ++release)
        if (key == DxfReleases[release].AcadVer)
            return release;
    return DxfLatestRelease;
}

TAcadMaintVer AcadMaintVerGroup(int32_t release) { return DxfReleaseOf(release).MaintVer; }

std::string DxfVersionCaption(int32_t release) { return DxfReleaseOf(release).Caption; }

std::string DxfSaveFilter()
{
    std::string filter;
    const auto add = [&](const char* form, int32_t release) {
        if (!filter.empty())
            filter += '|';
        filter += fmt::format("DXF {} {} (*.dxf)|*.dxf", form, DxfVersionCaption(release));
    };
    for (int32_t i = 0; i < TextFilterEntries; ++i)
        add("ASCII", DxfLatestRelease - i);
    for (int32_t i = 0; i < BinaryFilterEntries; ++i)
        add("Binary", DxfLatestRelease - i);
    return filter;
}

void DxfFilterIndexToFormat(int32_t filterIndex, int32_t& release, bool& binary)
{
    release = DxfLatestRelease;
    binary = false;
    if (filterIndex >= 1 && filterIndex <= TextFilterEntries) {
        release = DxfLatestRelease - (filterIndex - 1);
    } else if (filterIndex > TextFilterEntries && filterIndex <= TextFilterEntries + BinaryFilterEntries) {
        release = DxfLatestRelease - (filterIndex - TextFilterEntries - 1);
        binary = true;
    }
}

TNumberFormat DxfFormatSettings() { return InvariantFormat; }

int32_t DxfTrueColorToColor(int32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

void SetDxfPointCoordinate(TPoint3D& point, int32_t code, std::string_view value)
{
    double coordinate = 0.0;
    if (!TryDxfReal(value, coordinate) || !std::isfinite(coordinate))
        return;
    if (code == 10)
        point.x = coordinate;
    else if (code == 20)
        point.y = coordinate;
    else if (code == 30)
        point.z = coordinate;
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

void WriteDxfOwnedObjectHead(TDXFWriter& writer, const std::string& type, const std::string& handle,
                             const std::string& ownerHandle, const std::string& subclass)
{
    writer.WriteString(0, type);
    writer.WriteString(5, handle);
    writer.WriteString(102, "{ACAD_REACTORS");
    writer.WriteString(330, ownerHandle);
    writer.WriteString(102, "}");
    writer.WriteString(330, ownerHandle);
    writer.WriteString(100, subclass);
}

} // namespace ordax
