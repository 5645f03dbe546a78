#pragma once

// The drawing's civil settings that its views read: the drawing scale (a
// scale denominator, 500 for 1:500), the station format, whether civil labels
// are shown and the order in which the civil groups draw.
// TODO: the remaining settings (units, angle format, coordinate system)
// arrive with the civil subsystem.

#include <cstdint>
#include <vector>

namespace ordax {

// Civil groups in drawing order.
enum TCivilDrawGroup : int32_t { cdgSurfaces, cdgParcels, cdgAlignments, cdgPoints };

class TCivilSettings {
public:
    double drawingScale = 1000.0;
    int32_t stationIncrement = 1000;
    int32_t stationPrecision = 3;
    bool labelsVisible = true;
    std::vector<int32_t> CivilDrawOrder{cdgSurfaces, cdgParcels, cdgAlignments, cdgPoints};
};

} // namespace ordax
