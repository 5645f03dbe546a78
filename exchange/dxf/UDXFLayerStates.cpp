#include "exchange/dxf/UDXFLayerStates.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADLayerStates.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "core/model/UGeometry.h"
#include "core/model/ULayerFilters.h"
#include "core/model/UTextCompare.h"
#include "core/text/UMTextParser.h"
#include "platform/FileReplace.h"
#include "platform/TextEncoding.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace ordax {

namespace {

constexpr uint32_t LayerStateHandleClass = 0x40000000;
constexpr std::string_view LayerTableHandle = "2";
constexpr int32_t DefaultColorIndex = 7;
constexpr int32_t StateDefaultLineweight = -3;
constexpr int32_t MaxTransparency = 90;
constexpr int32_t TransparencyByAlpha = 0x02000000;
constexpr uint32_t TrueColorMarker = 0xC3000000u;
constexpr int32_t UnreadableMask = 0xFFFF;
// Far above any drawing's layer states (a few hundred bytes per layer).
constexpr uintmax_t MaxLayerStateFileBytes = uintmax_t(64) * 1024 * 1024;

// Flag bits of group 90 of a layer entry.
constexpr int32_t FlagOff = 1;
constexpr int32_t FlagFrozen = 2;
constexpr int32_t FlagLocked = 4;
constexpr int32_t FlagPlottable = 8;
constexpr int32_t FlagNewViewportFrozen = 16;
constexpr int32_t DefaultFlags = FlagPlottable;

constexpr std::string_view PlotStyleColorPrefix = "Color_";
constexpr std::string_view DefaultPlotStyle = "Normal";
constexpr std::string_view LayerGroupMarker = "AcLyLayerGroup";
constexpr std::string_view LayerFilterMarker = "AcLyLayerFilter";

std::string Trimmed(std::string_view value) { return std::string(TrimmedDxfValue(value)); }

std::string UpperTrimmed(std::string_view value) { return UpperCaseAscii(TrimmedDxfValue(value)); }

TCADLayerStateLayer NewLayerEntry(const std::string& name)
{
    TCADLayerStateLayer layer;
    layer.name = name;
    layer.plotStyle = std::string(DefaultPlotStyle);
    layer.color = AciToColor(DefaultColorIndex);
    layer.lineType = ltSolid;
    layer.lineWidth = StateDefaultLineweight;
    layer.transparency = 0;
    layer.visible = true;
    layer.frozen = false;
    layer.locked = false;
    layer.printable = true;
    layer.newVpFrozen = false;
    return layer;
}

// The index colour a state records for a layer colour: 7 for ByLayer,
// ByBlock and colours without an index.
int32_t StateColorIndex(int32_t color)
{
    if (color == ColorByLayer || color == ColorByBlock)
        return DefaultColorIndex;
    const int32_t index = ColorToAci(color);
    return index >= 1 && index <= 255 ? index : DefaultColorIndex;
}

int32_t TransparencyValue(int32_t percent)
{
    if (percent < 1)
        return 0;
    const double held = std::clamp(percent, 0, MaxTransparency);
    return TransparencyByAlpha + static_cast<int32_t>(std::trunc(255.0 * (1.0 - held / 100.0)));
}

int32_t TransparencyPercent(int32_t value)
{
    if (((static_cast<uint32_t>(value) >> 24) & 0xFF) != 2)
        return 0;
    const double percent = (25500.0 - 100.0 * (value & 0xFF)) / 255.0;
    return std::clamp(static_cast<int32_t>(std::nearbyint(percent)), 0, MaxTransparency);
}

void ApplyLayerPair(TCADLayerStateLayer& layer, int32_t code, const std::string& value)
{
    switch (code) {
    case 2:
        layer.plotStyle = value.empty() || SameTextAscii(std::string_view(value).substr(0, PlotStyleColorPrefix.size()),
                                                         PlotStyleColorPrefix)
            ? std::string(DefaultPlotStyle)
            : value;
        break;
    case 6: {
        TLineType lineType = layer.lineType;
        if (LinetypeNameToIndex(value, lineType)) {
            layer.lineType = lineType;
            layer.customLt.clear();
        } else if (!value.empty()) {
            layer.customLt = value;
        }
        break;
    }
    case 62: {
        const int32_t index = std::abs(DxfInt32(value, DefaultColorIndex));
        if (index >= 1 && index <= 255)
            layer.color = AciToColor(index);
        break;
    }
    case 90: {
        const int32_t flags = DxfInt32(value, DefaultFlags);
        layer.visible = (flags & FlagOff) == 0;
        layer.frozen = (flags & FlagFrozen) != 0;
        layer.locked = (flags & FlagLocked) != 0;
        layer.printable = (flags & FlagPlottable) != 0;
        layer.newVpFrozen = (flags & FlagNewViewportFrozen) != 0;
        break;
    }
    case 92:
        layer.color = DxfTrueColorToColor(DxfInt32(value, 0) & 0xFFFFFF);
        break;
    case 370: {
        const int32_t lineweight = DxfInt32(value, StateDefaultLineweight);
        layer.lineWidth = lineweight < 0 ? StateDefaultLineweight : NearestStandardLineweight(lineweight);
        break;
    }
    case 440:
        layer.transparency = TransparencyPercent(DxfInt32(value, 0));
        break;
    default:
        break;
    }
}

// The value of "Y:" or "L:" and a handle in the reference map; empty when none.
std::string Reference(const TDxfReferenceMap& references, std::string_view kind, std::string_view handle)
{
    const auto found = references.find(std::string(kind) + UpperTrimmed(handle));
    return found != references.end() ? found->second : std::string();
}

void WriteXRecord(TDXFWriter& writer, const std::string& handle, const std::string& owner, const TTsPairs& pairs,
                  bool (*isText)(int32_t))
{
    WriteDxfOwnedObjectHead(writer, "XRECORD", handle, owner, "AcDbXrecord");
    writer.WriteInteger(280, 1);
    for (const TTsPair& pair : pairs)
        if (isText(pair.Code))
            writer.WriteString(pair.Code, pair.Value);
        else
            writer.WriteInteger(pair.Code, DxfInt32(pair.Value, 0));
}

bool IsLayerStateTextCode(int32_t code)
{
    return code == 1 || code == 301 || code == 302 || code == 330 || code == 331;
}

bool IsLayerFilterTextCode(int32_t code) { return code != 90; }

void WriteLayerFilterObjects(TDXFWriter& writer, const TLayerFilterList& filters, const TNameHandleList& layerHandles)
{
    const std::string dictionary = LayerFilterDictHandle();
    WriteDxfOwnedObjectHead(writer, "DICTIONARY", dictionary, LayerXDictHandle(), "AcDbDictionary");
    writer.WriteInteger(281, 1);
    for (int32_t i = 0; i < filters.Count(); ++i) {
        writer.WriteString(3, fmt::format("*A{}", i + 1));
        writer.WriteString(350, LayerFilterHandle(filters.GetFilter(i)->Name));
    }
    for (int32_t i = 0; i < filters.Count(); ++i) {
        const TLayerFilter& filter = *filters.GetFilter(i);
        WriteXRecord(writer, LayerFilterHandle(filter.Name), dictionary, LayerFilterToPairs(filter, layerHandles),
                     IsLayerFilterTextCode);
    }
}

// The file's text as UTF-8: kept when it is UTF-8 already, else taken to be
// in the system's ANSI code page.
std::string FileTextAsUtf8(const std::string& bytes)
{
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (bytes.starts_with(Bom))
        return RepairUtf8(bytes.substr(Bom.size()));
    if (IsValidUtf8(bytes))
        return bytes;
    std::string utf8;
    return ConvertToUtf8(bytes, SystemAnsiCodePage(), utf8) ? utf8 : SanitizeUtf8(bytes);
}

std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string FileNameOnly(const std::string& fileName)
{
    return std::filesystem::path(fileName).filename().string();
}

} // namespace

