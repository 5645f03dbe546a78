// The TABLES section: viewport settings, named views and UCSs, layers,
// linetypes, text styles and block records, with the handle lists that let
// later sections turn handles into names.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADNamedViews.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADUcs.h"
#include "core/text/UMTextParser.h"
#include "entities/dimension/UDimStyleProps.h"
#include "exchange/dxf/UDXFDimHeaderVariables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr int32_t LayerFrozenFlag = 1;
constexpr int32_t LayerNewViewportFrozenFlag = 2;
constexpr int32_t LayerLockedFlag = 4;
constexpr int32_t StyleShapeFileFlag = 1;
constexpr int32_t ElementAbsoluteRotation = 1;
constexpr int32_t ElementText = 2;
constexpr int32_t ElementShape = 4;
constexpr int32_t ElementUpright = 8;
constexpr int32_t TransparencyByValue = 2;
constexpr int32_t MaxLayerTransparency = 90;
// DIMBREAK of metric drawings.
constexpr double MetricDimBreak = 3.75;

std::string UpperTrimmed(std::string_view value) { return UpperCaseAscii(TrimmedDxfValue(value)); }

bool IsLayoutBlockName(const std::string& name)
{
    return name == "*Model_Space" || name.starts_with("*Paper_Space");
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Sets the field only when the value is a finite number.
void SetIfNumber(double& field, std::string_view value)
{
    double number = 0.0;
    if (TryDxfReal(value, number) && std::isfinite(number))
        field = number;
}

bool IsOpaqueTextCode(int32_t code) { return code == 1 || (code >= 6 && code <= 9) || code == 999 || (code >= 1000 && code <= 1009); }

bool IsOpaqueRealCode(int32_t code)
{
    return (code >= 10 && code <= 19) || (code >= 43 && code <= 49) || (code >= 51 && code <= 59)
        || (code >= 140 && code <= 149);
}

} // namespace

std::string MapFontFileToFaceName(std::string_view fontFile, bool& isShx)
{
    isShx = false;
    fontFile = TrimmedDxfValue(fontFile);
    if (fontFile.empty())
        return "Arial";
    const size_t slash = fontFile.find_last_of("/\\");
    const std::string_view fileName = slash == std::string_view::npos ? fontFile : fontFile.substr(slash + 1);
    const size_t dot = fileName.find_last_of('.');
    const std::string extension = dot == std::string_view::npos ? std::string() : LowerCaseAscii(fileName.substr(dot));
    if (extension == ".shx") {
        isShx = true;
        return std::string(fileName);
    }
    const std::string_view base = fileName.substr(0, dot);
    static const std::pair<std::string_view, std::string_view> Faces[] = {
        {"arial", "Arial"},         {"arialbd", "Arial"},    {"ariblk", "Arial Black"},
        {"arialn", "Arial Narrow"}, {"times", "Times New Roman"}, {"timesnr", "Times New Roman"},
        {"cour", "Courier New"},    {"calibri", "Calibri"},  {"cambria", "Cambria"},
        {"verdana", "Verdana"},     {"tahoma", "Tahoma"},    {"consola", "Consolas"},
    };
    const std::string key = LowerCaseAscii(base);
    for (const auto& [known, face] : Faces)
        if (key == known)
            return std::string(face);
    return std::string(base);
}

std::string TDXFReader2018::SkipToNextRecord()
{
    int32_t code = 0;
    std::string_view value;
    while (NextPair(code, value))
        if (code == 0)
            return UpperTrimmed(value);
    return {};
}

