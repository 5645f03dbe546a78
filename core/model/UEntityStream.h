#pragma once

// Binary stream helpers of entity snapshots and undo records: integers and
// doubles as their raw little-endian bytes, strings as a 32-bit byte count
// followed by the UTF-8 bytes, point arrays as a 32-bit count followed by x,
// y, z doubles. A short read raises EReadError, a failed write EWriteError.

#include "core/model/UGeometry.h"
#include "platform/Exception.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace ordax {

class EReadError : public Exception {
public:
    using Exception::Exception;
};

class EWriteError : public Exception {
public:
    using Exception::Exception;
};

void WriteStreamBytes(std::ostream& stream, const void* data, size_t count);
void ReadStreamBytes(std::istream& stream, void* data, size_t count);

void WriteStreamInt32(std::ostream& stream, int32_t value);
int32_t ReadStreamInt32(std::istream& stream);
void WriteStreamDouble(std::ostream& stream, double value);
double ReadStreamDouble(std::istream& stream);
void WriteStreamByte(std::ostream& stream, uint8_t value);
uint8_t ReadStreamByte(std::istream& stream);
// One byte, 0 or 1; any non-zero byte reads as true.
void WriteStreamBool(std::ostream& stream, bool value);
bool ReadStreamBool(std::istream& stream);
void WriteStreamPoint(std::ostream& stream, const TPoint3D& p);
TPoint3D ReadStreamPoint(std::istream& stream);

void WriteStreamString(std::ostream& stream, const std::string& text);
// A negative length is an error; the text grows only as its bytes arrive, so
// a corrupt length cannot ask for more memory than the stream holds.
std::string ReadStreamString(std::istream& stream);

void WriteStreamPoints(std::ostream& stream, const TPoint3DArray& points);
// The result holds exactly the stored count.
TPoint3DArray ReadStreamPoints(std::istream& stream);

} // namespace ordax
