#pragma once

// The SHAPE entity: one symbol of a shape file placed at an insertion point
// (vertex 0) with a size, rotation, width factor and obliquing angle. It
// draws the decoded vertices of its shape, found through the process's shape
// registry, and a diamond marker when the shape cannot be found.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ordax {

class TCADShape : public TDrawObject {
public:
    // No insertion point yet: the form the entity-class registry builds.
    explicit TCADShape(TCADCanvas* canvas);
    TCADShape(TCADCanvas* canvas, const TPoint3D& insertPoint);

    double Size = 1.0;        // height of the shape's own extent in drawing units
    double Rotation = 0.0;    // degrees, counter-clockwise
    double WidthFactor = 1.0; // horizontal stretch
    double Oblique = 0.0;     // degrees: x is sheared by y
    int32_t ShapeNumber = 0;
    std::string ShapeName;
    std::string ShapeFile;    // a file name or a path

    // Vertex 0, or the origin when there is none.
    TPoint3D GetInsertPoint() const;
    // Replaces vertex 0, adding it when there is none.
    void SetInsertPoint(const TPoint3D& point);

    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // The inside of a shape is never hit.
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    // The symbol turns and grows with the geometric edits.
    void Rotate(const TPoint3D& centre, double angle) override;
    void Scale(const TPoint3D& centre, double factor) override;
    void TransformBy(const TMatrix& matrix) override;
    std::string GetTypeName() const override;
    void WriteDXF(TDXFWriter& writer) override;
    // The vertices' box widened by Size on every side of the insertion
    // point; it does not follow the symbol's real outline.
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    void LoadState(std::istream& stream) override;

private:
    // Local symbol coordinates to world: rotated about the insertion point.
    TPoint3D LocalToWorld(double x, double y) const;
    void DrawMarker(TCADRenderContext& rc, const TViewportParams& vp);
};

} // namespace ordax
