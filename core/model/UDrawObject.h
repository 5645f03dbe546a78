#pragma once

// The base class of every drawing entity: the properties all entities share
// (style, identity, layer, extended data, annotation scales, vertices, bounds,
// area fill), the virtual protocol through which the canvas, commands, file
// readers and writers, undo records and picking treat entities alike, and the
// links through which an entity hears that one it depends on has changed.
//
// Ownership: the drawing's entity list, block definitions and undo records
// that hold removed entities own entities (TDrawObjectList, unique_ptr);
// layers, selections, index cells and command lists only refer to them.

#include "core/model/UGeometry.h"
#include "core/model/UHatchFill.h"
#include "core/model/UXData.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawingHost;
struct TCurveSeg;
class TCADRenderContext;
class TDXFWriter;
class TLayer;
class TLinetypeEntry;
class TLinetypeList;
class THatchPatternDef;
class TAnnoReps;
struct TAnnoRep;
class TDrawObject;
class TDrawPickCache;

// Colours: 24-bit RGB with red in the low byte, or one of these.
inline constexpr int32_t ColorByLayer = 0x1000000;
inline constexpr int32_t ColorByBlock = 0x2000000;

// Drawing state of the painting thread, set by the canvas before each paint.
// LightBackground: the view's background is light (white is drawn black).
extern thread_local bool LightBackground;
// 0..100: how far colours are blended towards the background; the canvas sets
// it per entity (the drawing's fade value for a Faded entity, else 0) and
// back to 0 after the pass.
extern thread_local int32_t FadePercent;

// The colour blended towards the background by FadePercent; ByLayer, ByBlock
// and other flagged values pass unchanged.
int32_t FadeColor(int32_t color);

// Entities that only refer (selections, layer object lists, command lists).
using TDrawObjectRefList = std::vector<TDrawObject*>;
// New entities handed to the caller, who owns them (the result of Explode).
using TDrawObjectArray = std::vector<std::unique_ptr<TDrawObject>>;

// Receives the two ends of a segment; true stops the walk.
using TSegmentCallback = std::function<bool(const TPoint3D&, const TPoint3D&)>;
// Maps a point to its image (TransformPoints).
using TPointMapping = std::function<TPoint3D(const TPoint3D&)>;

// How the canvas draws an entity.
class IDrawable {
public:
    // The whole drawing pipeline: annotation-scale visibility, pen, area fill,
    // pick recording, the entity's own drawing and its thickness.
    virtual void DrawAnnotative(TCADRenderContext& rc, const TViewportParams& vp) = 0;
    virtual void DrawHook(TCADRenderContext& rc, const TViewportParams& vp) = 0;

protected:
    ~IDrawable() = default;
};

// Selection protocol of an entity.
class ISelectable {
public:
    virtual bool GetSelected() const = 0;
    virtual void SetSelected(bool value) = 0;
    // Hit test of the entity's inside (its area, not its outline).
    virtual bool HitTest(const TPoint3D& worldPoint) = 0;
    virtual void DrawSelection(TCADRenderContext& rc) = 0;

protected:
    ~ISelectable() = default;
};

// Geometric edits of an entity.
class ITransformable {
public:
    virtual void Move(const TPoint3D& delta) = 0;
    virtual void Rotate(const TPoint3D& centre, double angle) = 0;
    virtual void Scale(const TPoint3D& centre, double factor) = 0;
    virtual void TransformBy(const TMatrix& matrix) = 0;

protected:
    ~ITransformable() = default;
};

class TDrawObject : public IDrawable, public ISelectable, public ITransformable {
public:
    explicit TDrawObject(TCADCanvas* canvas);
    TDrawObject(const TDrawObject&) = delete;
    TDrawObject& operator=(const TDrawObject&) = delete;
    virtual ~TDrawObject();

