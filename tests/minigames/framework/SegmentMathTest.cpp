// The nearest point of a segment, used by tracks and paths.
#include "minigames/framework/SegmentMath.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

struct SSegmentCase
{
    const char* what;
    vec2 point, a, b, expected;
};

TEST(ClosestPointOnSegment, AnswersTheEndOrTheFootOfThePerpendicular)
{
    const SSegmentCase cases[] = {
        {"a segment without length gives its start", {7, -3}, {2, 2}, {2, 2}, {2, 2}},
        {"beyond the end gives the end", {30, 5}, {0, 0}, {20, 0}, {20, 0}},
        {"before the start gives the start", {-9, 4}, {0, 0}, {20, 0}, {0, 0}},
        {"at the foot of the start gives the start", {0, 8}, {0, 0}, {20, 0}, {0, 0}},
        {"at the foot of the end gives the end", {20, -8}, {0, 0}, {20, 0}, {20, 0}},
        {"inside lands on the perpendicular foot", {5, 9}, {0, 0}, {20, 0}, {5, 0}},
        {"a slanted segment", {0, 10}, {0, 0}, {10, 10}, {5, 5}},
        {"a reversed segment", {3, 50}, {0, 100}, {0, 0}, {0, 50}},
    };
    for (const SSegmentCase& c : cases) {
        const vec2 got = ClosestPointOnSegment(c.point, c.a, c.b);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
    }
}

TEST(SegmentMath, ProjectionOnTheLineIsNotClampedAndZeroWithoutLength)
{
    const struct
    {
        const char* what;
        vec2 point, a, b;
        float expected;
    } cases[] = {
        {"the start", {0, 5}, {0, 0}, {20, 0}, 0.0f},
        {"halfway", {10, -5}, {0, 0}, {20, 0}, 0.5f},
        {"beyond the end", {40, 0}, {0, 0}, {20, 0}, 2.0f},
        {"before the start", {-10, 0}, {0, 0}, {20, 0}, -0.5f},
        {"a reversed slanted segment", {5, 5}, {10, 10}, {0, 0}, 0.5f},
        {"both ends at one place", {7, 7}, {3, 3}, {3, 3}, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ProjectOnSegmentLine(c.point, c.a, c.b), c.expected) << c.what;
}

} // namespace
} // namespace Kelvo
