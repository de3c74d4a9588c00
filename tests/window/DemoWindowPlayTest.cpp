// The demo played in its real window: pointer, keys and the mouse-as-touch
// mode through the X server, each step judged by what the window shows, the
// cursor and the log.

#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

TEST(DemoWindowPlay, TheFirstStartAsksForAName)
{
    WindowDriver window;
    window.StartProgram();
    ASSERT_TRUE(window.Running());
    ASSERT_TRUE(window.WaitForScreen(
        [](const Image& screen) {
            return screen.Share({320, 400, 30, 20}, Rgb{35, 40, 60}, 12) > 0.9 &&
                   screen.Share({550, 435, 100, 25}, Rgb{89, 89, 89}, 12) > 0.05 &&
                   screen.Share({550, 435, 100, 25}, Rgb{255, 255, 255}, 40) == 0.0;
        },
        60, "the new-player dialog with its dimmed Cancel"));
}

} // namespace
} // namespace Kelvo::Test
