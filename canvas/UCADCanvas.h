#pragma once

// One open drawing and its interactive OpenGL view in one widget: the
// document (objects, indexes, tables, style libraries, civil data, undo
// history) and the view state (window, camera, tool, snapping, overlays).
//
// The class is implemented in several files of this folder, one per concern:
//   UCADCanvas.cpp          construction, ownership, teardown, lifetime hooks
//   UCADCanvasProps.cpp     drafting variables and view properties
//   UCADCanvasTools.cpp     current tool and tool prompts, previews
//   UCADCanvasToolClicks.cpp clicks and rubber bands of the drawing tools
//   UCADCanvasPlacementClicks.cpp text, block reference and viewport clicks
//   UCADCanvasMapBackground.cpp the web-map background under the drawing
//   UCADCanvasNotify.cpp    inspector, command line, messages, selection events
//   UCADCanvasView.cpp      view parameter block, usable area, annotation
//                           scale, value formatting
//   UCADCanvasDocument.cpp  document services (index notifications, layers)
//   UCADCanvasDocumentIndex.cpp look-ups in the document index, extents
//   UCADCanvasObjects.cpp   adding, removing and erasing objects, undo
//                           groups, update and loading brackets, draw order
//   UCADCanvasPicking.cpp   pick tests, candidates, hover and cycling
//   UCADCanvasSelectionOps.cpp, UCADCanvasSelectionAreas.cpp
//                           selection operations, previews and areas
//   UCADCanvasPaint.cpp, UCADCanvasContentPass.cpp, UCADCanvasCursor.cpp
//                           painting
//   UCADCanvasMouse*.cpp, UCADCanvasKeyboard.cpp, UCADCanvasSnap.cpp,
//   UCADCanvasGripHits.cpp, UCADCanvasNavigate.cpp, UCADCanvasEdit.cpp
//                           mouse, keyboard, snapping, picking and tracking
// Each section below names the concern it belongs to; add declarations to the
// section of your concern.
//
// Ownership: the canvas owns its entities (through Objects, BlockList and the
// layouts) and every object created here; selections, visible lists, hover
// and drag lists only refer.

#include "canvas/UCADCanvasBillboards.h"
#include "canvas/UCADNavigationSettings.h"
#include "canvas/UCADInputTypes.h"
#include "canvas/UCoordinateInput.h"
#include "canvas/UDeferredSnap.h"
#include "canvas/URetainedStats.h"
#include "core/text/UGLBatchCache.h"
#include "canvas/UDrawOrderIndex.h"
#include "core/model/UDrawingHost.h"
#include "core/model/UGeometry.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADTracking.h"
#include "core/render/UGraphics.h"
#include "core/render/UNorthArrow.h"

#include <QOpenGLWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QEnterEvent;
class QFrame;
class QLineEdit;
class QImage;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QPainter;
class QTimer;

namespace ordax {

class TAECC_POINT;
class TAECPointStyleLibrary;
class TAECCPCSectionSheetStyleLibrary;
class TAlignmentStyleLibrary;
class TAssemblyLibrary;
class TCADBlock;
class TCADBlockList;
class TCADDimStyleLibrary;
class TCADDrawingVars;
class TCADMText;
class TCADMultileader;
class TCivilPoint;
class TCADTable;
class TCommand;
class TCommandLineLink;
class TCompositeCommand;
class TAECC_ALIGNMENT;
class TAECC_CORRIDOR;
class TAECC_GRADING;
class TAECC_SURFACE;
class TEntityStateCommand;
class TMTextInPlaceEditor;
class TCADLayout;
class TCADMaterialList;
class TCADScaleList;
class TCADTextStyleLibrary;
class TCADViewport;
class TCanvas;
class TCanvasCommandLine;
class TCanvasInspector;
class TCanvasRC;
class TCivilLabelStyleLibrary;
class TCivilSettings;
class TCivilSite;
class TCivilSiteList;
class TCorridorSectionStyleLibrary;
class TDescriptionKeySetLibrary;
class TDocumentIndex;
class TDrawObject;
class TDrawObjectList;
class TDroneSurveyLibrary;
class TGL3DRC;
class TGLBatchRenderer;
class TGLRC;
class TGradingCriteriaLibrary;
class TGradingGroupLibrary;
class TLayer;
class TLegendStyleLibrary;
class TLinetypeList;
class TMapSourceManager;
class TMLeaderStyleLibrary;
class TMultilineStyleLibrary;
class TObjectSpatialIndex;
class TParcelStyleLibrary;
class TProfileStyleLibrary;
class TSelectionManager;
class TSetPositionsCommand;
class TSurfaceStyleLibrary;
class TSurveyDatabase;
class TTableStyleLibrary;
class TTunnelSectionLineStyleLibrary;
class TUCSGizmo;
class TUcsState;
class TUcsTable;
class TUndoManager;
class TViewCube;
class TViewMapLayer;
struct GridSpacingResult;
struct TOsnapQuery;
struct TCoordInputContext;
struct TUcsFrame;
enum TUCSGizmoCorner : int32_t;
enum TViewCubeCorner : int32_t;

class TCADCanvas;

using TGraphicsColor = TColor;
// Entities that only refer (the same list type as the model's).
using TDrawObjectRefList = std::vector<TDrawObject*>;
using TCanvasRefList = TDrawObjectRefList; // the canvas's non-owning lists

// What one pass of model content through a paper-space viewport drew and left
// out.
struct TViewportContentCounts {
    int32_t Points = 0;     // COGO points
    int32_t Surfaces = 0;
    int32_t Other = 0;      // everything else drawn, dots included
    int32_t SkipLayer = 0;  // on a hidden or frozen layer
    int32_t SkipFrozen = 0; // on a layer frozen in the viewport
    int32_t Failed = 0;
};

// ---- Canvas events (called only when assigned) ------------------------------
using TCADMessageEvent =
    std::function<void(TCADCanvas& sender, const std::string& msg, TGraphicsColor msgColor, bool isPrompt)>;
using TCADProgressEvent = std::function<void(TCADCanvas& sender, int32_t percent, const std::string& msg)>;
using TObjectSelectionEvent = std::function<void(TCADCanvas& sender, const TDrawObjectRefList& objects)>;
using TDrawStateEvent = std::function<void(TCADCanvas& sender, TCanvasState newState)>;
using TViewportEvent = std::function<void(TCADCanvas& sender)>;
using TNotifyEvent = std::function<void(TCADCanvas& sender)>;
using TCanvasMouseEvent =
    std::function<void(TCADCanvas& sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y)>;
using TCanvasMouseMoveEvent = std::function<void(TCADCanvas& sender, TShiftState shift, int32_t x, int32_t y)>;
using TCanvasWheelEvent = std::function<bool(TCADCanvas& sender, TShiftState shift, int32_t wheelDelta,
                                             const TPoint& mousePos)>;
using TCanvasKeyEvent = std::function<void(TCADCanvas& sender, uint16_t& key, TShiftState shift)>;
using TCanvasKeyPressEvent = std::function<void(TCADCanvas& sender, char32_t& key)>;
using TObjectEvent = std::function<void(TCADCanvas& sender, TDrawObject* object)>;

enum TMTextEscapeAction : int32_t { meaCommit, meaCancel, meaContinue };
using TMTextEscapeEvent = std::function<void(TCADCanvas& sender, TMTextEscapeAction& action)>;

// ---- Painting events and records ----------------------------------------------
class TCADRenderContext;
// Drawing of the host into the raster pre-pass (RenderBitmap's canvas), under
// the OpenGL frame, with the frame's view parameter block.
using TPhantomPaintEvent = std::function<void(TCADCanvas& sender, TCanvas& canvas, const TViewportParams& vp)>;
// OpenGL drawing of the host in pixel coordinates (y down), over the frame.
using TGLOverlayEvent = std::function<void(TCADCanvas& sender)>;
// Camera angles in degrees.
struct TViewAngles {
    double Azimuth = 0.0;
    double Elevation = 0.0;
};

// Builds the temporary object a command's rubber band shows for the cursor
// point; the object stays owned by the command.
using TPreviewCallback = std::function<TDrawObject*(const TPoint3D& cursor)>;
// Receivers of the point-pick and boundary-pick requests.
using TPickPointEvent = std::function<void(TCADCanvas& sender, const TPoint3D& p, bool cancelled)>;
using TBoundaryEvent = std::function<void(TCADCanvas& sender, const TPoint3DArray& points)>;

// Parameters of the next table placement.
struct TTableInsertParams {
    std::string TableStyle;
    bool ByWindow = false;
    int32_t Columns = 5;
    int32_t DataRows = 1;
    int32_t DataRowHeight = 1;
    double ColumnWidth = 63.5;
    std::string TitleCellStyle = "Title";
    std::string HeaderCellStyle = "Header";
    std::string DataCellStyle = "Data";
};

// Process-wide hook of the main window: edits the parameters of the next
// table; false cancels the table tool.
using TTableInsertDialogHook = std::function<bool(TCADCanvas& canvas, TTableInsertParams& params)>;
extern TTableInsertDialogHook TableInsertDialog;

// The key and fill lights a new canvas starts with.
TLightArray DefaultLights();

// ---- Input: process-wide hooks and navigation settings ----------------------
// Filled once by the host at start-up; empty until then.
// Shows the object-snap menu at a screen position (Shift+right while pointing).
using TSnapMenuHook = std::function<void(TCADCanvas& canvas, const TPoint& screenPos)>;
// Opens an editor for a double-clicked object; true when it did.
using TObjectDoubleClickHook = std::function<bool(TCADCanvas& canvas, TDrawObject* object)>;
extern TSnapMenuHook SnapMenuHook;
// Where the selection cycling list appears.
struct TCyclingListPlacement {
    bool StaticLocation = false; // at the list's last position
    int32_t Quadrant = 0;
    int32_t Distance = 25;       // pixels from the cursor
    bool TitleBar = true;
};
// Shows the selection cycling list at a screen position and answers the
// chosen object, null when cancelled; OnHover is called with the object under
// the list's cursor. The dialogs install it; the canvas offers a plain menu
// while it is empty.
using TSelectionCyclingListHook = std::function<TDrawObject*(
    TCADCanvas& canvas, const TPoint& screenPos, const TDrawObjectRefList& candidates,
    const std::function<void(TDrawObject*)>& onHover, const TCyclingListPlacement& placement)>;
extern TSelectionCyclingListHook ShowSelectionCyclingList;
extern TObjectDoubleClickHook InsertDoubleClickHook;
extern TObjectDoubleClickHook LegendDoubleClickHook;
// UCSSELECTMODE, shared by every canvas: 1 (the start value) lets the UCS
// icon be selected and show its grips, 0 does not.
int32_t GetUcsSelectMode();
void SetUcsSelectMode(int32_t value);


// What the pick test makes of an object under the pick box: the first three
// are hits, pvArea and pvExtentArea weak ones.
enum TPickVerdict : int32_t {
    pvLinework,     // visible linework under the pick box
    pvArea,         // inside the object's closed outline
    pvExtentArea,   // inside the object's footprint
    pvLayerOff,
    pvLayerLocked,
    pvHidden,
    pvNotVisible,
    pvAnnoHidden,
    pvBBoxRejected,
    pvNotHit
};

// One pick's point, tolerance and view, and what its segment tests met.
struct TPickProbe {
    TPoint ScreenPoint;
    int32_t Tolerance = 0;
    int32_t Tolerance2 = 0;
    TViewportParams Params;
    TBoundingBox WorldBox;
    bool Hit = false;
    int64_t Best2 = -1; // smallest squared pixel distance met, -1 for none
    // Squared pixel distance from the pick point to the world segment;
    // sets Hit and answers true within the tolerance.
    bool TestSegment(const TPoint3D& a, const TPoint3D& b);
    void Reset()
    {
        Hit = false;
        Best2 = -1;
    }
};

// A class test of the pick filters: IsObjectOf<T> for a class T.
using TObjectClass = bool (*)(const TDrawObject*);
using TObjectClassArray = std::vector<TObjectClass>;
template <class T>
bool IsObjectOf(const TDrawObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}
using TObjectFilter = std::function<bool(TDrawObject*)>;

class TCADCanvas : public QOpenGLWidget, public IModelObjectSource, public TDrawingHost {
    Q_OBJECT

public:
    // ======================================================================
    // Construction and owned state
    // ======================================================================
    explicit TCADCanvas(QWidget* owner = nullptr);
    ~TCADCanvas() override;
    TCADCanvas(const TCADCanvas&) = delete;
    TCADCanvas& operator=(const TCADCanvas&) = delete;

    // Owned document objects. Entities are freed only through Objects,
    // BlockList and Layouts.
    std::unique_ptr<TDrawObjectList> Objects;
    std::unique_ptr<TSelectionManager> Selection;
    std::unique_ptr<TObjectSpatialIndex> SpatialIndex;
    std::unique_ptr<TDocumentIndex> DocumentIndex;
    TDrawObjectRefList VisibleObjects; // refers only
    bool VisibleObjectsValid = false;
    std::unique_ptr<TCADDrawingVars> DrawingVars;

