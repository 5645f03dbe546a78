#pragma once

// Page setups: a named plot configuration (paper, orientation, what part of
// the drawing to plot, scale, offset, plot style table, a few flags). Every
// layout owns a current page setup and a list of named ones; the drawing
// keeps a list of named model-space page setups.

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

enum TPlotArea : int32_t { paLayout, paExtents, paWindow, paDisplay, paView, paLimits };

// The PLOTSETTINGS groups of a DXF or DWG file as read; a page setup read
// from a file keeps the whole record so that writing it back reproduces the
// values this program does not model. DXF group codes in brackets.
struct TAcadPlotSettings {
    bool Valid = false;
    std::string PageSetupName;  // [1]
    std::string PrinterName;    // [2]
    std::string PaperSizeName;  // [4]
    std::string PlotViewName;   // [6]
    std::string StyleSheet;     // [7]
    double MarginLeft = 0.0;    // [40] unprintable margins of the unrotated paper
    double MarginBottom = 0.0;  // [41]
    double MarginRight = 0.0;   // [42]
    double MarginTop = 0.0;     // [43]
    double PaperWidth = 0.0;    // [44] in the record's paper units
    double PaperHeight = 0.0;   // [45]
    double OriginX = 0.0;       // [46]
    double OriginY = 0.0;       // [47]
    double WindowMinX = 0.0;    // [48]
    double WindowMinY = 0.0;    // [49]
    double WindowMaxX = 0.0;    // [140]
    double WindowMaxY = 0.0;    // [141]
    double Numerator = 0.0;     // [142] custom scale
    double Denominator = 0.0;   // [143]
    int32_t Flags = 0;          // [70]
    int32_t PaperUnits = 0;     // [72] 0 inches, 1 millimetres, 2 pixels
    int32_t Rotation = 0;       // [73] 0 none, 1 90, 2 180, 3 270 degrees
    int32_t PlotType = 0;       // [74] 0 display, 1 extents, 2 limits, 3 view, 4 window, 5 layout
    int32_t StdScaleType = 0;   // [75]
    double StdScaleFactor = 0.0; // [147]
    double ImageOriginX = 0.0;  // [148]
    double ImageOriginY = 0.0;  // [149]
    int32_t ShadeMode = 0;      // [76]
    int32_t ShadeResolution = 0; // [77]
    int32_t ShadeDpi = 0;       // [78]
};

using TAcadPlotSettingsArray = std::vector<TAcadPlotSettings>;

class TPageSetup {
public:
    std::string Name;
    int32_t PaperSize = 4;        // 0..4 ISO A0..A4, 5 custom
    double CustomW = 210.0;       // millimetres, used when custom
    double CustomH = 297.0;
    int32_t Orientation = 0;      // 0 portrait, 1 landscape
    TPlotArea PlotArea = paLayout;
    double WindowMinX = 0.0;
    double WindowMinY = 0.0;
    double WindowMaxX = 0.0;
    double WindowMaxY = 0.0;
    std::string ViewName;
    double Scale = 1.0;           // per paper millimetre; 0 or less: fit
    double OffsetX = 0.0;
    double OffsetY = 0.0;
    bool Center = true;
    std::string PlotStyle = "kelo";
    bool Lineweights = true;
    bool PlotStamp = false;
    bool PaperInches = false;
    bool UpsideDown = false;      // plotted turned by 180 degrees
    TAcadPlotSettings Source;     // not valid unless read from a file

    void Assign(const TPageSetup& other) { *this = other; }
};

} // namespace ordax
