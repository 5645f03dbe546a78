#pragma once

// Writing a file whole without ever leaving it half-written: the contents go
// to a temporary file in the target's folder, which is renamed over the
// target once complete.

#include <string>
#include <string_view>

namespace ordax {

// Creates the target's folder with any missing parents, then writes and
// renames. Throws Exception naming the file when any step fails; the old
// file is then unchanged.
void ReplaceFileContents(const std::string& path, std::string_view contents);

} // namespace ordax
