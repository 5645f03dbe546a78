#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCanvasCommandLine.h"
#include "canvas/UCanvasInspector.h"
#include "canvas/UViewMapLayer.h"
#include "core/model/UDebugLog.h"
#include "core/model/UParallelFor.h"
#include "platform/Exception.h"
#include "platform/UAsyncCalls.h"
#include "platform/opengl/GLContextCheck.h"
#include "platform/opengl/GLFunctions.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <QPainter>
#include <QSurfaceFormat>
#include <QTimer>

namespace ordax {

TTableInsertDialogHook TableInsertDialog;

namespace {

constexpr int32_t RepaintIntervalMs = 66;
constexpr int32_t ParallelBoundsThreshold = 2000;
constexpr int32_t DefaultWidth = 400;
constexpr int32_t DefaultHeight = 300;

// The world window a new view shows before it is fitted to the control.
constexpr double StartWindowMin = -1000.0;
constexpr double StartWindowMax = 1100.0;

struct TBoundsJob {
    const TDrawObjectRefList* List = nullptr;
    bool InvalidateCaches = false;
};

void RefreshObjectBounds(TDrawObject* object, bool invalidateCaches)
{
    if (object == nullptr)
        return;
    object->RecalcBounds();
    if (invalidateCaches)
        object->InvalidateCache();
}

void RefreshBoundsAt(int32_t index, void* data)
{
    const auto* job = static_cast<const TBoundsJob*>(data);
    RefreshObjectBounds((*job->List)[static_cast<size_t>(index)], job->InvalidateCaches);
}

// Objects hold their canvas by a pointer to a class they cannot see; this
// lets them reach it as the drawing host they know.
TDrawingHost* CanvasAsHost(TCADCanvas* canvas) { return canvas; }
const bool HostRegistered = (SetDrawingHostOf(CanvasAsHost), true);

} // namespace

TLightArray DefaultLights()
{
    TLight key;
    key.Direction = TPoint3D{0.3, 0.4, 1.0};
    key.Intensity = 1.0f;
    TLight fill;
    fill.Direction = TPoint3D{-0.4, -0.3, 0.8};
    fill.Color[0] = 0.7;
    fill.Color[1] = 0.75;
    fill.Color[2] = 0.85;
    fill.Intensity = 0.35f;
    return TLightArray{key, fill};
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

TCADCanvas::TCADCanvas(QWidget* owner) : QOpenGLWidget(owner)
{
    setFormat(CanvasSurfaceFormat());

    GLRenderContext = std::make_unique<TGLRC>();
    setFocusPolicy(Qt::StrongFocus);
    // Cursor moves with no button held must reach the canvas: the cursor
    // point, snapping and the cross-hair follow them.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DefaultWidth, DefaultHeight);

    RenderBitmap = std::make_unique<QImage>(DefaultWidth, DefaultHeight, QImage::Format_ARGB32);
    RulerBitmap = std::make_unique<QImage>(DefaultWidth, DefaultHeight, QImage::Format_ARGB32);
    RenderPainter = std::make_unique<QPainter>();
    RenderCanvas = std::make_unique<TCanvas>(*RenderPainter);
    CanvasRenderContext = std::make_unique<TCanvasRC>(*RenderCanvas);

    CreateDocument();
    CreateStyleLibraries();
    CreateCivilData();

    RepaintTimer = std::make_unique<QTimer>();
    RepaintTimer->setInterval(RepaintIntervalMs);
    connect(RepaintTimer.get(), &QTimer::timeout, this, [this] { OnRepaintTimer(); });

    SetViewDefaults();

    BlockList = std::make_unique<TCADBlockList>();
    UcsState = std::make_unique<TUcsState>();
    UcsTable = std::make_unique<TUcsTable>();
    UCSGizmo = std::make_unique<TUCSGizmo>();
    ViewCube = std::make_unique<TViewCube>();
    ConnectViewSteering();
    Materials = std::make_unique<TCADMaterialList>();
    Materials->EnsureDefault();
    Lights = DefaultLights();

    EnsureReferencedLinetypes();
}

void TCADCanvas::CreateDocument()
{
    Objects = std::make_unique<TDrawObjectList>();
    Selection = std::make_unique<TSelectionManager>();
    SpatialIndex = std::make_unique<TObjectSpatialIndex>();
    SpatialIndex->SetObjects(Objects.get());
    DocumentIndex = std::make_unique<TDocumentIndex>();
    DocumentIndex->SetObjects(Objects.get());

    DrawingVars = std::make_unique<TCADDrawingVars>();
    DrawingVars->OnChange = [this](TCADDrawingVars&) { OnDrawingVarsChanged(); };
    DrawingVars->EnsureLayer0();
}

void TCADCanvas::CreateStyleLibraries()
{
    PointStyleLibrary = std::make_unique<TAECPointStyleLibrary>();
    TextStyleLibrary = std::make_unique<TCADTextStyleLibrary>();
    TextStyleLibrary->LoadDefaults();
    MultilineStyleLibrary = std::make_unique<TMultilineStyleLibrary>();
    MultilineStyleLibrary->AddDefaultStyles();
    DrawingVars->MultilineStyles = MultilineStyleLibrary.get();
    DrawingVars->CurrentMultilineStyleName = "Standard";
    DimStyleLibrary = std::make_unique<TCADDimStyleLibrary>();
    DimStyleLibrary->AddBuiltInStyles();
    ApplyCurrentDimStyle();
    FCachedDimStyleName = DrawingVars->CurrentDimStyleName();
    TableStyleLibrary = std::make_unique<TTableStyleLibrary>();
    TableStyleLibrary->AddBuiltInStyles();
    DrawingVars->TableStyles = TableStyleLibrary.get();
    LegendStyleLibrary = std::make_unique<TLegendStyleLibrary>();
    MLeaderStyleLibrary = std::make_unique<TMLeaderStyleLibrary>();
    MLeaderStyleLibrary->Reset();
    DrawingVars->MLeaderStyles = MLeaderStyleLibrary.get();
    SurfaceStyleLibrary = std::make_unique<TSurfaceStyleLibrary>();
    AlignmentStyleLibrary = std::make_unique<TAlignmentStyleLibrary>();
    ProfileStyleLibrary = std::make_unique<TProfileStyleLibrary>();
    CivilLabelStyleLibrary = std::make_unique<TCivilLabelStyleLibrary>();
    TunnelSectionLineStyleLibrary = std::make_unique<TTunnelSectionLineStyleLibrary>();
    PCSectionSheetStyleLibrary = std::make_unique<TAECCPCSectionSheetStyleLibrary>();
    CorridorSectionStyleLibrary = std::make_unique<TCorridorSectionStyleLibrary>();
    ParcelStyleLibrary = std::make_unique<TParcelStyleLibrary>();
    DescriptionKeySets = std::make_unique<TDescriptionKeySetLibrary>();
    AssemblyLibrary = std::make_unique<TAssemblyLibrary>();
    GradingCriteriaLibrary = std::make_unique<TGradingCriteriaLibrary>();
    GradingGroupLibrary = std::make_unique<TGradingGroupLibrary>();

    ScaleList = std::make_unique<TCADScaleList>();
    DrawingVars->ScaleListRef = ScaleList.get();
    ScaleList->OnIsScaleInUse = [this](const std::string& name) { return IsAnnotationScaleInUse(name); };
    ScaleList->OnRenameScale = [this](const std::string& oldName, const std::string& newName) {
        RenameAnnotationScale(oldName, newName);
    };
}

void TCADCanvas::CreateCivilData()
{
    SurveyDatabase = std::make_unique<TSurveyDatabase>();
    DroneSurvey = std::make_unique<TDroneSurveyLibrary>();
    SiteList = std::make_unique<TCivilSiteList>();
    CivilSettings = std::make_unique<TCivilSettings>();
    UndoManager = std::make_unique<TUndoManager>();
}

void TCADCanvas::SetViewDefaults()
{
    View.Left = StartWindowMin;
    View.Right = StartWindowMax;
    View.Bottom = StartWindowMin;
    View.Top = StartWindowMax;
    FitViewToClient();

    Camera = TCADCamera{};
    Camera.Target = ZeroPoint;
    Camera.Azimuth = 0.0;
    Camera.Elevation = 90.0;
    Camera.Distance = 1.0;
    UpdateCameraMatrix(Camera);

    for (int32_t type = ostEndpoint; type <= ostNearest; ++type)
        OsnapTypes |= OsnapBit(static_cast<TOsnapType>(type));
}

// ---------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------

TCADCanvas::~TCADCanvas()
{
    HandleDestroying = true;
    RepaintTimer->stop();

    if (FCommandLine != nullptr)
        DetachCommandLine();
    RemoveAsyncCalls(this);
    if (FObjectInspector != nullptr) {
        QObject::disconnect(FInspectorDestroyed);
        if (FObjectInspector->CallbackOwner == this) {
            FObjectInspector->OnRefreshRequest = nullptr;
            FObjectInspector->OnDrawingPropertiesChanged = nullptr;
            FObjectInspector->OnObjectEditRequest = nullptr;
            FObjectInspector->CallbackOwner = nullptr;
        }
        FObjectInspector->ReleaseCanvas(this);
        FObjectInspector = nullptr;
    }

    MoveCommand.reset();
    CommandLineHelper.reset();
    FToolObject.reset();
    UndoManager.reset();
    UcsTable.reset();
    UcsState.reset();
    SpatialIndex.reset();
    DocumentIndex.reset();
    VisibleObjects.clear();
    Selection.reset();
    Objects.reset();
    // The paper canvases refer to their layouts' model canvas, this one.
    PaperCanvases.clear();
    Layouts.clear();
    BlockList.reset();
    BlockNameIndex.clear();

    PointStyleLibrary.reset();
    TextStyleLibrary.reset();
    MultilineStyleLibrary.reset();
    DimStyleLibrary.reset();
    TableStyleLibrary.reset();
    LegendStyleLibrary.reset();
    MLeaderStyleLibrary.reset();
    SurfaceStyleLibrary.reset();
    AlignmentStyleLibrary.reset();
    ProfileStyleLibrary.reset();
    CivilLabelStyleLibrary.reset();
    TunnelSectionLineStyleLibrary.reset();
    PCSectionSheetStyleLibrary.reset();
    CorridorSectionStyleLibrary.reset();
    ParcelStyleLibrary.reset();
    DescriptionKeySets.reset();
    AssemblyLibrary.reset();
    GradingCriteriaLibrary.reset();
    GradingGroupLibrary.reset();
    ScaleList.reset();
    CivilSettings.reset();
    SiteList.reset();
    SurveyDatabase.reset();
    DroneSurvey.reset();
    DrawingVars.reset();
    FreeBillboardGroups();
    FreeFlatLayers();

    FreeGLObjects();
    CanvasRenderContext.reset();
    RenderCanvas.reset();
    RenderPainter.reset();
    UCSGizmo.reset();
    ViewCube.reset();
    Materials.reset();
    MapLayer.reset();
    RulerBitmap.reset();
    RenderBitmap.reset();
    RepaintTimer.reset();
    WalkTimer.reset();
}

// The GL objects go under the widget's own context, and only when it can be
// made current; a window that never showed has none and touches no OpenGL.
void TCADCanvas::FreeGLObjects()
{
    QOpenGLContext* glContext = context();
    const bool current = glContext != nullptr && glContext->isValid() && isValid();
    if (current)
        makeCurrent();
    if (GLInitialised)
        ReleaseGLResources();
    // The batch buffers live in the 3D renderer's context and go before it.
    if (BatchRenderer)
        BatchRenderer->ReleaseGL();
    BatchRenderer.reset();
    GL3Ready = false;
    GL3DRenderContext.reset();
    if (!current && GLRenderContext)
        GLRenderContext->GlyphAtlas().ForgetTexture();
    GLRenderContext.reset();
    if (current)
        doneCurrent();
}

void TCADCanvas::DestroyHandle()
{
    HandleDestroying = true;
    RepaintTimer->stop();
    if (!GLInitialised)
        return;
    QOpenGLContext* glContext = context();
    if (glContext != nullptr && glContext->isValid() && isValid()) {
        makeCurrent();
        ReleaseGLResources();
        doneCurrent();
    } else {
        GLRenderContext->GlyphAtlas().ForgetTexture();
        BackgroundTexture = 0;
        RulerTexture = 0;
        MapTexture = 0;
        GLInitialised = false;
    }
}

// Expects the widget's context to be current.
void TCADCanvas::ReleaseGLResources()
{
    if (QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions()) {
        gl->glFinish();
        for (uint32_t* texture : {&BackgroundTexture, &RulerTexture, &MapTexture}) {
            if (*texture != 0)
                gl->glDeleteTextures(1, texture);
            *texture = 0;
        }
        GLRenderContext->GlyphAtlas().Clear();
    } else {
        BackgroundTexture = 0;
        RulerTexture = 0;
        MapTexture = 0;
        GLRenderContext->GlyphAtlas().ForgetTexture();
    }
    GLInitialised = false;
}

// ---------------------------------------------------------------------------
// Qt widget hooks
// ---------------------------------------------------------------------------

void TCADCanvas::initializeGL()
{
    // A context that comes and goes with the window (reparenting) takes its
    // GL objects with it; the canvas keeps living and sets up again.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        if (!GLInitialised)
            return;
        makeCurrent();
        ReleaseGLResources();
        doneCurrent();
    });
    try {
        CheckCanvasContext(*context());
        GLContextUsable = true;
    } catch (const Exception& error) {
        GLContextUsable = false;
        DebugLog("GL", error.what());
        ReportMessage(error.what(), 0xFF, false);
    }
}

