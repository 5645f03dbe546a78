#pragma once

// Drawing objects on the system clipboard as ZNML text: an `ORDAXClipboard`
// document with the copied objects as DOM entity elements, the layers they
// use, the survey-database points behind copied COGO points, the base point
// of the copy and the space and units of its drawing, so that a paste
// between model space and a paper-space layout can rescale. The text comes
// from outside the program: it is parsed without a document type
// declaration or entity expansion, and what no reader takes is reported
// rather than dropped in silence.

#include "civil/USurveyDatabase.h"
#include "core/model/UGeometry.h"
#include "platform/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawObject;
class TDrawObjectList;

class EZNMLClipboardError : public Exception {
public:
    using Exception::Exception;
};

// A survey-database record behind a copied COGO point: its number,
// coordinates and descriptions travel.
using TClipSurveyPoint = TCivilPoint;

inline constexpr double MillimetresPerMetre = 1000.0;

struct TClipboardData {
    bool SpaceGiven = false; // the text names the space of its drawing
    bool Paper = false;
    double DrawingScale = 0.0; // scale denominator of the model drawing
    double MillimetresPerUnit = MillimetresPerMetre;
    TPoint3D BasePoint;
    std::vector<TClipSurveyPoint> SurveyPoints;
};

// Empty for no objects.
std::string WriteZNMLClipboard(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects,
                               const TPoint3D& basePoint);
// Appends new objects for the canvas (not yet in its drawing) with their
// common attributes and without handles; creates the layers the drawing
// lacks. False, with data at its defaults and nothing built, for an empty
// text, a text without a root element or another root. Raises EZNMLClipboardError for text that is not
// well-formed XML.
bool ReadZNMLClipboard(TCADCanvas& canvas, std::string_view text, TDrawObjectList& objects, TClipboardData& data);
// The factor that takes the copied geometry into the target's space:
// model to paper by the source's millimetres per unit over its scale, paper
// to model by the target's scale over its millimetres per unit, else 1.
double ClipboardScaleFactor(const TCADCanvas& target, const TClipboardData& data);
// Scales the objects and the survey points about the base point.
void ScaleClipboardContent(TDrawObjectList& objects, TClipboardData& data, double factor);
// Adds the objects, moved by the offset, to the drawing (which owns them
// afterwards; the list is emptied) with new survey points behind copied
// COGO points. Viewports pasted into model space are left out and counted
// in skipped. Result: the number added.
int32_t PasteClipboardObjects(TCADCanvas& target, TDrawObjectList& objects, const TClipboardData& data,
                              const TPoint3D& offset, int32_t& skipped);
// Reads, scales and pastes; nothing for a text that is not clipboard text.
void PasteZNMLClipboardText(TCADCanvas& canvas, std::string_view text, const TPoint3D& insertionPoint,
                            bool atOriginalPosition);

} // namespace ordax
