#pragma once

// The grading: a footprint graded to a target by slope criteria, with its
// result surface and volumes. Settings, the build and drawing come with the
// grading proper; what is here is what the drawing's name look-ups read: the
// grading's name, which is its object name.

#include "civil/UZNCustomObject.h"

#include <string>

namespace ordax {

class TAECC_GRADING : public TZNCustomObject {
public:
    explicit TAECC_GRADING(TCADCanvas* canvas) : TZNCustomObject(canvas) {}

    std::string GradingName = "Grading";
    // Never empty once in a drawing: the drawing gives "Site 1".
    std::string SiteName;

    std::string GetName() const override { return GradingName; }
    void SetName(const std::string& value) override { GradingName = value; }
};

} // namespace ordax
