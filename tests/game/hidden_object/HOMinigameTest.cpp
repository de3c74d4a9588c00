// Minigames played inside a hidden-object scene: the messages of their run
// states, their endings, the background's scenarios and the binding of a
// loaded minigame to its scene.
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/Trigger.h"
#include "game/hidden_object/HOMinigame.h"
#include "game/hidden_object/HOMinigameBackground.h"
#include "scenario/Scenario.h"
#include "tests/support/HOTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo::test {

// A minigame whose start preparation agrees.
class CHOStartableMinigame : public CHoMinigameBase
{
    KELVO_DECLARE_CLASS(CHOStartableMinigame, CHoMinigameBase)

public:
    bool PrepareStart() override { return true; }
};

KELVO_REGISTER_CLASS(CHOStartableMinigame, 0)

bool CHOStartableMinigame::DeclareClass(CClassDeclaration<CHOStartableMinigame>&)
{
    return true;
}

namespace {

class HOMinigameTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        m_Game = Make<CHOStartableMinigame>("Game", "CHOStartableMinigame");
        Hear(m_Game, "OnWin");
        Hear(m_Game, "OnCancel");
    }

    // A scene whose visuals the background hides while the game is shown.
    void MakeHidingScene()
    {
        m_List = MakeList();
        m_SceneRoot = Make<CWidget>("SceneRoot", "CWidget");
        m_Scene = MakeScene("Scene", 1);
        Refer(m_Scene, "HO Scene Root", m_SceneRoot);
        m_Background = Make<CHoMinigameBackground>("Background", "CHoMinigameBackground");
        SetField(m_Background, "Hide HO When Game Shown ", "1");
        Refer(m_Game, "Background Object", m_Background);
        Refer(m_Game, "HO Instance", m_Scene);
    }
    bool SceneShown() const { return m_Scene->IsVisibleFlagSet() && m_SceneRoot->IsVisibleFlagSet(); }

    std::shared_ptr<CHOStartableMinigame> m_Game;
    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CWidget> m_SceneRoot;
    std::shared_ptr<CHOInstance> m_Scene;
    std::shared_ptr<CHoMinigameBackground> m_Background;
};

TEST_F(HOMinigameTest, StartPauseAndResumePostTheFrameworkMessagesOnce)
{
    m_Game->Start();
    EXPECT_EQ(TakeEvents(), "msg 1 9 msg 3 9");
    EXPECT_TRUE(m_Game->IsMinigameActive());
    m_Game->Start();
    EXPECT_EQ(TakeEvents(), "") << "a running minigame does not start again";

    m_Game->Pause();
    m_Game->Pause();
    EXPECT_EQ(TakeEvents(), "msg 4 768 9 msg 2 9");
    EXPECT_TRUE(m_Game->IsPaused());

    m_Game->Resume();
    m_Game->Resume();
    EXPECT_EQ(TakeEvents(), "msg 1 9 msg 3 9");
    EXPECT_FALSE(m_Game->IsPaused());

    m_Game->PostActionMessage(1);
    m_Game->PostActionMessage(2);
    m_Game->PostActionMessage(7);
    EXPECT_EQ(TakeEvents(), "msg 8 1024 9 msg 8 1280 9 msg 8 9");

    m_Game->OnSceneHidden();
    m_Game->OnSceneHidden();
    EXPECT_EQ(TakeEvents(), "msg 4 768 9 msg 2 9") << "the owed stop messages go once";
    m_Game->OnHierarchyActivated();
    EXPECT_EQ(TakeEvents(), "msg 1 9 msg 3 9") << "a running minigame registers again";
}

