// What the sections of a DXF file leave pending, joined to the drawing after
// the last section: the files of images, multiline styles, groups, layer
// states and layer filters, then the layouts with their paper space.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADGroups.h"
#include "core/model/UCADLayerStates.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDebugLog.h"
#include "core/model/UTextCompare.h"
#include "core/text/UMTextParser.h"
#include "entities/basic/UCADMultiline.h"
#include "entities/basic/UCADMultilineStyle.h"
#include "entities/solids/UCADImage.h"
#include "exchange/dxf/UDXFLayerStates.h"
#include "exchange/dxf/UDXFLayouts.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace ordax {

namespace {

// Image files larger than this are not attached: no picture of a drawing is
// that large, and the header read that attaching does would touch it.
constexpr int32_t R2000Release = 1;
constexpr int32_t R2007Release = 3;

constexpr uintmax_t MaxImageFileBytes = uintmax_t(512) * 1024 * 1024;

// Style flag bits of an MLINESTYLE object.
constexpr int32_t MLineFill = 1;
constexpr int32_t MLineMiters = 2;
constexpr int32_t MLineStartLine = 16;
constexpr int32_t MLineStartInnerArcs = 32;
constexpr int32_t MLineStartOuterArc = 64;
constexpr int32_t MLineEndLine = 256;
constexpr int32_t MLineEndInnerArcs = 512;
constexpr int32_t MLineEndOuterArc = 1024;

bool IsNetworkPath(std::string_view path)
{
    return path.starts_with("//") || path.find("://") != std::string_view::npos;
}

bool HasDriveLetter(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':';
}

int32_t MLineColor(int32_t index)
{
    if (index == 0)
        return ColorByBlock;
    if (index == 256)
        return ColorByLayer;
    return static_cast<int32_t>(AciToColor(index));
}

TMultilineElement MLineElement(const TDXFMLineElemRec& record)
{
    TMultilineElement element;
    element.offset = record.Offset;
    element.color = MLineColor(record.Color);
    TLineType lineType = ltByLayer;
    if (record.Linetype.empty() || SameTextAscii(record.Linetype, "BYLAYER")) {
        element.lineType = ltByLayer;
    } else if (LinetypeNameToIndex(record.Linetype, lineType)) {
        element.lineType = lineType;
    } else {
        element.lineType = ltSolid;
        element.ltName = record.Linetype;
    }
    return element;
}

void ApplyMLineStyleRecord(TMultilineStyle& style, const TDXFMLineStyleRec& record)
{
    const int32_t flags = record.Flags;
    style.description = record.Description;
    style.showJoints = (flags & MLineMiters) != 0;
    style.fillColor = (flags & MLineFill) != 0 ? MLineColor(record.FillColor) : MultilineNoFill;
    style.StartCap = {(flags & MLineStartLine) != 0, (flags & MLineStartOuterArc) != 0,
                      (flags & MLineStartInnerArcs) != 0, record.StartAngle};
    style.EndCap = {(flags & MLineEndLine) != 0, (flags & MLineEndOuterArc) != 0, (flags & MLineEndInnerArcs) != 0,
                    record.EndAngle};
    style.ClearElements();
    for (const TDXFMLineElemRec& element : record.Elements)
        style.AddElement(MLineElement(element));
}

using TStylesByName = std::map<std::string, const TMultilineStyle*, TAsciiCaseLess>;

// Every multiline of the list whose style the file gave takes it again.
void ReapplyMultilineStyles(const TDrawObjectList& objects, const TStylesByName& styles)
{
    for (int32_t i = 0; i < objects.Count(); ++i)
        if (auto* multiline = dynamic_cast<TCADMultiline*>(objects.Get(i))) {
            const auto style = styles.find(multiline->styleName);
            if (style != styles.end())
                multiline->ApplyStyle(style->second);
        }
}

} // namespace

void TDXFReader2018::ResolvePending(TCADCanvas& canvas)
{
    ResolveImageDefinitions(canvas);
    ApplyMultilineStyles(canvas);
    // R12 files carry no groups and no layer states of their own.
    if (!IsR12()) {
        ApplyGroups(canvas);
        ApplyLayerStates(canvas);
    }
    ApplyDxfLayouts(BlockRecords, PendingEntities, PendingViewports, LayoutObjects, &canvas);
    ResolveViewportLayerHandles(&canvas, LayerHandles);
    ApplyDxfUcs(UcsRead, BlockRecords, LayoutObjects, &canvas);
    // Files of releases 2000 to 2007 are read with model-space linetype
    // scaling off, whatever their HEADER holds.
    if (VersionIndex >= R2000Release && VersionIndex <= R2007Release && canvas.DrawingVars)
        canvas.DrawingVars->SetMSLTScale(0);
}

void TDXFReader2018::ClearCollected()
{
    HandleNames.clear();
    BlockRecords.clear();
    LayerHandles.clear();
    PendingEntities.clear();
    PendingViewports.clear();
    DictionaryNames.Clear();
    DictionaryVars.Clear();
    ImageDefs.Clear();
    MLineStyles.clear();
    Groups.clear();
    LayerStateRecords.clear();
    LayoutObjects.clear();
    PendingImages.clear();
    // Entities of the previous file's drawing, never to be touched again.
    DimensionsByHandle.clear();
    PendingMultileaders.clear();
    PendingTables.clear();
    AcisEntities.clear();
}

std::string TDXFReader2018::ResolveImagePath(const std::string& path) const
{
    // Paths from Windows drawings use backslashes; this system's separator is "/".
    std::string result = path;
    for (char& c : result)
        if (c == '\\')
            c = '/';
    if (HasDriveLetter(result) || result.starts_with("/"))
        return result;
    std::string_view rest = result;
    while (rest.starts_with("./"))
        rest.remove_prefix(2);
    return rest.empty() ? std::string() : FileFolder + std::string(rest);
}

