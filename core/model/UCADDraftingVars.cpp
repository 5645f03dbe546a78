#include "core/model/UCADDraftingVars.h"

#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

TDraftingPreferences DraftingPreferences;
std::function<void()> DraftingPreferencesChanged;

namespace {

constexpr size_t MaxPolarAngles = 10;

// The preference fields that a drawing's settings record mirrors; every
// preference but selectionCycling.
template <class From, class To>
void CopyPreferenceFields(const From& from, To& to)
{
    to.autoSnap = from.autoSnap;
    to.dynMode = from.dynMode;
    to.dynPrompt = from.dynPrompt;
    to.dynInfoTips = from.dynInfoTips;
    to.dynPiCoords = from.dynPiCoords;
    to.dynPiFormat = from.dynPiFormat;
    to.dynPiVis = from.dynPiVis;
    to.dynDiVis = from.dynDiVis;
    to.dynDiGrip = from.dynDiGrip;
    to.dynToolTips = from.dynToolTips;
    to.qpMode = from.qpMode;
    to.qpLocation = from.qpLocation;
    to.qpQuadrant = from.qpQuadrant;
    to.qpDistance = from.qpDistance;
    to.qpCollapse = from.qpCollapse;
    to.qpMinRows = from.qpMinRows;
    to.selCycleStatic = from.selCycleStatic;
    to.selCycleQuadrant = from.selCycleQuadrant;
    to.selCycleDistance = from.selCycleDistance;
    to.selCycleTitleBar = from.selCycleTitleBar;
}

std::vector<std::string_view> SplitText(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string JoinTexts(const std::vector<std::string>& texts, std::string_view separator)
{
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += texts[i];
    }
    return joined;
}

// 45.5 reads 45d30'0"; seconds with at most four decimals.
std::string DmsText(double degrees, std::string_view prefix, std::string_view suffix)
{
    constexpr int64_t unitsPerDegree = 36000000; // 1/10000 second
    const double scaled = degrees * double(unitsPerDegree);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        return "?";
    const int64_t count = static_cast<int64_t>(std::nearbyint(scaled));
    const int64_t whole = count / unitsPerDegree;
    const int64_t rest = count - whole * unitsPerDegree;
    const int64_t minutes = rest / 600000;
    const double seconds = double(rest - minutes * 600000) / 10000.0;
    return std::string(prefix) + std::to_string(whole) + "d" + std::to_string(minutes) + "'" +
           FormatTrimmedDecimals(seconds, 4) + "\"" + std::string(suffix);
}

double SquaredDistance2D(const TPoint3D& a, const TPoint3D& b)
{
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool IsNearZero2D(double dx, double dy)
{
    return std::fabs(dx) < GeomEpsilon && std::fabs(dy) < GeomEpsilon;
}

// atan2 brought into [0, 2 pi).
double PositiveAngle(double dy, double dx)
{
    const double angle = std::atan2(dy, dx);
    return angle < 0 ? angle + 2.0 * std::numbers::pi : angle;
}

} // namespace

// ---------------------------------------------------------------------------
// Settings record and preferences
// ---------------------------------------------------------------------------

void DraftingSettingsDefaults(TDraftingSettings& settings)
{
    settings = TDraftingSettings{};
    LoadDraftingPreferences(settings);
}

void LoadDraftingPreferences(TDraftingSettings& settings)
{
    CopyPreferenceFields(DraftingPreferences, settings);
}

void PublishDraftingPreferences(const TDraftingSettings& settings)
{
    TDraftingPreferences published = DraftingPreferences;
    CopyPreferenceFields(settings, published);
    if (published == DraftingPreferences)
        return;
    DraftingPreferences = published;
    NotifyDraftingPreferencesChanged();
}

void DraftingPreferencesDefaults(TDraftingPreferences& preferences)
{
    preferences = TDraftingPreferences{};
}

void NotifyDraftingPreferencesChanged()
{
    if (DraftingPreferencesChanged)
        DraftingPreferencesChanged();
}

void ClampDraftingPreferences(TDraftingPreferences& p)
{
    p.autoSnap = std::clamp(p.autoSnap, 0, 63);
    p.dynMode = std::clamp(p.dynMode, -3, 3);
    p.dynPrompt = std::clamp(p.dynPrompt, 0, 1);
    p.dynInfoTips = std::clamp(p.dynInfoTips, 0, 1);
    p.dynPiCoords = std::clamp(p.dynPiCoords, 0, 1);
    p.dynPiFormat = std::clamp(p.dynPiFormat, 0, 1);
    p.dynPiVis = std::clamp(p.dynPiVis, 0, 2);
    p.dynDiVis = std::clamp(p.dynDiVis, 0, 2);
    p.dynDiGrip = std::clamp(p.dynDiGrip, 0, 31);
    p.dynToolTips = std::clamp(p.dynToolTips, 0, 1);
    p.qpMode = std::clamp(p.qpMode, -2, 2);
    p.qpLocation = std::clamp(p.qpLocation, 0, 1);
    p.qpDistance = std::clamp(p.qpDistance, 0, 400);
    p.qpMinRows = std::clamp(p.qpMinRows, 1, 30);
    p.selectionCycling = std::clamp(p.selectionCycling, -2, 2);
    p.selCycleDistance = std::clamp(p.selCycleDistance, 0, 400);
}

// ---------------------------------------------------------------------------
// Object snap mask
// ---------------------------------------------------------------------------

int32_t OsnapModeBits(TOsnapType mode)
{
    return OsnapTypesToMask(OsnapBit(mode));
}

int32_t OsnapModesToMask(TOsnapTypes modes, bool osnapOn)
{
    return OsnapTypesToMask(modes) | (osnapOn ? 0 : OsnapOffBit);
}

void OsnapMaskToModes(int32_t mask, TOsnapTypes& modes, bool& osnapOn, int32_t& extraBits)
{
    modes = MaskToOsnapTypes(mask);
    osnapOn = (mask & OsnapOffBit) == 0;
    extraBits = 0;
}

// ---------------------------------------------------------------------------
// Polar tracking and angle lists
// ---------------------------------------------------------------------------

double ValidPolarIncrement(double angle)
{
    return angle > 0 && angle <= 360 ? angle : 90.0;
}

std::vector<std::string> ParseAngleList(std::string_view text)
{
    std::vector<std::string> angles;
    for (const std::string_view part : SplitText(text, ';')) {
        if (angles.size() >= MaxPolarAngles)
            break;
        std::string entry(TrimBlanks(part));
        const size_t comma = entry.find(',');
        if (comma != std::string::npos)
            entry[comma] = '.';
        double value = 0;
        if (entry.empty() || !TryReadNumber(entry, value))
            continue;
        double normalised = value - 360.0 * std::trunc(value / 360.0);
        if (normalised < 0)
            normalised += 360.0;
        std::string angle = FormatTrimmedDecimals(normalised, 8);
        if (std::find(angles.begin(), angles.end(), angle) == angles.end())
            angles.push_back(std::move(angle));
    }
    return angles;
}

std::string NormalizeAngleList(std::string_view text)
{
    return JoinTexts(ParseAngleList(text), ";");
}

std::string ParseAngleListInUnits(std::string_view text, int32_t angleUnits)
{
    std::vector<std::string> degrees;
    for (const std::string_view part : SplitText(text, ';')) {
        std::string entry(TrimBlanks(part));
        std::replace(entry.begin(), entry.end(), ',', '.');
        double radians = 0;
        if (TryParseAngle(entry, angleUnits, 0, radians))
            degrees.push_back(FormatTrimmedDecimals(radians * DegreesPerRadian, 10));
    }
    return NormalizeAngleList(JoinTexts(degrees, ";"));
}

std::string FormatAngleListInUnits(std::string_view text, int32_t angleUnits)
{
    std::vector<std::string> texts;
    for (const std::string& entry : ParseAngleList(text)) {
        double degrees = 0;
        if (TryReadNumber(entry, degrees))
            texts.push_back(FormatAngleInUnits(degrees, angleUnits));
    }
    return JoinTexts(texts, ";");
}

std::string FormatAngleInUnits(double degrees, int32_t angleUnits)
{
    switch (angleUnits) {
    case 1:
        return DmsText(degrees, "", "");
    case 4:
        if (degrees <= 90)
            return DmsText(90.0 - degrees, "N", "E");
        if (degrees <= 180)
            return DmsText(degrees - 90.0, "N", "W");
        if (degrees <= 270)
            return DmsText(270.0 - degrees, "S", "W");
        return DmsText(degrees - 270.0, "S", "E");
    case 2:
        return FormatTrimmedDecimals(degrees * 400.0 / 360.0, 8) + "g";
    case 3:
        return FormatTrimmedDecimals(degrees * 0.017453292519943295, 10) + "r";
    default:
        return FormatTrimmedDecimals(degrees, 8);
    }
}

// ---------------------------------------------------------------------------
// "x,y" values
// ---------------------------------------------------------------------------

std::string FormatXY(double x, double y)
{
    return FormatTrimmedDecimals(x, 8) + "," + FormatTrimmedDecimals(y, 8);
}

bool ParseXY(std::string_view text, double& x, double& y)
{
    x = 0;
    y = 0;
    const std::vector<std::string_view> parts = SplitText(TrimBlanks(text), ',');
    double first = 0, second = 0;
    if (parts.size() > 2 || !TryReadNumber(TrimBlanks(parts[0]), first))
        return false;
    second = first;
    if (parts.size() == 2 && !TryReadNumber(TrimBlanks(parts[1]), second))
        return false;
    x = first;
    y = second;
    return true;
}

// ---------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------

GridSpacingResult ComputeGridSpacing(double spacingX, double spacingY, int32_t majorFactor,
                                     int32_t gridBehaviour, double pixelsPerUnit, double windowMinX,
                                     double windowMaxX, double windowMinY, double windowMaxY,
                                     double limitsMinX, double limitsMinY, double limitsMaxX,
                                     double limitsMaxY)
{
    constexpr int32_t beyondLimitsBit = 1, adaptiveBit = 2, subdivideBit = 4;
    constexpr int32_t maxSteps = 64;
    constexpr double minPixels = 8.0;

    GridSpacingResult r{false, spacingX, spacingY, windowMinX, windowMaxX, windowMinY, windowMaxY};
    if (spacingX <= 1e-12 || pixelsPerUnit <= 0)
        return r;
    if (r.spacingY <= 1e-12)
        r.spacingY = spacingX;

    if (gridBehaviour & adaptiveBit) {
        const double f = majorFactor >= 2 ? majorFactor : 10;
        int32_t steps = 0;
        double pixels = std::min(r.spacingX, r.spacingY) * pixelsPerUnit;
        for (; pixels < minPixels && steps < maxSteps; ++steps) {
            r.spacingX *= f;
            r.spacingY *= f;
            pixels *= f;
        }
        if (gridBehaviour & subdivideBit) {
            for (; pixels / f >= minPixels * f && steps < maxSteps; ++steps) {
                r.spacingX /= f;
                r.spacingY /= f;
                pixels /= f;
            }
        }
    }

    if (!(gridBehaviour & beyondLimitsBit) && limitsMaxX > limitsMinX && limitsMaxY > limitsMinY) {
        r.minX = std::max(r.minX, limitsMinX);
        r.maxX = std::min(r.maxX, limitsMaxX);
        r.minY = std::max(r.minY, limitsMinY);
        r.maxY = std::min(r.maxY, limitsMaxY);
        if (r.minX > r.maxX || r.minY > r.maxY)
            return r;
    }
    r.visible = true;
    return r;
}

// ---------------------------------------------------------------------------
// Isometric drafting
// ---------------------------------------------------------------------------

void IsoAxisAngles(int32_t plane, double& first, double& second)
{
    switch (plane) {
    case 1:
        first = 30, second = 150;
        break;
    case 2:
        first = 30, second = 90;
        break;
    default:
        first = 90, second = 150;
        break;
    }
}

std::string IsoPlaneName(int32_t plane)
{
    switch (plane) {
    case 1:
        return "Top";
    case 2:
        return "Right";
    default:
        return "Left";
    }
}

TPoint3D IsoOrthoPoint(const TPoint3D& base, const TPoint3D& point, int32_t plane)
{
    double first = 0, second = 0;
    IsoAxisAngles(plane, first, second);
    const double a1 = first / DegreesPerRadian, a2 = second / DegreesPerRadian;
    const double dx = point.x - base.x, dy = point.y - base.y;
    const double t1 = std::cos(a1) * dx + std::sin(a1) * dy;
    const double t2 = std::cos(a2) * dx + std::sin(a2) * dy;
    const double axis = std::fabs(t2) > std::fabs(t1) ? a2 : a1;
    const double t = std::fabs(t2) > std::fabs(t1) ? t2 : t1;
    TPoint3D result = point;
    result.x = base.x + t * std::cos(axis);
    result.y = base.y + t * std::sin(axis);
    return result;
}

TPoint3D IsoGridSnap(const TPoint3D& point, double spacing)
{
    const double s = spacing < 1e-9 ? 1.0 : spacing;
    const double columnWidth = s * std::sqrt(3.0) / 2.0;
    const double firstColumn = std::floor(point.x / columnWidth);
    TPoint3D best = point;
    double bestDistance = 0;
    for (int32_t k = 0; k < 2; ++k) {
        const double column = firstColumn + k;
        const double row = std::nearbyint((point.y - column * s / 2.0) / s);
        TPoint3D candidate = point;
        candidate.x = column * columnWidth;
        candidate.y = column * s / 2.0 + row * s;
        const double distance = SquaredDistance2D(candidate, point);
        if (k == 0 || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// Grip stretching
// ---------------------------------------------------------------------------

int32_t GripDimensionFields(int32_t dimensionVisibility, int32_t gripFields)
{
    switch (dimensionVisibility) {
    case 0:
        return 2;
    case 1:
        return 3;
    default:
        return gripFields & 31;
    }
}

GripReadout GripStretchReadout(const TPoint3D& base, const TPoint3D& oldGrip, const TPoint3D& newGrip)
{
    const double nx = newGrip.x - base.x, ny = newGrip.y - base.y;
    const double ox = oldGrip.x - base.x, oy = oldGrip.y - base.y;
    GripReadout r;
    r.length = std::hypot(nx, ny);
    r.lengthChange = r.length - std::hypot(ox, oy);
    if (IsNearZero2D(nx, ny))
        return r;
    r.angle = PositiveAngle(ny, nx);
    if (IsNearZero2D(ox, oy))
        return r;
    r.angleChange = r.angle - PositiveAngle(oy, ox);
    if (r.angleChange > std::numbers::pi)
        r.angleChange -= 2.0 * std::numbers::pi;
    else if (r.angleChange <= -std::numbers::pi)
        r.angleChange += 2.0 * std::numbers::pi;
    return r;
}

} // namespace ordax
