#pragma once

// The COGO point: a civil object with one vertex at the point's position,
// mirrored by a record of the drawing's survey database. What is here is what
// the drawing's name look-ups read: the point's name, which is its object
// name.

#include "civil/UZNCustomObject.h"

#include <string>

namespace ordax {

class TAECC_POINT : public TZNCustomObject {
public:
    explicit TAECC_POINT(TCADCanvas* canvas) : TZNCustomObject(canvas) {}

    std::string PointName;

    std::string GetName() const override { return PointName; }
    // TODO: rename the survey database record of the point as well, once
    // points are linked to the survey database.
    void SetName(const std::string& value) override { PointName = value; }
};

} // namespace ordax
