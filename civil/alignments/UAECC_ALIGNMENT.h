#pragma once

// The horizontal alignment of a drawing: a named centreline of tangents, arcs
// and spirals that corridors, views and labels bind to by name. Geometry,
// stationing and drawing come with the alignment proper; what is here is its
// name, which is its object name, and the update bracket through which a
// batch of edits notifies the alignment's dependants once.

#include "civil/UZNCustomObject.h"

#include <cstdint>
#include <string>

namespace ordax {

class TAECC_ALIGNMENT : public TZNCustomObject {
public:
    explicit TAECC_ALIGNMENT(TCADCanvas* canvas) : TZNCustomObject(canvas) {}

    // Not the base class's name field: the object name lives here.
    std::string Name = "Alignment1";
    // Empty: the alignment belongs to no site.
    std::string SiteName;
    int32_t UpdateCount = 0;
    bool ChangePending = false;

    std::string GetName() const override { return Name; }
    // Unchanged (compared exactly): nothing; else stores it and Changed.
    void SetName(const std::string& value) override;
    void BeginUpdate() override;
    // Leaving the outermost bracket sends a change held back inside it.
    void EndUpdate() override;

    // Notifies the dependants now, or once the update bracket closes.
    void Changed();
};

} // namespace ordax
