// The two shells of collection B without boards of their own: the ladder's
// nail records and its refused hook, and the check-solution referee that
// asks its listed pieces every frame.
#include "minigames/library/collection_b/CheckSolutionMinigame.h"
#include "minigames/library/collection_b/LadderMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Trigger.h"
#include "minigames/framework/MapObjectsOfType.h"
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

} // namespace
} // namespace Kelvo::test
