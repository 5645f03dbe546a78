#include "core/render/UCAD3DTypes.h"

namespace ordax {

const TMeshOptions& DefaultMeshOptions()
{
    static const TMeshOptions options;
    return options;
}

} // namespace ordax