void TDXFReader2018::ResolveImageDefinitions(TCADCanvas& /*canvas*/)
{
    for (const TDXFPendingImage& reference : PendingImages) {
        TCADImage* image = reference.Image;
        if (image == nullptr || reference.DefinitionHandle.empty())
            continue;
        const std::string stored = ImageDefs.Find(reference.DefinitionHandle);
        if (stored.empty())
            continue;
        const std::string path = ResolveImagePath(stored);
        if (path.empty())
            continue;
        // The drawing names the file; only a regular local file of a sane
        // size is opened, never a device, a pipe or a share.
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        const char* refusal = nullptr;
        if (IsNetworkPath(path))
            refusal = "NOT A LOCAL FILE";
        else if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            refusal = "NOT A REGULAR FILE";
        else if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) > MaxImageFileBytes)
            refusal = "TOO LARGE";
        if (refusal != nullptr) {
            DebugLogFmt("DXFImport", "IMAGE handle %s -> %s (%s)", reference.DefinitionHandle, path, refusal);
            continue;
        }
        image->SetImagePath(path);
        DebugLogFmt("DXFImport", std::filesystem::is_regular_file(status) ? "IMAGE handle %s -> %s"
                                                                         : "IMAGE handle %s -> %s (NOT FOUND)",
                    reference.DefinitionHandle, path);
    }
}

void TDXFReader2018::ApplyMultilineStyles(TCADCanvas& canvas)
{
    TMultilineStyleLibrary* library = canvas.MultilineStyleLibrary.get();
    if (library == nullptr)
        return;
    TStylesByName applied;
    for (const TDXFMLineStyleRec& record : MLineStyles) {
        if (record.Name.empty())
            continue;
        TMultilineStyle* style = library->Find(record.Name);
        if (style == nullptr)
            style = library->GetStyle(library->Add(std::make_unique<TMultilineStyle>(record.Name)));
        ApplyMLineStyleRecord(*style, record);
        applied[style->name] = style;
    }
    // One pass over the drawing, however many styles the file holds.
    if (!applied.empty()) {
        ReapplyMultilineStyles(*canvas.Objects, applied);
        for (int32_t i = 0; i < canvas.BlockList->Count(); ++i)
            ReapplyMultilineStyles(canvas.BlockList->Get(i)->Entities, applied);
    }
    const TMultilineStyle* current = library->Find(canvas.GetCurrentMultilineStyle());
    canvas.SetCurrentMultilineStyle(current != nullptr ? current->name : std::string("Standard"));
}

void TDXFReader2018::ApplyGroups(TCADCanvas& canvas)
{
    if (Groups.empty() || !canvas.DrawingVars)
        return;
    // The names taken and the highest unnamed number are followed here, so
    // that a file of many groups is not named in a pass over all per group.
    TCADGroupList& groups = canvas.DrawingVars->Groups();
    std::set<std::string, TAsciiCaseLess> taken;
    int64_t highestUnnamed = 0;
    for (int32_t i = 0; i < groups.Count(); ++i) {
        taken.insert(groups.GetGroup(i)->name);
        highestUnnamed = std::max(highestUnnamed, UnnamedGroupNumber(groups.GetGroup(i)->name));
    }
    for (TDXFGroupRec& record : Groups) {
        std::string name = DictionaryNames.Find(record.Handle);
        const bool listed = !name.empty();
        if (name.empty() || (name.starts_with("*") && taken.count(name) != 0))
            name = "*A" + std::to_string(highestUnnamed + 1);
        else if (taken.count(name) != 0)
            continue;
        taken.insert(name);
        highestUnnamed = std::max(highestUnnamed, UnnamedGroupNumber(name));
        TCADGroup* group = groups.Add(name);
        group->description = record.Description;
        group->selectable = record.Selectable;
        group->unnamed = record.Unnamed || !listed;
        // Each member once, handles compared without regard to case.
        std::set<std::string, TAsciiCaseLess> members;
        for (std::string& member : record.MemberHandles)
            if (!member.empty() && members.insert(member).second)
                group->members.push_back(std::move(member));
        group->InvalidateIndex();
    }
    Groups.clear();
}

void TDXFReader2018::ApplyLayerStates(TCADCanvas& canvas)
{
    if (LayerStateRecords.empty() || !canvas.DrawingVars)
        return;
    TDxfReferenceMap references;
    for (const TDXFLayerHandleEntry& layer : LayerHandles)
        references.emplace("Y:" + layer.Handle, layer.LayerName);
    for (const auto& [key, name] : HandleNames)
        if (key.starts_with("L:"))
            references.emplace(key, name);

    TCADLayerStateList& states = canvas.DrawingVars->LayerStates();
    std::set<std::string, TAsciiCaseLess> stateNames;
    for (int32_t i = 0; i < states.Count(); ++i)
        stateNames.insert(states.GetState(i)->name);
    for (const TDXFLayerStateRec& record : LayerStateRecords) {
        const std::string owner = DictionaryNames.Find(record.OwnerHandle);
        if (SameTextAscii(owner, "ACLYDICTIONARY")) {
            ReadLayerFilterXRecord(&canvas.DrawingVars->LayerFilters(), record.Pairs, references);
        } else if (SameTextAscii(owner, "ACAD_LAYERSTATES")) {
            const std::string name = DictionaryNames.Find(record.Handle);
            if (!name.empty() && stateNames.insert(name).second)
                ReadLayerStateXRecord(*states.Add(name), record.Pairs, references);
        }
    }
    LayerStateRecords.clear();
}

} // namespace ordax
