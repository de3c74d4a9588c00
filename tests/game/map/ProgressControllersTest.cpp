#include "core/hierarchy/HierarchyObject2D.h"
#include "game/map/ProgressControllers.h"
#include "game/objects/HierarchySwitcher.h"
#include "scenario/Track.h"
#include "scenario/TrackValues.h"
#include "scenario/ValueKeys.h"
#include "tests/game/items/ItemsTestSupport.h"
#include "tests/game/map/GameMapTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// Notes its switches in the order they happen.
class CNotingSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CNotingSwitcher, CHierarchySwitcher)

public:
    void SwitchToTarget() override { ObjectsJournal().push_back("switch " + GetName()); }
};

KELVO_REGISTER_CLASS(CNotingSwitcher, 0)

bool CNotingSwitcher::DeclareClass(CClassDeclaration<CNotingSwitcher>&)
{
    return true;
}

using Names = std::vector<std::string>;

class ProgressControllersTest : public GameMapFixture
{
};

TEST_F(ProgressControllersTest, TheBaseTakesOneSecondAndShowsNothing)
{
    auto controller = Make<CProgressControler>("Base", "CProgressControler");
    EXPECT_FLOAT_EQ(controller->GetDuration(), 1.0f);
    EXPECT_TRUE(controller->IsActive());
}

TEST_F(ProgressControllersTest, AScenarioControllerPosesItsScenarioWithoutPlayingIt)
{
    auto controller = Make<CScenarioProgressControler>("Scrub", "CScenarioProgressControler");
    EXPECT_FLOAT_EQ(controller->GetDuration(), 0.0f);
    controller->SetProgress(0.5f, nullptr);
    // A track moving the probe's value from 0 to 40 over 4 s.
    auto probe = Make<Kelvo::Test::CItemsTestProbe>("Probe", "CItemsTestProbe");
    auto scenario = Make<CScenario>("Doors", "CScenario");
    auto track = Make<CTrack>("DoorsTrack", "CTrack", scenario);
    track->SetTargetObject(probe->GetGUID());
    Property(track, "Property")->SetString("Value");
    for (float time : {0.0f, 4.0f}) {
        auto key = Make<CKeyFloat>("Key" + std::to_string(static_cast<int>(time)), "CKeyFloat", track);
        key->SetTimeOffset(time);
        key->SetBlendMode(BLEND_LINEAR);
        Property(key, "Position")->SetFloat(10.0f * time);
    }
    SetRef(controller, "Scenario", scenario);
    EXPECT_FLOAT_EQ(controller->GetDuration(), 4.0f);
    for (const auto& [progress, value] : {std::pair{0.25f, 10.0f}, {1.5f, 40.0f}, {-2.0f, 0.0f}}) {
        controller->SetProgress(progress, nullptr);
        EXPECT_FLOAT_EQ(probe->m_Value, value) << progress;
    }
    EXPECT_FALSE(scenario->IsPlaying());
}

TEST_F(ProgressControllersTest, AColourControllerBlendsA2DTargetAndLeavesOthersAlone)
{
    auto controller = Make<CColorProgressControler>("Tint", "CColorProgressControler");
    Set(controller, "Start", "0:0:0:1");
    Set(controller, "End", "1:0.5:0:0");
    Set(controller, "Time", "3");
    EXPECT_FLOAT_EQ(controller->GetDuration(), 3.0f);
    auto target = Make<CHierarchyObject2D>("Target", "CHierarchyObject2D");
    controller->SetProgress(0.5f, target);
    EXPECT_EQ(target->GetColor(), color(0.5f, 0.25f, 0.0f, 0.5f));
    controller->SetProgress(7.0f, target);
    EXPECT_EQ(target->GetColor(), color(1.0f, 0.5f, 0.0f, 0.0f));
    auto plain = Make<CHierarchyObject>("Plain", "CHierarchyObject");
    controller->SetProgress(0.5f, plain);
    controller->SetProgress(0.5f, nullptr);
}

TEST_F(ProgressControllersTest, ASwitchControllerSwitchesBackAtZeroToTheMapAtOneAndNotBetween)
{
    auto controller = Make<CHierarchySwitchController>("Switch", "CHierarchySwitchController");
    EXPECT_FLOAT_EQ(controller->GetDuration(), 0.0f);
    controller->SetProgress(0.0f, nullptr);
    auto back = Make<CNotingSwitcher>("Back", "CNotingSwitcher");
    auto map = Make<CNotingSwitcher>("Map", "CNotingSwitcher");
    SetRef(controller, "Back Switcher", back);
    SetRef(controller, "Map Switcher", map);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float progress : {0.5f, 0.0f, 1.0f, -0.5f, 2.0f, 0.999f, nan})
        controller->SetProgress(progress, nullptr);
    EXPECT_EQ(TakeMapJournal(), (Names{"switch Back", "switch Map", "switch Back", "switch Map"}));
}

} // namespace
} // namespace Kelvo::test
