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

} // namespace
} // namespace Kelvo::WindowTests
