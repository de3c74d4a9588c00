// The two shells of collection B without boards of their own: the ladder's
// nail records and its refused hook, and the check-solution referee that
// asks its listed pieces every frame.
#include "minigames/library/collection_b/CheckSolutionMinigame.h"
#include "minigames/library/collection_b/LadderMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Trigger.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo::test {

// A piece whose correctness the test sets; showing its solution makes it correct.
class CSettablePiece : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CSettablePiece, CMinigameObject)

public:
    bool IsInCorrectState() override { return m_Correct; }
    void UpdateLinkedState() override { m_Correct = true; }

    bool m_Correct = false;
};

KELVO_REGISTER_CLASS(CSettablePiece, 0)

bool CSettablePiece::DeclareClass(CClassDeclaration<CSettablePiece>&)
{
    return true;
}

namespace {

class LadderShell : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Ladder = Make<CLadderMinigame>("Ladder", m_Scene);
        m_Nail = Make<CPanel>("Nail", m_Scene);
        ASSERT_TRUE(m_Ladder && m_Nail);
        ListActions(m_Ladder, {"OnFinished"});
    }

    std::shared_ptr<CLadderMinigame> m_Ladder;
    std::shared_ptr<CPanel> m_Nail;
};

TEST_F(LadderShell, EveryStartAddsARecordPerPanelAndConnectsNothing)
{
    const size_t panels = FindMapObjectsOfType<CPanel>(m_Map).size();
    ASSERT_GE(panels, 3u) << "the ladder, the nail and the other minigame at least";
    m_Ladder->StartMinigame();
    m_Ladder->StopMinigame();
    m_Ladder->StartMinigame();
    ASSERT_EQ(m_Ladder->GetNails().size(), 2 * panels);
    EXPECT_EQ(m_Ladder->GetNails().front()->m_Panel.lock(), FindMapObjectsOfType<CPanel>(m_Map).front());
    EXPECT_TRUE(m_Ladder->GetNails().back()->m_Held);

    std::shared_ptr<CTrigger> press = m_Nail->FindTrigger("OnMouseLeftButtonDown");
    ASSERT_TRUE(press) << "the hook makes the trigger";
    EXPECT_FALSE(press->HasConnection(m_Ladder, "NailPushed"));
    m_Nail->FireTrigger("OnMouseLeftButtonDown");
    EXPECT_TRUE(m_Ladder->IsActive());
    EXPECT_FALSE(m_Ladder->IsFinished());
}

TEST_F(LadderShell, ASkipFinishesOnce)
{
    m_Ladder->StartMinigame();
    TakeMinigameLog();
    m_Ladder->SkipMinigame();
    m_Ladder->SkipMinigame();
    EXPECT_TRUE(m_Ladder->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

class SolutionReferee : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Referee = Make<CCheckSolutionMinigame>("Referee", m_Scene);
        ASSERT_TRUE(m_Referee);
        ListActions(m_Referee, {"OnFinished"});
    }
    std::shared_ptr<CSettablePiece> ListPiece(const std::string& name, bool correct)
    {
        auto piece = Make<CSettablePiece>(name, m_Scene);
        piece->m_Correct = correct;
        AppendLibraryReference(m_Referee, "Connectors", piece);
        return piece;
    }
    void Frame() { m_Referee->Update(0.02f); }

    std::shared_ptr<CCheckSolutionMinigame> m_Referee;
};

TEST_F(SolutionReferee, AnEmptyListFinishesInTheFirstActiveFrame)
{
    Frame();
    EXPECT_FALSE(m_Referee->IsFinished()) << "not started";
    m_Referee->StartMinigame();
    TakeMinigameLog();
    Frame();
    EXPECT_TRUE(m_Referee->IsFinished());
    Frame();
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(SolutionReferee, EveryResolvingPieceMustBeCorrectAndGonePiecesDoNotBlock)
{
    auto right = ListPiece("Right", true);
    auto wrong = ListPiece("Wrong", false);
    auto gone = ListPiece("Gone", false);
    m_Map->RemoveObject(gone);
    gone.reset();
    m_Referee->StartMinigame();
    Frame();
    EXPECT_FALSE(m_Referee->IsFinished());
    wrong->m_Correct = true;
    Frame();
    EXPECT_TRUE(m_Referee->IsFinished());
}

TEST_F(SolutionReferee, ASkipShowsTheSolutionsAndTheNextFrameFinishes)
{
    ListPiece("First", false);
    ListPiece("Second", true);
    m_Referee->StartMinigame();
    m_Referee->SkipMinigame();
    EXPECT_FALSE(m_Referee->IsFinished()) << "the skip does not finish by itself";
    Frame();
    EXPECT_TRUE(m_Referee->IsFinished());
}

TEST_F(SolutionReferee, APieceKeepingTheBaseTestNeverFinishesEvenSkipped)
{
    auto plain = Make<CMinigameObject>("Plain", m_Scene);
    AppendLibraryReference(m_Referee, "Connectors", plain);
    m_Referee->StartMinigame();
    m_Referee->SkipMinigame();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(m_Referee->IsFinished());
}

// Nails on a wall and the HUD's skip button: a press on a nail does nothing,
// the skip button takes no click before its bar has run through the skip
// delay, and a click after it finishes the ladder.
const bool kLadderPlayed = AddBoardPlay({
    "Ladder",
    [](BoardPlayTest& t) {
        auto ladder = t.Make<CLadderMinigame>("Ladder", t.Scene());
        auto wall = t.Make<CPanel>("Wall", t.Scene());
        wall->SetPosition({300.0f, 200.0f});
        wall->SetWidth(200.0f);
        wall->SetHeight(100.0f);
        for (int i = 0; i < 2; ++i) {
            auto nail = t.Make<CPanel>("Nail" + std::to_string(i), wall);
            nail->SetPosition({20.0f + 100.0f * static_cast<float>(i), 20.0f});
            nail->SetWidth(40.0f);
            nail->SetHeight(40.0f);
        }
        auto hud = t.MakeHud(t.Map());
        // The skip bar goes on across a save from where it stood.
        SetLibraryField(hud, "Restore Skip Time", "1");
        auto skip = std::dynamic_pointer_cast<CWidget>(hud->FindChild("Skip"));
        ASSERT_TRUE(skip);
        skip->SetPosition({1000.0f, 650.0f});
        skip->SetWidth(100.0f);
        skip->SetHeight(50.0f);
        t.ListActions(ladder, {"OnFinished"});
        t.WireRoom(ladder);
    },
    {"Scene.Wall", "Scene.Wall.Nail0", "Scene.Wall.Nail1"},
    [](BoardPlayTest& t) {
        auto playing = [&t](const char* what) {
            return Kelvo::Test::SPlayStep{what, [&t] {
                                              EXPECT_TRUE(t.At<CLadderMinigame>("Scene.Ladder")->IsActive());
                                              EXPECT_FALSE(t.At<CLadderMinigame>("Scene.Ladder")->IsFinished());
                                          }};
        };
        auto seconds = [&t](int count) {
            return Kelvo::Test::SPlayStep{"the skip bar runs " + std::to_string(count) + " s",
                                          [&t, count] { t.Frames(count, 1.0f); }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Wall.Nail0"),
            playing("a nail takes no press"),
            BoardPlayTest::ClickStep(t, "HUD.Skip"),
            playing("no skip before the delay"),
            seconds(25),
            seconds(25),
            seconds(12),
            // A bar restored by a load starts half a second before its end.
            {"the skip button, once usable", [&t] {
                 t.Frames(40);
                 t.ClickOn("HUD.Skip");
             }},
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CLadderMinigame>("Scene.Ladder")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