std::string LayerXDictHandle() { return StableNameHandle("XD:LAYER", LayerStateHandleClass); }

std::string LayerStatesDictHandle() { return StableNameHandle("LD:ACAD_LAYERSTATES", LayerStateHandleClass); }

std::string LayerStateHandle(std::string_view stateName)
{
    return StableNameHandle("LS:" + std::string(stateName), LayerStateHandleClass);
}

std::string LayerFilterDictHandle() { return StableNameHandle("LD:ACLYDICTIONARY", LayerStateHandleClass); }

std::string LayerFilterHandle(std::string_view filterName)
{
    return StableNameHandle("LF:" + std::string(filterName), LayerStateHandleClass);
}

bool HasLayerStatesOrFilters(const TCADDrawingVars* vars)
{
    return vars != nullptr && (vars->LayerStates().Count() > 0 || vars->LayerFilters().Count() > 0);
}

std::string LayerStateLinetypeName(const TCADLayerStateLayer& layer)
{
    if (!layer.customLt.empty())
        return layer.customLt;
    return layer.lineType != ltByLayer ? LinetypeIndexToName(layer.lineType) : std::string("Continuous");
}

TTsPairs LayerStateToPairs(const TCADLayerState& state)
{
    TTsPairs pairs;
    AppendGroupValue(pairs, 91, std::to_string(state.mask & 0xFFFF));
    AppendGroupValue(pairs, 301, state.description);
    AppendGroupValue(pairs, 290, "0");
    AppendGroupValue(pairs, 302, state.currentLayer.empty() ? std::string("0") : state.currentLayer);
    for (const TCADLayerStateLayer& layer : state.layers) {
        const int32_t flags = (layer.visible ? 0 : FlagOff) | (layer.frozen ? FlagFrozen : 0)
            | (layer.locked ? FlagLocked : 0) | (layer.printable ? FlagPlottable : 0)
            | (layer.newVpFrozen ? FlagNewViewportFrozen : 0);
        const int32_t colorIndex = StateColorIndex(layer.color);
        AppendGroupValue(pairs, 8, layer.name);
        AppendGroupValue(pairs, 90, std::to_string(flags));
        AppendGroupValue(pairs, 62, std::to_string(colorIndex));
        AppendGroupValue(pairs, 370, std::to_string(layer.lineWidth < 0 ? StateDefaultLineweight
                                                                         : NearestStandardLineweight(layer.lineWidth)));
        AppendGroupValue(pairs, 6, LayerStateLinetypeName(layer));
        AppendGroupValue(pairs, 2, std::string(PlotStyleColorPrefix) + std::to_string(colorIndex));
        AppendGroupValue(pairs, 440, std::to_string(TransparencyValue(layer.transparency)));
        const bool trueColor = layer.color != ColorByLayer && layer.color != ColorByBlock
            && static_cast<int32_t>(AciToColor(colorIndex)) != layer.color;
        if (trueColor) {
            const uint32_t rgb = static_cast<uint32_t>(((layer.color & 0xFF) << 16) | (layer.color & 0xFF00)
                                                       | ((layer.color >> 16) & 0xFF));
            AppendGroupValue(pairs, 92, std::to_string(static_cast<int32_t>(TrueColorMarker | rgb)));
        }
    }
    return pairs;
}