TEST_F(HOMinigameTest, APlainMinigameNeverStarts)
{
    auto plain = Make<CHoMinigameBase>("Plain", "CHoMinigameBase");
    ASSERT_TRUE(plain);
    plain->Start();
    EXPECT_FALSE(plain->IsMinigameActive());
    plain->PostActionMessage(0);
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(HOMinigameTest, CancellingAPausedMinigameResumesItThenEndsIt)
{
    MakeHidingScene();
    m_Game->Start();
    EXPECT_FALSE(SceneShown()) << "the scene hides while the game is shown";
    m_Game->Pause();
    EXPECT_TRUE(SceneShown());
    TakeEvents();

    m_Game->Cancel();
    EXPECT_EQ(TakeEvents(), "msg 1 9 msg 3 9 msg 4 768 9 msg 2 9 OnCancel");
    EXPECT_TRUE(SceneShown());
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_FALSE(m_Game->IsMinigameActive());
    EXPECT_TRUE(m_Background->IsMinigameHidden());

    m_Game->Start();
    m_Game->Cancel();
    m_Game->Win();
    EXPECT_EQ(TakeEvents(), "") << "a finished minigame stays finished";
}

TEST_F(HOMinigameTest, AWinEndsTheGameAndFinishesTheScenesList)
{
    MakeHidingScene();
    m_Game->Win();
    EXPECT_EQ(TakeEvents(), "") << "an inactive minigame is not won";

    m_Game->Start();
    TakeEvents();
    m_Game->Win();
    const std::string events = TakeEvents();
    EXPECT_THAT(events, ::testing::StartsWith("msg 4 9 msg 2 9 OnWin"));
    EXPECT_THAT(events, ::testing::HasSubstr("msg 4 512 5"));
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_TRUE(SceneShown());
}

TEST_F(HOMinigameTest, TheProgressQueryAsksTheScene)
{
    EXPECT_FALSE(m_Game->HasFoundItems()) << "without a scene";
    MakeHidingScene();
    m_Scene->SetRealItemsToFind(3);
    EXPECT_FALSE(m_Game->HasFoundItems());
    m_Scene->AddPendingItem();
    m_Scene->CountFoundItem();
    EXPECT_TRUE(m_Game->HasFoundItems());
}

// ---- the background ----

TEST_F(HOMinigameTest, ABackgroundShownAlreadyIgnoresAShow)
{
    auto background = Make<CHoMinigameBackground>("Background", "CHoMinigameBackground");
    auto show = MakeEffectScenario("Show");
    Refer(background, "Show Scenario", show);
    background->ShowMinigame();
    EXPECT_FALSE(show->IsPlaying());
    EXPECT_TRUE(background->IsInputEnabled());
}

TEST_F(HOMinigameTest, AShowScenarioEndsTheShowOnceHoweverOftenItWasStarted)
{
    auto background = Make<CHoMinigameBackground>("Background", "CHoMinigameBackground");
    auto show = MakeEffectScenario("Show");
    Refer(background, "Show Scenario", show);
    ASSERT_TRUE(background->AttachMinigame(m_Game));
    EXPECT_EQ(m_Game->GetParent(), background);
    m_Game->Start();
    TakeEvents();

    background->ShowMinigame();
    background->HideMinigame(true);
    background->ShowMinigame();
    EXPECT_TRUE(show->IsPlaying());
    EXPECT_FALSE(background->IsInputEnabled()) << "no input while the show runs";
    std::shared_ptr<CTrigger> end = show->FindTrigger("OnEnd");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->GetConnectionCount(), 1);
    TakeEvents();

    show->Update(2.0f);
    EXPECT_TRUE(background->IsInputEnabled());
    EXPECT_FALSE(m_Game->IsPaused());
    EXPECT_EQ(TakeEvents(), "msg 1 9 msg 3 9") << "the show's end resumes the minigame";
}

TEST_F(HOMinigameTest, AnInstantHideLeavesTheHideScenarioAtItsEnd)
{
    auto background = Make<CHoMinigameBackground>("Background", "CHoMinigameBackground");
    auto hide = MakeEffectScenario("Hide");
    Refer(background, "Hide Scenario", hide);
    background->HideMinigame(true);
    EXPECT_TRUE(background->IsMinigameHidden());
    EXPECT_FALSE(hide->IsPlaying());
    EXPECT_FLOAT_EQ(hide->GetTime(), 1.0f);
    EXPECT_TRUE(background->IsInputEnabled()) << "input is back within the call";
}

TEST_F(HOMinigameTest, HidingAFinishedMinigameRemovesTheBackgroundWhenTheHideEnds)
{
    auto background = Make<CHoMinigameBackground>("Background", "CHoMinigameBackground");
    ASSERT_TRUE(background->AttachMinigame(m_Game));
    Refer(m_Game, "Background Object", background);
    auto hide = MakeEffectScenario("Hide");
    Refer(background, "Hide Scenario", hide);
    background->ShowMinigame();
    m_Game->Start();

    background->HideMinigame(false);
    hide->Update(2.0f);
    EXPECT_TRUE(background->GetHierarchy()) << "a paused minigame keeps its background";
    background->ShowMinigame();
    m_Game->Win();
    EXPECT_TRUE(hide->IsPlaying());
    EXPECT_TRUE(background->GetHierarchy());
    hide->Update(2.0f);
    EXPECT_FALSE(background->GetHierarchy());
}

