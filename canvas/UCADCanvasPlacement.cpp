// Tools that commands, dialogs and the object inspector start on the canvas:
// picking a section line, drawing a wipeout outline, picking one point (also
// as a modal wait), placing a table; and text typed on the command line fed
// to the running drawing tool as a point or a distance.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCoordinateInput.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/solids/UCADWipeout.h"
#include "entities/table/UCADTable.h"
#include "entities/table/UCADTableStyle.h"
#include "platform/UModalWait.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

namespace ordax {

namespace {

constexpr double SizeTolerance = 1e-9;
// Keeps a window height that is a whole number of rows from losing one to rounding.
constexpr double RowCountSlack = 1e-6;
constexpr double SameXYTolerance = 1e-12;
constexpr double ArcBulgeTolerance = 1e-12;
constexpr int32_t MinWipeoutPoints = 3;
// A window drawn over a survey-sized area must not ask for millions of rows.
constexpr int32_t MaxWindowDataRows = 10000;

// The cursor's direction from the last point in XY; +X when they coincide.
TPoint3D PointAtDistance(const TPoint3D& from, const TPoint3D& towards, double distance)
{
    const double dx = towards.x - from.x;
    const double dy = towards.y - from.y;
    const double length = std::hypot(dx, dy);
    if (!(length >= SameXYTolerance))
        return TPoint3D{from.x + distance, from.y, from.z};
    return TPoint3D{from.x + dx / length * distance, from.y + dy / length * distance, from.z};
}

// A positive number; a comma counts as the decimal separator.
bool ReadTypedDistance(const std::string& text, double& distance)
{
    std::string number(TrimBlanks(text));
    std::replace(number.begin(), number.end(), ',', '.');
    return TryReadNumber(number, distance) && distance > 0.0;
}

} // namespace

// ---- Section line --------------------------------------------------------------------

void TCADCanvas::BeginPickSectionLine(TDrawObject* sectionLine)
{
    SectionLineToAttach = sectionLine;
    FCurrentTool = dtPickSectionLine;
    CanvasState = cstNone;
    ReportMessage("Select section line (click an object, Esc to skip):", ColorPrompt, true);
    InvalidateView();
}

// ---- Wipeout ------------------------------------------------------------------------------

void TCADCanvas::BeginWipeout()
{
    PickPoints.clear();
    ClearSelection();
    FCurrentTool = dtWipeout;
    CanvasState = cstNone;
    InvalidateView();
}

TDrawObject* TCADCanvas::WipeoutFromPolyline(TDrawObject* polyline, bool eraseSource)
{
    const auto* source = dynamic_cast<const TCADPolyline*>(polyline);
    if (source == nullptr || source->Points.size() < size_t(MinWipeoutPoints))
        return nullptr;
    for (int32_t i = 0; i < int32_t(source->Points.size()); ++i)
        if (std::fabs(source->GetBulge(i)) > ArcBulgeTolerance)
            return nullptr;
    auto wipeout = std::make_unique<TCADWipeout>(this, source->Points);
    wipeout->SetLayer(source->GetLayer());
    wipeout->color = source->color;
    TDrawObject* added = AddObject(std::move(wipeout));
    if (eraseSource) {
        Selection->Remove(polyline);
        UndoManager->Execute(std::make_unique<TDeleteObjectCommand>(
            polyline, Objects.get(), [this](TDrawObject* o) { IndexObject(o); },
            [this](TDrawObject* o) { UnindexObject(o); }));
        NotifyModified();
    }
    InvalidateView();
    return added;
}

// ---- Point pick -------------------------------------------------------------------------

void TCADCanvas::BeginPickPoint(TPickPointEvent callback)
{
    PickPointCallback = std::move(callback);
    FCurrentTool = dtPickPoint;
    CanvasState = cstNone;
    ClearSelection();
    ReportMessage("Pick insertion point (Esc to cancel):", ColorPrompt, true);
    InvalidateView();
}

void TCADCanvas::CancelPickPoint()
{
    if (CurrentTool() != dtPickPoint)
        return;
    PickPointCallback = nullptr;
    CancelTools();
    ReportMessage("Point pick cancelled.", ColorCancelled, false);
    ReportMessage("Command:", ColorCommand, true);
    InvalidateView();
}

bool TCADCanvas::PickPointModal(const std::string& message, TDrawObject*& object)
{
    object = nullptr;
    // The answer lives on the heap with the receiver: the receiver may
    // outlive this call (another tool took over without dropping it), and
    // dropping it unanswered (a cancelled pick, a closed drawing) ends the
    // wait instead of leaving it to the end of the program.
    struct TPickAnswer {
        TModalWait Wait;
        TPoint3D Point;
        bool Cancelled = false;
        bool Answered = false;
    };
    class TDropGuard {
    public:
        explicit TDropGuard(std::shared_ptr<TPickAnswer> answer) : FAnswer(std::move(answer)) {}
        TDropGuard(const TDropGuard&) = delete;
        TDropGuard& operator=(const TDropGuard&) = delete;
        ~TDropGuard() { FAnswer->Wait.Finish(); }

    private:
        std::shared_ptr<TPickAnswer> FAnswer;
    };
    const auto answer = std::make_shared<TPickAnswer>();
    // The receiver and its copies are the guard's only owners.
    BeginPickPoint([answer, guard = std::make_shared<TDropGuard>(answer)](TCADCanvas&, const TPoint3D& p,
                                                                         bool cancelled) {
        answer->Point = p;
        answer->Cancelled = cancelled;
        answer->Answered = true;
        answer->Wait.Finish();
    });
    ReportMessage(message, ColorPrompt, true);
    if (focusPolicy() != Qt::NoFocus && isVisible())
        setFocus(Qt::OtherFocusReason);
    const QPointer<TCADCanvas> alive(this);
    const QMetaObject::Connection closing =
        connect(this, &QObject::destroyed, [answer] { answer->Wait.Finish(); });
    answer->Wait.Run();
    if (alive.isNull())
        return false;
    disconnect(closing);
    if (!answer->Answered) {
        CancelPickPoint();
        return false;
    }
    if (answer->Cancelled)
        return false;
    object = FirstObjectAtScreen(WorldToScreen(answer->Point), PickTolerance());
    return object != nullptr;
}

// ---- Typed input to the drawing tool ---------------------------------------------------

bool TCADCanvas::OfferTypedInput(const std::string& text)
{
    if (CurrentTool() == dtNone || CanvasState != cstDrawing)
        return false;
    TCoordInputContext frame;
    GetInputFrame(frame);
    TPoint3D p;
    if (ParseCoordinate(text, LastPoint, LastPointValid, this, frame, p)) {
        SetToolPoint(p);
        return true;
    }
    double distance = 0.0;
    if (ToolObject() == nullptr || !LastPointValid || !ReadTypedDistance(text, distance))
        return false;
    SetToolPoint(PointAtDistance(LastPoint, CursorWorld, distance));
    return true;
}

void TCADCanvas::SyntheticPress(TMouseButton button)
{
    // The press lies nowhere on screen and leaves the keyboard focus where
    // the typing happens.
    SyntheticClick = true;
    try {
        MouseDown(button, 0, SyntheticPressCoordinate, SyntheticPressCoordinate);
    } catch (...) {
        SyntheticClick = false;
        MouseIsDown = false;
        throw;
    }
    SyntheticClick = false;
    MouseIsDown = false;
}

void TCADCanvas::SetToolPoint(const TPoint3D& p)
{
    CursorWorld = p;
    SyntheticPress(mbLeft);
    HoverCandidates.clear();
    LastPoint = p;
    LastPointValid = true;
}

void TCADCanvas::SendToolEnter()
{
    if (CurrentTool() != dtNone)
        SyntheticPress(mbRight);
    HoverCandidates.clear();
}

// ---- Table placement -----------------------------------------------------------------

std::unique_ptr<TCADTable> TCADCanvas::CreateTableAt(const TTableInsertParams& params, bool byWindow,
                                                     const TPoint3D& corner1, const TPoint3D& corner2)
{
    const TTableStyle* style = TableStyleLibrary->FindByName(params.TableStyle);
    if (style == nullptr)
        style = TableStyleLibrary->FindByName("Standard");
    const std::unique_ptr<TTableStyle> fallback = style == nullptr ? std::make_unique<TTableStyle>("Standard") : nullptr;
    if (style == nullptr)
        style = fallback.get();

    auto table = std::make_unique<TCADTable>(this);
    auto build = [&](int32_t dataRows, double columnWidth) {
        table->InitFromStyle(*style, params.Columns, dataRows, params.DataRowHeight, columnWidth,
                             params.TitleCellStyle, params.HeaderCellStyle, params.DataCellStyle);
    };
    TPoint3D insertion = corner1;
    if (byWindow) {
        double columnWidth = params.ColumnWidth;
        const double dx = std::fabs(corner2.x - corner1.x);
        if (dx > SizeTolerance && params.Columns > 0)
            columnWidth = dx / params.Columns;
        // One data row first, to read the title, header and data row heights
        // the style gives.
        build(1, columnWidth);
        const double fixedHeight = table->Grid->GetRowHeight(0) + table->Grid->GetRowHeight(1);
        const double dataRowHeight = table->Grid->GetRowHeight(2);
        int32_t dataRows = 1;
        if (dataRowHeight > SizeTolerance) {
            const double rows = std::trunc((std::fabs(corner2.y - corner1.y) - fixedHeight) / dataRowHeight + RowCountSlack);
            dataRows = std::isfinite(rows) ? int32_t(std::clamp(rows, 1.0, double(MaxWindowDataRows))) : 1;
        }
        build(dataRows, columnWidth);
        insertion = TPoint3D{std::min(corner1.x, corner2.x),
                             style->flowUp ? std::min(corner1.y, corner2.y) : std::max(corner1.y, corner2.y),
                             corner1.z};
    } else {
        build(params.DataRows, params.ColumnWidth);
    }
    table->SetInsertionPoint(insertion);
    table->UpdateCornerPoints();
    table->RecalcBounds();
    return table;
}

std::unique_ptr<TCADTable> TCADCanvas::PlaceTableAt(const TPoint3D& p)
{
    const TUcsFrame ucs = GetCurrentUcs();
    const bool byWindow = TableInsertParams.ByWindow && TableFirstCornerSet;
    TPoint3D corner1;
    TPoint3D corner2;
    WorldToUcs(corner1, byWindow ? TableFirstCorner : p);
    WorldToUcs(corner2, p);
    std::unique_ptr<TCADTable> table = CreateTableAt(TableInsertParams, byWindow, corner1, corner2);
    if (!IsWorldUcsFrame(ucs)) {
        TPoint3D insertion;
        UcsToWorld(insertion, table->GetInsertionPoint());
        table->SetInsertionPoint(insertion);
        table->Rotation = GetUcsRotation() * 180.0 / std::numbers::pi;
        table->UpdateCornerPoints();
        table->RecalcBounds();
    }
    return table;
}

} // namespace ordax
