#pragma once

// The process-wide SHX font cache and shape registry for the span of a test
// suite: created when missing, and then freed again at the end, so that a
// suite leaves the services as it found them.

#include "core/text/USHXFont.h"
#include "core/text/USHXShapeRegistry.h"

namespace ordax::test {

class TShxServicesScope {
public:
    TShxServicesScope()
        : FOwnsFonts(ShxFontCache() == nullptr), FOwnsShapes(ShapeRegistry() == nullptr)
    {
        CreateShxFontCache();
        CreateShapeRegistry();
    }
    ~TShxServicesScope()
    {
        if (FOwnsFonts)
            FreeShxFontCache();
        if (FOwnsShapes)
            FreeShapeRegistry();
    }
    TShxServicesScope(const TShxServicesScope&) = delete;
    TShxServicesScope& operator=(const TShxServicesScope&) = delete;

private:
    bool FOwnsFonts;
    bool FOwnsShapes;
};

} // namespace ordax::test
