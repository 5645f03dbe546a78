// The properties every entity record carries, read from the reader's group
// list onto the entity it built.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"

namespace ordax {

namespace {

constexpr int32_t NoTrueColor = -1;
constexpr int32_t TransparencyByValue = 2; // top byte of group 440
constexpr int32_t LowestLineweightCode = LineweightDefault;

} // namespace

void TDXFReader2018::ApplyCommonProperties(TDrawObject& entity, TCADCanvas& canvas) const
{
    const std::string handle = UpperCaseAscii(GetStr(5));
    if (!handle.empty())
        entity.SetHandle(handle);
    entity.ownerHandle = GetOwnerHandle();

    const std::string layerName = GetStr(8);
    entity.SetLayer(canvas.EnsureLayer(layerName.empty() ? std::string(1, '0') : layerName));
    entity.SetLinetypeScale(GetDouble(48, 1.0));

    const int32_t trueColor = GetInt(420, NoTrueColor);
    const int32_t colorIndex = GetInt(62, 256);
    if (trueColor >= 0)
        entity.color = DxfTrueColorToColor(trueColor);
    else if (colorIndex >= 0 && colorIndex <= 255)
        entity.color = AciIndexToColor(colorIndex);

    const std::string linetype = GetStr(6);
    if (!linetype.empty())
        entity.customLt = linetype;

    const int32_t lineweight = GetInt(370, LineweightByLayer);
    if (lineweight >= 0)
        entity.lineWidth = NearestStandardLineweight(lineweight);
    else if (lineweight >= LowestLineweightCode)
        entity.lineWidth = lineweight;

    // Invisibility belongs to the record alone: the layer it sits on may
    // hold any number of visible entities.
    if (GetInt(60, 0) == 1)
        entity.Visible = false;

    const int32_t transparency = GetInt(440, 0);
    if (((transparency >> 24) & 0xFF) == TransparencyByValue)
        entity.SetHatchTransparency(static_cast<uint8_t>(transparency & 0xFF));
    else
        entity.hatchTranspByLayer = true;

    ApplyXData(entity);
}

void TDXFReader2018::ApplyXData(TDrawObject& entity) const
{
    std::string application;
    bool named = false;
    std::string name;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        if (code < 1000)
            continue;
        const std::string_view value = GroupValue(i);
        if (code == 1001)
            application = UpperCaseAscii(TrimmedDxfValue(value));
        if (application == "ACAD" || application == "_ACAD_DSTYLE")
            continue;
        if (application == "ORDAX_NAME") {
            named = true;
            if (code == 1000)
                name += value;
            continue;
        }
        entity.AddXData(code, std::string(value)); // stored as "code|value"
    }
    if (named && !entity.IsCustomObject())
        entity.SetName(name);
}

} // namespace ordax
