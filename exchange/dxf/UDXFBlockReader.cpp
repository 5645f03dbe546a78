#include "exchange/dxf/UDXFBlockReader.h"

#include <cstring>
#include <istream>

namespace ordax {

TDXFBlockReader::TDXFBlockReader(std::istream& stream)
    : FStream(&stream)
{
    const std::streamoff start = stream.tellg();
    FStart = start > 0 ? static_cast<int64_t>(start) : 0;
}

bool TDXFBlockReader::ReadMore()
{
    if (FEof)
        return false;
    if (FPos > 0) {
        std::memmove(FBuffer.data(), FBuffer.data() + FPos, FLen - FPos);
        FStart += static_cast<int64_t>(FPos);
        FLen -= FPos;
        FPos = 0;
    }
    if (FBuffer.size() - FLen < BlockSize)
        FBuffer.resize(FLen + BlockSize);
    FStream->read(FBuffer.data() + FLen, static_cast<std::streamsize>(BlockSize));
    const size_t got = static_cast<size_t>(FStream->gcount());
    FLen += got;
    if (got == 0) {
        FEof = true;
        return false;
    }
    return true;
}

size_t TDXFBlockReader::Require(size_t count)
{
    while (Available() < count && ReadMore()) {
    }
    return Available();
}

} // namespace ordax
