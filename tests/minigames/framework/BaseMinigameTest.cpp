#include "minigames/framework/BaseMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "scenario/ZoomingRectangle.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

const std::vector<std::string> kEventLists = {"OnStart", "OnPaused", "OnSkipped", "OnFinished", "OnShowHint"};

class BaseMinigame : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        ListActions(m_Game, kEventLists);
        WatchTriggers(m_Game);
    }
    void SetField(const std::string& name, bool value) { m_Game->FindProperty(name, "")->SetBool(value); }
};

// ---- the life cycle ----

TEST_F(BaseMinigame, StartSetsTheBoardUpRaisesItsEventsAndOpensTheGameEvents)
{
    m_Game->StartMinigame();
    EXPECT_EQ(TakeMinigameLog(), (Log{"init first", "start", "Minigame started", "OnStart", "event Enter",
                                      "event Start"}));
    EXPECT_TRUE(m_Game->IsActive());
    EXPECT_FALSE(m_Game->IsFirstTimeInitialized());
    EXPECT_FALSE(m_Game->IsFirstTimeStarted());
    ASSERT_EQ(m_Project->m_Messages.size(), 2u);
    for (const SGameEvent& message : m_Project->m_Messages) {
        EXPECT_EQ(message.Subject, m_Game);
        EXPECT_FALSE(message.TimeGiven);
    }
}

