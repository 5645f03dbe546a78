#include "entities/basic/UExplodeStyle.h"

#include "core/model/UDrawObject.h"

namespace ordax {

void CopyExplodedStyle(const TDrawObject& source, TDrawObject& piece)
{
    piece.SetLayer(source.GetLayer());
    piece.color = source.color;
    piece.lineWidth = source.lineWidth;
    // A built-in linetype is as much the piece's look as a named one.
    piece.lineType = source.lineType;
    piece.SetLinetypeScale(source.ltScale);
    piece.customLt = source.customLt;
}

} // namespace ordax
