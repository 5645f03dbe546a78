#include "znml/document/UZNMLGzip.h"

#include "core/model/UParallelFor.h"
#include "znml/document/UZNMLFileOutput.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace ordax {

namespace {

constexpr size_t CopyBlockBytes = 64 * 1024;
constexpr size_t TextBlockBytes = 4 * 1024 * 1024;
// Pieces from this size on are split on several threads, in this many parts.
constexpr size_t ParallelSplitBytes = 1024 * 1024;
constexpr size_t SplitParts = 16;
constexpr int GzipWindowBits = 15 + 16; // a gzip header and trailer around deflate data
constexpr int DefaultMemLevel = 8;
constexpr int64_t GzipMinimumSize = 18;
constexpr unsigned char GzipMagic1 = 0x1F;
constexpr unsigned char GzipMagic2 = 0x8B;

std::ifstream OpenForReading(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw EZNMLReadError(fmt::format("The drawing file \"{}\" could not be opened.", fileName));
    return in;
}

// Reads the next block; false at the end. A read error is no end of file.
bool ReadBlock(std::ifstream& in, const std::string& fileName, std::string& block, size_t size)
{
    block.resize(size);
    in.read(block.data(), static_cast<std::streamsize>(size));
    block.resize(static_cast<size_t>(in.gcount()));
    if (in.bad())
        throw EZNMLReadError(fmt::format("The drawing file \"{}\" could not be read.", fileName));
    return !block.empty();
}

class TInflater {
public:
    TInflater()
    {
        if (inflateInit2(&FStream, GzipWindowBits) != Z_OK)
            throw EZNMLReadError("The drawing could not be decompressed: out of memory.");
    }
    ~TInflater() { inflateEnd(&FStream); }
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;
    z_stream& Stream() { return FStream; }

private:
    z_stream FStream{};
};

} // namespace

void TZNMLLineSplitter::Feed(std::string_view bytes)
{
    const size_t firstLineFeed = bytes.find('\n');
    const size_t lastLineFeed = bytes.rfind('\n');
    if (bytes.size() < ParallelSplitBytes || firstLineFeed == lastLineFeed) {
        FeedInOrder(bytes);
        return;
    }
    // The line pending from the last piece ends at the first line feed;
    // after it and up to the last one every line is whole.
    FeedInOrder(bytes.substr(0, firstLineFeed + 1));
    FeedWholeLines(bytes.substr(firstLineFeed + 1, lastLineFeed - firstLineFeed));
    FeedInOrder(bytes.substr(lastLineFeed + 1));
}

void TZNMLLineSplitter::FeedWholeLines(std::string_view bytes)
{
    // Parts end at line feeds, so each starts with no line pending.
    std::vector<std::string_view> parts;
    const size_t partBytes = std::max<size_t>(bytes.size() / SplitParts, 1);
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n', std::min(partBytes, bytes.size() - 1));
        parts.push_back(bytes.substr(0, end + 1));
        bytes.remove_prefix(end + 1);
    }
    std::vector<std::vector<std::string>> split(parts.size());
    struct TJob {
        const std::vector<std::string_view>& Parts;
        std::vector<std::vector<std::string>>& Split;
    } job{parts, split};
    ParallelFor(0, static_cast<int32_t>(parts.size()) - 1,
                [](int32_t index, void* data) {
                    auto& work = *static_cast<TJob*>(data);
                    const size_t part = static_cast<size_t>(index);
                    TZNMLLineSplitter(work.Split[part]).FeedInOrder(work.Parts[part]);
                },
                &job);
    for (std::vector<std::string>& lines : split)
        for (std::string& line : lines)
            FLines.push_back(std::move(line));
}

void TZNMLLineSplitter::FeedInOrder(std::string_view bytes)
{
    size_t start = 0;
    // Where the next line feed is, searched again only once passed; a file
    // with carriage returns alone is then searched for line feeds once.
    size_t lineFeed = bytes.find('\n');
    while (start < bytes.size()) {
        if (lineFeed != std::string_view::npos && lineFeed < start)
            lineFeed = bytes.find('\n', start);
        const size_t limit = lineFeed == std::string_view::npos ? bytes.size() : lineFeed;
        const size_t carriageReturn = bytes.substr(0, limit).find('\r', start);
        const size_t end = carriageReturn == std::string_view::npos ? limit : carriageReturn;
        if (end == bytes.size()) {
            FLine.append(bytes.substr(start));
            FAfterCR = false;
            return;
        }
        const bool lineFeedOfCrLf = bytes[end] == '\n' && FAfterCR && end == start;
        FAfterCR = bytes[end] == '\r';
        if (!lineFeedOfCrLf) {
            FLine.append(bytes.substr(start, end - start));
            FLines.push_back(std::move(FLine));
            FLine.clear();
        }
        start = end + 1;
    }
}

void TZNMLLineSplitter::Finish()
{
    if (!FLine.empty())
        FLines.push_back(std::move(FLine));
    FLine.clear();
    FAfterCR = false;
}

struct TGzipDeflater::TState {
    z_stream Stream{};
    std::array<char, CopyBlockBytes> Out{};
};

