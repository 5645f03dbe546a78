// The drawing content pass: which objects a frame draws and how. The visible
// set comes from the spatial index (the whole list in a 3D view), put back
// into drawing order, with the construction lines, which have no finite
// bounds, added from the document index and the wipeouts moved to the end.
// Drawing then goes civil groups first, reduces objects that are specks on
// screen to one pixel, and keeps one object's failure from ending the frame.
// A layout canvas then shows the model through each of its viewports, which
// draw the model's objects through this same pass under their own rules.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_PARCEL.h"
#include "civil/UAECC_POINT.h"
#include "civil/UAECC_SURFACE.h"
#include "civil/UCADSurveyPoint.h"
#include "civil/alignments/UAECC_ALIGNMENT.h"
#include "core/model/UDebugLog.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADXLine.h"
#include "entities/paper/UCADViewport.h"
#include "entities/solids/UCADImage.h"
#include "entities/solids/UCADPOINTCLOUD.h"
#include "entities/solids/UCADPolyfaceMesh.h"
#include "entities/solids/UCADWipeout.h"
#include "entities/table/UCADTable.h"
#include "platform/ClassName.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace ordax {

namespace {

constexpr double FarZ = 1e30;
// Objects smaller than this on screen in both directions are drawn as one
// pixel; the bigger the drawing, the coarser.
constexpr double SpeckPixels = 1.5;
constexpr double SpeckPixelsLarge = 6.0;
constexpr double SpeckPixelsHuge = 12.0;
constexpr size_t LargeDrawingObjects = 50000;
constexpr size_t HugeDrawingObjects = 200000;
// A depth range thinner than this is widened by it on both sides.
constexpr double MinDepthRange = 1.0;
constexpr int32_t CivilGroupCount = 4;

double SpeckThreshold(size_t objectCount)
{
    if (objectCount > HugeDrawingObjects)
        return SpeckPixelsHuge;
    if (objectCount > LargeDrawingObjects)
        return SpeckPixelsLarge;
    return SpeckPixels;
}

// What the pass needs to know of an object's class.
enum TContentClassBit : uint32_t {
    ccXLine = 1u << 0,
    ccWipeout = 1u << 1,
    ccDepthSource = 1u << 2,  // surfaces and point clouds set the view's depth range
    ccCogoPoint = 1u << 3,    // not drawn into the raster pre-pass
    ccNeverSpeck = 1u << 4,   // faces, meshes and culverts keep their shape in 3D
    ccViewportPrePass = 1u << 5, // tables and images: what a viewport draws into the raster pre-pass
};

struct TContentClass {
    uint32_t Bits = 0;
    int32_t CivilGroup = -1; // TCivilDrawGroup, or -1
};

TContentClass Classify(const TDrawObject& obj)
{
    TContentClass result;
    if (dynamic_cast<const TCADXLine*>(&obj))
        result.Bits |= ccXLine;
    if (dynamic_cast<const TCADWipeout*>(&obj))
        result.Bits |= ccWipeout;
    if (dynamic_cast<const TAECC_SURFACE*>(&obj) || dynamic_cast<const TPOINTCLOUD*>(&obj))
        result.Bits |= ccDepthSource;
    if (dynamic_cast<const TAECC_POINT*>(&obj))
        result.Bits |= ccCogoPoint;
    if (dynamic_cast<const TCADFace*>(&obj) || dynamic_cast<const TCADPolyfaceMesh*>(&obj) ||
        obj.GetTypeName() == "Culvert")
        result.Bits |= ccNeverSpeck;
    if (dynamic_cast<const TCADTable*>(&obj) || dynamic_cast<const TCADImage*>(&obj))
        result.Bits |= ccViewportPrePass;
    if (dynamic_cast<const TAECC_SURFACE*>(&obj))
        result.CivilGroup = cdgSurfaces;
    else if (dynamic_cast<const TAECC_PARCEL*>(&obj))
        result.CivilGroup = cdgParcels;
    else if (dynamic_cast<const TAECC_ALIGNMENT*>(&obj))
        result.CivilGroup = cdgAlignments;
    else if (dynamic_cast<const TCADSurveyPoint*>(&obj) || dynamic_cast<const TAECC_POINT*>(&obj))
        result.CivilGroup = cdgPoints;
    return result;
}

// Classifies once per class: a drawing of a million objects has a few dozen
// classes, mostly in long runs of one.
class TContentClassifier {
public:
    const TContentClass& Of(const TDrawObject& obj)
    {
        const std::type_info& type = typeid(obj);
        if (FLastType != nullptr && *FLastType == type)
            return *FLast;
        auto [entry, added] = FClasses.try_emplace(std::type_index(type));
        if (added)
            entry->second = Classify(obj);
        FLastType = &type;
        FLast = &entry->second;
        return *FLast;
    }

private:
    std::unordered_map<std::type_index, TContentClass> FClasses;
    const std::type_info* FLastType = nullptr;
    const TContentClass* FLast = nullptr;
};

// The thread's drawing state for the pass, put back afterwards.
class TDrawStateScope {
public:
    explicit TDrawStateScope(bool lightBackground) : FLight(LightBackground), FFade(FadePercent)
    {
        LightBackground = lightBackground;
    }
    ~TDrawStateScope()
    {
        LightBackground = FLight;
        FadePercent = FFade;
    }
    TDrawStateScope(const TDrawStateScope&) = delete;
    TDrawStateScope& operator=(const TDrawStateScope&) = delete;

private:
    bool FLight;
    int32_t FFade;
};

// The object's own colour with ByLayer resolved, before any display mapping.
int32_t OwnColor(const TDrawObject& obj)
{
    if (obj.color != ColorByLayer)
        return obj.color;
    return obj.GetLayer() != nullptr ? obj.GetLayer()->color : clWhite;
}

class TContentPass {
public:
    TContentPass(const TCADCanvas& canvas, TCADRenderContext& rc, const TViewportParams& vp, double threshold)
        : FCanvas(canvas), FRC(rc), FVP(vp), FThreshold(threshold), FSuspended(rc.IsSuspended())
    {
    }

