#pragma once

// Writing a file whole without ever leaving it half-written: the contents go
// to a temporary file in the target's folder, which is renamed over the
// target once complete.

#include <string>
#include <string_view>

namespace ordax {

// Who may read the file written. OwnerOnly is for files holding secrets
// (tokens, keys): the file becomes 0600 before any byte is written and its
// folder 0700, so that no other account ever sees the contents.
enum class TFileAccess { Shared, OwnerOnly };

// Creates the target's folder with any missing parents, then writes and
// renames. Throws Exception naming the file when any step fails; the old
// file is then unchanged.
void ReplaceFileContents(const std::string& path, std::string_view contents,
                         TFileAccess access = TFileAccess::Shared);

} // namespace ordax
