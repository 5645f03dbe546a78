#pragma once

// The section plane: while active, the 3D view keeps only what lies on the
// side its normal points to (Normal . P + Offset >= 0) and closes every cut
// mesh with a flat cap. In plan it shows as a dashed square of side one
// drawing unit with a cross at its reference point; in 3D as that square's
// outline. It has no vertices: the plane is Normal and Offset alone.

#include "core/model/UDrawObject.h"
#include "core/render/UCAD3DTypes.h"

#include <array>
#include <iosfwd>
#include <memory>
#include <string>

namespace ordax {

class TCADSectionPlane : public TDrawObject, public IEdgeProvider {
public:
    // The plane z = 0 seen from above, active, unnamed: the form the
    // entity-class registry builds.
    explicit TCADSectionPlane(TCADCanvas* canvas);
    // Through the point, facing the normal (normalised; the zero vector when
    // shorter than 1e-12).
    TCADSectionPlane(TCADCanvas* canvas, const TPoint3D& origin, const TPoint3D& normal, const std::string& name);

    TPoint3D Normal{0.0, 0.0, 1.0};
    double Offset = 0.0;
    std::string PlaneName;
    // An inactive plane neither cuts nor shows in 3D; plan still shows it.
    bool Active = true;

    // The offset stays, so the reference point slides onto the new normal.
    void SetNormal(const TPoint3D& normal);
    // -Offset x Normal: the point of the plane nearest the origin.
    TPoint3D PlanePoint() const;
    // The corners of the unit square about PlanePoint in the plane, in
    // outline order.
    std::array<TPoint3D, 4> SymbolCorners() const;

    std::string GetName() const override { return PlaneName; }
    void SetName(const std::string& value) override { PlaneName = value; }
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    // SECTIONPLANE: name, normal, offset and active flag.
    void WriteDXF(TDXFWriter& writer) override;
    void GetGripPoints(TPoint3DArray& grips) const override;
    // Grip 0 moves the plane along its normal until it passes through the
    // point; other indices are ignored.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // The unit cube about PlanePoint.
    void RecalcBounds() override;
    bool IsCustomObject() const override;
    // Move, rotate, scale and transform commands leave the plane alone.
    bool AllowsTransform() const override;
    // The base snapshot, then normal, offset, name and active flag.
    void SaveState(std::ostream& stream) override;
    // A snapshot cut short raises EReadError and leaves the plane as it was.
    void LoadState(std::istream& stream) override;

    // The symbol's outline while active; no colours (the entity's serve).
    bool GetEdges(TPoint3DArray& points, TInteger3Array& edges, TColorArray& colors) override;
};

} // namespace ordax
