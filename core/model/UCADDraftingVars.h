#pragma once

// Drafting aids: the per-drawing snap, grid, polar and object-snap settings,
// the process-wide drafting preferences (AutoSnap, dynamic input, Quick
// Properties, selection cycling) that every drawing sees, and the small
// computations behind polar tracking, "x,y" values, the adaptive grid,
// isometric drafting and the grip-stretch readout. User-interface thread only.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

enum TCursorQuadrant : int32_t { cqTopRight, cqTopLeft, cqBottomRight, cqBottomLeft };

// Per-drawing drafting settings; names are those of the drawing file and the
// settings file. The fields marked (P) mirror DraftingPreferences.
struct TDraftingSettings {
    double snapUnitX = 10.0;
    double snapUnitY = 10.0;
    int32_t snapType = 0;    // 0 grid, 1 polar snap
    int32_t snapStyl = 0;    // 0 rectangular, 1 isometric
    int32_t snapIsoPair = 0; // 0 left, 1 top, 2 right
    double snapAng = 0.0;    // radians
    double snapBaseX = 0.0;
    double snapBaseY = 0.0;
    double polarDist = 0.0; // 0: the snap X spacing
    double gridUnitY = 10.0;
    int32_t gridStyleBits = 0; // dotted grid in: 1 model, 2 block editor, 4 layouts
    int32_t gridDisplay = 3;   // 1 beyond limits, 2 adaptive, 4 subdivide, 8 follow DUCS
    int32_t autoSnap = 63;     // (P)
    double polarAng = 90.0;    // degrees
    int32_t polarMode = 0;
    std::string polarAddAng; // degrees separated by ";"
    int32_t osModeExtra = 0;
    int32_t os3DMode = 139;
    int32_t dynMode = 3;      // (P)
    int32_t dynPrompt = 1;    // (P)
    int32_t dynInfoTips = 1;  // (P)
    int32_t dynPiCoords = 0;  // (P)
    int32_t dynPiFormat = 1;  // (P)
    int32_t dynPiVis = 1;     // (P)
    int32_t dynDiVis = 1;     // (P)
    int32_t dynDiGrip = 31;   // (P)
    int32_t dynToolTips = 1;  // (P)
    int32_t qpMode = -1;      // (P)
    int32_t qpLocation = 0;   // (P)
    int32_t qpQuadrant = cqTopRight; // (P) a TCursorQuadrant value
    int32_t qpDistance = 50;  // (P)
    bool qpCollapse = false;  // (P)
    int32_t qpMinRows = 3;    // (P)
    bool selCycleStatic = false;               // (P)
    int32_t selCycleQuadrant = cqBottomRight;  // (P) a TCursorQuadrant value
    int32_t selCycleDistance = 25;             // (P)
    bool selCycleTitleBar = true;              // (P)
};

// The process-wide drafting preferences, saved in the "drafting" object of
// settings.json under these names.
struct TDraftingPreferences {
    int32_t autoSnap = 63;
    int32_t dynMode = 3;
    int32_t dynPrompt = 1;
    int32_t dynInfoTips = 1;
    int32_t dynPiCoords = 0;
    int32_t dynPiFormat = 1;
    int32_t dynPiVis = 1;
    int32_t dynDiVis = 1;
    int32_t dynDiGrip = 31;
    int32_t dynToolTips = 1;
    int32_t qpMode = -1;
    int32_t qpLocation = 0;
    int32_t qpQuadrant = cqTopRight;
    int32_t qpDistance = 50;
    bool qpCollapse = false;
    int32_t qpMinRows = 3;
    int32_t selectionCycling = 0;
    bool selCycleStatic = false;
    int32_t selCycleQuadrant = cqBottomRight;
    int32_t selCycleDistance = 25;
    bool selCycleTitleBar = true;

    bool operator==(const TDraftingPreferences&) const = default;
};

extern TDraftingPreferences DraftingPreferences;
// Called after DraftingPreferences changed; empty when nobody listens.
extern std::function<void()> DraftingPreferencesChanged;

// Settings record and preferences.
void DraftingSettingsDefaults(TDraftingSettings& settings);
void LoadDraftingPreferences(TDraftingSettings& settings);
// Takes the record's preference fields into DraftingPreferences and notifies
// only when something changed.
void PublishDraftingPreferences(const TDraftingSettings& settings);
void DraftingPreferencesDefaults(TDraftingPreferences& preferences);
void NotifyDraftingPreferencesChanged();
void ClampDraftingPreferences(TDraftingPreferences& preferences);

// Object snap against OSMODE; 0x4000 in the mask means running snap is off.
inline constexpr int32_t OsnapOffBit = 0x4000;
int32_t OsnapModeBits(TOsnapType mode);
int32_t OsnapModesToMask(TOsnapTypes modes, bool osnapOn);
void OsnapMaskToModes(int32_t mask, TOsnapTypes& modes, bool& osnapOn, int32_t& extraBits);

// Polar tracking and angle lists (angles in degrees unless said otherwise).
double ValidPolarIncrement(double angle);
// At most 10 distinct angles in [0, 360), in input order.
std::vector<std::string> ParseAngleList(std::string_view text);
std::string NormalizeAngleList(std::string_view text);
// Typed angles in the angle unit format become a normalised degree list.
std::string ParseAngleListInUnits(std::string_view text, int32_t angleUnits);
std::string FormatAngleListInUnits(std::string_view text, int32_t angleUnits);
std::string FormatAngleInUnits(double degrees, int32_t angleUnits);

// "x,y" values of GRIDUNIT and SNAPUNIT.
std::string FormatXY(double x, double y);
bool ParseXY(std::string_view text, double& x, double& y);

// Grid.
struct GridSpacingResult {
    bool visible = false;
    double spacingX = 0.0;
    double spacingY = 0.0;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
};

// Note the orders: the window is min X, max X, min Y, max Y; the limits are
// min X, min Y, max X, max Y.
GridSpacingResult ComputeGridSpacing(double spacingX, double spacingY, int32_t majorFactor,
                                     int32_t gridBehaviour, double pixelsPerUnit, double windowMinX,
                                     double windowMaxX, double windowMinY, double windowMaxY,
                                     double limitsMinX, double limitsMinY, double limitsMaxX,
                                     double limitsMaxY);

// Isometric drafting; planes 0 left, 1 top, 2 right.
void IsoAxisAngles(int32_t plane, double& first, double& second);
std::string IsoPlaneName(int32_t plane);
TPoint3D IsoOrthoPoint(const TPoint3D& base, const TPoint3D& point, int32_t plane);
TPoint3D IsoGridSnap(const TPoint3D& point, double spacing);

// Dynamic input while a grip is stretched.
struct GripReadout {
    double length = 0.0;
    double lengthChange = 0.0;
    double angle = 0.0;       // radians, [0, 2 pi)
    double angleChange = 0.0; // radians, (-pi, pi]
};

int32_t GripDimensionFields(int32_t dimensionVisibility, int32_t gripFields);
GripReadout GripStretchReadout(const TPoint3D& base, const TPoint3D& oldGrip, const TPoint3D& newGrip);

} // namespace ordax
