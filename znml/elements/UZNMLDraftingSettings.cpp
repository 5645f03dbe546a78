#include "znml/elements/UZNMLDraftingSettings.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"
#include "znml/elements/UZNMLValues.h"

namespace ordax {

namespace {

constexpr int32_t DefaultOsMode = 4133;
constexpr int32_t LastIsoPlane = 2;

} // namespace

void WriteZNMLDraftingSettings(pugi::xml_node element, const TCADCanvas& canvas)
{
    const TDraftingSettings record = canvas.DrawingVars->GetDraftingSettings();
    WriteFloatAttr(element, "snapUnitX", record.snapUnitX);
    WriteFloatAttr(element, "snapUnitY", record.snapUnitY);
    WriteIntAttr(element, "snapType", record.snapType);
    WriteIntAttr(element, "snapStyl", record.snapStyl);
    if (record.snapAng != 0.0 || record.snapBaseX != 0.0 || record.snapBaseY != 0.0) {
        WriteFloatAttr(element, "snapAng", record.snapAng);
        WriteFloatAttr(element, "snapBaseX", record.snapBaseX);
        WriteFloatAttr(element, "snapBaseY", record.snapBaseY);
    }
    WriteIntAttr(element, "snapIsoPair", record.snapIsoPair);
    WriteFloatAttr(element, "polarDist", record.polarDist);
    WriteFloatAttr(element, "gridUnitY", record.gridUnitY);
    WriteIntAttr(element, "gridStyleBits", record.gridStyleBits);
    WriteIntAttr(element, "gridDisplay", record.gridDisplay);
    WriteFloatAttr(element, "polarAng", record.polarAng);
    WriteIntAttr(element, "polarMode", record.polarMode);
    WriteAttr(element, "polarAddAng", record.polarAddAng);
    WriteIntAttr(element, "osMode", OsnapModesToMask(canvas.OsnapTypes, canvas.OsnapEnabled));
    WriteIntAttr(element, "os3DMode", record.os3DMode);
}

void ReadZNMLDraftingSettings(pugi::xml_node element, TCADCanvas& canvas)
{
    TDraftingSettings record;
    const TDraftingSettings defaults;
    const double gridSize = canvas.GridSize();
    record.snapUnitX = ReadFloatAttr(element, "snapUnitX", gridSize);
    if (!(record.snapUnitX > 0.0))
        record.snapUnitX = defaults.snapUnitX;
    record.snapUnitY = ReadFloatAttr(element, "snapUnitY", record.snapUnitX);
    if (!(record.snapUnitY > 0.0))
        record.snapUnitY = record.snapUnitX;
    record.snapType = ReadIntAttr(element, "snapType", 0);
    record.snapStyl = ReadIntAttr(element, "snapStyl", 0);
    record.snapAng = ReadFloatAttr(element, "snapAng", 0.0);
    record.snapBaseX = ReadFloatAttr(element, "snapBaseX", 0.0);
    record.snapBaseY = ReadFloatAttr(element, "snapBaseY", 0.0);
    record.snapIsoPair = ReadIntAttr(element, "snapIsoPair", 0);
    if (record.snapIsoPair < 0 || record.snapIsoPair > LastIsoPlane)
        record.snapIsoPair = 0;
    record.polarDist = ReadFloatAttr(element, "polarDist", 0.0);
    record.gridUnitY = ReadFloatAttr(element, "gridUnitY", gridSize);
    record.gridStyleBits = ReadIntAttr(element, "gridStyleBits", defaults.gridStyleBits);
    record.gridDisplay = ReadIntAttr(element, "gridDisplay", defaults.gridDisplay);
    record.polarAng = ValidPolarIncrement(ReadFloatAttr(element, "polarAng", defaults.polarAng));
    record.polarMode = ReadIntAttr(element, "polarMode", 0);
    record.polarAddAng = NormalizeAngleList(ReadAttr(element, "polarAddAng", ""));
    if (HasAttr(element, "osMode")) {
        bool enabled = true;
        OsnapMaskToModes(ReadIntAttr(element, "osMode", DefaultOsMode), canvas.OsnapTypes, enabled,
                         record.osModeExtra);
        canvas.OsnapEnabled = enabled;
    }
    record.os3DMode = ReadIntAttr(element, "os3DMode", defaults.os3DMode);
    canvas.DrawingVars->SetDraftingSettings(record);
}

} // namespace ordax
