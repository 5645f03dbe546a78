#include "exchange/dxf/UOleSpreadsheet.h"

#include "exchange/dxf/UOleCompoundFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <utility>

namespace ordax {

namespace {

constexpr uint16_t RecFormula = 0x0006;
constexpr uint16_t RecEof = 0x000A;
constexpr uint16_t RecContinue = 0x003C;
constexpr uint16_t RecDefColWidth = 0x0055;
constexpr uint16_t RecColInfo = 0x007D;
constexpr uint16_t RecBoundSheet = 0x0085;
constexpr uint16_t RecMulRk = 0x00BD;
constexpr uint16_t RecMergeCells = 0x00E5;
constexpr uint16_t RecSst = 0x00FC;
constexpr uint16_t RecLabelSst = 0x00FD;
constexpr uint16_t RecNumber = 0x0203;
constexpr uint16_t RecLabel = 0x0204;
constexpr uint16_t RecBoolErr = 0x0205;
constexpr uint16_t RecString = 0x0207;
constexpr uint16_t RecRow = 0x0208;
constexpr uint16_t RecDefaultRowHeight = 0x0225;
constexpr uint16_t RecRk = 0x027E;
constexpr std::array<uint8_t, 4> Window1Bytes{0x3D, 0x00, 0x12, 0x00};

// A column of one character ('0' of the default font) is this wide, and a
// point is 25.4 / 72 mm.
constexpr double MillimetresPerCharacter = 7.0 / 96.0 * 25.4;
constexpr double MillimetresPerTwip = 25.4 / 72.0 / 20.0;
constexpr double DefaultColumnCharacters = 8.43;
constexpr double DefaultRowTwips = 255.0;

struct TRecord {
    uint16_t Type;
    std::span<const uint8_t> Data;
    size_t Offset; // of the record in the stream
};

std::vector<TRecord> Records(std::span<const uint8_t> stream, size_t from)
{
    std::vector<TRecord> records;
    for (size_t at = from; at + 4 <= stream.size();) {
        const uint16_t type = OleUInt16(stream, at);
        const size_t length = OleUInt16(stream, at + 2);
        if (length > stream.size() - at - 4)
            break;
        records.push_back({type, stream.subspan(at + 4, length), at});
        at += 4 + length;
        if (type == RecEof && from > 0)
            break;
    }
    return records;
}

// Bytes read across the records of a string table: a string's characters
// that continue in the next record start there with a new flags byte.
class TPieceReader {
public:
    void Add(std::span<const uint8_t> piece) { FPieces.push_back(piece); }
    bool AtEnd() const { return FPiece >= FPieces.size(); }

    uint8_t Byte()
    {
        Settle();
        if (AtEnd())
            return 0;
        return FPieces[FPiece][FAt++];
    }
    uint32_t Value(int bytes)
    {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint32_t>(Byte()) << (8 * i);
        return value;
    }
    void Skip(uint64_t count)
    {
        while (count > 0 && !AtEnd()) {
            Settle();
            if (AtEnd())
                return;
            const size_t step = static_cast<size_t>(std::min<uint64_t>(count, FPieces[FPiece].size() - FAt));
            FAt += step;
            count -= step;
        }
    }
    // Characters, one or two bytes each as the flags say, in UTF-8.
    std::string Characters(uint32_t count, bool wide)
    {
        std::u16string text;
        while (count > 0 && !AtEnd()) {
            if (FAt >= FPieces[FPiece].size()) {
                ++FPiece;
                FAt = 0;
                if (AtEnd())
                    break;
                wide = (Byte() & 1) != 0;
            }
            text.push_back(static_cast<char16_t>(wide ? Value(2) : Byte()));
            --count;
        }
        return Utf8(text);
    }

