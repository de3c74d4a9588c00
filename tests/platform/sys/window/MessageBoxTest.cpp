#include "platform/sys/window/MessageBox.h"
#include "core/base/Log.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::WindowTests {
namespace {

using MessageBoxes = WindowLayerTest;

TEST_F(MessageBoxes, WithoutVideoTheBoxIsALine)
{
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(MessageBox(nullptr, "Data corrupted. Please reinstall the application.", "Error", MB_OK | MB_ICONERROR),
        IDOK);
    EXPECT_EQ(MessageBox(nullptr, nullptr, nullptr, MB_OK), IDOK);
    SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Error: Data corrupted. Please reinstall the application.");
    EXPECT_EQ(lines[1], ": ");
}

// A box the player sees is also a line in the log, and the text reaches the
// box as it was given.
TEST_F(MessageBoxes, EveryBoxIsALineAndGoesToTheDisplay)
{
    for (const bool shown : {true, false}) {
        std::vector<std::string> lines;
        std::vector<std::string> boxes;
        SetLogSink([&](const std::string& line) { lines.push_back(line); });
        SetMessageBoxDisplay([&](HWND, const char* text, const char* caption, UINT type) {
            boxes.push_back(std::string(caption) + "|" + text + "|" + std::to_string(type));
            return shown;
        });
        EXPECT_EQ(MessageBox(nullptr, "Another instance of application is running!", "Kelvo Demo",
                             MB_OK | MB_ICONINFORMATION),
                  IDOK);
        SetMessageBoxDisplay(nullptr);
        SetLogSink(nullptr);
        EXPECT_EQ(boxes, std::vector<std::string>{"Kelvo Demo|Another instance of application is running!|" +
                                                  std::to_string(MB_OK | MB_ICONINFORMATION)})
            << shown;
        EXPECT_EQ(lines, std::vector<std::string>{"Kelvo Demo: Another instance of application is running!"})
            << shown;
    }
}

} // namespace
} // namespace Kelvo::WindowTests
