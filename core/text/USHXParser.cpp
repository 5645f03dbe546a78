#include "core/text/USHXParser.h"

#include "core/model/UDebugLog.h"
#include "core/model/UTextCompare.h"
#include "core/text/USHXShapeDecoder.h"
#include "platform/Exception.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>

namespace ordax {

namespace {

constexpr uint8_t HeaderEnd = 0x1A;
constexpr size_t MinimumFileSize = 10;
constexpr int32_t MaxIndexedRecords = 4096;
// Subshapes may add this many vertices per byte of the file, plus a floor for
// tiny files: far more than real fonts need, far less than a nesting bomb.
constexpr int64_t SubshapeVerticesPerFileByte = 4;
constexpr int64_t SubshapeVertexFloor = 65536;
// Likewise the steps subshapes may run: enough for every byte of a real font
// to be reached many times over, a few milliseconds of work at most.
constexpr int64_t SubshapeStepsPerFileByte = 16;
constexpr int64_t SubshapeStepFloor = 262144;

// Where one definition (name, zero byte, byte code) sits in the file.
struct TDefinition {
    int32_t Number;
    std::span<const uint8_t> Bytes;
};

uint16_t ReadWord(std::span<const uint8_t> bytes, size_t pos)
{
    return static_cast<uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
}

// Unifont: after two skipped bytes, records of number, byte count and bytes
// until the file ends or a record runs past it.
void ReadUnifontDefinitions(std::span<const uint8_t> bytes, size_t pos, std::vector<TDefinition>& definitions)
{
    pos += 2;
    while (bytes.size() - pos >= 4) {
        const uint16_t number = ReadWord(bytes, pos);
        const uint16_t count = ReadWord(bytes, pos + 2);
        pos += 4;
        if (count > bytes.size() - pos)
            break;
        if (count == 0)
            continue;
        definitions.push_back({number, bytes.subspan(pos, count)});
        pos += count;
    }
}

// Shape and font files: an index of number and byte count per record, then
// the definitions one after another in index order.
void ReadIndexedDefinitions(std::span<const uint8_t> bytes, size_t pos, std::vector<TDefinition>& definitions)
{
    pos += 4;
    const uint16_t recordCount = ReadWord(bytes, pos);
    pos += 2;
    if (recordCount == 0 || recordCount > MaxIndexedRecords)
        return;
    if (bytes.size() - pos < size_t(recordCount) * 4)
        return; // the index itself is cut off: no definition can follow it
    std::vector<std::pair<uint16_t, uint16_t>> index(recordCount);
    for (auto& [number, count] : index) {
        number = ReadWord(bytes, pos);
        count = ReadWord(bytes, pos + 2);
        pos += 4;
    }
    for (const auto& [number, count] : index) {
        if (count == 0)
            continue;
        if (count > bytes.size() - pos)
            break;
        definitions.push_back({number, bytes.subspan(pos, count)});
        pos += count;
    }
}

// The byte code of a definition: what follows the name's zero byte.
std::span<const uint8_t> ShapeCodeOf(std::span<const uint8_t> definition)
{
    const auto zero = std::find(definition.begin(), definition.end(), uint8_t(0));
    if (zero == definition.end())
        return {};
    return definition.subspan(static_cast<size_t>(zero - definition.begin()) + 1);
}

} // namespace

std::string SHXShapeKey(std::string_view name, int32_t number)
{
    return name.empty() ? "#" + std::to_string(number) : UpperCaseAscii(name);
}

void TSHXFile::LoadFromFile(const std::string& path)
{
    const QString fileName = QString::fromStdString(path);
    if (!QFileInfo(fileName).isFile())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("The shape file \"" + path + "\" could not be opened: "
                        + file.errorString().toStdString() + ".");
    const QByteArray data = file.readAll();
    LoadFromBytes(std::span(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())));
}

void TSHXFile::LoadFromBytes(std::span<const uint8_t> bytes)
{
    if (bytes.size() < MinimumFileSize)
        return;
    const auto marker = std::find(bytes.begin(), bytes.end(), HeaderEnd);
    if (marker == bytes.end())
        return;
    const std::string header(bytes.begin(), marker);
    const size_t pos = static_cast<size_t>(marker - bytes.begin()) + 1;
    const bool isUnifont = UpperCaseAscii(header).find("UNIFONT") != std::string::npos;
    DebugLogFmt("SHXParser", "LoadFromFile: header=\"%s\" isUnifont=%s pos=%d fileSize=%d", header,
                isUnifont ? "Y" : "N", pos, bytes.size());

    std::vector<TDefinition> definitions;
    if (isUnifont) {
        if (bytes.size() - pos < 2)
            return;
        ReadUnifontDefinitions(bytes, pos, definitions);
    } else {
        if (bytes.size() - pos < 6)
            return;
        ReadIndexedDefinitions(bytes, pos, definitions);
    }

    // Subshape references reach the first definition of a number in the file.
    std::unordered_map<int32_t, std::span<const uint8_t>> codeByNumber;
    for (const TDefinition& definition : definitions)
        codeByNumber.emplace(definition.Number, ShapeCodeOf(definition.Bytes));
    TSHXDecodeContext context;
    context.SubshapeNumberSize = isUnifont ? 2 : 1;
    context.SubshapeCode = [&codeByNumber](int32_t number) {
        const auto found = codeByNumber.find(number);
        return found == codeByNumber.end() ? std::span<const uint8_t>() : found->second;
    };
    context.SubshapeVertexBudget = SubshapeVertexFloor + SubshapeVerticesPerFileByte * static_cast<int64_t>(bytes.size());
    context.SubshapeStepBudget = SubshapeStepFloor + SubshapeStepsPerFileByte * static_cast<int64_t>(bytes.size());

    for (const TDefinition& definition : definitions) {
        const auto zero = std::find(definition.Bytes.begin(), definition.Bytes.end(), uint8_t(0));
        const size_t nameLength = static_cast<size_t>(zero - definition.Bytes.begin());
        if (definition.Number == 0 && nameLength + 2 < definition.Bytes.size()) {
            Above = definition.Bytes[nameLength + 1];
            Below = definition.Bytes[nameLength + 2];
        }
        auto shape = std::make_unique<TSHXShape>();
        shape->Number = definition.Number;
        shape->Name.assign(definition.Bytes.begin(), zero);
        shape->Vertices = DecodeShapeCode(ShapeCodeOf(definition.Bytes), context);
        StoreShape(std::move(shape));
    }
    IndexNumbers();
    if (isUnifont)
        DebugLogFmt("SHXParser", "Unifont loaded: %d shapes in FShapes", FShapes.size());
}

// A later shape under a key already present replaces the earlier one.
void TSHXFile::StoreShape(std::unique_ptr<TSHXShape> shape)
{
    std::string key = SHXShapeKey(shape->Name, shape->Number);
    FShapes[std::move(key)] = std::move(shape);
}

void TSHXFile::IndexNumbers()
{
    FByNumber.clear();
    for (const auto& [key, shape] : FShapes)
        FByNumber.emplace(shape->Number, shape.get());
}

TSHXShape* TSHXFile::FindShapeByName(std::string_view name) const
{
    const auto found = FShapes.find(UpperCaseAscii(name));
    return found == FShapes.end() ? nullptr : found->second.get();
}

TSHXShape* TSHXFile::FindShapeByNumber(int32_t number) const
{
    const auto found = FByNumber.find(number);
    return found == FByNumber.end() ? nullptr : found->second;
}

} // namespace ordax