void ReadLayerStatePairs(TCADLayerState& state, const TTsPairs& pairs)
{
    state.layers.clear();
    for (const TTsPair& pair : pairs) {
        const std::string value = Trimmed(pair.Value);
        switch (pair.Code) {
        case 8:
            state.layers.push_back(NewLayerEntry(value));
            break;
        case 91:
            state.mask = DxfInt32(value, UnreadableMask) & 0xFFFF;
            break;
        case 301:
            state.description = pair.Value;
            break;
        case 302:
            state.currentLayer = value;
            break;
        default:
            if (!state.layers.empty())
                ApplyLayerPair(state.layers.back(), pair.Code, value);
            break;
        }
    }
}

TTsPairs LayerStateToXRecordPairs(const TCADLayerState& state, const TNameHandleList& layerHandles,
                                  const TNameHandleList& linetypeHandles)
{
    TTsPairs result;
    bool dropping = false;
    for (const TTsPair& pair : LayerStateToPairs(state)) {
        switch (pair.Code) {
        case 91:
        case 290:
        case 301:
        case 302:
            AppendGroupValue(result, pair.Code, pair.Value);
            continue;
        case 8: {
            const std::string handle = layerHandles.Find(UpperCaseAscii(pair.Value));
            dropping = handle.empty();
            if (!dropping)
                AppendGroupValue(result, 330, handle);
            continue;
        }
        default:
            break;
        }
        if (dropping)
            continue;
        if (pair.Code == 2) {
            AppendGroupValue(result, 1, pair.Value);
        } else if (pair.Code == 6) {
            std::string handle = linetypeHandles.Find(UpperCaseAscii(pair.Value));
            if (handle.empty())
                handle = linetypeHandles.Find("CONTINUOUS");
            AppendGroupValue(result, 331, handle.empty() ? std::string("0") : handle);
        } else {
            result.push_back(pair);
        }
    }
    return result;
}

