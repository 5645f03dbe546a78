#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ordax {

// One point of a decoded shape, in shape units. Vertex 0 is the start point
// whatever its flag; every later vertex with PenDown draws a segment from the
// previous one, the others are moves.
struct TSHXVertex {
    double X;
    double Y;
    bool PenDown;
};

using TSHXVertexArray = std::vector<TSHXVertex>;

// One shape of a file, decoded once when the file is loaded.
class TSHXShape {
public:
    int32_t Number = 0;
    std::string Name;         // may be empty
    TSHXVertexArray Vertices;
};

// Shapes keyed by their upper-case name, or "#" and the number when unnamed.
using TSHXShapeMap = std::map<std::string, std::unique_ptr<TSHXShape>>;

// The key under which a file keeps a shape of that name and number: the name
// in ASCII upper case.
std::string SHXShapeKey(std::string_view name, int32_t number);

// A compiled shape, font or unifont file (.shx), read whole and decoded into
// vertex lists. Bad content never raises: reading stops where the file stops
// making sense and keeps the shapes decoded before that point.
class TSHXFile {
public:
    TSHXFile() = default;
    TSHXFile(const TSHXFile&) = delete;
    TSHXFile& operator=(const TSHXFile&) = delete;

    // A missing file yields no shapes; a file that exists but cannot be read
    // raises Exception.
    void LoadFromFile(const std::string& path);
    // The same from the file's bytes already in memory.
    void LoadFromBytes(std::span<const uint8_t> bytes);

    TSHXShape* FindShapeByName(std::string_view name) const;
    // The shape of that number whose key sorts first, or null.
    TSHXShape* FindShapeByNumber(int32_t number) const;

    const TSHXShapeMap& Shapes() const { return FShapes; }
    int32_t ShapeCount() const { return static_cast<int32_t>(FShapes.size()); }

    int32_t Above = 0; // from the font information in shape 0; 0 when none
    int32_t Below = 0;

private:
    void StoreShape(std::unique_ptr<TSHXShape> shape);
    void IndexNumbers();

    TSHXShapeMap FShapes;
    // Number to the shape FindShapeByNumber answers with, so that text drawing
    // does not scan every shape per character.
    std::unordered_map<int32_t, TSHXShape*> FByNumber;
};

} // namespace ordax
