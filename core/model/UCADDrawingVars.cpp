#include "core/model/UCADDrawingVars.h"

#include "core/model/UCADGroups.h"
#include "core/model/UCADLayerStates.h"
#include "core/model/UCADNamedViews.h"
#include "core/model/ULinetypes.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/text/ULinetypeFiles.h"
#include "core/text/UResourceManager.h"
#include "entities/dimension/UCADDimStyle.h"
#include "entities/paper/UCADPageSetup.h"
#include "ui/ULayerFilters.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

namespace ordax {

const char* const LinetypeKindNames[ltHidden + 1] = {
    "", "Continuous", "DASHED", "DOT", "DASHDOT", "DIVIDE", "CENTER", "PHANTOM", "HIDDEN",
};

int32_t DefaultFillMode = 1;
bool UcsViewFlag = true;
bool UcsOrthoFlag = true;
int32_t DragMode = 2;
int32_t PickStyle = 1;
TFieldUpdateHook FieldUpdateHook = nullptr;

namespace {

// A layout nests one level below its model; the cap only guards against a
// Parent chain that a faulty caller closed into a loop.
constexpr int32_t MaxParentDepth = 64;

void ApplyLayer0Defaults(TLayer& layer)
{
    layer.color = 0xFFFFFF;
    layer.lineType = ltSolid;
    layer.lineWidth = -3;
    layer.SetVisible(true);
    layer.SetLocked(false);
    layer.printable = true;
    layer.description.clear();
}

bool IsByLayerOrByBlock(std::string_view name)
{
    return name.empty() || SameTextAscii(name, "ByLayer") || SameTextAscii(name, "ByBlock");
}

std::unique_ptr<TLinetypeEntry> CopyOfLinetype(const TLinetypeEntry& source)
{
    return std::make_unique<TLinetypeEntry>(source.name, source.desc, source.GetElements(), false);
}

} // namespace

bool LinetypeNameToKind(std::string_view name, TLineType& kind)
{
    std::string upper = UpperCaseAscii(TrimBlanks(name));
    if (upper == "DOTTED")
        upper = "DOT";
    else if (upper == "DASHDOTDOT")
        upper = "DIVIDE";
    else if (upper == "SOLID")
        upper = "CONTINUOUS";
    for (int32_t k = ltSolid; k <= ltHidden; ++k)
        if (upper == UpperCaseAscii(LinetypeKindNames[k])) {
            kind = static_cast<TLineType>(k);
            return true;
        }
    kind = ltByLayer;
    return false;
}

// ---------------------------------------------------------------------------
// Construction, notification, reset and copy

TCADDrawingVars::TCADDrawingVars()
    : FLinetypes(std::make_unique<TLinetypeList>()),
      FNamedViews(std::make_unique<TCADNamedViewList>()),
      FVPortConfigs(std::make_unique<TCADVPortConfigList>()),
      FGroups(std::make_unique<TCADGroupList>()),
      FLayerStates(std::make_unique<TCADLayerStateList>()),
      FLayerFilters(std::make_unique<TLayerFilterList>()),
      FModelPageSetup(std::make_unique<TPageSetup>())
{
    AddContinuous();
    Measurement = 1;
    Reset();
}

TCADDrawingVars::~TCADDrawingVars()
{
    FLinetypes.reset();
    FNamedViews.reset();
    FVPortConfigs.reset();
    FLayerNameIndex.clear();
    FGroups.reset();
    FLayerStates.reset();
    FLayerFilters.reset();
    FModelPageSetup.reset();
    FreeModelPageSetups();
    for (const auto& layer : FLayers)
        if (layer)
            MoveLayerObjects(*layer, nullptr);
    FLayers.clear();
}

void TCADDrawingVars::Changed()
{
    if (OnChange)
        OnChange(*this);
}

void TCADDrawingVars::Reset()
{
    const bool wipeoutFrame = WipeoutFrame;
    static_cast<TDrawingVarValues&>(*this) = TDrawingVarValues();
    WipeoutFrame = wipeoutFrame;
    DraftingSettingsDefaults(FDraftingSettings);

    TCADDimStyle iso("ISO-25");
    iso.ApplyIsoDefaults();
    LoadDimStyle(&iso);
}

void TCADDrawingVars::Assign(const TCADDrawingVars& source)
{
    if (&source != this) {
        const bool wipeoutFrame = WipeoutFrame;
        const bool regenQueued = RegenQueued;
        static_cast<TDrawingVarValues&>(*this) = source;
        WipeoutFrame = wipeoutFrame;
        RegenQueued = regenQueued;
    }
    Changed();
}

// ---------------------------------------------------------------------------
// Notifying properties

template <typename T>
void TCADDrawingVars::SetNotifying(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Changed();
}

void TCADDrawingVars::SetLtScale(double value) { SetNotifying(FLtScale, value); }
void TCADDrawingVars::SetCELTScale(double value) { SetNotifying(FCELTScale, std::clamp(value, 0.0001, 1e9)); }
void TCADDrawingVars::SetMSLTScale(int32_t value) { SetNotifying(FMSLTScale, std::clamp(value, 0, 1)); }
void TCADDrawingVars::SetPointSize(double value) { SetNotifying(FPointSize, value); }
void TCADDrawingVars::SetPointStyle(TPointStyle value) { SetNotifying(FPointStyle, value); }
void TCADDrawingVars::SetTextHeight(double value) { SetNotifying(FTextHeight, value); }
void TCADDrawingVars::SetDimScale(double value) { SetNotifying(FDimScale, value); }
void TCADDrawingVars::SetCurrentDimStyleName(const std::string& value) { SetNotifying(FCurrentDimStyleName, value); }
void TCADDrawingVars::SetCurrentLayer(TLayer* layer) { SetNotifying(FCurrentLayer, layer); }
void TCADDrawingVars::SetCurrentColor(int32_t value) { SetNotifying(FCurrentColor, value); }
void TCADDrawingVars::SetCurrentLineWidth(int32_t value) { SetNotifying(FCurrentLineWidth, value); }
void TCADDrawingVars::SetDimClrD(int32_t value) { SetNotifying(FDimClrD, value); }
void TCADDrawingVars::SetDimLwd(int32_t value) { SetNotifying(FDimLwd, value); }
void TCADDrawingVars::SetDimDle(double value) { SetNotifying(FDimDle, value); }
void TCADDrawingVars::SetDimDli(double value) { SetNotifying(FDimDli, value); }
void TCADDrawingVars::SetDimClrE(int32_t value) { SetNotifying(FDimClrE, value); }
void TCADDrawingVars::SetDimLwe(int32_t value) { SetNotifying(FDimLwe, value); }
void TCADDrawingVars::SetDimExe(double value) { SetNotifying(FDimExe, value); }
void TCADDrawingVars::SetDimExo(double value) { SetNotifying(FDimExo, value); }
void TCADDrawingVars::SetDimBlk(int32_t value) { SetNotifying(FDimBlk, value); }
void TCADDrawingVars::SetDimBlk2(int32_t value) { SetNotifying(FDimBlk2, value); }
void TCADDrawingVars::SetDimLdrBlk(int32_t value) { SetNotifying(FDimLdrBlk, value); }
void TCADDrawingVars::SetDimAsz(double value) { SetNotifying(FDimAsz, value); }
void TCADDrawingVars::SetDimTsz(double value) { SetNotifying(FDimTsz, value); }
void TCADDrawingVars::SetDimCen(double value) { SetNotifying(FDimCen, value); }
void TCADDrawingVars::SetDimArcSym(int32_t value) { SetNotifying(FDimArcSym, value); }
void TCADDrawingVars::SetDimTxSty(const std::string& value) { SetNotifying(FDimTxSty, value); }
void TCADDrawingVars::SetDimClrT(int32_t value) { SetNotifying(FDimClrT, value); }
void TCADDrawingVars::SetDimTxt(double value) { SetNotifying(FDimTxt, value); }
void TCADDrawingVars::SetDimTad(int32_t value) { SetNotifying(FDimTad, value); }
void TCADDrawingVars::SetDimJust(int32_t value) { SetNotifying(FDimJust, value); }
void TCADDrawingVars::SetDimGap(double value) { SetNotifying(FDimGap, value); }
void TCADDrawingVars::SetDimAtFit(int32_t value) { SetNotifying(FDimAtFit, value); }
void TCADDrawingVars::SetDimTMove(int32_t value) { SetNotifying(FDimTMove, value); }
void TCADDrawingVars::SetDimLUnit(int32_t value) { SetNotifying(FDimLUnit, value); }
void TCADDrawingVars::SetDimDec(int32_t value) { SetNotifying(FDimDec, value); }
void TCADDrawingVars::SetDimDSep(char value) { SetNotifying(FDimDSep, value); }
void TCADDrawingVars::SetDimRnd(double value) { SetNotifying(FDimRnd, value); }
void TCADDrawingVars::SetDimPrefix(const std::string& value) { SetNotifying(FDimPrefix, value); }
void TCADDrawingVars::SetDimSuffix(const std::string& value) { SetNotifying(FDimSuffix, value); }
void TCADDrawingVars::SetDimLFac(double value) { SetNotifying(FDimLFac, value); }
void TCADDrawingVars::SetDimZin(int32_t value) { SetNotifying(FDimZin, value); }
void TCADDrawingVars::SetDimAUnit(int32_t value) { SetNotifying(FDimAUnit, value); }
void TCADDrawingVars::SetDimADec(int32_t value) { SetNotifying(FDimADec, value); }

// ---------------------------------------------------------------------------
// Current linetype

void TCADDrawingVars::SetCurrentLinetype(TLineType kind)
{
    if (kind == FCurrentLinetype || kind < ltByLayer || kind > ltHidden)
        return;
    FCurrentLinetype = kind;
    if (kind == ltByLayer) {
        FCurrentLinetypeName = "ByLayer";
    } else {
        const TLinetypeEntry* entry = FindLinetype(LinetypeKindNames[kind]);
        FCurrentLinetypeName = entry ? entry->name : LinetypeKindNames[kind];
    }
    Changed();
}

std::string TCADDrawingVars::CurrentLinetypeName() const
{
    return FCurrentLinetypeName.empty() ? std::string("ByLayer") : FCurrentLinetypeName;
}

void TCADDrawingVars::SetCurrentLinetypeName(std::string_view name)
{
    const std::string_view s = TrimBlanks(name);
    std::string newName;
    TLineType newKind = ltByLayer;
    if (s.empty() || SameTextAscii(s, "ByLayer")) {
        newName = "ByLayer";
    } else if (SameTextAscii(s, "ByBlock")) {
        newName = "ByBlock";
    } else {
        TLineType kind = ltByLayer;
        if (const TLinetypeEntry* entry = FindLinetype(s))
            newName = entry->name;
        else if (LinetypeNameToKind(s, kind))
            newName = LinetypeKindNames[kind];
        else
            newName = s;
        if (!LinetypeNameToKind(newName, newKind))
            newKind = ltSolid;
    }
    if (newName == FCurrentLinetypeName && newKind == FCurrentLinetype)
        return;
    FCurrentLinetypeName = newName;
    FCurrentLinetype = newKind;
    Changed();
}

bool TCADDrawingVars::TrySetCurrentLinetype(std::string_view name)
{
    const std::string_view s = TrimBlanks(name);
    if (IsByLayerOrByBlock(s)) {
        SetCurrentLinetypeName(s);
        return true;
    }
    if (const TLinetypeEntry* entry = FindLinetype(s)) {
        SetCurrentLinetypeName(entry->name);
        return true;
    }
    return false;
}

void TCADDrawingVars::ApplyCurrentLinetype(TDrawObject* object) const
{
    if (!object)
        return;
    if (Thickness != 0.0) {
        TPoint3D normal;
        TPoint3DArray profile;
        if (object->GetExtrusionProfile(normal, profile))
            object->thickness = Thickness;
    }
    const std::string n = CurrentLinetypeName();
    if (SameTextAscii(n, "ByLayer")) {
        object->lineType = ltByLayer;
        object->customLt.clear();
    } else if (SameTextAscii(n, "ByBlock")) {
        object->lineType = ltByLayer;
        object->customLt = "BYBLOCK";
    } else {
        TLineType kind = ltByLayer;
        object->lineType = LinetypeNameToKind(n, kind) ? kind : ltSolid;
        const TLinetypeEntry* entry = FindLinetype(n);
        object->customLt = entry ? entry->name : n;
    }
}

// ---------------------------------------------------------------------------
// Dimension style and drafting settings

void TCADDrawingVars::LoadDimStyle(const TCADDimStyle* style)
{
    if (!style)
        return;
    FDimClrD = style->dimClrD;
    FDimLwd = style->dimLwd;
    FDimDle = style->dimDle;
    FDimDli = style->dimDli;
    DimSd1 = style->dimSd1;
    DimSd2 = style->dimSd2;
    FDimClrE = style->dimClrE;
    FDimLwe = style->dimLwe;
    FDimExe = style->dimExe;
    FDimExo = style->dimExo;
    DimSe1 = style->dimSe1;
    DimSe2 = style->dimSe2;
    FDimBlk = style->dimBlk1;
    FDimBlk2 = style->dimBlk2;
    FDimLdrBlk = style->dimLdrBlk;
    FDimAsz = style->dimAsz;
    FDimTsz = style->dimTsz;
    FDimCen = style->dimCen;
    FDimArcSym = style->GetDimArcSym();
    FDimTxSty = style->dimTxSty;
    FDimClrT = style->dimClrT;
    FDimTxt = style->dimTxt;
    FDimTad = style->dimTad;
    FDimJust = style->dimJust;
    FDimGap = style->dimGap;
    DimTih = style->dimTih;
    DimToh = style->dimToh;
    FDimAtFit = style->dimAtFit;
    FDimTMove = style->dimTMove;
    DimTix = style->dimTix;
    DimTofl = style->dimTofl;
    DimSoxd = style->dimSoxd;
    FDimLUnit = style->dimLUnit;
    FDimDec = style->dimDec;
    FDimDSep = style->dimDSep;
    FDimRnd = style->dimRnd;
    FDimPrefix = style->prefix;
    FDimSuffix = style->suffix;
    FDimLFac = style->dimLFac;
    FDimZin = style->dimZin;
    FDimAUnit = style->dimAUnit;
    FDimADec = style->dimADec;
    FDimScale = style->dimScale;
    Changed();
}

TDraftingSettings TCADDrawingVars::GetDraftingSettings() const
{
    TDraftingSettings settings = FDraftingSettings;
    LoadDraftingPreferences(settings);
    return settings;
}

void TCADDrawingVars::SetDraftingSettings(const TDraftingSettings& settings)
{
    FDraftingSettings = settings;
    PublishDraftingPreferences(settings);
}

// ---------------------------------------------------------------------------
// Layers

void TCADDrawingVars::EnsureLayerIndex() const
{
    const int32_t generation = LayerGeneration();
    if (FLayerIndexGeneration == generation)
        return;
    FLayerNameIndex.clear();
    // A later layer takes over the key of an earlier one whose name differs
    // only in letter case.
    for (const auto& layer : FLayers)
        if (layer && !layer->Name().empty())
            FLayerNameIndex.insert_or_assign(layer->Name(), layer.get());
    FLayerIndexGeneration = generation;
}

TLayer* TCADDrawingVars::FindLayer(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    EnsureLayerIndex();
    const auto it = FLayerNameIndex.find(name);
    return it == FLayerNameIndex.end() ? nullptr : it->second;
}

TLayer* TCADDrawingVars::GetOrAddLayer(const std::string& name)
{
    if (TLayer* layer = FindLayer(name))
        return layer;
    const int32_t indexedGeneration = FLayerIndexGeneration;
    FLayers.push_back(std::make_unique<TLayer>(name));
    TLayer* layer = FLayers.back().get();
    // When creating this layer was the only change since the index was
    // built, add it in place: readers that create thousands of layers would
    // otherwise rebuild the whole index for each one.
    if (LayerGeneration() == indexedGeneration + 1 && !name.empty()) {
        FLayerNameIndex.insert_or_assign(name, layer);
        FLayerIndexGeneration = LayerGeneration();
    }
    return layer;
}

void TCADDrawingVars::MoveLayerObjects(TLayer& from, TLayer* to)
{
    // Moving an object changes the layer's own list: walk a copy.
    const std::vector<TDrawObject*> objects = from.Objects();
    for (TDrawObject* object : objects)
        if (object)
            object->SetLayer(to);
}

void TCADDrawingVars::DeleteLayer(std::string_view name)
{
    if (SameTextAscii(name, "0"))
        return;
    const auto last = std::find_if(FLayers.rbegin(), FLayers.rend(), [name](const std::unique_ptr<TLayer>& layer) {
        return layer && SameTextAscii(layer->Name(), name);
    });
    if (last == FLayers.rend())
        return;
    TLayer* layer = last->get();
    TLayer* layer0 = FindLayer("0");
    if (!layer->Objects().empty()) {
        if (!layer0) {
            // Never leave objects on a freed layer: give them a layer "0".
            EnsureLayer0();
            layer0 = FindLayer("0");
        }
        MoveLayerObjects(*layer, layer0);
    }
    if (FCurrentLayer == layer)
        FCurrentLayer = layer0;
    // EnsureLayer0 may have appended to the list: find the layer again.
    FLayers.erase(std::find_if(FLayers.begin(), FLayers.end(),
                               [layer](const std::unique_ptr<TLayer>& item) { return item.get() == layer; }));
}

void TCADDrawingVars::EnsureLayer0()
{
    TLayer* layer = FindLayer("0");
    if (!layer) {
        layer = GetOrAddLayer("0");
        ApplyLayer0Defaults(*layer);
    }
    if (!FCurrentLayer)
        FCurrentLayer = layer;
}

// ---------------------------------------------------------------------------
// Tables

void TCADDrawingVars::ResetTables()
{
    TLayer* keep = nullptr;
    for (const auto& layer : FLayers)
        if (layer && layer->Name() == "0") {
            keep = layer.get();
            break;
        }
    for (auto it = FLayers.end(); it != FLayers.begin();) {
        --it;
        if (*it && (*it)->Name() == "0")
            continue;
        if (*it)
            MoveLayerObjects(**it, keep);
        it = FLayers.erase(it);
    }
    if (FLayers.empty())
        FLayers.push_back(std::make_unique<TLayer>("0"));
    TLayer& first = *FLayers.front();
    ApplyLayer0Defaults(first);
    FCurrentLayer = &first;

    FNamedViews->Clear();
    FVPortConfigs->Clear();
    FGroups->Clear();
    FLayerStates->Clear();
    FLayerFilters->Clear();

    FModelPageSetup = std::make_unique<TPageSetup>();
    FreeModelPageSetups();
}

void TCADDrawingVars::FreeModelPageSetups()
{
    FModelPageSetups.clear();
}

const TCADDrawingVars& TCADDrawingVars::Outermost() const
{
    const TCADDrawingVars* vars = this;
    for (int32_t depth = 0; vars->Parent && depth < MaxParentDepth; ++depth)
        vars = vars->Parent;
    return *vars;
}

TLinetypeList& TCADDrawingVars::RootLinetypes() const
{
    return *Outermost().FLinetypes;
}

TCADNamedViewList& TCADDrawingVars::RootNamedViews() const
{
    return *Outermost().FNamedViews;
}

TCADVPortConfigList& TCADDrawingVars::RootVPortConfigs() const
{
    return *Outermost().FVPortConfigs;
}

// ---------------------------------------------------------------------------
// Linetypes

void TCADDrawingVars::AddContinuous()
{
    FLinetypes->AddEntry(TLinetypeEntry::CreateFromDashes("Continuous", "Solid line", {0.0}, true));
}

TLinetypeEntry* TCADDrawingVars::FindLinetype(std::string_view name) const
{
    return RootLinetypes().FindByName(name);
}

TLinetypeEntry* TCADDrawingVars::GetOrAddLinetype(const std::string& name, const std::string& description,
                                                  const std::vector<double>& dashes, bool builtIn)
{
    if (TLinetypeEntry* entry = FindLinetype(name))
        return entry;
    TLinetypeList& list = RootLinetypes();
    const int32_t index = list.AddEntry(TLinetypeEntry::CreateFromDashes(name, description, dashes, builtIn));
    return list.Items(index);
}

TLinetypeEntry* TCADDrawingVars::EnsureLinetype(std::string_view name)
{
    const std::string trimmed(TrimBlanks(name));
    if (IsByLayerOrByBlock(trimmed))
        return nullptr;
    if (TLinetypeEntry* entry = FindLinetype(trimmed))
        return entry;
    const TResourceManager* resources = ResourceManager();
    if (!resources)
        return nullptr;
    const TCADDrawingVars& root = Outermost();
    const TLinetypeEntry* found = resources->Linetypes.FindInDefaultFile(trimmed, root.Measurement == 1);
    if (!found)
        found = resources->Linetypes.FindLinetype(trimmed, -1);
    if (!found)
        return nullptr;
    TLinetypeList& list = *root.FLinetypes;
    return list.Items(list.AddEntry(CopyOfLinetype(*found)));
}

std::string TCADDrawingVars::LinetypeFilePath() const
{
    const TResourceManager* resources = ResourceManager();
    if (!resources)
        return {};
    return resources->Linetypes.DefaultFilePath(Outermost().Measurement == 1);
}

int32_t TCADDrawingVars::LoadLinetypesFromFile(const LinetypeConflictAnswer& answer)
{
    const std::string path = LinetypeFilePath();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return 0;
    return MergeLinetypeFile(path, answer);
}

int32_t TCADDrawingVars::MergeLinetypeFile(const std::string& path, const LinetypeConflictAnswer& answer)
{
    const std::unique_ptr<TLinetypeList> file = LoadLinetypeFile(path);
    TLinetypeList& target = RootLinetypes();
    int32_t count = 0;
    bool decided = false;
    int32_t choice = 0;
    for (int32_t i = 0; i < file->Count(); ++i) {
        const TLinetypeEntry& incoming = *file->Items(i);
        TLinetypeEntry* existing = FindLinetype(incoming.name);
        if (!existing) {
            target.AddEntry(CopyOfLinetype(incoming));
            ++count;
            continue;
        }
        if (existing->IsBuiltIn)
            continue;
        if (!decided) {
            choice = answer ? answer(existing->name) : 0;
            decided = choice == 2 || choice == 3;
        }
        if (choice == 1 || choice == 3) {
            existing->desc = incoming.desc;
            existing->SetElements(incoming.GetElements());
            ++count;
        }
    }
    return count;
}

void TCADDrawingVars::ResetLinetypes()
{
    if (Parent)
        return;
    FLinetypes->Clear();
    AddContinuous();
}

// ---------------------------------------------------------------------------
// Helpers over variables that may be absent

TPoint3D InsBaseOf(const TCADDrawingVars* vars)
{
    return vars ? vars->InsBase : TPoint3D{0.0, 0.0, 0.0};
}

double ThicknessOf(const TCADDrawingVars* vars)
{
    return vars ? vars->Thickness : 0.0;
}

double SnapBaseOf(const TCADDrawingVars* vars, int32_t which)
{
    if (!vars)
        return 0.0;
    const TDraftingSettings settings = vars->GetDraftingSettings();
    return which == 0 ? settings.snapBaseX : settings.snapBaseY;
}

double SnapAngleDegOf(const TCADDrawingVars* vars)
{
    if (!vars)
        return 0.0;
    return vars->GetDraftingSettings().snapAng * 180.0 / std::numbers::pi;
}

void SetSnapBaseAndAngle(TCADDrawingVars* vars, double x, double y, double angleDeg)
{
    if (!vars)
        return;
    TDraftingSettings settings = vars->GetDraftingSettings();
    settings.snapBaseX = x;
    settings.snapBaseY = y;
    settings.snapAng = angleDeg * std::numbers::pi / 180.0;
    vars->SetDraftingSettings(settings);
}

int32_t UpdateFieldsOn(TCADCanvas* document, const TCADDrawingVars* vars, int32_t eventBits)
{
    if (!document || !vars || !FieldUpdateHook || (eventBits & vars->FieldEval) == 0)
        return 0;
    return FieldUpdateHook(document);
}

bool UcsViewEnabled()
{
    return UcsViewFlag;
}

int32_t CircleSegmentsForViewRes(int32_t viewRes)
{
    const double v = std::max(viewRes, 1);
    const double n = std::nearbyint(std::sqrt(v / 1000.0) * 48.0);
    return static_cast<int32_t>(std::clamp(n, 8.0, 360.0));
}

} // namespace ordax
