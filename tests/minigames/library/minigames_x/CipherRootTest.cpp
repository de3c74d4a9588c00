// The cipher root: the fields of its subtree found and wired at load, the
// solved check raising "OnSolve", solving every field, and its answers to
// the hint system.
#include "minigames/library/minigames_x/CipherSlideRoot.h"

#include "logic/actions/MinigameActions.h"
#include "minigames/library/minigames_x/CipherRotateField.h"
#include "minigames/library/minigames_x/CipherSlideField.h"
#include "tests/minigames/library/minigames_x/CipherFixture.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

class CipherRootTest : public CipherFixture
{
protected:
    void SetUp() override
    {
        CipherFixture::SetUp();
        m_Root = Make<CCipherSlideRoot>("Cipher", m_Scene);
        ASSERT_TRUE(m_Root);
        ListActions(m_Root, {"OnSolve"});
    }
    std::shared_ptr<CCipherSlideField> AddSlideField(const std::string& name, int count, int initial, int solution,
                                                     const std::shared_ptr<CHierarchyObject>& parent = {})
    {
        auto field = Make<CCipherSlideField>(name, parent ? parent : m_Root);
        field->SetHeight(400.0f);
        Set(field, "Symbol count", std::to_string(count));
        Set(field, "Initial position", std::to_string(initial));
        Set(field, "Solution position", std::to_string(solution));
        field->OnLoad();
        return field;
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            m_Map->Update(0.1f);
    }
    static size_t CountIn(const Log& log, const std::string& entry)
    {
        return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
    }

    std::shared_ptr<CCipherRotateField> AddRotateField(const std::string& name, int count, int initial, int solution)
    {
        auto field = Make<CCipherRotateField>(name, m_Root);
        Set(field, "Symbol count", std::to_string(count));
        Set(field, "Initial position", std::to_string(initial));
        Set(field, "Solution position", std::to_string(solution));
        field->OnLoad();
        return field;
    }

    std::shared_ptr<CCipherSlideRoot> m_Root;
};

TEST_F(CipherRootTest, ARolledSymbolAndASlidDrumSolveTheCipherOnceBothRest)
{
    auto finish = Make<CFinishMinigameAction>("OnSolve_Finish", m_Root);
    Refer(finish, "Target", m_Game);
    ListActions(m_Game, {"OnFinished"});
    auto rotor = AddRotateField("Rotor", 4, 2, 3);
    auto drum = AddSlideField("Drum", 10, 8, 9);
    m_Root->OnLoad();
    EXPECT_EQ(m_Root->GetRotateFieldCount(), 1u);
    EXPECT_EQ(m_Root->GetSlideFieldCount(), 1u);
    m_Game->StartMinigame();
    TakeMinigameLog();

    rotor->OnClick(CLICK_LEFT, vec2());
    m_Input->pointer = {50.0f, 151.0f};
    drum->OnClick(CLICK_LEFT, m_Input->pointer);
    Frames(5);
    EXPECT_TRUE(rotor->IsRolling() && drum->IsSliding());
    Frames(6);
    EXPECT_TRUE(rotor->IsCorrect() && drum->IsCorrect());
    Frames(5);
    const Log log = TakeMinigameLog();
    EXPECT_EQ(CountIn(log, "OnSolve"), 1u);
    EXPECT_EQ(CountIn(log, "OnFinished"), 1u);
    EXPECT_TRUE(m_Game->IsFinished());
}

TEST_F(CipherRootTest, TheSolveActionReachesRotateFieldsToo)
{
    auto rotor = AddRotateField("Rotor", 5, 0, 4);
    auto drum = AddSlideField("Drum", 10, 0, 6);
    m_Root->OnLoad();
    TakeMinigameLog();
    auto solve = Make<CSolveAction>("Solve");
    Refer(solve, "Target", m_Root);
    EXPECT_TRUE(solve->Execute());
    EXPECT_EQ(rotor->GetCurrent(), 4);
    EXPECT_EQ(drum->GetCurrent(), 6);
    EXPECT_EQ(CountIn(TakeMinigameLog(), "OnSolve"), 1u) << "the drum's report finds the symbol still wrong";
}

TEST_F(CipherRootTest, AFieldComingToRestOnItsSolutionSolvesTheCipherAndFinishesTheMinigameOnce)
{
    auto finish = Make<CFinishMinigameAction>("OnSolve_Finish", m_Root);
    Refer(finish, "Target", m_Game);
    ListActions(m_Game, {"OnFinished"});
    auto group = Make<CPanel>("Group", m_Root);
    auto done = AddSlideField("Done", 10, 3, 3, group);
    auto drum = AddSlideField("Drum", 10, 8, 9);
    m_Root->OnLoad();
    EXPECT_EQ(m_Root->GetSlideFieldCount(), 2u);
    m_Game->StartMinigame();
    ASSERT_TRUE(m_Game->IsActive());
    EXPECT_FALSE(m_Root->IsSolved());
    TakeMinigameLog();

    m_Input->pointer = {50.0f, 300.0f};
    drum->OnClick(CLICK_LEFT, m_Input->pointer);
    Frames(5);
    EXPECT_TRUE(drum->IsSliding());
    EXPECT_TRUE(MinigameLogOf("OnSolve").empty());
    Frames(10);
    EXPECT_TRUE(m_Root->IsSolved());
    const Log log = TakeMinigameLog();
    EXPECT_EQ(CountIn(log, "OnSolve"), 1u);
    EXPECT_EQ(CountIn(log, "OnFinished"), 1u);
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_TRUE(done->IsCorrect());
}