    static std::string Utf8(const std::u16string& text)
    {
        std::string out;
        for (const char16_t c : text) {
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                out.push_back(static_cast<char>(0xE0 | (c >> 12)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
        return out;
    }

private:
    void Settle()
    {
        while (!AtEnd() && FAt >= FPieces[FPiece].size()) {
            ++FPiece;
            FAt = 0;
        }
    }
    std::vector<std::span<const uint8_t>> FPieces;
    size_t FPiece = 0;
    size_t FAt = 0;
};

// One XLUnicodeRichExtendedString (string table) or XLUnicodeString.
std::string ReadUnicodeString(TPieceReader& reader, bool rich)
{
    const uint32_t count = reader.Value(2);
    const uint8_t flags = reader.Byte();
    uint32_t runs = 0;
    uint32_t extension = 0;
    if (rich && (flags & 8) != 0)
        runs = reader.Value(2);
    if (rich && (flags & 4) != 0)
        extension = reader.Value(4);
    std::string text = reader.Characters(count, (flags & 1) != 0);
    reader.Skip(uint64_t{runs} * 4 + extension);
    return text;
}

std::vector<std::string> ReadStringTable(const std::vector<TRecord>& records, size_t index)
{
    TPieceReader reader;
    reader.Add(records[index].Data.subspan(std::min<size_t>(8, records[index].Data.size())));
    for (size_t i = index + 1; i < records.size() && records[i].Type == RecContinue; ++i)
        reader.Add(records[i].Data);
    const uint32_t unique = OleUInt32(records[index].Data, 4);
    std::vector<std::string> strings;
    for (uint32_t i = 0; i < unique && !reader.AtEnd(); ++i)
        strings.push_back(ReadUnicodeString(reader, true));
    return strings;
}

std::string NumberText(double value)
{
    if (!std::isfinite(value))
        return "#NUM!";
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return fmt::format("{:.0f}", value);
    return fmt::format("{:.10g}", value);
}

double RkValue(uint32_t rk)
{
    double value = 0.0;
    if ((rk & 2) != 0)
        value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    else
        value = std::bit_cast<double>(static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32);
    return (rk & 1) != 0 ? value / 100.0 : value;
}

// The cells of one sheet by (row, column), and what sizes them.
struct TSheet {
    std::map<std::pair<int32_t, int32_t>, std::string> Cells;
    std::map<int32_t, double> ColumnCharacters;
    std::map<int32_t, double> RowTwips;
    double DefaultColumn = DefaultColumnCharacters;
    double DefaultRow = DefaultRowTwips;
    std::vector<TOleMergedRange> Merged;
};

void ReadSheet(std::span<const uint8_t> stream, size_t offset, const std::vector<std::string>& strings, TSheet& sheet)
{
    const std::vector<TRecord> records = Records(stream, offset);
    bool formulaString = false;
    std::pair<int32_t, int32_t> formulaCell;
    for (const TRecord& record : records) {
        const std::span<const uint8_t> d = record.Data;
        const std::pair<int32_t, int32_t> cell{OleUInt16(d, 0), OleUInt16(d, 2)};
        switch (record.Type) {
        case RecLabelSst: {
            const uint32_t index = OleUInt32(d, 6);
            sheet.Cells[cell] = index < strings.size() ? strings[index] : std::string();
            break;
        }
        case RecLabel: {
            TPieceReader reader;
            reader.Add(d.subspan(std::min<size_t>(6, d.size())));
            sheet.Cells[cell] = ReadUnicodeString(reader, false);
            break;
        }
        case RecNumber: sheet.Cells[cell] = NumberText(OleDouble(d, 6)); break;
        case RecRk: sheet.Cells[cell] = NumberText(RkValue(OleUInt32(d, 6))); break;
        case RecMulRk: {
            const size_t count = d.size() >= 6 ? (d.size() - 6) / 6 : 0;
            for (size_t i = 0; i < count; ++i)
                sheet.Cells[{cell.first, cell.second + static_cast<int32_t>(i)}] =
                    NumberText(RkValue(OleUInt32(d, 4 + 6 * i + 2)));
            break;
        }
        case RecBoolErr: {
            const bool error = d.size() > 7 && d[7] != 0;
            const bool value = d.size() > 6 && d[6] != 0;
            sheet.Cells[cell] = error ? "#ERR" : value ? "TRUE" : "FALSE";
            break;
        }
        case RecFormula:
            if (OleUInt16(d, 12) != 0xFFFF) {
                sheet.Cells[cell] = NumberText(OleDouble(d, 6));
            } else if (d.size() > 6 && d[6] == 0) {
                formulaString = true;
                formulaCell = cell;
            } else if (d.size() > 8 && d[6] == 1) {
                sheet.Cells[cell] = d[8] != 0 ? "TRUE" : "FALSE";
            }
            break;
        case RecString:
            if (formulaString) {
                TPieceReader reader;
                reader.Add(d);
                sheet.Cells[formulaCell] = ReadUnicodeString(reader, false);
                formulaString = false;
            }
            break;
        case RecColInfo:
            for (int32_t column = OleUInt16(d, 0); column <= std::min<int32_t>(OleUInt16(d, 2), 255); ++column)
                sheet.ColumnCharacters[column] = OleUInt16(d, 4) / 256.0;
            break;
        case RecDefColWidth: sheet.DefaultColumn = OleUInt16(d, 0); break;
        case RecRow: sheet.RowTwips[OleUInt16(d, 0)] = OleUInt16(d, 6) & 0x7FFF; break;
        case RecDefaultRowHeight: sheet.DefaultRow = OleUInt16(d, 2); break;
        case RecMergeCells: {
            const size_t count = std::min<size_t>(OleUInt16(d, 0), d.size() >= 2 ? (d.size() - 2) / 8 : 0);
            for (size_t i = 0; i < count; ++i) {
                const size_t at = 2 + 8 * i;
                sheet.Merged.push_back({OleUInt16(d, at), OleUInt16(d, at + 4), OleUInt16(d, at + 2),
                                        OleUInt16(d, at + 6)});
            }
            break;
        }
        default: break;
        }
    }
}

// The shown sheet: the first WINDOW1 record behind the signature whose
// index names a sheet, else the first.
size_t ActiveSheet(std::span<const uint8_t> file, size_t sheets)
{
    for (auto at = file.begin();;) {
        at = std::search(at, file.end(), Window1Bytes.begin(), Window1Bytes.end());
        if (at == file.end())
            return 0;
        const uint16_t index = OleUInt16(file, static_cast<size_t>(at - file.begin()) + 14);
        if (index < sheets)
            return index;
        ++at;
    }
}

} // namespace

bool ReadOleTableGrid(std::span<const uint8_t> payload, TOleTableGrid& grid)
{
    const int64_t start = FindCompoundFileSignature(payload);
    if (start < 0)
        return false;
    const std::span<const uint8_t> file = payload.subspan(static_cast<size_t>(start));
    TOleBytes stream;
    if (!ReadCompoundStream(file, u"Workbook", stream))
        return false;
    const std::vector<TRecord> globals = Records(stream, 0);
    std::vector<size_t> sheetOffsets;
    std::vector<std::string> strings;
    for (size_t i = 0; i < globals.size(); ++i) {
        if (globals[i].Type == RecBoundSheet && OleBytesAt(globals[i].Data, 5, 1).size() == 1
            && globals[i].Data[5] == 0)
            sheetOffsets.push_back(OleUInt32(globals[i].Data, 0));
        else if (globals[i].Type == RecSst && strings.empty())
            strings = ReadStringTable(globals, i);
        if (globals[i].Type == RecEof)
            break;
    }
    if (sheetOffsets.empty())
        return false;
    const size_t offset = sheetOffsets[ActiveSheet(file, sheetOffsets.size())];
    if (offset == 0 || offset >= stream.size())
        return false;
    TSheet sheet;
    ReadSheet(stream, offset, strings, sheet);
    int32_t lastRow = -1;
    int32_t lastColumn = -1;
    for (const auto& [cell, text] : sheet.Cells) {
        lastRow = std::max(lastRow, cell.first);
        lastColumn = std::max(lastColumn, cell.second);
    }
    if (lastRow < 0 || lastColumn < 0 || lastRow > MaxOleGridIndex || lastColumn > MaxOleGridIndex
        || (int64_t{lastRow} + 1) * (lastColumn + 1) > MaxOleGridCells)
        return false;
    grid = TOleTableGrid{};
    grid.Rows = lastRow + 1;
    grid.Columns = lastColumn + 1;
    grid.Cells.assign(static_cast<size_t>(grid.Rows), std::vector<std::string>(static_cast<size_t>(grid.Columns)));
    for (const auto& [cell, text] : sheet.Cells)
        grid.Cells[static_cast<size_t>(cell.first)][static_cast<size_t>(cell.second)] = text;
    for (int32_t column = 0; column < grid.Columns; ++column) {
        const auto found = sheet.ColumnCharacters.find(column);
        grid.ColumnWidths.push_back((found == sheet.ColumnCharacters.end() ? sheet.DefaultColumn : found->second)
                                    * MillimetresPerCharacter);
    }
    for (int32_t row = 0; row < grid.Rows; ++row) {
        const auto found = sheet.RowTwips.find(row);
        grid.RowHeights.push_back((found == sheet.RowTwips.end() ? sheet.DefaultRow : found->second)
                                  * MillimetresPerTwip);
    }
    for (const TOleMergedRange& range : sheet.Merged)
        if (range.FirstRow <= range.LastRow && range.FirstColumn <= range.LastColumn && range.LastRow < grid.Rows
            && range.LastColumn < grid.Columns)
            grid.Merged.push_back(range);
    return true;
}

} // namespace ordax