    // Draws the model through a paper-space viewport: its frozen layers are
    // left out, the retained batches and reference-editing fades of the model
    // view do not apply, and what was drawn or skipped is counted.
    void ThroughViewport(const TCADViewport& viewport, TViewportContentCounts& counts)
    {
        FViewport = &viewport;
        FCounts = &counts;
    }

    void DrawInListOrder(const TDrawObjectRefList& objects)
    {
        for (TDrawObject* obj : objects)
            Draw(*obj, FClasses.Of(*obj), false);
    }

    // The civil groups named by the order first, each once, then the rest in
    // list order. Objects of a group the order leaves out draw with the rest.
    void DrawInCivilOrder(const TDrawObjectRefList& objects, const std::vector<int32_t>& order)
    {
        std::array<bool, CivilGroupCount> named{};
        for (int32_t group : order) {
            if (group >= 0 && group < CivilGroupCount)
                named[size_t(group)] = true;
        }
        std::array<TDrawObjectRefList, CivilGroupCount> members;
        // Positions of the group members in `objects`, so that the rest is
        // drawn without classifying every object again.
        std::vector<size_t> memberAt;
        for (size_t i = 0; i < objects.size(); ++i) {
            const int32_t group = FClasses.Of(*objects[i]).CivilGroup;
            if (group >= 0 && named[size_t(group)]) {
                members[size_t(group)].push_back(objects[i]);
                memberAt.push_back(i);
            }
        }
        std::array<bool, CivilGroupCount> drawn{};
        for (int32_t group : order) {
            if (group < 0 || group >= CivilGroupCount || drawn[size_t(group)])
                continue;
            drawn[size_t(group)] = true;
            for (TDrawObject* obj : members[size_t(group)])
                Draw(*obj, FClasses.Of(*obj), true);
        }
        size_t nextMember = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (nextMember < memberAt.size() && memberAt[nextMember] == i) {
                ++nextMember;
                continue;
            }
            Draw(*objects[i], FClasses.Of(*objects[i]), false);
        }
    }

private:
    const TCADCanvas& FCanvas;
    TCADRenderContext& FRC;
    const TViewportParams& FVP;
    const double FThreshold;
    const bool FSuspended;
    TContentClassifier FClasses;
    const TCADViewport* FViewport = nullptr;
    TViewportContentCounts* FCounts = nullptr;

