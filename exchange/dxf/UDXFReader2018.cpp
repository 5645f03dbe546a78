#include "exchange/dxf/UDXFReader2018.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDrawObject.h"
#include "core/text/UMTextParser.h"
#include "core/model/UTextCompare.h"
#include "exchange/dxf/UDXFTokenizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ordax {

namespace {

// Progress is reported at most once per this much input, and the position
// is asked only every 65,536 pairs.
constexpr int64_t ProgressStep = 2 * 1024 * 1024;
constexpr uint32_t ProgressPairMask = 0xFFFF;
constexpr double ExtrusionEpsilon = 1e-12;
constexpr double MirrorEpsilon = 1e-6;

std::string UpperTrimmed(std::string_view value) { return UpperCaseAscii(TrimmedDxfValue(value)); }

} // namespace

TDXFReader2018::TDXFReader2018()
    : HeaderDimStyle(std::make_unique<TCADDimStyle>("Standard"))
{
}

TDXFReader2018::~TDXFReader2018() = default;

int32_t AciIndexToColor(int32_t index)
{
    if (index == 0)
        return ColorByBlock;
    if (index >= 1 && index <= 255)
        return AciToColor(index);
    return ColorByLayer;
}

bool TDXFReader2018::NextPair(int32_t& code, std::string_view& value)
{
    if (!Tokenizer->ReadPair(code, value))
        return false;
    if (OnProgress && FileSize > 0 && ((++FPairCounter) & ProgressPairMask) == 0) {
        const int64_t position = Tokenizer->Position();
        if (position - LastProgressPos >= ProgressStep) {
            OnProgress(position, FileSize);
            LastProgressPos = position;
        }
    }
    return true;
}

void TDXFReader2018::ReadEntityGroups()
{
    FCodes.clear();
    FValueEnds.clear();
    FValues.clear();
    NextRecordName.clear();
    int32_t code = 0;
    std::string_view value;
    while (NextPair(code, value)) {
        if (code == 0) {
            NextRecordName = UpperTrimmed(value);
            return;
        }
        FCodes.push_back(code);
        FValues.append(value);
        FValueEnds.push_back(FValues.size());
    }
}

std::string_view TDXFReader2018::GroupValue(int32_t index) const
{
    const size_t i = static_cast<size_t>(index);
    const size_t start = i == 0 ? 0 : FValueEnds[i - 1];
    return std::string_view(FValues).substr(start, FValueEnds[i] - start);
}

int32_t TDXFReader2018::FindCode(int32_t code, int32_t occurrence) const
{
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (FCodes[static_cast<size_t>(i)] == code && occurrence-- == 0)
            return i;
    return -1;
}

std::string TDXFReader2018::GetStr(int32_t code, const std::string& fallback) const
{
    const int32_t index = FindCode(code);
    return index >= 0 ? std::string(TrimmedDxfValue(GroupValue(index))) : fallback;
}

double TDXFReader2018::GetDouble(int32_t code, double fallback) const { return GetDoubleN(code, 0, fallback); }

int32_t TDXFReader2018::GetInt(int32_t code, int32_t fallback) const
{
    const int32_t index = FindCode(code);
    return index >= 0 ? DxfInt32(GroupValue(index), fallback) : fallback;
}

double TDXFReader2018::GetDoubleN(int32_t code, int32_t index, double fallback) const
{
    const int32_t at = FindCode(code, index);
    return at >= 0 ? DxfReal(GroupValue(at), fallback) : fallback;
}

int32_t TDXFReader2018::CountCode(int32_t code) const
{
    int32_t count = 0;
    for (const int32_t c : FCodes)
        count += c == code ? 1 : 0;
    return count;
}

int32_t TDXFReader2018::StatedCount(int32_t code, size_t present, int32_t minimum) const
{
    const int32_t stated = GetInt(code, 0);
    const size_t count = stated >= minimum ? std::min(static_cast<size_t>(stated), present) : present;
    return static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
}

std::string TDXFReader2018::GetOwnerHandle() const
{
    bool inGroup = false;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        if (code == 102)
            inGroup = TrimmedDxfValue(GroupValue(i)).starts_with("{");
        else if (code == 330 && !inGroup)
            return UpperTrimmed(GroupValue(i));
    }
    return {};
}

std::string TDXFReader2018::GetXDataAppName() const { return GetStr(1001); }

std::string TDXFReader2018::GetXDataString(int32_t index, const std::string& fallback) const
{
    const int32_t at = FindCode(1000, index);
    return at >= 0 ? std::string(TrimmedDxfValue(GroupValue(at))) : fallback;
}

int32_t TDXFReader2018::GetXDataInt(int32_t index, int32_t fallback) const
{
    const int32_t at = FindCode(1070, index);
    return at >= 0 ? DxfInt32(GroupValue(at), fallback) : fallback;
}