    // ---- Fields, named as the drawing file's entity attributes -------------
    std::string handle;                 // hexadecimal text
    int32_t color = ColorByLayer;
    TLineType lineType = ltByLayer;
    double ltScale = 1.0;               // see SetLinetypeScale
    double thickness = 0.0;             // extrusion along the extrusion normal
    int32_t lineWidth = LineweightByLayer;
    TDrawObject* ContainingInsert = nullptr; // the block reference drawing this entity
    bool Selected = false;
    bool Highlighted = false;
    bool Hidden = false;                // hidden by the hide and isolate commands
    bool Faded = false;
    bool Visible = true;
    bool IncludeInExtents = true;       // unbounded entities clear it: left out of the drawing extents
    TMatrix Matrix = IdentityMatrix;    // kept for entity kinds that use one
    std::string name;
    std::string description;
    int64_t tag = 0;
    int32_t QueryStamp = 0;             // last spatial-index query that returned it
    std::unique_ptr<TDrawPickCache> PickCache; // what the entity drew, for picking; made on first use
    std::string provider;
    std::string providerArgs;
    std::string customLt;               // linetype of the drawing's list; precedes lineType
    std::string ownerHandle;            // read through GetOwnerHandle
    TXDataLines xdata;
    int32_t Revision = 0;               // grows with every NotifyChanged
    bool HiddenByScale = false;         // no representation for the view's scale
    int32_t ChangeCount = 0;            // grows with every geometry change
    TPoint3DArray Points;               // writers of Points call RecalcBounds after
    TBoundingBox Bounds;                // box of Points
    TPointStyle PointStyle = psCrossCircle;
    double PointSize = 0.15;
    bool hatchVisible = false;
    double hatchAngle = 0.0;            // degrees
    int32_t hatchColor = ColorByLayer;
    std::string hatchPatternName = "SOLID";
    double hatchScale = 1.0;
    int32_t hatchBgColor = -1;          // -1: none
    uint8_t hatchTransparency = 255;    // fill alpha, 255 opaque
    bool hatchTranspByLayer = true;
    // The area fill's segments as last generated, with the keys they were
    // made for; any geometry change (ChangeCount) or key change misses them.
    struct TFillCache {
        THatchSegmentArray Segments;
        int32_t ChangeCount = -1;
        double Scale = 0.0;
        double Angle = 0.0;
        std::string Key;                // pattern name, "|solid" added for the solid stand-in
        int32_t IslandStyle = -2;
        bool Valid = false;
    };
    // Made by the first fill drawn: most objects never draw one, and a
    // large drawing would pay its size once per object.
    std::unique_ptr<TFillCache> FillCache;
    // The next fill is generated anew.
    void InvalidateFill()
    {
        if (FillCache)
            FillCache->Valid = false;
    }