    void Draw(TDrawObject& obj, const TContentClass& kind, bool inGroup)
    {
        if (FViewport != nullptr) {
            DrawInViewport(obj, kind);
            return;
        }
        const TLayer* layer = obj.GetLayer();
        if ((layer != nullptr && !layer->IsDrawable()) || obj.Hidden)
            return;
        if (FCanvas.RefEditFade > 0)
            FadePercent = obj.Faded ? FCanvas.RefEditFade : 0;
        if (FSuspended && (kind.Bits & ccCogoPoint))
            return;
        if (FCanvas.RetainedDrew(&obj))
            return;
        Isolated(obj, [&] {
            if ((kind.Bits & ccXLine) == 0 && DrawAsSpeck(obj, kind, inGroup))
                return;
            DrawWhole(obj);
        });
    }

    // The raster pre-pass of a viewport takes only tables and images; the
    // OpenGL pass draws the rest.
    void DrawInViewport(TDrawObject& obj, const TContentClass& kind)
    {
        if (FSuspended && (kind.Bits & ccViewportPrePass) == 0)
            return;
        const TLayer* layer = obj.GetLayer();
        if (layer != nullptr && !layer->IsDrawable()) {
            ++FCounts->SkipLayer;
            return;
        }
        if (obj.Hidden)
            return;
        if (layer != nullptr && !FViewport->FrozenLayers.empty() && FViewport->IsLayerFrozen(layer->Name())) {
            ++FCounts->SkipFrozen;
            return;
        }
        Isolated(obj, [&] {
            if (!FSuspended && (kind.Bits & ccXLine) == 0 && DrawAsSpeck(obj, kind, false)) {
                ++FCounts->Other;
                return;
            }
            DrawWhole(obj);
            CountDrawn(obj, kind);
        });
    }

    void CountDrawn(const TDrawObject& obj, const TContentClass& kind)
    {
        if (kind.Bits & ccCogoPoint) {
            if (FCounts->Points++ == 0 && obj.PointCount() > 0) {
                const TPoint at = WorldToScreen(obj.GetPoint(0), FVP);
                DebugLogFmt("VP", "First point drawn: pass=%d ObjColor=%d EffColor=%d ScreenX=%d ScreenY=%d",
                            FSuspended ? 1 : 0, obj.color, obj.GetEffectiveColor(), at.X, at.Y);
            }
        } else if (kind.CivilGroup == cdgSurfaces) {
            ++FCounts->Surfaces;
        } else {
            ++FCounts->Other;
        }
    }

    // One object's failure is logged and the pass goes on with the next.
    template <typename TDraw>
    void Isolated(const TDrawObject& obj, TDraw&& draw)
    {
        try {
            draw();
        } catch (const std::exception& error) {
            LogFailure(obj, error.what());
        } catch (...) {
            LogFailure(obj, "unknown exception");
        }
    }

    void LogFailure(const TDrawObject& obj, const char* message)
    {
        if (FViewport == nullptr) {
            DebugLogFmt("Draw", "entity draw failed %s: %s", ClassNameOf(typeid(obj)), message);
            return;
        }
        ++FCounts->Failed;
        DebugLogFmt("VP", "DRAW FAILED %s: %s", ClassNameOf(typeid(obj)), message);
    }

