// The pairs puzzle: marking and unmarking, the right pair in either order
// with and without its scenario, a wrong pair, clicks while not playing, the
// start's wiring and the reset.
#include "minigames/library/collection_b/MatchMinigame.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class PairsBoard : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Match = Make<CMatchMinigame>("Match", m_Scene);
        m_Root = Make<CWidget>("Cards", m_Scene);
        m_Frame = Make<CPanel>("Frame", m_Scene);
        ASSERT_TRUE(m_Match && m_Root && m_Frame);
        for (const char* name : {"A", "B", "C"})
            m_Cards.push_back(Make<CWidget>(name, m_Root));
        // Two levels down, it takes part like the others.
        m_Cards.push_back(Make<CWidget>("D", m_Cards[2]));
        for (size_t i = 0; i < m_Cards.size(); ++i)
            m_Cards[i]->SetPosition(vec2(100.0f * static_cast<float>(i + 1), 50.0f));
        Refer(m_Match, "Objects Root", m_Root);
        Refer(m_Match, "Select Panel", m_Frame);
        Refer(m_Match, "Pair Element 1", m_Cards[0]);
        Refer(m_Match, "Pair Element 2", m_Cards[3]);
        ListActions(m_Match, {"OnFinished"});
    }
    void Pick(size_t card) { m_Cards[card]->OnClick(CLICK_LEFT, vec2()); }
    size_t ScenarioCopies() const
    {
        size_t count = 0;
        for (int i = 0; i < m_Match->GetChildCount(); ++i)
            count += std::dynamic_pointer_cast<CScenario>(m_Match->GetChild(i)) ? 1 : 0;
        return count;
    }

    std::shared_ptr<CMatchMinigame> m_Match;
    std::shared_ptr<CWidget> m_Root;
    std::shared_ptr<CPanel> m_Frame;
    std::vector<std::shared_ptr<CWidget>> m_Cards;
};

TEST_F(PairsBoard, TheFirstPickMarksAndTheSameObjectAgainTakesTheMarkBack)
{
    m_Match->StartMinigame();
    Pick(1);
    EXPECT_EQ(m_Match->GetSelected(), m_Cards[1]);
    EXPECT_EQ(m_Frame->GetGlobalPosition(), m_Cards[1]->GetGlobalPosition());
    Pick(1);
    EXPECT_EQ(m_Match->GetSelected(), nullptr);
    EXPECT_EQ(m_Frame->GetGlobalPosition(), vec2(-1000.0f, -1000.0f));
    EXPECT_FALSE(m_Match->IsFinished());
}

TEST_F(PairsBoard, TheRightPairWinsInEitherOrderWithoutAScenario)
{
    for (const auto& order : {std::vector<size_t>{0, 3}, std::vector<size_t>{3, 0}}) {
        m_Cards.clear();
        StartOver();
        m_Match->StartMinigame();
        TakeMinigameLog();
        Pick(order[0]);
        Pick(order[1]);
        EXPECT_TRUE(m_Match->IsFinished()) << order[0];
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << order[0];
        EXPECT_EQ(m_Match->GetSelected(), nullptr);
    }
}

