// The play table's runner comes into this program with the drawn boards'
// harness, but its rows are the minigames program's: the game module's
// minigames are played here on drawn boards only.
#include <gtest/gtest.h>

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BoardPlayTest);
