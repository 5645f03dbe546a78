#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "exchange/dxf/UDXFLayerStates.h"
#include "exchange/dxf/UDXFUcs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr std::string_view LayerTableHandle = "2";
constexpr std::string_view DefaultPlotStyleHandle = "F";
constexpr int64_t LayerZeroHandle = 0x10;

int32_t LayerFlags(const TLayer& layer)
{
    constexpr int32_t Frozen = 1;
    constexpr int32_t FrozenInNewViewports = 2;
    constexpr int32_t Locked = 4;
    return (layer.frozen ? Frozen : 0) | (layer.newVpFrozen ? FrozenInNewViewports : 0) | (layer.locked ? Locked : 0);
}

// 0x2000000 with the alpha byte: 255 opaque, down to 25 at 90 per cent.
int32_t LayerTransparencyValue(int32_t percent)
{
    constexpr int32_t TransparencyFlag = 0x2000000;
    constexpr int32_t MaxPercent = 90;
    const double t = std::clamp(percent, 0, MaxPercent);
    return TransparencyFlag + static_cast<int32_t>(std::trunc((1.0 - t / 100.0) * 255.0));
}

} // namespace

std::string PlotStyleHandleText(std::string_view plotStyle)
{
    const std::string text = UpperCaseAscii(TrimmedDxfValue(plotStyle));
    const bool isHandle = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
    if (!isHandle || text == "0" || text == DefaultPlotStyleHandle)
        return std::string(DefaultPlotStyleHandle);
    return text;
}

std::string TDXFExporter2018::LayerHandleText(std::string_view layerName) const
{
    const auto found = LayerHandles.find(std::string(layerName));
    return found != LayerHandles.end() ? fmt::format("{:X}", found->second) : std::string();
}

void TDXFExporter2018::WriteLayerPlotGroups(const std::string& plotStyleHandle)
{
    TDXFWriter& w = *Writer;
    w.WriteString(390, plotStyleHandle);
    if (GlobalMaterialHandle.empty())
        return;
    w.WriteString(347, GlobalMaterialHandle);
    w.WriteInteger(348, 0);
}

void TDXFExporter2018::WriteLayerTable()
{
    TDXFWriter& w = *Writer;
    w.WriteString(0, "TABLE");
    w.WriteString(2, "LAYER");
    w.WriteString(5, std::string(LayerTableHandle));
    if (HasLayerStatesOrFilters(DrawingVars)) {
        w.WriteString(102, "{ACAD_XDICTIONARY");
        w.WriteString(360, LayerXDictHandle());
        w.WriteString(102, "}");
    }
    w.WriteString(330, "0");
    w.WriteString(100, "AcDbSymbolTable");
    w.WriteInteger(70, Layers != nullptr ? static_cast<int32_t>(Layers->size()) : 1);

    // Layer 0 always stands with the values every reader expects of it.
    LayerHandles.clear();
    LayerHandles["0"] = LayerZeroHandle;
    WriteTableRecordHead("LAYER", fmt::format("{:X}", LayerZeroHandle), LayerTableHandle, "AcDbLayerTableRecord");
    w.WriteString(2, "0");
    w.WriteInteger(70, 0);
    w.WriteInteger(62, 7);
    w.WriteString(6, "Continuous");
    w.WriteInteger(370, -3);
    WriteLayerPlotGroups(std::string(DefaultPlotStyleHandle));

    if (Layers != nullptr)
        for (const TLayer* layer : *Layers)
            if (layer != nullptr && layer->Name() != "0")
                WriteLayerRecord(*layer);
    w.WriteString(0, "ENDTAB");
}

void TDXFExporter2018::WriteLayerRecord(const TLayer& layer)
{
    TDXFWriter& w = *Writer;
    std::string handle;
    NextHandle(handle);
    LayerHandles[layer.Name()] = std::stoll(handle, nullptr, 16);
    WriteTableRecordHead("LAYER", handle, LayerTableHandle, "AcDbLayerTableRecord");
    w.WriteString(2, layer.Name());
    w.WriteInteger(70, LayerFlags(layer));
    const int32_t aci = ColorToAci(layer.color);
    w.WriteInteger(62, layer.visible ? aci : -aci);
    if (layer.color != ColorByLayer) {
        constexpr int32_t ByteMask = 0xFF;
        const int32_t rgb = ((layer.color & ByteMask) << 16) | (layer.color & (ByteMask << 8))
                            | ((layer.color >> 16) & ByteMask);
        w.WriteInteger(420, rgb);
    }
    w.WriteString(6, LinetypeIndexToName(layer.lineType));
    if (!layer.printable)
        w.WriteInteger(290, 0);
    w.WriteInteger(370, LayerLineweightToDXF(layer.lineWidth));
    WriteLayerPlotGroups(PlotStyleHandleText(layer.plotStyle));
    if (layer.transparency > 0)
        w.WriteInteger(440, LayerTransparencyValue(layer.transparency));
}

void TDXFExporter2018::WriteUcsTableSection() { WriteUcsTable(*Writer, UcsTable, false); }

} // namespace ordax