void TDXFReader2018::ReadTablesSection(TCADCanvas& canvas)
{
    TDXFTablesState state;
    std::string current = SkipToNextRecord();
    while (!current.empty() && current != "ENDSEC" && current != "EOF") {
        if (current == "BLOCK_RECORD") {
            current = ReadBlockRecordTable();
        } else if (current == "DIMSTYLE") {
            current = ReadDimStyleTable(canvas, state);
        } else if (current == "STYLE") {
            current = ReadStyleTable(canvas, state);
        } else if (current == "VPORT" || current == "VIEW" || current == "UCS" || current == "LAYER"
                   || current == "LTYPE") {
            ReadEntityGroups();
            if (current == "VPORT")
                ReadActiveViewport(canvas);
            else if (current == "VIEW")
                ReadViewRecord(canvas);
            else if (current == "UCS")
                ReadUcsRecord(canvas);
            else if (current == "LAYER")
                ReadLayerRecord(canvas);
            else
                ReadLinetypeRecord(canvas, state);
            current = NextRecordName;
        } else {
            current = SkipToNextRecord();
        }
    }

    ResolveLinetypeReferences(state);
    for (const TDXFBlockRecord& record : BlockRecords)
        HandleNames["B:" + record.Handle] = record.Name;
    ResolveDimStyleHandles(state);
    TCADDimStyleLibrary& dimStyles = *canvas.EffectiveDimStyles();
    if (dimStyles.FindByName("Standard") == nullptr)
        dimStyles.Add(std::make_unique<TCADDimStyle>("Standard"));
    TCADTextStyleLibrary& textStyles = *canvas.EffectiveTextStyles();
    if (textStyles.FindByName("Standard") == nullptr) {
        auto standard = std::make_unique<TCADTextStyle>();
        standard->name = "Standard";
        textStyles.Add(std::move(standard));
    }
}

std::string TDXFReader2018::ReadBlockRecordTable()
{
    // The section loop has read the first record's code 0 already.
    bool recording = true;
    std::string handle;
    std::string name;
    int32_t code = 0;
    std::string_view value;
    while (NextPair(code, value)) {
        if (code == 0) {
            if (recording && !name.empty())
                BlockRecords.push_back({UpperCaseAscii(handle), name, IsLayoutBlockName(name)});
            const std::string next = UpperTrimmed(value);
            if (next == "ENDTAB")
                return SkipToNextRecord();
            recording = next == "BLOCK_RECORD";
            handle.clear();
            name.clear();
        } else if (recording && code == 5) {
            handle = TrimmedDxfValue(value);
        } else if (recording && code == 2) {
            name = TrimmedDxfValue(value);
        }
    }
    return {};
}

std::string TDXFReader2018::ReadDimStyleTable(TCADCanvas& canvas, TDXFTablesState& state)
{
    TCADDimStyleLibrary& library = *canvas.EffectiveDimStyles();
    // The handles kept so far belong to styles this clearing deletes.
    library.Clear();
    state.DimStyleHandles.clear();
    const bool metric = canvas.DrawingVars->Measurement == 1;
    const auto newStyle = [&] {
        TCADDimStyle* style = library.Add(std::make_unique<TCADDimStyle>(std::string()));
        if (metric)
            style->dimBreak = MetricDimBreak;
        return style;
    };
    // The section loop has read the first record's code 0 already.
    TCADDimStyle* style = newStyle();
    std::string application;
    int32_t annotativeValues = 0;
    int32_t code = 0;
    std::string_view value;
    while (NextPair(code, value)) {
        if (code == 0) {
            const std::string next = UpperTrimmed(value);
            if (next == "ENDTAB")
                return SkipToNextRecord();
            if (next == "DIMSTYLE") {
                style = newStyle();
                application.clear();
                annotativeValues = 0;
            }
            continue;
        }
        TDimHeaderVariable variable;
        if (code == 2) {
            style->name = TrimmedDxfValue(value);
        } else if (code >= 340 && code <= 347) {
            state.DimStyleHandles.push_back({style, code, UpperTrimmed(value)});
        } else if (code == 1001) {
            application = TrimmedDxfValue(value);
        } else if (code == 1070 && application == "AcadAnnotative") {
            // The second integer of the application's data is the flag.
            if (++annotativeValues == 2)
                style->annotative = DxfInt32(value, 0) != 0;
        } else if (code < 1000 && FindDimStyleGroupVariable(code, variable)) {
            ApplyDimSetting(*style, variable, value);
        }
    }
    return {};
}

void TDXFReader2018::ResolveDimStyleHandles(const TDXFTablesState& state) const
{
    for (const TDXFTablesState::TDimStyleHandle& reference : state.DimStyleHandles) {
        std::string_view prefix;
        std::string_view property;
        if (!FindDimStyleHandleTarget(reference.Code, prefix, property))
            continue;
        const auto name = HandleNames.find(std::string(prefix) + reference.Handle);
        if (name != HandleNames.end())
            SetDimStyleString(*reference.Style, property, name->second);
    }
}

