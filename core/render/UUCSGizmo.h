#pragma once

// The axes icon of the drawing view, in a corner or at the UCS origin. In a
// 2D view it is the UCS icon: X and Y arrows turned with the view, and a "W"
// marker. In a 3D view it shows the world axes as the camera sees them, with
// a rotation ring about each axis and the six view names, on a dark disc; it
// is then also a control: an axis end or view name picks a view, dragging a
// ring turns the view about that axis, dragging elsewhere on the disc orbits.
// It keeps no view of its own: the camera comes with every draw, and the
// layout of the last draw serves the mouse.
//
// Hit codes: 0 nothing; 1..3 the X, Y, Z tips; 4..6 the -X, -Y, -Z ends;
// 7..9 the X, Y, Z rings; 10..15 the view names TOP, BOT, FRONT, BACK, LEFT,
// RIGHT; 16 the free disc.

#include "core/model/UGeometry.h"
#include "core/render/UGraphics.h"
#include "core/render/UInputTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ordax {

class TGLGlyphAtlas;

enum TUCSGizmoCorner : int32_t { ugcBottomLeft, ugcTopLeft, ugcTopRight, ugcBottomRight };

class TUCSGizmo {
public:
    static constexpr int32_t MinSize = 40;
    static constexpr int32_t MaxSize = 160;

    TUCSGizmo();

    int32_t Size() const { return FSize; }
    // The diameter in pixels, held within MinSize..MaxSize.
    void SetSize(int32_t size);

    TUCSGizmoCorner Corner = ugcBottomLeft;
    // The canvas then places the gizmo at the UCS origin when it fits there.
    bool AtOrigin = true;
    // Alpha of the 3D background disc.
    uint8_t BackgroundOpacity = 80;
    // While false nothing is drawn and no mouse input is taken.
    bool Visible = true;
    // Added to the view twist in 2D, radians.
    double AngleOffset2D = 0.0;
    bool WMarker = true;
    // Width of the axis shafts, used within 1..3.
    int32_t LineWidth = 3;
    // Replaces the three axes' base colours when set.
    std::optional<TColor> AxisColor;
    // Icon settings the drawing keeps and its file carries: the UCSFOLLOW
    // value, the icon style, the icon colours in model space and in layouts
    // (RGB) and the single-icon flag.
    int32_t Follow = 0;
    int32_t IconStyle = 1;
    int32_t ModelColor = 0;
    int32_t LayoutColor = 0xFF0000;
    bool Single = false;

    std::function<void(double azimuth, double elevation)> OnSetView;
    std::function<void(double deltaAzimuth, double deltaElevation)> OnOrbit;
    // What the view should show as its cursor after a mouse move.
    TCursor Cursor = crDefault;

    // Lays the gizmo out (UpdateLayout) and draws it with OpenGL in the
    // current frame's pixel coordinates; nothing without a current context
    // with fixed-function calls. Text needs the atlas (may be null). Does
    // nothing while not Visible.
    void Draw(TGLGlyphAtlas* atlas, const TCADCamera& camera, bool is3D, int32_t viewWidth,
              int32_t viewHeight, int32_t inset, double viewTwist, int32_t positionX, int32_t positionY);
    // The geometry of a draw: centre by corner (inset: the rulers' width) or
    // at the position when both its coordinates are at least 0; view twist
    // in radians, used in 2D only.
    void UpdateLayout(const TCADCamera& camera, bool is3D, int32_t viewWidth, int32_t viewHeight,
                      int32_t inset, double viewTwist, int32_t positionX, int32_t positionY);

    // 3D only; always 0 in 2D.
    int32_t HitTest(int32_t x, int32_t y) const;
    // Left presses without Shift or Ctrl on the gizmo: picks a view or
    // starts a drag, and returns true.
    bool MouseDown(int32_t x, int32_t y, TMouseButton button, TShiftState shift);
    // True when the view should repaint and take Cursor.
    bool MouseMove(int32_t x, int32_t y, TShiftState shift);
    // Ends a drag; false when none was under way.
    bool MouseUp();

    // The orbit steps (degrees) of a ring drag about an axis (0..2) by a
    // mouse step, turning the view as the ring is pulled round.
    void RingDragDelta(int32_t axis, int32_t dx, int32_t dy, double& deltaAzimuth,
                       double& deltaElevation) const;

    // The state of the last layout and of the mouse.
    int32_t HoverCode() const { return FHoverCode; }
    bool Dragging() const { return FDragging; }
    int32_t DragAxis() const { return FDragAxis; }
    TPoint Centre() const { return TPoint{FCentreX, FCentreY}; }
    const std::array<TPoint, 3>& Tips() const { return FTips; }
    const std::array<TPoint, 3>& NegativeEnds() const { return FNegativeEnds; }
    const std::array<double, 3>& AxisDepths() const { return FAxisDepths; }
    const std::array<std::vector<TPoint>, 3>& Rings() const { return FRings; }
    const std::array<TPoint, 6>& LabelPoints() const { return FLabelPoints; }
    const std::array<double, 6>& LabelFacing() const { return FLabelFacing; }
    bool Is3D() const { return FIs3D; }

private:
    friend class TUCSGizmoPainter;

    // Axes 0..2, nearest to the viewer first (or farthest first).
    std::array<int32_t, 3> AxesByDepth(bool nearestFirst) const;
    // Whether segment j of an axis's ring lies on the half facing the viewer.
    bool RingSegmentInFront(int32_t axis, int32_t segment) const;
    double ScreenAngle(int32_t x, int32_t y) const;

    int32_t FSize = 80;
    int32_t FHoverCode = 0;
    bool FDragging = false;
    int32_t FDragAxis = -1;
    int32_t FLastX = 0;
    int32_t FLastY = 0;
    double FDragStartAngle = 0.0;
    double FDragAngle = 0.0;
    int32_t FCentreX = 0;
    int32_t FCentreY = 0;
    std::array<TPoint, 3> FTips{};
    std::array<TPoint, 3> FNegativeEnds{};
    std::array<double, 3> FAxisDepths{};
    std::array<std::vector<TPoint>, 3> FRings;
    TCADCamera FCamera;
    bool FIs3D = false;
    std::array<TPoint, 6> FLabelPoints{};
    std::array<double, 6> FLabelFacing{};
};

} // namespace ordax