    // One pixel for an object smaller than the threshold both ways; an
    // object with no extent in one direction is never a speck.
    bool DrawAsSpeck(TDrawObject& obj, const TContentClass& kind, bool inGroup)
    {
        const TBoundingBox& box = obj.Bounds;
        const double width = std::fabs(FVP.ScaleX) * (box.Max.x - box.Min.x);
        const double height = std::fabs(FVP.ScaleY) * (box.Max.y - box.Min.y);
        if (!(width > 0.0 && height > 0.0 && width < FThreshold && height < FThreshold))
            return false;
        if ((kind.Bits & ccNeverSpeck) && (inGroup || (FCanvas.Is3DView && FViewport == nullptr)))
            return false;
        const TPoint centre =
            WorldToScreen(TPoint3D{(box.Min.x + box.Max.x) / 2.0, (box.Min.y + box.Max.y) / 2.0, 0.0}, FVP);
        FRC.SetPixel(centre.X, centre.Y, obj.GetEffectiveColor());
        return true;
    }

    // On a light background a white object draws black, also where its
    // drawing reads its own colour; the colour is put back however the
    // drawing ends.
    void DrawWhole(TDrawObject& obj)
    {
        if (!LightBackground || OwnColor(obj) != clWhite) {
            obj.DrawAnnotative(FRC, FVP);
            return;
        }
        struct TColorRestore {
            TDrawObject& Obj;
            int32_t Color;
            ~TColorRestore() { Obj.color = Color; }
        } restore{obj, obj.color};
        obj.color = clBlack;
        obj.DrawAnnotative(FRC, FVP);
    }
};

// Each paper-space viewport shows the model through it, its frame then drawn
// over the content; one viewport's failure leaves the others and its frame.
void DrawViewportsContent(TCADCanvas& master, TCADRenderContext& rc, const TViewportParams& paperParams,
                          const TDrawObjectRefList& objects, int32_t viewHeight)
{
    for (TDrawObject* obj : objects) {
        auto* viewport = dynamic_cast<TCADViewport*>(obj);
        if (viewport == nullptr)
            continue;
        try {
            master.RenderModelContentForViewport(rc, paperParams, viewport, viewHeight);
        } catch (const std::exception& error) {
            DebugLogFmt("Draw", "viewport content failed: %s", error.what());
        } catch (...) {
            DebugLogFmt("Draw", "viewport content failed: %s", "unknown exception");
        }
        if (!rc.IsSuspended())
            viewport->Draw(rc, paperParams);
    }
}

} // namespace

// Whether the drawing holds objects of the civil draw-order groups; a drawing
// without any is drawn in list order without sorting its objects.
bool TCADCanvas::HasCivilGroupObjects()
{
    for (TDocumentKind kind : {dkSurfaces, dkParcels, dkAlignments, dkSurveyPoints}) {
        if (!DocumentIndex->KindList(kind).empty())
            return true;
    }
    return false;
}

void TCADCanvas::QueryDrawingBox(TBoundingBox box, TDrawObjectRefList& list)
{
    list.clear();
    box.Min.z = -FarZ;
    box.Max.z = FarZ;
    SpatialIndex->Query(box, list);
    // The index answers in grid order; overlapping objects must draw in the
    // order of the drawing.
    const int32_t stamp = SpatialIndex->StampFound(list);
    FDrawOrder.SortByListOrder(*Objects, stamp, list);
    for (TDrawObject* xline : DocumentIndex->KindList(dkXLines)) {
        if (xline->QueryStamp != stamp) {
            xline->QueryStamp = stamp;
            list.push_back(xline);
        }
    }
}

