#include "exchange/dxf/UOleCompoundFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_set>

namespace ordax {

namespace {

constexpr std::array<uint8_t, 8> Signature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t LastRegularSector = 0xFFFFFFFDu;
constexpr size_t HeaderFatEntries = 109;
constexpr size_t DirectoryEntrySize = 128;
constexpr size_t MiniSectorSize = 64;
constexpr uint32_t DefaultMiniCutoff = 4096;
constexpr uint8_t StreamEntry = 2;
constexpr size_t MaxNameCharacters = 32;

// One opened compound file.
struct TCompoundFile {
    std::span<const uint8_t> Data;
    size_t SectorSize = 512;
    uint32_t MiniCutoff = DefaultMiniCutoff;
    std::vector<uint32_t> Fat;
    std::vector<uint32_t> MiniFat;
    TOleBytes Directory;
    TOleBytes MiniStream;
};

// The bytes of a chain of sectors (of the data, or of the mini-stream in
// 64-byte sectors), up to `limit` bytes. A sector met a second time ends the
// chain: a looping table cannot make it grow without end.
TOleBytes ReadChain(std::span<const uint8_t> source, size_t sectorSize, size_t offset,
                    const std::vector<uint32_t>& table, uint32_t start, size_t limit)
{
    TOleBytes bytes;
    std::unordered_set<uint32_t> visited;
    uint32_t sector = start;
    while (sector < table.size() && bytes.size() < limit && visited.insert(sector).second) {
        const size_t at = offset + static_cast<size_t>(sector) * sectorSize;
        const std::span<const uint8_t> part =
            OleBytesAt(source, at, std::min(sectorSize, limit - bytes.size()));
        if (part.empty())
            break;
        bytes.insert(bytes.end(), part.begin(), part.end());
        sector = table[sector];
    }
    return bytes;
}

TOleBytes ReadSectorChain(const TCompoundFile& file, uint32_t start, size_t limit)
{
    // A sector s lies at byte (s + 1) x sector size: behind the header.
    return ReadChain(file.Data, file.SectorSize, file.SectorSize, file.Fat, start, limit);
}

std::vector<uint32_t> AsTable(const TOleBytes& bytes)
{
    std::vector<uint32_t> table(bytes.size() / 4);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = OleUInt32(bytes, i * 4);
    return table;
}

// The sectors that hold the FAT: those the header lists, then the DIFAT chain.
std::vector<uint32_t> FatSectors(const TCompoundFile& file, uint32_t count)
{
    std::vector<uint32_t> sectors;
    for (size_t i = 0; i < HeaderFatEntries && sectors.size() < count; ++i)
        sectors.push_back(OleUInt32(file.Data, 76 + 4 * i));
    uint32_t next = OleUInt32(file.Data, 68);
    const size_t perSector = file.SectorSize / 4 - 1;
    for (uint32_t followed = 0; sectors.size() < count && next < LastRegularSector && followed < count; ++followed) {
        const size_t at = (static_cast<size_t>(next) + 1) * file.SectorSize;
        if (at >= file.Data.size())
            break;
        for (size_t i = 0; i < perSector && sectors.size() < count; ++i)
            sectors.push_back(OleUInt32(file.Data, at + 4 * i));
        next = OleUInt32(file.Data, at + 4 * perSector);
    }
    return sectors;
}

bool OpenCompoundFile(std::span<const uint8_t> data, TCompoundFile& file)
{
    if (data.size() < Signature.size() || !std::equal(Signature.begin(), Signature.end(), data.begin()))
        return false;
    const uint16_t shift = OleUInt16(data, 30);
    if (shift < 7 || shift > 16)
        return false;
    file.Data = data;
    file.SectorSize = size_t{1} << shift;
    const uint32_t cutoff = OleUInt32(data, 56);
    file.MiniCutoff = cutoff == 0 ? DefaultMiniCutoff : cutoff;
    const uint32_t fatSectors = OleUInt32(data, 44);
    if (fatSectors == 0 || fatSectors > data.size() / file.SectorSize + 1)
        return false;
    for (const uint32_t sector : FatSectors(file, fatSectors)) {
        const size_t at = (static_cast<size_t>(sector) + 1) * file.SectorSize;
        for (size_t i = 0; i < file.SectorSize / 4; ++i)
            file.Fat.push_back(OleUInt32(data, at + 4 * i));
    }
    file.Directory = ReadSectorChain(file, OleUInt32(data, 48), data.size());
    if (file.Directory.size() < DirectoryEntrySize)
        return false;
    file.MiniFat = AsTable(ReadSectorChain(file, OleUInt32(data, 60), data.size()));
    file.MiniStream = ReadSectorChain(file, OleUInt32(file.Directory, 116), OleUInt32(file.Directory, 120));
    return true;
}

bool SameName(std::span<const uint8_t> entry, std::u16string_view wanted)
{
    const uint16_t length = OleUInt16(entry, 64);
    if (length < 2)
        return false;
    const size_t characters = length / 2 - 1;
    if (characters >= MaxNameCharacters || characters != wanted.size())
        return false;
    const auto lower = [](uint32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (size_t i = 0; i < characters; ++i)
        if (lower(OleUInt16(entry, 2 * i)) != lower(wanted[i]))
            return false;
    return true;
}

} // namespace

uint16_t OleUInt16(std::span<const uint8_t> data, size_t at)
{
    if (at >= data.size() || data.size() - at < 2)
        return 0;
    return static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
}

uint32_t OleUInt32(std::span<const uint8_t> data, size_t at)
{
    if (at >= data.size() || data.size() - at < 4)
        return 0;
    return static_cast<uint32_t>(data[at]) | (static_cast<uint32_t>(data[at + 1]) << 8)
        | (static_cast<uint32_t>(data[at + 2]) << 16) | (static_cast<uint32_t>(data[at + 3]) << 24);
}

double OleDouble(std::span<const uint8_t> data, size_t at)
{
    return std::bit_cast<double>(OleUInt32(data, at) | (static_cast<uint64_t>(OleUInt32(data, at + 4)) << 32));
}

std::span<const uint8_t> OleBytesAt(std::span<const uint8_t> data, size_t at, size_t count)
{
    if (at >= data.size())
        return {};
    return data.subspan(at, std::min(count, data.size() - at));
}

int64_t FindCompoundFileSignature(std::span<const uint8_t> data)
{
    const auto found = std::search(data.begin(), data.end(), Signature.begin(), Signature.end());
    return found == data.end() ? -1 : static_cast<int64_t>(found - data.begin());
}

bool ReadCompoundStream(std::span<const uint8_t> data, std::u16string_view name, TOleBytes& stream)
{
    TCompoundFile file;
    if (!OpenCompoundFile(data, file))
        return false;
    const std::span<const uint8_t> directory(file.Directory);
    for (size_t at = 0; at + DirectoryEntrySize <= directory.size(); at += DirectoryEntrySize) {
        const std::span<const uint8_t> entry = directory.subspan(at, DirectoryEntrySize);
        if (entry[66] != StreamEntry || !SameName(entry, name))
            continue;
        const uint32_t size = OleUInt32(entry, 120);
        const uint32_t start = OleUInt32(entry, 116);
        stream = size < file.MiniCutoff
            ? ReadChain(file.MiniStream, MiniSectorSize, 0, file.MiniFat, start, size)
            : ReadSectorChain(file, start, size);
        return stream.size() == size;
    }
    return false;
}

} // namespace ordax
