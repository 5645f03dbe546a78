#pragma once

// The source of DXF group pairs for every DXF reader: a group code and its
// value as UTF-8 text, whether the file is the text or the binary form of
// DXF. Values are views into the tokenizer's buffer, valid until the next
// ReadPair, so that a reader pays for no copy it does not make itself.

#include "exchange/dxf/UDXFBlockReader.h"
#include "platform/Exception.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace ordax {

// A DXF file that cannot be read on: cut short, or bytes that are no group
// pair. The message names the byte offset (and, in the text form, the line).
class EDXFFormatError : public Exception {
public:
    EDXFFormatError(const std::string& message, int64_t offset)
        : Exception(message), Offset(offset)
    {
    }
    int64_t Offset;
};

// The iconv name of the code page a $DWGCODEPAGE value names ("ANSI_1252"
// gives "cp1252", "ISO-8859-2" gives "iso-8859-2"); empty for UTF-8 and for
// names the rules do not cover, which then take the bytes as UTF-8.
std::string DxfCodePageName(std::string_view dwgCodePage);

// Every "\U+XXXX" escape (four hexadecimal digits) replaced by the UTF-8 of
// its code point; an escape of a lone surrogate becomes U+FFFD, so the
// result stays well-formed.
std::string DecodeUnicodeEscapes(std::string_view value);

class TDXFTokenizer {
public:
    virtual ~TDXFTokenizer() = default;
    TDXFTokenizer(const TDXFTokenizer&) = delete;
    TDXFTokenizer& operator=(const TDXFTokenizer&) = delete;

    // The next pair; false at the end of the file, when no byte is left
    // where a pair would start. A file that ends inside a pair, or bytes
    // that are no pair, raise EDXFFormatError: a cut file is never taken
    // for a whole one.
    virtual bool ReadPair(int32_t& code, std::string_view& value) = 0;
    // True when no further pair can start.
    bool AtEnd() { return FInput.Exhausted(); }
    // Offset in the stream of the first byte not yet consumed.
    int64_t Position() const { return FInput.Position(); }

    // Sets the code page of text values from the file's $DWGCODEPAGE.
    void SetCodePage(std::string_view dwgCodePage) { CodePage = DxfCodePageName(dwgCodePage); }

    // The iconv name text values are converted from; empty takes them as
    // UTF-8 (ill-formed bytes become U+FFFD all the same).
    std::string CodePage;

protected:
    explicit TDXFTokenizer(TDXFBlockReader&& input) : FInput(std::move(input)) {}

    // The text of a text-class value as UTF-8: the bytes themselves when
    // they are plain ASCII without escapes, else converted into FText.
    std::string_view TextValue(std::string_view bytes);
    [[noreturn]] void ThrowEndedEarly() const;

    TDXFBlockReader FInput;
    std::string FText; // a value that is not a view of the buffer
};

// The text form: a code line and a value line per pair; lines end at CR LF,
// LF or a lone CR.
class TDXFAsciiTokenizer : public TDXFTokenizer {
public:
    explicit TDXFAsciiTokenizer(std::istream& stream) : TDXFAsciiTokenizer(TDXFBlockReader(stream)) {}
    explicit TDXFAsciiTokenizer(TDXFBlockReader&& input) : TDXFTokenizer(std::move(input)) {}

    bool ReadPair(int32_t& code, std::string_view& value) override;

private:
    bool ReadLine(std::string_view& line);

    int64_t FLine = 0; // number of the line read last, from 1
};

// The binary form behind its sentinel: a 16-bit code (one byte in R12 files,
// with 255 announcing a 16-bit code) and a value stored as its code's class
// says. Numbers are handed on as the text the text form would hold, binary
// chunks as upper-case hexadecimal digits.
class TDXFBinaryTokenizer : public TDXFTokenizer {
public:
    // The input stands just behind the sentinel.
    explicit TDXFBinaryTokenizer(TDXFBlockReader&& input);

    bool ReadPair(int32_t& code, std::string_view& value) override;

private:
    bool FOneByteCodes = false;
};

// The tokenizer for the stream's form: binary when the stream starts with
// the sentinel, else text from the first byte. The stream is not owned and
// must outlive the tokenizer.
std::unique_ptr<TDXFTokenizer> CreateDxfTokenizer(std::istream& stream);

} // namespace ordax
