#pragma once

// The frame every streamed entity element is written in: the head line with
// the type, the common attributes and the kind's own attributes, the child
// lines, and the closing line; every line ends with CR LF.

#include <functional>
#include <iosfwd>
#include <string_view>

namespace ordax {

class TDrawObject;
class TMLAttrSink;

inline constexpr std::string_view ZNMLStreamLineEnd = "\r\n";

using TStreamAttrWriter = std::function<void(TMLAttrSink& sink)>;
using TStreamChildWriter = std::function<void(std::ostream& out)>;

void StreamWriteEntity(std::ostream& out, std::string_view type, TDrawObject& entity,
                       const TStreamAttrWriter& writeAttrs, const TStreamChildWriter& writeChildren);

} // namespace ordax
