#pragma once

// Entity elements as a drawing file holds them: written into an `Entity`
// element, saved as document text, parsed again and read back.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "znml/elements/UZNMLStreamValues.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The lines of the first streamed element in the text as the loader cuts
// them: from the line holding "<Entity " up to the first line holding
// "</Entity>" (the head line alone when it closes itself), line ends
// removed. Every line of the text must end with CR LF.
inline std::vector<std::string> StreamBlockLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    bool inside = false;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at " << start;
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        start = end + 2;
        if (!inside && line.find("<Entity ") == std::string::npos)
            continue;
        inside = true;
        lines.push_back(line);
        if (line.find("</Entity>") != std::string::npos || (lines.size() == 1 && line.find("/>") != std::string::npos))
            break;
    }
    return lines;
}

template <typename TKind>
using TStreamWriter = void (*)(std::ostream&, TKind&);
template <typename TKind>
using TStreamReader = std::unique_ptr<TKind> (*)(const TAttrCache&, const std::vector<std::string>&, TCADCanvas*);

// Written into memory and read back through the head line's attribute
// cache and the element's lines, as the loader reads it; the common
// attributes are not applied (as ElementRoundTrip does not).
template <typename TKind>
std::unique_ptr<TKind> StreamRoundTrip(TKind& source, TStreamWriter<TKind> write, TStreamReader<TKind> read,
                                       TCADCanvas* canvas = nullptr)
{
    std::ostringstream out;
    write(out, source);
    const std::vector<std::string> lines = StreamBlockLines(out.str());
    EXPECT_FALSE(lines.empty()) << out.str();
    if (lines.empty())
        return nullptr;
    const TAttrCache head = ParseAttrCache(lines.front());
    return read(head, lines, canvas);
}

template <typename TKind>
using TFormRoundTrip = std::function<std::unique_ptr<TKind>(TKind&)>;

// Both forms of one kind, each under its name, written and read back whole.
template <typename TKind>
std::vector<std::pair<const char*, TFormRoundTrip<TKind>>> BothForms(
    void (*writeElement)(pugi::xml_node, const TKind&), std::unique_ptr<TKind> (*readElement)(pugi::xml_node, TCADCanvas*),
    TStreamWriter<TKind> writeStream, TStreamReader<TKind> readStream, TCADCanvas* canvas = nullptr)
{
    return {{"DOM", [=](TKind& k) { return ElementRoundTrip<TKind>(k, writeElement, readElement, canvas); }},
            {"Streamed", [=](TKind& k) { return StreamRoundTrip<TKind>(k, writeStream, readStream, canvas); }}};
}

// One kind's fields changed from a base entity, under a name.
template <typename TKind>
struct TChangeCase {
    const char* Name;
    std::function<void(TKind&)> Change;
};

template <typename TKind>
std::string CaseName(const testing::TestParamInfo<TChangeCase<TKind>>& info)
{
    return info.param.Name;
}

} // namespace ordax::test
