// The framework played as a player meets it: maps written and read back,
// entered through their room, the pointer through the input queue with real
// frames, a save in the middle of play as the map's compiled form.
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/MultiMinigame.h"
#include "minigames/framework/StageMinigame.h"

#include "core/reflection/Property.h"
#include "platform/input/InputEvent.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

class MinigameFrames : public MinigamePlayTest
{
protected:
    // A widget of 50 x 50 at the point, under the parent.
    template <class T>
    std::shared_ptr<T> MakeAt(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent, const vec2& at)
    {
        auto widget = Make<T>(name, parent);
        widget->SetPosition(at);
        widget->SetWidth(50.0f);
        widget->SetHeight(50.0f);
        return widget;
    }
    static vec2 Middle(const std::shared_ptr<CWidget>& widget)
    {
        return widget->LocalToGlobal({widget->GetWidth() * 0.5f, widget->GetHeight() * 0.5f}, true);
    }
    std::shared_ptr<CHUD> Hud() const { return Find<CHUD>("HUD"); }
    std::shared_ptr<CWidget> SkipButton() const { return Find<CWidget>("HUD.Skip"); }
    bool HudServes(const std::shared_ptr<CBaseMinigame>& minigame) const
    {
        return Hud()->GetMinigame() == minigame;
    }
    // The test minigame with a piece whose click is one move; a HUD whose
    // skip button stands apart from it; the room starts the minigame.
    void BuildPlainGame()
    {
        m_Game->FindProperty("Minigame Time", "")->SetFloat(1.0f);
        ListActions(m_Game, {"OnFinished"});
        auto piece = MakeAt<CWidget>("Piece", m_Game, {100.0f, 100.0f});
        piece->ConnectTrigger("OnClick", m_Game, "Move");
        auto hud = MakeHud(m_Map);
        auto skip = std::dynamic_pointer_cast<CWidget>(hud->FindChild("Skip"));
        skip->SetPosition({500.0f, 500.0f});
        skip->SetWidth(50.0f);
        skip->SetHeight(50.0f);
        WireRoom(m_Game);
    }
};

TEST_F(MinigameFrames, TheHudsSkipButtonSkipsOnlyOnceTheSkipProgressHasRunOut)
{
    BuildPlainGame();
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(m_Game->IsActive());
    ASSERT_TRUE(HudServes(m_Game));

    Click(Middle(SkipButton()));
    EXPECT_TRUE(m_Game->IsActive()) << "the skip progress still runs";
    Frames(70);
    EXPECT_FALSE(SkipButton()->IsNoInput());
    Click(Middle(SkipButton()));

    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnFinished"});
    EXPECT_EQ(GameEvents(), (Log{"Enter", "Start", "Finish Skip", "Leave"}));
    EXPECT_FALSE(HudServes(m_Game));
    EXPECT_TRUE(SkipButton()->IsNoInput());
}

TEST_F(MinigameFrames, AMinigameSavedInPlayResumesAfterTheLoadAndStaysSolvedAfterTheNext)
{
    BuildPlainGame();
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    auto piece = Find<CWidget>("Scene.Game.Piece");
    Click(Middle(piece));
    ASSERT_TRUE(m_Game->IsActive());

    SaveAndLoad();
    TakeMinigameLog();
    Enter();
    EXPECT_TRUE(m_Game->IsActive());
    EXPECT_EQ(MinigameLogOf("init"), Log{"init again"});
    EXPECT_EQ(MinigameLogOf("start"), Log{}) << "the room's start is refused: it plays on";
    EXPECT_TRUE(HudServes(m_Game));
    EXPECT_EQ(GameEvents(), (Log{"Enter", "Start"}));
    piece = Find<CWidget>("Scene.Game.Piece");
    Click(Middle(piece));
    Click(Middle(piece));
    ASSERT_TRUE(m_Game->IsFinished());

    SaveAndLoad();
    TakeMinigameLog();
    Enter();
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_FALSE(m_Game->IsActive());
    EXPECT_EQ(TakeMinigameLog(), Log{}) << "no set-up, no start";
    EXPECT_FALSE(HudServes(m_Game));
    EXPECT_EQ(GameEvents(), Log{});
}

