#include "core/engine/FilterAndGameEventNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Kelvo {
namespace {

struct NameCase
{
    std::string (*function)(int32_t);
    int32_t value;
    const char* name;
};

TEST(FilterAndGameEventNames, GameEventNamesAndFallbacks)
{
    const NameCase cases[] = {
        {GameEventCategoryName, 0, "Unknown"},     {GameEventCategoryName, 5, "HiddenObject"},
        {GameEventCategoryName, 10, "Difficulty"}, {GameEventCategoryName, 11, ""},
        {GameEventCategoryName, -1, ""},           {GameEventActionName, 0, "None"},
        {GameEventActionName, 9, "Retry"},         {GameEventActionName, 10, ""},
        {GameEventActionName, 15, ""},             {GameEventActionName, 16, "Change"},
        {GameEventActionName, 17, ""},             {GameEventResultName, 0, "None"},
        {GameEventResultName, 256, ""},            {GameEventResultName, 512, "Skip"},
        {GameEventResultName, 768, "Cancel"},      {GameEventResultName, 1024, "Good"},
        {GameEventResultName, 1280, "Wrong"},      {GameEventResultName, 513, ""},
        {GameEventResultName, 1536, ""},           {GameEventResultName, -256, ""},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.function(c.value), c.name) << c.value;
}

TEST(FilterAndGameEventNames, FilterKinds)
{
    EXPECT_EQ(FilterKindName(0), "EVIDENCE");
    EXPECT_EQ(FilterKindName(3), "INV_ITEM");
    EXPECT_EQ(FilterKindName(4), "UNKNOWN");
    EXPECT_EQ(FilterKindName(5), "MATCHMANY");
    EXPECT_EQ(FilterKindName(11), "INGAMEDIALOG");
    EXPECT_EQ(FilterKindName(12), "UNKNOWN");
    EXPECT_EQ(FilterKindName(std::numeric_limits<uint32_t>::max()), "UNKNOWN");
}

TEST(FilterAndGameEventNames, MovementDirectionsAreSharedStrings)
{
    EXPECT_EQ(MovementDirectionName(0), "Forward");
    EXPECT_EQ(MovementDirectionName(7), "Backward Right");
    EXPECT_EQ(MovementDirectionName(11), "Custom");
    EXPECT_EQ(&MovementDirectionName(11), &MovementDirectionName(11));
    EXPECT_EQ(MovementDirectionName(12), "");
    EXPECT_EQ(&MovementDirectionName(12), &MovementDirectionName(1000));
}

} // namespace
} // namespace Kelvo