    // ---- Virtual protocol ----------------------------------------------------
    void SetSelected(bool value) override;
    virtual std::string GetName() const;
    virtual void SetName(const std::string& value);
    virtual void Draw(TCADRenderContext& rc, const TViewportParams& vp) = 0;
    virtual bool GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const;
    virtual void DrawAnnoRep(int32_t index, TCADRenderContext& rc, const TViewportParams& vp);
    virtual double GetAnnoTextHeight() const;
    virtual void SetAnnoTextHeight(double value);
    virtual void SaveAnnoRep(TAnnoRep& rep) const;
    virtual void ApplyAnnoRep(const TAnnoRep& rep);
    void DrawHook(TCADRenderContext& rc, const TViewportParams& vp) override;
    virtual bool HitTestInterior(const TPoint3D& worldPoint);
    // Same class, geometry and base properties (see CopyPropertiesTo).
    virtual std::unique_ptr<TDrawObject> Clone() const = 0;
    void Move(const TPoint3D& delta) override;
    void Rotate(const TPoint3D& centre, double angle) override;
    void Scale(const TPoint3D& centre, double factor) override;
    void TransformBy(const TMatrix& matrix) override;
    virtual std::string GetTypeName() const = 0;
    virtual void WriteDXF(TDXFWriter& writer);
    virtual void GetGripPoints(TPoint3DArray& grips) const;
    virtual void MoveGripPoint(int32_t index, const TPoint3D& point);
    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual void GetOutlinePoints(TPoint3DArray& points) const;
    virtual std::string GetHintAt(const TPoint3D& worldPoint, double tolerance);
    virtual void GetOutlinePointsTol(TPoint3DArray& points, double tolerance) const;
    virtual bool ForEachSegmentInRect(const TBoundingBox& rect, const TSegmentCallback& callback);
    virtual bool GetFootprint(TPoint3DArray& points) const;
    // Appends the object as a chain of straight and bulged segments for
    // measuring along it (UCurveSampling); false when it is too short to
    // chain. The default chains the outline.
    virtual bool AppendCurveSegments(std::vector<TCurveSeg>& segs) const;
    // Whether measuring along the object comes back to its start.
    virtual bool IsChainClosed() const;
    virtual std::string GetDisplayTypeName() const;
    virtual bool IsLocked() const;
    virtual bool UsesPickCache() const;
    virtual void Explode(TDrawObjectArray& parts) const;
    virtual void GetHatchLoops(std::vector<TPoint3DArray>& loops) const;
    virtual int32_t GetHatchIslandStyle() const;
    virtual const THatchPatternDef* GetHatchPatternDef() const;
    virtual void WriteDXFXData(TDXFWriter& writer);
    virtual bool IsCustomObject() const;
    virtual void RecalcBounds();
    virtual void InvalidateCache();
    virtual void SaveState(std::ostream& stream);
    virtual void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle);
    virtual bool AllowsTransform() const;
    virtual bool IsPickableInside() const;
    virtual void AfterPointsEdited();
    virtual void LoadState(std::istream& stream);
    virtual void SourceChanged(TDrawObject* source);

    // ---- ISelectable ---------------------------------------------------------
    bool GetSelected() const override { return Selected; }
    // False while hidden by the annotation scale.
    bool HitTest(const TPoint3D& worldPoint) override;
    // Sets the selection pen (0xFF0000) and a white brush; draws nothing.
    void DrawSelection(TCADRenderContext& rc) override;

    bool HasExtrusionProfile() const;

    // ---- Drawing pipeline ------------------------------------------------------
    void DrawAnnotative(TCADRenderContext& rc, const TViewportParams& vp) final;
    // Pen, area fill and pick recording around Draw, then the thickness and
    // the selection hook.
    void DrawBase(TCADRenderContext& rc, const TViewportParams& vp);
    // Display colours: ByLayer resolved, faded; the pen's white turns black
    // on a light background, the fill's does not.
    int32_t GetEffectiveColor() const;
    int32_t GetEffectiveFillColor() const;
    // The effective lineweight in pixels as the context shows lineweights.
    int32_t GetPenWidth(const TCADRenderContext& rc) const;
    // The fill's pattern (null when none is found) with the scale and angle
    // to generate it at; measurement 0 imperial, 1 metric.
    const THatchPatternDef* ResolveFillPattern(int32_t measurement, double& scale, double& angle) const;
    // The top face and the extruded edges in a 3D view.
    void DrawThickness(TCADRenderContext& rc, const TViewportParams& vp);
    // The screen position of every vertex.
    void GetScreenPoints(TPointArray& points, const TViewportParams& vp) const;

    // ---- Properties ------------------------------------------------------------
    TCADCanvas* GetCanvas() const { return FCanvas; }
    // The drawing's services through the interface the canvas implements;
    // null while the object belongs to no canvas.
    TDrawingHost* GetHost() const;
    void SetCanvas(TCADCanvas* canvas) { FCanvas = canvas; }
    void SetHandle(const std::string& value) { handle = value; }
    // Clamped to 1e-4 .. 1e9.
    void SetLinetypeScale(double value);
    // "1F" when none is set.
    std::string GetOwnerHandle() const;
    void SetPointStyle(TPointStyle style, double size);
    // Stores the alpha and stops taking it from the layer.
    void SetHatchTransparency(uint8_t alpha);

    TLayer* GetLayer() const { return FLayer; }
    // Keeps the layer's Objects in step; a null layer only detaches.
    void SetLayer(TLayer* layer);

    // ---- Vertices --------------------------------------------------------------
    int32_t PointCount() const { return static_cast<int32_t>(Points.size()); }
    // (0,0,0) outside Points.
    TPoint3D GetPoint(int32_t index) const;
    // Nothing outside Points; otherwise recomputes the bounds and notifies.
    void SetPoint(int32_t index, const TPoint3D& point);
    // Grows Bounds by the point; no notification.
    void AddPoint(const TPoint3D& point);
    void ClearPoints();
    // Stores each point that differs from the vertex at its index (as far as
    // both reach), then AfterPointsEdited.
    void SetPoints(const TPoint3DArray& points);

    // ---- Style resolution --------------------------------------------------------
    TLineType GetEffectiveLineType() const;
    int32_t GetEffectiveLineWeight() const;
    // customLt, or the layer's customLt for a ByLayer entity.
    std::string GetLinetypeName() const;
    TLinetypeEntry* ResolveLinetype(const TLinetypeList* linetypes) const;
    TDashView GetDashPattern(const TLinetypeList* linetypes) const;
    uint8_t GetEffectiveFillTransparency() const;
    double GetLinetypeScaleFactor(const TViewportParams& vp) const;

    // Copies the shared properties (not handle, Points, Matrix, links, caches).
    void CopyPropertiesTo(TDrawObject& target) const;

    // ---- Extended data -------------------------------------------------------------
    void AddXData(int32_t code, const std::string& value);
    bool GetHyperlink(std::string& address, std::string& description, std::string& subLocation) const;
    void SetHyperlink(const std::string& address, const std::string& description,
                      const std::string& subLocation);
    void RemoveHyperlink();
    void WriteDXFLineweight(TDXFWriter& writer) const;

    // ---- Links -----------------------------------------------------------------------
    void AddDependency(TDrawObject* source);
    void RemoveDependency(TDrawObject* source);
    int32_t SourceCount() const { return static_cast<int32_t>(FSources.size()); }
    int32_t DependentCount() const { return static_cast<int32_t>(FDependents.size()); }
    // Null outside the list.
    TDrawObject* GetSource(int32_t index) const;
    TDrawObject* GetDependent(int32_t index) const;
    void NotifyChanged();
    void UnlinkDependencies();

    // ---- Annotation-scale representations -------------------------------------------
    bool IsAnnotative() const;
    TAnnoReps* GetAnnoReps() const { return FAnno.get(); }
    // Classes that keep a scale of their own (dimensions) extend it.
    virtual void MakeAnnotative(const std::string& scaleName, double factor);
    // -1 for an entity that is not annotative.
    int32_t AddAnnoScale(const std::string& scaleName, double factor);
    bool RemoveAnnoScale(const std::string& scaleName);
    void SelectAnnoRep(int32_t index);
    void SaveCurrentAnnoRep();
    void ApplyCurrentAnnoRep();
    void ClearAnnoReps();
    void SetAnnoReps(std::unique_ptr<TAnnoReps> reps);
    // As SetAnnoReps, then PaperHeight from the entity's text height.
    void AssignAnnoReps(std::unique_ptr<TAnnoReps> reps);
    // Makes the current representation unit scale for drawing on a sheet;
    // oldFactor receives the factor to restore.
    bool NormalizeAnnoRepScale(double& oldFactor);
    void RestoreAnnoRepScale(double factor);

