#pragma once

// A land parcel: a closed boundary with named corners, a parcel name and
// number, a site and a style. Geometry, drawing and file output come with the
// parcel proper; what is here is what the drawing's name look-ups read: the
// parcel name, which is its object name.

#include "civil/UZNCustomObject.h"

#include <string>

namespace ordax {

class TAECC_PARCEL : public TZNCustomObject {
public:
    explicit TAECC_PARCEL(TCADCanvas* canvas) : TZNCustomObject(canvas) {}

    std::string ParcelName;
    // Never empty once in a drawing: the drawing gives "Site 1".
    std::string SiteName;

    std::string GetName() const override { return ParcelName; }
    void SetName(const std::string& value) override { ParcelName = value; }
};

} // namespace ordax