TEST_F(PairsBoard, TheProperMatchScenarioWinsOnceAtItsEnd)
{
    auto proper = MakeTimedScenario("Proper", 0.1f);
    Refer(m_Match, "Proper Match Scenario", proper);
    m_Match->StartMinigame();
    TakeMinigameLog();
    Pick(3);
    Pick(0);
    EXPECT_TRUE(proper->IsPlaying());
    EXPECT_FALSE(m_Match->IsFinished()) << "still playing while the scenario runs";
    m_Map->Update(0.05f);
    EXPECT_FALSE(m_Match->IsFinished());
    for (int frame = 0; frame < 4; ++frame)
        m_Map->Update(0.05f);
    EXPECT_TRUE(m_Match->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(PairsBoard, AWrongPairPlaysTheWrongScenarioOnBothAndStartsOver)
{
    auto wrong = MakeTimedScenario("Wrong", 1.0f);
    Refer(m_Match, "Wrong Match Scenario", wrong);
    m_Match->StartMinigame();
    Pick(0);
    Pick(2);
    EXPECT_EQ(ScenarioCopies(), 2u) << "each object gets its own copy";
    EXPECT_EQ(m_Match->GetSelected(), nullptr);
    EXPECT_FALSE(m_Match->IsFinished());
    Pick(3);
    EXPECT_EQ(m_Match->GetSelected(), m_Cards[3]) << "the next click is a first pick again";
    m_Map->Update(2.0f);
    m_Map->Update(0.0f);
    EXPECT_EQ(ScenarioCopies(), 0u) << "the copies delete themselves after playing";
}

TEST_F(PairsBoard, ClicksWhileNotPlayingChangeNothingAndASecondStartConnectsNothingMore)
{
    Pick(0);
    EXPECT_EQ(m_Match->GetSelected(), nullptr) << "not connected before the start";
    m_Match->StartMinigame();
    m_Match->StopMinigame();
    m_Root->ConnectTrigger("OnClick", m_Match, "ObjectSelected");
    Pick(0);
    EXPECT_EQ(m_Match->GetSelected(), nullptr) << "stopped";
    m_Match->StartMinigame();
    Pick(1);
    EXPECT_EQ(m_Match->GetSelected(), m_Cards[1]) << "a click marks once, not mark and unmark";
}

TEST_F(PairsBoard, TheSelectEffectIsCopiedOnceAndOutlivesTheReset)
{
    auto effect = Make<CPanel>("Effect", m_Scene);
    auto sparkle = MakeTimedScenario("Sparkle", 1.0f, effect);
    Refer(m_Match, "Select Effect Panel", effect);
    m_Match->StartMinigame();
    Pick(1);
    std::shared_ptr<CHierarchyObject> copy = m_Cards[1]->FindChild(CMatchMinigame::kSelectEffectName);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetChildCount(), 1);
    auto copiedSparkle = std::dynamic_pointer_cast<CScenario>(copy->GetChild(0));
    ASSERT_TRUE(copiedSparkle);
    EXPECT_TRUE(copiedSparkle->IsPlaying());
    EXPECT_FALSE(sparkle->IsPlaying());
    Pick(1);
    Pick(1);
    EXPECT_EQ(m_Cards[1]->GetChildCount(), 1) << "the existing effect is reused";

    m_Match->ResetMinigame();
    EXPECT_EQ(m_Match->GetSelected(), nullptr);
    EXPECT_EQ(m_Frame->GetGlobalPosition(), vec2(-1000.0f, -1000.0f));
    EXPECT_TRUE(m_Cards[1]->FindChild(CMatchMinigame::kSelectEffectName));
}

TEST_F(PairsBoard, AnEventConnectedToDelayedFinishWinsAtOnceAndASkipToo)
{
    m_Match->StartMinigame();
    TakeMinigameLog();
    ASSERT_TRUE(m_Root->ConnectTrigger("OnMouseClick", m_Match, "DelayedFinish"));
    m_Root->FireTrigger("OnMouseClick");
    EXPECT_TRUE(m_Match->IsFinished());
    m_Root->FireTrigger("OnMouseClick");
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "a finished minigame ignores it";

    m_Cards.clear();
    StartOver();
    m_Match->StartMinigame();
    TakeMinigameLog();
    m_Match->SkipMinigame();
    EXPECT_TRUE(m_Match->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Four cards, A and D a pair (D inside C): a card marked and taken back, a
// wrong pair shaken by its scenario's copies, then the right pair, won when
// its scenario ends; the select effect is copied under each marked card once.
const bool kMatchPlayed = AddBoardPlay({
    "Match",
    [](BoardPlayTest& t) {
        auto match = t.Make<CMatchMinigame>("Match", t.Scene());
        auto table = t.Make<CWidget>("Table", t.Scene());
        table->SetPosition({100.0f, 100.0f});
        table->SetWidth(600.0f);
        table->SetHeight(300.0f);
        auto cards = t.Make<CWidget>("Cards", table);
        cards->SetPosition({50.0f, 50.0f});
        cards->SetWidth(500.0f);
        cards->SetHeight(200.0f);
        std::shared_ptr<CWidget> made[4];
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            made[i] = t.Make<CWidget>(names[i], i == 3 ? made[2] : cards);
            made[i]->SetPosition(i == 3 ? vec2(0.0f, 100.0f) : vec2(120.0f * static_cast<float>(i), 0.0f));
            made[i]->SetWidth(80.0f);
            made[i]->SetHeight(80.0f);
        }
        // Pictures laid over the marked card let the pointer through to it.
        auto frame = t.Make<CPanel>("Frame", t.Scene());
        auto effect = t.Make<CPanel>("Effect", t.Scene());
        frame->SetNoInput(true);
        effect->SetNoInput(true);
        t.MakeTimedScenario("Sparkle", 0.5f, effect);
        t.Refer(match, "Objects Root", cards);
        t.Refer(match, "Select Panel", frame);
        t.Refer(match, "Select Effect Panel", effect);
        t.Refer(match, "Proper Match Scenario", t.MakeTimedScenario("Proper", 0.5f, match));
        t.Refer(match, "Wrong Match Scenario", t.MakeTimedScenario("Wrong", 0.5f, match));
        t.Refer(match, "Pair Element 1", made[0]);
        t.Refer(match, "Pair Element 2", made[3]);
        t.ListActions(match, {"OnFinished"});
        t.WireRoom(match);
    },
    {"Scene.Table", "Scene.Table.Cards", "Scene.Table.Cards.C"},
    [](BoardPlayTest& t) {
        auto marked = [&t](const char* what, std::string path) {
            return Kelvo::Test::SPlayStep{what, [&t, path] {
                                              auto match = t.At<CMatchMinigame>("Scene.Match");
                                              EXPECT_EQ(match->GetSelected(),
                                                        path.empty() ? nullptr : t.At<CWidget>(path));
                                              EXPECT_FALSE(match->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Table.Cards.B"),
            marked("B marked", "Scene.Table.Cards.B"),
            BoardPlayTest::ClickStep(t, "Scene.Table.Cards.B"),
            marked("the mark taken back", ""),
            BoardPlayTest::ClickStep(t, "Scene.Table.Cards.A"),
            BoardPlayTest::ClickStep(t, "Scene.Table.Cards.C"),
            marked("a wrong pair starts over", ""),
            Kelvo::Test::Wait(40, "the wrong pair shakes"),
            BoardPlayTest::ClickStep(t, "Scene.Table.Cards.C.D"),
            BoardPlayTest::ClickStep(t, "Scene.Table.Cards.A"),
            Kelvo::Test::Wait(40, "the proper match plays"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CMatchMinigame>("Scene.Match")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        for (const char* card : {"A", "B", "C.D"}) {
            auto object = t.At<CWidget>(std::string("Scene.Table.Cards.") + card);
            int effects = 0;
            for (int i = 0; i < object->GetChildCount(); ++i)
                effects += object->GetChild(i)->GetName() == CMatchMinigame::kSelectEffectName ? 1 : 0;
            EXPECT_EQ(effects, 1) << card;
        }
    },
});

} // namespace
} // namespace Kelvo::test
