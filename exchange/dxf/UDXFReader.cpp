#include "exchange/dxf/UDXFReader.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UTextCompare.h"
#include "exchange/dxf/UDXFReader2018.h"
#include "exchange/dxf/UDXFTokenizer.h"

#include <filesystem>
#include <fstream>

namespace ordax {

namespace {

constexpr std::string_view DefaultSummaryPrefix = "DXF import";

} // namespace

int32_t ReadDxfVersionIndex(const std::string& fileName)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        return DxfLatestRelease;
    std::ifstream stream(fileName, std::ios::binary);
    if (!stream)
        return DxfLatestRelease;
    try {
        const std::unique_ptr<TDXFTokenizer> tokenizer = CreateDxfTokenizer(stream);
        bool named = false;
        int32_t code = 0;
        std::string_view value;
        while (!tokenizer->AtEnd() && tokenizer->ReadPair(code, value)) {
            if (named && code == 1)
                return AcadVerToVersion(TrimmedDxfValue(value));
            named = code == 9 && TrimmedDxfValue(value) == "$ACADVER";
            if (code == 0 && UpperCaseAscii(TrimmedDxfValue(value)) == "ENDSEC")
                break;
        }
    } catch (const EDXFFormatError&) {
        // Bytes that are no group pairs name no release: the latest reader
        // reads the file and reports where it breaks.
    }
    return DxfLatestRelease;
}

TDXFReader::TDXFReader() = default;

TDXFReader::~TDXFReader() = default;

bool TDXFReader::LoadFromFile(const std::string& fileName, TCADCanvas& canvas)
{
    FVersionReader.reset();
    std::error_code error;
    if (!std::filesystem::exists(fileName, error))
        return false;
    VersionIndex = ReadDxfVersionIndex(fileName);
    FVersionReader = CreateDxfReader(VersionIndex);
    VersionIndex = FVersionReader->VersionIndex;
    FVersionReader->OnProgress = OnProgress;
    const bool imported = FVersionReader->ImportFile(fileName, canvas);
    // A file cut short is no complete import, whatever it brought.
    return imported && FVersionReader->ErrorMessage.empty();
}

std::string TDXFReader::LastError() const { return FVersionReader ? FVersionReader->ErrorMessage : std::string(); }

int32_t TDXFReader::SkippedCount() const { return FVersionReader ? FVersionReader->SkippedCount : 0; }

void TDXFReader::GetSummary(std::string& text, const std::string& prefix) const
{
    const std::string caption = prefix.empty() ? std::string(DefaultSummaryPrefix) : prefix;
    text = FVersionReader ? FVersionReader->ImportSummary(caption) : caption + ": 0 entities inserted.";
}

} // namespace ordax
