// GoogleTest's failures inside a RapidCheck property, caught rather than
// recorded against the test: a property turns them into its own failure,
// so the board is shrunk, and each case it tries while shrinking starts clean.
#pragma once

#include <functional>
#include <string>

namespace Kelvo::Test {

// Runs the body; answers the messages of the failures it raised, empty when none.
std::string CatchTestFailures(const std::function<void()>& body);

} // namespace Kelvo::Test
