#pragma once

// The release DXF writer's state for one export of a drawing as a release
// 2018 file: the drawing's parts it writes, the handle lists that earlier
// sections hand on to later ones and the handles of the fixed objects every
// such file holds, drawn before any section is written because early records
// (root dictionary entries, table records, $CMATERIAL) name them.

#include "core/model/UCADPageSetup.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADUcs.h"
#include "entities/paper/UPlotSettingsRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADBlockList;
class TCADDimStyleLibrary;
class TCADDrawingVars;
class TCADLayout;
class TCADMaterialList;
class TCADTextStyle;
class TCADTextStyleLibrary;
class TDrawObject;
class TDrawObjectList;
class TLayer;
struct TPatternElement;
class TUcsTable;

// The 62 fixed-object keys in the order in which they receive handles.
inline constexpr int32_t FixedObjectKeyCount = 62;
extern const std::string_view FixedObjectKeys[FixedObjectKeyCount];

// The key of the visual style 2dWireframe, the default of viewports.
inline constexpr std::string_view DefaultVisualStyleKey = "8122";

// What one LAYOUT object is written from.
struct TLayoutObjectArgs {
    std::string Handle;
    std::string Name;
    std::string BlockRecordHandle;
    std::string ViewportHandle; // none written when empty
    int32_t TabOrder = 0;
    double PaperWidth = 0.0;
    double PaperHeight = 0.0;
    TSheetMargins Margins;
    bool IsModel = false;
};

// Application names of extended data: sorted, one per name in any letter
// case, the first spelling kept.
using TAppIdList = std::set<std::string, TAsciiCaseLess>;
// "ORDAX_NAME" for a named entity the program writes its name for, and the
// application of every extended-data group 1001 other than ACAD.
void CollectEntityAppIds(const TDrawObject& entity, TAppIdList& list);

// "*Paper_Space" for the first layout, then "*Paper_Space0", "*Paper_Space1".
std::string PaperSpaceBlockNameAt(int32_t position);

// A plot style that is a handle (hexadecimal digits) in upper case; "F",
// the default style's handle, for anything else.
std::string PlotStyleHandleText(std::string_view plotStyle);

// The text as valid UTF-8: a Shift-JIS pair becomes its character, any
// other byte that breaks the encoding "?".
std::string RepairDxfText(std::string_view text);

class TDXFExporter2018 {
public:
    TDXFExporter2018();
    ~TDXFExporter2018();
    TDXFExporter2018(const TDXFExporter2018&) = delete;
    TDXFExporter2018& operator=(const TDXFExporter2018&) = delete;

    // Every new handle of the file comes from the writer's counter.
    void NextHandle(std::string& handle);
    // The handle given to a fixed-object key; "0" before the handles were
    // reserved or for a key outside the table.
    void MappedHandle(std::string& handle, std::string_view key) const;
    // Draws one handle per fixed-object key in table order.
    void ReserveFixedObjectHandles();
    // The display tail of a paper-space VIEWPORT entity.
    void WriteViewportDisplayGroups();
    // The display groups of the *Active VPORT record; nothing before the
    // fixed-object handles are reserved.
    void WriteVportDisplayGroups();
    // Group 370 of a LAYER record: -3 for every negative lineweight.
    static int32_t LayerLineweightToDXF(int32_t lineweight);
    // The block name of a built-in arrowhead for $DIMBLK and $DIMBLK2;
    // empty outside the built-in kinds.
    static void ArrowKindToBlockName(std::string& name, int32_t kind);