std::string TDXFReader2018::ReadStyleTable(TCADCanvas& canvas, TDXFTablesState& state)
{
    canvas.EffectiveTextStyles()->Clear();
    auto style = std::make_unique<TCADTextStyle>();
    std::string handle;
    std::string fontFile;
    int32_t code = 0;
    std::string_view value;
    while (NextPair(code, value)) {
        switch (code) {
        case 0: {
            const std::string next = UpperTrimmed(value);
            if (next != "ENDTAB" && next != "STYLE")
                break;
            CommitTextStyle(canvas, state, std::move(style), handle, fontFile);
            if (next == "ENDTAB")
                return SkipToNextRecord();
            style = std::make_unique<TCADTextStyle>();
            handle.clear();
            fontFile.clear();
            break;
        }
        case 2:
            style->name = TrimmedDxfValue(value);
            break;
        case 3:
            fontFile = TrimmedDxfValue(value);
            break;
        case 4:
            style->BigFont = TrimmedDxfValue(value);
            break;
        case 5:
            handle = TrimmedDxfValue(value);
            break;
        case 40:
            SetIfNumber(style->height, value);
            break;
        case 41:
            SetIfNumber(style->widthFactor, value);
            break;
        case 42:
            SetIfNumber(style->LastHeight, value);
            break;
        case 50:
            SetIfNumber(style->oblique, value);
            break;
        case 70:
            style->StyleFlags = DxfInt32(value, style->StyleFlags);
            break;
        case 71:
            style->GenerationFlags = DxfInt32(value, style->GenerationFlags);
            break;
        case 100:
        case 105:
        case 330:
            break;
        default:
            if (IsOpaqueTextCode(code))
                style->AddOpaqueString(code, std::string(value));
            else if (IsOpaqueRealCode(code))
                style->AddOpaqueDouble(code, DxfReal(value, 0.0));
            else
                style->AddOpaqueInt(code, DxfInteger(value, 0));
            break;
        }
    }
    CommitTextStyle(canvas, state, std::move(style), handle, fontFile);
    return {};
}

void TDXFReader2018::CommitTextStyle(TCADCanvas& canvas, TDXFTablesState& state,
                                     std::unique_ptr<TCADTextStyle> style, const std::string& handle,
                                     const std::string& fontFile)
{
    const std::string key = UpperCaseAscii(handle);
    if (!key.empty() && !style->name.empty())
        HandleNames["S:" + key] = style->name;
    if ((style->StyleFlags & StyleShapeFileFlag) != 0 && !key.empty() && !fontFile.empty())
        state.ShapeFiles.emplace_back(key, fontFile);
    TCADTextStyleLibrary& library = *canvas.EffectiveTextStyles();
    // The first record of a name wins.
    if (style->name.empty() || library.FindByName(style->name) != nullptr)
        return;
    style->fontName = MapFontFileToFaceName(fontFile, style->isSHX);
    style->ReadAnnotativeXData();
    style->vertical = (style->GenerationFlags & 1) != 0;
    style->backwards = (style->GenerationFlags & 2) != 0;
    style->upsideDown = (style->GenerationFlags & 4) != 0;
    style->handle = key;
    library.Add(std::move(style));
}

void TDXFReader2018::ReadActiveViewport(TCADCanvas& canvas)
{
    if (UpperCaseAscii(GetStr(2)) != "*ACTIVE")
        return;
    TCADDrawingVars& vars = *canvas.DrawingVars;
    const double gridUnit = GetDouble(14, 0.0);
    if (gridUnit > 0.0 && std::isfinite(gridUnit))
        vars.GridUnit = gridUnit;
    const int32_t gridMajor = GetInt(61, 0);
    if (gridMajor > 0)
        vars.GridMajor = gridMajor;
    SetSnapBaseAndAngle(&vars, GetDouble(13, 0.0), GetDouble(23, 0.0), GetDouble(50, 0.0));
    if (CountCode(110) == 0)
        return;
    TDxfUcsSet& ucs = UcsRead.ActiveViewport;
    ucs.Origin = {GetDouble(110, 0.0), GetDouble(120, 0.0), GetDouble(130, 0.0)};
    ucs.XDir = {GetDouble(111, 1.0), GetDouble(121, 0.0), GetDouble(131, 0.0)};
    ucs.YDir = {GetDouble(112, 0.0), GetDouble(122, 1.0), GetDouble(132, 0.0)};
    ucs.Present = true;
}

