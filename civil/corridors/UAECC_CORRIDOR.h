#pragma once

// The corridor: a baseline alignment, a target surface and assemblies swept
// into a solved 3D road model. Regions, the build and drawing come with the
// corridor proper; what is here is what the drawing's look-ups read: the
// corridor's name, which is its object name, and the name of its baseline
// alignment.

#include "civil/UZNCustomObject.h"

#include <string>

namespace ordax {

class TAECC_CORRIDOR : public TZNCustomObject {
public:
    explicit TAECC_CORRIDOR(TCADCanvas* canvas) : TZNCustomObject(canvas) {}

    std::string CorridorName = "Corridor";
    std::string BaselineName;

    std::string GetName() const override { return CorridorName; }
    void SetName(const std::string& value) override { CorridorName = value; }
};

} // namespace ordax
