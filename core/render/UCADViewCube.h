#pragma once

// The navigation cube in a corner of the OpenGL drawing view: a shaded cube
// with its face names, a compass ring around its foot, arrows to step to a
// neighbouring face and to roll the view, and a home button. It keeps no view
// of its own: every draw passes the view's azimuth, elevation and twist
// (degrees; azimuth 0 looks from -Y towards +Y, 90 from +X, elevation 90
// straight down), the layout of that draw serves the mouse until the next
// one, and what the user asks for goes out through the events.
//
// Region codes (hover, press and click targets):
//   0 nothing, 1 home button, 2 free area around the cube,
//   3..8 faces FRONT, BACK, LEFT, RIGHT, TOP, BOTTOM,
//   9..12 vertical edges, 13..16 top edges, 17..20 bottom edges,
//   21..24 top corners, 25..28 bottom corners,
//   29..32 compass letters N, E, S, W, 33 compass ring,
//   34..37 face-step arrows, 38 and 39 roll arrows (left, right).

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>
#include <functional>

namespace ordax {

class TGLGlyphAtlas;

enum TViewCubeCorner : int32_t { vcBottomLeft, vcTopLeft, vcTopRight, vcBottomRight };

// The region of the cube edge between two corners (0..7, x from bit 0, y
// from bit 1, z from bit 2), in either order; 0 for two corners that share
// no edge.
int32_t CubeEdgeRegion(int32_t cornerA, int32_t cornerB);

// The region of a cell of a face's 3 x 3 grid (column along the face's
// corners 0 to 1, row along 0 to 3): the centre is the face, the corner cells
// the cube corners, the others the edges. 0 outside the grid.
int32_t CubeCellRegion(int32_t face, int32_t column, int32_t row);

// The angle in degrees wrapped into [0, 360); values within 1e-9 of 360
// become 0.
double NormalizeAngle360(double angle);

class TViewCube {
public:
    TViewCube();

    int32_t Size = 100;
    TViewCubeCorner Corner = vcTopRight;
    // While false nothing is drawn and no click is taken.
    bool Visible = false;

    std::function<void(double azimuth, double elevation)> OnSetView;
    std::function<void(double deltaAzimuth, double deltaElevation)> OnOrbit;
    std::function<void(TViewCube& sender)> OnHome;
    std::function<void(double angle)> OnRoll;

    // Lays the cube out for the view (UpdateLayout) and draws it with
    // OpenGL into the current context, which must offer the fixed-function
    // calls and a stencil buffer; nothing without such a context. Labels need
    // the atlas (may be null) with its texture ready. Does nothing while not
    // Visible.
    void Draw(TGLGlyphAtlas* atlas, double azimuth, double elevation, int32_t viewWidth,
              int32_t viewHeight, double twist);
    // The geometry of a draw, without drawing: what hit tests work on.
    void UpdateLayout(double azimuth, double elevation, int32_t viewWidth, int32_t viewHeight,
                      double twist);

    // A press on a region starts a press (true); elsewhere, or while not
    // Visible, false.
    bool MouseDown(int32_t x, int32_t y);
    // True when the view should be repainted. During a press a move beyond
    // 4 pixels from the press point drags: it turns the view about the
    // vertical axis on the ring, orbits elsewhere.
    bool MouseMove(int32_t x, int32_t y);
    // Clicks the pressed region unless the press dragged; true when a press
    // was active.
    bool MouseUp(int32_t x, int32_t y);
    int32_t HitTest(int32_t x, int32_t y) const;

    // The view a click on the region asks for; false when it asks for none.
    bool TargetView(int32_t region, double& azimuth, double& elevation) const;

    // A cube point's screen offset from the cube centre, in pixels, y down.
    TPoint2D ProjectOffset(double x, double y, double z) const;
    TPoint ProjectPoint(double x, double y, double z) const;
    // How far a face normal points at the viewer: above 0 is visible.
    double FaceFacing(const TPoint3D& normal) const;

    // The state of the last layout and of the mouse.
    int32_t HoverRegion() const { return FHoverRegion; }
    int32_t PressedRegion() const { return FPressedRegion; }
    bool Dragging() const { return FDragging; }
    TPoint Centre() const { return TPoint{FCentreX, FCentreY}; }
    double Scale() const { return FScale; }
    const std::array<TPoint, 8>& CornerPoints() const { return FCornerPoints; }
    const std::array<TPoint, 4>& LetterPoints() const { return FLetterPoints; }
    const std::array<bool, 4>& LetterNear() const { return FLetterNear; }
    bool FaceArrowsValid() const { return FFaceArrowsValid; }
    const std::array<std::array<TPoint, 3>, 4>& FaceArrows() const { return FFaceArrows; }
    bool RollArrowsShown() const { return FRollArrowsShown; }
    bool PlanRoll() const { return FPlanRoll; }
    // Left, top, right, bottom.
    std::array<int32_t, 4> HomeRect() const { return {FHomeLeft, FHomeTop, FHomeRight, FHomeBottom}; }

private:
    friend class TViewCubePainter;

    void UpdateFaceControls();
    bool InFaceQuad(int32_t face, const TPoint2D& point) const;
    // Whether a visible face covers the point.
    bool HiddenByCube(const TPoint& point) const;
    bool FaceCellAt(int32_t face, int32_t x, int32_t y, int32_t& region) const;
    void Click();

    int32_t FHoverRegion = 0;
    bool FDragging = false;
    int32_t FLastMouseX = 0;
    int32_t FLastMouseY = 0;
    int32_t FPressedRegion = 0;
    int32_t FPressX = 0;
    int32_t FPressY = 0;
    std::array<TPoint, 8> FCornerPoints{};
    std::array<TPoint, 4> FLetterPoints{};
    std::array<bool, 4> FLetterNear{};
    std::array<TPoint, 48> FInnerRing{};
    std::array<TPoint, 48> FOuterRing{};
    std::array<bool, 48> FSegmentNear{};
    int32_t FCentreX = 0;
    int32_t FCentreY = 0;
    double FScale = 25.0;
    bool FHovered = false;
    bool FFaceArrowsValid = false;
    std::array<std::array<TPoint, 3>, 4> FFaceArrows{};
    std::array<double, 4> FFaceArrowAzimuths{};
    std::array<double, 4> FFaceArrowElevations{};
    bool FRollArrowsShown = false;
    bool FPlanRoll = false;
    double FRollCentreX = 0.0;
    double FRollCentreY = 0.0;
    double FRollRadius = 0.0;
    std::array<double, 2> FRollTargets{};
    double FAzimuth = 0.0;
    double FElevation = 0.0;
    double FTwist = 0.0;
    int32_t FHomeLeft = 0;
    int32_t FHomeTop = 0;
    int32_t FHomeRight = 0;
    int32_t FHomeBottom = 0;
};

} // namespace ordax
