#pragma once

// Output of a native drawing file. The target is only ever replaced by a
// complete file: bytes go to a temporary file in the target's folder, and
// Commit flushes that file and renames it over the target. A write that
// fails (a full disk, a file-size limit) or an output that is never
// committed removes the temporary file and leaves the target as it was.
// The document head is serialised from its DOM with one element start per
// line, two spaces per nesting level and CR LF line breaks.

#include "platform/Exception.h"
#include "platform/FileReplace.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace ordax {

class EZNMLWriteError : public Exception {
public:
    using Exception::Exception;
};

class TZNMLFileOutput {
public:
    // Raises EZNMLWriteError when the temporary file cannot be created.
    explicit TZNMLFileOutput(const std::string& target);
    TZNMLFileOutput(const TZNMLFileOutput&) = delete;
    TZNMLFileOutput& operator=(const TZNMLFileOutput&) = delete;
    // Without Commit the temporary file is removed.
    ~TZNMLFileOutput();

    // Raises EZNMLWriteError when the bytes cannot be written.
    void Write(std::string_view bytes);
    // Raises EZNMLWriteError, leaving the target untouched, when the file
    // cannot be completed or renamed.
    void Commit();

private:
    std::string FTarget;
    std::unique_ptr<TFileReplacement> FFile;
};

inline constexpr std::string_view ZNMLLineEnd = "\r\n";

// The XML declaration and the root's start tag with everything inside it,
// up to (not including) the root's end tag; every line ends with CR LF.
std::string SerializeZNMLHead(const pugi::xml_document& document);
// The lines of an element as a child of the root would have them (its
// start tag indented by two spaces is written at column 0, its inner lines
// keep their indentation), ended by CR LF.
std::string SerializeZNMLRootChild(pugi::xml_node element);

} // namespace ordax
