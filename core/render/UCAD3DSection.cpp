#include "core/render/UCAD3DSection.h"

#include <algorithm>

namespace ordax {

std::array<float, 4 * MaxSectionPlanes> SectionPlaneSlots(const TSectionPlaneVec4Array& planes,
                                                          int32_t count, const TPoint3D& shift)
{
    const int32_t used = std::clamp<int32_t>(count, 0, std::min<int32_t>(MaxSectionPlanes, int32_t(planes.size())));
    std::array<float, 4 * MaxSectionPlanes> slots{};
    for (int32_t i = 0; i < MaxSectionPlanes; ++i) {
        const TSectionPlaneVec4 plane = i < used ? planes[i] : PassAllSectionPlane;
        const double offset = i < used ? plane.Offset + DotProduct({plane.NX, plane.NY, plane.NZ}, shift)
                                       : plane.Offset;
        slots[4 * i + 0] = static_cast<float>(plane.NX);
        slots[4 * i + 1] = static_cast<float>(plane.NY);
        slots[4 * i + 2] = static_cast<float>(plane.NZ);
        slots[4 * i + 3] = static_cast<float>(offset);
    }
    return slots;
}

} // namespace ordax
