#pragma once

// The ANSI code page setting changed for one test and returned to the
// locale's default when the scope ends.

#include "platform/TextEncoding.h"

#include <string>

namespace ordax::test {

class TAnsiCodePageScope {
public:
    explicit TAnsiCodePageScope(const std::string& codePage) { SetSystemAnsiCodePage(codePage); }
    TAnsiCodePageScope(const TAnsiCodePageScope&) = delete;
    TAnsiCodePageScope& operator=(const TAnsiCodePageScope&) = delete;
    ~TAnsiCodePageScope() { SetSystemAnsiCodePage(std::string()); }
};

} // namespace ordax::test
