#include "core/model/UDrawObject.h"

#include "core/model/UCADBlock.h"
#include "core/model/UCADAnnoScale.h"
#include "core/model/UCurveSampling.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawingHost.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "core/model/UPickCache.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UGLRenderContext.h"
#include "core/text/UHatchPatterns.h"
#include "core/text/UResourceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ordax {

namespace {

constexpr double MinLinetypeScale = 1e-4;
constexpr double MaxLinetypeScale = 1e9;
constexpr const char* DefaultOwnerHandle = "1F";
constexpr const char* HyperlinkApp = "PE_URL";
constexpr const char* NameApp = "ORDAX_NAME";
constexpr size_t XDataPieceBytes = 250;
constexpr int32_t LineweightGroup = 370;
constexpr int32_t XDataStringCode = 1000;
constexpr int32_t XDataControlCode = 1002;
constexpr int32_t XDataIntegerCode = 1071;
constexpr int32_t HighlightColor = 0xFFFF80;
// Fills are left out of entities smaller than this on screen.
constexpr double MinFillExtentPixels = 10.0;
// Pattern lines closer than this on screen are drawn as a solid fill.
constexpr double MinPatternSpacingPixels = 1.5;
constexpr const char* SolidPatternName = "SOLID";
constexpr const char* SolidKeySuffix = "|solid";

bool SamePoint(const TPoint3D& a, const TPoint3D& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

void RemoveRef(TDrawObjectRefList& list, const TDrawObject* obj)
{
    const auto at = std::find(list.begin(), list.end(), obj);
    if (at != list.end())
        list.erase(at);
}

TMatrix AboutCentre(const TPoint3D& centre, const TMatrix& m)
{
    return MatrixMultiply(TranslationMatrix(centre),
                          MatrixMultiply(m, TranslationMatrix(ScaleVector(centre, -1.0))));
}

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The pattern of solid fills (no lines), made on first use and kept for the
// life of the process.
const THatchPatternDef& SharedSolidPattern()
{
    static const THatchPatternDef solid = [] {
        THatchPatternDef def;
        def.Name = SolidPatternName;
        return def;
    }();
    return solid;
}

// The smallest line spacing of the pattern above 0, or 0 when no line has one.
double SmallestPatternSpacing(const THatchPatternDef& def)
{
    double smallest = 0.0;
    for (const THatchPatternLine& line : def.Lines) {
        const double spacing = std::abs(line.DeltaY);
        if (spacing > 0.0 && (smallest == 0.0 || spacing < smallest))
            smallest = spacing;
    }
    return smallest;
}

int32_t ResolveByLayer(int32_t color, const TLayer* layer)
{
    if (color != ColorByLayer)
        return color;
    return layer != nullptr ? layer->color : clWhite;
}

// Lowers an OpenGL context's alpha for the fill and puts it back, also when
// the fill step fails.
class TFillAlphaScope {
public:
    TFillAlphaScope(TCADRenderContext& rc, uint8_t alpha)
        : FContext(rc.IsOpenGL() && alpha < 255 ? dynamic_cast<TGLRC*>(&rc) : nullptr)
    {
        if (FContext != nullptr)
            FContext->Alpha = alpha;
    }
    ~TFillAlphaScope()
    {
        if (FContext != nullptr)
            FContext->Alpha = 255;
    }
    TFillAlphaScope(const TFillAlphaScope&) = delete;
    TFillAlphaScope& operator=(const TFillAlphaScope&) = delete;

private:
    TGLRC* FContext;
};

// The context's pick recorder for the span of one entity's drawing.
class TPickRecorderScope {
public:
    TPickRecorderScope(TCADRenderContext& rc, TPickRecorder* recorder) : FContext(rc)
    {
        FContext.PickRecorder = recorder;
    }
    ~TPickRecorderScope() { FContext.PickRecorder = nullptr; }
    TPickRecorderScope(const TPickRecorderScope&) = delete;
    TPickRecorderScope& operator=(const TPickRecorderScope&) = delete;

private:
    TCADRenderContext& FContext;
};

// DrawBase with a representation made current for it; restore puts the
// entity back, also when drawing fails.
template <class TRestore>
void DrawThenRestore(TDrawObject& entity, TCADRenderContext& rc, const TViewportParams& vp,
                     const TRestore& restore)
{
    try {
        entity.DrawBase(rc, vp);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace

thread_local bool LightBackground = false;
thread_local int32_t FadePercent = 0;

int32_t FadeColor(int32_t color)
{
    const int32_t fade = FadePercent;
    if (fade <= 0 || (color & ~0xFFFFFF) != 0)
        return color;
    const int32_t amount = std::min(fade, 100);
    const int32_t target = LightBackground ? 255 : 0;
    int32_t result = 0;
    for (int32_t shift = 0; shift <= 16; shift += 8) {
        const int32_t channel = (color >> shift) & 0xFF;
        result |= ((channel * (100 - amount) + target * amount) / 100) << shift;
    }
    return result;
}

TDrawObject::TDrawObject(TCADCanvas* canvas) : FCanvas(canvas)
{
    ResetBox(Bounds);
}

TDrawObject::~TDrawObject()
{
    if (FLayer != nullptr) {
        FLayer->DetachObject(this);
        FLayer = nullptr;
    }
    UnlinkDependencies();
}

// ---- Virtual protocol: base behaviour -------------------------------------------

void TDrawObject::SetSelected(bool value) { Selected = value; }
std::string TDrawObject::GetName() const { return name; }
void TDrawObject::SetName(const std::string& value) { name = value; }

bool TDrawObject::GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const
{
    normal = Point3D(0, 0, 1);
    profile.clear();
    return false;
}

void TDrawObject::DrawAnnoRep(int32_t index, TCADRenderContext& rc, const TViewportParams& vp)
{
    if (FAnno == nullptr || index == FAnno->Current) {
        DrawBase(rc, vp);
        return;
    }
    const int32_t previous = FAnno->Current;
    SelectAnnoRep(index);
    DrawThenRestore(*this, rc, vp, [this, previous] { SelectAnnoRep(previous); });
}

double TDrawObject::GetAnnoTextHeight() const { return 0.0; }
void TDrawObject::SetAnnoTextHeight(double) {}

void TDrawObject::SaveAnnoRep(TAnnoRep& rep) const
{
    if (!Points.empty())
        rep.Position = Points[0];
}

void TDrawObject::ApplyAnnoRep(const TAnnoRep& rep)
{
    if (!Points.empty())
        Points[0] = rep.Position;
}

void TDrawObject::DrawHook(TCADRenderContext&, const TViewportParams&) {}
bool TDrawObject::HitTestInterior(const TPoint3D&) { return false; }

void TDrawObject::Move(const TPoint3D& delta)
{
    for (TPoint3D& p : Points)
        p = AddPoints(p, delta);
    TransformAnnoReps(TranslationMatrix(delta), 0.0);
    ++ChangeCount;
    RecalcBounds();
    NotifyChanged();
}

void TDrawObject::Rotate(const TPoint3D& centre, double angle)
{
    const TMatrix rotation = RotationZMatrix(angle);
    for (TPoint3D& p : Points)
        p = AddPoints(centre, TransformPoint(rotation, SubPoints(p, centre)));
    TransformAnnoReps(AboutCentre(centre, rotation), angle * DegreesPerRadian);
    RecalcBounds();
    NotifyChanged();
}

void TDrawObject::Scale(const TPoint3D& centre, double factor)
{
    for (TPoint3D& p : Points)
        p = AddPoints(centre, ScaleVector(SubPoints(p, centre), factor));
    TransformAnnoReps(AboutCentre(centre, UniformScaleMatrix(factor)), 0.0);
    if (FAnno != nullptr)
        FAnno->PaperHeight *= factor;
    RecalcBounds();
    NotifyChanged();
}

void TDrawObject::TransformBy(const TMatrix& matrix)
{
    for (TPoint3D& p : Points)
        p = TransformPoint(matrix, p);
    TransformAnnoReps(matrix, std::atan2(matrix.m[1][0], matrix.m[0][0]) * DegreesPerRadian);
    RecalcBounds();
    NotifyChanged();
}

void TDrawObject::WriteDXF(TDXFWriter&) {}

void TDrawObject::GetGripPoints(TPoint3DArray& grips) const { grips = Points; }

void TDrawObject::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index < 0 || index >= PointCount())
        return;
    SetPoint(index, point);
    NotifyChanged();
}

void TDrawObject::BeginUpdate() {}
void TDrawObject::EndUpdate() {}
void TDrawObject::GetOutlinePoints(TPoint3DArray& points) const { points = Points; }
std::string TDrawObject::GetHintAt(const TPoint3D&, double) { return {}; }

void TDrawObject::GetOutlinePointsTol(TPoint3DArray& points, double) const
{
    GetOutlinePoints(points);
}

bool TDrawObject::ForEachSegmentInRect(const TBoundingBox&, const TSegmentCallback&) { return false; }

bool TDrawObject::GetFootprint(TPoint3DArray& points) const
{
    points.clear();
    return false;
}

bool TDrawObject::AppendCurveSegments(TCurveSegs& segs) const { return AppendOutlineSegments(*this, segs); }

bool TDrawObject::IsChainClosed() const { return false; }

std::string TDrawObject::GetDisplayTypeName() const { return GetTypeName(); }
bool TDrawObject::IsLocked() const { return false; }
bool TDrawObject::UsesPickCache() const { return false; }
void TDrawObject::Explode(TDrawObjectArray& parts) const { parts.clear(); }
void TDrawObject::GetHatchLoops(std::vector<TPoint3DArray>& loops) const { loops.clear(); }
int32_t TDrawObject::GetHatchIslandStyle() const { return -1; }
const THatchPatternDef* TDrawObject::GetHatchPatternDef() const { return nullptr; }

void TDrawObject::WriteDXFXData(TDXFWriter& writer)
{
    for (const std::string& line : xdata) {
        int32_t code = 0;
        std::string value;
        if (ParseXDataLine(line, code, value) && code >= XDataFirstCode)
            writer.WriteString(code, value);
    }
    const std::string objectName = GetName();
    if (objectName.empty() || IsCustomObject())
        return;
    writer.WriteString(XDataAppCode, NameApp);
    // Pieces never start inside a UTF-8 character.
    size_t pos = 0;
    while (pos < objectName.size()) {
        const size_t longest = std::min(XDataPieceBytes, objectName.size() - pos);
        size_t length = longest;
        while (length > 0 && pos + length < objectName.size() &&
               IsUtf8Continuation(objectName[pos + length]))
            --length;
        if (length == 0)
            length = longest; // no character boundary within reach: cut anyway
        writer.WriteString(XDataStringCode, objectName.substr(pos, length));
        pos += length;
    }
}

bool TDrawObject::IsCustomObject() const { return false; }

void TDrawObject::RecalcBounds()
{
    ++ChangeCount;
    ResetBox(Bounds);
    for (const TPoint3D& p : Points)
        ExpandBox(Bounds, p);
}

void TDrawObject::InvalidateCache() {}

void TDrawObject::SaveState(std::ostream& stream)
{
    std::string annoText;
    if (IsAnnotative()) {
        SaveCurrentAnnoRep();
        annoText = FAnno->SaveToString();
    }
    WriteStreamPoints(stream, Points);
    WriteStreamInt32(stream, color);
    WriteStreamInt32(stream, lineType);
    WriteStreamInt32(stream, lineWidth);
    WriteStreamDouble(stream, ltScale);
    WriteStreamDouble(stream, thickness);
    WriteStreamString(stream, customLt);
    WriteStreamString(stream, GetName());
    WriteStreamBool(stream, hatchVisible);
    WriteStreamDouble(stream, hatchAngle);
    WriteStreamInt32(stream, hatchColor);
    WriteStreamString(stream, hatchPatternName);
    WriteStreamDouble(stream, hatchScale);
    WriteStreamInt32(stream, hatchBgColor);
    WriteStreamByte(stream, hatchTransparency);
    WriteStreamBool(stream, hatchTranspByLayer);
    WriteStreamString(stream, annoText);
}

void TDrawObject::LoadState(std::istream& stream)
{
    // Everything is read before anything is stored, so that a snapshot that
    // ends early leaves the entity as it was.
    TPoint3DArray points = ReadStreamPoints(stream);
    const int32_t newColor = ReadStreamInt32(stream);
    const auto newLineType = static_cast<TLineType>(ReadStreamInt32(stream));
    const int32_t newLineWidth = ReadStreamInt32(stream);
    const double newLtScale = ReadStreamDouble(stream);
    const double newThickness = ReadStreamDouble(stream);
    std::string newCustomLt = ReadStreamString(stream);
    const std::string newName = ReadStreamString(stream);
    const bool newHatchVisible = ReadStreamBool(stream);
    const double newHatchAngle = ReadStreamDouble(stream);
    const int32_t newHatchColor = ReadStreamInt32(stream);
    std::string newHatchPatternName = ReadStreamString(stream);
    const double newHatchScale = ReadStreamDouble(stream);
    const int32_t newHatchBgColor = ReadStreamInt32(stream);
    const uint8_t newHatchTransparency = ReadStreamByte(stream);
    const bool newHatchTranspByLayer = ReadStreamBool(stream);
    const std::string annoText = ReadStreamString(stream);

    Points = std::move(points);
    color = newColor;
    lineType = newLineType;
    lineWidth = newLineWidth;
    ltScale = newLtScale;
    thickness = newThickness;
    customLt = std::move(newCustomLt);
    SetName(newName);
    hatchVisible = newHatchVisible;
    hatchAngle = newHatchAngle;
    hatchColor = newHatchColor;
    hatchPatternName = std::move(newHatchPatternName);
    hatchScale = newHatchScale;
    hatchBgColor = newHatchBgColor;
    hatchTransparency = newHatchTransparency;
    hatchTranspByLayer = newHatchTranspByLayer;
    FAnno = TAnnoReps::LoadFromString(annoText);
    RecalcBounds();
    AfterPointsEdited();
}

void TDrawObject::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    if (hatchVisible) {
        hatchScale *= scaleFactor;
        hatchAngle += angle * 180.0 / std::numbers::pi;
    }
    for (TPoint3D& p : Points)
        p = mapping(p);
    ++ChangeCount;
    RecalcBounds();
    NotifyChanged();
}

bool TDrawObject::AllowsTransform() const { return true; }
bool TDrawObject::IsPickableInside() const { return hatchVisible; }
void TDrawObject::AfterPointsEdited() {}
void TDrawObject::SourceChanged(TDrawObject*) {}

bool TDrawObject::HitTest(const TPoint3D& worldPoint)
{
    return !HiddenByScale && HitTestInterior(worldPoint);
}

void TDrawObject::DrawSelection(TCADRenderContext& rc)
{
    rc.Pen().Color = 0xFF0000;
    rc.Brush().Color = clWhite;
}

bool TDrawObject::HasExtrusionProfile() const
{
    TPoint3D normal;
    TPoint3DArray profile;
    return GetExtrusionProfile(normal, profile);
}

// ---- Drawing pipeline ----------------------------------------------------------------

void TDrawObject::DrawAnnotative(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (IsAnnotative() && vp.IsLayoutSheet) {
        // A sheet outside any viewport shows the representation at paper size.
        HiddenByScale = false;
        double factor = 0.0;
        if (NormalizeAnnoRepScale(factor))
            DrawThenRestore(*this, rc, vp, [this, factor] { RestoreAnnoRepScale(factor); });
        else
            DrawBase(rc, vp);
        return;
    }
    if (IsAnnotative() && !vp.AnnoScaleName.empty()) {
        int32_t index = FAnno->IndexOfScale(vp.AnnoScaleName);
        if (index < 0 && vp.AnnoAllVisible)
            index = FAnno->Current;
        HiddenByScale = index < 0;
        if (!HiddenByScale)
            DrawAnnoRep(index, rc, vp);
        return;
    }
    HiddenByScale = false;
    DrawBase(rc, vp);
}

void TDrawObject::DrawBase(TCADRenderContext& rc, const TViewportParams& vp)
{
    rc.Pen().Color = Highlighted ? HighlightColor : GetEffectiveColor();
    rc.Pen().Width = GetPenWidth(rc);
    if (hatchVisible && !hatchPatternName.empty()) {
        const bool largeEnough = rc.ViewScale <= 0.0 ||
                                 (Bounds.Max.x - Bounds.Min.x) * rc.ViewScale >= MinFillExtentPixels ||
                                 (Bounds.Max.y - Bounds.Min.y) * rc.ViewScale >= MinFillExtentPixels;
        if (largeEnough) {
            // A fill that cannot be made must not stop the entity from drawing.
            try {
                DrawFill(rc, vp);
            } catch (...) {
                InvalidateFill();
            }
        }
    }
    if (UsesPickCache())
        DrawRecordingPicks(rc, vp);
    else
        Draw(rc, vp);
    if (thickness != 0.0 && vp.Use3DCamera)
        DrawThickness(rc, vp);
    if (Selected)
        DrawSelection(rc);
}

void TDrawObject::DrawFill(TCADRenderContext& rc, const TViewportParams& vp)
{
    double scale = 1.0;
    double angle = 0.0;
    const THatchPatternDef* def = ResolveFillPattern(vp.Measurement, scale, angle);
    if (def == nullptr)
        return;
    const int32_t islandStyle = GetHatchIslandStyle();
    std::string key = hatchPatternName;
    if (rc.ViewScale > 0.0 && !def->Lines.empty()) {
        const double spacing = SmallestPatternSpacing(*def);
        if (spacing > 0.0 && spacing * scale * rc.ViewScale < MinPatternSpacingPixels) {
            def = &SharedSolidPattern();
            scale = 1.0;
            angle = 0.0;
            key += SolidKeySuffix;
        }
    }
    if (!FillCache)
        FillCache = std::make_unique<TFillCache>();
    TFillCache& fill = *FillCache;
    const bool cached = fill.Valid && fill.ChangeCount == ChangeCount && fill.Scale == scale &&
                        fill.Angle == angle && fill.Key == key && fill.IslandStyle == islandStyle &&
                        !fill.Segments.empty();
    if (!cached) {
        fill.Valid = false;
        fill.Segments.clear();
        TPoint3DArray outline;
        GetOutlinePoints(outline);
        if (outline.size() >= 3) {
            std::vector<TPoint3DArray> islands;
            GetHatchLoops(islands);
            if (GenerateHatchSegmentsWithIslands(outline, islands, islandStyle, *def, scale, angle,
                                                 fill.Segments)) {
                fill.ChangeCount = ChangeCount;
                fill.Scale = scale;
                fill.Angle = angle;
                fill.Key = std::move(key);
                fill.IslandStyle = islandStyle;
                fill.Valid = true;
            } else {
                fill.Segments.clear();
            }
        }
    }
    if (fill.Segments.empty())
        return;
    const TFillAlphaScope alpha(rc, GetEffectiveFillTransparency());
    DrawHatchSegments(rc, fill.Segments, vp, GetEffectiveFillColor());
}

void TDrawObject::DrawRecordingPicks(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (vp.Use3DCamera || vp.Plotting) {
        Draw(rc, vp);
        return;
    }
    if (PickCache == nullptr)
        PickCache = std::make_unique<TDrawPickCache>(this);
    PickCache->BeginRecording(vp);
    const TPickRecorderScope recording(rc, PickCache.get());
    Draw(rc, vp);
}

int32_t TDrawObject::GetEffectiveColor() const
{
    int32_t result = ResolveByLayer(color, FLayer);
    if (LightBackground && result == clWhite)
        result = clBlack;
    return FadeColor(result);
}

int32_t TDrawObject::GetEffectiveFillColor() const
{
    return FadeColor(ResolveByLayer(hatchColor, FLayer));
}

int32_t TDrawObject::GetPenWidth(const TCADRenderContext& rc) const
{
    if (!rc.ShowLineweights)
        return 1;
    const int32_t weight = GetEffectiveLineWeight();
    if (rc.LineweightScale > 0.0)
        return LineweightToPixelsScaled(weight, rc.LineweightScale);
    return LineweightToPixels(weight, true);
}

const THatchPatternDef* TDrawObject::ResolveFillPattern(int32_t measurement, double& scale,
                                                        double& angle) const
{
    scale = 1.0;
    angle = 0.0;
    if (const THatchPatternDef* own = GetHatchPatternDef())
        return own;
    if (SameTextAscii(hatchPatternName, SolidPatternName))
        return &SharedSolidPattern();
    scale = hatchScale;
    angle = hatchAngle;
    const TResourceManager* resources = ResourceManager();
    return resources != nullptr ? resources->HatchPatterns.FindPatternAny(hatchPatternName, measurement)
                                : nullptr;
}

void TDrawObject::DrawThickness(TCADRenderContext& rc, const TViewportParams& vp)
{
    TPoint3D normal;
    TPoint3DArray profile;
    if (!GetExtrusionProfile(normal, profile))
        return;
    const TPoint3D extrusion = ScaleVector(normal, thickness);
    const TPoint3D back = ScaleVector(extrusion, -1.0);
    // Moving the camera back by the extrusion shows the entity at the top.
    TViewportParams top = vp;
    top.Camera.Target = AddPoints(top.Camera.Target, back);
    top.Camera.Eye = AddPoints(top.Camera.Eye, back);
    Draw(rc, top);
    rc.Pen().Style = TPenStyle::psSolid;
    for (const TPoint3D& p : profile) {
        const TPoint base = WorldToScreen(p, vp);
        const TPoint raised = WorldToScreen(AddPoints(p, extrusion), vp);
        rc.MoveTo(base.X, base.Y);
        rc.LineTo(raised.X, raised.Y);
    }
}

void TDrawObject::GetScreenPoints(TPointArray& points, const TViewportParams& vp) const
{
    points.resize(Points.size());
    for (size_t i = 0; i < Points.size(); ++i)
        points[i] = WorldToScreen(Points[i], vp);
}

// ---- Properties -------------------------------------------------------------------

TDrawingHost* TDrawObject::GetHost() const { return DrawingHostOf(FCanvas); }

void TDrawObject::SetLinetypeScale(double value)
{
    if (!(value >= MinLinetypeScale))
        ltScale = MinLinetypeScale;
    else
        ltScale = std::min(value, MaxLinetypeScale);
}

std::string TDrawObject::GetOwnerHandle() const
{
    return ownerHandle.empty() ? DefaultOwnerHandle : ownerHandle;
}

void TDrawObject::SetPointStyle(TPointStyle style, double size)
{
    PointStyle = style;
    PointSize = size;
}

void TDrawObject::SetHatchTransparency(uint8_t alpha)
{
    hatchTransparency = alpha;
    hatchTranspByLayer = false;
}

void TDrawObject::SetLayer(TLayer* layer)
{
    if (layer == FLayer)
        return;
    if (FLayer != nullptr)
        FLayer->DetachObject(this);
    FLayer = layer;
    if (FLayer != nullptr)
        FLayer->AttachObject(this);
}

// ---- Vertices -----------------------------------------------------------------------

TPoint3D TDrawObject::GetPoint(int32_t index) const
{
    if (index < 0 || index >= PointCount())
        return ZeroPoint;
    return Points[index];
}

void TDrawObject::SetPoint(int32_t index, const TPoint3D& point)
{
    if (index < 0 || index >= PointCount())
        return;
    Points[index] = point;
    ++ChangeCount;
    RecalcBounds();
    NotifyChanged();
}

void TDrawObject::AddPoint(const TPoint3D& point)
{
    Points.push_back(point);
    ExpandBox(Bounds, point);
}

void TDrawObject::ClearPoints()
{
    Points.clear();
    ResetBox(Bounds);
}

void TDrawObject::SetPoints(const TPoint3DArray& points)
{
    const int32_t count = std::min(PointCount(), static_cast<int32_t>(points.size()));
    for (int32_t i = 0; i < count; ++i)
        if (!SamePoint(points[i], Points[i]))
            SetPoint(i, points[i]);
    AfterPointsEdited();
}

// ---- Style resolution ------------------------------------------------------------------

TLineType TDrawObject::GetEffectiveLineType() const
{
    if (lineType != ltByLayer)
        return lineType;
    return FLayer != nullptr ? FLayer->lineType : ltSolid;
}

int32_t TDrawObject::GetEffectiveLineWeight() const
{
    const TDrawObject* obj = this;
    // ContainingInsert climbs one block nesting level per step.
    for (int32_t depth = 0; depth <= MaxBlockNesting; ++depth) {
        int32_t weight = obj->lineWidth;
        if (weight == LineweightByLayer && obj->FLayer != nullptr)
            weight = obj->FLayer->lineWidth;
        if (weight == LineweightByBlock && obj->ContainingInsert != nullptr) {
            obj = obj->ContainingInsert;
            continue;
        }
        return weight < 0 ? DefaultLineweight : weight;
    }
    return DefaultLineweight;
}

std::string TDrawObject::GetLinetypeName() const
{
    if (!customLt.empty())
        return customLt;
    if (lineType == ltByLayer && FLayer != nullptr)
        return FLayer->customLt;
    return {};
}

TLinetypeEntry* TDrawObject::ResolveLinetype(const TLinetypeList* linetypes) const
{
    const std::string linetypeName = GetLinetypeName();
    if (linetypes == nullptr || linetypeName.empty())
        return nullptr;
    return linetypes->FindByName(linetypeName);
}

TDashView TDrawObject::GetDashPattern(const TLinetypeList* linetypes) const
{
    if (const TLinetypeEntry* entry = ResolveLinetype(linetypes))
        return entry->GetPatternInfo();
    return GetBuiltinDashPattern(GetEffectiveLineType());
}

uint8_t TDrawObject::GetEffectiveFillTransparency() const
{
    if (!hatchTranspByLayer)
        return hatchTransparency;
    return FLayer != nullptr ? TransparencyToAlpha(FLayer->transparency) : 255;
}

double TDrawObject::GetLinetypeScaleFactor(const TViewportParams& vp) const
{
    double factor = vp.ScaleX * vp.LtScale * ltScale;
    if (!vp.AnnoScaleName.empty() && vp.AnnoLtFactor > 0)
        factor *= vp.AnnoLtFactor;
    return factor;
}

void TDrawObject::CopyPropertiesTo(TDrawObject& target) const
{
    target.color = color;
    target.lineType = lineType;
    target.lineWidth = lineWidth;
    target.ltScale = ltScale;
    target.thickness = thickness;
    target.SetLayer(FLayer);
    target.customLt = customLt;
    target.name = name;
    target.description = description;
    target.tag = tag;
    target.provider = provider;
    target.providerArgs = providerArgs;
    target.hatchVisible = hatchVisible;
    target.hatchAngle = hatchAngle;
    target.hatchColor = hatchColor;
    target.hatchPatternName = hatchPatternName;
    target.hatchScale = hatchScale;
    target.hatchBgColor = hatchBgColor;
    target.hatchTransparency = hatchTransparency;
    target.hatchTranspByLayer = hatchTranspByLayer;
    target.Visible = Visible;
    target.IncludeInExtents = IncludeInExtents;
    target.ownerHandle = ownerHandle;
    target.xdata = xdata;
    target.FAnno = FAnno != nullptr ? FAnno->Clone() : nullptr;
}

// ---- Extended data -------------------------------------------------------------------------

void TDrawObject::AddXData(int32_t code, const std::string& value)
{
    xdata.push_back(FormatXDataLine(code, value));
}

bool TDrawObject::GetHyperlink(std::string& address, std::string& description,
                               std::string& subLocation) const
{
    address.clear();
    description.clear();
    subLocation.clear();
    int32_t first = 0;
    int32_t end = 0;
    if (!FindXDataApp(xdata, HyperlinkApp, first, end))
        return false;
    int32_t depth = 0;
    bool haveAddress = false;
    int32_t nestedStrings = 0;
    for (int32_t i = first + 1; i < end; ++i) {
        int32_t code = 0;
        std::string value;
        if (!ParseXDataLine(xdata[i], code, value))
            continue;
        if (code == XDataControlCode) {
            if (value == "{")
                ++depth;
            else if (depth > 0)
                --depth;
        } else if (code == XDataStringCode) {
            if (depth == 0 && !haveAddress) {
                address = value;
                haveAddress = true;
            } else if (depth == 1) {
                if (nestedStrings == 0)
                    description = value;
                else if (nestedStrings == 1)
                    subLocation = value;
                ++nestedStrings;
            }
        }
    }
    return true;
}

void TDrawObject::SetHyperlink(const std::string& address, const std::string& description,
                               const std::string& subLocation)
{
    RemoveHyperlink();
    if (address.empty() && subLocation.empty())
        return;
    AddXData(XDataAppCode, HyperlinkApp);
    AddXData(XDataStringCode, address);
    AddXData(XDataControlCode, "{");
    AddXData(XDataStringCode, description);
    if (!subLocation.empty())
        AddXData(XDataStringCode, subLocation);
    AddXData(XDataControlCode, "{");
    AddXData(XDataIntegerCode, "1");
    AddXData(XDataControlCode, "}");
    AddXData(XDataControlCode, "}");
}

void TDrawObject::RemoveHyperlink()
{
    int32_t first = 0;
    int32_t end = 0;
    if (FindXDataApp(xdata, HyperlinkApp, first, end))
        xdata.erase(xdata.begin() + first, xdata.begin() + end);
}

void TDrawObject::WriteDXFLineweight(TDXFWriter& writer) const
{
    if (!writer.WriteLineweights || lineWidth == LineweightByLayer)
        return;
    if (lineWidth >= 0)
        writer.WriteInteger(LineweightGroup, NearestStandardLineweight(lineWidth));
    else if (lineWidth == LineweightByBlock || lineWidth == LineweightDefault)
        writer.WriteInteger(LineweightGroup, lineWidth);
}

// ---- Links ------------------------------------------------------------------------------------

void TDrawObject::AddDependency(TDrawObject* source)
{
    if (source == nullptr || source == this)
        return;
    if (std::find(FSources.begin(), FSources.end(), source) != FSources.end())
        return;
    FSources.push_back(source);
    source->FDependents.push_back(this);
}

void TDrawObject::RemoveDependency(TDrawObject* source)
{
    const auto at = std::find(FSources.begin(), FSources.end(), source);
    if (at == FSources.end())
        return;
    FSources.erase(at);
    RemoveRef(source->FDependents, this);
}

TDrawObject* TDrawObject::GetSource(int32_t index) const
{
    return index >= 0 && index < SourceCount() ? FSources[index] : nullptr;
}

TDrawObject* TDrawObject::GetDependent(int32_t index) const
{
    return index >= 0 && index < DependentCount() ? FDependents[index] : nullptr;
}

void TDrawObject::NotifyChanged()
{
    ++Revision;
    // A dependent may unlink itself while it is told; walk a copy.
    const TDrawObjectRefList dependents = FDependents;
    for (TDrawObject* dependent : dependents)
        dependent->SourceChanged(this);
}

void TDrawObject::UnlinkDependencies()
{
    for (auto it = FSources.rbegin(); it != FSources.rend(); ++it)
        RemoveRef((*it)->FDependents, this);
    for (auto it = FDependents.rbegin(); it != FDependents.rend(); ++it)
        RemoveRef((*it)->FSources, this);
    FSources.clear();
    FDependents.clear();
}

// ---- Annotation-scale representations ----------------------------------------------------------

bool TDrawObject::IsAnnotative() const
{
    return FAnno != nullptr && FAnno->Count() > 0 && FAnno->Current >= 0 &&
           FAnno->Current < FAnno->Count();
}

void TDrawObject::MakeAnnotative(const std::string& scaleName, double factor)
{
    if (!(factor > 0))
        factor = 1.0;
    FAnno = std::make_unique<TAnnoReps>();
    TAnnoRep templ;
    SaveAnnoRep(templ);
    const int32_t index = FAnno->AddRep(scaleName, factor, templ);
    FAnno->Items[index].IsDefault = true;
    FAnno->Current = index;
    FAnno->PaperHeight = GetAnnoTextHeight() / factor;
}

int32_t TDrawObject::AddAnnoScale(const std::string& scaleName, double factor)
{
    if (!IsAnnotative())
        return -1;
    SaveCurrentAnnoRep();
    const TAnnoRep templ = FAnno->Items[FAnno->Current];
    return FAnno->AddRep(scaleName, factor, templ);
}

bool TDrawObject::RemoveAnnoScale(const std::string& scaleName)
{
    if (!IsAnnotative())
        return false;
    SaveCurrentAnnoRep();
    const bool wasCurrent = FAnno->IndexOfScale(scaleName) == FAnno->Current;
    if (!FAnno->RemoveScale(scaleName))
        return false;
    if (wasCurrent)
        ApplyCurrentAnnoRep();
    return true;
}

void TDrawObject::SelectAnnoRep(int32_t index)
{
    if (FAnno == nullptr || index < 0 || index >= FAnno->Count())
        return;
    SaveCurrentAnnoRep();
    FAnno->Current = index;
    ApplyCurrentAnnoRep();
}

void TDrawObject::SaveCurrentAnnoRep()
{
    if (!IsAnnotative())
        return;
    TAnnoRep& rep = FAnno->Items[FAnno->Current];
    SaveAnnoRep(rep);
    const double height = GetAnnoTextHeight();
    if (height > 0 && rep.Scale > 0)
        FAnno->PaperHeight = height / rep.Scale;
}

void TDrawObject::ApplyCurrentAnnoRep()
{
    if (!IsAnnotative())
        return;
    ApplyCurrentRepState();
    RecalcBounds();
}

void TDrawObject::ApplyCurrentRepState()
{
    const TAnnoRep rep = FAnno->Items[FAnno->Current];
    ApplyAnnoRep(rep);
    if (FAnno->PaperHeight > 0 && rep.Scale > 0)
        SetAnnoTextHeight(FAnno->PaperHeight * rep.Scale);
}

void TDrawObject::ClearAnnoReps()
{
    FAnno.reset();
    HiddenByScale = false;
}

void TDrawObject::SetAnnoReps(std::unique_ptr<TAnnoReps> reps)
{
    if (reps.get() == FAnno.get())
        (void)reps.release(); // already ours
    else
        FAnno = std::move(reps);
    HiddenByScale = false;
}

void TDrawObject::AssignAnnoReps(std::unique_ptr<TAnnoReps> reps)
{
    SetAnnoReps(std::move(reps));
    if (!IsAnnotative())
        return;
    const double height = GetAnnoTextHeight();
    const double scale = FAnno->Items[FAnno->Current].Scale;
    if (height > 0 && scale > 0)
        FAnno->PaperHeight = height / scale;
}

bool TDrawObject::NormalizeAnnoRepScale(double& oldFactor)
{
    oldFactor = 0.0;
    if (!IsAnnotative())
        return false;
    const double factor = FAnno->Items[FAnno->Current].Scale;
    if (!(factor > 0 || std::isnan(factor)) || SameScaleValue(factor, 1.0))
        return false;
    SaveCurrentAnnoRep();
    oldFactor = FAnno->Items[FAnno->Current].Scale;
    FAnno->Items[FAnno->Current].Scale = 1.0;
    ApplyCurrentAnnoRep();
    return true;
}

void TDrawObject::RestoreAnnoRepScale(double factor)
{
    if (!IsAnnotative() || !(factor > 0 || std::isnan(factor)))
        return;
    FAnno->Items[FAnno->Current].Scale = factor;
    ApplyCurrentAnnoRep();
}

void TDrawObject::TransformAnnoReps(const TMatrix& matrix, double rotationDegrees)
{
    if (FAnno != nullptr)
        FAnno->TransformOthers(matrix, rotationDegrees);
}

// ---- Free helpers -------------------------------------------------------------------------------

bool ForEachSegmentInRectHelper(const TPoint3DArray& points, bool closed, const TBoundingBox& rect,
                                const TSegmentCallback& callback)
{
    const size_t count = points.size();
    if (count < 2)
        return false;
    for (size_t i = 0; i < count; ++i) {
        size_t next = i + 1;
        if (next == count) {
            if (!closed)
                break;
            next = 0;
        }
        const TPoint3D& a = points[i];
        const TPoint3D& b = points[next];
        const bool outside = (a.x < rect.Min.x && b.x < rect.Min.x) ||
                             (a.x > rect.Max.x && b.x > rect.Max.x) ||
                             (a.y < rect.Min.y && b.y < rect.Min.y) ||
                             (a.y > rect.Max.y && b.y > rect.Max.y);
        if (!outside && callback(a, b))
            return true;
    }
    return false;
}

// ---- TDrawObjectList -------------------------------------------------------------------------------

TDrawObjectList::~TDrawObjectList() { Clear(); }

TDrawObject* TDrawObjectList::Get(int32_t index) const
{
    return index >= 0 && index < Count() ? FItems[index].get() : nullptr;
}

void TDrawObjectList::Reserve(int32_t count)
{
    if (count > 0)
        FItems.reserve(static_cast<size_t>(count));
}

std::vector<std::unique_ptr<TDrawObject>> TDrawObjectList::ExtractIf(
    const std::function<bool(const TDrawObject*)>& test, std::vector<int32_t>* positions)
{
    std::vector<std::unique_ptr<TDrawObject>> taken;
    size_t kept = 0;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (test(FItems[i].get())) {
            if (positions != nullptr)
                positions->push_back(static_cast<int32_t>(i));
            taken.push_back(std::move(FItems[i]));
        } else {
            FItems[kept++] = std::move(FItems[i]);
        }
    }
    FItems.resize(kept);
    return taken;
}