    std::unique_ptr<TAECPointStyleLibrary> PointStyleLibrary;
    std::unique_ptr<TCADTextStyleLibrary> TextStyleLibrary;
    std::unique_ptr<TMultilineStyleLibrary> MultilineStyleLibrary;
    std::unique_ptr<TCADDimStyleLibrary> DimStyleLibrary;
    std::unique_ptr<TTableStyleLibrary> TableStyleLibrary;
    std::unique_ptr<TLegendStyleLibrary> LegendStyleLibrary;
    std::unique_ptr<TMLeaderStyleLibrary> MLeaderStyleLibrary;
    std::unique_ptr<TSurfaceStyleLibrary> SurfaceStyleLibrary;
    std::unique_ptr<TAlignmentStyleLibrary> AlignmentStyleLibrary; // also the alignment label styles
    std::unique_ptr<TProfileStyleLibrary> ProfileStyleLibrary;
    std::unique_ptr<TCivilLabelStyleLibrary> CivilLabelStyleLibrary;
    std::unique_ptr<TTunnelSectionLineStyleLibrary> TunnelSectionLineStyleLibrary;
    std::unique_ptr<TAECCPCSectionSheetStyleLibrary> PCSectionSheetStyleLibrary;
    std::unique_ptr<TCorridorSectionStyleLibrary> CorridorSectionStyleLibrary;
    std::unique_ptr<TParcelStyleLibrary> ParcelStyleLibrary;
    std::unique_ptr<TDescriptionKeySetLibrary> DescriptionKeySets;
    std::unique_ptr<TAssemblyLibrary> AssemblyLibrary;
    std::unique_ptr<TGradingCriteriaLibrary> GradingCriteriaLibrary;
    std::unique_ptr<TGradingGroupLibrary> GradingGroupLibrary;
    TAlignmentStyleLibrary* AlignmentLabelStyleLibrary() const { return AlignmentStyleLibrary.get(); }

    std::unique_ptr<TCADScaleList> ScaleList;
    std::unique_ptr<TSurveyDatabase> SurveyDatabase;
    std::unique_ptr<TDroneSurveyLibrary> DroneSurvey;
    std::unique_ptr<TCivilSiteList> SiteList;
    std::unique_ptr<TCivilSettings> CivilSettings;
    std::unique_ptr<TUndoManager> UndoManager;
    std::unique_ptr<QTimer> RepaintTimer; // 66 ms, single shot use
    std::unique_ptr<TCADBlockList> BlockList;
    // Block names to definitions; rebuilt from BlockList on first use while dirty.
    std::map<std::string, TCADBlock*, TAsciiCaseLess> BlockNameIndex;
    bool BlockNameIndexDirty = true;
    std::vector<std::unique_ptr<TCADLayout>> Layouts;
    // The paper-space canvases of layouts made by AddLayout.
    std::vector<std::unique_ptr<TCADCanvas>> PaperCanvases;
    std::unique_ptr<TUcsState> UcsState;
    std::unique_ptr<TUcsTable> UcsTable;
    std::unique_ptr<TUCSGizmo> UCSGizmo;
    std::unique_ptr<TViewCube> ViewCube;
    std::unique_ptr<TCADMaterialList> Materials;
    std::unique_ptr<TGLRC> GLRenderContext;
    std::unique_ptr<TGL3DRC> GL3DRenderContext; // made on first entry into the 3D view
    std::unique_ptr<QImage> RenderBitmap;       // Format_ARGB32
    std::unique_ptr<QImage> RulerBitmap;        // Format_ARGB32
    // The raster target's painter is inactive between frames; painting begins
    // it on RenderBitmap and ends it before the bitmap changes.
    std::unique_ptr<QPainter> RenderPainter;
    std::unique_ptr<TCanvas> RenderCanvas;
    std::unique_ptr<TCanvasRC> CanvasRenderContext; // draws through RenderCanvas
    std::unique_ptr<TViewMapLayer> MapLayer;        // null until a map source is set
    TBillboardGroupArray BillboardGroups; // labels of the shaded camera view
    // Pixels all label pictures together may hold (four bytes each); labels
    // beyond it show no picture, so a drawing full of large text cannot
    // exhaust memory.
    int64_t BillboardBudgetPixels = int64_t(64) * 1024 * 1024;

    // References, not owned.
    TCADCanvas* MasterCanvas = nullptr; // the model canvas of a layout canvas
    TCADLayout* ActiveLayout = nullptr;
    TCanvasInspector* ObjectInspector() const { return FObjectInspector; }
    TCanvasCommandLine* CommandLine() const { return FCommandLine; }
    std::unique_ptr<TCommandLineLink> CommandLineHelper; // exists while a command line is attached

    TTableInsertParams TableInsertParams;
    TViewportParams View;   // world window and scales; zoom and pan keep it fitted
    // Shows that world window (fitted to the view's shape) and repaints.
    void SetViewWindow(double left, double right, double bottom, double top);
    TCADCamera Camera;
    bool Is3DView = false;
    double ZoomFactor = 1.1;
    double FlySpeed = 1.0;
    double FlyFastFactor = 4.0;
    TLightArray Lights;
    bool SunEnabled = false;
    int32_t SunYear = 2026;
    int32_t SunMonth = 6;
    int32_t SunDay = 21;
    double SunHour = 12.0;
    double SunLatitude = 38.0;
    double SunLongitude = 23.7;
    double PendingMTextWidth = 10.0;
    int32_t ElevationLegendCorner = 3; // bottom right

    // Retained GL geometry switches and tunables.
    bool RetainedGeometry = false;
    int32_t RetainedBudgetMB = 1024;
    float RetainedPointSize = 2.0f;
    float RetainedPointDensity = 1.0f;
    float RetainedEdgeFacePx = 3.0f;
    bool GL3Ready = false;           // GL3DRenderContext runs on this widget's context
    bool RetainedDirty = true;       // rebuild the whole batch cache before the next retained draw
    bool RetainedInUse = false;      // the batches drew this frame; valid during the content pass
    bool RetainedOverBudget = false; // stays off until switched on again or the drawing reloads
    bool ObjectsIsolated = false;    // the batches do not know hidden objects
    std::unique_ptr<TGLBatchCache> BatchCache;
    std::unique_ptr<TGLBatchRenderer> BatchRenderer;
    TRetainedStats RetainedStats;
    // The model-space objects the batch cache groups.
    const TDrawObjectList* ModelObjectList() const override { return Objects.get(); }
    // Whether the content pass leaves the object to the retained batches.
    bool RetainedDrew(const TDrawObject* obj) const;
    // Switching on marks the batches for a rebuild, lets them try again
    // after a budget overflow and starts the 3D renderer; unchanged does
    // nothing (UCADCanvasRetained.cpp).
    void SetRetainedGeometry(bool on);
    // Buckets and the objects in them after the dirty ones were rebuilt;
    // both 0 while retained geometry is off.
    void GetRetainedStats(int32_t& buckets, int32_t& members);
    // The level-of-detail tunables; the budget is held within 64..8192 MB.
    void SetEdgeFacePx(float value);
    void SetPointDensity(float value);
    void SetPointSize(float value);
    void SetRetainedBudget(int32_t megabytes);
    static constexpr int32_t MinRetainedBudgetMB = 64;
    static constexpr int32_t MaxRetainedBudgetMB = 8192;
    // The cache compares its objects' change counters again (after undo,
    // redo and commands that edit many objects).
    void RefreshRetainedBatches();
    // The cache emptied and rebuilt at the next retained frame (a drawing
    // was loaded or cleared); clears the budget overflow.
    void ResetRetained();
    // What the last retained frame stored, with the budget state and the
    // visual style's name, for the diagnostics command.
    struct TRetainedDiagnostics {
        TRetainedStats Stats;
        bool ColourAttribute = false; // the colour attribute was found at the last probe
        bool BatchDisabled = false;
        std::string VisualStyleName;
    };
    TRetainedDiagnostics GetRetainedDiagnostics() const;
    // "Wireframe", "HiddenLine", "Flat", "Gouraud", "ShadedEdges",
    // "Realistic" for 0..4 and 6; "?" for any other index.
    static std::string VisualStyleName(int32_t index);
    // The renderer samples the colour attribute at the next retained frame.
    void ArmColourProbe();
    // The first object the batch cache accepts, searched in the document
    // index's lists of mesh providers (faces, meshes, solids), lines and
    // polylines, then in Objects.
    struct TRetainedSample {
        TDrawObject* Object = nullptr;
        std::string TypeName;
        TGraphicsColor Colour = 0;
        TGraphicsColor EffectiveColour = 0;
        uint32_t Rgb = 0;
        std::string LayerName;
        TGraphicsColor LayerColour = 0;
    };
    bool GetSampleRetainedObject(TRetainedSample& sample);
    // An object under a grip drag, or the selection under a press-and-drag
    // move, is drawn live rather than from the retained batches until the
    // drag ends and it goes back to its batch.
    void MarkObjectDynamic(TDrawObject* obj);
    void EndObjectDynamic(TDrawObject* obj);
    void HideSelectionFromBatches();
    void ShowSelectionInBatches();
    // Makes GL3DRenderContext run on this widget's context once the widget
    // has one; the renderer is freed again when that fails, and the reason
    // stays in GetRenderer3DError.
    void EnsureRenderer3D();
    bool InitRenderer3D();
    const std::string& GetRenderer3DError() const { return FRenderer3DError; }
    // Hands the renderer the level-of-detail tunables and the budget.
    void ApplyRetainedSettings();

    // Lifetime state of the GL window.
    bool GLContextUsable = false; // the context passed the start-up check
    bool GLInitialised = false;
    bool HandleDestroying = false; // never cleared once set
    bool RepaintPending = false;
    bool NudgeQueued = false;
    bool NudgeInProgress = false;
    uint32_t BackgroundTexture = 0;
    uint32_t RulerTexture = 0;
    uint32_t MapTexture = 0;

    // Replaces MapLayer by a layer of the manager (null: none).
    void SetMapSourceManager(TMapSourceManager* manager);
    // Tells the host and the map layer that the view window changed.
    void ViewportChanged();
    // The drawing variables' layers (the same type as TLayerList).
    std::vector<std::unique_ptr<TLayer>>& GetLayers() const;
    TLayer* GetCurrentLayer() const;
    std::string GetCurrentMultilineStyle() const;
    void SetCurrentMultilineStyle(const std::string& name);
    // Refreshes the bounds (and, when asked, the caches) of every object;
    // lists of 2000 objects or more in parallel.
    static void RecalcAllBounds(const TDrawObjectRefList& list, bool invalidateCaches);
    static void RecalcAllBounds(const TDrawObjectList* list, bool invalidateCaches);
    // Copies the current dimension style's variables into the drawing variables.
    void ApplyCurrentDimStyle();
    // The window goes: no painting or queued work from now on, and the GL
    // resources are released.
    void DestroyHandle();

    // Shared with the master canvas on a layout canvas.
    TCADTextStyleLibrary* EffectiveTextStyles() const override;
    TCADDimStyleLibrary* EffectiveDimStyles() const override;
    TLegendStyleLibrary* EffectiveLegendStyles() const;
    TMLeaderStyleLibrary* EffectiveMLeaderStyles() const;
    std::string EffectiveMLeaderStyleName() const;
    TCADDrawingVars* EffectiveDrawingVars() const override;
    // The block definition of that name (ASCII case ignored) in this canvas's
    // own block table; null when there is none.
    TCADBlock* FindBlock(const std::string& blockName) const override;
    TDrawingHost* MasterHost() const override { return MasterCanvas; }
    TCADDrawingVars* OwnDrawingVars() const override { return DrawingVars.get(); }
    TSurveyDatabase* GetSurveyDatabase() const override { return SurveyDatabase.get(); }

    // ======================================================================
    // Document services
    // ======================================================================
    TLayer* FindLayer(const std::string& name) const;
    TLayer* EnsureLayer(const std::string& name);
    // The name is trimmed and an empty one means "Site 1"; the site is made
    // when the drawing has none of that name.
    TCivilSite* EnsureSite(const std::string& name);
    // The layer that DimLayer names (letter case ignored), else the current
    // layer.
    TLayer* DimensionLayer() const;
    // "Defpoints", made (white, not plotted) when missing.
    TLayer* EnsureDefpointsLayer();
    // The current dimension style applied to the dimension under
    // construction; nothing for other objects.
    void ApplyDimStyleToToolObject();
    void EnsureReferencedLinetypes();
    // A current dimension style that the library holds: "ISO-25" made when
    // the library is empty (or, forced, when that is the name asked for),
    // else "Standard", else the first style; the drawing variables then take
    // the style's values.
    void EnsureDefaultDimStyle(bool force);
    void SetMasterCanvas(TCADCanvas* master);
    // Appends a layout of that name with a paper-space canvas of its own
    // (UCADCanvasLayouts.cpp).
    TCADLayout* AddLayout(const std::string& name);
    void LeaveView3D();

