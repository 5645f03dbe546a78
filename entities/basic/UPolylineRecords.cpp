#include "entities/basic/UPolylineRecords.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADHatch.h"

namespace ordax {

namespace {

constexpr int32_t TypeGroup = 0;
constexpr int32_t HandleGroup = 5;
constexpr int32_t OwnerGroup = 330;
constexpr int32_t SubclassGroup = 100;
constexpr int32_t LayerGroup = 8;
constexpr int32_t PointGroup = 10;

} // namespace

void WriteDxfSetRecordStart(TDXFWriter& writer, const TDrawObject& polyline, const std::string& typeName,
                            const std::string& handle, const std::string& owner)
{
    writer.WriteString(TypeGroup, typeName);
    writer.WriteString(HandleGroup, handle);
    writer.WriteString(OwnerGroup, owner);
    writer.WriteString(SubclassGroup, "AcDbEntity");
    writer.WriteString(LayerGroup, polyline.GetLayer() != nullptr ? polyline.GetLayer()->Name() : "0");
}

void WriteDxfVertexStart(TDXFWriter& writer, const TDrawObject& polyline, const std::string& owner,
                         const std::string& vertexSubclass, const TPoint3D& point)
{
    WriteDxfSetRecordStart(writer, polyline, "VERTEX", writer.NextHandle(), owner);
    writer.WriteString(SubclassGroup, "AcDbVertex");
    writer.WriteString(SubclassGroup, vertexSubclass);
    WriteDxfPoint(writer, PointGroup, point);
}

void WriteDxfSetEnd(TDXFWriter& writer, const TDrawObject& polyline, const std::string& owner)
{
    WriteDxfSetRecordStart(writer, polyline, "SEQEND", writer.NextHandle(), owner);
    WriteDXFFillAsHatch(writer, polyline);
}

} // namespace ordax