TGzipDeflater::TGzipDeflater(TSink sink) : FState(std::make_unique<TState>()), FSink(std::move(sink))
{
    if (deflateInit2(&FState->Stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, DefaultMemLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw Exception("The drawing could not be compressed: out of memory.");
}

TGzipDeflater::~TGzipDeflater() { deflateEnd(&FState->Stream); }

void TGzipDeflater::Write(std::string_view bytes)
{
    z_stream& stream = FState->Stream;
    // zlib counts input in 32-bit units; larger pieces go in parts.
    constexpr size_t MaxPiece = size_t(1) << 30;
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, MaxPiece);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        Pump(Z_NO_FLUSH);
        bytes.remove_prefix(piece.size());
    }
}

void TGzipDeflater::Finish()
{
    FState->Stream.next_in = nullptr;
    FState->Stream.avail_in = 0;
    Pump(Z_FINISH);
}

void TGzipDeflater::Pump(int flush)
{
    z_stream& stream = FState->Stream;
    int result = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(FState->Out.data());
        stream.avail_out = static_cast<uInt>(FState->Out.size());
        result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            throw Exception("The drawing could not be compressed.");
        const size_t made = FState->Out.size() - stream.avail_out;
        if (made > 0)
            FSink(std::string_view(FState->Out.data(), made));
    } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
}

void GzipFileToFile(const std::string& sourceName, const std::string& targetName)
{
    std::ifstream in = OpenForReading(sourceName);
    TZNMLFileOutput output(targetName);
    TGzipDeflater deflater([&output](std::string_view bytes) { output.Write(bytes); });
    std::string block;
    while (ReadBlock(in, sourceName, block, CopyBlockBytes))
        deflater.Write(block);
    deflater.Finish();
    output.Commit();
}

bool IsGzipFile(const std::string& fileName)
{
    std::ifstream in = OpenForReading(fileName);
    std::array<char, 2> magic{};
    in.read(magic.data(), magic.size());
    return in.gcount() == 2 && static_cast<unsigned char>(magic[0]) == GzipMagic1 &&
           static_cast<unsigned char>(magic[1]) == GzipMagic2;
}

int64_t GzipStoredSize(const std::string& fileName)
{
    std::ifstream in = OpenForReading(fileName);
    in.seekg(0, std::ios::end);
    const int64_t size = static_cast<int64_t>(in.tellg());
    if (size < GzipMinimumSize)
        return -1;
    in.seekg(size - 4);
    std::array<unsigned char, 4> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (in.gcount() != 4)
        return -1;
    return int64_t(bytes[0]) | int64_t(bytes[1]) << 8 | int64_t(bytes[2]) << 16 | int64_t(bytes[3]) << 24;
}

TGzipReadResult ReadGzipLines(const std::string& fileName, std::vector<std::string>& lines, int64_t maxBytes)
{
    lines.clear();
    std::ifstream in = OpenForReading(fileName);
    TZNMLLineSplitter splitter(lines);
    TInflater inflater;
    z_stream& stream = inflater.Stream();
    TGzipReadResult result;
    std::string input;
    std::string text(TextBlockBytes, '\0');
    // The text goes to the splitter in whole blocks, so that large pieces
    // are split on several threads however little each inflation gives.
    size_t filled = 0;
    bool memberEnded = false;
    while (!memberEnded) {
        if (stream.avail_in == 0) {
            if (!ReadBlock(in, fileName, input, CopyBlockBytes)) {
                result.Damage = "the data ends before the compressed stream does";
                break;
            }
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = static_cast<uInt>(input.size());
        }
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + filled);
        stream.avail_out = static_cast<uInt>(text.size() - filled);
        const int status = inflate(&stream, Z_NO_FLUSH);
        const size_t made = text.size() - filled - stream.avail_out;
        result.Bytes += static_cast<int64_t>(made);
        if (result.Bytes > maxBytes)
            throw EZNMLReadError(fmt::format(
                "The compressed drawing \"{}\" expands to more than {} MiB and was not opened.", fileName,
                maxBytes >> 20));
        filled += made;
        if (filled == text.size()) {
            splitter.Feed(text);
            filled = 0;
        }
        if (status == Z_STREAM_END) {
            memberEnded = true;
        } else if (status == Z_MEM_ERROR) {
            throw EZNMLReadError("The drawing could not be decompressed: out of memory.");
        } else if (status != Z_OK && !(status == Z_BUF_ERROR && stream.avail_in == 0)) {
            result.Damage = stream.msg != nullptr ? stream.msg : "the compressed data is invalid";
            break;
        }
    }
    splitter.Feed(std::string_view(text.data(), filled));
    splitter.Finish();
    return result;
}

void ReadPlainLines(const std::string& fileName, std::vector<std::string>& lines)
{
    lines.clear();
    std::ifstream in = OpenForReading(fileName);
    TZNMLLineSplitter splitter(lines);
    std::string block;
    while (ReadBlock(in, fileName, block, TextBlockBytes))
        splitter.Feed(block);
    splitter.Finish();
}

} // namespace ordax