void TCADCanvas::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    if (isVisible() && !HandleDestroying && !NudgeQueued)
        QueueSizeNudge();
}

void TCADCanvas::QueueSizeNudge()
{
    NudgeQueued = true;
    QueueAsyncCall(this, [this] {
        NudgeQueued = false;
        if (!HandleDestroying && isVisible())
            SizeNudge();
    });
}

void TCADCanvas::OnRepaintTimer()
{
    RepaintTimer->stop();
    RepaintPending = false;
    if (!HandleDestroying)
        update();
}

// ---------------------------------------------------------------------------
// Lifetime services
// ---------------------------------------------------------------------------

void TCADCanvas::SetMapSourceManager(TMapSourceManager* manager)
{
    MapLayer.reset();
    if (manager == nullptr)
        return;
    MapLayer = MakeViewMapLayer(manager);
    if (!MapLayer)
        return;
    MapLayer->OnChange = [this](bool repaint) {
        if (repaint && !HandleDestroying)
            update();
    };
    if (width() > 0 && height() > 0) {
        TViewportParams params;
        GetViewParams(params);
        MapLayer->SetView(params, width(), height());
    }
}

void TCADCanvas::ViewportChanged()
{
    if (OnViewportChanged)
        OnViewportChanged(*this);
    if (MapLayer) {
        TViewportParams params;
        GetViewParams(params);
        MapLayer->SetView(params, width(), height());
    }
}

