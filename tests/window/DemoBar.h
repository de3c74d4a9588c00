// The demo's inventory bar as a touch player meets it: closed, it takes no
// item; a tap opens it, and it closes by itself a second after it opened.
#pragma once

#include "tests/window/DemoLook.h"
#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Kelvo::Test::DemoLook {

// Waits for the idle bar to show closed, opens it with a tap on the first
// slot, and once it shows open does `act` on it, until `done` shows.
// On a loaded machine the harness's step can land after the bar has closed
// again, where it takes nothing (a late tap only opens the bar once more):
// then the bar is waited for to close and the whole is tried again, three
// times in all, the last with the step's full wait and its screenshot.
testing::AssertionResult WhileTheBarStandsOpen(WindowDriver& window, const std::function<void()>& act,
                                               const Probes::Probe& done, const std::string& what);

} // namespace Kelvo::Test::DemoLook