    // ======================================================================
    // Document index queries, drawing extents and the last point
    // (UCADCanvasDocumentIndex.cpp)
    // ======================================================================
    // The add, remove and load operations keep the index current with these.
    void IndexAddHandle(TDrawObject* object);
    void IndexRemoveHandle(TDrawObject* object);
    void RebuildHandleIndex();
    void IndexAddToKindLists(TDrawObject* object);
    void IndexRemoveFromKindLists(TDrawObject* object);
    // Refills the kind lists from Objects and clears the dirty mark.
    void RebuildKindLists();
    void InvalidateExtents();
    // Null for an empty or unknown handle.
    TDrawObject* FindObjectByHandle(const std::string& handle) const;
    // The kind lists, rebuilt first when marked dirty; they belong to the
    // index and are valid until the next change of the drawing.
    const TDrawObjectRefList& GetMeshSources();
    const TDrawObjectRefList& GetEdgeSources();
    const TDrawObjectRefList& GetSurfaces();
    const TDrawObjectRefList& GetAlignments();
    const TDrawObjectRefList& GetCorridors();
    const TDrawObjectRefList& GetPointClouds();
    const TDrawObjectRefList& GetParcels();
    const TDrawObjectRefList& GetGradings();
    const TDrawObjectRefList& GetFeatureLines();
    const TDrawObjectRefList& GetCogoPoints() override;
    const TDrawObjectRefList& GetCulverts();
    const TDrawObjectRefList& GetXLines();
    const TDrawObjectRefList& GetPoints();
    const TDrawObjectRefList& GetPolylines();
    const TDrawObjectRefList& GetProfileViews();
    const TDrawObjectRefList& GetSectionViews();
    const TDrawObjectRefList& GetSectionSheets();
    const TDrawObjectRefList& GetInserts();
    const TDrawObjectRefList& GetLines();
    const TDrawObjectRefList& GetCircles();
    const TDrawObjectRefList& GetArcs();
    const TDrawObjectRefList& GetPointCloudSections();
    const TDrawObjectRefList& GetViewports();
    const TDrawObjectRefList& GetTexts();
    TAECC_SURFACE* FindSurfaceByName(const std::string& name);
    TAECC_ALIGNMENT* FindAlignmentByName(const std::string& name);
    TAECC_CORRIDOR* FindCorridorByName(const std::string& name);
    TAECC_GRADING* FindGradingByName(const std::string& name);
    TDrawObject* FindCivilObjectByName(const std::string& name);
    // The first corridor whose alignment name matches (ASCII case ignored).
    TAECC_CORRIDOR* FindCorridorByAlignment(const std::string& alignmentName);
    // Null for 0.
    TDrawObject* FindPointCloudByHandleNumber(int64_t number);
    // False, with an empty box, when no visible object has bounds.
    bool GetDrawingExtents(TBoundingBox& box) const;
    void SetLastPoint(const TPoint3D& p);
    TPoint3D LastPoint;
    bool LastPointValid = false;

    // ======================================================================
    // Picking (UCADCanvasPicking.cpp)
    // ======================================================================
    // PickBox scaled to the screen's DPI, at least 1.
    int32_t PickTolerance() const;
    static int32_t PickToleranceAt(int32_t pickBox, int32_t dpi);
    // The world box of the square pick box about the screen point.
    TBoundingBox ScreenBoxToWorld(const TPoint& screenPoint, int32_t radius) const;
    // Candidates of the spatial index, then the construction lines it did
    // not return; each query empties the list first.
    void QueryAtScreen(const TPoint& screenPoint, int32_t radius, TDrawObjectRefList* list);
    void QueryAtWorld(const TPoint3D& point, double radius, TDrawObjectRefList* list);
    void QueryBox(const TBoundingBox& box, TDrawObjectRefList* list);
    // Distance: pixels to the nearest linework tested for pvNotHit, else -1.
    TPickVerdict PickTest(TDrawObject* object, TPickProbe& probe, double& distance);
    void CollectObjectsAtScreen(const TPoint& screenPoint, int32_t tolerance, TDrawObjectRefList* list,
                                const TObjectClassArray& classes, int32_t classHigh, const TObjectFilter& filter,
                                bool usePromptFilter);
    void CollectAllAtScreen(const TPoint& screenPoint, int32_t tolerance, TDrawObjectRefList* list);
    TDrawObject* FirstObjectAtScreen(const TPoint& screenPoint, int32_t tolerance,
                                     const TDrawObject* exclude = nullptr,
                                     const TDrawObjectRefList* excludeList = nullptr);
    TDrawObject* FindObjectAtScreen(const TPoint& screenPoint, int32_t aperture,
                                    const TObjectClassArray& classes = {}, int32_t classHigh = -1,
                                    const TObjectFilter& filter = {});
    // Drawable layer, not locked, not hidden, visible, shown at the current
    // annotation scale.
    bool IsObjectEditable(const TDrawObject* object) const;
    TDrawObject* CorridorOwner(const TDrawObject* object) const;
    TDrawObject* PickTarget(TDrawObject* object) const;
    bool IsSelectionLockedObject(const TDrawObject* object) const;
    // The number of objects taken out of the selection.
    int32_t DeselectLockedObjects();
    // The prompt filter of object prompts.
    void SetPickFilter(const TObjectClassArray& classes, int32_t classHigh, const TObjectFilter& filter,
                       const std::string& message);
    void ClearPickFilter();
    bool PassesPickFilter(const TDrawObject* object) const;
    // True, after reporting the filter's message in red, when the active
    // filter refuses the object.
    bool RejectByPickFilter(const TDrawObject* object);
    // Hover candidates under the idle cursor and cycling through them.
    void UpdateHoverCandidates(const TPoint& screenPoint);
    bool CycleHoverCandidate();
    TDrawObject* CurrentHoverCandidate(const TPoint& screenPoint) const;
    bool WouldShowCyclingList(const TPoint& screenPoint);
    bool ShowCyclingListAt(const TPoint& screenPoint, bool shift);
    // SELECTIONCYCLING (-2..2), shared by every canvas; readers use its
    // magnitude: 0 off, 1 badge only, 2 badge and list.
    int32_t SelectionCycling() const;
    void SetSelectionCycling(int32_t value);
    // One line per object near the point: why it was or was not picked.
    void ExplainPick(const TPoint& screenPoint, int32_t tolerance, std::vector<std::string>& lines);
    void RequestEditCulvert(TDrawObject* object);
    // The answer to every pick while set, whatever lies under the cursor.
    TDrawObject* ForcedPick = nullptr;
    // Picks take the topmost candidate: no hover preference, no cycling list.
    bool PickTyped = false;
    // Corridor parts pick themselves rather than their corridor.
    bool PickParts = false;
    // Objects on locked layers pass the pre-verdict while set.
    bool IncludeLocked = false;
    bool PickFilterActive = false;
    TObjectClassArray PickFilterClasses;
    TObjectFilter PickFilterCallback;
    std::string PickFilterMessage;
    TCanvasRefList HoverCandidates; // refer only
    int32_t HoverCountShown = 0;
    int32_t HoverIndex = 0;
    TPoint HoverPoint{-100000, -100000};
    TPoint HoverUpdatePoint{-100000, -100000};
    // The object the cycling list's cursor is over.
    TDrawObject* ForcedHighlight = nullptr;
    // The grip the property inspector marks while it walks an object's
    // vertices; -1 for none.
    TDrawObject* HighlightedObject = nullptr;
    int32_t HighlightedVertex = -1;

    // ======================================================================
    // Selection preview and selection areas (UCADCanvasSelectionAreas.cpp;
    // drawing in UCADCanvasSelectionDraw.cpp)
    // ======================================================================
    bool IsSelectionPreviewOn(bool atPrompt) const;
    bool ExcludedByPreviewFilter(const TDrawObject* object) const;
    // The area an object selection prompt shows while the user drags or adds
    // points: mode 0 window, 1 crossing, 2 fence; a rectangle by two corners.
    void SetSelectionArea(const std::vector<TPoint>& points, int32_t mode, bool isRectangle);
    void ClearSelectionArea();
    void RectanglePreview(const TPoint& p1, const TPoint& p2, bool crossing);
    void ShapePreview(const std::vector<TPoint>& points, int32_t mode);
    void ClearPreview();
    TBoundingBox ScreenRectToWorldBox(const TPoint& p1, const TPoint& p2) const;
    bool IsInSelectionRect(const TDrawObject* object, const TBoundingBox& box, bool crossing) const;
    bool IsInSelectionPolygon(const TDrawObject* object, const TPoint3DArray& polygon, int32_t mode,
                              const TBoundingBox& polygonBox) const;
    void SelectByPolygon(const TPoint3DArray& worldPolygon, int32_t mode, bool remove);
    void SelectGroupMembers(TDrawObject* object);
    void EndLassoDrag(bool remove);
    TCanvasRefList PreviewObjects; // refer only
    std::string PreviewKey;
    std::vector<TPoint> PromptAreaPoints;
    int32_t PromptAreaMode = 0;
    bool PromptAreaIsRectangle = false;

    // ======================================================================
    // Selection operations (UCADCanvasSelectionOps.cpp)
    // ======================================================================
    // Rect in client pixels; Shift is the gesture's modifier.
    void SelectInRect(const TRect& rect, bool crossing, bool shift);
    bool PickAt(const TPoint& screenPoint, bool shift);
    void SelectPicked(TDrawObject* object, bool shift);
    // Objects that are not in this drawing are ignored.
    void SelectObject(TDrawObject* object);
    void DeselectObject(TDrawObject* object);
    void ClearSelection();
    void SelectAll();
    const TDrawObjectRefList& SelectedObjects() const;
    bool IsPointOnSelection(const TPoint3D& point);
    // Makes no undo record; the caller records the move.
    void MoveSelectionBy(const TPoint3D& delta);
    void HideObjects(const TCanvasRefList& objects, bool isolate);
    // The number of objects shown again.
    int32_t UnisolateObjects();
    // The last selection window (world box and crossing) and how many there were.
    TBoundingBox LastSelectionWindow;
    bool LastSelectionCrossing = false;
    int32_t SelectionWindowCount = 0;

    // ======================================================================
    // Adding, removing and erasing objects; undo groups; update and loading
    // brackets; draw order (UCADCanvasObjects.cpp)
    // ======================================================================
    // The canvas owns the object from then on; null is ignored.
    TDrawObject* AddObject(std::unique_ptr<TDrawObject> object);
    // As AddObject without an undo record of its own (inside a group the
    // group still gets one).
    TDrawObject* AddObjectWithoutUndo(std::unique_ptr<TDrawObject> object);
    void RemoveObject(TDrawObject* object);
    void RemoveObjectForgettingUndo(TDrawObject* object);
    // Frees every object of the list in one pass over the drawing, without
    // undo records.
    void RemoveObjects(const TDrawObjectRefList& objects);
    // Takes the objects out of the drawing in one pass with one undo record:
    // into the open undo group, else onto the undo list. The record's push
    // serial; 0 inside a group or for none.
    int64_t RemoveObjectsAsOneStep(const TCanvasRefList& objects);
    // Takes the object out of the drawing, not freeing it: the record that
    // owns it while it is out, for the caller to record. Null when the
    // object is not in the drawing.
    std::unique_ptr<TCommand> TakeOutObject(TDrawObject* object);
    void EraseSelected();
    // Groups do not nest: a second Begin is ignored, the first End closes.
    void BeginUndoGroup(const std::string& description);
    // Before an object changes inside a group: its state before the first change.
    void RecordEntityState(TDrawObject* object);
    // The push serial of the group's record; 0 when the group stayed empty
    // (or none was open), so that a command knows whether it left a record.
    int64_t EndUndoGroup();
    bool UndoGroupOpen() const { return FUndoGroup != nullptr; }
    void BeginUpdate();
    void EndUpdate();
    void RedrawView();
    void NotifyModified();
    void BeginLoading();
    void ReserveObjects(int32_t count);
    void EndLoading();
    // Before another drawing is loaded: the objects, blocks, layouts,
    // drawing variables and tables, the history and the template description
    // go; only layer "0" and the built-in linetype stay.
    void ResetDocument();
    bool Loading() const { return FLoading; }
    // The next handle text; the counter counts on first.
    std::string NextHandle();
    void SyncHandleCounter();
    void Undo();
    void Redo();
    void MoveToTop(TDrawObject* object);
    void MoveToBottom(TDrawObject* object);
    void BringSelectionToFront();
    void SendSelectionToBack();
    void PlaceObjectAbove(TDrawObject* object, TDrawObject* other);
    void PlaceObjectBelow(TDrawObject* object, TDrawObject* other);
    void DuplicateSelection();
    void InvalidateBlockInserts(const std::string& blockName);
    int64_t HandleCounter = 0x7FFF; // the last handle number issued
    // What a drawing template says of itself; empty for plain drawings.
    std::string TemplateDescription;
    // The drawing's document: its native file, else the file it was
    // imported from; empty for a new drawing. Files the drawing refers to
    // by a relative name are looked for in its folder.
    std::string FileName;
    // A layout's drawing is its model's: the model canvas's file name.
    const std::string& DocumentFileName() const { return MasterCanvas != nullptr ? MasterCanvas->FileName : FileName; }
    int32_t UpdateCount = 0;
    bool RepaintDeferred = false;
    bool IndexRebuildDeferred = false;
    bool ModifiedDeferred = false;
    // Reference editing: Undo never goes below the floor while a name is set.
    std::string RefEditBlockName;
    int32_t RefEditUndoFloor = 0;
    TObjectEvent OnObjectRemoving;
    TNotifyEvent OnObjectRemoved;