TPoint3D TDXFReader2018::GetExtrusion() const
{
    const TPoint3D extrusion{GetDouble(210, 0.0), GetDouble(220, 0.0), GetDouble(230, 1.0)};
    // A vanishing or non-finite extrusion would put the entity nowhere.
    const bool usable = std::isfinite(extrusion.x) && std::isfinite(extrusion.y) && std::isfinite(extrusion.z)
        && (std::abs(extrusion.x) >= ExtrusionEpsilon || std::abs(extrusion.y) >= ExtrusionEpsilon
            || std::abs(extrusion.z) >= ExtrusionEpsilon);
    return usable ? extrusion : TPoint3D{0.0, 0.0, 1.0};
}

bool TDXFReader2018::IsMirroredExtrusion() const
{
    return std::abs(GetDouble(210, 0.0)) < MirrorEpsilon && std::abs(GetDouble(220, 0.0)) < MirrorEpsilon
        && GetDouble(230, 1.0) < 0.0;
}

TPoint3D TDXFReader2018::MirrorOcsPoint(const TPoint3D& point, bool mirrored)
{
    return mirrored ? TPoint3D{-point.x, point.y, -point.z} : point;
}

double TDXFReader2018::MirrorOcsAngle(double angle, bool mirrored) { return mirrored ? -angle : angle; }

void TDXFReader2018::ReadPaperViewport()
{
    TDXFPendingViewport viewport;
    viewport.Handle = UpperTrimmed(GetStr(5));
    viewport.OwnerHandle = GetOwnerHandle();
    viewport.BlockName = CurrentPaperBlock;
    viewport.CenterX = GetDouble(10, 0);
    viewport.CenterY = GetDouble(20, 0);
    viewport.Width = GetDouble(40, 0);
    viewport.Height = GetDouble(41, 0);
    viewport.ViewCenterX = GetDouble(12, 0);
    viewport.ViewCenterY = GetDouble(22, 0);
    viewport.ViewHeight = GetDouble(45, 0);
    viewport.ViewDirection = {GetDouble(16, 0), GetDouble(26, 0), GetDouble(36, 1)};
    viewport.TwistAngle = GetDouble(51, 0);
    viewport.StatusFlags = GetInt(90, 0);
    viewport.ViewportId = GetInt(69, 0);
    viewport.ClipBoundaryHandle = UpperTrimmed(GetStr(340));
    viewport.FrozenLayerHandles.reserve(static_cast<size_t>(CountCode(331)));
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (GroupCode(i) == 331)
            viewport.FrozenLayerHandles.emplace_back(TrimmedDxfValue(GroupValue(i)));
    PendingViewports.push_back(std::move(viewport));
}

bool TDXFReader2018::IsStructuralName(std::string_view name)
{
    static constexpr std::string_view Names[] = {"SEQEND", "VERTEX", "ENDSEC", "EOF",    "ENDTAB",  "TABLE",
                                                 "SECTION", "BLOCK", "ENDBLK", "ATTRIB", "VIEWPORT"};
    if (name.empty())
        return true;
    for (const std::string_view structural : Names)
        if (name == structural)
            return true;
    return false;
}

void TDXFReader2018::CountSkipped(std::string_view typeName)
{
    const std::string name = UpperTrimmed(typeName);
    if (IsStructuralName(name))
        return;
    ++SkippedTypes[name];
    ++SkippedCount;
}

void TDXFReader2018::ResetCounters()
{
    SkippedTypes.clear();
    SkippedCount = 0;
    InsertedCount = 0;
}

std::string TDXFReader2018::SkippedSummary() const
{
    if (SkippedCount == 0)
        return {};
    std::string list;
    for (const auto& [name, count] : SkippedTypes) {
        if (!list.empty())
            list += ", ";
        list += fmt::format("{}\u00D7{}", name, count);
    }
    return fmt::format("Skipped {} unsupported DXF entities ({} types): {}. ORDAX imports a drafting geometry "
                       "subset; these types are not loaded.",
                       SkippedCount, SkippedTypes.size(), list);
}

std::string TDXFReader2018::ImportSummary(const std::string& caption) const
{
    const std::string skipped = SkippedSummary();
    std::string summary = fmt::format("{}: {} entities inserted{}", caption.empty() ? std::string("DXF import") : caption,
                                      InsertedCount, skipped.empty() ? std::string(".") : ". " + skipped);
    if (RefusedSelfReferences == 1)
        summary += " 1 block reference was dropped because its block would contain itself.";
    else if (RefusedSelfReferences > 1)
        summary += fmt::format(" {} block references were dropped because their blocks would contain themselves.",
                               RefusedSelfReferences);
    if (!ErrorMessage.empty())
        summary += " " + ErrorMessage;
    return summary;
}

} // namespace ordax