    // Symbol tables (UDXFTableWriters.cpp): the head every table starts
    // with and the head of each of its records.
    void WriteTableHead(std::string_view name, std::string_view handle, int32_t count);
    void WriteTableRecordHead(std::string_view table, const std::string& handle, std::string_view owner,
                              std::string_view marker);
    // The drawing's grid spacing when positive, else 10.
    double SnapSpacing() const;
    void WriteVportTable();
    // The drawing's named views with their own UCS where they have one.
    void WriteViewTable();
    // The drawing's text styles, or a default Standard record, then one
    // record per shape file the linetypes named.
    void WriteStyleTable();
    void WriteStyleRecord(const TCADTextStyle& style, const std::string& owner);
    void WriteStyleRecordBody(const std::string& handle, const std::string& name, int32_t flags,
                              double fixedHeight, double lastHeight, const std::string& font);

    // The LTYPE table (UDXFLinetypeTable.cpp): the ten built-in linetypes,
    // then the drawing's own with their shape and text elements; it fills
    // ShapeFileStyles for the STYLE table and LinetypeHandles for entities.
    void WriteLtypeTable();
    int32_t CountOwnLinetypes() const;
    void WriteOwnLinetypes();
    void WriteLinetypeRecordHead(const std::string& handle, const std::string& name, const std::string& description,
                                 int32_t elementCount, double patternLength);
    void WriteLinetypeElement(const TPatternElement& element);
    // The STYLE record of a shape file, drawn on first use (any letter case).
    std::string ShapeFileStyleHandle(const std::string& shapeFile);
    // The handle of the named text style, else of Standard, else of the
    // first style; "11" for Standard itself and when there is no style.
    std::string TextStyleHandleByName(const std::string& styleName);

    // Layout records (UDXFLayoutRecords.cpp): the tail of a layout's
    // BLOCK_RECORD, the overall VIEWPORT each paper space starts with and
    // the LAYOUT object.
    void WriteLayoutBlockRecordTail(const std::string& layoutHandle);
    void WritePaperViewport(const std::string& handle, const std::string& owner, double paperWidth,
                            double paperHeight);
    void WriteLayoutObject(const TLayoutObjectArgs& args);

    // The LAYER table (UDXFLayerTable.cpp): layer 0 with fixed values, then
    // the drawing's other layers; it fills LayerHandles.
    void WriteLayerTable();
    void WriteLayerRecord(const TLayer& layer);
    void WriteLayerPlotGroups(const std::string& plotStyleHandle);
    // The handle of a listed layer in hexadecimal; empty for any other.
    std::string LayerHandleText(std::string_view layerName) const;
    void WriteUcsTableSection();

    // The APPID table (UDXFAppIdTable.cpp): ACAD, then every application
    // the entities, blocks, paper spaces and dimension styles name.
    void CollectAppIds(TAppIdList& list) const;
    void WriteAppIdTable();

    // The BLOCK_RECORD table (UDXFBlockRecordTable.cpp): model space, one
    // paper space per layout (or the default one) and every block; it draws
    // the handles of the paper-space records, LAYOUT objects and blocks
    // that later sections refer to.
    void WriteBlockRecordTable();
    void WriteBlockRecord(const std::string& handle, const std::string& name, const std::string& layoutHandle);

    // The HEADER section (UDXFHeaderWriter.cpp), from SECTION to ENDSEC,
    // with the $HANDSEED placeholder the export patches at the end.
    void WriteHeaderSection();
    void WriteDimensionHeaderVariables();
    // The further variables of a release-2018 file, mostly fixed values.
    void WriteHeaderExtras();
    // The box of the model-space entities that count for the extents; false,
    // with `extents` untouched, when none has a finite, non-empty box.
    bool DrawingExtents(TBoundingBox& extents) const;

    // Annotation scales (UDXFScaleList.cpp). The 17 standard scales always
    // stand in the file with fixed handles; the drawing's other valid scales
    // follow them as extra scales with handles drawn by CollectDrawingScales.
    static bool IsStandardScaleName(std::string_view name);
    // Entry names continue the standard run A0 .. B6: B7, B8, B9, C0, ...
    static std::string ExtraScaleEntryName(int32_t index);
    void CollectDrawingScales();
    void WriteScaleListDictionary();
    void WriteStandardScaleObjects();
    void WriteExtraScaleEntries();
    void WriteExtraScaleObjects();
    // The value of CANNOSCALE: a scale the file's list holds, else "1:1".
    void AnnotationScaleName(std::string& name) const;