    // ======================================================================
    // Drafting variables and view properties
    // ======================================================================
    double LtScale() const;
    void SetLtScale(double value);
    double CELTScale() const;
    void SetCELTScale(double value);
    int32_t MSLTScale() const;
    void SetMSLTScale(int32_t value);
    TPointStyle PointStyle() const;
    void SetPointStyle(TPointStyle value);
    double PointSize() const;
    void SetPointSize(double value);
    double TextHeight() const;
    void SetTextHeight(double value);
    double DimScale() const;
    void SetDimScale(double value);
    TGraphicsColor CurrentColor() const;
    void SetCurrentColor(TGraphicsColor value);
    TLineType CurrentLinetype() const;
    void SetCurrentLinetype(TLineType value);
    int32_t LineWidth() const;
    void SetLineWidth(int32_t value);
    int32_t CurrentLineWidth() const { return LineWidth(); }
    void SetCurrentLineWidth(int32_t value) { SetLineWidth(value); }
    int32_t InsUnits() const;
    void SetInsUnits(int32_t value);
    int32_t LUnits() const;
    void SetLUnits(int32_t value);
    int32_t LUprec() const;
    void SetLUprec(int32_t value);
    int32_t AUnits() const;
    void SetAUnits(int32_t value);
    int32_t AUprec() const;
    void SetAUprec(int32_t value);
    double AngBase() const;
    void SetAngBase(double value);
    int32_t AngDir() const;
    void SetAngDir(int32_t value);
    int32_t Measurement() const;
    void SetMeasurement(int32_t value);
    int32_t UnitMode() const;
    void SetUnitMode(int32_t value);
    int32_t LimCheck() const;
    void SetLimCheck(int32_t value);
    TLinetypeList& LinetypeList() const;

    TGraphicsColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TGraphicsColor value);
    // A picture of the view last painted that fits within maxWidth by maxHeight,
    // its proportions kept (each side rounded half to even, at least 1
    // pixel); a view never painted gives maxWidth by maxHeight of the
    // background.
    QImage RenderThumbnail(int32_t maxWidth, int32_t maxHeight);
    TViewPlane ViewPlane() const { return FViewPlane; }
    void SetViewPlane(TViewPlane value);
    double ViewTwist() const { return FViewTwist; }
    void SetViewTwist(double value);
    TProjectionMode Projection() const { return FProjection; }
    void SetProjection(TProjectionMode value);
    double FOV() const { return FFOV; }
    void SetFOV(double value);
    bool GridVisible() const { return FGridVisible; }
    void SetGridVisible(bool value);
    TGridStyle GridStyle() const { return FGridStyle; }
    void SetGridStyle(TGridStyle value);
    bool OrthoMode() const { return FOrthoMode; }
    void SetOrthoMode(bool value);
    bool UCSIconVisible() const;
    void SetUCSIconVisible(bool value);
    bool UCSIconAtOrigin() const;
    void SetUCSIconAtOrigin(bool value);
    int32_t UCSIconSize() const;
    void SetUCSIconSize(int32_t value);
    TUCSGizmoCorner UCSGizmoCorner() const;
    void SetUCSGizmoCorner(TUCSGizmoCorner value);
    uint8_t UCSGizmoBgOpacity() const;
    void SetUCSGizmoBgOpacity(uint8_t value);
    bool ViewCubeVisible() const;
    void SetViewCubeVisible(bool value);
    TViewCubeCorner ViewCubeCorner() const;
    void SetViewCubeCorner(TViewCubeCorner value);
    int32_t ViewCubeSize() const;
    void SetViewCubeSize(int32_t value);
    bool NorthArrowVisible() const { return FNorthArrowVisible; }
    void SetNorthArrowVisible(bool value);
    TNorthArrowStyle NorthArrowStyle() const { return FNorthArrowStyle; }
    void SetNorthArrowStyle(TNorthArrowStyle value);
    TNorthArrowCorner NorthArrowCorner() const { return FNorthArrowCorner; }
    void SetNorthArrowCorner(TNorthArrowCorner value);
    int32_t NorthArrowSize() const { return FNorthArrowSize; }
    void SetNorthArrowSize(int32_t value);
    TGraphicsColor NorthArrowColor() const { return FNorthArrowColor; }
    void SetNorthArrowColor(TGraphicsColor value);

    // Grid, snap, ruler and pick settings with their writers' rules.
    bool SnapMode() const { return FSnapMode; }
    void SetSnapMode(bool value);
    double GridSize() const { return FGridSize; }
    // Below 1e-9 becomes 1e-9; a Y spacing equal to the old size follows.
    void SetGridSize(double value);
    int32_t GridMajor() const { return FGridMajor; }
    // Below 1 becomes 1.
    void SetGridMajor(int32_t value);
    bool GridText() const { return FGridText; }
    void SetGridText(bool value);
    bool RulerVisible() const { return FRulerVisible; }
    void SetRulerVisible(bool value);
    int32_t RulerSize() const { return FRulerSize; }
    // Clamped to 16..64 pixels.
    void SetRulerSize(int32_t value);
    uint8_t RulerOpacity() const { return FRulerOpacity; }
    void SetRulerOpacity(uint8_t value);
    int32_t PickAdd() const { return FPickAdd; }
    // Clamped to 0..3.
    void SetPickAdd(int32_t value);
    int32_t PickAuto() const { return FPickAuto; }
    // Clamped to 0..7.
    void SetPickAuto(int32_t value);

    // Cursor, grip and selection settings (plain published values).
    TGraphicsColor RulerColor = static_cast<TGraphicsColor>(0x8000000F); // button face
    TGraphicsColor RulerTextColor = 0;
    int32_t CrossSize = 50;
    int32_t PickSize = 5;
    int32_t GripSize = 5;
    int32_t GripColor = 150;
    int32_t GripHot = 12;
    int32_t GripHover = 11;
    int32_t GripContour = 251;
    int32_t PickFirst = 1;
    int32_t PickBox = 10;
    int32_t SelectionPreview = 3;
    int32_t PreviewFilter = 3;
    int32_t SelectionPreviewLimit = 20000;
    int32_t SelectionArea = 1;
    int32_t SelectionAreaOpacity = 25;
    int32_t PickDrag = 2;

    // ======================================================================
    // Current tool and tool prompts
    // ======================================================================
    TDrawTool CurrentTool() const { return FCurrentTool; }
    void SetCurrentTool(TDrawTool tool);
    // Waits for the section line a tunnel section line is to be attached to.
    void BeginPickSectionLine(TDrawObject* sectionLine);
    TCanvasState CanvasState = cstNone;
    TDrawTool ToolBeforeOrbit = dtNone;
    int32_t PolygonSides = 4;
    // The side count the polygon tool builds and previews: 4 below 3, and at
    // most 1024 so that a stray setting cannot make a huge outline.
    int32_t EffectivePolygonSides() const;
    bool PolygonInscribed = true;
    std::string PendingBlockName;
    std::string ToolText; // text of the next single-line text and multileader
    TPoint3D ViewportFirstCorner; // first corner of a new paper-space viewport
    std::string PendingMTextContents; // text of the next MTEXT placement
    double PendingImageWidth = 0.0;
    std::string PendingImagePath;     // file of the next raster image
    double PendingImageRotation = 0.0; // degrees, for an image placed with a preset width
    int32_t SectionPointCount = 0;
    std::array<TPoint3D, 3> SectionPoints{};
    bool MouseInside = false;
    bool HoverGrip = false;
    bool TableFirstCornerSet = false;
    TPoint3D TableFirstCorner;
    // Corners after the first that the 3D face or solid tool has taken (0..2).
    int32_t FaceStep = 0;
    // One left press of the current drawing tool at P (CursorWorld, or the
    // typed point of a synthetic press).
    void DrawingToolClick(const TPoint3D& p);
    // The right button's finish or cancel; false when no tool took the press.
    bool DrawingToolRightClick();
    // The right button of the point, boundary and wipeout pick tools; false
    // for other tools.
    bool PickToolRightClick();
    // Ends the point request and tells its receiver that it was cancelled.
    void EndPointPickCancelled();

    // ======================================================================
    // Placement prompts and typed input to the drawing tool
    // (UCADCanvasPlacement.cpp)
    // ======================================================================
    void BeginWipeout();
    // A wipeout with the polyline's vertices, layer and colour, on top of
    // the draw order; null for two vertices or fewer or any arc segment.
    TDrawObject* WipeoutFromPolyline(TDrawObject* polyline, bool eraseSource);
    // The callback runs once when the pick ends, with cancelled set on
    // Escape or a right click.
    void BeginPickPoint(TPickPointEvent callback);
    // Ends a running point pick without calling its receiver.
    void CancelPickPoint();
    // Waits for one picked point; true with the first object at it.
    bool PickPointModal(const std::string& message, TDrawObject*& object);
    // A point or distance typed on the command line for the running tool;
    // false when the tool does not take it.
    bool OfferTypedInput(const std::string& text);
    // The point as the next click of the tool; the last point becomes it.
    void SetToolPoint(const TPoint3D& p);
    // Where a typed or scripted press lies: nowhere on screen.
    static constexpr int32_t SyntheticPressCoordinate = -99999;
    // The tool finishes as on Enter.
    void SendToolEnter();
    // A table of the parameters, by the corners' window or at corner1, in
    // the coordinates of the corners; not yet in the drawing.
    std::unique_ptr<TCADTable> CreateTableAt(const TTableInsertParams& params, bool byWindow,
                                             const TPoint3D& corner1, const TPoint3D& corner2);
    // The table of TableInsertParams at P (spanning TableFirstCorner to P
    // when placing by window), laid out in the current UCS; the caller adds
    // it.
    std::unique_ptr<TCADTable> PlaceTableAt(const TPoint3D& p);
    // The wipeout from PickPoints when they hold at least three points, then
    // back to Command; nothing with fewer.
    void FinishWipeout();
    // The object under construction follows CursorWorld.
    void DrawingToolRubberBand();
    // Section plane tools (UCADCanvasSectionPlaneClicks.cpp): a horizontal
    // plane through P, or a plane through three picked points.
    void SectionPlaneClick(const TPoint3D& p);
    void SectionPlane3PtClick(const TPoint3D& p);
    void CompleteSectionPlane3Pt();

    // ======================================================================
    // UCS operations and coordinate conversion (UCADCanvasUcsOps.cpp), the
    // UCS icon as a handle (UCADCanvasUcsGizmo.cpp)
    // ======================================================================
    TUcsFrame GetUcsFrame() const;
    TUcsFrame GetCurrentUcs() const;
    // The master canvas's table on a layout canvas.
    TUcsTable* GetUcsTable() const;
    // Makes the frame current as one undo step (pushing the old one on the
    // history when asked).
    void SetUcs(const TUcsFrame& frame, bool pushHistory);
    // Back to the previous frame as one undo step; false with no history.
    bool UcsPrevious();
    void ScreenToUcsPlane(TPoint3D& world, const TPoint& screen) const;
    void WorldToUcs(TPoint3D& p, const TPoint3D& world) const;
    void UcsToWorld(TPoint3D& p, const TPoint3D& ucs) const;
    // Radians.
    double WorldAngleToUcs(double angle) const;
    double GetUcsRotation() const;
    // The current frame turned by the snap angle about the snap base point.
    void GetSnapFrame(TUcsFrame& frame) const;
    // The frame and angle settings that typed points and angles are read in.
    void GetInputFrame(TCoordInputContext& context) const;
    // "X: .. Y: .." in the current frame, with the UCS named when not world.
    std::string FormatCoordinates(const TPoint3D& world) const;
    // A new circle, arc or 2D polyline takes the frame's Z axis as normal
    // when the frame is not a plan frame.
    void ApplyUcsNormal(TDrawObject* object) const;
    bool RulersFollowUcs() const;
    // The ruler directions (cos, -sin, -sin, -cos of the UCS and view
    // rotation); false for the unturned (1, 0, 0, -1).
    bool GetRulerAxes(double& c1, double& c2, double& c3, double& c4) const;
    // UCSICON bits: 1 on, 2 at the origin.
    int32_t GetUcsIconFlags() const;
    void SetUcsIconFlags(int32_t flags);
    void SetUcsIconColourMode(bool on);
    void SetUcsIconModelColour(TGraphicsColor colour);
    void SetUcsIconLayoutColour(TGraphicsColor colour);
    // The icon's colour: the model or layout colour while the colour mode
    // is on, else DefaultUcsIconColour.
    TGraphicsColor UcsIconColour() const;
    static constexpr TGraphicsColor DefaultUcsIconColour = (1 << 29) - 1;
    // The style and colours live with the icon (UCSGizmo), which the
    // drawing file carries.
    int32_t GetUcsIconStyle() const;
    // Held within 1..3.
    void SetUcsIconStyle(int32_t style);
    bool UcsIconColourMode = false;
    TNotifyEvent OnUcsChanged;

