#include "platform/win32/PlatformUtils.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

TEST(HashString, KnownValues)
{
    EXPECT_EQ(HashString("", true), 0x3F857D4Au);
    EXPECT_EQ(HashString("abc", true), 0x9D3D521Fu);
    EXPECT_EQ(HashString("abc", false), HashString("ABC", true));
}

} // namespace
} // namespace Kelvo
