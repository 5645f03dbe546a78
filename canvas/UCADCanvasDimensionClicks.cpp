// The clicks of the ten dimension tools. The first click makes the dimension
// with the picked point three times; the next clicks replace the second
// point (while it still equals the first) and then the third, after which the
// dimension is laid out and added. The right button cancels it.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/ULayers.h"
#include "core/render/UCADUcs.h"
#include "entities/dimension/UCADDimension.h"

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr int32_t DefpointsColor = 0xFFFFFF; // colour number 7
constexpr double UcsRotationTolerance = 1e-12;
constexpr const char* DefpointsLayerName = "Defpoints";
constexpr const char* PlacedText = "Dimension placed";

struct TDimToolSteps {
    TDrawTool Tool;
    int32_t Kind;
    const char* FirstEcho;
    const char* FirstPrompt;
    const char* SecondEcho; // null: the second click is the last
    const char* SecondPrompt;
    const char* FinalText;
};

constexpr TDimToolSteps DimToolSteps[] = {
    {dtDimLinear, dkLinearHorizontal, "P1: ", "Specify second extension line origin:", "P2: ",
     "Specify dimension line location:", PlacedText},
    {dtDimAligned, dkAligned, "P1: ", "Specify second extension line origin:", "P2: ",
     "Specify dimension line location:", PlacedText},
    {dtDimAngular, dkAngular, "Vertex: ", "Specify first angle endpoint:", "Arm 1: ", "Specify second angle endpoint:",
     "Angular dimension placed"},
    {dtDimRadius, dkRadius, "Center: ", "Specify point on curve:", "On curve: ", "Specify dimension line location:",
     PlacedText},
    {dtDimDiameter, dkDiameter, "Center: ", "Specify point on curve:", "On curve: ",
     "Specify dimension line location:", PlacedText},
    {dtDimOrdinate, dkOrdinate, "Feature: ", "Specify leader endpoint:", nullptr, nullptr, "Ordinate dimension placed"},
    {dtDimArcLength, dkArcLength, "Center: ", "Specify arc start point:", "Arc start: ", "Specify arc end point:",
     "Arc length dimension placed"},
    {dtDimJogged, dkJoggedRadius, "Center: ", "Specify point on curve:", "On curve: ", "Specify jog location:",
     "Jogged radius dimension placed"},
    {dtDimBaseline, dkLinearHorizontal, "P2: ", "Specify dimension line location:", nullptr, nullptr,
     "Baseline dimension placed"},
    {dtDimContinue, dkLinearHorizontal, "P2: ", "Specify dimension line location:", nullptr, nullptr,
     "Continue dimension placed"},
};

const TDimToolSteps* FindDimToolSteps(TDrawTool tool)
{
    for (const TDimToolSteps& steps : DimToolSteps)
        if (steps.Tool == tool)
            return &steps;
    return nullptr;
}

// Ordinate, arc-length and jogged dimensions go on the dimension layer.
bool UsesDimensionLayer(int32_t kind)
{
    return kind == dkOrdinate || kind == dkArcLength || kind == dkJoggedRadius;
}

void EchoDimPoint(TCADCanvas& canvas, const char* label, const TPoint3D& p)
{
    canvas.ReportMessage(std::string(label) + "(" + canvas.FormatPoint(p.x, p.y) + ")", ColorPlain, false);
}

// The horizontal direction that makes an ordinate measure along the UCS axes.
double OrdinateHorizontalDirection(double ucsRotationDegrees)
{
    if (std::fabs(ucsRotationDegrees) < UcsRotationTolerance)
        return 0.0;
    return ucsRotationDegrees < 0.0 ? -ucsRotationDegrees : 360.0 - ucsRotationDegrees;
}

} // namespace

TLayer* TCADCanvas::DimensionLayer() const
{
    if (TLayer* layer = FindLayer(DrawingVars->DimLayer))
        return layer;
    return DrawingVars->CurrentLayer();
}

TLayer* TCADCanvas::EnsureDefpointsLayer()
{
    if (TLayer* layer = FindLayer(DefpointsLayerName))
        return layer;
    TLayer* layer = EnsureLayer(DefpointsLayerName);
    layer->color = DefpointsColor;
    layer->printable = false;
    return layer;
}