void TDXFReader2018::ReadViewRecord(TCADCanvas& canvas)
{
    const std::string name = GetStr(2);
    if (name.empty())
        return;
    TCADNamedViewList& views = canvas.DrawingVars->RootNamedViews();
    const double height = GetDouble(40, 0.0);
    views.SetViewBasic(name, GetDouble(10, 0.0) + GetDouble(12, 0.0), GetDouble(20, 0.0) + GetDouble(22, 0.0),
                       GetDouble(41, height), height, Radians(GetDouble(50, 0.0)), (GetInt(70, 0) & 1) != 0);
    if (GetInt(72, 0) == 1)
        views.SetUcs(name, {GetDouble(110, 0.0), GetDouble(120, 0.0), GetDouble(130, 0.0)},
                     {GetDouble(111, 1.0), GetDouble(121, 0.0), GetDouble(131, 0.0)},
                     {GetDouble(112, 0.0), GetDouble(122, 1.0), GetDouble(132, 0.0)}, GetDouble(146, 0.0),
                     GetInt(79, 0));
    views.SetCameraFromDXF(name, {GetDouble(11, 0.0), GetDouble(21, 0.0), GetDouble(31, 1.0)},
                           {GetDouble(12, 0.0), GetDouble(22, 0.0), GetDouble(32, 0.0)}, GetDouble(10, 0.0),
                           GetDouble(20, 0.0), GetDouble(42, 0.0), (GetInt(71, 0) & 1) != 0);
    views.SetRenderMode(name, GetInt(281, 0));
}

void TDXFReader2018::ReadUcsRecord(TCADCanvas& canvas)
{
    AddDxfUcsTableEntry(canvas.GetUcsTable(), GetStr(2), UpperCaseAscii(GetStr(5)), GetInt(70, 0),
                        {GetDouble(10, 0.0), GetDouble(20, 0.0), GetDouble(30, 0.0)},
                        {GetDouble(11, 1.0), GetDouble(21, 0.0), GetDouble(31, 0.0)},
                        {GetDouble(12, 0.0), GetDouble(22, 1.0), GetDouble(32, 0.0)}, GetDouble(146, 0.0),
                        GetInt(79, 0));
}

void TDXFReader2018::ReadLayerRecord(TCADCanvas& canvas)
{
    const std::string name = GetStr(2);
    if (name.empty())
        return;
    TLayer& layer = *canvas.EnsureLayer(name);
    int32_t colorIndex = GetInt(62, 7);
    if (colorIndex < 0) {
        layer.SetVisible(false);
        colorIndex = colorIndex == INT32_MIN ? INT32_MAX : -colorIndex;
    }
    const int32_t trueColor = GetInt(420, -1);
    if (trueColor >= 0)
        layer.color = DxfTrueColorToColor(trueColor);
    else if (colorIndex <= 255)
        layer.color = AciToColor(colorIndex);
    const int32_t flags = GetInt(70, 0);
    layer.SetFrozen((flags & LayerFrozenFlag) != 0);
    layer.SetLocked((flags & LayerLockedFlag) != 0);
    layer.newVpFrozen = (flags & LayerNewViewportFrozenFlag) != 0;
    layer.printable = GetInt(290, 1) != 0;
    const int32_t lineweight = GetInt(370, LineweightDefault);
    layer.lineWidth = lineweight >= 0 ? NearestStandardLineweight(lineweight) : LineweightDefault;
    const std::string linetype = GetStr(6);
    TLineType builtIn = ltSolid;
    if (LinetypeNameToIndex(linetype, builtIn)) {
        layer.lineType = builtIn;
        layer.customLt.clear();
    } else if (!linetype.empty()) {
        layer.customLt = linetype;
    }
    const int32_t transparency = GetInt(440, 0);
    if (((transparency >> 24) & 0xFF) == TransparencyByValue) {
        const int32_t alpha = transparency & 0xFF;
        const double percent = std::nearbyint((255 - alpha) * 100.0 / 255.0);
        layer.SetTransparency(std::clamp(static_cast<int32_t>(percent), 0, MaxLayerTransparency));
    }
    const std::string handle = UpperCaseAscii(GetStr(5));
    if (!handle.empty())
        LayerHandles.push_back({handle, name});
}

