#include "core/engine/GestureNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Kelvo {
namespace {

TEST(GestureNames, KindNames)
{
    EXPECT_EQ(GestureKindName(0), "Tap");
    EXPECT_EQ(GestureKindName(9), "SimpleTouch");
    EXPECT_EQ(GestureKindName(10), "FourTap");
    EXPECT_EQ(GestureKindName(11), "UserGesture0");
    EXPECT_EQ(GestureKindName(20), "UserGesture9");
    EXPECT_EQ(GestureKindName(21), "Unknown");
    EXPECT_EQ(GestureKindName(std::numeric_limits<uint32_t>::max()), "Unknown");
}

TEST(GestureNames, InsertBeforeExtensionUsesTheLastDot)
{
    EXPECT_EQ(InsertBeforeExtension("pics/page1.png", "_thumb"), "pics/page1_thumb.png");
    EXPECT_EQ(InsertBeforeExtension("button", "_left"), "button_left");
    EXPECT_EQ(InsertBeforeExtension("dir.old/file", "_center"), "dir_center.old/file");
    std::string out = "stale";
    InsertBeforeExtension("a.b.c", "_x", out);
    EXPECT_EQ(out, "a.b_x.c");
}

TEST(GestureNames, Utf8ToAsciiKeepsPlainCharacters)
{
    EXPECT_EQ(Utf8ToAscii(""), "");
    EXPECT_EQ(Utf8ToAscii("Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC" "5 \xF0\x9F\x98\x80!"), "Caf crme 5 !");
    // Stray continuation bytes are dropped; an overlong form of 'A' decodes to it.
    EXPECT_EQ(Utf8ToAscii("a\x80\xFF" "b\xC1\x81"), "abA");
    // A decoded zero ends the text, and so does a sequence cut short.
    EXPECT_EQ(Utf8ToAscii(std::string("ab\xC0\x80" "cd", 6)), "ab");
    EXPECT_EQ(Utf8ToAscii("ab\xE2\x82"), "ab");
}

} // namespace
} // namespace Kelvo