    // The gizmo: the icon's origin and axis ends as grips that move the
    // origin or turn the axes.
    bool GetUcsIconScreenPos(int32_t& x, int32_t& y) const;
    // 0 the origin, 1 and 2 the X and Y axis grips.
    TPoint GetGizmoPoint(int32_t index) const;
    // The grip 0..2 under the point, -1 the body, -2 nothing.
    int32_t HitTestGizmo(int32_t x, int32_t y) const;
    bool GizmoMouseDown(int32_t x, int32_t y);
    bool GizmoMouseMove(int32_t x, int32_t y);
    bool GizmoMouseUp(int32_t x, int32_t y);
    void PaintUcsGizmo();
    static constexpr int32_t GizmoGripTolerancePx = 6;
    static constexpr int32_t GizmoBodyTolerancePx = 3;
    bool GizmoActive = false;
    int32_t GizmoDragGrip = -1;
    TPoint GizmoDragPoint;
    // The UCS command's drag of a new origin and axis.
    bool UcsDragActive = false;
    bool UcsDragFollowsCursor = true;
    TPoint3D UcsDragOrigin;
    TPoint3D UcsDragTarget;

    // ======================================================================
    // In-place text editing (UCADCanvasTextEdit.cpp) and its ruler, mouse
    // and overlay (UCADCanvasTextRuler.cpp)
    // ======================================================================
    // Opens an edit on the text; an open edit is committed first.
    void StartMTextEdit(TCADMText* text, bool isNew);
    // As StartMTextEdit on an existing text, the caret going to the world
    // point once the text is laid out.
    void StartMTextEditAt(TCADMText* text, const TPoint3D& world);
    // Adds the text and edits it; its add record is held until the commit.
    void BeginNewMTextEdit(std::unique_ptr<TCADMText> text);
    // Edits the multileader's text after taking its named style again; a
    // new leader is removed whole when the edit is cancelled
    // (UCADCanvasMLeaderEdit.cpp).
    void StartMLeaderTextEdit(TCADMultileader* leader, bool isNew);
    void StartMLeaderTextEditAt(TCADMultileader* leader, const TPoint3D& world);
    // The MLEADER tool's completion: adds the leader and, when the text is
    // still to be typed, opens it for editing.
    void CompleteMLeader(std::unique_ptr<TCADMultileader> leader);
    // One undo step for the whole edit; a new text left empty goes again.
    void CommitMTextEdit();
    // Restores the text as it was (a new one goes again).
    void CancelMTextEdit();
    bool IsEditingMText() const { return MTextEditor != nullptr; }
    // A handled key is set to 0.
    void MTextEditKeyDown(uint16_t& key, TShiftState shift);
    // Typed characters while an edit is open; every one is consumed.
    void MTextEditKeyPress(char32_t& key);
    // The MTEXT tool's click: preset contents, first corner or second corner.
    void PlaceMText(const TPoint3D& p);
    void RestartCaretBlink();
    // True when the press belongs to the open editor.
    bool MTextEditMouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    void MTextEditMouseSelect(int32_t x, int32_t y);
    void RulerDragMove(int32_t x, int32_t y);
    // Frame, selection, caret and ruler in pixel coordinates over the frame.
    void DrawMTextEditOverlay();

    std::unique_ptr<TMTextInPlaceEditor> MTextEditor;
    TCADMText* MTextEditObject = nullptr; // refers only
    TDrawObject* MTextEditHost = nullptr; // the object owning the text, when not the text itself
    bool MTextEditIsNew = false;
    std::unique_ptr<TEntityStateCommand> MTextEditSnapshot;
    std::unique_ptr<TCommand> HeldAddCommand;
    bool MTextEditChanged = false;
    bool PendingCaretPlacement = false;
    TPoint3D PendingCaretPoint;
    std::unique_ptr<QTimer> CaretTimer; // 530 ms, made on the first edit
    bool CaretVisible = false;
    bool MTextEditInDialog = false;
    TNotifyEvent OnMTextEditState;
    TMTextEscapeEvent OnMTextEditEscape;
    bool EditTextAfterLeader = false;
    int32_t PendingMTextAttachment = 0;
    bool PendingMTextBgFill = false;
    int32_t PendingMTextBgColor = 0x20000000;
    double PendingMTextBgOffset = 1.5;
    bool MTextMouseSelecting = false;
    int32_t RulerDragKind = 0; // 0 none, 1 first-line, 2 left, 3 right indent, 4 tab stop, 5 box width
    int32_t RulerDragTab = -1;
    bool RulerDragFirstStep = false;
    TPoint3D WidthDragOrigin;

    // ======================================================================
    // Table-cell editing and cell selection (UCADCanvasTableEdit.cpp)
    // ======================================================================
    // Opens the cell edit box over the cell; nothing outside the grid.
    void StartTableCellEdit(TCADTable* table, int32_t row, int32_t col);
    // Stores the edited text as one undo step when it changed.
    void CommitTableCellEdit();
    void CancelTableCellEdit();
    bool IsEditingTableCell() const { return TableCellEditor != nullptr; }
    // False unless the cell-selection table is the one selected object and
    // every corner lies inside its grid.
    bool GetCellSelection(TCADTable*& table, int32_t& firstRow, int32_t& firstCol, int32_t& lastRow,
                          int32_t& lastCol) const;
    void SetCellSelection(TCADTable* table, int32_t anchorRow, int32_t anchorCol, int32_t row, int32_t col);
    void ClearCellSelection();
    // The idle press on a cell of the one selected table; true when taken.
    bool TableCellPress(TShiftState shift, int32_t x, int32_t y);
    // A double click on a table cell opens its edit box; true when it did.
    bool TableCellDoubleClick(int32_t x, int32_t y);

    QFrame* TableCellPanel = nullptr;     // owned by its Qt parent; freed by the editing code
    QLineEdit* TableCellEditor = nullptr; // child of the panel
    TCADTable* EditedTable = nullptr;     // refers only
    int32_t EditedRow = 0;
    int32_t EditedColumn = 0;
    TCADTable* CellSelectionTable = nullptr; // refers only
    int32_t CellSelAnchorRow = 0;
    int32_t CellSelAnchorColumn = 0;
    int32_t CellSelRow = 0;
    int32_t CellSelColumn = 0;
    TNotifyEvent OnCellSelectionChanged;

    // ======================================================================
    // Rubber-band previews and click hand-over
    // ======================================================================
    void BeginPreview(TDrawTool tool, TPreviewCallback callback);
    void EndPreview();
    bool IsPreviewActive() const;
    void MarkClickHandled() { ClickHandled = true; }
    // Takes ownership of the object (frees the old one unless it is the same).
    void SetConstructionObject(TDrawObject* object);
    TDrawObject* ToolObject() const { return FToolObject.get(); }
    // The frame's rubber band of the current tool, or the object a command's
    // preview callback builds for the cursor point, in screen pixels; a
    // failing command preview is logged and the frame goes on.
    void DrawCommandPreview(TCADRenderContext& rc);
    // As DrawCommandPreview, without the guard.
    void DrawConstructionPreview(TCADRenderContext& rc);
    // The rubber band of a command's point prompt that counts from a point:
    // from that point to the cursor, while no preview of the command's own
    // draws the construction. Off also forgets the segment angle.
    void SetRubberBand(bool on, const TPoint3D& from);
    void DrawCommandRubberBand(TCADRenderContext& rc);
    bool RubberBandOn = false;
    TPoint3D RubberBandFrom;
    TDrawTool PreviewTool = dtNone;
    TPreviewCallback PreviewCallback;
    bool PreviewToolPoints = false;
    bool ClickHandled = false;
    bool DragDisplayRequested = false;
    bool DeferredSnapEnabled = false;
    std::unique_ptr<TSetPositionsCommand> MoveCommand; // press-and-drag move record

    // ======================================================================
    // Interactive overlays in pixels (y down): grips and the cell frame
    // (UCADCanvasGripsDraw.cpp), highlights and selection areas
    // (UCADCanvasSelectionDraw.cpp), rectangles and drags
    // (UCADCanvasDragOverlays.cpp)
    // ======================================================================
    void DrawGripsAndCellFrame(TCADRenderContext& rc);
    // The wide outline that marks an object under the cursor or in a preview.
    void DrawObjectHighlight(TCADRenderContext& rc, const TDrawObject* object);
    void DrawHoverHighlight(TCADRenderContext& rc);
    // A preview left without a window or a prompt area is dropped instead.
    void DrawPreviewHighlights(TCADRenderContext& rc);
    // The tint of window and lasso areas: 0 with SelectionArea off.
    uint8_t SelectionTintAlpha() const;
    void DrawLassoArea();
    void DrawWindowDrag();
    // The prompt's area.
    void DrawSelectionArea();
    void DrawZoomRectangle();
    void DrawPickRectangle();
    void DrawGhostDrag();
    // Dotted line from the press to the pointer, with distance and angle.
    void DrawDragGuide();
    // Translucent fill and a one-pixel outline; nothing while the rectangle
    // is under 2 pixels both ways.
    void DrawTintedRect(const TPoint& p1, const TPoint& p2, uint8_t red, uint8_t green, uint8_t blue,
                                bool dashed, uint8_t alpha);
    void DrawOverlayLine(const TPoint& p1, const TPoint& p2, uint8_t red, uint8_t green, uint8_t blue, bool dotted);
    void DrawOverlayText(int32_t x, int32_t y, const std::string& text, TGraphicsColor color);


    // The zoom window from its start to the cursor (green, translucent).
    void BeginZoomWindow(const TPoint& start);
    void EndZoomWindow();
    // The dotted rectangle of rectangle picking, from its start to the cursor.
    void BeginDottedRect(const TPoint& start);
    void EndDottedRect();
    bool IsDottedRectOn() const { return DottedRectOn; }
    bool DottedRectOn = false;
    TPoint DottedRectStart;

    // Ghosts of the objects a command moves, copies, rotates or scales.
    enum TGhostDragMode : int32_t { gdmNone, gdmMove, gdmCopy, gdmRotate, gdmScale, gdmObjects };
    // value: the reference length of a scale.
    void BeginSelectionDrag(TGhostDragMode mode, const TPoint3D& basePoint, double value);
    void UpdateDragPoint(const TPoint3D& p);
    void EndSelectionDrag();
    void BeginObjectsDrag(const TCanvasRefList& objects, const TPoint3D& basePoint);
    void EndObjectsDrag();
    // DRAGMODE above 1, or 1 once the user asked for ghosts (DragDisplayRequested).
    bool IsGhostPreviewOn() const;
    // The user typed "DRAG"; true when DRAGMODE is 1.
    bool RequestGhostPreview();
    int32_t GhostCount(const TCanvasRefList& objects) const;
    TGhostDragMode GhostDragMode = gdmNone;
    TPoint3D GhostBasePoint;
    TPoint3D GhostCurrentPoint;
    double GhostValue = 0.0;
    TCanvasRefList GhostObjects; // refers only

    // ======================================================================
    // Inspector, command line and notifications
    // ======================================================================
    void SetObjectInspector(TCanvasInspector* inspector);
    void SetCommandLine(TCanvasCommandLine* commandLine);
    void ReportMessage(const std::string& text, TGraphicsColor color, bool isPrompt) override;
    void ReportProgress(int32_t percent, const std::string& text);
    void DoSelectionChanged();
    void UpdateQuickProperties();
    void ToggleQuickProperties();
    void ApplyPointDisplay();
    TCADMessageEvent OnMessage;
    TCADProgressEvent OnProgress;
    TObjectSelectionEvent OnSelectionChanged;
    TDrawStateEvent OnStateChanged;
    TViewportEvent OnViewportChanged;
    TNotifyEvent OnModified;
    TObjectEvent OnObjectAdded;

    // ======================================================================
    // View parameter block
    // ======================================================================
    void GetViewParams(TViewportParams& params) const;
    void FillAnnotationParams(TViewportParams& params, const TCADViewport* viewport) const;
    int32_t UsableWidth() const;
    int32_t UsableHeight() const;
    void GetDepthRange(double& nearDepth, double& farDepth) const;
    void CentreCameraTarget(bool force);
    void FitView3D();
    // Fits View's window to the usable client area.
    void FitViewToClient();
    std::string FormatDistance(double value) const;
    std::string FormatAngle(double radians) const;
    std::string FormatPoint(double x, double y) const;
    bool ViewDepthValid = false;
    double ViewDepthMin = 0.0;
    double ViewDepthMax = 0.0;