TEST_F(MinigameFrames, AStagedMinigameSavedInItsSecondStagePlaysOnAfterTheLoad)
{
    // Stage 1 is the fixture's minigame; each stage is solved by a click on its piece.
    auto staged = Make<CStageMinigame>("Staged", m_Scene);
    ListActions(staged, {"OnStageFinished_2", "OnStageStarted_3", "OnFinished"});
    std::shared_ptr<IProperty> stages = staged->FindProperty("Minigames", "");
    std::shared_ptr<CBaseMinigame> parts[] = {m_Game, Make<CTestMinigame>("Stage2", m_Scene),
                                             Make<CTestMinigame>("Stage3", m_Scene)};
    for (int i = 0; i < 3; ++i) {
        auto piece = MakeAt<CWidget>("Piece", parts[i], {100.0f * static_cast<float>(i + 1), 100.0f});
        piece->ConnectTrigger("OnClick", parts[i], "Solve");
        stages->InsertElementId(i, parts[i]->GetGUID());
    }
    MakeHud(m_Map);
    WireRoom(staged);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    Click(Middle(Find<CWidget>("Scene.Game.Piece")));
    ASSERT_TRUE(Find<CBaseMinigame>("Scene.Stage2")->IsActive());

    SaveAndLoad();
    Enter();
    staged = Find<CStageMinigame>("Scene.Staged");
    auto second = Find<CBaseMinigame>("Scene.Stage2");
    EXPECT_TRUE(staged->IsActive());
    EXPECT_EQ(staged->GetActiveStage(), second);
    EXPECT_TRUE(HudServes(staged)) << "the stage leaves the HUD alone";
    TakeMinigameLog();
    Click(Middle(Find<CWidget>("Scene.Stage2.Piece")));
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnStageFinished", "OnStageStarted"})) << "connected once";
    Click(Middle(Find<CWidget>("Scene.Stage3.Piece")));
    EXPECT_TRUE(staged->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// The right button drops a carried piece; in cheat mode S or F1 asks for a
// skip: keys and buttons as the input queue hands them to the frame.
TEST_F(MinigameFrames, TheRightButtonAndTheDeveloperKeysReachThePlayingMinigameThroughTheQueue)
{
    BuildPlainGame();
    Reload(Kelvo::Test::EMapForm::Source);
    m_Game->m_SlowSkip = true;
    Enter();
    TakeMinigameLog();
    Click({300.0f, 300.0f}, 1);
    EXPECT_EQ(MinigameLogOf("drop"), Log{"drop"});

    Queue().OnKeyDown(KEY_A + 18, 0);
    Queue().OnKeyUp(KEY_A + 18, 0);
    Frame();
    EXPECT_EQ(MinigameLogOf("perform"), Log{}) << "not in cheat mode";
    m_Profiles->m_CheatMode = true;
    Queue().OnKeyDown(KEY_A + 18, 0);
    Queue().OnKeyUp(KEY_A + 18, 0);
    Frame();
    EXPECT_EQ(MinigameLogOf("perform"), Log{"perform skip"});
}

// A piece dragged with the mouse follows the pointer, keeps the render group
// it is told to, lands where the drop leaves it over the widget it was
// dropped on, and rises over its siblings.
TEST_F(MinigameFrames, ADraggedPieceFollowsThePointerAndLandsOverItsDropTarget)
{
    PlayThroughInput();
    auto board = MakeAt<CWidget>("Board", m_Game, {0.0f, 0.0f});
    auto piece = MakeAt<CMinigameObject>("Piece", board, {100.0f, 100.0f});
    MakeAt<CWidget>("Sibling", board, {600.0f, 600.0f});
    auto target = MakeAt<CWidget>("Target", m_Scene, {400.0f, 100.0f});
    piece->SetPieceFlagA(true);
    piece->SetDragDefaultRenderGroup(true);
    piece->FindProperty("Auto MOve On Top", "")->SetBool(true);
    m_Map->Activate();
    Frame();

    MouseDown({110.0f, 120.0f});
    for (const vec2& at : Line({110.0f, 120.0f}, {300.0f, 120.0f}, 4))
        MouseMove(at);
    EXPECT_EQ(piece->GetGlobalPosition(), vec2(290.0f, 100.0f));
    EXPECT_EQ(piece->GetLayer(), CMinigameObject::kDefaultRenderGroup);
    MouseMove({420.0f, 130.0f});
    MouseUp({420.0f, 130.0f});

    EXPECT_EQ(piece->GetGlobalPosition(), vec2(410.0f, 110.0f));
    EXPECT_EQ(piece->GetLastDragPoint(), vec2(420.0f, 130.0f));
    EXPECT_EQ(piece->GetDropTarget(), target);
    EXPECT_EQ(board->GetChildIndex(piece), 1) << "the last child";
}

// Left before its skip button became usable, the minigame goes on with the
// skip progress it had when the player comes back.
TEST_F(MinigameFrames, LeftAndEnteredAgainTheSkipProgressGoesOnFromWhereItWas)
{
    BuildPlainGame();
    m_Game->FindProperty("Minigame Time", "")->SetFloat(2.0f);
    Find<CHUD>("HUD")->FindProperty("Restore Skip Time", "")->SetBool(true);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    Frames(60);
    Leave();
    EXPECT_EQ(GameEvents(), (Log{"Enter", "Start", "Finish Cancel", "Leave"}));
    Enter();
    ASSERT_TRUE(HudServes(m_Game));
    Frames(50);
    EXPECT_TRUE(SkipButton()->IsNoInput()) << "a second of the two still to run";
    Frames(20);
    EXPECT_FALSE(SkipButton()->IsNoInput());
    Click(Middle(SkipButton()));
    EXPECT_TRUE(m_Game->IsFinished());
}

// A multi minigame saved after one part was solved: after the load the
// HUD's skip button skips the part left, and the whole ends as skipped.
TEST_F(MinigameFrames, AMultiMinigameSavedWithOnePartSolvedIsSkippedThroughTheHudAfterTheLoad)
{
    auto multi = Make<CMultiMinigame>("Multi", m_Scene);
    multi->FindProperty("Minigame Time", "")->SetFloat(1.0f);
    ListActions(multi, {"OnMGFinished_1", "OnMGFinished_2", "OnFinished"});
    std::shared_ptr<CBaseMinigame> parts[] = {m_Game, Make<CTestMinigame>("Part2", m_Scene)};
    for (int i = 0; i < 2; ++i) {
        auto piece = MakeAt<CWidget>("Piece", parts[i], {100.0f * static_cast<float>(i + 1), 100.0f});
        piece->ConnectTrigger("OnClick", parts[i], "Solve");
        Refer(multi, "Minigame " + std::to_string(i + 1), parts[i]);
    }
    auto skip = std::dynamic_pointer_cast<CWidget>(MakeHud(m_Map)->FindChild("Skip"));
    skip->SetPosition({500.0f, 500.0f});
    skip->SetWidth(50.0f);
    skip->SetHeight(50.0f);
    WireRoom(multi);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    Click(Middle(Find<CWidget>("Scene.Game.Piece")));
    ASSERT_TRUE(m_Game->IsFinished());

    SaveAndLoad();
    TakeMinigameLog();
    Enter();
    multi = Find<CMultiMinigame>("Scene.Multi");
    EXPECT_TRUE(multi->IsActive());
    EXPECT_TRUE(Find<CBaseMinigame>("Scene.Part2")->IsActive());
    ASSERT_TRUE(HudServes(multi));
    Frames(70);
    Click(Middle(SkipButton()));

    EXPECT_TRUE(multi->IsFinished());
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnMGFinished", "OnFinished"}));
    Log events;
    for (const SGameEvent& message : m_Project->m_Messages)
        if (message.Subject == multi)
            events.push_back(GameEventText(message));
    EXPECT_EQ(events, (Log{"Enter", "Start", "Finish Skip", "Leave"}));
}

} // namespace
} // namespace Kelvo::test
