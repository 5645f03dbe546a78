// The main window's view actions of the active drawing: visual styles,
// perspective and field of view, the sun, section planes, walking, and the
// 2D display toggles that commands reach through verbs.

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UUnitFormat.h"
#include "platform/Exception.h"
#include "platform/FileReplace.h"
#include "platform/UDialogService.h"
#include "ui/UCADWorkspace.h"
#include "ui/UDrawingFrame.h"
#include "ui/main/UDrawingFiles.h"
#include "ui/znstatusbar.h"

#include <fmt/format.h>

#include <QBuffer>
#include <QImage>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace ordax {

namespace {

constexpr int32_t HintPanel = 1;
constexpr int32_t MinFieldOfView = 5;
constexpr int32_t MaxFieldOfView = 175;

// The number typed, or nothing for text that is not one number.
std::optional<double> TypedNumber(const std::string& text)
{
    const std::string_view trimmed = TrimBlanks(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

void TMainForm::ShowHint(const std::string& text)
{
    if (StatusBar != nullptr && StatusBar->PanelCount() > HintPanel)
        StatusBar->Panel(HintPanel)->SetText(text);
}

void TMainForm::SetVisualStyle(int32_t style)
{
    TCADCanvas* canvas = ActiveFrame() != nullptr ? ActiveFrame()->ModelCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    canvas->VisualStyle = style;
    if (style != 0 && !canvas->Is3DView)
        canvas->Enter3DView();
    canvas->update();
    UpdateSelectionStatus();
}

void TMainForm::TogglePerspective()
{
    TCADCanvas* canvas = ActiveCanvas();
    if (canvas == nullptr)
        return;
    canvas->SetProjection(canvas->Projection() == pmPerspective ? pmOrthographic : pmPerspective);
    canvas->update();
}

void TMainForm::AskFieldOfView()
{
    TCADCanvas* canvas = ActiveCanvas();
    if (canvas == nullptr)
        return;
    std::string text = std::to_string(FFieldOfView);
    if (!AskInput("Field of View", "Enter FOV angle (5..175\u00B0):", text))
        return;
    const std::optional<double> value = TypedNumber(text);
    if (!value || *value != std::floor(*value) || *value < MinFieldOfView || *value > MaxFieldOfView)
        return;
    FFieldOfView = static_cast<int32_t>(*value);
    canvas->SetFOV(FFieldOfView);
    canvas->update();
}

void TMainForm::SunControls()
{
    TCADCanvas* canvas = ActiveCanvas();
    if (canvas == nullptr)
        return;
    struct TSunQuestion {
        const char* Caption;
        const char* Prompt;
        int32_t Decimals;
        double TCADCanvas::* Value;
        void (TCADCanvas::*Set)(double);
    };
    static const TSunQuestion questions[] = {
        {"Sun controls (1/3)", "Local solar hour (0..24, e.g. 13.5 = 1:30 PM):", 1, &TCADCanvas::SunHour,
         &TCADCanvas::SetSunHour},
        {"Sun controls (2/3)", "Latitude (degrees, +N / -S):", 2, &TCADCanvas::SunLatitude,
         &TCADCanvas::SetSunLatitude},
        {"Sun controls (3/3)", "Longitude (degrees, +E / -W):", 2, &TCADCanvas::SunLongitude,
         &TCADCanvas::SetSunLongitude},
    };
    for (const TSunQuestion& question : questions) {
        std::string text = fmt::format("{:.{}f}", canvas->*question.Value, question.Decimals);
        if (!AskInput(question.Caption, question.Prompt, text))
            continue;
        if (const std::optional<double> value = TypedNumber(text))
            (canvas->*question.Set)(*value);
    }
    canvas->SetSunEnabled(true);
    canvas->update();
    ShowHint(fmt::format("Sun: hour={:.1f} lat={:.2f} lon={:.2f}", canvas->SunHour, canvas->SunLatitude,
                         canvas->SunLongitude));
}

void TMainForm::StartSectionPlane(bool byThreePoints)
{
    TCADCanvas* canvas = ActiveCanvas();
    if (canvas == nullptr)
        return;
    if (!canvas->Is3DView)
        canvas->Enter3DView();
    canvas->SetCurrentTool(byThreePoints ? dtSectionPlane3Pt : dtSectionPlane);
    ShowHint(byThreePoints ? "Pick 3 points to define section plane" : "Click to place section plane");
}

void TMainForm::StartWalkMode()
{
    TCADCanvas* canvas = ActiveCanvas();
    if (canvas == nullptr)
        return;
    if (!canvas->Is3DView)
        canvas->Enter3DView();
    canvas->StartWalk();
    ShowHint("WALK: WASD+mouse, Shift=run, Space=up, ESC to exit");
}

void TMainForm::SaveViewSnapshot()
{
    TCADCanvas* canvas = ActiveCanvas();
    if (canvas == nullptr)
        return;
    TFileDialogRequest request;
    request.Save = true;
    request.Title = "Save Snapshot";
    request.Filter = "PNG Image (*.png)|*.png|JPEG Image (*.jpg;*.jpeg)|*.jpg;*.jpeg";
    request.DefaultExt = "png";
    if (!AskFile(request))
        return;
    // A hidden, minimised or zero-sized view has nothing to show.
    if (canvas->width() < 1 || canvas->height() < 1 || !canvas->isValid() || !canvas->isVisible())
        return;
    const QImage image = canvas->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return;
    const std::string extension = LowerExtension(request.FileName);
    const char* format = extension == ".jpg" || extension == ".jpeg" ? "JPG" : "PNG";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw Exception("The snapshot could not be encoded as " + std::string(format) + ".");
    ReplaceFileContents(request.FileName, std::string_view(bytes.constData(), size_t(bytes.size())));
    ShowHint("Snapshot saved: " + request.FileName);
}

void TMainForm::ToggleNorthArrow()
{
    if (TCADCanvas* canvas = ActiveCanvas())
        canvas->SetNorthArrowVisible(!canvas->NorthArrowVisible());
}

void TMainForm::ToggleOsnap()
{
    if (TCADCanvas* canvas = ActiveCanvas()) {
        canvas->OsnapEnabled = !canvas->OsnapEnabled;
        UpdateSelectionStatus();
    }
}

void TMainForm::ToggleMenuButtons()
{
    const bool show = ActiveFrame() != nullptr && !ActiveFrame()->MenuButtonVisible();
    for (int32_t i = 0; i < DrawingCount(); ++i)
        if (TDrawingFrame* frame = FrameOfPage(i))
            frame->SetMenuButtonVisible(show);
}

} // namespace ordax