    // ======================================================================
    // Annotation scale
    // ======================================================================
    // The current annotation scale (the master's on a layout canvas); "1:1"
    // when the scale list lacks it.
    std::string GetAnnotationScaleName() const;
    // The scale name a paper-space viewport shows: its own when the list has
    // it, else the list's scale matching its custom scale, else "1:1"; empty
    // for none.
    std::string ViewportScaleName(const TCADViewport* viewport) const;
    // The factor of a scale of the list; 1 for a missing "1:1", else 0.
    double GetScaleFactor(const std::string& name) const;
    // 1 / the current scale's factor; 1 when that factor is not above 0.
    double GetAnnotationScaleMultiplier() const;
    // Makes a scale of the list current as one undo step (on a layout canvas:
    // the master's). False, with the reason in errorText, for a name the list
    // lacks; the drawing is then unchanged.
    bool SetAnnotationScale(const std::string& name, std::string& errorText);
    // Annotative objects holding a representation of that name show it.
    void ApplyAnnotationScaleToObjects(const std::string& name);
    // Whether ANNOAUTOSCALE in that mode leaves the object's layer out.
    static bool AnnoAutoScaleExcludes(const TDrawObject* object, int32_t mode);
    // The scale new annotative objects get: "1:1" on a sheet.
    std::string NewObjectScaleName() const;
    // A new text, multi-line text, hatch or block reference whose style (or
    // block, or HPANNOTATIVE) asks for it becomes annotative at the scale new
    // objects get. AddObject calls it.
    void ApplyAnnotativeDefaults(TDrawObject* object);
    // The scale list's callbacks (names compared ignoring ASCII case).
    bool IsAnnotationScaleInUse(const std::string& name) const;
    void RenameAnnotationScale(const std::string& oldName, const std::string& newName);

    // ======================================================================
    // Drawing content from plain coordinates (script host, commands)
    // ======================================================================
    // An existing layer keeps its colour.
    void EnsureLayerWithColor(const std::string& name, int32_t color);
    // Layer "0" when no layer has the name.
    void SetCurrentLayerByName(const std::string& name);
    // Ignores null and layers of another drawing.
    void SetCurrentLayer(TLayer* layer);
    // Each creator puts the object on the current layer, adds it as one undo
    // step and redraws. NoColorPassed takes the current layer's colour.
    static constexpr int32_t NoColorPassed = 0x20000000;
    TDrawObject* AddLine(double x1, double y1, double x2, double y2, int32_t color);
    TDrawObject* AddCircle(double x, double y, double radius, int32_t color);
    TDrawObject* AddText(double x, double y, const std::string& text, double height, double rotation,
                         int32_t color);
    TDrawObject* AddMText(double x, double y, const std::string& contents, double textHeight, double width,
                          int32_t attachment, double rotation, int32_t color);
    TDrawObject* AddPolyline(const TPoint3DArray& points, bool closed, int32_t color);
    TDrawObject* AddArc(const TPoint3D& start, const TPoint3D& onArc, const TPoint3D& end, int32_t color);
    TDrawObject* AddEllipse(double x, double y, double radiusX, double radiusY, double rotation,
                            int32_t color);
    TDrawObject* AddRectangle(double x1, double y1, double x2, double y2, int32_t color);
    // The boundary as the hatch's points; the pattern is then loaded for the
    // drawing's measurement system.
    TDrawObject* AddHatch(const TPoint3DArray& boundary, const std::string& patternName, double patternAngle,
                          double patternScale, int32_t color);
    TDrawObject* AddTunnelSectionLine(const TPoint3DArray& points, bool closed, int32_t color);
    // A COGO point and its survey database record (x easting, y northing, z
    // elevation); number 0 takes the next free number. The caller repaints.
    TAECC_POINT* AddCogoPointAt(const TPoint3D& p, int32_t number);
    // A COGO point for every survey database record whose number no COGO
    // point of the drawing has.
    void SyncPointsFromSurveyDatabase();
    // The first description key matching the record's raw description (the
    // point's without a record) styles the point, moves it to the key's layer
    // and fills an empty or unexpanded full description.
    void ApplyDescriptionKey(TAECC_POINT* point, TCivilPoint* record);
    // Every multiline style the drawing's multilines (blocks included) name
    // joins the library, made from the multiline's own settings; "Standard"
    // is always there afterwards. The writers call it before writing.
    void EnsureMultilineStyles();
    // Names trimmed and compared ignoring ASCII case; block definitions count.
    bool IsMultilineStyleInUse(const std::string& styleName) const;
    void RenameMultilineStyleRefs(const std::string& oldName, const std::string& newName);

    // ======================================================================
    // View cube and orbit steering of the 3D camera
    // ======================================================================
    // 0 none, 1 top, 2 bottom, 3 front, 4 back, 5 left, 6 right.
    static int32_t ClassifyView(double azimuth, double elevation);
    // Starts the transition the painting pass plays; the azimuth turns the
    // shorter way.
    void AnimateToView(double azimuth, double elevation);
    void ViewCubeHome();
    void OrbitBy(double deltaAzimuth, double deltaElevation);
    void RollBy(double deltaRoll);
    // A pixel drag as a pan of the rolled 3D view.
    void ScreenDeltaToViewPan(double dx, double dy, double& panX, double& panY) const;
    static constexpr int32_t ViewAnimDurationMs = 300;
    // Binds the view cube's and the UCS gizmo's requests to the handlers above.
    void ConnectViewSteering();
    // The north arrow's centre in its corner of a view of that client size,
    // clear of the rulers.
    TPoint NorthArrowCentre(int32_t clientWidth, int32_t clientHeight) const;
    // Into the GL render context; painting calls it while the arrow is shown.
    void DrawNorthArrow();
    // A jump to a principal view (class 1..6) also makes that view's plane
    // the UCS, while UCSORTHO is on.
    void ApplyViewToUcs(int32_t viewClass);
    // The 3D view's UCS gizmo, in its corner or at the UCS origin.
    void DrawUcsGizmo3D();

    // ======================================================================
    // 3D view, camera and walk mode (UCADCanvas3DView.cpp); flat 2D layers
    // of the 3D view (UCADCanvasFlatLayers.cpp)
    // ======================================================================
    void Enter3DView();
    // Elevation clamped to -90..90; (0, 90) is the plan view, any other pair
    // enters or turns the 3D view.
    void SetView3D(double azimuth, double elevation);
    // The plan view of the whole drawing.
    void ResetToPlanView();
    // Width and height: the visible drawing units; true in the 3D view.
    struct TCameraView {
        TPoint3D Target;
        double Azimuth = 0.0;
        double Elevation = 90.0;
        double Twist = 0.0;
        double Width = 0.0;
        double Height = 0.0;
    };
    bool GetCamera(TCameraView& view) const;
    // Nothing unless width and height are positive.
    void SetCameraView(const TPoint3D& target, double azimuth, double elevation, double twist, double width,
                       double height);
    // Pixels per unit of the 3D projection.
    double Zoom3D = 0.0;
    // Walking through the 3D view: W, S, A, D along and across the heading,
    // E or Space up, Q down, Shift runs (FlyFastFactor times FlySpeed).
    void StartWalk();
    // Back to the orbit camera: keys released, cursor restored, timer off.
    void StopWalk();
    // One step of the held keys over that many seconds; walking only.
    void WalkStep(double seconds);
    // The timer's step: the time since the last one, at most
    // WalkMaxStepSeconds, so a stall never throws the eye far.
    void WalkTimerTick();
    bool IsWalking() const { return Camera.Mode == cmFly; }
    static constexpr double WalkMaxStepSeconds = 0.1;
    static constexpr int32_t WalkTimerMs = 16;
    std::unique_ptr<QTimer> WalkTimer; // made at the first walk
    uint64_t WalkLastTick = 0;

    // Flat linework of the 3D view grouped by elevation (objects within
    // FlatLayerTolerance share a layer), each drawn into a texture laid at
    // its elevation.
    struct TFlatLayer {
        double Elevation = 0.0;
        TDrawObjectRefList Objects; // refer only
        double MinX = 0.0, MaxX = 0.0, MinY = 0.0, MaxY = 0.0;
        std::unique_ptr<QImage> Bitmap;
    };
    static constexpr double FlatLayerTolerance = 0.001;
    static constexpr double FlatLayerPixelsPerUnit = 50.0;
    static constexpr int32_t FlatLayerMinPixels = 16;
    static constexpr int32_t FlatLayerMaxPixels = 2048;
    std::vector<TFlatLayer> FlatLayers;
    void BuildFlatLayers();
    void RenderFlatLayer(TFlatLayer& layer);
    // Every layer in order while their pictures stay within
    // FlatLayerBudgetPixels (four bytes each); later layers show no picture,
    // so a drawing of many elevations cannot exhaust memory.
    void RenderFlatLayers();
    int64_t FlatLayerBudgetPixels = int64_t(64) * 1024 * 1024;
    void FreeFlatLayers();
    // The texture size of one side: 50 pixels a unit, within 16..2048.
    static int32_t FlatLayerPixels(double extent);

    // ---- Lighting (UCADCanvasLighting.cpp) ------------------------------------
    // The two lights again; the key light follows the sun while SunEnabled.
    void UpdateLighting();
    // Each stores a changed value (hour 0..24, latitude -90..90, longitude
    // -180..180), then updates the lighting and repaints.
    void SetSunEnabled(bool value);
    void SetSunHour(double value);
    void SetSunLatitude(double value);
    void SetSunLongitude(double value);

    // ---- Elevation legends (UCADCanvasElevationLegends.cpp) --------------------
    // A legend box per visible surface whose style shows its elevation bands,
    // stacked in ElevationLegendCorner.
    void DrawElevationLegends();

    // ======================================================================
    // Painting
    // ======================================================================
    // Repaints; inside BeginUpdate/EndUpdate only marks the repaint.
    void InvalidateView() override;
    // Resizes the widget by one pixel and back so that the GL surface takes
    // the client size; queued when the widget starts showing.
    void SizeNudge();
    // One frame: the raster pre-pass into RenderBitmap, then, inside paintGL,
    // the OpenGL frame. Outside paintGL one repaint is queued instead.
    void Paint();
    // One-time GL set-up of the window (textures, floating-point mask).
    void InitGL();
    // The pixel projection (y down) and RenderBitmap as the frame's backdrop.
    void SetUp2DFrame();
    // The bitmap's 32-bit pixels into the bound 2D texture.
    void UploadBitmapTexture(const QImage& bitmap, int32_t width, int32_t height);
    // One quad over the whole control with the bound texture stretched on it.
    void DrawTextureOverView();
    // The map layer's background over the whole view and its attribution,
    // when the layer is enabled and its source is ready.
    void DrawMapBackground();
    // The spatial index rebuilds at its next query; no repaint.
    void InvalidateSpatialIndex();
    // Bounds, caches, indexes and glyphs made anew, then a repaint.
    void Regen();
    // Keeps the view's centre and scale as the client size changes.
    void Resize();
    void InspectorPointDisplayChanged();
    TPhantomPaintEvent OnDrawPhantom;
    TGLOverlayEvent OnGLOverlay;
    // 0 wireframe (the 3D view takes the 2D path), else a shaded style of
    // the 3D renderer (TVisualStyleIndex).
    int32_t VisualStyle = 0;
    // The camera view through the 3D renderer: meshes, their section caps,
    // wireframes, labels, then the overlays (UCADCanvasShaded3D.cpp). The context
    // must be current and GL3Ready set.
    void PaintShaded3DFrame();
    // The labels of the visible text objects (UCADCanvasBillboards.cpp):
    // collected into BillboardGroups, each picture made again only when its
    // object changed, and drawn as camera-facing quads in the frame.
    void CollectBillboardGroups();
    void DrawBillboardGroup(const TBillboardGroup& group);
    // Every group's picture and texture freed, the array emptied.
    void FreeBillboardGroups();
    // A running animation of the camera towards new angles.
    bool ViewAnimating = false;
    uint64_t ViewAnimStart = 0;   // TickCount64 when it started
    int32_t ViewAnimDuration = 0; // ms
    TViewAngles ViewAnimFrom;
    TViewAngles ViewAnimTo;
    double ViewAnimFinalAzimuth = 0.0;

