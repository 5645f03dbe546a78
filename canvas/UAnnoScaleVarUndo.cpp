#include "canvas/UAnnoScaleVarUndo.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"

namespace ordax {

namespace {
int32_t AnnoAutoScaleSetting = -4;
}

int32_t GetAnnoAutoScale() { return AnnoAutoScaleSetting; }
void SetAnnoAutoScale(int32_t value) { AnnoAutoScaleSetting = value; }

void TAnnoScaleVarUndo::Execute() { Apply(NewName, NewValue); }

void TAnnoScaleVarUndo::Undo() { Apply(OldName, OldValue); }

void TAnnoScaleVarUndo::Apply(const std::string& name, double value)
{
    if (Canvas == nullptr)
        return;
    Canvas->DrawingVars->CAnnoScale = name;
    Canvas->ApplyAnnotationScaleToObjects(name);
    if (Canvas->CivilSettings != nullptr && value > 0.0)
        Canvas->CivilSettings->drawingScale = value;
    Canvas->NotifyModified();
    Canvas->InvalidateView();
}

} // namespace ordax
