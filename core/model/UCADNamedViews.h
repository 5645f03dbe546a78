#pragma once

#include "core/model/UGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

class TDXFWriter;

struct TCADViewLayer {
    std::string name;
    bool visible = false;
    bool frozen = false;
    bool locked = false;
    bool printable = false;
};

using TCADViewLayers = std::vector<TCADViewLayer>;

// A saved view of the drawing: the 2D window, optionally a UCS, a 3D camera,
// a visual style, a layer snapshot and a live section.
struct TCADNamedView {
    std::string name;
    std::string category; // empty = none
    double centerX = 0.0;
    double centerY = 0.0;
    double width = 0.0;
    double height = 0.0;
    double twist = 0.0; // radians
    bool paperSpace = false;
    bool hasUcs = false; // the next five fields are valid
    TPoint3D ucsOrigin;
    TPoint3D ucsXAxis;
    TPoint3D ucsYAxis;
    double ucsElevation = 0.0;
    int32_t ucsOrthoType = 0;
    bool hasCamera = false; // the next three fields are valid
    double camAzimuth = 0.0; // degrees
    double camElevation = 0.0; // degrees
    TPoint3D camTarget;
    bool perspective = false;
    double lensLength = 0.0; // millimetres; 0 or less = unset
    bool hasVisualStyle = false;
    int32_t visualStyle = 0; // index of the 3D view's visual styles
    bool layerSnapshot = false;
    TCADViewLayers layers;
    bool hasLiveSection = false;
    std::string liveSection;
};

using TCADNamedViewArray = std::vector<TCADNamedView>;

// The named views of a drawing, held as independent copies in insertion
// order. Names compare case-insensitively under the user's locale.
class TCADNamedViewList {
public:
    int32_t Count() const { return static_cast<int32_t>(FViews.size()); }
    // The index must lie in 0..Count-1.
    void GetView(TCADNamedView& view, int32_t index) const;
    int32_t IndexOf(const std::string& name) const;
    // Replaces the whole view of the same name, or appends; returns its index.
    int32_t SetView(const TCADNamedView& view);
    // A view with only these values; every optional part is cleared.
    int32_t SetViewBasic(const std::string& name, double centerX, double centerY, double width,
                         double height, double twist, bool paperSpace);
    bool SetCategory(const std::string& name, const std::string& category);
    bool SetUcs(const std::string& name, const TPoint3D& origin, const TPoint3D& xAxis,
                const TPoint3D& yAxis, double elevation, int32_t orthoType);
    // Turns the view-table values of a DXF or DWG file into the view's camera.
    bool SetCameraFromDXF(const std::string& name, const TPoint3D& direction, const TPoint3D& target,
                          double centerX, double centerY, double lensLength, bool perspective);
    bool SetRenderMode(const std::string& name, int32_t renderMode);
    // An index outside the list is ignored.
    void Delete(int32_t index);
    void Clear() { FViews.clear(); }
    void GetAll(TCADNamedViewArray& views) const { views = FViews; }
    void SetAll(const TCADNamedViewArray& views) { FViews = views; }

private:
    TCADNamedView* Find(const std::string& name);

    TCADNamedViewArray FViews;
};

// One tile of a tiled-viewport configuration: its rectangle within the view
// area and the view it shows.
struct TCADVPortTile {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double centerX = 0.0;
    double centerY = 0.0;
    double height = 0.0;
    double twist = 0.0;
};

using TCADVPortTiles = std::vector<TCADVPortTile>;

struct TCADVPortConfig {
    std::string name;
    TCADVPortTiles tiles;
};

using TCADVPortConfigArray = std::vector<TCADVPortConfig>;

// The named tiled-viewport configurations, stored by value like the views.
class TCADVPortConfigList {
public:
    int32_t Count() const { return static_cast<int32_t>(FConfigs.size()); }
    // The index must lie in 0..Count-1.
    void GetConfig(TCADVPortConfig& config, int32_t index) const;
    int32_t IndexOf(const std::string& name) const;
    // Replaces the configuration of the same name, or appends; returns its index.
    int32_t SetConfig(const TCADVPortConfig& config);
    // An index outside the list is ignored.
    void Delete(int32_t index);
    void Clear() { FConfigs.clear(); }
    void GetAll(TCADVPortConfigArray& configs) const { configs = FConfigs; }
    void SetAll(const TCADVPortConfigArray& configs) { FConfigs = configs; }

private:
    TCADVPortConfigArray FConfigs;
};

// View direction of the orbit angles (degrees): azimuth 0 looks along +Y.
TPoint3D DirectionFromAzimuthElevation(double azimuth, double elevation);
// The inverse, in degrees, for a unit direction; azimuth in [0, 360).
void AzimuthElevationFromDirection(const TPoint3D& direction, double& azimuth, double& elevation);

// Visual style index (0 "Wireframe" to 6 "Realistic") to DXF render mode and
// back; an unknown render mode gives -1.
int32_t VisualStyleToRenderMode(int32_t visualStyle);
int32_t RenderModeToVisualStyle(int32_t renderMode);

// The view-table values of a view as DXF and DWG files carry them.
void ViewToDXF(const TCADNamedView& view, TPoint3D& direction, TPoint3D& target, double& centerX,
               double& centerY, int32_t& renderMode);
// The geometry groups of a VIEW record (the caller writes name, flags and
// height); R12 files have no render mode.
void WriteViewDXF(TDXFWriter& writer, const TCADNamedView& view, bool omitRenderMode);

} // namespace ordax