    // ---- Drawing content pass ----------------------------------------------
    // The objects to draw for the current view, in drawing order, wipeouts
    // last; also sets the view's depth range.
    void BuildVisibleList(TDrawObjectRefList& list);
    // The drawing's content for the current view into the render context.
    void DrawContent(TCADRenderContext& rc);
    // Called on the model canvas by a layout canvas for one of its viewports:
    // the viewport's model window mapped onto its rectangle on the layout's
    // screen (paperParams, viewHeight pixels high) and the model's objects
    // drawn there, clipped to the rectangle. It may raise; the layout logs
    // the failure and goes on.
    void RenderModelContentForViewport(TCADRenderContext& rc, const TViewportParams& paperParams,
                                       const TCADViewport* viewport, int32_t viewHeight);
    // Width and height of the last painted frame; 0 before the first.
    int32_t PaintedWidth = 0;
    int32_t PaintedHeight = 0;
    // Set by the raster export: its world box replaces the screen's.
    bool ExportQueryActive = false;
    std::array<double, 6> ExportQueryBox{}; // min x, y, z, max x, y, z
    // Fade percentage of reference editing; 0 while no reference is edited.
    int32_t RefEditFade = 0;
    // The reference being edited in place; empty when none.
    std::string RefEditName;
    // UCSFOLLOW and UCSVP (0 or 1) and the base of the orthographic UCSs
    // (UCSBASE; empty for the world).
    int32_t UcsFollow = 0;
    int32_t UcsPerViewport = 1;
    std::string UcsBaseName;

    // ======================================================================
    // Mouse, keyboard, snapping and tracking
    // ======================================================================
    // Object snap and tracking settings.
    bool OsnapEnabled = true;
    TOsnapTypes OsnapTypes = 0;
    int32_t OsnapAperture = 15;
    TGraphicsColor SnapColor = 0xFFFF;
    int32_t TrackDwellMs = 300;
    int32_t SnapCycleIndex = -1;
    TOsnapResult SnapResult;
    TPoint LastSnapScreenPos{-100000, -100000};
    TTrackHit TrackHit;
    bool CommandBasePointSet = false;
    TPoint3D CommandBasePoint;
    int32_t PointFilter = 0;
    bool PointFilterStep = false;

    // Interaction state.
    TPoint3D CursorWorld;
    bool SyntheticClick = false;
    bool PointPickActive = false;
    bool ObjectPickPrompt = false;
    bool MouseIsDown = false;
    TPoint PressPoint;
    TPoint LastMousePoint;
    bool PressSelected = false;
    bool SelectRemoveMode = false;
    TCADViewport* ActiveViewport = nullptr;
    // The first viewport whose paper rectangle (edges included) holds the
    // point; null for none.
    TCADViewport* ViewportAtPoint(const TPoint3D& world);
    void ActivateViewport(TCADViewport* viewport);
    void DeactivateViewport();
    // Editors of objects that live with the host: the text dialog (when
    // MTextEditInDialog is set) and the culvert editor, each told its object
    // through the field, which is cleared again after the event.
    TNotifyEvent OnEditMText;
    TCADMText* EditingMText = nullptr;
    TNotifyEvent OnEditCulvert;
    TDrawObject* EditingCulvert = nullptr;
    TDrawObject* GripObject = nullptr;
    int32_t GripIndex = -1;
    bool GripDragging = false;
    TPoint3D GripOrigin;
    TPickPointEvent PickPointCallback;
    TPoint3DArray PickPoints;
    TBoundaryEvent BoundaryCallback;
    TDrawObject* SectionLineToAttach = nullptr;

    // ---- Input handlers ------------------------------------------------------
    // The press, move, release, wheel, enter, leave and key handling in the
    // drawing's own terms; the Qt event hooks feed them. Client pixels. A
    // typed or scripted point arrives as a left press at (-99999, -99999)
    // with CursorWorld already set (SetToolPoint).
    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    void MouseMove(TShiftState shift, int32_t x, int32_t y);
    void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    // Zooms one step about the last mouse position; always true.
    bool DoMouseWheel(TShiftState shift, int32_t wheelDelta, const TPoint& mousePos);
    void MouseEnter();
    // The system cursor while the pointer is over the drawing.
    void ShowDrawingCursor();
    void MouseLeave();
    // A handled key is set to 0.
    void KeyDown(uint16_t& key, TShiftState shift);
    void KeyUp(uint16_t& key, TShiftState shift);
    void KeyPress(char32_t& key);
    // The host's view of the raw input, called before the canvas acts (a
    // running command takes presses through OnMouseDown and MarkClickHandled);
    // OnMouseMove alone comes once the move's cursor point is known.
    TCanvasMouseEvent OnMouseDown;
    TCanvasMouseEvent OnMouseUp;
    TCanvasMouseMoveEvent OnMouseMove;
    TCanvasWheelEvent OnMouseWheel;
    TCanvasKeyEvent OnKeyDown;
    TCanvasKeyEvent OnKeyUp;
    TCanvasKeyPressEvent OnKeyPress;
    // A right click with nothing to finish: the host shows its menu.
    TNotifyEvent OnContextPopup;

    // Press, drag and release state.
    uint64_t LastLeftClickTime = 0; // milliseconds of the input clock
    TPoint LastLeftClickPos;
    uint64_t LastMiddleClickTime = 0;
    TPoint LastMiddleClickPos;
    bool SuppressRightUp = false; // one-shot: a menu was shown on the press
    bool SwallowLeftUp = false;   // one-shot: a point filter took the press
    bool Orbiting = false;
    TPoint OrbitLastPos;
    bool OrbitPanning = false;
    bool MiddleOrbiting = false;
    bool MiddlePanning = false;
    bool PanResumesDrawing = false;
    bool CtrlPanning = false;
    bool WindowPending = false; // click-click window: first corner set
    TPoint WindowStart;
    bool CyclingPending = false; // the press may end in the cycling list
    TPoint CyclingPos;
    bool CyclingShift = false;
    bool WindowCrossing = false;
    bool LassoStarted = false;
    std::vector<TPoint> LassoPoints; // LassoCount of them are used
    int32_t LassoCount = 0;
    int32_t LassoMode = 0; // 0 window, 1 crossing, 2 fence
    bool LassoModeFixed = false;
    bool ZoomWindowStarted = false;
    TPoint ZoomWindowCorner;
    bool FlyLookStarted = false;
    TPoint FlyLookPos;
    std::array<bool, 256> FlyKeysHeld{}; // by the low byte of the key code
    TPoint3D PointFilterFirst; // first point of a two-point filter

    // ---- Object snap, tracking and drafting toggles --------------------------
    void UpdateObjectSnap(const TPoint& mouse);
    // Tab while pointing: the next snap under the cursor; false when there
    // are fewer than two.
    bool CycleSnapCandidate();
    void ResetSnapCycle();
    void EnableDeferredSnap(bool value);
    bool LatchDeferredSnap();
    bool ResolveDeferredSnap(const TPoint3D& p, TPoint3D& resolved);
    void ClearDeferredSnap();
    void AcquireTrackingPoints(const TPoint& mouse, const TPoint3D& p, TShiftState shift);
    void SolveTracking(bool usePolar, const TPoint3D& base, double baseAngle, bool relative);
    void TrackFromBasePoint(const TPoint3D& base);
    bool GetTrackingBasePoint(TPoint3D& base) const;
    // A drawing tool takes points or a command asks for one.
    bool IsPointInputActive() const;
    void SetCommandBasePoint(bool set, const TPoint3D& p);
    void SetAngleLock(bool locked, double angle);
    void SetDynamicInputHints(bool basePointShown, bool hasPoint, const TPoint3D& p, bool rectangleEntry,
                              double rectangleAngle);
    void SetUcsPreview(int32_t step, const TPoint3D& origin, const TPoint3D& p);
    void ClearUcsPreview();
    // value < 0: a 2D override with the snap mask; value >= 0: a 3D override
    // with that 3D-snap word. The message, when given, is reported.
    void TemporaryOsnapOverride(TOsnapTypes mask, int32_t value, const std::string& message);
    void RestoreOsnapOverride();
    void SetPointFilter(int32_t mode);
    void ClearPointFilter();
    void TogglePolar();
    void ToggleObjectSnapTracking();
    void Toggle3DOsnap();
    void CycleIsoplane();
    // Sets or clears a bit of the drafting settings' auto-snap word.
    void SetDraftingFlag(int32_t bit, bool on);
    bool IsPolarOn() const;
    bool IsObjectSnapTrackingOn() const;
    void ResetTracking();
    // False when the press was used up by the active point filter.
    bool ConsumePointFilterClick();
    TPoint3D OrthoPoint(const TPoint3D& base, const TPoint3D& p) const;
    TPoint3D GridSnapPoint(const TPoint3D& p) const;
    // The tracking rays, acquired points and tooltip over the GL frame.
    void DrawTrackingOverlay();
    // The canvas's own cursor over the GL frame: cross-hair (or the UCS axes
    // in the 3D view), pick box and the selection-cycling badge.
    void DrawCursor();
    // One snap glyph of half-size halfSize at the snap's screen point.
    void DrawSnapMarker(const TOsnapResult& snap, TGraphicsColor color, int32_t halfSize);
    // The current snap's glyph and its name.
    void DrawSnapIndicator();
    // The grid style in force: a layout canvas follows the drawing's
    // dotted-grid setting.
    TGridStyle EffectiveGridStyle() const;
    // The grid's spacings and range for the view; false when no grid shows.
    bool ComputeGridRecord(GridSpacingResult& grid, const TViewportParams& vp) const;
    void DrawGrid();
    // Coordinates at the major grid positions, when GridText is on.
    void DrawGridLabels();
    // The master canvas's layout whose paper this canvas shows, if any.
    const TCADLayout* OwnLayout() const;
    void DrawPaperSheet(QPainter& painter);
    // Rulers are shown in a plan view of the world frame without twist.
    bool RulersShown() const;
    // The left and bottom ruler bands, in pixels of the control.
    void DrawRulers(QPainter& painter);
    // The rulers over the GL frame, see-through outside their bands.
    void DrawRulerOverlay();

    TPoint SnapCycleStart;
    std::vector<TOsnapResult> SnapCandidates;
    bool DeferredCandidate = false;
    TDeferredSnap DeferredCandidateSnap;
    bool DeferredLatched = false;
    TDeferredSnap DeferredLatchedSnap;
    bool DeferredSolved = false;
    TPoint3D DeferredSolvedPoint;
    bool OsnapOverrideActive = false;
    bool SavedOsnapEnabled = true;
    TOsnapTypes SavedOsnapTypes = 0;
    int32_t SavedOsnap3DMode = 0;
    TTrackRayArray AcquiredPoints; // at most 7
    TTrackRayArray ExtensionRays;  // at most 7
    std::vector<double> ParallelAngles; // degrees in [0, 180)
    bool TemporaryTracking = false;
    std::string DwellKey;      // hover state of point acquisition
    uint64_t DwellStart = 0;
    bool DwellFired = false;
    std::string EdgeDwellKey;  // hover state of extension and parallel acquisition
    uint64_t EdgeDwellStart = 0;
    bool EdgeDwellFired = false;
    bool AngleLocked = false;
    double LockedAngle = 0.0; // radians
    bool DynBasePointShown = false;
    bool DynHasPoint = false;
    TPoint3D DynHintPoint;
    bool DynRectangleEntry = false;
    double DynRectangleAngle = 0.0;

    // ---- Dynamic input (typed field values next to the cursor) ------------
    // Bits of DYNMODE.
    static constexpr int32_t DynPointerInputBit = 1;
    static constexpr int32_t DynDimensionalInputBit = 2;
    void ToggleDynamicInput();
    void ResetDynInput(bool clearCommandLine);
    bool DynInputBase(TPoint3D& base) const;
    // A command's point prompt that dynamic input serves, with its base.
    bool PromptBase(TPoint3D& base, bool& hasBase) const;
    bool RelativeFromPromptBase() const;
    int32_t DynLayoutNow() const;
    bool TypedValuesApply(TPoint3D& base) const;
    int32_t ActiveFieldNow() const;
    std::string GetDynInputHint() const;
    bool DynTab(const std::string& text, std::string& remaining);
    bool DynEnter(const std::string& text);
    void DynKeyDown(uint16_t& key, TShiftState shift);
    bool DynChar(char32_t ch, const std::string& text, std::string& remaining);
    // False when the key went on to the command line.
    bool DynKeyPress(char32_t key);
    // The point that the typed values fix for the live cursor (world).
    TPoint3D TypedValuesPoint(const TPoint3D& base, const TPoint3D& cursor) const;
    // CursorWorld becomes the typed-values point when typed values apply.
    void ApplyTypedDynValues();
    // The two field texts shown next to the cursor and how each is shown.
    enum TDynFieldKind : int32_t { dfkIdle, dfkActive, dfkLocked };
    struct TDynInputFields {
        std::array<std::string, 2> Texts;
        std::array<TDynFieldKind, 2> Kinds{dfkIdle, dfkIdle};
    };
    TDynInputFields DynInputFields() const;
    // The command line's prompt for the leading box; empty when DYNPROMPT
    // is 0, or for the idle prompt while no point is being taken.
    std::string DynPromptText(bool atPrompt) const;
    void DrawDynamicInput();
    int32_t DynLayout = 0; // 0 distance-angle, 1 X-Y, 2 width-height
    std::array<bool, 2> DynTyped{false, false};
    std::array<double, 2> DynValue{0.0, 0.0};
    bool DynRelative = false;
    double DynAngle = 0.0; // radians, relative to the current UCS
    std::array<std::string, 2> DynText;
    int32_t DynActiveField = 0;
    TPoint3D DynBase;
    bool DynForceXY = false;
    int32_t UcsPreviewStep = -1;
    TPoint3D UcsPreviewOrigin;
    TPoint3D UcsPreviewPoint;