TEST_F(HOMinigameTest, ASecondMinigameIsRefused)
{
    auto background = Make<CHoMinigameBackground>("Background", "CHoMinigameBackground");
    auto node = Make<CWidget>("Node", "CWidget", background);
    Refer(background, "Minigame Attach Node", node);
    m_Game->SetPosition({30.0f, 40.0f});
    ASSERT_TRUE(background->AttachMinigame(m_Game));
    EXPECT_EQ(m_Game->GetParent(), node);
    EXPECT_EQ(m_Game->GetPosition().x, 0.0f);
    EXPECT_TRUE(background->IsMinigameHidden()) << "attached hidden";
    auto other = Make<CHOStartableMinigame>("Other", "CHOStartableMinigame");
    EXPECT_FALSE(background->AttachMinigame(other));
    EXPECT_EQ(background->GetMinigame(), m_Game);
}

// ---- binding ----

class HOMinigameBinding : public HOMinigameTest
{
protected:
    void SetUp() override
    {
        HOMinigameTest::SetUp();
        m_Holder = Make<CWidget>("Holder", "CWidget");
        m_Source = Make<CWidget>("Source", "CWidget");
        m_Background = Make<CHoMinigameBackground>("Panel", "CHoMinigameBackground", m_Source);
        m_Node = Make<CWidget>("Node", "CWidget", m_Background);
        Refer(m_Background, "Minigame Attach Node", m_Node);
        m_Action = Make<CHierarchyObject>("Call", "CCallFunctionAction", m_Background);
        Refer(m_Action, "Object", m_Node);
        m_Map->MoveObject(m_Game, m_Holder, false);
        Refer(m_Game, "Background Object", m_Background);
        m_Scene = MakeScene("Scene", 1);
    }
    std::shared_ptr<CHoMinigameBackground> BoundBackground() { return m_Game->GetBackground(); }

    std::shared_ptr<CWidget> m_Holder;
    std::shared_ptr<CWidget> m_Source;
    std::shared_ptr<CWidget> m_Node;
    std::shared_ptr<CHierarchyObject> m_Action;
};

TEST_F(HOMinigameBinding, WithoutBackgroundOrParentNothingChanges)
{
    Refer(m_Game, "Background Object", m_Scene);
    EXPECT_FALSE(m_Game->BindToInstance(m_Scene));
    EXPECT_FALSE(m_Game->GetHOInstance());
    EXPECT_EQ(m_Holder->GetChildCount(), 1);

    Refer(m_Game, "Background Object", m_Background);
    m_Map->RemoveObject(m_Game);
    EXPECT_FALSE(m_Game->BindToInstance(m_Scene)) << "a removed minigame has no parent";
    EXPECT_EQ(m_Source->GetChildCount(), 1) << "nothing was copied";
}

TEST_F(HOMinigameBinding, TheMinigameTakesACopyOfItsBackgroundWithTheConfigurationInside)
{
    auto config = Make<CHierarchyObject>("Config", "CHOReliefMinigameConfig", m_Background);
    Refer(m_Game, "Config Object", config);
    ASSERT_TRUE(m_Game->BindToInstance(m_Scene));

    std::shared_ptr<CHoMinigameBackground> copy = BoundBackground();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, m_Background);
    EXPECT_EQ(copy->GetParent(), m_Holder);
    EXPECT_EQ(m_Game->GetHOInstance(), m_Scene);
    ASSERT_TRUE(m_Game->GetConfig());
    EXPECT_NE(m_Game->GetConfig(), config);
    EXPECT_EQ(m_Game->GetConfig()->GetParent(), copy) << "the configuration is not copied apart";
    EXPECT_EQ(copy->GetChildCount(), 3);

    // The copy's action named its own attach node: it now names the minigame.
    std::shared_ptr<CHierarchyObject> copiedAction = copy->FindChild("Call");
    ASSERT_TRUE(copiedAction);
    EXPECT_EQ(copiedAction->FindProperty("Object", "")->GetIdValue(), m_Game->GetGUID());
    EXPECT_EQ(m_Action->FindProperty("Object", "")->GetIdValue(), m_Node->GetGUID()) << "the original is kept";

    EXPECT_EQ(copy->GetMinigame(), m_Game);
    EXPECT_EQ(m_Game->GetParent(), copy->FindChild("Node")) << "attached at the copy's attach node";
    EXPECT_TRUE(copy->IsMinigameHidden());
}

TEST_F(HOMinigameBinding, AConfigurationOutsideTheBackgroundIsCopiedUnderTheCopy)
{
    auto config = Make<CHierarchyObject>("Config", "CHOReliefMinigameConfig", m_Source);
    Refer(m_Game, "Config Object", config);
    ASSERT_TRUE(m_Game->BindToInstance(m_Scene));
    std::shared_ptr<CHoMinigameBackground> copy = BoundBackground();
    ASSERT_TRUE(copy && m_Game->GetConfig());
    EXPECT_NE(m_Game->GetConfig(), config);
    EXPECT_EQ(m_Game->GetConfig()->GetParent(), copy);
}

} // namespace
} // namespace Kelvo::test
