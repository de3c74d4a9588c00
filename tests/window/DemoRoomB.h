// Room B as a first-time player plays it in the window: the lock behind its
// door solved, the attic's three things found, and back in room B with its
// door standing open on the way to the end.
#pragma once

#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

namespace Kelvo::Test::DemoLook {

// From room B with the lock's door shut; fails naming the step that did not show.
testing::AssertionResult SolveTheLockAndSearchTheAttic(WindowDriver& window);

} // namespace Kelvo::Test::DemoLook
