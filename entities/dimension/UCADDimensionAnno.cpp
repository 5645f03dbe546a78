// Annotation scales of a dimension. Its representations carry only a scale:
// the defining points stay where they are at every scale, and the layout
// cache lays the dimension out again for the scale being shown.

#include "entities/dimension/UCADDimension.h"

#include "core/model/UCADAnnoScale.h"

namespace ordax {

namespace {

// Clears the scale of the representation being drawn however drawing ends.
class TDrawRepScaleScope {
public:
    TDrawRepScaleScope(double& target, double value) : FTarget(target) { FTarget = value; }
    ~TDrawRepScaleScope() { FTarget = 0.0; }
    TDrawRepScaleScope(const TDrawRepScaleScope&) = delete;
    TDrawRepScaleScope& operator=(const TDrawRepScaleScope&) = delete;

private:
    double& FTarget;
};

} // namespace

void TCADDimension::DrawAnnoRep(int32_t index, TCADRenderContext& rc, const TViewportParams& vp)
{
    const TAnnoReps* reps = GetAnnoReps();
    if (reps == nullptr) {
        DrawBase(rc, vp);
        return;
    }
    const TDrawRepScaleScope scope(DrawRepScale, reps->GetRep(index).Scale);
    DrawBase(rc, vp);
}

double TCADDimension::GetAnnoTextHeight() const
{
    if (IsAnnotative()) {
        const TAnnoReps& reps = *GetAnnoReps();
        return reps.Items[static_cast<size_t>(reps.Current)].Scale;
    }
    return annoScale;
}

void TCADDimension::SetAnnoTextHeight(double value) { SetAnnoScale(value); }

// Nothing per scale lives in the dimension's own fields.
void TCADDimension::SaveAnnoRep(TAnnoRep&) const {}
void TCADDimension::ApplyAnnoRep(const TAnnoRep&) {}

void TCADDimension::MakeAnnotative(const std::string& scaleName, double factor)
{
    if (!(factor > 0.0))
        factor = 1.0;
    annoScale = factor;
    TDrawObject::MakeAnnotative(scaleName, factor);
    GetAnnoReps()->PaperHeight = 1.0;
    InvalidateLayout();
}

double TCADDimension::GetAnnoScale() const
{
    if (annoScale == 0.0 && IsAnnotative())
        return GetAnnoTextHeight();
    return annoScale;
}

void TCADDimension::SetAnnoScale(double value)
{
    if (value == annoScale)
        return;
    annoScale = value;
    InvalidateLayout();
}

TDimAnnoContextArray TCADDimension::GetStoredAnnoContexts() const
{
    if (!annoCtx.empty() || !IsAnnotative())
        return annoCtx;
    TDimAnnoContextArray contexts;
    for (const TAnnoRep& rep : GetAnnoReps()->Items)
        contexts.push_back(TDimAnnoContext{rep.Name, rep.Scale, rep.IsDefault, rep.Extra, rep.Position});
    return contexts;
}

void TCADDimension::ApplyStoredAnnoContexts(const std::string& currentScaleName)
{
    if (annoCtx.empty())
        return;
    auto reps = std::make_unique<TAnnoReps>();
    for (const TDimAnnoContext& context : annoCtx) {
        TAnnoRep templ;
        templ.Position = context.Point;
        const int32_t before = reps->Count();
        const int32_t index = reps->AddRep(context.ScaleName, context.ScaleFactor, templ);
        if (reps->Count() == before)
            continue; // a scale named twice keeps its first context
        reps->Items[static_cast<size_t>(index)].IsDefault = context.IsDefault;
        reps->Items[static_cast<size_t>(index)].Extra = context.BlockName;
    }
    int32_t current = currentScaleName.empty() ? -1 : reps->IndexOfScale(currentScaleName);
    for (int32_t i = 0; current < 0 && i < reps->Count(); ++i)
        if (reps->Items[static_cast<size_t>(i)].IsDefault)
            current = i;
    reps->Current = current < 0 ? 0 : current;
    reps->PaperHeight = 1.0;
    SetAnnoReps(std::move(reps));
}

} // namespace ordax