    // ---- Picking, selection, drags and navigation ----------------------------
    TPoint3D ScreenToWorld(const TPoint& pt) const;
    TPoint WorldToScreen(const TPoint3D& p) const;
    bool GripAt(const TPoint& pt, int32_t aperture, TDrawObject*& object, int32_t& gripIndex);
    bool ViewportGripAt(const TPoint& pt);
    static bool IsSectionLineCandidate(const TDrawObject* object);
    void DragGripTo(const TPoint& pt);
    void EndGripDrag();
    void FinishMoveDrag();
    void PanByPixels(const TPoint& pt);
    // Scales the view about P by the factor; P keeps its place on screen.
    void ZoomAt(double factor, const TPoint3D& p);
    void PushViewHistory(bool fromWheel);
    void ZoomToScreenRect(const TPoint& corner1, const TPoint& corner2);
    void ZoomExtents();
    void BeginMiddlePan();
    bool ZoomRectVisible = false;
    // View history: windows as (left, right, bottom, top), oldest first.
    std::vector<std::array<double, 4>> ViewHistoryBack;
    std::vector<std::array<double, 4>> ViewHistoryForward;
    uint64_t ViewHistoryTime = 0;
    bool ViewHistoryWheel = false;

    // ======================================================================
    // Input a running command asks of the drawing
    // ======================================================================
    // Set by the command registry while a command runs.
    bool CommandRunning = false;

protected:
    // ---- Qt widget hooks ----------------------------------------------------
    void initializeGL() override;
    void showEvent(QShowEvent* event) override;
    // Input: feed MouseDown .. KeyPress.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab belongs to the drawing (snap cycling, dynamic input), not to focus.
    bool focusNextPrevChild(bool next) override;
    void paintGL() override;        // Paint
    void resizeGL(int w, int h) override; // Resize

private:
    // ---- Construction and owned state --------------------------------------
    void CreateDocument();
    void CreateStyleLibraries();
    void CreateCivilData();
    void SetViewDefaults();
    void OnDrawingVarsChanged();
    void OnRepaintTimer();
    void QueueSizeNudge();
    void ReleaseGLResources();
    void FreeGLObjects();
    std::string FCachedDimStyleName;

    // ---- Document services -------------------------------------------------
    // The notifications of the add and delete undo records.
    void IndexObject(TDrawObject* object);
    void UnindexObject(TDrawObject* object);
    // The indexes take the object, and a COGO point enters the survey
    // database; the removal undoes both.
    void ObjectEntered(TDrawObject* object);
    void ObjectLeaving(TDrawObject* object);
    // Forgets every reference the view keeps to an object about to go.
    void DropViewReferences(const TDrawObject* object);
    std::unique_ptr<TCommand> MakeAddRecord(TDrawObject* object);
    std::unique_ptr<TCommand> MakeDeleteRecord(TDrawObject* object);
    // The selection as one delete record (a composite for several).
    std::unique_ptr<TCommand> MakeEraseRecord(const TCanvasRefList& doomed);
    void RemoveObjectInGroup(TDrawObject* object);
    // The section-line pick ends when its target goes.
    void ForgetSectionLineTarget(const TDrawObject* object);
    void RepaintOrDefer();
    // The selection after (or before) the other objects, orders kept.
    void ReorderBySelection(bool selectedLast);
    void PlaceObjectNextTo(TDrawObject* object, TDrawObject* other, bool above);
    TPickProbe MakePickProbe(const TPoint& screenPoint, int32_t tolerance);
    // Candidates of the last query in pick order.
    void OrderForPicking(TCanvasRefList& candidates);
    // The preview of a box (window and crossing tests) or of a world polygon.
    void ComputePreview(const TBoundingBox& box, const TPoint3DArray* polygon, int32_t mode);
    // The cycling list over the hits; the chosen object or null.
    TDrawObject* ChooseFromCyclingList(const TPoint& screenPoint, const TCanvasRefList& hits);
    void InvalidateIndexOrDefer();
    bool FLoading = false;
    bool FSuppressAddRecord = false;
    std::unique_ptr<TCompositeCommand> FUndoGroup;
    // Before-snapshots of the open group in recording order, and the objects
    // they belong to for a constant-time look-up.
    std::vector<std::unique_ptr<TEntityStateCommand>> FGroupSnapshots;
    std::unordered_map<const TDrawObject*, size_t> FGroupSnapshotIndex;
    // The label of a removed object goes with it.
    void FreeBillboardGroupOf(const TDrawObject* object);
    // Forgets the group's texture in the 3D renderer, under the canvas's
    // context when it can be made current, and frees its picture.
    void ReleaseBillboardGroup(TBillboardGroup& group);

    // ---- Drafting variables and view properties ----------------------------
    TGraphicsColor FBackgroundColor = 0;
    TViewPlane FViewPlane = vpXY;
    double FViewTwist = 0.0;
    TProjectionMode FProjection = pmOrthographic;
    double FFOV = 45.0;
    bool FGridVisible = false;
    TGridStyle FGridStyle = gsLines;
    bool FOrthoMode = false;
    bool FNorthArrowVisible = false;
    TNorthArrowStyle FNorthArrowStyle = nasSimpleArrow;
    TNorthArrowCorner FNorthArrowCorner = nacTopRight;
    int32_t FNorthArrowSize = 48;
    TGraphicsColor FNorthArrowColor = 0;
    bool FSnapMode = false;
    double FGridSize = 10.0;
    int32_t FGridMajor = 5;
    bool FGridText = false;
    bool FRulerVisible = true;
    int32_t FRulerSize = 28;
    uint8_t FRulerOpacity = 200;
    int32_t FPickAdd = 2;
    int32_t FPickAuto = 5;

    // ---- Current tool and previews -----------------------------------------
    void PrintToolPrompt(TDrawTool tool);
    bool PrepareTableTool();
    TDrawTool FCurrentTool = dtNone;
    std::unique_ptr<TDrawObject> FToolObject;
    // Hands the object under construction to the drawing.
    TDrawObject* AddToolObject(bool currentProperties);
    // Drops the object under construction and returns to no tool, without
    // the tool setter.
    void EndDrawingTool();
    void LineClick(const TPoint3D& p);
    void CircleClick(const TPoint3D& p);
    void TwoPointClick(const TPoint3D& p);
    void ArcClick(const TPoint3D& p);
    void EllipseClick(const TPoint3D& p);
    void PolygonClick(const TPoint3D& p);
    void MultiPointClick(const TPoint3D& p);
    void FaceClick(const TPoint3D& p);
    void ImageClick(const TPoint3D& p);
    void ImageRubberBand();
    // The placement tools' clicks (text, block reference, viewport).
    void TextClick(const TPoint3D& p);
    void InsertClick(const TPoint3D& p);
    void ViewportClick(const TPoint3D& p);
    // The viewport under construction spans its first corner and the cursor.
    void ViewportRubberBand();
    void FinishMultiPointTool();
    // The ten dimension tools (UCADCanvasDimensionClicks.cpp); the right
    // button cancels the dimension under construction.
    void DimensionClick(const TPoint3D& p);
    bool DimensionRightClick();
    // The MLEADER tool (UCADCanvasMLeaderClicks.cpp).
    void MLeaderClick(const TPoint3D& p);
    void MLeaderRightClick();
    void MLeaderRubberBand();
    void SurveyPointClick(const TPoint3D& p);
    // The press of the section-line pick tool; false when no section line
    // waits, so that the press goes on as an idle click.
    bool SectionLineAttachClick(int32_t x, int32_t y);
    void TableToolClick(const TPoint3D& p);

    // ---- Inspector, command line and notifications ---------------------------
    void DetachObjectInspector();
    void DetachCommandLine();
    void ShowSelectionInInspector();
    TCanvasInspector* FObjectInspector = nullptr;
    TCanvasCommandLine* FCommandLine = nullptr;
    QMetaObject::Connection FInspectorDestroyed;
    QMetaObject::Connection FCommandLineDestroyed;

    // ---- Painting ------------------------------------------------------------
    std::string FRenderer3DError;
    // The steps after the current UCS changed: repaint, modified, events.
    void UcsChanged();
    // A press of the button at SyntheticPressCoordinate with SyntheticClick
    // set while it runs.
    void SyntheticPress(TMouseButton button);
    // Records the change from that state to the current one for undo.
    void RecordUcsChange(const TUcsState& before);
    void PaintGLFrame();
    // The retained geometry step of the frame: true when the batches drew.
    bool DrawRetainedGeometry();
    // The frame matrix of the batches; false when they cannot draw this view.
    bool RetainedFrameMatrix(TMatrix& frame);
    // Object count at the last cache rebuild: a shrinking list may have freed
    // objects that the cache still holds.
    int32_t FRetainedObjectCount = 0;
    void QueueDeferredRepaint();
    void StepViewAnimation();
    bool HasCivilGroupObjects();
    // The objects whose bounds meet the box in XY, in drawing order, then
    // every construction line the box missed.
    void QueryDrawingBox(TBoundingBox box, TDrawObjectRefList& list);
    // The objects drawn as the content pass draws them, under the rules of a
    // paper-space viewport and counted.
    void DrawViewportObjects(TCADRenderContext& rc, const TViewportParams& modelParams,
                             const TCADViewport& viewport, const TDrawObjectRefList& objects,
                             TViewportContentCounts& counts);
    bool FInPaintGL = false;     // paintGL runs: the context is current on the frame buffer
    TDrawOrderIndex FDrawOrder;  // puts query results back into drawing order

    // ---- Input ---------------------------------------------------------------
    void LeftButtonDown(TShiftState shift, int32_t x, int32_t y, const TPoint3D& pressWorld);
    void IdleClick(TShiftState shift, int32_t x, int32_t y);
    void StartMoveDrag();
    void ClearGripFields();
    void MiddleButtonDown(TShiftState shift, int32_t x, int32_t y);
    void RightButtonDown(TShiftState shift, int32_t x, int32_t y, const TPoint3D& pressWorld);
    void ReleaseSelecting(TShiftState shift, int32_t x, int32_t y);
    void ReleaseMoving();
    bool DragsAndNavigation(TShiftState shift, int32_t x, int32_t y);
    // The editors a double click opens, in their order; true when one took
    // the click (UCADCanvasDoubleClick.cpp).
    bool DoubleClickObject(int32_t x, int32_t y);
    // Layout viewports (UCADCanvasViewports.cpp): Ctrl+right toggles the
    // active one; a drag or the wheel inside it pans or zooms its model view.
    bool ToggleViewportAt(int32_t x, int32_t y);
    bool PanActiveViewport(int32_t x, int32_t y);
    bool ZoomActiveViewport(bool zoomIn, double step);
    void CursorPointPipeline(TShiftState shift, int32_t x, int32_t y);
    void PolarFromToolVertex();
    void ApplyNearestRule(bool nearest);
    void SelectionPreviewsAndHover(int32_t x, int32_t y);
    void RepaintAfterMove();
    void EscapeChain();
    void EndMiddlePan();
    void CancelTools();
    void ToggleSelectionCycling();
    void ReportToggle(bool on, const char* onText, const char* offText);
    void SnapSearchArguments(const TPoint& mouse, TOsnapQuery& query, TCanvasRefList& candidates,
                             bool withBasePoint);
    bool DwellFires(const std::string& key, std::string& dwellKey, uint64_t& dwellStart, bool& dwellFired);
    void AcquireEdgeTracking(const TPoint& mouse, const TPoint3D& p);

    // ---- In-place text editing ------------------------------------------------
    void DiscardNewMTextObject();
    // The edit of a text owned by another object (a multileader's), or of
    // the text itself when host is null.
    void OpenMTextEdit(TCADMText* text, TDrawObject* host, bool isNew);
    // A double click on a multileader with text content edits that text;
    // false when there is none under the press.
    bool MLeaderDoubleClick(int32_t x, int32_t y);
    void CloseMTextEdit();
    // Hands the editor the text's last recorded layout; false without one.
    bool SyncMTextEditorLayout();
    void RulerPress(double lx, double ly);

    // ---- Table-cell editing ------------------------------------------------------
    // Tab, Enter and Escape of the cell edit box; true when the key was used.
    bool TableCellKey(int qtKey);
    // The edited table, or null when it has left the drawing meanwhile.
    TCADTable* LiveEditedTable() const;
    void FreeTableCellEditor();
};

} // namespace ordax
