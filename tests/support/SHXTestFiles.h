#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace ordax::test {

// One shape definition as a test writes it: number, name and byte code (the
// zero byte after the name is added by the builders).
struct SHXTestShape {
    uint16_t Number;
    std::string Name;
    std::vector<uint8_t> Code;
};

using SHXBytes = std::vector<uint8_t>;

inline void AppendWord(SHXBytes& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

inline void AppendText(SHXBytes& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

inline SHXBytes SHXDefinitionBytes(const SHXTestShape& shape)
{
    SHXBytes bytes;
    AppendText(bytes, shape.Name);
    bytes.push_back(0);
    bytes.insert(bytes.end(), shape.Code.begin(), shape.Code.end());
    return bytes;
}

// A shape or font file: header, first and last number, record count, index of
// number and byte count, then the definitions.
inline SHXBytes SHXShapeFile(const std::vector<SHXTestShape>& shapes)
{
    SHXBytes bytes;
    AppendText(bytes, "AutoCAD-86 shapes 1.0\r\n\x1A");
    AppendWord(bytes, shapes.empty() ? 0 : shapes.front().Number);
    AppendWord(bytes, shapes.empty() ? 0 : shapes.back().Number);
    AppendWord(bytes, static_cast<uint32_t>(shapes.size()));
    for (const SHXTestShape& shape : shapes) {
        AppendWord(bytes, shape.Number);
        AppendWord(bytes, static_cast<uint32_t>(SHXDefinitionBytes(shape).size()));
    }
    for (const SHXTestShape& shape : shapes) {
        const SHXBytes definition = SHXDefinitionBytes(shape);
        bytes.insert(bytes.end(), definition.begin(), definition.end());
    }
    return bytes;
}

// A unifont file: header, 32-bit shape count, the font information record
// (name, above, below, modes, encoding, type, 0), then number, byte count and
// bytes per shape.
inline SHXBytes SHXUnifontFile(const std::string& fontName, uint8_t above, uint8_t below,
                               const std::vector<SHXTestShape>& shapes)
{
    SHXBytes bytes;
    AppendText(bytes, "AutoCAD-86 unifont 1.0\r\n\x1A");
    AppendWord(bytes, static_cast<uint32_t>(shapes.size() + 1));
    AppendWord(bytes, 0);
    SHXBytes info;
    AppendText(info, fontName);
    info.insert(info.end(), {0, above, below, 0, 0, 0, 0});
    AppendWord(bytes, static_cast<uint32_t>(info.size()));
    bytes.insert(bytes.end(), info.begin(), info.end());
    for (const SHXTestShape& shape : shapes) {
        const SHXBytes definition = SHXDefinitionBytes(shape);
        AppendWord(bytes, shape.Number);
        AppendWord(bytes, static_cast<uint32_t>(definition.size()));
        bytes.insert(bytes.end(), definition.begin(), definition.end());
    }
    return bytes;
}

inline void WriteSHXFile(const std::string& path, const SHXBytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace ordax::test
