// The clicks of the raster image tool. With a width prepared beforehand (from
// the picture's world file) one click places the image; otherwise the first
// click fixes the insertion point and a rubber-band line follows the cursor
// until the second click gives the width. The height follows the picture's
// aspect ratio.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "entities/basic/UCADLine.h"
#include "entities/solids/UCADImage.h"

#include <fmt/format.h>

#include <memory>

namespace ordax {

namespace {

// A width click on the insertion point gives a unit-wide image instead.
constexpr double MinImageWidth = 1e-9;
constexpr double FallbackImageWidth = 1.0;

} // namespace

void TCADCanvas::ImageClick(const TPoint3D& p)
{
    if (PendingImagePath.empty()) {
        ReportMessage("No image path set \u2014 use StartImageInsert first.", ColorError, false);
        EndDrawingTool();
        return;
    }
    auto* widthLine = dynamic_cast<TCADLine*>(ToolObject());
    if (PendingImageWidth <= 0.0 && widthLine == nullptr) {
        SetConstructionObject(new TCADLine(this, p, p));
        ReportMessage("Insertion point: (" + FormatPoint(p.x, p.y) + ")", ColorPlain, false);
        ReportMessage("Specify image width (click or enter value):", ColorPrompt, true);
        return;
    }
    auto image = std::make_unique<TCADImage>(this);
    image->SetImagePath(PendingImagePath);
    TPoint3D insertion = p;
    if (widthLine != nullptr) {
        insertion = widthLine->GetPoint(0);
        image->SetWorldWidth(Distance2D(insertion, p));
        if (image->WorldWidth < MinImageWidth)
            image->SetWorldWidth(FallbackImageWidth);
    } else {
        image->SetWorldWidth(PendingImageWidth);
        image->Rotation = PendingImageRotation;
    }
    image->SetPoint(0, insertion);
    image->RecalcBounds();
    FToolObject.reset();
    const double width = image->WorldWidth;
    AddObject(std::move(image));
    ReportMessage(fmt::format("IMAGE placed at ({}) width={}", FormatPoint(insertion.x, insertion.y),
                              FormatDistance(width)),
                  ColorPlain, false);
    ReportMessage("IMAGE inserted", ColorDone, false);
    PendingImagePath.clear();
    PendingImageWidth = 0.0;
    PendingImageRotation = 0.0;
    EndDrawingTool();
}

void TCADCanvas::ImageRubberBand()
{
    if (auto* widthLine = dynamic_cast<TCADLine*>(ToolObject()))
        widthLine->SetPoint(1, CursorWorld);
}

} // namespace ordax
