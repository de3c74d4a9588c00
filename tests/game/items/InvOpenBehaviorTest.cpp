#include "game/items/InvOpenBehavior.h"

#include "tests/game/items/ItemsTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class OpenBehaviorTest : public InventoryFixture
{
protected:
    std::shared_ptr<CInvOpenBehaviorMove> MakeMove(const vec2& start, const vec2& end, bool linear)
    {
        return std::dynamic_pointer_cast<CInvOpenBehaviorMove>(AddMove(start, end, 1.0f, linear));
    }
};

struct SMoveCase
{
    float progress;
    bool linear;
    vec2 expected;
};

TEST_F(OpenBehaviorTest, TheMovePlacesTheOwnerBetweenStartAndEndEasedUnlessLinear)
{
    const SMoveCase cases[] = {
        {0.5f, false, {0.0f, 550.0f}},
        {-0.2f, false, {0.0f, 600.0f}},
        {1.7f, false, {0.0f, 500.0f}},
        // (1 - cos(pi / 4)) / 2 of the way.
        {0.25f, false, {0.0f, 600.0f - 100.0f * 0.1464466f}},
        {0.25f, true, {0.0f, 575.0f}},
        {0.9f, true, {0.0f, 510.0f}},
    };
    for (const SMoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << (c.linear ? " linear" : " eased"));
        auto move = MakeMove({0.0f, 600.0f}, {0.0f, 500.0f}, c.linear);
        move->SetProgress(c.progress, m_Bar);
        EXPECT_NEAR(m_Bar->GetPosition().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(m_Bar->GetPosition().y, c.expected.y, 1e-3f);
        m_Map->RemoveObject(move);
    }
}

TEST_F(OpenBehaviorTest, APositionOnTheLineMapsBackToItsProgress)
{
    auto eased = MakeMove({0.0f, 600.0f}, {0.0f, 500.0f}, false);
    EXPECT_NEAR(eased->ProgressFromPosition({0.0f, 550.0f}, m_Bar), 0.5f, 1e-5f);
    // Beyond either end, and off the line, the point is projected and clamped.
    EXPECT_FLOAT_EQ(eased->ProgressFromPosition({0.0f, 700.0f}, m_Bar), 0.0f);
    EXPECT_FLOAT_EQ(eased->ProgressFromPosition({40.0f, 400.0f}, m_Bar), 1.0f);
    EXPECT_NEAR(eased->ProgressFromPosition({300.0f, 550.0f}, m_Bar), 0.5f, 1e-5f);

    auto still = MakeMove({5.0f, 5.0f}, {5.0f, 5.0f}, true);
    for (const vec2& point : {vec2{5.0f, 5.0f}, vec2{100.0f, -20.0f}})
        EXPECT_FLOAT_EQ(still->ProgressFromPosition(point, m_Bar), 0.0f);
}

TEST_F(OpenBehaviorTest, UnderAMovedParentTheDraggedOriginGivesBackTheProgressThatPlacedIt)
{
    auto frame = Make<CHierarchyObject2D>("Frame", "CHierarchyObject2D");
    frame->SetPosition({200.0f, 30.0f});
    frame->SetPivot({40.0f, 20.0f});
    ASSERT_TRUE(m_Map->MoveObject(m_Bar, frame, false));
    for (bool linear : {false, true}) {
        auto move = MakeMove({10.0f, 600.0f}, {90.0f, 500.0f}, linear);
        for (float progress : {0.1f, 0.35f, 0.8f}) {
            move->SetProgress(progress, m_Bar);
            EXPECT_NEAR(move->ProgressFromPosition(m_Bar->GetGlobalPosition(), m_Bar), progress, 1e-4f)
                << progress << (linear ? " linear" : " eased");
        }
        m_Map->RemoveObject(move);
    }
}

TEST_F(OpenBehaviorTest, TheScenarioBehaviourPosesItsScenarioWithoutPlayingIt)
{
    auto behaviour = std::dynamic_pointer_cast<CInvOpenBehavior>(AddBehaviour("Frames", "CInvOpenBehaviorScenario"));
    ASSERT_TRUE(behaviour);
    EXPECT_FLOAT_EQ(behaviour->GetDuration(), 0.0f) << "without a scenario";
    behaviour->SetProgress(0.5f, m_Bar);

    std::shared_ptr<CScenario> scenario = MakeScenario("Scenario", 4.0f);
    Refer(behaviour, "Scenario", scenario);
    EXPECT_FLOAT_EQ(behaviour->GetDuration(), 4.0f);
    behaviour->SetProgress(0.75f, m_Bar);
    EXPECT_FLOAT_EQ(m_Probe->m_Value, 30.0f);
    EXPECT_FALSE(scenario->IsPlaying());
    behaviour->SetProgress(1.5f, m_Bar);
    EXPECT_FLOAT_EQ(m_Probe->m_Value, 40.0f);
    behaviour->SetProgress(0.25f, m_Bar);
    EXPECT_FLOAT_EQ(m_Probe->m_Value, 10.0f);
}

TEST_F(OpenBehaviorTest, TheColourBehaviourFadesTheBarInAsItOpens)
{
    auto fade = std::dynamic_pointer_cast<CInvOpenBehavior>(AddBehaviour("Fade", "CInvOpenBehaviorColor"));
    ASSERT_TRUE(fade);
    Field(fade, "Start")->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    Field(fade, "Time")->SetFloat(0.4f);
    EXPECT_FLOAT_EQ(fade->GetDuration(), 0.4f);
    const std::pair<float, float> alphas[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.1f, 0.1f}};
    for (const auto& [progress, alpha] : alphas) {
        fade->SetProgress(progress, m_Bar);
        EXPECT_EQ(m_Bar->GetColor(), (color{1.0f, 1.0f, 1.0f, alpha})) << progress;
    }
}

TEST_F(OpenBehaviorTest, TheItemsBlockActsOnlyOnTheInventory)
{
    auto block = std::dynamic_pointer_cast<CInvOpenBehavior>(AddBehaviour("Block", "CInvOpenBehaviorItemsBlock"));
    ASSERT_TRUE(block);
    Field(block, "Block Threshold")->SetFloat(0.5f);
    block->SetProgress(0.1f, m_Bar);
    EXPECT_TRUE(m_Bar->AreItemsEnabled()) << "a plain bar keeps its flag";

    auto inventory = Make<CInventoryBase>("Inventory", "CInventory");
    const std::pair<float, bool> cases[] = {{0.4f, false}, {0.6f, true}, {0.5f, false}, {3.0f, true}};
    for (const auto& [progress, enabled] : cases) {
        block->SetProgress(progress, inventory);
        EXPECT_EQ(inventory->AreItemsEnabled(), enabled) << progress;
    }
}

TEST_F(OpenBehaviorTest, TheBaseTakesOneSecondAndShowsNothing)
{
    auto plain = std::dynamic_pointer_cast<CInvOpenBehavior>(AddBehaviour("Plain", "CInvOpenBehavior"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->IsActive());
    EXPECT_FLOAT_EQ(plain->GetDuration(), 1.0f);
    m_Bar->SetPosition({3.0f, 4.0f});
    plain->SetProgress(0.5f, m_Bar);
    EXPECT_EQ(m_Bar->GetPosition(), (vec2{3.0f, 4.0f}));
}

} // namespace
} // namespace Kelvo::Test
