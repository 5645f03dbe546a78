#pragma once

// A body kept in the ACIS modeller's own form (3D solids, regions, bodies
// and surfaces of a DXF file): its SAT text or SAB bytes, kept as read so
// that the modeller or a writer can take them up. Until its shape is known
// it stands in the drawing as the box of its two placeholder vertices and
// draws nothing.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADAcisEntity : public TDrawObject {
public:
    explicit TCADAcisEntity(TCADCanvas* canvas) : TDrawObject(canvas) {}

    std::string DxfTypeName = "3DSOLID";
    int32_t ModelerVersion = 1;
    std::vector<std::string> SatLines;
    std::vector<std::string> SubclassMarkers;
    std::string HistoryHandle;
    std::vector<uint8_t> SabData;

    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
};

} // namespace ordax
