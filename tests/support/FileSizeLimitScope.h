#pragma once

// Limits the size of any file this process writes, for one test, so that a
// write fails part-way as on a full disk (even for root, whom permissions do
// not stop). Writes beyond the limit fail with EFBIG instead of raising
// SIGXFSZ; both are put back when the scope ends.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace ordax::test {

class TFileSizeLimitScope {
public:
    explicit TFileSizeLimitScope(rlim_t bytes)
    {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &FSaved), 0);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FSaved;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    TFileSizeLimitScope(const TFileSizeLimitScope&) = delete;
    TFileSizeLimitScope& operator=(const TFileSizeLimitScope&) = delete;
    ~TFileSizeLimitScope()
    {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FSaved {};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace ordax::test