void TCADCanvas::ApplyDimStyleToToolObject()
{
    auto* dimension = dynamic_cast<TCADDimension*>(ToolObject());
    const TCADDimStyleLibrary* styles = EffectiveDimStyles();
    if (dimension == nullptr || styles == nullptr)
        return;
    const TCADDimStyle* style = styles->FindByName(DrawingVars->CurrentDimStyleName());
    if (style == nullptr)
        return;
    // Dimension variables set since the style was made current differ from
    // it; the new dimension keeps them as its own.
    TDimOverrides overrides;
    ComputeDimOverrides(overrides, DrawingVars.get(), style);
    dimension->SetOverrides(overrides);
}

void TCADCanvas::DimensionClick(const TPoint3D& p)
{
    const TDimToolSteps* steps = FindDimToolSteps(FCurrentTool);
    if (steps == nullptr)
        return;
    auto* dimension = dynamic_cast<TCADDimension*>(ToolObject());
    if (dimension == nullptr) {
        std::unique_ptr<TDrawObject> object = CreateEntityByTypeName("Dimension", this);
        dimension = dynamic_cast<TCADDimension*>(object.get());
        if (dimension == nullptr)
            return;
        for (int32_t i = 0; i < 3; ++i)
            dimension->AddPoint(p);
        dimension->SetDimType(steps->Kind);
        dimension->SetDimStyleName(DrawingVars->CurrentDimStyleName());
        SetConstructionObject(object.release());
        ApplyDimStyleToToolObject();
        EchoDimPoint(*this, steps->FirstEcho, p);
        ReportMessage(steps->FirstPrompt, ColorPrompt, true);
        return;
    }
    const TPoint3D first = dimension->GetPoint(0);
    const TPoint3D second = dimension->GetPoint(1);
    if (steps->SecondEcho != nullptr && second.x == first.x && second.y == first.y) {
        dimension->SetPoint(1, p);
        EchoDimPoint(*this, steps->SecondEcho, p);
        ReportMessage(steps->SecondPrompt, ColorPrompt, true);
        return;
    }
    if (FCurrentTool == dtDimOrdinate) {
        dimension->SetPoint(1, p);
        const TUcsFrame ucs = GetCurrentUcs();
        const TPoint3D offset{p.x - first.x, p.y - first.y, p.z - first.z};
        const double ucsDx = DotProduct(offset, ucs.XAxis);
        const double ucsDy = DotProduct(offset, ucs.YAxis);
        dimension->SetOrdinateIsX(std::fabs(ucsDy) >= std::fabs(ucsDx));
        dimension->NormalizeLegacyPoints(false);
        EnsureDefpointsLayer();
        const TPoint3D datum = dimension->GetDefPoint(10);
        dimension->SetDefPoint(10, TPoint3D{ucs.Origin.x, ucs.Origin.y, datum.z});
        dimension->SetHorizontalDirection(OrdinateHorizontalDirection(GetUcsRotation() * 180.0 / std::numbers::pi));
    } else {
        dimension->SetPoint(2, p);
        if (FCurrentTool == dtDimLinear)
            dimension->SetDimType(std::fabs(p.x - first.x) >= std::fabs(p.y - first.y) ? dkLinearVertical
                                                                                        : dkLinearHorizontal);
        dimension->NormalizeLegacyPoints(false);
        if (FCurrentTool == dtDimArcLength || FCurrentTool == dtDimJogged)
            EnsureDefpointsLayer();
    }
    TDimLayout layout;
    dimension->GetLayout(layout);
    TDrawObject* added = AddToolObject(true);
    if (UsesDimensionLayer(steps->Kind))
        if (TLayer* layer = DimensionLayer())
            added->SetLayer(layer);
    ReportMessage(steps->FinalText, ColorDone, false);
    EndDrawingTool();
}

bool TCADCanvas::DimensionRightClick()
{
    if (ToolObject() != nullptr) {
        FToolObject.reset();
        ReportMessage("Dimension cancelled.", ColorCancelled, false);
    }
    EndDrawingTool();
    return true;
}

} // namespace ordax