TEST_F(CipherRootTest, AnEditorMapCollectsAndWiresNothing)
{
    auto editorMap = CHierarchy::Create(true);
    m_OtherMaps.push_back(editorMap);
    auto root = std::dynamic_pointer_cast<CCipherSlideRoot>(
        editorMap->CreateObject("Root", CCipherSlideRoot::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(root);
    auto field = std::dynamic_pointer_cast<CCipherSlideField>(
        editorMap->CreateObject("Field", CCipherSlideField::GetStaticTypeInfo(), root));
    ASSERT_TRUE(field);
    root->OnLoad();
    EXPECT_EQ(root->GetSlideFieldCount(), 0u);
    EXPECT_FALSE(field->FindTrigger("OnSolved"));
    EXPECT_TRUE(root->IsSolved()) << "a root without fields is solved";
}

TEST_F(CipherRootTest, TheSolveActionSolvesEveryFieldAndEachCorrectOneReportsAgain)
{
    auto first = AddSlideField("First", 10, 2, 7);
    auto second = AddSlideField("Second", 10, 5, 5);
    m_Root->OnLoad();
    TakeMinigameLog();
    auto solve = Make<CSolveAction>("Solve");
    Refer(solve, "Target", m_Root);
    EXPECT_TRUE(solve->Execute());
    EXPECT_EQ(first->GetCurrent(), 7);
    EXPECT_TRUE(m_Root->IsSolved());
    EXPECT_EQ(CountIn(TakeMinigameLog(), "OnSolve"), 2u) << "once per solved field";
    m_Root->Solve();
    EXPECT_EQ(CountIn(TakeMinigameLog(), "OnSolve"), 2u) << "again, though nothing changed";
}

TEST_F(CipherRootTest, FieldsBelowANestedRootBelongToBothAndDestroyedOnesAreSkipped)
{
    auto inner = Make<CCipherSlideRoot>("Inner", m_Root);
    ListActions(inner, {"OnSolve"});
    auto shared = AddSlideField("Shared", 10, 1, 2, inner);
    auto gone = AddSlideField("Gone", 10, 1, 2);
    inner->OnLoad();
    m_Root->OnLoad();
    EXPECT_EQ(inner->GetSlideFieldCount(), 1u);
    EXPECT_EQ(m_Root->GetSlideFieldCount(), 2u);
    m_Root->OnLoad();
    EXPECT_EQ(m_Root->GetSlideFieldCount(), 4u) << "a second load appends again";

    m_Map->RemoveObject(gone);
    gone.reset();
    TakeMinigameLog();
    shared->Solve();
    EXPECT_EQ(CountIn(TakeMinigameLog(), "OnSolve"), 2u) << "both roots, each once despite two loads";
}

TEST_F(CipherRootTest, TheHintSystemMayPointAtAnUnsolvedCipherOnlyWhenAllowed)
{
    auto field = AddSlideField("Field", 10, 1, 4);
    Set(m_Root, "Hint text", "HINT_CIPHER");
    m_Root->OnLoad();
    EXPECT_FALSE(m_Root->IsUseAvailable());
    EXPECT_FALSE(m_Root->AllowsHintIndicator());
    EXPECT_EQ(m_Root->GetActionHintText(), "HINT_CIPHER");
    auto button = Make<CWidget>("HintButton", m_Scene);
    ASSERT_TRUE(button->ConnectTrigger("OnClick", m_Root, "SetCanShowHint"));
    button->FireTrigger("OnClick");
    EXPECT_TRUE(m_Root->IsUseAvailable());

    auto item = Make<CHierarchyObject>("Key", m_Scene);
    m_Root->OnItemDropped(item);
    EXPECT_TRUE(field->IsCorrect()) << "a dropped item solves the cipher";
    EXPECT_EQ(item->GetParent(), m_Scene) << "and is not used up";
    EXPECT_FALSE(m_Root->IsUseAvailable());
}

TEST_F(CipherRootTest, TheHintTextIsABlackBarTextKey)
{
    std::vector<std::string> keys;
    EXPECT_TRUE(m_Root->CollectTextKeys("Hint text", 1, keys));
    EXPECT_EQ(keys, std::vector<std::string>{"BlackBar" + GetEditionSuffix(1)});
}

} // namespace
} // namespace Kelvo::test
