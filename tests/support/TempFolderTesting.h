#pragma once

// A folder of its own for each test that writes files, emptied before and
// removed after the test, and small helpers to read what was written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace ordax::test {

class TempFolderTest : public testing::Test {
protected:
    std::filesystem::path Folder;

    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        Folder = std::filesystem::temp_directory_path() / ("ordax-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string PathOf(const std::string& name) const { return (Folder / name).string(); }

    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    size_t FilesInFolder() const
    {
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()));
    }
};

} // namespace ordax::test