TTsPairs LayerFilterToPairs(const TLayerFilter& filter, const TNameHandleList& layerHandles)
{
    const bool group = filter.Kind == 1;
    TTsPairs pairs;
    AppendGroupValue(pairs, 1, group ? LayerGroupMarker : LayerFilterMarker);
    AppendGroupValue(pairs, 90, "1");
    AppendGroupValue(pairs, 300, filter.Name);
    if (group) {
        for (const std::string& layer : filter.LayerNames.Strings()) {
            const std::string handle = layerHandles.Find(UpperCaseAscii(layer));
            if (!handle.empty())
                AppendGroupValue(pairs, 330, handle);
        }
        AppendGroupValue(pairs, 330, "0");
    } else {
        AppendGroupValue(pairs, 301, LayerFilterExpression(filter.Rows));
    }
    return pairs;
}

void WriteLayerStateObjects(TDXFWriter& writer, const TCADLayerStateList& states,
                            const TNameHandleList& layerHandles, const TNameHandleList& linetypeHandles,
                            const TLayerFilterList& filters)
{
    const bool hasStates = states.Count() > 0;
    const bool hasFilters = filters.Count() > 0;
    if (!hasStates && !hasFilters)
        return;
    writer.WriteString(0, "DICTIONARY");
    writer.WriteString(5, LayerXDictHandle());
    writer.WriteString(330, std::string(LayerTableHandle));
    writer.WriteString(100, "AcDbDictionary");
    writer.WriteInteger(280, 1);
    writer.WriteInteger(281, 1);
    if (hasStates) {
        writer.WriteString(3, "ACAD_LAYERSTATES");
        writer.WriteString(360, LayerStatesDictHandle());
    }
    if (hasFilters) {
        writer.WriteString(3, "ACLYDICTIONARY");
        writer.WriteString(360, LayerFilterDictHandle());
        WriteLayerFilterObjects(writer, filters, layerHandles);
    }
    if (!hasStates)
        return;

    std::set<std::string, TAsciiCaseLess> names;
    for (int32_t i = 0; i < states.Count(); ++i)
        names.insert(states.GetState(i)->name);
    const std::string dictionary = LayerStatesDictHandle();
    WriteDxfOwnedObjectHead(writer, "DICTIONARY", dictionary, LayerXDictHandle(), "AcDbDictionary");
    writer.WriteInteger(281, 1);
    for (const std::string& name : names) {
        writer.WriteString(3, name);
        writer.WriteString(350, LayerStateHandle(name));
    }
    for (const std::string& name : names)
        WriteXRecord(writer, LayerStateHandle(name), dictionary,
                     LayerStateToXRecordPairs(*states.FindByName(name), layerHandles, linetypeHandles),
                     IsLayerStateTextCode);
}

void ReadLayerStateXRecord(TCADLayerState& state, const TTsPairs& pairs, const TDxfReferenceMap& references)
{
    TTsPairs form;
    bool dropping = false;
    for (const TTsPair& pair : pairs) {
        switch (pair.Code) {
        case 91:
        case 290:
        case 301:
        case 302:
            form.push_back(pair);
            continue;
        case 330: {
            const std::string layer = Reference(references, "Y:", pair.Value);
            dropping = layer.empty();
            if (!dropping)
                AppendGroupValue(form, 8, layer);
            continue;
        }
        case 280:
            continue;
        default:
            break;
        }
        if (dropping)
            continue;
        if (pair.Code == 331) {
            const std::string linetype = Reference(references, "L:", pair.Value);
            AppendGroupValue(form, 6, linetype.empty() ? std::string("Continuous") : linetype);
        } else if (pair.Code == 1) {
            AppendGroupValue(form, 2, pair.Value);
        } else {
            form.push_back(pair);
        }
    }
    ReadLayerStatePairs(state, form);
}

bool IsLayerFilterXRecord(const TTsPairs& pairs)
{
    if (pairs.empty())
        return false;
    const size_t at = pairs[0].Code == 280 ? 1 : 0;
    if (at >= pairs.size() || pairs[at].Code != 1)
        return false;
    const std::string_view marker = TrimmedDxfValue(pairs[at].Value);
    return SameTextAscii(marker, LayerGroupMarker) || SameTextAscii(marker, LayerFilterMarker);
}

