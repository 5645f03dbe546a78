#include "ui/UDrawingFrame.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDrawObject.h"
#include "core/text/USHXShapeRegistry.h"
#include "ui/UCADWorkspace.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace ordax {

TDrawingFrame::TDrawingFrame(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    MenuBar = new QMenuBar(this);
    MenuBar->setNativeMenuBar(false);
    MenuBar->hide();
    box->addWidget(MenuBar);
    Workspace = new TCADWorkspace(this);
    box->addWidget(Workspace, 1);
    TCADCanvas* canvas = ModelCanvas();
    canvas->SetBackgroundColor(0);
    canvas->SetCurrentColor(ColorByLayer);
    canvas->SetLtScale(1.0);
    canvas->ZoomFactor = 1.1;
    canvas->SetGridVisible(false);
    canvas->SetGridSize(10.0);
    canvas->SetPointSize(0.1);
    canvas->SetTextHeight(2.5);
}

TDrawingFrame::~TDrawingFrame() = default;

TCADCanvas* TDrawingFrame::ModelCanvas() const { return Workspace->ModelCanvas; }

void TDrawingFrame::SetMenuButtonVisible(bool visible)
{
    if (visible == FMenuButtonVisible)
        return;
    FMenuButtonVisible = visible;
    MenuBar->setVisible(visible);
}

void TDrawingFrame::SetFilePath(const std::string& path)
{
    FFilePath = path;
    UpdateDocumentName();
}

void TDrawingFrame::SetSourceName(const std::string& path)
{
    FSourceName = path;
    UpdateDocumentName();
}

void TDrawingFrame::UpdateDocumentName()
{
    TCADCanvas* canvas = ModelCanvas();
    if (canvas == nullptr)
        return;
    canvas->FileName = DocumentName();
    if (TSHXShapeRegistry* registry = ShapeRegistry())
        registry->SetSearchFolder(DrawingFolderOf(canvas->FileName));
}

std::string DrawingFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOnly(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DrawingTabCaption(const TDrawingFrame& frame, int32_t tabIndex)
{
    std::string caption;
    if (!frame.FilePath().empty())
        caption = FileNameOnly(frame.FilePath());
    else if (!frame.SourceName().empty())
        caption = FileNameOnly(frame.SourceName()) + " [imported]";
    else
        caption = "Drawing" + std::to_string(tabIndex + 1);
    if (frame.Modified)
        caption += "*";
    return caption;
}

} // namespace ordax
