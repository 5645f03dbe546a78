#include "entities/solids/UCADAcisEntity.h"

namespace ordax {

void TCADAcisEntity::Draw(TCADRenderContext&, const TViewportParams&) {}

std::unique_ptr<TDrawObject> TCADAcisEntity::Clone() const
{
    auto copy = std::make_unique<TCADAcisEntity>(GetCanvas());
    CopyPropertiesTo(*copy);
    for (const TPoint3D& point : Points)
        copy->AddPoint(point);
    copy->DxfTypeName = DxfTypeName;
    copy->ModelerVersion = ModelerVersion;
    copy->SatLines = SatLines;
    copy->SubclassMarkers = SubclassMarkers;
    copy->HistoryHandle = HistoryHandle;
    copy->SabData = SabData;
    return copy;
}

std::string TCADAcisEntity::GetTypeName() const { return "AcisBody"; }

} // namespace ordax
