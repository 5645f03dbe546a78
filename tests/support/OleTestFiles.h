#pragma once

// Embedded-object data made for the OLE payload tests: compound files with
// named streams, BIFF8 workbooks, bitmaps and metafile records, all written
// byte by byte here.

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ordax::test {

using TBytes = std::vector<uint8_t>;

inline void Put16(TBytes& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void Put32(TBytes& bytes, uint32_t value)
{
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

inline void PutDouble(TBytes& bytes, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Put32(bytes, static_cast<uint32_t>(bits));
    Put32(bytes, static_cast<uint32_t>(bits >> 32));
}

inline void Set32(TBytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

inline TBytes Concat(std::initializer_list<TBytes> parts)
{
    TBytes all;
    for (const TBytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A compound file of 512-byte sectors: sector 0 the FAT, sector 1 the
// directory (the root and up to three streams), then each stream in
// sectors of its own, read through the sector chain. With MiniStreams the
// streams lie in 64-byte mini sectors instead: sector 2 holds the mini FAT
// and the sectors from 3 on the mini stream.
struct TCompoundFileBuilder {
    std::vector<std::pair<std::u16string, TBytes>> Streams;
    uint16_t SectorShift = 9;
    bool MiniStreams = false;

    static constexpr uint32_t EndOfChain = 0xFFFFFFFE;
    // Byte offset of the FAT entry of a sector.
    static size_t FatEntry(uint32_t sector) { return 512 + 4 * size_t{sector}; }
    // The first sector of stream i.
    std::vector<uint32_t> StartSectors;

    TBytes Build()
    {
        TBytes file(512, 0);
        const uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::memcpy(file.data(), signature, sizeof signature);
        file[24] = 0x3E;
        file[26] = 3;
        file[28] = 0xFE;
        file[29] = 0xFF;
        file[30] = static_cast<uint8_t>(SectorShift);
        file[32] = 6;
        Set32(file, 44, 1);
        Set32(file, 48, 1);
        Set32(file, 56, 1); // only empty streams would be mini streams
        Set32(file, 60, EndOfChain);
        Set32(file, 68, EndOfChain);
        for (size_t i = 0; i < 109; ++i)
            Set32(file, 76 + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
        std::vector<uint32_t> fat{0xFFFFFFFD, EndOfChain};
        TBytes directory;
        const auto entry = [&](const std::u16string& name, uint8_t type, uint32_t start, uint32_t size) {
            TBytes e(128, 0);
            for (size_t i = 0; i < name.size(); ++i) {
                e[2 * i] = static_cast<uint8_t>(name[i]);
                e[2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
            }
            e[64] = static_cast<uint8_t>(2 * (name.size() + 1));
            e[66] = type;
            Set32(e, 116, start);
            Set32(e, 120, size);
            directory.insert(directory.end(), e.begin(), e.end());
        };
        StartSectors.clear();
        if (MiniStreams)
            return BuildMini(file, fat, directory, entry);
        entry(u"Root Entry", 5, EndOfChain, 0);
        TBytes data;
        uint32_t next = 2;
        for (const auto& [name, bytes] : Streams) {
            const uint32_t sectors = static_cast<uint32_t>((bytes.size() + 511) / 512);
            StartSectors.push_back(next);
            entry(name, 2, next, static_cast<uint32_t>(bytes.size()));
            for (uint32_t s = 0; s < sectors; ++s)
                fat.push_back(s + 1 < sectors ? next + s + 1 : EndOfChain);
            TBytes padded = bytes;
            padded.resize(size_t{sectors} * 512, 0);
            data.insert(data.end(), padded.begin(), padded.end());
            next += sectors;
        }
        directory.resize(512, 0);
        TBytes fatSector;
        for (const uint32_t value : fat)
            Put32(fatSector, value);
        fatSector.resize(512, 0xFF);
        return Concat({file, fatSector, directory, data});
    }

    template <typename TEntry>
    TBytes BuildMini(TBytes& file, std::vector<uint32_t>& fat, TBytes& directory, const TEntry& entry)
    {
        Set32(file, 56, 4096);
        Set32(file, 60, 2);
        Set32(file, 64, 1);
        TBytes container;
        std::vector<uint32_t> miniFat;
        std::vector<std::pair<uint32_t, uint32_t>> placed; // start, size
        for (const auto& [name, bytes] : Streams) {
            const uint32_t start = static_cast<uint32_t>(container.size() / 64);
            const uint32_t sectors = static_cast<uint32_t>((bytes.size() + 63) / 64);
            for (uint32_t s = 0; s < sectors; ++s)
                miniFat.push_back(s + 1 < sectors ? start + s + 1 : EndOfChain);
            TBytes padded = bytes;
            padded.resize(size_t{sectors} * 64, 0);
            container.insert(container.end(), padded.begin(), padded.end());
            placed.emplace_back(start, static_cast<uint32_t>(bytes.size()));
            StartSectors.push_back(start);
        }
        const uint32_t containerSectors = static_cast<uint32_t>((container.size() + 511) / 512);
        entry(u"Root Entry", 5, 3, static_cast<uint32_t>(container.size()));
        for (size_t i = 0; i < Streams.size(); ++i)
            entry(Streams[i].first, 2, placed[i].first, placed[i].second);
        fat.push_back(EndOfChain); // the mini FAT
        for (uint32_t s = 0; s < containerSectors; ++s)
            fat.push_back(s + 1 < containerSectors ? 3 + s + 1 : EndOfChain);
        directory.resize(512, 0);
        TBytes fatSector;
        for (const uint32_t value : fat)
            Put32(fatSector, value);
        fatSector.resize(512, 0xFF);
        TBytes miniFatSector;
        for (const uint32_t value : miniFat)
            Put32(miniFatSector, value);
        miniFatSector.resize(512, 0xFF);
        container.resize(size_t{containerSectors} * 512, 0);
        return Concat({file, fatSector, directory, miniFatSector, container});
    }
};

// A picture file in the given format ("PNG", "BMP") of a small image.
inline TBytes PictureFile(const char* format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return TBytes(data.begin(), data.end());
}

// A BITMAPINFOHEADER of a bitmap with no compression.
inline TBytes DibHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t coloursUsed = 0)
{
    TBytes header;
    Put32(header, 40);
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    Put16(header, 1);
    Put16(header, bitCount);
    for (int i = 0; i < 4; ++i)
        Put32(header, 0);
    Put32(header, coloursUsed);
    Put32(header, 0);
    return header;
}

// One BIFF record.
inline TBytes BiffRecord(uint16_t type, const TBytes& data)
{
    TBytes record;
    Put16(record, type);
    Put16(record, static_cast<uint32_t>(data.size()));
    record.insert(record.end(), data.begin(), data.end());
    return record;
}

// A BIFF8 workbook stream: one sheet per entry, each a list of cells
// (row, column, text) written as shared strings, and the active sheet.
struct TWorkbookBuilder {
    struct TCell {
        uint16_t Row;
        uint16_t Column;
        std::string Text;
    };
    std::vector<std::vector<TCell>> Sheets;
    std::vector<TBytes> SheetExtras; // more records per sheet
    uint16_t ActiveSheet = 0;

    TBytes Build() const
    {
        std::vector<std::string> strings;
        const auto bof = BiffRecord(0x0809, TBytes(16, 0));
        const auto eof = BiffRecord(0x000A, {});
        TBytes window;
        for (int i = 0; i < 5; ++i)
            Put16(window, 0);
        Put16(window, ActiveSheet);
        for (int i = 0; i < 3; ++i)
            Put16(window, 0);
        std::vector<TBytes> sheetStreams;
        for (size_t s = 0; s < Sheets.size(); ++s) {
            TBytes sheet = bof;
            if (s < SheetExtras.size())
                sheet.insert(sheet.end(), SheetExtras[s].begin(), SheetExtras[s].end());
            for (const TCell& cell : Sheets[s]) {
                TBytes d;
                Put16(d, cell.Row);
                Put16(d, cell.Column);
                Put16(d, 0);
                Put32(d, static_cast<uint32_t>(strings.size()));
                strings.push_back(cell.Text);
                const TBytes record = BiffRecord(0x00FD, d);
                sheet.insert(sheet.end(), record.begin(), record.end());
            }
            sheet.insert(sheet.end(), eof.begin(), eof.end());
            sheetStreams.push_back(sheet);
        }
        TBytes sst;
        Put32(sst, static_cast<uint32_t>(strings.size()));
        Put32(sst, static_cast<uint32_t>(strings.size()));
        for (const std::string& text : strings) {
            Put16(sst, static_cast<uint32_t>(text.size()));
            sst.push_back(0);
            sst.insert(sst.end(), text.begin(), text.end());
        }
        const size_t boundSheetSize = 4 + 4 + 2 + 1 + 1 + 6; // record head, offset, flags, name "Sheet1"
        size_t globalsSize = bof.size() + 4 + window.size() + Sheets.size() * boundSheetSize + 4 + sst.size() + eof.size();
        TBytes globals = Concat({bof, BiffRecord(0x003D, window)});
        size_t offset = globalsSize;
        for (size_t s = 0; s < Sheets.size(); ++s) {
            TBytes d;
            Put32(d, static_cast<uint32_t>(offset));
            Put16(d, 0);
            d.push_back(6);
            d.push_back(0);
            const std::string name = "Sheet" + std::to_string(s + 1);
            d.insert(d.end(), name.begin(), name.end());
            const TBytes record = BiffRecord(0x0085, d);
            globals.insert(globals.end(), record.begin(), record.end());
            offset += sheetStreams[s].size();
        }
        globals = Concat({globals, BiffRecord(0x00FC, sst), eof});
        TBytes all = globals;
        for (const TBytes& sheet : sheetStreams)
            all.insert(all.end(), sheet.begin(), sheet.end());
        return all;
    }
};

} // namespace ordax::test
