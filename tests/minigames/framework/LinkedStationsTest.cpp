// The geometry movers and stations share: the editor's link arrow, the drag
// held on a link and the turn back home, with the links without length that
// no board of the minigames has.
#include "minigames/framework/LinkedStations.h"

#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

TEST(LinkArrow, RunsOnTheLeftOfTheLinkWithItsHeadAtTheFarStation)
{
    CDebugLineRenderer lines;
    DrawLinkArrow(lines, vec2(0.0f, 0.0f), vec2(100.0f, 0.0f));
    DrawLinkArrow(lines, vec2(100.0f, 0.0f), vec2(0.0f, 0.0f));
    ASSERT_EQ(lines.m_Lines.size(), 6u);
    const color green{0, 1, 0, 1}, red{1, 0, 0, 1};
    struct SArrowLine
    {
        vec2 from, to;
        color colour;
    };
    const SArrowLine expected[] = {
        {{0, 5}, {100, 5}, green},    {{100, 5}, {85, 0}, red},   {{100, 5}, {85, 10}, red},
        {{100, -5}, {0, -5}, green}, {{0, -5}, {15, 0}, red},    {{0, -5}, {15, -10}, red},
    };
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lines.m_Lines[i].from, expected[i].from) << i << ": the way back is a second, parallel arrow";
        EXPECT_EQ(lines.m_Lines[i].to, expected[i].to) << i;
        EXPECT_EQ(lines.m_Lines[i].colour, expected[i].colour) << i;
    }
}

struct SAlongLinkCase
{
    const char* what;
    vec2 pointer, a, b, expected;
};

TEST(PointAlongLink, ProjectsThePointerAndHoldsItBetweenTheEnds)
{
    const SAlongLinkCase cases[] = {
        {"beside the link lands on its foot", {30, 40}, {0, 0}, {100, 0}, {30, 0}},
        {"behind the start stays at the start", {-50, 10}, {0, 0}, {100, 0}, {0, 0}},
        {"past the end stays at the end", {170, -5}, {0, 0}, {100, 0}, {100, 0}},
        {"a link against the axis", {20, 60}, {0, 100}, {0, 0}, {0, 60}},
        {"a link without length holds the mover at its start", {25, 25}, {10, 10}, {10, 10}, {10, 10}},
    };
    for (const SAlongLinkCase& c : cases) {
        const vec2 got = PointAlongLink(c.pointer, c.a, c.b);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
    }
}

TEST(TurnsBackHome, OnlyBeforeHalfWayAndNeverOnALinkWithoutLength)
{
    const vec2 home(0.0f, 0.0f), goal(100.0f, 0.0f);
    EXPECT_TRUE(TurnsBackHome(home, goal, vec2(49.0f, 0.0f)));
    EXPECT_FALSE(TurnsBackHome(home, goal, vec2(50.0f, 0.0f))) << "half way sails on";
    EXPECT_FALSE(TurnsBackHome(home, goal, vec2(100.0f, 0.0f)));
    EXPECT_FALSE(TurnsBackHome(goal, goal, vec2(300.0f, 0.0f))) << "no length: never back";
}

} // namespace
} // namespace Kelvo::test
