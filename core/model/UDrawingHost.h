#pragma once

// What an object asks of the drawing it belongs to. The canvas implements
// it; objects reach it through TDrawObject::GetHost, so that entity code
// needs no canvas header.

#include "core/render/UGraphics.h"

#include <string>
#include <vector>

namespace ordax {

class TCADBlock;
class TCADCanvas;
class TCADDimStyleLibrary;
class TCADDrawingVars;
class TCADTextStyleLibrary;
class TDrawObject;
class TSurveyDatabase;

class TDrawingHost {
public:
    // The block definition of that name (ASCII case ignored) in this
    // drawing's own block table; null when there is none.
    virtual TCADBlock* FindBlock(const std::string& blockName) const = 0;
    // The drawing of a layout's model space; null for a model drawing.
    virtual TDrawingHost* MasterHost() const = 0;
    // Shared with the master drawing on a layout.
    virtual TCADTextStyleLibrary* EffectiveTextStyles() const = 0;
    virtual TCADDimStyleLibrary* EffectiveDimStyles() const = 0;
    virtual TCADDrawingVars* EffectiveDrawingVars() const = 0;
    // This drawing's own variables, also on a layout.
    virtual TCADDrawingVars* OwnDrawingVars() const = 0;
    virtual TSurveyDatabase* GetSurveyDatabase() const = 0;
    // The drawing's COGO points, valid until its next change.
    virtual const std::vector<TDrawObject*>& GetCogoPoints() = 0;
    virtual void InvalidateView() = 0;
    virtual void ReportMessage(const std::string& text, TColor color, bool isPrompt) = 0;

protected:
    ~TDrawingHost() = default;
};

// The canvas layer installs at start-up how its canvas is seen as a host;
// until then, and for a null canvas, DrawingHostOf answers null.
using TDrawingHostOf = TDrawingHost* (*)(TCADCanvas* canvas);
void SetDrawingHostOf(TDrawingHostOf hostOf);
TDrawingHost* DrawingHostOf(TCADCanvas* canvas);

} // namespace ordax
