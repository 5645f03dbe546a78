#pragma once

// The pieces of the POLYLINE ... VERTEX ... SEQEND record sets in which 2D
// and 3D polylines are written to DXF. Every record of a set carries the
// layer of the polyline; the VERTEX and SEQEND records refer to the POLYLINE
// header's handle as their owner and take fresh handles of their own.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <string>

namespace ordax {

class TDrawObject;
class TDXFWriter;

// 0 the type name, 5 the handle, 330 the owner, 100 "AcDbEntity", 8 the
// layer name ("0" without a layer).
void WriteDxfSetRecordStart(TDXFWriter& writer, const TDrawObject& polyline, const std::string& typeName,
                            const std::string& handle, const std::string& owner);

// A VERTEX record up to its point: the record start under a new handle,
// "AcDbVertex", the vertex subclass ("AcDb2dVertex", "AcDb3dPolylineVertex")
// and the point; the caller adds the rest.
void WriteDxfVertexStart(TDXFWriter& writer, const TDrawObject& polyline, const std::string& owner,
                         const std::string& vertexSubclass, const TPoint3D& point);

// The SEQEND record under a new handle, then the polyline's visible fill as a
// HATCH record.
void WriteDxfSetEnd(TDXFWriter& writer, const TDrawObject& polyline, const std::string& owner);

} // namespace ordax