void TDrawObjectList::InsertAtPositions(std::vector<std::unique_ptr<TDrawObject>> objects,
                                        const std::vector<int32_t>& positions)
{
    std::vector<std::unique_ptr<TDrawObject>> merged;
    merged.reserve(FItems.size() + objects.size());
    size_t next = 0; // of FItems
    for (size_t k = 0; k < objects.size(); ++k) {
        const size_t at = k < positions.size() ? static_cast<size_t>(std::max(positions[k], 0)) : SIZE_MAX;
        while (merged.size() < at && next < FItems.size())
            merged.push_back(std::move(FItems[next++]));
        merged.push_back(std::move(objects[k]));
    }
    while (next < FItems.size())
        merged.push_back(std::move(FItems[next++]));
    FItems = std::move(merged);
}

int32_t TDrawObjectList::IndexOf(const TDrawObject* obj) const
{
    if (obj == nullptr)
        return -1;
    // Searched from the end: undo and erase mostly touch what was added last.
    const auto at = std::find_if(FItems.rbegin(), FItems.rend(),
                                 [obj](const std::unique_ptr<TDrawObject>& item) { return item.get() == obj; });
    return at != FItems.rend() ? static_cast<int32_t>(FItems.rend() - at) - 1 : -1;
}

int32_t TDrawObjectList::Add(std::unique_ptr<TDrawObject> obj)
{
    FItems.push_back(std::move(obj));
    return Count() - 1;
}

