#pragma once

// Group pairs that the DXF reader's tests write out as text, and a reader
// over such text.

#include "exchange/dxf/UDXFReader2018.h"
#include "exchange/dxf/UDXFTokenizer.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ordax::test {

using TDxfGroups = std::vector<std::pair<int32_t, std::string>>;

// Pairs in the text form, one "code\nvalue\n" after another.
inline std::string DxfPairs(const TDxfGroups& pairs)
{
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

// The groups of the parts one after another.
inline TDxfGroups Join(std::initializer_list<TDxfGroups> parts)
{
    TDxfGroups joined;
    for (const TDxfGroups& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// A reader over text that the test gives.
class TDxfReaderOver {
public:
    explicit TDxfReaderOver(const std::string& text) : FStream(text), FTokenizer(CreateDxfTokenizer(FStream))
    {
        Reader.Tokenizer = FTokenizer.get();
    }
    // Reads the record that starts after a leading 0 pair.
    TDxfReaderOver& Record()
    {
        Reader.ReadEntityGroups();
        Reader.ReadEntityGroups();
        return *this;
    }
    TDXFReader2018 Reader;

private:
    std::istringstream FStream;
    std::unique_ptr<TDXFTokenizer> FTokenizer;
};

// The entity a record of the given type and groups makes through the
// reader's dispatch, with further records (VERTEX, SEQEND) behind it.
class TDxfRecordReader {
public:
    std::unique_ptr<TDrawObject> Read(TCADCanvas& canvas, const std::string& type, TDxfGroups groups,
                                      const TDxfGroups& following = {})
    {
        groups.insert(groups.begin(), {0, type});
        groups.insert(groups.end(), following.begin(), following.end());
        groups.emplace_back(0, "EOF");
        FOver = std::make_unique<TDxfReaderOver>(DxfPairs(groups));
        FOver->Record();
        return FOver->Reader.ReadEntity(type, canvas);
    }
    TDXFReader2018& Reader() { return FOver->Reader; }

private:
    std::unique_ptr<TDxfReaderOver> FOver;
};

} // namespace ordax::test
