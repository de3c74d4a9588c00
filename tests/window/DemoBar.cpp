#include "tests/window/DemoBar.h"

#include <cstdio>

namespace Kelvo::Test::DemoLook {

testing::AssertionResult WhileTheBarStandsOpen(WindowDriver& window, const std::function<void()>& act,
                                               const Probes::Probe& done, const std::string& what)
{
    constexpr int kAttempts = 3;
    // Long enough for a step that took to show, short next to the step's wait.
    constexpr double kLateStepSeconds = 5.0;
    for (int attempt = 1;; ++attempt) {
        if (testing::AssertionResult closed = window.WaitForScreen(kBarClosed, kStepSeconds, "the idle bar drawn closed");
            !closed)
            return closed;
        window.Click(kFirstSlot.x, kFirstSlot.y);
        if (testing::AssertionResult open = window.WaitForScreen(kBarOpen, kStepSeconds, "the bar open after a tap");
            !open)
            return open;
        act();
        if (attempt == kAttempts)
            return window.WaitForScreen(done, kStepSeconds, what);
        if (window.PollScreen(done, kLateStepSeconds))
            return testing::AssertionSuccess();
        std::fprintf(stderr, "window: %s did not show after try %d; the bar is opened again\n", what.c_str(), attempt);
    }
}

} // namespace Kelvo::Test::DemoLook
