#include "core/reflection/Trigger.h"
#include "scenario/CutsceneElement.h"
#include "tests/scenario/CutsceneTestSupport.h"

namespace Kelvo::test {
namespace {

class CutsceneElementTest : public CutsceneTest
{
protected:
    void SetUp() override
    {
        CutsceneTest::SetUp();
        m_Panel = Make<CCutscenePanelDouble>("Movie");
        m_Scenario = MakeTimedScenario(*m_Map, "Timeline");
    }

    int EndConnections(const std::shared_ptr<CHierarchyObject>& object)
    {
        std::shared_ptr<CTrigger> trigger = object->FindTrigger("OnEnd");
        return trigger ? trigger->GetConnectionCount() : 0;
    }

    std::shared_ptr<CCutscenePanelDouble> m_Panel;
    std::shared_ptr<CScenario> m_Scenario;
};

TEST_F(CutsceneElementTest, TheStepsEndIsThePanelsWhenThereIsOneElseTheScenarios)
{
    auto target = Make<CBlackbarsDouble>("Target");
    const struct
    {
        bool panel;
        bool scenario;
        int panelConnections;
        int scenarioConnections;
    } cases[] = {{true, true, 1, 0}, {true, false, 1, 0}, {false, true, 0, 1}, {false, false, 0, 0}};
    for (const auto& c : cases) {
        CCutsceneElement element(c.panel ? m_Panel : nullptr, c.scenario ? m_Scenario : nullptr, false);
        EXPECT_EQ(element.ConnectOnEnd(target, "HideBlackbars"), c.panel || c.scenario);
        // Connected once however often asked.
        element.ConnectOnEnd(target, "HideBlackbars");
        EXPECT_EQ(EndConnections(m_Panel), c.panelConnections) << c.panel << c.scenario;
        EXPECT_EQ(EndConnections(m_Scenario), c.scenarioConnections) << c.panel << c.scenario;
        element.DisconnectOnEnd(target, "HideBlackbars");
        EXPECT_EQ(EndConnections(m_Panel) + EndConnections(m_Scenario), 0);
    }
}

TEST_F(CutsceneElementTest, PlayingAndFinishingReachBothParts)
{
    CCutsceneElement element(m_Panel, m_Scenario, false);
    EXPECT_FALSE(element.IsPlaying());
    element.Play();
    EXPECT_TRUE(m_Panel->IsPlaying());
    EXPECT_TRUE(m_Scenario->IsPlaying());
    m_Panel->m_Running = false;
    EXPECT_TRUE(element.IsPlaying()) << "the scenario still plays";
    m_Panel->m_Running = true;
    element.Finish();
    EXPECT_FALSE(m_Panel->IsPlaying());
    EXPECT_FALSE(m_Scenario->IsPlaying());
    EXPECT_FALSE(element.IsPlaying());
    EXPECT_FALSE(CCutsceneElement(nullptr, nullptr, true).IsPlaying());
}

TEST_F(CutsceneElementTest, LoopingIsSetOnBothAndReadFromEither)
{
    CCutsceneElement both(m_Panel, m_Scenario, false);
    both.SetLooped(true);
    EXPECT_TRUE(m_Panel->IsLooped());
    EXPECT_TRUE(m_Scenario->IsAutoLoop());
    m_Panel->SetLooped(false);
    EXPECT_TRUE(both.IsLooped()) << "the scenario's auto loop answers";
    both.SetLooped(false);
    EXPECT_FALSE(both.IsLooped());
    m_Panel->SetLooped(true);
    EXPECT_TRUE(both.IsLooped());
    EXPECT_FALSE(CCutsceneElement(nullptr, nullptr, false).IsLooped());
}

TEST_F(CutsceneElementTest, OnlyAShownOpaqueFullScreenPanelCovers)
{
    m_Panel->SetRenderIndex(4);
    const struct
    {
        bool fullScreen;
        bool withPanel;
        bool visible;
        float alpha;
        bool covers;
    } cases[] = {{true, true, true, 1.0f, true},   {true, true, true, 0.99f, true}, {true, true, true, 0.98f, false},
                 {true, true, false, 1.0f, false}, {false, true, true, 1.0f, false}, {true, false, true, 1.0f, false}};
    for (const auto& c : cases) {
        if (c.visible)
            m_Panel->ShowDirect();
        else
            m_Panel->Hide();
        m_Panel->SetColor({1.0f, 1.0f, 1.0f, c.alpha});
        CCutsceneElement element(c.withPanel ? m_Panel : nullptr, m_Scenario, c.fullScreen);
        int32_t layer = -1;
        int32_t index = -1;
        EXPECT_EQ(element.GetCoverKey(layer, index), c.covers) << c.fullScreen << c.withPanel << c.visible << c.alpha;
        if (c.covers) {
            EXPECT_EQ(layer, m_Panel->GetLayer());
            EXPECT_EQ(index, 4);
        } else {
            EXPECT_EQ(layer, -1);
        }
    }
}

} // namespace
} // namespace Kelvo::test
