#pragma once

// The dimension entity: one class for every kind of dimension. It stores only
// what defines the dimension (kind, defining points by role, style name, its
// own overrides of that style and a few properties); lines, arrowheads and
// text come from the layout engine and are kept in a cache until an input
// changes.
//
// The defining points live in the vertex list; each has a role named by the
// DXF group code that carries it (10, 11, 13 to 17), and the kind decides
// which roles exist and in which vertex each is stored.

#include "core/model/UDrawObject.h"
#include "entities/dimension/UCADDimLayout.h"
#include "entities/dimension/UDimAnnoContext.h"
#include "entities/dimension/UDimOverrides.h"

#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADDimStyle;
class TCADDimStyleLibrary;
class TCADMText;
class TCADTextStyleLibrary;

enum TDimKind : int32_t {
    dkLinearHorizontal,
    dkLinearVertical,
    dkLinearRotated,
    dkAligned,
    dkAngular,
    dkRadius,
    dkDiameter,
    dkOrdinate,
    dkArcLength,
    dkBaseline,
    dkContinue,
    dkJoggedRadius,
};

struct TAngularGeometry {
    TPoint3D Vertex;
    TPoint3D StartPoint;
    TPoint3D EndPoint;
    TPoint3D ArcPoint;
    double StartAngle; // radians
    double Sweep;      // radians, counter-clockwise, in (0, 2pi)
    double Radius;
};

// x' = A x - B y + TX, y' = B x + A y + TY, z' = z + TZ.
struct TDimSourceXf {
    double A = 1.0;
    double B = 0.0;
    double TX = 0.0;
    double TY = 0.0;
    double TZ = 0.0;
};

// Plane helpers shared by the dimension code.
double DimDistance2D(const TPoint3D& a, const TPoint3D& b);
double Angle2D(const TPoint3D& a, const TPoint3D& b);
// [0, 2pi).
double NormalizeAngle(double x);
bool IntersectLines2D(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4,
                      TPoint3D& point);

// A layout kept for another overall scale than the main one; stale once the
// main layout is rebuilt (its generation differs).
struct TScaleLayout {
    double Scale = 0.0;
    int32_t Generation = 0;
    TDimLayout Layout;
    std::vector<std::unique_ptr<TCADMText>> TextEntities;
};

class TCADDimension : public TDrawObject {
public:
    explicit TCADDimension(TCADCanvas* canvas);
    ~TCADDimension() override;

    // ---- Fields ------------------------------------------------------------------------------
    int32_t dimType = dkLinearHorizontal;
    bool ang2Line = false;
    bool userText = false;
    double leaderLen = 0.0;
    double arcStart = 0.0; // radians
    double arcEnd = 0.0;
    bool arcPartial = false;
    bool arcLeader = false;
    TDimSourceXf srcXf;
    std::string dimStyleName = "Standard";
    std::string textOverride;
    double rotationAngle = 0.0; // degrees
    double Measurement = 0.0;
    bool ordIsX = true;
    double oblique = 0.0;  // degrees
    double horizDir = 0.0; // degrees
    double textRot = 0.0;  // degrees
    int32_t attachment = 5;
    int32_t lineSpace = 1;
    double lineFactor = 1.0;
    std::string sourceBlock;
    std::string sourceHandle;
    bool Modified = false;
    TPoint3DArray srcSnap;
    // Annotation contexts the dimension was read with.
    TDimAnnoContextArray annoCtx;
    // The dimension's own annotation scale factor.
    double annoScale = 0.0;
    // The scale of the representation being drawn, 0 otherwise.
    double DrawRepScale = 0.0;
    // The overall scale in force when the dimension was created.
    double createdDimScale = 0.0;
    // Where this dimension differs from its named style.
    TDimOverrideMap Overrides;

