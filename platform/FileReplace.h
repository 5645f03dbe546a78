#pragma once

// Writing a file whole without ever leaving it half-written: the contents go
// to a temporary file in the target's folder, which is renamed over the
// target once complete.

#include "platform/Exception.h"

#include <memory>
#include <string>
#include <string_view>

class QSaveFile;

namespace ordax {

// Who may read the file written. OwnerOnly is for files holding secrets
// (tokens, keys): the file becomes 0600 before any byte is written and its
// folder 0700, so that no other account ever sees the contents.
enum class TFileAccess { Shared, OwnerOnly };

// A file that could not be replaced; Reason is the system's own words, for
// callers that word the sentence for their kind of file.
class EFileReplaceError : public Exception {
public:
    EFileReplaceError(const std::string& path, const std::string& reason);
    std::string Reason;
};

// Streams a file's new contents: bytes go to a temporary file beside the
// target, and Commit renames it over the target. A write that fails (a full
// disk, a file-size limit) or an output never committed removes the
// temporary file and leaves the target as it was. Raises EFileReplaceError.
class TFileReplacement {
public:
    explicit TFileReplacement(const std::string& target, TFileAccess access = TFileAccess::Shared);
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;
    ~TFileReplacement();

    void Write(std::string_view bytes);
    void Commit();

private:
    std::string FTarget;
    std::unique_ptr<QSaveFile> FFile;
    std::string FBuffer;

    void Flush();
    [[noreturn]] void Fail();
};

// Creates the target's folder with any missing parents, then writes and
// renames. Throws Exception naming the file when any step fails; the old
// file is then unchanged.
void ReplaceFileContents(const std::string& path, std::string_view contents,
                         TFileAccess access = TFileAccess::Shared);

} // namespace ordax
