#include "game/hidden_object/HOLabelLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

struct SLabelLayoutCase
{
    std::string m_Name;
    std::vector<float> m_Widths;
    vec2 m_Area;
    bool m_OldLogic;
    uint32_t m_MaxColumns;
    bool m_Placed;
    int m_Columns;
    int m_Rows;
    std::vector<vec2> m_Positions;
};

SHOLabelLayoutSettings LayoutSettings(const SLabelLayoutCase& c)
{
    SHOLabelLayoutSettings s;
    s.m_AreaWidth = c.m_Area.x;
    s.m_AreaHeight = c.m_Area.y;
    s.m_LineHeight = 20.0f;
    s.m_MaxColumns = c.m_MaxColumns;
    s.m_ItemNameSpacing = 0.5f;
    s.m_MinLineSpacing = 0.2f;
    s.m_MaxLineSpacing = 0.3f;
    s.m_UseOldLogic = c.m_OldLogic;
    return s;
}

TEST(HOLabelLayout, ChoosesTheFirstFittingGridAndCentresIt)
{
    const std::vector<float> six(6, 100.0f);
    const std::vector<float> seven(7, 100.0f);
    const SLabelLayoutCase cases[] = {
        // Six columns are too wide with their gaps; three of two rows fit:
        // gap 133.33, first column at 66.67, lines 6 apart centred in 300.
        {"six in 700 x 300", six, {700.0f, 300.0f}, true, 100, true, 3, 2,
         {{67.0f, 127.0f}, {67.0f, 153.0f}, {300.0f, 127.0f}, {300.0f, 153.0f}, {533.0f, 127.0f}, {533.0f, 153.0f}}},
        // No exact grid fits; four columns of two rows leave one place empty.
        {"seven in 700 x 100", seven, {700.0f, 100.0f}, true, 100, true, 4, 2, {}},
        {"one column at most", six, {700.0f, 300.0f}, true, 1, true, 1, 6, {}},
        // Lines that fit only below the widest spacing are squeezed: 150 / 6 - 20 apart.
        {"one column squeezed", six, {700.0f, 150.0f}, true, 1, true, 1, 6,
         {{300.0f, 3.0f}, {300.0f, 28.0f}, {300.0f, 53.0f}, {300.0f, 78.0f}, {300.0f, 103.0f}, {300.0f, 128.0f}}},
        {"one column too low", six, {700.0f, 100.0f}, true, 1, false, 0, 0, {}},
        {"narrower than a label, old", six, {50.0f, 300.0f}, true, 100, false, 0, 0, {}},
        {"narrower than a label, new", six, {50.0f, 300.0f}, false, 100, false, 0, 0, {}},
        // No grid fits the height: the new layout spreads the widest grid
        // the width allows, (700 - 100) / 6 - 0.5 apart.
        {"too low, new", seven, {700.0f, 10.0f}, false, 100, true, 7, 1, {}},
        {"too low, old", seven, {700.0f, 10.0f}, true, 100, false, 0, 0, {}},
        {"no labels", {}, {700.0f, 300.0f}, true, 100, false, 0, 0, {}},
    };
    for (const SLabelLayoutCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        const SHOLabelLayout layout = ComputeHOLabelLayout(c.m_Widths, LayoutSettings(c));
        EXPECT_EQ(layout.m_Placed, c.m_Placed);
        if (!c.m_Placed)
            continue;
        EXPECT_EQ(layout.m_Columns, c.m_Columns);
        EXPECT_EQ(layout.m_Rows, c.m_Rows);
        if (!c.m_Positions.empty()) {
            EXPECT_EQ(layout.m_Positions, c.m_Positions);
        }
    }
}

TEST(HOLabelLayout, TheNewLayoutStepsColumnsEvenlyWhenNothingFits)
{
    SLabelLayoutCase c{"", std::vector<float>(7, 100.0f), {700.0f, 10.0f}, false, 100, true, 7, 1, {}};
    const SHOLabelLayout layout = ComputeHOLabelLayout(c.m_Widths, LayoutSettings(c));
    ASSERT_TRUE(layout.m_Placed);
    const float step = 600.0f / 6.0f - 0.5f;
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(layout.m_Positions[static_cast<size_t>(k)].x, std::trunc(static_cast<float>(k) * step + 0.5f)) << k;
    // A one-line grid taller than the area keeps the negative gap it computes.
    EXPECT_EQ(layout.m_Positions[0].y, std::trunc((10.0f - 20.0f) / 2.0f + 0.5f));
}

TEST(HOLabelLayout, PositionsAreRoundedToWholePixels)
{
    // One label of 100 in an area of W: x = (W - 100) / 2.
    const struct
    {
        float m_Width;
        float m_X;
    } cases[] = {{121.0f, 11.0f}, {120.98f, 10.0f}};
    for (const auto& c : cases) {
        SLabelLayoutCase one{"", {100.0f}, {c.m_Width, 100.0f}, true, 100, true, 1, 1, {}};
        const SHOLabelLayout layout = ComputeHOLabelLayout(one.m_Widths, LayoutSettings(one));
        ASSERT_TRUE(layout.m_Placed);
        EXPECT_EQ(layout.m_Positions[0].x, c.m_X) << c.m_Width;
    }
}

TEST(HOLabelLayout, LabelsWithoutWidthDoNotBreakTheColumnCount)
{
    SLabelLayoutCase c{"", {0.0f, 0.0f}, {700.0f, 300.0f}, true, 100, true, 2, 1, {}};
    const SHOLabelLayout layout = ComputeHOLabelLayout(c.m_Widths, LayoutSettings(c));
    EXPECT_TRUE(layout.m_Placed);
    EXPECT_EQ(layout.m_Columns, 2);
}

} // namespace
} // namespace Kelvo::test