    // ---- Entity protocol -----------------------------------------------------------------------
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    // The kind's name as the inspector shows it.
    std::string GetDisplayTypeName() const override;
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // Inside the laid-out text box.
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    bool IsPickableInside() const override;
    void RecalcBounds() override;
    void Move(const TPoint3D& delta) override;
    void Rotate(const TPoint3D& centre, double angle) override;
    void Scale(const TPoint3D& centre, double factor) override;
    void TransformBy(const TMatrix& matrix) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    // Every defining point but the ordinate datum and the partial-arc ends;
    // the text grip sits on the laid-out text.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // Dragging the text places it by hand; a linear dimension whose style
    // does not move text on its own brings its line through the text.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    void SaveState(std::ostream& stream) override;
    void LoadState(std::istream& stream) override;

    // ---- Annotation scales: the representations carry only the scale; the
    // defining points never change with it, the layout is built per scale ---------------------
    // Lays the dimension out at the representation's scale without making it
    // current.
    void DrawAnnoRep(int32_t index, TCADRenderContext& rc, const TViewportParams& vp) override;
    // The current representation's scale, else annoScale.
    double GetAnnoTextHeight() const override;
    void SetAnnoTextHeight(double value) override;
    void SaveAnnoRep(TAnnoRep& rep) const override;
    void ApplyAnnoRep(const TAnnoRep& rep) override;
    // The base set-up with annoScale at the factor (not above 0: 1) and a
    // paper height of one unit per unit of scale.
    void MakeAnnotative(const std::string& scaleName, double factor) override;
    // annoScale, else the current representation's scale.
    double GetAnnoScale() const;
    void SetAnnoScale(double value);
    // annoCtx, else one context per representation.
    TDimAnnoContextArray GetStoredAnnoContexts() const;
    // Representations from annoCtx; the one named current (else the default
    // one, else the first) is made current.
    void ApplyStoredAnnoContexts(const std::string& currentScaleName);

    // ---- Property setters: compare, store, mark Modified ----------------------------------------
    void SetDimStyleName(const std::string& value);
    void SetTextOverride(const std::string& value);
    void SetRotationAngle(double value);
    void SetDimType(int32_t value);
    void SetOrdinateIsX(bool value);
    void SetObliqueAngle(double value);
    // Degrees; a value that is not a finite angle raises Exception and
    // leaves the direction as it was.
    void SetHorizontalDirection(double value);
    void SetTextRotation(double value);
    void SetTextAttachment(int32_t value);
    void SetLineSpaceStyle(int32_t value);
    void SetLineSpaceFactor(double value);
    void SetTwoLineAngular(bool value);
    void SetUserPositionedText(bool value);

    // ---- Defining points -----------------------------------------------------------------------
    // -1 when the kind has no vertex for the role.
    int32_t DefPointIndex(int32_t roleCode) const;
    int32_t RequiredPointCount() const;
    // Tolerates missing roles (see the fallbacks in the implementation).
    TPoint3D GetDefPoint(int32_t roleCode) const;
    void SetDefPoint(int32_t roleCode, const TPoint3D& point);
    void ResetDefPoints();
    bool GetLinearPoints(TPoint3D& origin1, TPoint3D& origin2, TPoint3D& dimLinePoint) const;
    double GetDimLineAngle() const; // radians
    TPoint3D GetCenterPoint() const;
    bool GetAngularGeometry(TAngularGeometry& geometry) const;
    TPoint3D GetAngularVertex() const;
    void SetArcLocation(const TPoint3D& point);

    // ---- Set-up routines (dimType first) -------------------------------------------------------
    void SetupLinear(const TPoint3D& origin1, const TPoint3D& origin2, const TPoint3D& location);
    void SetupRadial(const TPoint3D& centre, const TPoint3D& curvePoint, const TPoint3D& textPoint);
    void SetupJoggedRadius(const TPoint3D& centre, const TPoint3D& chordPoint, const TPoint3D& shownCentre,
                           const TPoint3D& jogPoint);
    void SetupAngular3Point(const TPoint3D& vertex, const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& location);
    void SetupAngular2Line(const TPoint3D& a1, const TPoint3D& a2, const TPoint3D& b1, const TPoint3D& b2,
                           const TPoint3D& location);
    void SetupOrdinate(const TPoint3D& origin, const TPoint3D& feature, const TPoint3D& leaderEnd);
    void SetupArcLength(const TPoint3D& centre, const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& location);
    // Turns points stored in picking order into the role arrangement; never
    // counts as an edit.
    void NormalizeLegacyPoints(bool keepRadialPoints);

