#pragma once

// The per-drawing variables and tables of one drawing document: units,
// scales, the current properties of new objects, the dimension and hatch
// defaults, limits, grid and drafting settings, and the tables (layers with a
// name index, linetypes, named views, viewport configurations, groups, layer
// states, layer filters, model page setups).
//
// How the owning document (the canvas) drives it:
// - after construction it installs OnChange, calls EnsureLayer0, stores the
//   references to its multiline, table and multileader style libraries and
//   its scale list, and loads the dimension variables of its current
//   dimension style with LoadDimStyle;
// - a new drawing: Reset, then ResetTables;
// - before another drawing is loaded into the same document: ResetTables,
//   Reset, then ResetLinetypes;
// - a layout shares the model's linetypes, named views and viewport
//   configurations by setting Parent to the model's variables.
// Entities on the layers must be freed before the variables; objects still
// on a layer when it is freed are taken off it first.
//
// User-interface thread only.

#include "core/model/UCADDraftingVars.h"
#include "core/model/UDrawObject.h"
#include "core/model/UGeometry.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADDimStyle;
class TCADGroupList;
class TCADLayerStateList;
class TCADNamedViewList;
class TCADScaleList;
class TCADVPortConfigList;
class TLayerFilterList;
class TLinetypeEntry;
class TLinetypeList;
class TMLeaderStyleLibrary;
class TMultilineStyleLibrary;
class TPageSetup;
class TTableStyleLibrary;
class TCADDrawingVars;

// Names of the built-in linetype kinds, indexed by kind; ltByLayer has none
// (its slot is empty).
extern const char* const LinetypeKindNames[ltHidden + 1];

// The built-in kind a name denotes ("DOTTED", "DASHDOTDOT" and "SOLID" are
// accepted as aliases), letter case and surrounding blanks ignored. False and
// ltByLayer when there is none.
bool LinetypeNameToKind(std::string_view name, TLineType& kind);

// Process-wide values shared by all drawings.
// FILLMODE of the next new drawing (the system variable writes it too).
extern int32_t DefaultFillMode;
// Whether a named view is saved together with the current UCS (UCSVIEW).
extern bool UcsViewFlag;
// Whether a jump to a principal view (Top, Front ...) also sets the matching
// orthographic UCS (UCSORTHO).
extern bool UcsOrthoFlag;
// Whether commands show ghost copies of what they drag (DRAGMODE): 0 never,
// 1 when the user asks for them, 2 always.
extern int32_t DragMode;
// PICKSTYLE: bit 1 selects a selectable group with any of its members.
extern int32_t PickStyle;
// Updates the fields of a document and returns how many it updated; the
// settings commands install it when the program starts.
using TFieldUpdateHook = int32_t (*)(TCADCanvas* document);
extern TFieldUpdateHook FieldUpdateHook;

// Answer to a linetype of a merged file that the drawing already has:
// 0 keep it, 1 replace it, 2 keep it and every further one, 3 replace it and
// every further one without asking again.
using LinetypeConflictAnswer = std::function<int32_t(const std::string& linetypeName)>;

using TDrawingVarsChangeEvent = std::function<void(TCADDrawingVars& sender)>;

