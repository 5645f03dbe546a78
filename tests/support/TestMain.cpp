// One main for every test program: Qt needs its application object before
// any painter, font or OpenGL context exists.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    // Listing the tests happens at build time, where there may be no display.
    if (!::testing::GTEST_FLAG(list_tests)) {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        const char* display = std::getenv("DISPLAY");
        // Without a display the xcb platform would abort; OpenGL tests then
        // find no context and skip themselves with the reason.
        if ((!platform || std::string(platform) == "xcb") && (!display || !*display))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
