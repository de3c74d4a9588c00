#include "tests/window/DemoBar.h"

namespace Kelvo::Test::DemoLook {

testing::AssertionResult WhileTheBarStandsOpen(WindowDriver& window, const std::function<void()>& act,
                                               const Probes::Probe& done, const std::string& what)
{
    // Long enough for a step that took to show, short next to the step's wait.
    constexpr double kLateStepSeconds = 5.0;
    return window.ActUntil(
        [&]() -> testing::AssertionResult {
            if (testing::AssertionResult closed =
                    window.WaitForScreen(kBarClosed, kStepSeconds, "the idle bar drawn closed");
                !closed)
                return closed;
            window.Click(kFirstSlot.x, kFirstSlot.y);
            if (testing::AssertionResult open = window.WaitForScreen(kBarOpen, kStepSeconds, "the bar open after a tap");
                !open)
                return open;
            act();
            return testing::AssertionSuccess();
        },
        done, kStepSeconds, kLateStepSeconds, what);
}

} // namespace Kelvo::Test::DemoLook
