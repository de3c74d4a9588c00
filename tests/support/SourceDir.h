// The checkout's root folder, for tests that read files the project keeps
// (demo game, test data, the source tree itself).
#pragma once

#include <string>

namespace Kelvo::Test {

// Kept out of every other file's compile line so that compiles of different
// checkouts share one compiler cache.
const std::string& SourceDir();

}  // namespace Kelvo::Test
