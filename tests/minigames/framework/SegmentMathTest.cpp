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

struct SOnSegmentCase
{
    const char* what;
    float x0, y0, x1, y1, px, py;
    bool expected;
};

TEST(IsPointOnSegment, HoldsBetweenTheEndsWithinAThousandth)
{
    const SOnSegmentCase cases[] = {
        {"the start of a slanted segment", 0, 0, 10, 20, 0, 0, true},
        {"its end", 0, 0, 10, 20, 10, 20, true},
        {"its midpoint", 0, 0, 10, 20, 5, 10, true},
        {"on its line beyond the end", 0, 0, 10, 20, 15, 30, false},
        {"on its line before the start", 0, 0, 10, 20, -5, -10, false},
        {"off the line", 0, 0, 10, 20, 5, 11, false},
        {"beside a vertical segment within the tolerance", 3, 0, 3, 10, 3.0005f, 4, true},
        {"beside a vertical segment beyond the tolerance", 3, 0, 3, 10, 3.01f, 4, false},
        {"beside a vertical segment past its end", 3, 0, 3, 10, 3, 10.5f, false},
        {"beside a horizontal segment within the tolerance", 0, 7, 10, 7, 4, 7.0009f, true},
        {"a horizontal segment's far end", 0, 7, 10, 7, 10, 7, true},
        {"a nearly vertical segment counts as vertical", 2, 0, 2.0005f, 10, 2, 5, true},
        {"a segment of ends within a thousandth, at its start", 1, 1, 1.0005f, 1.0005f, 1, 1, false},
        {"the same segment, at its end", 1, 1, 1.0005f, 1.0005f, 1.0005f, 1.0005f, false},
        {"a reversed segment", 10, 20, 0, 0, 5, 10, true},
    };
    for (const SOnSegmentCase& c : cases)
        EXPECT_EQ(IsPointOnSegment(c.x0, c.y0, c.x1, c.y1, c.px, c.py), c.expected) << c.what;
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
