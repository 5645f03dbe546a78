#pragma once

#include "core/model/UGeometry.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

namespace ordax {

// A real as DXF text: the general format with 15 significant digits (plain
// notation for decimal exponents -5 to 14, "E" notation outside), "Nan",
// "+Inf" and "-Inf" for the special values.
std::string FormatDxfReal(double value, const TNumberFormat& settings);

// A Name=Value list of handles keyed by upper-case name: the exporters fill
// one per kind of named object before entities are written, so that entity
// records can refer to a style, linetype or block by its handle.
class TNameHandleList {
public:
    // The name is upper-cased; a name already present takes the new handle.
    void Set(std::string_view name, const std::string& handle);
    // Empty for an empty name or a name not in the list.
    std::string Find(std::string_view name) const;
    void Clear() { FItems.clear(); }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

private:
    std::map<std::string, std::string, std::less<>> FItems;
};

// The sink of DXF group pairs over an output stream. Entities, tables and
// whole-file exporters write through it without knowing whether the file is
// text or binary. The model owns it, below the exchange code, because
// entities write their own records through it.
class TDXFWriter {
public:
    // The stream is kept, not owned and never closed by the writer.
    explicit TDXFWriter(std::ostream& stream);
    virtual ~TDXFWriter() = default;
    TDXFWriter(const TDXFWriter&) = delete;
    TDXFWriter& operator=(const TDXFWriter&) = delete;

    // One group: the code, then the value (UTF-8 text on entry).
    void WriteString(int32_t code, const std::string& value);
    void WriteDouble(int32_t code, double value);
    void WriteInteger(int32_t code, int32_t value);
    // Groups written so far: tells a caller whether a routine wrote anything.
    int64_t GroupsWritten() const { return FGroupsWritten; }

    // Adds 1 to LastHandle and returns it as upper-case hexadecimal without
    // leading zeros ("28", "1A3").
    std::string NextHandle();
    // The next NextHandle returns value + 1.
    void SetLastHandle(int64_t value) { LastHandle = value; }

    std::ostream* Stream;
    // DXF readers expect "." and no digit grouping whatever the user's locale.
    TNumberFormat FormatSettings = InvariantFormat;
    // Off for outputs whose release has no lineweights: entities then write
    // no group 370.
    bool WriteLineweights = true;
    // The last handle handed out by NextHandle.
    int64_t LastHandle = 0;
    // The release written: 0 R12, 1 2000, 2 2004, 3 2007, 4 2010, 5 2013,
    // 6 2018. Entity records whose groups differ between releases read it.
    int32_t ReleaseIndex = 0;
    // 0 asks multileaders and tables to be written as plain primitives that
    // draw the same picture; any other value asks for their native records.
    int32_t CompoundObjectMode = 2;
    TNameHandleList TextStyleHandles;
    TNameHandleList LinetypeHandles;
    TNameHandleList BlockRecordHandles; // BLOCK_RECORD handles
    TNameHandleList MLeaderStyleHandles;

protected:
    // The forms differ only in how one group reaches the stream; numbers
    // become text unless a form overrides them.
    virtual void PutString(int32_t code, const std::string& value) = 0;
    virtual void PutDouble(int32_t code, double value);
    virtual void PutInteger(int32_t code, int32_t value);

private:
    int64_t FGroupsWritten = 0;
};

// The text form of DXF: the code right-aligned in three columns on one line,
// the value on the next, both ended by CR LF.
class TDXFAsciiWriter : public TDXFWriter {
public:
    using TDXFWriter::TDXFWriter;

protected:
    void PutString(int32_t code, const std::string& value) override;
};

} // namespace ordax
