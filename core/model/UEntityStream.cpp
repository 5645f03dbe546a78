#include "core/model/UEntityStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <istream>
#include <ostream>

namespace ordax {

static_assert(std::endian::native == std::endian::little,
              "entity snapshots store raw little-endian values");

namespace {

// Strings and point arrays grow by at most this many bytes per read, so that
// a corrupt count fails at the end of the data instead of allocating first.
constexpr size_t ReadChunkBytes = 64 * 1024;

template <typename T>
void WriteValue(std::ostream& stream, T value)
{
    WriteStreamBytes(stream, &value, sizeof(value));
}

template <typename T>
T ReadValue(std::istream& stream)
{
    T value{};
    ReadStreamBytes(stream, &value, sizeof(value));
    return value;
}

int32_t ReadCount(std::istream& stream)
{
    const int32_t count = ReadStreamInt32(stream);
    if (count < 0)
        throw EReadError("The stored data holds a negative length and cannot be read.");
    return count;
}

} // namespace

void WriteStreamBytes(std::ostream& stream, const void* data, size_t count)
{
    if (count == 0)
        return;
    stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(count));
    if (!stream)
        throw EWriteError("The data could not be written to the stream.");
}

void ReadStreamBytes(std::istream& stream, void* data, size_t count)
{
    if (count == 0)
        return;
    stream.read(static_cast<char*>(data), static_cast<std::streamsize>(count));
    if (static_cast<size_t>(stream.gcount()) != count)
        throw EReadError("The stored data ended before everything could be read.");
}

void WriteStreamInt32(std::ostream& stream, int32_t value) { WriteValue(stream, value); }
int32_t ReadStreamInt32(std::istream& stream) { return ReadValue<int32_t>(stream); }
void WriteStreamDouble(std::ostream& stream, double value) { WriteValue(stream, value); }
double ReadStreamDouble(std::istream& stream) { return ReadValue<double>(stream); }
void WriteStreamByte(std::ostream& stream, uint8_t value) { WriteValue(stream, value); }
uint8_t ReadStreamByte(std::istream& stream) { return ReadValue<uint8_t>(stream); }
void WriteStreamBool(std::ostream& stream, bool value) { WriteStreamByte(stream, value ? 1 : 0); }
bool ReadStreamBool(std::istream& stream) { return ReadStreamByte(stream) != 0; }

void WriteStreamPoint(std::ostream& stream, const TPoint3D& p)
{
    WriteStreamDouble(stream, p.x);
    WriteStreamDouble(stream, p.y);
    WriteStreamDouble(stream, p.z);
}

TPoint3D ReadStreamPoint(std::istream& stream)
{
    TPoint3D p;
    p.x = ReadStreamDouble(stream);
    p.y = ReadStreamDouble(stream);
    p.z = ReadStreamDouble(stream);
    return p;
}

void WriteStreamString(std::ostream& stream, const std::string& text)
{
    if (text.size() > static_cast<size_t>(INT32_MAX))
        throw EWriteError("The text is too long to be written to the stream.");
    WriteStreamInt32(stream, static_cast<int32_t>(text.size()));
    WriteStreamBytes(stream, text.data(), text.size());
}

std::string ReadStreamString(std::istream& stream)
{
    size_t remaining = static_cast<size_t>(ReadCount(stream));
    std::string text;
    while (remaining > 0) {
        const size_t chunk = std::min(remaining, ReadChunkBytes);
        const size_t offset = text.size();
        text.resize(offset + chunk);
        ReadStreamBytes(stream, text.data() + offset, chunk);
        remaining -= chunk;
    }
    return text;
}

void WriteStreamPoints(std::ostream& stream, const TPoint3DArray& points)
{
    if (points.size() > static_cast<size_t>(INT32_MAX))
        throw EWriteError("The point list is too long to be written to the stream.");
    WriteStreamInt32(stream, static_cast<int32_t>(points.size()));
    for (const TPoint3D& p : points)
        WriteStreamPoint(stream, p);
}

TPoint3DArray ReadStreamPoints(std::istream& stream)
{
    const int32_t count = ReadCount(stream);
    TPoint3DArray points;
    points.reserve(std::min<size_t>(static_cast<size_t>(count), ReadChunkBytes / sizeof(TPoint3D)));
    for (int32_t i = 0; i < count; ++i)
        points.push_back(ReadStreamPoint(stream));
    return points;
}

} // namespace ordax