    // ---- Overrides ------------------------------------------------------------------------------
    bool HasOverrides() const { return Overrides.Count() > 0; }
    // The map's settings that the record has fields for.
    void GetOverrides(TDimOverrides& overrides) const;
    // Replaces the record's settings in the map and keeps its other entries.
    void SetOverrides(const TDimOverrides& overrides);

    // ---- Style, measurement and layout -----------------------------------------------------------
    // The named style itself while the dimension has no overrides; otherwise
    // a copy in `temporary` (of the named style, or of the defaults when the
    // library lacks it) with the overrides applied. The caller keeps
    // `temporary` alive while it uses the answer.
    const TCADDimStyle* GetEffectiveStyle(const TCADDimStyleLibrary* library,
                                          std::unique_ptr<TCADDimStyle>& temporary) const;
    double GetMeasurement() const;
    std::string GetMeasurementText(const TCADDimStyle& style);
    double GetEffectiveDimScale(const TCADDimStyle* style, double annotationScale) const;
    TDimLayoutInput BuildLayoutInput(const TCADDimStyle* style) const;
    // A copy of the layout for the libraries (the canvas's when null) and
    // annotation scale (0: none); the result is the layout's Valid flag.
    bool GetLayout(TDimLayout& layout, const TCADDimStyleLibrary* styles = nullptr,
                   const TCADTextStyleLibrary* textStyles = nullptr, double annotationScale = 0.0);
    void InvalidateLayout() { LayoutValid = false; }
    bool IsLayoutCurrent() const;
    void SetCreatedDimScale(double value);
    // The text entities of the layout the last GetLayout returned.
    int32_t TextEntityCount() const;
    TCADMText* GetTextEntity(int32_t index) const;
    // The index of an entry laid out at the scale (reused while current).
    int32_t BuildScaleLayout(double scale);
    void ClearScaleLayouts();
    int32_t GetPartColor(int32_t lineKind) const;
    TPoint3D GetTextPosition();
    // The drawn parts as new, unowned entities: lines, arcs, polylines,
    // solids, circles and arrow block references on layer "0", the texts, and
    // the definition points on "Defpoints". Parts whose style follows the
    // dimension come out ByBlock; the caller resolves them. Empty without a
    // layout.
    TDrawObjectArray ExplodeToPrimitives() const;

private:
    TDimLayout Layout;
    bool LayoutValid = false;
    TDimLayoutInput LayoutInput{};
    std::unique_ptr<TCADDimStyle> CachedStyle;
    std::vector<std::unique_ptr<TCADMText>> TextEntities;
    int32_t LayoutGeneration = 0;
    std::vector<TScaleLayout> ScaleLayouts; // at most MaxScaleLayouts, reused in rotation
    int32_t NextScaleSlot = 0;
    int32_t CurrentScaleLayout = -1;
    bool InRecalcBounds = false;

    const std::vector<std::unique_ptr<TCADMText>>& CurrentTextEntities() const;
    // Entries for the scales of the representations and stored contexts.
    void PrepareScaleLayouts();

    int32_t TextColorValue() const;
    // The pen width of a part: its style lineweight, resolved, in pixels.
    int32_t PartPenWidth(const TCADRenderContext& rc, int32_t lineKind) const;
    void RebuildTextEntities(const TDimLayout& layout, std::vector<std::unique_ptr<TCADMText>>& list) const;
    void ExtendBoundsByLayout(const TDimLayout& layout);
    void RotateAngles(double angle);
    void AdjustLinearKindForTransform(const TPointMapping& mapping, const TPoint3DArray& oldPoints);
    void CopyFieldsTo(TCADDimension& target) const;
    // The vertex behind each grip, in grip order.
    std::vector<int32_t> GripVertices() const;
};

// Chains the layout's strokes into one point path, then the text box corners
// and its diagonals.
void ChainLayoutOutline(const TDimLayout& layout, TPoint3DArray& points);
bool LayoutInputEqual(const TDimLayoutInput& a, const TDimLayoutInput& b);
bool DimStyleSettingsEqual(const TCADDimStyle& a, const TCADDimStyle& b);

} // namespace ordax
