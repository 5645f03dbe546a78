#pragma once

// Section planes of the 3D view as the shaders take them: everything where
// normal . p + offset < 0 is cut away.

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ordax {

struct TSectionPlaneVec4 {
    double NX = 0.0;
    double NY = 0.0;
    double NZ = 0.0;
    double Offset = 0.0;
};
using TSectionPlaneVec4Array = std::vector<TSectionPlaneVec4>;

// The shaders' clip slots; a frame uses at most this many planes.
inline constexpr int32_t MaxSectionPlanes = 4;

// What an unused slot holds: a plane that keeps everything.
inline constexpr TSectionPlaneVec4 PassAllSectionPlane{0.0, 0.0, 0.0, 1e10};

// The cap of one owner's mesh cut by one plane of the frame, with the state
// it was uploaded for.
struct TCapCacheKey {
    const void* Owner = nullptr;
    int32_t PlaneIndex = 0;
};

struct TCapCacheRec {
    uint32_t VBO = 0;
    uint32_t IBO = 0;
    int32_t IndexCount = 0;
    int32_t OwnerChangeCount = 0;
    TPoint3D PlaneNormal;
    double PlaneOffset = 0.0;
};

struct TCapCacheRecAndKey {
    TCapCacheKey Key;
    TCapCacheRec Rec;
};

// The four slots of uSectionPlanes as single floats. The first count planes
// fill their slots, the rest pass everything. Geometry uploaded relative to
// shift (the renderer's origin) needs the offsets moved by normal . shift to
// cut at the same world positions; world geometry passes ZeroPoint.
std::array<float, 4 * MaxSectionPlanes> SectionPlaneSlots(const TSectionPlaneVec4Array& planes,
                                                          int32_t count, const TPoint3D& shift);

} // namespace ordax