// The values that Reset sets back and Assign copies as a whole. The plain
// ones are public fields that callers read and write directly, without
// notification; the protected ones are written through the notifying setters
// of TCADDrawingVars.
class TDrawingVarValues {
public:
    int32_t LUnits = 2; // linear unit format 1-5
    int32_t LUprec = 4; // 0-8
    bool WipeoutFrame = false; // kept by Reset, not copied by Assign
    bool LwDisplay = false;
    int32_t CMLJust = 0;  // 0 top, 1 zero, 2 bottom
    double CMLScale = 1.0; // 0 one line, negative flips
    std::string CurrentMultilineStyleName = "Standard";
    int32_t SortEnts = 127;
    std::string CurrentTableStyleName = "Standard";
    std::string CurrentMLeaderStyleName = "Standard";
    int32_t InsUnits = 4; // 0-20; 4 millimetres
    double AngBase = 0.0;
    double PlineWid = 0.0;
    bool PlineGen = false;
    int32_t QTextMode = 0;
    int32_t ViewRes = 1000; // see CircleSegmentsForViewRes
    int32_t RegenMode = 1;  // 0 queued, 1 automatic
    bool RegenQueued = false; // not copied by Assign
    int32_t XClipFrame = 2; // 0 hidden, 1 shown and plotted, 2 shown, not plotted
    int32_t ImageFrame = 1; // same codes
    int32_t ImageQuality = 1;
    int32_t MirrText = 0;
    int32_t FillMode = DefaultFillMode;
    int32_t FieldEval = 31; // 1 open, 2 save, 4 plot, 8 transmit, 16 regeneration
    int32_t AttMode = 1;    // 0 off, 1 normal, 2 all on
    double Elevation = 0.0;
    double Thickness = 0.0;
    double TraceWid = 0.05;
    TPoint3D InsBase{0.0, 0.0, 0.0};
    std::string DimLayer; // "." means the current layer
    int32_t AngDir = 0;   // 0 counter-clockwise, 1 clockwise
    int32_t Measurement = 1; // 0 imperial, 1 metric
    int32_t AUnits = 0;
    int32_t AUprec = 0;
    TPoint3D LimMin{-500.0, -500.0, 0.0};
    TPoint3D LimMax{500.0, 500.0, 0.0};
    int32_t UnitMode = 0;
    int32_t LimCheck = 0;
    bool OrthoMode = false;
    bool SnapMode = false;
    double GridUnit = 10.0; // X spacing; Y is in the drafting settings
    int32_t GridMajor = 5;
    bool GridText = false;
    double ChamferDist1 = 0.0;
    double ChamferDist2 = 0.0;
    double FilletRadius = 0.0;
    double ChamferLength = 0.0;
    double ChamferAngle = 0.0; // degrees
    bool DimSd1 = false;
    bool DimSd2 = false;
    bool DimSe1 = false;
    bool DimSe2 = false;
    bool DimTih = false;
    bool DimToh = false;
    bool DimTix = false;
    bool DimTofl = true;
    bool DimSoxd = false;
    std::string CurrentTextStyleName = "Standard";
    std::string HPName = "SOLID";
    double HPScale = 1.0;
    double HPAng = 0.0;
    int32_t HPColor = ColorByLayer;
    bool HPAssoc = true;
    int32_t HPBackgroundColor = -1;
    uint8_t HPTransparency = 255;
    int32_t HPDrawOrder = 3;
    double HPOriginX = 0.0;
    double HPOriginY = 0.0;
    int32_t HPOriginMode = 0;
    bool HPDouble = false;
    double HPSpace = 1.0;
    int32_t HPType = 1;
    int32_t HPBound = 1;
    int32_t HPIslandDetection = 0;
    bool HPSeparate = false;
    int32_t HPMaxLines = 1000000;
    std::string HPLayer; // empty: the current layer
    bool HPAnnotative = false;
    std::string CAnnoScale = "1:1";
    int32_t AnnoAllVisible = 1;

protected:
    double FLtScale = 1.0;
    double FCELTScale = 1.0;
    int32_t FMSLTScale = 1;
    double FPointSize = 0.15;
    TPointStyle FPointStyle = psCrossCircle;
    double FTextHeight = 2.5;
    double FDimScale = 1.0;
    std::string FCurrentDimStyleName = "ISO-25";
    // The dimension values below are set by Reset from a new "ISO-25" style.
    int32_t FDimClrD = 0;
    int32_t FDimLwd = 0;
    double FDimDle = 0.0;
    double FDimDli = 0.0;
    int32_t FDimClrE = 0;
    int32_t FDimLwe = 0;
    double FDimExe = 0.0;
    double FDimExo = 0.0;
    int32_t FDimBlk = 0;
    int32_t FDimBlk2 = 0;
    int32_t FDimLdrBlk = 0;
    double FDimAsz = 0.0;
    double FDimTsz = 0.0;
    double FDimCen = 0.0;
    int32_t FDimArcSym = 0;
    std::string FDimTxSty;
    int32_t FDimClrT = 0;
    double FDimTxt = 0.0;
    int32_t FDimTad = 0;
    int32_t FDimJust = 0;
    double FDimGap = 0.0;
    int32_t FDimAtFit = 0;
    int32_t FDimTMove = 0;
    int32_t FDimLUnit = 0;
    int32_t FDimDec = 0;
    char FDimDSep = '.';
    double FDimRnd = 0.0;
    std::string FDimPrefix;
    std::string FDimSuffix;
    double FDimLFac = 0.0;
    int32_t FDimZin = 0;
    int32_t FDimAUnit = 0;
    int32_t FDimADec = 0;
    int32_t FCurrentColor = ColorByLayer;
    TLineType FCurrentLinetype = ltByLayer;
    std::string FCurrentLinetypeName = "ByLayer";
    int32_t FCurrentLineWidth = -1; // -1 ByLayer, -2 ByBlock, -3 default
    TDraftingSettings FDraftingSettings;
};