TEST_F(BaseMinigame, StartingAnActiveFinishedOrToolsMapMinigameRaisesNothing)
{
    m_Game->StartMinigame();
    TakeMinigameLog();
    m_Game->StartMinigame();
    EXPECT_EQ(TakeMinigameLog(), Log{}) << "active";

    m_Game->FinishMinigame();
    TakeMinigameLog();
    m_Game->StartMinigame();
    EXPECT_EQ(TakeMinigameLog(), Log{}) << "finished";
    EXPECT_FALSE(m_Game->IsActive());

    auto tools = CHierarchy::Create(true);
    m_OtherMaps.push_back(tools);
    auto game = std::dynamic_pointer_cast<CTestMinigame>(tools->CreateObject("Game", CTestMinigame::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(game);
    TakeMinigameLog();
    game->StartMinigame();
    EXPECT_EQ(TakeMinigameLog(), Log{}) << "tools map";
    EXPECT_FALSE(game->IsActive());
}

TEST_F(BaseMinigame, FinishingTwiceRaisesItsEventsOnce)
{
    m_Game->StartMinigame();
    TakeMinigameLog();
    m_Game->FinishMinigame();
    m_Game->FinishMinigame();
    EXPECT_EQ(TakeMinigameLog(), (Log{"drop", "Minigame finished", "OnFinished", "sound Minigame_Finishing",
                                      "event Finish", "event Leave", "extras content asked"}));
    EXPECT_FALSE(m_Game->IsActive());
    EXPECT_TRUE(m_Game->IsFinished());
}

TEST_F(BaseMinigame, AMinigameThatWasNeverStartedDoesNotFinish)
{
    m_Game->FinishMinigame();
    EXPECT_EQ(TakeMinigameLog(), Log{});
    EXPECT_FALSE(m_Game->IsFinished());
}

TEST_F(BaseMinigame, StopWaitsAgainAndTheNextStartPlaysOn)
{
    m_Game->StartMinigame();
    TakeMinigameLog();
    m_Game->Deactivate();
    EXPECT_EQ(TakeMinigameLog(), (Log{"drop", "Minigame stopped", "OnPaused", "event Finish Cancel", "event Leave"}));
    EXPECT_FALSE(m_Game->IsActive());
    EXPECT_FALSE(m_Game->IsFinished());
    m_Game->Deactivate();
    EXPECT_EQ(TakeMinigameLog(), Log{});

    // The board stays as it was: no second set-up.
    m_Game->Activate();
    EXPECT_EQ(TakeMinigameLog(), (Log{"start", "Minigame started", "OnStart", "event Enter", "event Start"}));
}

TEST_F(BaseMinigame, SkippingShowsTheSolutionThenFinishesWithTheSkipAttribute)
{
    m_Game->m_SlowSkip = true;
    m_Game->StartMinigame();
    TakeMinigameLog();
    m_Game->SkipMinigame();
    EXPECT_EQ(TakeMinigameLog(),
              (Log{"Minigame skipped", "OnSkipped", "sound Minigame_Skipping", "perform skip"}));
    EXPECT_TRUE(m_Game->IsBeingSkipped());
    EXPECT_TRUE(m_Game->IsActive());

    m_Game->FinishMinigame();
    EXPECT_FALSE(m_Game->IsBeingSkipped());
    EXPECT_EQ(MinigameLogOf("sound"), Log{"sound Minigame_Finishing"});
    EXPECT_EQ(GameEvents(), (Log{"Enter", "Start", "Finish Skip", "Leave"}));
}

// Game events of object kind 9, and the mechanics sounds among them.
TEST_F(BaseMinigame, GameEventsPairEveryEnterAndStartWithOneFinishAndLeave)
{
    struct SCase
    {
        const char* name;
        std::vector<const char*> steps;
        Log events;
    };
    const SCase cases[] = {
        {"won", {"start", "finish"}, {"Enter", "Start", "Finish", "Leave"}},
        {"skipped", {"start", "skip"}, {"Enter", "Start", "Finish Skip", "Leave"}},
        {"stopped", {"start", "stop"}, {"Enter", "Start", "Finish Cancel", "Leave"}},
        {"left and entered again",
         {"start", "leave", "enter"},
         {"Enter", "Start", "Finish Cancel", "Leave", "Enter", "Start"}},
        {"won while left", {"start", "leave", "finish"}, {"Enter", "Start", "Finish Cancel", "Leave"}},
        {"left before its start", {"leave", "enter", "start"}, {"Enter", "Start"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        m_Map->Activate();
        for (const char* step : c.steps) {
            const std::string s = step;
            if (s == "start")
                m_Game->StartMinigame();
            else if (s == "finish")
                m_Game->FinishMinigame();
            else if (s == "skip")
                m_Game->RequestSkip();
            else if (s == "stop")
                m_Game->StopMinigame();
            else if (s == "leave")
                m_Map->Deactivate();
            else if (s == "enter")
                m_Map->Activate();
        }
        EXPECT_EQ(GameEvents(), c.events);
    }
}

TEST_F(BaseMinigame, ASkipPlaysTheSkippingThenTheFinishingSoundUnlessTheMinigamePlaysNone)
{
    for (bool plays : {true, false}) {
        SCOPED_TRACE(plays);
        StartOver();
        SetField("Plays mechanics sounds", plays);
        m_Game->StartMinigame();
        m_Game->RequestSkip();
        EXPECT_EQ(MinigameLogOf("sound"),
                  plays ? (Log{"sound Minigame_Skipping", "sound Minigame_Finishing"}) : Log{});
        EXPECT_TRUE(m_Game->IsFinished());
    }
}

// ---- set-up once per load ----

TEST_F(BaseMinigame, TheBoardIsSetUpOncePerLoadHoweverOftenTheMapIsActivated)
{
    m_Map->Activate();
    m_Map->Deactivate();
    m_Map->Activate();
    m_Game->StartMinigame();
    EXPECT_EQ(MinigameLogOf("init"), Log{"init first"});
}

TEST_F(BaseMinigame, ALoadedMinigameSetsItsBoardUpAgainUnlessItIsFinished)
{
    struct SCase
    {
        bool finished;
        Log init;
    };
    const SCase cases[] = {{false, {"init again"}}, {true, {}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.finished);
        auto saved = CHierarchy::Create(false);
        auto game = saved->CreateObject("Saved", CTestMinigame::GetStaticTypeInfo(), nullptr);
        ASSERT_TRUE(game);
        game->FindProperty("FirstTimeInitialized", "")->SetBool(false);
        game->FindProperty("Finished", "")->SetBool(c.finished);
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*saved, Kelvo::Test::EMapForm::Compiled);
        saved->Clear();
        auto loaded = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled);
        m_OtherMaps.push_back(loaded);
        TakeMinigameLog();
        loaded->Activate();
        EXPECT_EQ(MinigameLogOf("init"), c.init);
        loaded->Clear();
    }
}

// ---- shown and hidden ----

TEST_F(BaseMinigame, WhileShownADialogOfTheProjectDropsTheCarriedPiece)
{
    m_Map->Activate();
    m_Game->OnMinigameShown();
    TakeMinigameLog();
    m_Project->FireTrigger("OnOpenDialog");
    EXPECT_EQ(TakeMinigameLog(), Log{"drop"}) << "connected once";

    m_Map->Deactivate();
    TakeMinigameLog();
    m_Project->FireTrigger("OnOpenDialog");
    EXPECT_EQ(TakeMinigameLog(), Log{});
}

TEST_F(BaseMinigame, InACloseUpTheMinigameIsShownWithItsContentNotWithItsMap)
{
    auto content = Make<CTestZoomContent>("Content", m_Scene);
    auto game = Make<CTestMinigame>("Inner", content);
    game->StartMinigame();
    game->OnContentHidden();
    TakeMinigameLog();
    m_Map->Activate();
    EXPECT_EQ(MinigameLogOf("event"), Log{});
    game->OnContentShown();
    EXPECT_EQ(MinigameLogOf("event"), (Log{"event Enter", "event Start"}));
}

TEST_F(BaseMinigame, ZoomsItsSceneToItsRectangleWhilePlaying)
{
    const SZoomRectangle* own = &m_Scene->GetDefaultZoomRect();
    m_Game->StartMinigame();
    EXPECT_EQ(&m_Scene->GetZoomRect(), own) << "without a rectangle";
    m_Game->StopMinigame();

    auto rectangle = Make<CZoomingRectangle>("Rectangle", m_Scene);
    Refer(m_Game, "ZoomingRectangle for game", rectangle);
    m_Game->StartMinigame();
    EXPECT_EQ(&m_Scene->GetZoomRect(), &rectangle->GetZoomRect());
    m_Game->FinishMinigame();
    EXPECT_EQ(&m_Scene->GetZoomRect(), own);
}

// ---- what the hint system, items, scripts and the editor ask ----

TEST_F(BaseMinigame, AnswersTheHintSystemAsAMinigameWithItsOwnHint)
{
    EXPECT_FALSE(m_Game->CanGlimmer());
    EXPECT_FALSE(m_Game->AllowsHintIndicator());
    EXPECT_TRUE(m_Game->HasOwnHint());
    m_Game->ShowOwnHint();
    EXPECT_EQ(TakeMinigameLog(), Log{"OnShowHint"});
}

TEST_F(BaseMinigame, AnItemDroppedOnAPlayingMinigameAsksForASkipAndIsNotUsed)
{
    auto item = Make<CHierarchyObject>("Item");
    m_Game->OnItemDropped(item);
    EXPECT_FALSE(m_Game->IsFinished());
    m_Game->StartMinigame();
    m_Game->OnItemDropped(item);
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(MinigameLogOf("perform"), Log{"perform skip"});
}

TEST_F(BaseMinigame, WithoutAResetOfItsOwnAMinigameSaysSo)
{
    m_Game->ResetMinigame();
    EXPECT_EQ(TakeMinigameLog(), Log{"comment Minor Default Reset function not implemented in this minigame 2"});
}

TEST_F(BaseMinigame, ToolsMapsAccountForTheMechanicsSoundsAndTheEditorGivesNoInput)
{
    auto tools = CHierarchy::Create(true);
    m_OtherMaps.push_back(tools);
    TakeMinigameLog();
    tools->CreateObject("Game", CTestMinigame::GetStaticTypeInfo(), nullptr);
    EXPECT_EQ(TakeMinigameLog(), (Log{"ensure Minigame_Finishing", "ensure Minigame_Skipping"}));
    Make<CTestMinigame>("Played");
    EXPECT_EQ(TakeMinigameLog(), Log{});

    EXPECT_FALSE(m_Game->IsNoInput());
    m_Game->ConfigureEditorFields();
    EXPECT_TRUE(m_Game->IsNoInput());
}

TEST_F(BaseMinigame, PiecesFindTheirNearestMinigame)
{
    auto inner = Make<CTestMinigame>("Inner", m_Game);
    auto group = Make<CHierarchyObject>("Group", inner);
    auto piece = Make<CHierarchyObject>("Piece", group);
    EXPECT_EQ(FindParentMinigame(piece), inner);
    EXPECT_EQ(FindParentMinigame(inner), m_Game);
    EXPECT_EQ(FindParentMinigame(m_Game), nullptr);
    EXPECT_EQ(FindParentMinigame(nullptr), nullptr);
}

// ---- text queries of the resource tools ----

TEST_F(BaseMinigame, TheHelpTextIsDrawnInTheHelpFontOfEachEdition)
{
    const std::pair<int, const char*> cases[] = {
        {0, "HelpText_MG_SE"}, {1, "HelpText_MG_CE"}, {2, "HelpText_MG_Extras"}, {7, "HelpText_MG"}};
    for (const auto& [edition, key] : cases) {
        std::vector<std::string> keys;
        EXPECT_TRUE(m_Game->CollectTextKeys("Help Text", edition, keys));
        EXPECT_EQ(keys, std::vector<std::string>{key});
    }
    // Other fields ask the object's font, which a minigame has not.
    std::vector<std::string> keys;
    EXPECT_FALSE(m_Game->CollectTextKeys("Texture Name", 1, keys));
    EXPECT_TRUE(keys.empty());
}

} // namespace
} // namespace Kelvo::test
