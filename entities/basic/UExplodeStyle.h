#pragma once

// The style that the pieces of an exploded entity take over from it: layer,
// colour, lineweight, linetype and linetype scale. Name, fill and extended
// data stay with the entity that was exploded.

namespace ordax {

class TDrawObject;

void CopyExplodedStyle(const TDrawObject& source, TDrawObject& piece);

} // namespace ordax