void TCADCanvas::DrawViewportObjects(TCADRenderContext& rc, const TViewportParams& modelParams,
                                     const TCADViewport& viewport, const TDrawObjectRefList& objects,
                                     TViewportContentCounts& counts)
{
    // Paper is light: white model objects draw black whatever the model
    // view's background.
    TDrawStateScope drawState(true);
    FadePercent = 0;
    TContentPass pass(*this, rc, modelParams, SpeckThreshold(objects.size()));
    pass.ThroughViewport(viewport, counts);
    pass.DrawInListOrder(objects);
}

void TCADCanvas::BuildVisibleList(TDrawObjectRefList& list)
{
    list.clear();
    TContentClassifier classes;
    if (Is3DView) {
        const TDrawObjectRefList& xlines = DocumentIndex->KindList(dkXLines);
        list.reserve(size_t(Objects->Count()) + xlines.size());
        for (int32_t i = 0; i < Objects->Count(); ++i) {
            TDrawObject* obj = Objects->Get(i);
            if ((classes.Of(*obj).Bits & ccXLine) == 0)
                list.push_back(obj);
        }
        list.insert(list.end(), xlines.begin(), xlines.end());
    } else {
        TBoundingBox box;
        if (ExportQueryActive) {
            box.Min = TPoint3D{ExportQueryBox[0], ExportQueryBox[1], ExportQueryBox[2]};
            box.Max = TPoint3D{ExportQueryBox[3], ExportQueryBox[4], ExportQueryBox[5]};
        } else {
            ResetBox(box);
            for (const TPoint corner : {TPoint{0, 0}, TPoint{width(), 0}, TPoint{width(), height()}, TPoint{0, height()}})
                ExpandBox(box, ScreenToWorld(corner));
        }
        QueryDrawingBox(box, list);
    }

    ViewDepthMin = FarZ;
    ViewDepthMax = -FarZ;
    ViewDepthValid = false;
    bool wipeouts = false;
    for (const TDrawObject* obj : list) {
        const uint32_t bits = classes.Of(*obj).Bits;
        wipeouts = wipeouts || (bits & ccWipeout) != 0;
        if ((bits & ccDepthSource) == 0)
            continue;
        ViewDepthMin = std::min(ViewDepthMin, obj->Bounds.Min.z);
        ViewDepthMax = std::max(ViewDepthMax, obj->Bounds.Max.z);
        ViewDepthValid = true;
    }
    if (wipeouts) {
        std::stable_partition(list.begin(), list.end(),
                              [&classes](const TDrawObject* obj) { return (classes.Of(*obj).Bits & ccWipeout) == 0; });
    }
    if (ViewDepthValid && ViewDepthMax - ViewDepthMin < MinDepthRange) {
        ViewDepthMin -= MinDepthRange;
        ViewDepthMax += MinDepthRange;
    }
}

void TCADCanvas::DrawContent(TCADRenderContext& rc)
{
    TViewportParams vp;
    GetViewParams(vp);
    const double pixelScale = (std::fabs(vp.ScaleX) + std::fabs(vp.ScaleY)) / 2.0;
    rc.ViewScale = pixelScale;
    rc.ShowLineweights = EffectiveDrawingVars()->LwDisplay;
    rc.LineweightScale = MasterCanvas != nullptr ? pixelScale : 0.0;
    TDrawStateScope drawState(IsLightBackgroundColor(BackgroundColor()));

    TDrawObjectRefList ownList;
    const TDrawObjectRefList* objects = &VisibleObjects;
    if (!VisibleObjectsValid) {
        BuildVisibleList(ownList);
        objects = &ownList;
    }
    TContentPass pass(*this, rc, vp, SpeckThreshold(objects->size()));
    if (MasterCanvas == nullptr && CivilSettings && !CivilSettings->CivilDrawOrder.empty() && HasCivilGroupObjects())
        pass.DrawInCivilOrder(*objects, CivilSettings->CivilDrawOrder);
    else
        pass.DrawInListOrder(*objects);
    if (MasterCanvas != nullptr)
        DrawViewportsContent(*MasterCanvas, rc, vp, *objects, height());
}

} // namespace ordax