    // The fixed objects every file holds (UDXFDefaultObjects.cpp): the view
    // style, plot settings, scale list, visual style and variable
    // dictionaries with their objects. Nothing before the fixed-object
    // handles are reserved.
    void WriteDefaultObjects();
    // A group whose value, when mapped, is a fixed-object key written as its
    // handle; a value that is no key stands as it is.
    void WriteFixedGroup(int32_t code, std::string_view value, bool mapped);
    // Kind, handle, owner (inside the reactor group and after it) and
    // subclass marker of an object whose handles are fixed-object keys.
    void WriteFixedObjectHead(std::string_view kind, std::string_view key, std::string_view ownerKey,
                              std::string_view subclass);
    // A dictionary owned by the root dictionary, up to its first entry.
    void WriteFixedDictionaryHead(std::string_view key);
    void WriteDictionaryVariable(std::string_view key, std::string_view value);

    // The 24 standard visual styles (UDXFVisualStyles.cpp), fixed in set,
    // order, handles and values. The dictionary routine writes the entries
    // only: its header belongs to the default objects that hold it.
    void WriteVisualStyleDictionary();
    void WriteVisualStyleObjects();

    std::string FileName;
    TDrawObjectList* ModelObjects = nullptr;        // borrowed
    const std::vector<TLayer*>* Layers = nullptr;   // borrowed
    TCADBlockList* Blocks = nullptr;                // borrowed
    TCADDrawingVars* DrawingVars = nullptr;         // borrowed
    const std::vector<std::unique_ptr<TCADLayout>>* Layouts = nullptr; // borrowed, may be null
    TCADDimStyleLibrary* DimStyles = nullptr;       // borrowed
    TCADTextStyleLibrary* TextStyles = nullptr;     // borrowed
    TCADMaterialList* Materials = nullptr;          // borrowed
    int32_t VersionIndex = 1;
    // Per layout, in layout order.
    std::vector<std::string> PaperBlockRecordHandles;
    std::vector<std::string> LayoutObjectHandles;
    std::vector<std::string> PaperViewportHandles;
    // Per block definition, in block order.
    std::vector<std::string> BlockRecordHandles;
    // Layer name to handle; one entry per name in any letter case.
    std::map<std::string, int64_t, TAsciiCaseLess> LayerHandles;
    std::string StandardTextStyleHandle = "11";
    TNameHandleList TextStyleHandles;
    std::vector<std::string> ShapeFileStyles;
    TNameHandleList LinetypeHandles;
    // Arrowhead blocks that a dimension style names and whose definition
    // has no handle, to the handle drawn for them.
    TNameHandleList BlockNameHandles;
    // Every dimension of the drawing while an export runs.
    const std::vector<TDrawObject*>* Dimensions = nullptr;
    std::vector<std::string> ExtraScaleNames;
    std::vector<std::string> ExtraScaleHandles;
    std::vector<double> ExtraScalePaperUnits;
    std::vector<double> ExtraScaleDrawingUnits;
    std::string MaterialDictHandle;
    std::string ByLayerMaterialHandle;
    std::string ByBlockMaterialHandle;
    std::string GlobalMaterialHandle;
    // Null until the handles are reserved.
    std::unique_ptr<TNameHandleList> FixedObjectHandles;
    TAcadPlotSettingsArray PlotSettings;
    // Null until the OBJECTS section first needs it.
    std::unique_ptr<std::vector<std::string>> PlotSettingsHandles;
    std::string DefaultVisualStyleHandle;
    TDXFWriter* Writer = nullptr; // owned by the export
    const TUcsTable* UcsTable = nullptr; // borrowed
    TUcsFrame CurrentUcs;
};

} // namespace ordax
