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

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADBlockList;
class TCADDimStyleLibrary;
class TCADDrawingVars;
class TCADLayout;
class TCADMaterialList;
class TCADTextStyleLibrary;
class TDrawObject;
class TDrawObjectList;
class TLayer;
class TUcsTable;

// The 62 fixed-object keys in the order in which they receive handles.
inline constexpr int32_t FixedObjectKeyCount = 62;
extern const std::string_view FixedObjectKeys[FixedObjectKeyCount];

// The key of the visual style 2dWireframe, the default of viewports.
inline constexpr std::string_view DefaultVisualStyleKey = "8122";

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