void TDXFReader2018::ReadLinetypeRecord(TCADCanvas& canvas, TDXFTablesState& state)
{
    const std::string name = GetStr(2);
    const std::string handle = UpperCaseAscii(GetStr(5));
    if (!name.empty() && !handle.empty())
        HandleNames["L:" + handle] = name;
    // The count comes from the file: it never sizes more elements than the
    // record has dash groups.
    const int32_t count = std::min(GetInt(73, 0), CountCode(49));
    TCADDrawingVars& vars = *canvas.DrawingVars;
    if (name.empty() || count <= 0 || UpperCaseAscii(name) == "CONTINUOUS" || vars.FindLinetype(name) != nullptr)
        return;

    TPatternElementArray elements(static_cast<size_t>(count));
    std::vector<std::string> styleHandles(static_cast<size_t>(count));
    bool complex = false;
    int32_t index = -1;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        const std::string_view value = GroupValue(i);
        if (code == 49) {
            if (++index >= count)
                break;
            TPatternElement& element = elements[static_cast<size_t>(index)];
            SetIfNumber(element.len, value);
            element.kind = pekDash;
            element.scale = 1.0;
            continue;
        }
        if (index < 0)
            continue;
        TPatternElement& element = elements[static_cast<size_t>(index)];
        switch (code) {
        case 74: {
            const int32_t flags = DxfInt32(value, 0);
            element.kind = (flags & ElementText) != 0 ? pekText : (flags & ElementShape) != 0 ? pekShape : pekDash;
            element.absRot = (flags & ElementAbsoluteRotation) != 0;
            element.upright = element.kind == pekText && (flags & ElementUpright) != 0;
            complex = complex || element.kind != pekDash;
            break;
        }
        case 75:
            element.shapeNumber = DxfInt32(value, element.shapeNumber);
            break;
        case 340:
            styleHandles[static_cast<size_t>(index)] = UpperTrimmed(value);
            break;
        case 46:
            SetIfNumber(element.scale, value);
            break;
        case 50:
            SetIfNumber(element.rot, value);
            break;
        case 44:
            SetIfNumber(element.ox, value);
            break;
        case 45:
            SetIfNumber(element.oy, value);
            break;
        case 9:
            element.text = value;
            break;
        default:
            break;
        }
    }
    if (!complex)
        elements.resize(static_cast<size_t>(std::min(index + 1, count)));
    auto entry = std::make_unique<TLinetypeEntry>(name, GetStr(3), elements, false);
    TLinetypeEntry* added = entry.get();
    vars.RootLinetypes().AddEntry(std::move(entry));
    if (complex)
        state.ComplexLinetypes.push_back({added, std::move(styleHandles)});
}

void TDXFReader2018::ResolveLinetypeReferences(const TDXFTablesState& state) const
{
    for (const TDXFTablesState::TPendingLinetype& pending : state.ComplexLinetypes) {
        TPatternElementArray elements = pending.Entry->GetElements();
        for (size_t i = 0; i < elements.size() && i < pending.StyleHandles.size(); ++i) {
            const std::string& handle = pending.StyleHandles[i];
            if (handle.empty())
                continue;
            if (elements[i].kind == pekShape) {
                const auto file = std::find_if(state.ShapeFiles.begin(), state.ShapeFiles.end(),
                                               [&](const auto& shape) { return shape.first == handle; });
                elements[i].shapeFile = file != state.ShapeFiles.end() ? file->second : std::string();
            } else if (elements[i].kind == pekText) {
                const auto style = HandleNames.find("S:" + handle);
                elements[i].style = style != HandleNames.end() ? style->second : std::string();
            }
        }
        pending.Entry->SetElements(elements);
    }
}

} // namespace ordax
