#include "exchange/dxf/UDXFEntityDispatch.h"

#include "core/model/UDrawObject.h"
#include "entities/basic/UCADXLine.h"
#include "exchange/dxf/UDXFReader2018.h"

#include <map>
#include <string>

namespace ordax {

namespace {

using TReaderTable = std::map<std::string, TDXFEntityReader, std::less<>>;

template <std::unique_ptr<TDrawObject> (TDXFReader2018::*Read)(TCADCanvas&)>
std::unique_ptr<TDrawObject> Member(TDXFReader2018& reader, TCADCanvas& canvas, std::string_view)
{
    return (reader.*Read)(canvas);
}

std::unique_ptr<TDrawObject> ReadRay(TDXFReader2018& reader, TCADCanvas& canvas, std::string_view)
{
    auto entity = reader.ReadXLine(canvas);
    if (auto* ray = dynamic_cast<TCADXLine*>(entity.get()))
        ray->IsRay = true;
    return entity;
}

std::unique_ptr<TDrawObject> ReadAcis(TDXFReader2018& reader, TCADCanvas& canvas, std::string_view typeName)
{
    return reader.ReadAcisEntity(canvas, typeName);
}

TReaderTable& Table()
{
    static TReaderTable table{
        {"LINE", &Member<&TDXFReader2018::ReadLine>},
        {"ARC", &Member<&TDXFReader2018::ReadArc>},
        {"CIRCLE", &Member<&TDXFReader2018::ReadCircle>},
        {"TEXT", &Member<&TDXFReader2018::ReadText>},
        {"ATTDEF", &Member<&TDXFReader2018::ReadAttDef>},
        {"MTEXT", &Member<&TDXFReader2018::ReadMText>},
        {"POINT", &Member<&TDXFReader2018::ReadPoint>},
        {"ELLIPSE", &Member<&TDXFReader2018::ReadEllipse>},
        {"INSERT", &Member<&TDXFReader2018::ReadInsert>},
        {"3DFACE", &Member<&TDXFReader2018::Read3DFace>},
        {"XLINE", &Member<&TDXFReader2018::ReadXLine>},
        {"RAY", &ReadRay},
        {"SOLID", &Member<&TDXFReader2018::ReadSolid>},
        {"TRACE", &Member<&TDXFReader2018::ReadSolid>},
        {"SHAPE", &Member<&TDXFReader2018::ReadShape>},
        {"SECTIONPLANE", &Member<&TDXFReader2018::ReadSectionPlane>},
        {"LWPOLYLINE", &Member<&TDXFReader2018::ReadLwPolyline>},
        {"POLYLINE", &Member<&TDXFReader2018::ReadPolyline>},
        {"SPLINE", &Member<&TDXFReader2018::ReadSpline>},
        {"HELIX", &Member<&TDXFReader2018::ReadSpline>},
        {"MLINE", &Member<&TDXFReader2018::ReadMLine>},
        {"MESH", &Member<&TDXFReader2018::ReadMesh>},
        {"HATCH", &Member<&TDXFReader2018::ReadHatch>},
        {"DIMENSION", &Member<&TDXFReader2018::ReadDimension>},
        {"ARC_DIMENSION", &Member<&TDXFReader2018::ReadDimension>},
        {"LARGE_RADIAL_DIMENSION", &Member<&TDXFReader2018::ReadDimension>},
        {"LEADER", &Member<&TDXFReader2018::ReadLeader>},
        {"MULTILEADER", &Member<&TDXFReader2018::ReadMultileader>},
        {"MLEADER", &Member<&TDXFReader2018::ReadMultileader>},
        {"ACAD_TABLE", &Member<&TDXFReader2018::ReadAcadTable>},
        {"IMAGE", &Member<&TDXFReader2018::ReadImage>},
        {"WIPEOUT", &Member<&TDXFReader2018::ReadWipeout>},
        {"OLE2FRAME", &Member<&TDXFReader2018::ReadOleFrame>},
        {"MATERIAL", &Member<&TDXFReader2018::ReadMaterial>},
        {"3DSOLID", &ReadAcis},
        {"REGION", &ReadAcis},
        {"BODY", &ReadAcis},
        {"SURFACE", &ReadAcis},
        {"PLANESURFACE", &ReadAcis},
        {"EXTRUDEDSURFACE", &ReadAcis},
        {"REVOLVEDSURFACE", &ReadAcis},
        {"LOFTEDSURFACE", &ReadAcis},
        {"SWEPTSURFACE", &ReadAcis},
    };
    return table;
}

} // namespace

void RegisterDxfEntityReader(std::string_view typeName, TDXFEntityReader reader)
{
    Table().insert_or_assign(std::string(typeName), reader);
}

TDXFEntityReader FindDxfEntityReader(std::string_view typeName)
{
    const TReaderTable& table = Table();
    const auto found = table.find(typeName);
    return found == table.end() ? nullptr : found->second;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadEntity(std::string_view typeName, TCADCanvas& canvas)
{
    const TDXFEntityReader reader = FindDxfEntityReader(typeName);
    Recognised = reader != nullptr;
    if (!reader)
        return nullptr;
    std::unique_ptr<TDrawObject> entity = reader(*this, canvas, typeName);
    // Only a record that carries a thickness can change the default of 0,
    // and asking for the profile costs the simple kinds a vertex copy.
    if (entity && FindCode(39) >= 0) {
        TPoint3D normal;
        TPoint3DArray profile;
        if (entity->GetExtrusionProfile(normal, profile))
            entity->thickness = GetDouble(39, 0.0);
    }
    return entity;
}

} // namespace ordax
