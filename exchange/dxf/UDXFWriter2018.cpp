#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UGeometry.h"

#include <utility>

namespace ordax {

const std::string_view FixedObjectKeys[FixedObjectKeyCount] = {
    "813A", "8138", "8108", "810A", "810B", "813C", "8136", "811D", "8146", "813E", "813B", "8139", "810C",
    "810D", "810E", "810F", "8110", "8111", "8112", "8113", "8114", "8115", "8116", "8117", "8118", "8119",
    "811A", "811B", "811C", "813D", "8137", "8122", "8125", "8129", "812D", "8127", "8128", "8130", "812C",
    "811E", "811F", "8120", "8121", "8124", "812E", "812B", "812F", "8126", "8135", "8134", "8131", "8132",
    "812A", "8123", "8133", "813F", "8141", "8140", "8142", "8143", "8144", "8145",
};

TDXFExporter2018::TDXFExporter2018() { InitWorldUcsFrame(CurrentUcs); }

TDXFExporter2018::~TDXFExporter2018() = default;

void TDXFExporter2018::NextHandle(std::string& handle) { handle = Writer->NextHandle(); }

void TDXFExporter2018::MappedHandle(std::string& handle, std::string_view key) const
{
    std::string found = FixedObjectHandles ? FixedObjectHandles->Find(key) : std::string();
    handle = found.empty() ? std::string(1, '0') : std::move(found);
}

void TDXFExporter2018::ReserveFixedObjectHandles()
{
    if (!FixedObjectHandles)
        FixedObjectHandles = std::make_unique<TNameHandleList>();
    std::string handle;
    for (const std::string_view key : FixedObjectKeys) {
        NextHandle(handle);
        FixedObjectHandles->Set(key, handle);
    }
    DefaultVisualStyleHandle = FixedObjectHandles->Find(DefaultVisualStyleKey);
}

void TDXFExporter2018::WriteViewportDisplayGroups()
{
    TDXFWriter& w = *Writer;
    w.WriteInteger(71, 1);
    w.WriteInteger(74, 0);
    // UCS origin, X axis and Y axis of the viewport: the world's.
    constexpr double Axes[3][3] = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t axis = 0; axis < 3; ++axis)
            w.WriteDouble(110 + row + 10 * axis, Axes[row][axis]);
    w.WriteInteger(79, 0);
    w.WriteDouble(146, 0.0);
    w.WriteInteger(170, 0);
    w.WriteInteger(61, 5);
    if (!DefaultVisualStyleHandle.empty())
        w.WriteString(348, DefaultVisualStyleHandle);
    w.WriteInteger(292, 1);
    w.WriteInteger(282, 1);
    w.WriteDouble(141, 0.0);
    w.WriteDouble(142, 0.0);
    w.WriteInteger(63, 256);
}

void TDXFExporter2018::WriteVportDisplayGroups()
{
    if (DefaultVisualStyleHandle.empty())
        return;
    constexpr int32_t DefaultGridMajor = 5;
    TDXFWriter& w = *Writer;
    w.WriteString(348, DefaultVisualStyleHandle);
    w.WriteInteger(60, 3);
    w.WriteInteger(61, DrawingVars != nullptr && DrawingVars->GridMajor > 0 ? DrawingVars->GridMajor
                                                                            : DefaultGridMajor);
    w.WriteInteger(292, 1);
    w.WriteInteger(282, 1);
    w.WriteDouble(141, 0.0);
    w.WriteDouble(142, 0.0);
    w.WriteInteger(63, 256);
}

int32_t TDXFExporter2018::LayerLineweightToDXF(int32_t lineweight)
{
    constexpr int32_t DefaultLineweight = -3;
    return lineweight < 0 ? DefaultLineweight : NearestStandardLineweight(lineweight);
}

void TDXFExporter2018::ArrowKindToBlockName(std::string& name, int32_t kind)
{
    name = kind >= ahClosedFilled && kind <= ahIntegral ? DimArrowBlockName(static_cast<TDimArrowHead>(kind))
                                                        : std::string();
}

} // namespace ordax
