#include "znml/elements/UZNMLStreamElement.h"

#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLStreamEntityBase.h"

#include <ostream>
#include <string>

namespace ordax {

void StreamWriteEntity(std::ostream& out, std::string_view type, TDrawObject& entity,
                       const TStreamAttrWriter& writeAttrs, const TStreamChildWriter& writeChildren)
{
    std::string head = "<Entity";
    AppendStreamAttr(head, "type", type);
    head += StreamEntityBaseAttrs(entity);
    TMLAttrSinkStream sink(head);
    writeAttrs(sink);
    head += '>';
    out << head << ZNMLStreamLineEnd;
    writeChildren(out);
    out << "</Entity>" << ZNMLStreamLineEnd;
}

} // namespace ordax
