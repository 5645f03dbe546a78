#pragma once

// A layout: one sheet of paper space with its paper size, orientation and
// margins, the paper-space canvas that holds the sheet's objects and the
// model canvas it belongs to.
// TODO: the plot style table and the page setups of a layout arrive with
// plotting; until then a layout carries its sheet and its two canvases.

#include <cstdint>
#include <string>

namespace ordax {

class TCADCanvas;

enum TPaperSize : int32_t { psA0, psA1, psA2, psA3, psA4, psCustom };
enum TLayoutOrientation : int32_t { loPortrait, loLandscape };

// Width and height in millimetres, portrait; 0 x 0 for psCustom.
void PaperSizeMM(TPaperSize kind, double& width, double& height);

class TCADLayout {
public:
    TCADLayout(TCADCanvas* canvas, const std::string& layoutName);
    TCADLayout(const TCADLayout&) = delete;
    TCADLayout& operator=(const TCADLayout&) = delete;

    std::string Name;
    TPaperSize PaperSize = psA4;
    double PaperW = 210.0; // mm, as stored
    double PaperH = 297.0;
    TLayoutOrientation Orientation = loLandscape;
    double MarginLeft = 10.0;
    double MarginRight = 10.0;
    double MarginTop = 10.0;
    double MarginBottom = 10.0;
    TCADCanvas* PaperCanvas = nullptr; // not owned
    TCADCanvas* Canvas = nullptr;      // the model canvas
    int32_t PsltScale = 1;
    int32_t AnnoAllVisible = 1;

    void SetPsltScale(int32_t flag) { PsltScale = flag != 0 ? 1 : 0; }
    void SetPaperSize(TPaperSize kind, TLayoutOrientation orientation);
    void SetCustomPaper(double width, double height, TLayoutOrientation orientation);
    // Width and height in the layout's orientation.
    void GetPaperExtents(double& width, double& height) const;
};

} // namespace ordax
