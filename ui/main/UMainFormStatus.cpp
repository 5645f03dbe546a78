// The status bar texts of the active drawing and the progress display that
// panel 0 turns into during long operations.

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "core/model/UDebugLog.h"
#include "ui/UDrawingFrame.h"
#include "ui/znstatusbar.h"

#include <fmt/format.h>

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace ordax {

namespace {

enum TStatusPanelIndex : int32_t {
    spCursor,
    spSelection,
    spObjects,
    spTool,
    spState,
    spZoom,
    spOrtho,
    spGrid,
    spSnap,
    spMap,
    spVisualStyle,
    spGpu,
    spAi,
    spSpacer,
    spRenderer,
    spAnnoScale,
};

const char* ToolName(TDrawTool tool)
{
    switch (tool) {
    case dtNone: return "Select";
    case dtPoint: return "Point";
    case dtLine: return "Line";
    case dtArc: return "Arc";
    case dtCircle: return "Circle";
    case dtEllipse: return "Ellipse";
    case dtRectangle: return "Rectangle";
    case dtPolyline: return "Polyline";
    case dtSpline: return "Spline";
    case dtText: return "Text";
    case dtMText: return "MText";
    case dtHatch: return "Hatch";
    case dt3DFace: return "3D Face";
    case dtSolid: return "Solid";
    case dtArrow: return "Arrow";
    case dtXLine: return "XLine";
    case dtTSLine: return "TSLine";
    case dtSurveyPoint: return "Civil Pt";
    default: return "";
    }
}

const char* StateName(TCanvasState state)
{
    switch (state) {
    case cstDrawing: return "Drawing...";
    case cstPointAdding: return "Adding points...";
    case cstSelecting: return "Selecting...";
    case cstMoving: return "Moving...";
    case cstPanning: return "Panning...";
    case cstZooming: return "Zooming...";
    default: return "Ready";
    }
}

// The visual style's name as the status bar shows it.
std::string VisualStyleText(int32_t style)
{
    static const char* const names[] = {"Wireframe", "Hidden Line", "Flat", "Gouraud", "Shaded with Edges",
                                        "X-Ray", "Realistic"};
    return style >= 0 && style < int32_t(std::size(names)) ? names[style] : "";
}

} // namespace

void TMainForm::UpdateSelectionStatus()
{
    if (StatusBar == nullptr || StatusBar->PanelCount() <= spAnnoScale)
        return;
    const auto set = [this](int32_t index, const std::string& text) { StatusBar->Panel(index)->SetText(text); };
    const TDrawingFrame* frame = ActiveFrame();
    if (frame == nullptr) {
        set(spCursor, "X: ---  Y: ---");
        set(spSelection, "No drawing open");
        for (int32_t i = spObjects; i <= spAnnoScale; ++i)
            if (i != spAi)
                set(i, "");
        return;
    }
    TCADCanvas* canvas = frame->ModelCanvas();
    set(spAnnoScale, canvas->GetAnnotationScaleName());
    const int32_t selected = canvas->Selection->Count();
    set(spSelection, selected > 0 ? fmt::format("{} object(s) selected", selected) : "No selection");
    set(spObjects, fmt::format("{} objects", canvas->Objects->Count()));
    set(spTool, ToolName(canvas->CurrentTool()));
    set(spState, StateName(canvas->CanvasState));
    set(spOrtho, canvas->OrthoMode() ? "ORTHO" : "");
    set(spGrid, canvas->GridVisible() ? "GRID" : "");
    set(spSnap, canvas->SnapMode() ? "SNAP" : "");
    set(spVisualStyle, VisualStyleText(canvas->VisualStyle) + (canvas->Is3DView ? " (3D)" : " (2D)"));
    ZoomStatus();
}

void TMainForm::ZoomStatus()
{
    const TDrawingFrame* frame = ActiveFrame();
    if (frame == nullptr || StatusBar->PanelCount() <= spZoom)
        return;
    const TCADCanvas* canvas = frame->ModelCanvas();
    const double viewWidth = canvas->View.Right - canvas->View.Left;
    if (!(viewWidth > 0.0) || !std::isfinite(viewWidth)) {
        StatusBar->Panel(spZoom)->SetText("Zoom: 100%");
        return;
    }
    TBoundingBox extents;
    double extentWidth = viewWidth;
    if (canvas->GetDrawingExtents(extents)) {
        const double width = extents.Max.x - extents.Min.x;
        if (std::isfinite(width) && width >= 0.001)
            extentWidth = width;
    }
    StatusBar->Panel(spZoom)->SetText(fmt::format("Zoom: {:.0f}%", extentWidth / viewWidth * 100.0));
}

void TMainForm::CanvasMouseMove(TCADCanvas& canvas, int32_t x, int32_t y)
{
    if (FProgressActive || StatusBar->PanelCount() <= spCursor)
        return;
    const TPoint3D world = canvas.ScreenToWorld(TPoint{x, y});
    StatusBar->Panel(spCursor)->SetText("X: " + canvas.FormatDistance(world.x) + "  Y: " + canvas.FormatDistance(world.y));
}

void TMainForm::ShowProgress(const std::string& message, int32_t max)
{
    DebugLog("Progress", fmt::format("ShowProgress msg={} max={}", message, max));
    FProgressText = message;
    FProgressBaseText = message;
    FProgressMax = max;
    FProgressPercent = 0;
    TZNStatusPanel* panel = StatusBar->Panel(spCursor);
    if (!FProgressActive) {
        FProgressSavedWidth = panel->Width();
        panel->SetWidth(std::max(StatusBar->Scale(480), FProgressSavedWidth));
        panel->SetStyle(psOwnerDraw);
    }
    FProgressActive = true;
    StatusBar->repaint();
}

void TMainForm::UpdateProgress(int32_t position)
{
    if (FProgressMax < 1)
        return;
    const int32_t percent = static_cast<int32_t>(int64_t(position) * 100 / FProgressMax);
    if (percent == FProgressPercent)
        return;
    FProgressPercent = percent;
    StatusBar->repaint();
}

void TMainForm::FileProgress(int64_t position, int64_t total)
{
    if (total > 0 && FProgressActive)
        UpdateProgress(static_cast<int32_t>(position * FProgressMax / total));
}

void TMainForm::HideProgress()
{
    if (FProgressActive) {
        TZNStatusPanel* panel = StatusBar->Panel(spCursor);
        panel->SetStyle(psText);
        panel->SetWidth(FProgressSavedWidth);
    }
    FProgressActive = false;
    FProgressPercent = 0;
    StatusBar->update();
}

void TMainForm::CanvasProgress(int32_t position, const std::string& message)
{
    if (position < 0) {
        HideProgress();
        return;
    }
    if (!FProgressActive) {
        ShowProgress(message, 100);
        FProgressBaseText.clear();
    }
    if (!FProgressBaseText.empty() && !message.empty())
        FProgressText = FProgressBaseText + " - " + message;
    else if (!message.empty())
        FProgressText = message;
    UpdateProgress(position);
}

void TMainForm::DrawProgressPanel(QPainter& painter, const QRect& rect)
{
    if (!FProgressActive)
        return;
    const int32_t pad = StatusBar->Scale(4);
    painter.fillRect(rect, QColor(230, 233, 237));
    if (FProgressMax > 0 && FProgressPercent > 0)
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width() * std::min(FProgressPercent, 100) / 100,
                               rect.height()),
                         QColor(245, 130, 32));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(QColor(29, 33, 39));
    const QFontMetrics metrics(bold);
    const QString percent = FProgressMax >= 1 ? QString("%1%").arg(FProgressPercent) : QString();
    const int32_t percentWidth = metrics.horizontalAdvance(percent);
    painter.drawText(QRect(rect.right() - pad - percentWidth, rect.top(), percentWidth, rect.height()),
                     Qt::AlignRight | Qt::AlignVCenter, percent);
    const QRect textRect(rect.left() + pad, rect.top(), rect.width() - 3 * pad - percentWidth, rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(QString::fromStdString(FProgressText), Qt::ElideRight, textRect.width()));
}

} // namespace ordax