private:
    // The layer keeps the object's place in its list here.
    friend class TLayer;

    TCADCanvas* FCanvas = nullptr;
    TLayer* FLayer = nullptr;
    size_t FLayerPosition = 0;
    TDrawObjectRefList FSources;
    TDrawObjectRefList FDependents;
    std::unique_ptr<TAnnoReps> FAnno;

    void TransformAnnoReps(const TMatrix& matrix, double rotationDegrees);
    void ApplyCurrentRepState();
    void DrawFill(TCADRenderContext& rc, const TViewportParams& vp);
    void DrawRecordingPicks(TCADRenderContext& rc, const TViewportParams& vp);
};

// Visits the segments of a point chain (closed: with the segment back to the
// first point) that are not wholly on one side of the rectangle in X or Y.
bool ForEachSegmentInRectHelper(const TPoint3DArray& points, bool closed, const TBoundingBox& rect,
                                const TSegmentCallback& callback);

// An owning list of entities: the drawing's list, a block definition's list.
class TDrawObjectList {
public:
    TDrawObjectList() = default;
    TDrawObjectList(const TDrawObjectList&) = delete;
    TDrawObjectList& operator=(const TDrawObjectList&) = delete;
    ~TDrawObjectList();

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Null outside the list.
    TDrawObject* Get(int32_t index) const;
    TDrawObject* operator[](int32_t index) const { return Get(index); }
    int32_t IndexOf(const TDrawObject* obj) const;
    bool Contains(const TDrawObject* obj) const { return IndexOf(obj) >= 0; }
    // The position of the added entity.
    int32_t Add(std::unique_ptr<TDrawObject> obj);
    // An index outside 0 .. Count appends.
    void Insert(int32_t index, std::unique_ptr<TDrawObject> obj);
    // Removes and frees; ignored outside the list.
    void Delete(int32_t index);
    // Removes without freeing: the caller owns the result (null when absent).
    std::unique_ptr<TDrawObject> Extract(int32_t index);
    std::unique_ptr<TDrawObject> Extract(const TDrawObject* obj);
    void Clear();
    void Reserve(int32_t count);
    // Takes out, in list order and without freeing, every entity the test
    // accepts; the others keep their order. One pass. With `positions`, the
    // index each taken entity had.
    std::vector<std::unique_ptr<TDrawObject>> ExtractIf(const std::function<bool(const TDrawObject*)>& test,
                                                        std::vector<int32_t>* positions = nullptr);
    // Puts entities back at the indexes they had before ExtractIf took them
    // (ascending); one pass. An index beyond the list appends.
    void InsertAtPositions(std::vector<std::unique_ptr<TDrawObject>> objects, const std::vector<int32_t>& positions);
    // Stable; `less` orders two entities.
    void Sort(const std::function<bool(const TDrawObject*, const TDrawObject*)>& less);
    TDrawObjectRefList Refs() const;

private:
    std::vector<std::unique_ptr<TDrawObject>> FItems;
};

} // namespace ordax
