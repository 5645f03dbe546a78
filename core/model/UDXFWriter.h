#pragma once

#include "core/model/UGeometry.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

    // One group: the code, then the value (UTF-8 text on entry, converted
    // to Encoding). The entity marker 100 "AcDbEntity" is followed by 67 = 1
    // while PaperSpace is set, and a handle group (code 5) by the reactors
    // registered for that handle.
    void WriteString(int32_t code, const std::string& value);
    void WriteDouble(int32_t code, double value);
    void WriteInteger(int32_t code, int32_t value);
    // What comes before the first group: nothing in the text form, the
    // 22-byte sentinel in the binary form.
    virtual void WriteSentinel() {}
    // The pair 0 "EOF" that ends the file.
    void WriteEOF() { WriteString(0, "EOF"); }
    // The $HANDSEED variable, whose value is only known once the whole file
    // is written: a placeholder now, patched by FinishHandseed after WriteEOF.
    // Writers over a file stream override both with the stream forms below.
    virtual void BeginHandseed() {}
    virtual void FinishHandseed() {}
    // Groups written so far: tells a caller whether a routine wrote anything.
    int64_t GroupsWritten() const { return FGroupsWritten; }

    // Adds 1 to LastHandle and returns it as upper-case hexadecimal without
    // leading zeros ("28", "1A3").
    std::string NextHandle();
    // The next NextHandle returns value + 1.
    void SetLastHandle(int64_t value) { LastHandle = value; }
    // From now on every handle group with `handle` (any letter case) is
    // followed by the object's reactor group, reactors in the order added.
    void AddReactor(std::string_view handle, const std::string& reactorHandle);

    // A UTF-8 value in Encoding: characters the code page lacks become
    // "\U+" and at least four hexadecimal digits, a stray byte "?".
    std::string EncodeString(const std::string& value) const;

    std::ostream* Stream;
    // DXF readers expect "." and no digit grouping whatever the user's locale.
    TNumberFormat FormatSettings = InvariantFormat;
    // Off for outputs whose release has no lineweights: entities then write
    // no group 370.
    bool WriteLineweights = true;
    // The last handle handed out by NextHandle.
    int64_t LastHandle = 0;
    // While set, every entity is marked as one of paper space.
    bool PaperSpace = false;
    // The code page text values are written in ("cp1252"); empty writes UTF-8.
    std::string Encoding;
    // 0 for releases 2000 and 2004, 1 for 2007, 2 for 2010 and later.
    int32_t ReleaseClass = 2;
    bool IsR2000 = false;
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
    TNameHandleList TableStyleHandles;
    // A table's key (16 hexadecimal digits) to the name of its "*T" block.
    TNameHandleList TableBlockNames;
    // Handles reserved for GROUP objects, taken in order before new ones.
    std::vector<std::string> GroupHandles;
    // Stream offset of the $HANDSEED handle group; 0 when none is written.
    int64_t HandseedPos = 0;

protected:
    // The placeholder has sixteen hexadecimal digits, room for any handle
    // the counter can reach, so the patch never changes the file's length
    // and never has to leave a wrong seed behind.
    void BeginStreamHandseed();
    void FinishStreamHandseed();
    // The forms differ only in how one group reaches the stream; numbers
    // become text unless a form overrides them.
    virtual void PutString(int32_t code, const std::string& value) = 0;
    virtual void PutDouble(int32_t code, double value);
    virtual void PutInteger(int32_t code, int32_t value);

private:
    void WriteReactors(const std::string& handle);

    int64_t FGroupsWritten = 0;
    // Upper-case handle to its reactors.
    std::map<std::string, std::vector<std::string>, std::less<>> FReactors;
};

// A text value with every control character as a caret and the character 64
// places above it ("^J" for LF, "^M" for CR, "^@" for NUL) and every caret as
// "^ ", the convention DXF readers decode: a value can then never end its
// line or string early and slip groups of its own into the file.
std::string CaretEncoded(const std::string& value);

// The text form of DXF: the code right-aligned in three columns on one line,
// the value on the next, both ended by CR LF.
class TDXFAsciiWriter : public TDXFWriter {
public:
    using TDXFWriter::TDXFWriter;

    void BeginHandseed() override { BeginStreamHandseed(); }
    void FinishHandseed() override { FinishStreamHandseed(); }

protected:
    void PutString(int32_t code, const std::string& value) override;
};

// The binary form of DXF: behind the sentinel, each group as a 16-bit code
// and its value in the form the code's class gives (see UDXFGroupCodes.h),
// all little-endian; binary chunks (310-319, 1004) as a length byte and up
// to 127 bytes a group.
class TDXFBinaryWriter : public TDXFWriter {
public:
    using TDXFWriter::TDXFWriter;

    void WriteSentinel() override;
    void BeginHandseed() override { BeginStreamHandseed(); }
    void FinishHandseed() override { FinishStreamHandseed(); }

protected:
    void PutString(int32_t code, const std::string& value) override;
    void PutDouble(int32_t code, double value) override;
    void PutInteger(int32_t code, int32_t value) override;

private:
    void PutCode(int32_t code);
    template <typename T>
    void PutRaw(T value);
};

} // namespace ordax