std::vector<std::unique_ptr<TLayer>>& TCADCanvas::GetLayers() const
{
    return DrawingVars->Layers();
}

TLayer* TCADCanvas::GetCurrentLayer() const
{
    return DrawingVars->CurrentLayer();
}

std::string TCADCanvas::GetCurrentMultilineStyle() const
{
    return DrawingVars->CurrentMultilineStyleName;
}

void TCADCanvas::SetCurrentMultilineStyle(const std::string& name)
{
    DrawingVars->CurrentMultilineStyleName = name;
}

void TCADCanvas::RecalcAllBounds(const TDrawObjectRefList& list, bool invalidateCaches)
{
    const auto count = static_cast<int32_t>(list.size());
    if (count >= ParallelBoundsThreshold) {
        TBoundsJob job{&list, invalidateCaches};
        ParallelFor(0, count - 1, RefreshBoundsAt, &job);
        return;
    }
    for (TDrawObject* object : list)
        RefreshObjectBounds(object, invalidateCaches);
}

void TCADCanvas::RecalcAllBounds(const TDrawObjectList* list, bool invalidateCaches)
{
    if (list != nullptr && list->Count() > 0)
        RecalcAllBounds(list->Refs(), invalidateCaches);
}

void TCADCanvas::OnDrawingVarsChanged()
{
    if (DrawingVars->CurrentDimStyleName() != FCachedDimStyleName) {
        FCachedDimStyleName = DrawingVars->CurrentDimStyleName();
        ApplyCurrentDimStyle();
    }
    InvalidateView();
}

