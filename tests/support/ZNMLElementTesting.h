#pragma once

// Entity elements as a drawing file holds them: written into an `Entity`
// element, saved as document text, parsed again and read back.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <sstream>

namespace ordax {
class TCADCanvas;
}

namespace ordax::test {

// The first element of the target after the source went through its text.
inline pugi::xml_node ThroughText(pugi::xml_document& source, pugi::xml_document& target)
{
    std::ostringstream out;
    source.save(out, "  ");
    EXPECT_TRUE(target.load_string(out.str().c_str())) << out.str();
    return target.first_child();
}

template <typename TKind>
std::unique_ptr<TKind> ElementRoundTrip(const TKind& source, void (*write)(pugi::xml_node, const TKind&),
                                        std::unique_ptr<TKind> (*read)(pugi::xml_node, TCADCanvas*),
                                        TCADCanvas* canvas = nullptr)
{
    pugi::xml_document doc;
    write(doc.append_child("Entity"), source);
    pugi::xml_document back;
    return read(ThroughText(doc, back), canvas);
}

} // namespace ordax::test
