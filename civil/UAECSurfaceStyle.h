#pragma once

// The drawing's library of surface styles (contours, triangles, elevation
// bands). A style tells a TIN surface which of its components to show and
// how; every surface names its style and resolves it here.
// TODO: the contour, triangle, point, analysis and grid settings, the band
// generators and the built-in styles arrive with the surface styles proper;
// what is here is the elevation banding that the view's legends read.

#include "core/render/UGraphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

// One elevation band: MinElev inclusive, MaxElev exclusive.
struct TElevationBand {
    double MinElev = 0.0;
    double MaxElev = 0.0;
    std::string Pattern = "SOLID";
    double Scale = 1.0;
    double Angle = 0.0; // degrees
    TColor Color = 0;
};
using TElevationBandArray = std::vector<TElevationBand>;

class TSurfaceStyle {
public:
    explicit TSurfaceStyle(const std::string& name) : Name(name) {}

    std::string Name;
    bool ElevationBandVisible = false;
    bool ShowLegend = true;
    // Sorted by MinElev.
    TElevationBandArray ElevationBands;
    bool BandBelowVisible = false;
    TColor BandBelowColor = 0x808080;
    bool BandAboveVisible = false;
    TColor BandAboveColor = 0x808080;

    int32_t ElevationBandCount() const { return static_cast<int32_t>(ElevationBands.size()); }
};

// Owns its styles, in order. Names may repeat; look-ups take the first
// match, ignoring the case of ASCII letters.
class TSurfaceStyleLibrary {
public:
    TSurfaceStyleLibrary() = default;
    TSurfaceStyleLibrary(const TSurfaceStyleLibrary&) = delete;
    TSurfaceStyleLibrary& operator=(const TSurfaceStyleLibrary&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FStyles.size()); }
    // Null outside the list.
    TSurfaceStyle* GetStyle(int32_t index) const;
    // Takes ownership; returns the style.
    TSurfaceStyle* Add(std::unique_ptr<TSurfaceStyle> style);
    // Null when no style has the name.
    TSurfaceStyle* FindByName(const std::string& name) const;

private:
    std::vector<std::unique_ptr<TSurfaceStyle>> FStyles;
};

} // namespace ordax
