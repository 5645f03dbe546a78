#pragma once

// The web-map sources a drawing's map background can show.
// TODO: the sources, their tile cache and settings arrive with the map
// subsystem; so far a manager carries the attribution of its source.

#include <string>

namespace ordax {

class TMapSourceManager {
public:
    // Shown in the corner of the view; may be empty.
    std::string Attribution;
};

} // namespace ordax