void TCADCanvas::ApplyCurrentDimStyle()
{
    TCADDimStyleLibrary* library = EffectiveDimStyles();
    if (library == nullptr)
        return;
    if (const TCADDimStyle* style = library->FindByName(DrawingVars->CurrentDimStyleName()))
        DrawingVars->LoadDimStyle(style);
}

// ---------------------------------------------------------------------------
// What a layout canvas takes from its master
// ---------------------------------------------------------------------------

TCADTextStyleLibrary* TCADCanvas::EffectiveTextStyles() const
{
    return MasterCanvas != nullptr ? MasterCanvas->TextStyleLibrary.get() : TextStyleLibrary.get();
}

TCADDimStyleLibrary* TCADCanvas::EffectiveDimStyles() const
{
    return MasterCanvas != nullptr ? MasterCanvas->DimStyleLibrary.get() : DimStyleLibrary.get();
}

TLegendStyleLibrary* TCADCanvas::EffectiveLegendStyles() const
{
    return MasterCanvas != nullptr ? MasterCanvas->LegendStyleLibrary.get() : LegendStyleLibrary.get();
}

TMLeaderStyleLibrary* TCADCanvas::EffectiveMLeaderStyles() const
{
    return MasterCanvas != nullptr ? MasterCanvas->MLeaderStyleLibrary.get() : MLeaderStyleLibrary.get();
}

std::string TCADCanvas::EffectiveMLeaderStyleName() const
{
    return EffectiveDrawingVars()->CurrentMLeaderStyleName;
}

TCADDrawingVars* TCADCanvas::EffectiveDrawingVars() const
{
    return MasterCanvas != nullptr ? MasterCanvas->DrawingVars.get() : DrawingVars.get();
}

} // namespace ordax