class TCADDrawingVars : public TDrawingVarValues {
public:
    TCADDrawingVars();
    ~TCADDrawingVars();
    TCADDrawingVars(const TCADDrawingVars&) = delete;
    TCADDrawingVars& operator=(const TCADDrawingVars&) = delete;

    // Called by Changed; installed by the owning document.
    TDrawingVarsChangeEvent OnChange;
    void Changed();

    // Every variable to its default; the tables, the current layer, Parent,
    // OnChange, the library references, ScaleListRef and WipeoutFrame stay.
    // The dimension variables come from a new "ISO-25" style, which notifies
    // once.
    void Reset();
    // Copies the variables, limits, insertion base and drafting settings, then
    // notifies once; not the tables, the current layer, Parent, OnChange, the
    // references, WipeoutFrame or RegenQueued.
    void Assign(const TCADDrawingVars& source);

    // Notifying properties: a setter stores and calls Changed only when the
    // value differs (doubles exactly, strings with letter case).
    double LtScale() const { return FLtScale; }
    void SetLtScale(double value);
    double CELTScale() const { return FCELTScale; }
    void SetCELTScale(double value); // clamped to 0.0001..1e9
    int32_t MSLTScale() const { return FMSLTScale; }
    void SetMSLTScale(int32_t value); // clamped to 0..1
    double PointSize() const { return FPointSize; }
    void SetPointSize(double value);
    TPointStyle PointStyle() const { return FPointStyle; }
    void SetPointStyle(TPointStyle value);
    double TextHeight() const { return FTextHeight; }
    void SetTextHeight(double value);
    double DimScale() const { return FDimScale; }
    void SetDimScale(double value);
    const std::string& CurrentDimStyleName() const { return FCurrentDimStyleName; }
    void SetCurrentDimStyleName(const std::string& value);
    TLayer* CurrentLayer() const { return FCurrentLayer; }
    void SetCurrentLayer(TLayer* layer);
    int32_t CurrentColor() const { return FCurrentColor; }
    void SetCurrentColor(int32_t value);
    int32_t CurrentLineWidth() const { return FCurrentLineWidth; }
    void SetCurrentLineWidth(int32_t value);

