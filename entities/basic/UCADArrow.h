#pragma once

// The annotation arrow: a straight shaft from the tail (vertex 0) to the end
// (vertex 1) with a head at the end and, when asked, one at the tail. A head
// is HeadSize drawing units long along the shaft and 0.6 HeadSize wide,
// drawn as two strokes or as a filled triangle, always solid in the arrow's
// colour whatever its linetype. In DXF the arrow is plain geometry: a LINE
// for the shaft and, per head, two LINE records or one SOLID.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace ordax {

enum TArrowStyle : int32_t { asOpen, asFilled };

class TCADArrow : public TDrawObject {
public:
    // No vertices: the form the entity-class registry builds.
    explicit TCADArrow(TCADCanvas* canvas);
    TCADArrow(TCADCanvas* canvas, const TPoint3D& tail, const TPoint3D& end);

    bool HeadAtEnd = true;
    bool HeadAtStart = false;
    double HeadSize = 5.0; // drawing units along the shaft
    TArrowStyle Style = asFilled;

    // 0 with fewer than two vertices.
    double GetLength() const;
    // The barbs of a head at tip pointing away from other: HeadSize back
    // along the shaft in XY, 0.3 HeadSize to its left (first) and right
    // (second), at the tip's z. Both are the tip when the two points
    // coincide in XY.
    void GetHeadPoints(const TPoint3D& tip, const TPoint3D& other, TPoint3D& firstBarb, TPoint3D& secondBarb) const;

    // ---- Entity protocol -----------------------------------------------------
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    // The heads scale with the arrow, a negative factor as its size.
    void Scale(const TPoint3D& centre, double factor) override;
    std::string GetTypeName() const override;
    // The shaft's LINE with the extended data, then the head records, each
    // with a handle of its own.
    void WriteDXF(TDXFWriter& writer) override;
    // Nothing: WriteDXF has put the extended data on the shaft's record.
    void WriteDXFXData(TDXFWriter& writer) override;
    // The two vertices; two zero points with fewer.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // The two vertices; empty with fewer.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // The base snapshot, then HeadSize, HeadAtEnd, HeadAtStart and Style.
    void SaveState(std::ostream& stream) override;
    // The heads scale with the mapping's scale factor, a negative one as its
    // size.
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    // A snapshot cut short or holding an unknown style raises EReadError and
    // leaves the arrow as it was.
    void LoadState(std::istream& stream) override;

private:
    void WriteHeadRecords(TDXFWriter& writer, const TPoint3D& tip, const TPoint3D& other);
};

} // namespace ordax