void TDrawObjectList::Insert(int32_t index, std::unique_ptr<TDrawObject> obj)
{
    if (index < 0 || index > Count())
        index = Count();
    FItems.insert(FItems.begin() + index, std::move(obj));
}

void TDrawObjectList::Delete(int32_t index)
{
    // Taken out first, so that the list is consistent while the entity goes.
    Extract(index).reset();
}

std::unique_ptr<TDrawObject> TDrawObjectList::Extract(int32_t index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    std::unique_ptr<TDrawObject> obj = std::move(FItems[index]);
    FItems.erase(FItems.begin() + index);
    return obj;
}

std::unique_ptr<TDrawObject> TDrawObjectList::Extract(const TDrawObject* obj)
{
    return Extract(IndexOf(obj));
}

void TDrawObjectList::Clear()
{
    std::vector<std::unique_ptr<TDrawObject>> items = std::move(FItems);
    FItems.clear();
    while (!items.empty())
        items.pop_back();
}

void TDrawObjectList::Sort(const std::function<bool(const TDrawObject*, const TDrawObject*)>& less)
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&less](const std::unique_ptr<TDrawObject>& a, const std::unique_ptr<TDrawObject>& b) {
                         return less(a.get(), b.get());
                     });
}

TDrawObjectRefList TDrawObjectList::Refs() const
{
    TDrawObjectRefList refs;
    refs.reserve(FItems.size());
    for (const auto& item : FItems)
        refs.push_back(item.get());
    return refs;
}

} // namespace ordax