    int32_t DimClrD() const { return FDimClrD; }
    void SetDimClrD(int32_t value);
    int32_t DimLwd() const { return FDimLwd; }
    void SetDimLwd(int32_t value);
    double DimDle() const { return FDimDle; }
    void SetDimDle(double value);
    double DimDli() const { return FDimDli; }
    void SetDimDli(double value);
    int32_t DimClrE() const { return FDimClrE; }
    void SetDimClrE(int32_t value);
    int32_t DimLwe() const { return FDimLwe; }
    void SetDimLwe(int32_t value);
    double DimExe() const { return FDimExe; }
    void SetDimExe(double value);
    double DimExo() const { return FDimExo; }
    void SetDimExo(double value);
    int32_t DimBlk() const { return FDimBlk; }
    void SetDimBlk(int32_t value);
    int32_t DimBlk2() const { return FDimBlk2; }
    void SetDimBlk2(int32_t value);
    int32_t DimLdrBlk() const { return FDimLdrBlk; }
    void SetDimLdrBlk(int32_t value);
    double DimAsz() const { return FDimAsz; }
    void SetDimAsz(double value);
    double DimTsz() const { return FDimTsz; }
    void SetDimTsz(double value);
    double DimCen() const { return FDimCen; }
    void SetDimCen(double value);
    int32_t DimArcSym() const { return FDimArcSym; }
    void SetDimArcSym(int32_t value);
    const std::string& DimTxSty() const { return FDimTxSty; }
    void SetDimTxSty(const std::string& value);
    int32_t DimClrT() const { return FDimClrT; }
    void SetDimClrT(int32_t value);
    double DimTxt() const { return FDimTxt; }
    void SetDimTxt(double value);
    int32_t DimTad() const { return FDimTad; }
    void SetDimTad(int32_t value);
    int32_t DimJust() const { return FDimJust; }
    void SetDimJust(int32_t value);
    double DimGap() const { return FDimGap; }
    void SetDimGap(double value);
    int32_t DimAtFit() const { return FDimAtFit; }
    void SetDimAtFit(int32_t value);
    int32_t DimTMove() const { return FDimTMove; }
    void SetDimTMove(int32_t value);
    int32_t DimLUnit() const { return FDimLUnit; }
    void SetDimLUnit(int32_t value);
    int32_t DimDec() const { return FDimDec; }
    void SetDimDec(int32_t value);
    char DimDSep() const { return FDimDSep; }
    void SetDimDSep(char value);
    double DimRnd() const { return FDimRnd; }
    void SetDimRnd(double value);
    const std::string& DimPrefix() const { return FDimPrefix; }
    void SetDimPrefix(const std::string& value);
    const std::string& DimSuffix() const { return FDimSuffix; }
    void SetDimSuffix(const std::string& value);
    double DimLFac() const { return FDimLFac; }
    void SetDimLFac(double value);
    int32_t DimZin() const { return FDimZin; }
    void SetDimZin(int32_t value);
    int32_t DimAUnit() const { return FDimAUnit; }
    void SetDimAUnit(int32_t value);
    int32_t DimADec() const { return FDimADec; }
    void SetDimADec(int32_t value);

    // Current linetype of new objects: a built-in kind and a name ("ByLayer",
    // "ByBlock" or a linetype name). Setting the kind takes the table's
    // spelling of its name; a kind outside the enumeration is ignored.
    TLineType CurrentLinetype() const { return FCurrentLinetype; }
    void SetCurrentLinetype(TLineType kind);
    std::string CurrentLinetypeName() const;
    void SetCurrentLinetypeName(std::string_view name);
    // Only "ByLayer", "ByBlock", an empty name or a linetype of the table;
    // false and nothing changed for any other name.
    bool TrySetCurrentLinetype(std::string_view name);
    // Gives a new object the current thickness (when it has an extrusion
    // profile) and linetype. Null is ignored.
    void ApplyCurrentLinetype(TDrawObject* object) const;

    // Copies the dimension variables and the overall scale from a style, then
    // notifies once. Null is ignored.
    void LoadDimStyle(const TCADDimStyle* style);

    // The drawing's record with the process-wide preference fields in it.
    TDraftingSettings GetDraftingSettings() const;
    // Stores the record and publishes its preference fields to every drawing.
    void SetDraftingSettings(const TDraftingSettings& settings);

    // References the document sets after construction; never freed here.
    TCADDrawingVars* Parent = nullptr; // the model's variables of a layout
    TMultilineStyleLibrary* MultilineStyles = nullptr;
    TTableStyleLibrary* TableStyles = nullptr;
    TMLeaderStyleLibrary* MLeaderStyles = nullptr;
    TCADScaleList* ScaleListRef = nullptr;

    // Tables, owned. Layers, groups, layer states, filters and page setups
    // belong to each object; linetypes, named views and viewport
    // configurations are read and added through the Root accessors, which
    // follow Parent to the outermost variables.
    TLayerList& Layers() { return FLayers; }
    const TLayerList& Layers() const { return FLayers; }
    TLinetypeList& Linetypes() const { return *FLinetypes; }
    TCADNamedViewList& NamedViews() const { return *FNamedViews; }
    TCADVPortConfigList& VPortConfigs() const { return *FVPortConfigs; }
    TCADGroupList& Groups() const { return *FGroups; }
    TCADLayerStateList& LayerStates() const { return *FLayerStates; }
    TLayerFilterList& LayerFilters() const { return *FLayerFilters; }
    TPageSetup& ModelPageSetup() const { return *FModelPageSetup; }
    std::vector<std::unique_ptr<TPageSetup>>& ModelPageSetups() { return FModelPageSetups; }

