#include "commands/draw/UDonutCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADPolyline.h"

#include <cmath>
#include <memory>

namespace ordax {

namespace {

// Each half of the ring is a half circle.
constexpr double HalfCircleBulge = 1.0;

const char* const MsgInvalidPoint = "Invalid point.";

bool AsksInside(TDonutStage stage) { return stage == dstInside || stage == dstInsideSecond; }

} // namespace

void TDonutCmd::Execute(const std::string&)
{
    PrintMessage("DONUT", ColorDone);
    SetStage(dstInside);
}

void TDonutCmd::SetStage(TDonutStage stage)
{
    Stage = stage;
    switch (stage) {
    case dstInside:
        PromptText("Specify inside diameter of donut <" + FormatDistance(DonutInsideDiameter) + ">:");
        break;
    case dstOutside:
        PromptText("Specify outside diameter of donut <" + FormatDistance(DonutOutsideDiameter) + ">:");
        break;
    case dstInsideSecond:
    case dstOutsideSecond: PromptPoint("Specify second point:", false); break;
    case dstCentre: PromptPoint("Specify center of donut or <exit>:", false); break;
    }
}

void TDonutCmd::DiameterAnswer(double value)
{
    if (AsksInside(Stage)) {
        if (!(value >= 0.0)) {
            PrintMessage("Value must be positive or zero.", ColorError);
            SetStage(dstInside);
            return;
        }
        DonutInsideDiameter = value;
        SetStage(dstOutside);
        return;
    }
    if (!(value > 0.0)) {
        PrintMessage("Value must be positive and nonzero.", ColorError);
        SetStage(dstOutside);
        return;
    }
    DonutOutsideDiameter = value;
    SetStage(dstCentre);
}

void TDonutCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    switch (Stage) {
    case dstInside:
    case dstOutside:
        First = p;
        SetStage(Stage == dstInside ? dstInsideSecond : dstOutsideSecond);
        break;
    case dstInsideSecond:
    case dstOutsideSecond: DiameterAnswer(Distance3D(First, p)); break;
    case dstCentre:
        AddDonut(p);
        SetStage(dstCentre);
        break;
    }
}

void TDonutCmd::OnInput(const std::string& text)
{
    const std::string_view typed = TrimBlanks(text);
    const bool takesValue = Stage == dstInside || Stage == dstOutside;
    if (typed.empty()) {
        if (takesValue)
            DiameterAnswer(Stage == dstInside ? DonutInsideDiameter : DonutOutsideDiameter);
        else if (Stage == dstCentre)
            End();
        else {
            PrintMessage(MsgInvalidPoint, ColorError);
            SetStage(Stage);
        }
        return;
    }
    double value = 0.0;
    if (takesValue && TryParseNumber(typed, value)) {
        DiameterAnswer(value);
        return;
    }
    PrintMessage(takesValue ? "Requires numeric distance or second point." : MsgInvalidPoint, ColorError);
    SetStage(Stage);
}

void TDonutCmd::Cancel()
{
    PrintMessage("*Cancel*", ColorError);
    End();
}

void TDonutCmd::AddDonut(const TPoint3D& centre)
{
    TCADCanvas& canvas = *Context->Canvas;
    // The ring is drawn as a wide centre line halfway between its edges;
    // quartered one by one, the largest diameters still give a finite radius.
    const double radius = DonutInsideDiameter / 4.0 + DonutOutsideDiameter / 4.0;
    const double width = std::abs(DonutOutsideDiameter - DonutInsideDiameter) / 2.0;
    auto ring = std::make_unique<TCADPolyline>(&canvas);
    ring->AddVertex(TPoint3D{centre.x - radius, centre.y, centre.z});
    ring->AddVertex(TPoint3D{centre.x + radius, centre.y, centre.z});
    for (int32_t i = 0; i < 2; ++i) {
        ring->SetBulge(i, HalfCircleBulge);
        ring->SetVertexWidths(i, width, width);
    }
    ring->Closed = true;
    AddWithCurrentProperties(canvas, std::move(ring));
    canvas.InvalidateView();
}

void TDonutCmd::End()
{
    Context->Canvas->InvalidateView();
    Finish();
}

} // namespace ordax
