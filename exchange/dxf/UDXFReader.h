#pragma once

// The open side of the DXF exchange: the release of a file from its
// $ACADVER, the reader of that release run into a drawing, and what the
// caller asks afterwards (error, skipped records, summary sentence).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ordax {

class TCADCanvas;
class TDXFReader2018;

// The release index of a DXF file (text or binary) from the $ACADVER of its
// first section; 6 (2018) when the file, the variable or its value is missing.
int32_t ReadDxfVersionIndex(const std::string& fileName);

class TDXFReader {
public:
    TDXFReader();
    ~TDXFReader();
    TDXFReader(const TDXFReader&) = delete;
    TDXFReader& operator=(const TDXFReader&) = delete;

    // Imports the file into the canvas (which the caller cleared) with the
    // reader of its release. False when the file does not exist, and when
    // it ended early or lacks its EOF: the drawing then holds what came
    // before and LastError says where the file ended.
    bool LoadFromFile(const std::string& fileName, TCADCanvas& canvas);
    // Why the last load is incomplete; empty after a complete one.
    std::string LastError() const;
    // Entity records the last load skipped.
    int32_t SkippedCount() const;
    // The summary sentence of the last load with `prefix` as its first words.
    void GetSummary(std::string& text, const std::string& prefix) const;

    std::function<void(int64_t position, int64_t total)> OnProgress;
    int32_t VersionIndex = 6;

private:
    std::unique_ptr<TDXFReader2018> FVersionReader;
};

} // namespace ordax