    TLinetypeList& RootLinetypes() const;
    TCADNamedViewList& RootNamedViews() const;
    TCADVPortConfigList& RootVPortConfigs() const;

    // Layers. Lookups ignore ASCII letter case; of two layers whose names
    // differ only in case they find the later one.
    TLayer* FindLayer(std::string_view name) const;
    TLayer* GetOrAddLayer(const std::string& name);
    // Deletes the last layer of that name; its objects move to layer "0",
    // which takes its place as current layer. Layer "0" is never deleted.
    void DeleteLayer(std::string_view name);
    // Makes sure layer "0" exists and that a layer is current.
    void EnsureLayer0();
    // Rebuilds the name index when any layer was created, freed or renamed
    // since it was last built.
    void EnsureLayerIndex() const;

    // Empties the tables for a new drawing: only layer "0" stays (made
    // current, its main properties reset), views, configurations, groups,
    // layer states and filters are emptied, the model page setups renewed.
    // Linetypes and variables are left to ResetLinetypes and Reset.
    void ResetTables();
    void FreeModelPageSetups();

    // Linetypes, always those of the outermost variables.
    TLinetypeEntry* FindLinetype(std::string_view name) const;
    TLinetypeEntry* GetOrAddLinetype(const std::string& name, const std::string& description,
                                     const std::vector<double>& dashes, bool builtIn);
    // The drawing's entry, else a copy of the linetype registry's; null for
    // "ByLayer", "ByBlock", an empty or an unknown name.
    TLinetypeEntry* EnsureLinetype(std::string_view name);
    // The registry's default linetype file for the measurement; empty when
    // there is none.
    std::string LinetypeFilePath() const;
    // Merges the default linetype file; 0 when there is none.
    int32_t LoadLinetypesFromFile(const LinetypeConflictAnswer& answer);
    // Adds the file's new linetypes and, as answered, replaces the existing
    // ones ("Continuous" never); returns how many were added or replaced.
    int32_t MergeLinetypeFile(const std::string& path, const LinetypeConflictAnswer& answer);
    // Only "Continuous" left; nothing on variables that share a parent's.
    void ResetLinetypes();

private:
    const TCADDrawingVars& Outermost() const;
    void AddContinuous();
    // Moves the objects of a layer that is about to be freed to another layer
    // (null: off any layer), so that none refers to the freed one.
    static void MoveLayerObjects(TLayer& from, TLayer* to);
    template <typename T>
    void SetNotifying(T& field, const T& value);

    TLayer* FCurrentLayer = nullptr;
    TLayerList FLayers;
    mutable std::map<std::string, TLayer*, TAsciiCaseLess> FLayerNameIndex;
    mutable int32_t FLayerIndexGeneration = -1;
    std::unique_ptr<TLinetypeList> FLinetypes;
    std::unique_ptr<TCADNamedViewList> FNamedViews;
    std::unique_ptr<TCADVPortConfigList> FVPortConfigs;
    std::unique_ptr<TCADGroupList> FGroups;
    std::unique_ptr<TCADLayerStateList> FLayerStates;
    std::unique_ptr<TLayerFilterList> FLayerFilters;
    std::unique_ptr<TPageSetup> FModelPageSetup;
    std::vector<std::unique_ptr<TPageSetup>> FModelPageSetups;
};

// Small helpers that take variables that may be absent.
TPoint3D InsBaseOf(const TCADDrawingVars* vars);
double ThicknessOf(const TCADDrawingVars* vars);
// Snap base X (which = 0) or Y (any other value).
double SnapBaseOf(const TCADDrawingVars* vars, int32_t which);
double SnapAngleDegOf(const TCADDrawingVars* vars);
void SetSnapBaseAndAngle(TCADDrawingVars* vars, double x, double y, double angleDeg);

// Runs FieldUpdateHook on the document when the event bits meet FieldEval;
// the number of fields updated, 0 when nothing ran.
int32_t UpdateFieldsOn(TCADCanvas* document, const TCADDrawingVars* vars, int32_t eventBits);
bool UcsViewEnabled();
// Straight segments of a full circle at a view resolution: 48 at 1000,
// between 8 and 360.
int32_t CircleSegmentsForViewRes(int32_t viewRes);

} // namespace ordax