void ReadLayerFilterXRecord(TLayerFilterList* filters, const TTsPairs& pairs, const TDxfReferenceMap& references)
{
    if (filters == nullptr || !IsLayerFilterXRecord(pairs))
        return;
    bool group = false;
    bool named = false;
    std::string name;
    std::string expression;
    std::vector<std::string> layers;
    for (const TTsPair& pair : pairs) {
        if (pair.Code == 1) {
            group = SameTextAscii(TrimmedDxfValue(pair.Value), LayerGroupMarker);
        } else if (pair.Code == 300 && !named) {
            name = Trimmed(pair.Value);
            named = true;
        } else if (pair.Code == 301) {
            expression += pair.Value;
        } else if (pair.Code == 330) {
            std::string layer = Reference(references, "Y:", pair.Value);
            if (!layer.empty())
                layers.push_back(std::move(layer));
        }
    }
    if (name.empty() || filters->FindByName(name) != nullptr)
        return;
    TLayerFilter* filter = filters->Add(name, group ? 1 : 0);
    if (group)
        for (const std::string& layer : layers)
            filter->LayerNames.Add(layer);
    else if (!ParseLayerFilterExpression(expression, filter->Rows))
        filter->Rows.clear();
}

bool WriteLayerStateFile(const std::string& fileName, const TCADLayerState& state, std::string& message)
{
    TTsPairs pairs;
    AppendGroupValue(pairs, 0, "LAYERSTATEDICTIONARY");
    AppendGroupValue(pairs, 0, "LAYERSTATE");
    AppendGroupValue(pairs, 1, state.name);
    const TTsPairs form = LayerStateToPairs(state);
    pairs.insert(pairs.end(), form.begin(), form.end());
    std::string text;
    for (const TTsPair& pair : pairs) {
        text += fmt::format("{:>3}\r\n", pair.Code);
        text += pair.Value;
        text += "\r\n";
    }
    // A name the ANSI code page cannot hold stays UTF-8, which the reader takes as it is.
    std::string bytes;
    if (!ConvertFromUtf8(text, SystemAnsiCodePage(), bytes))
        bytes = text;
    try {
        ReplaceFileContents(fileName, bytes);
    } catch (const EFileReplaceError& error) {
        message = "Cannot write " + FileNameOnly(fileName) + ": " + error.Reason;
        return false;
    } catch (const Exception& error) {
        message = "Cannot write " + FileNameOnly(fileName) + ": " + error.what();
        return false;
    }
    message.clear();
    return true;
}

bool ReadLayerStateFile(const std::string& fileName, TCADLayerStateList& states, std::string& message)
{
    std::error_code error;
    if (!std::filesystem::exists(fileName, error)) {
        message = "File not found: " + fileName;
        return false;
    }
    // A pipe or a device would block the reader or never end.
    if (!std::filesystem::is_regular_file(fileName, error)) {
        message = "Cannot read " + FileNameOnly(fileName) + ": it is not a regular file.";
        return false;
    }
    if (std::filesystem::file_size(fileName, error) > MaxLayerStateFileBytes) {
        message = "Cannot read " + FileNameOnly(fileName) + ": it is too large for a layer-state file.";
        return false;
    }
    std::ifstream stream(fileName, std::ios::binary);
    std::ostringstream bytes;
    if (stream)
        bytes << stream.rdbuf();
    if (!stream || stream.bad()) {
        message = "Cannot read " + FileNameOnly(fileName) + ": " + std::strerror(errno);
        return false;
    }
    const std::vector<std::string> lines = TextLines(FileTextAsUtf8(bytes.str()));

    bool collecting = false;
    std::string name;
    TTsPairs pairs;
    const auto endState = [&]() {
        if (!name.empty() && states.FindByName(name) == nullptr)
            ReadLayerStatePairs(*states.Add(name), pairs);
        name.clear();
        pairs.clear();
    };
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int32_t code = DxfInt32(lines[i], -1);
        const std::string& value = lines[i + 1];
        if (code == 0) {
            endState();
            collecting = SameTextAscii(TrimmedDxfValue(value), "LAYERSTATE");
        } else if (collecting) {
            if (code == 1 && name.empty() && pairs.empty())
                name = Trimmed(value);
            else
                AppendGroupValue(pairs, code, value);
        }
    }
    endState();
    message.clear();
    return true;
}

} // namespace ordax
