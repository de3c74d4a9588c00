// The combination-lock objects: presses counted against the order, a hidden
// mistake that shows only at the end of an attempt, the held-item block,
// the hint answers and the object hopping onto the next symbol.
#include "minigames/library/collection_a/SequenceObjects.h"

#include "game/objects/CommentPresets.h"
#include "logic/actions/CommentTargets.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class SymbolOrder : public MinigameTest
{
protected:
    template <class T>
    std::shared_ptr<T> MakeLock(const std::string& name, int symbols)
    {
        auto lock = Make<T>(name, m_Scene);
        ListActions(lock, {"OnCorrectSymbolPressed", "OnSequenceReset", "OnSequenceSolved"});
        for (int i = 0; i < symbols; ++i) {
            auto symbol = Make<CPanel>(name + "Symbol" + std::to_string(i), m_Scene);
            symbol->SetPosition(vec2(10.0f * static_cast<float>(i + 1), 5.0f));
            m_Symbols.push_back(symbol);
        }
        return lock;
    }
    std::shared_ptr<CSequenceObject> MakeSlotLock(int symbols, bool resetAfterMistake)
    {
        auto lock = MakeLock<CSequenceObject>("Lock", symbols);
        for (int i = 0; i < symbols; ++i)
            Refer(lock, "Symbol " + std::to_string(i), m_Symbols[static_cast<size_t>(i)]);
        SetLibraryField(lock, "Symbol count", std::to_string(symbols));
        SetLibraryField(lock, "Reset After Mistake", resetAfterMistake ? "1" : "0");
        lock->OnLoad();
        TakeMinigameLog();
        return lock;
    }
    std::shared_ptr<CSequenceObject2> MakeListLock(int symbols)
    {
        auto lock = MakeLock<CSequenceObject2>("Lock2", symbols);
        for (const auto& symbol : m_Symbols)
            AppendLibraryReference(lock, "symbols", symbol);
        lock->OnLoad();
        TakeMinigameLog();
        return lock;
    }
    void Press(size_t symbol) { m_Symbols[symbol]->OnClick(CLICK_LEFT, vec2{}); }

    std::vector<std::shared_ptr<CPanel>> m_Symbols;
};

TEST_F(SymbolOrder, AHiddenMistakeTurnsTheCompletingPressIntoAReset)
{
    auto lock = MakeSlotLock(4, false);
    Press(0);
    Press(3);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolPressed", "OnCorrectSymbolPressed"}))
        << "the wrong second press looks right";
    EXPECT_TRUE(lock->IsFailed());
    Press(2);
    Press(3);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolPressed", "OnCorrectSymbolPressed", "OnSequenceReset"}));
    EXPECT_EQ(lock->GetCurrentSymbol(), 0);
    EXPECT_FALSE(lock->IsFailed());
    EXPECT_FALSE(lock->IsResolved());
}

TEST_F(SymbolOrder, WrongPressesResetAtOnceWhenAskedOrAtTheLastPosition)
{
    auto resetting = MakeSlotLock(3, true);
    Press(0);
    Press(2);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolPressed", "OnSequenceReset"}));
    EXPECT_EQ(resetting->GetCurrentSymbol(), 0);

    StartOver();
    m_Symbols.clear();
    auto lenient = MakeSlotLock(3, false);
    Press(0);
    Press(1);
    Press(0);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolPressed", "OnCorrectSymbolPressed", "OnSequenceReset"}))
        << "a wrong last press resets at once";
}

TEST_F(SymbolOrder, TheRightOrderSolvesOnceAndLaterPressesAreIgnored)
{
    auto lock = MakeSlotLock(2, true);
    Press(0);
    Press(1);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolPressed", "OnCorrectSymbolPressed", "OnSequenceSolved"}));
    EXPECT_TRUE(lock->IsResolved());
    Press(0);
    EXPECT_TRUE(TakeMinigameLog().empty());
    EXPECT_FALSE(lock->IsUseAvailable());
}

TEST_F(SymbolOrder, AResetDuringAFailedAttemptKeepsTheMistake)
{
    auto lock = MakeSlotLock(2, false);
    Press(1);
    lock->ResetSequence();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolPressed", "OnSequenceReset"}));
    Press(0);
    Press(1);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolPressed", "OnCorrectSymbolPressed", "OnSequenceReset"}));
    EXPECT_FALSE(lock->IsResolved());
}

TEST_F(SymbolOrder, AHeldItemBlocksOnlyTheSlotLock)
{
    auto slots = MakeSlotLock(2, true);
    auto list = MakeListLock(0); // over the slot lock's two symbols
    m_Inventory->m_Held = Make<CHierarchyObject>("Item");
    Press(0);
    EXPECT_EQ(slots->GetCurrentSymbol(), 0);
    EXPECT_EQ(list->GetCurrentSymbol(), 1u) << "the list lock counts the press";
}

TEST_F(SymbolOrder, TheListLockSolvesOnceAfterItsSymbolsAndResetsAtAMistake)
{
    auto lock = MakeListLock(3);
    Press(0);
    Press(0);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolPressed", "OnSequenceReset"}));
    for (size_t i = 0; i < 3; ++i)
        Press(i);
    EXPECT_EQ(MinigameLogOf("OnSequenceSolved"), Log{"OnSequenceSolved"});
    TakeMinigameLog();
    Press(0);
    EXPECT_TRUE(TakeMinigameLog().empty());
    EXPECT_EQ(lock->GetCurrentSymbol(), 3u);
}

TEST_F(SymbolOrder, TheObjectHopsOntoTheNextSymbolUnlessAHintTargetHoldsIt)
{
    auto lock = MakeSlotLock(3, true);
    EXPECT_EQ(lock->GetGlobalPosition(), m_Symbols[0]->GetGlobalPosition()) << "placed at load";
    Press(0);
    EXPECT_EQ(lock->GetGlobalPosition(), m_Symbols[1]->GetGlobalPosition());

    auto target = Make<CPanel>("Target", m_Scene);
    target->SetPosition(vec2(300.0f, 200.0f));
    Refer(lock, "Hint target", target);
    Press(1);
    EXPECT_EQ(lock->GetGlobalPosition(), vec2(300.0f, 200.0f));
}

TEST_F(SymbolOrder, HintAnswersFollowTheFields)
{
    auto lock = MakeSlotLock(2, true);
    SetLibraryField(lock, "Hint text", "Press the moons");
    EXPECT_FALSE(lock->IsUseAvailable());
    lock->SetCanShowHint();
    EXPECT_TRUE(lock->IsUseAvailable());
    EXPECT_EQ(lock->GetActionHintText(), "Press the moons");

    std::vector<std::string> keys;
    EXPECT_TRUE(lock->CollectTextKeys("Hint text", 1, keys));
    EXPECT_EQ(keys, std::vector<std::string>{"BlackBar_CE"});
    auto list = MakeListLock(1);
    keys.clear();
    EXPECT_TRUE(list->CollectTextKeys("Hint text", 0, keys));
    EXPECT_EQ(keys, std::vector<std::string>{"BlackBar_SE"});
}

TEST_F(SymbolOrder, ADroppedItemPressesTheNextSymbol)
{
    auto lock = MakeSlotLock(2, true);
    lock->OnItemDropped(nullptr);
    EXPECT_EQ(lock->GetCurrentSymbol(), 1);
    EXPECT_EQ(MinigameLogOf("OnCorrectSymbolPressed"), Log{"OnCorrectSymbolPressed"});
}

// Played as the player meets it: symbols clicked through the input queue in
// a map written and read back, with a save in the middle of an attempt that
// holds a hidden mistake.
class SymbolOrderPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto lock = Make<CSequenceObject>("Lock", m_Scene);
        ASSERT_TRUE(lock);
        ListActions(lock, {"OnCorrectSymbolPressed", "OnSequenceReset", "OnSequenceSolved"});
        for (int i = 0; i < 3; ++i) {
            auto symbol = Make<CPanel>("Symbol" + std::to_string(i), m_Scene);
            symbol->SetPosition(At(i) - vec2(20.0f, 20.0f));
            symbol->SetWidth(40.0f);
            symbol->SetHeight(40.0f);
            Refer(lock, "Symbol " + std::to_string(i), symbol);
        }
        SetLibraryField(lock, "Symbol count", "3");
        SetLibraryField(lock, "Reset After Mistake", "0");
        // Drawn under the symbols: the hint marker never takes their clicks.
        while (lock->MoveUpInParent()) {
        }
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Lock = Find<CSequenceObject>("Scene.Lock");
        ASSERT_TRUE(m_Lock);
        TakeMinigameLog();
    }
    static vec2 At(int symbol) { return {100.0f + 100.0f * static_cast<float>(symbol), 300.0f}; }

    std::shared_ptr<CSequenceObject> m_Lock;
};

TEST_F(SymbolOrderPlay, AHiddenMistakeSavedMidAttemptStillTurnsTheLastPressIntoAReset)
{
    Click(At(0));
    Click(At(0));
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnCorrectSymbolPressed", "OnCorrectSymbolPressed"}));
    TakeMinigameLog();

    SaveAndLoad();
    Enter();
    m_Lock = Find<CSequenceObject>("Scene.Lock");
    EXPECT_EQ(m_Lock->GetGlobalPosition(), Find<CPanel>("Scene.Symbol2")->GetGlobalPosition()) << "on the next symbol";
    Click(At(2));
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnCorrectSymbolPressed", "OnSequenceReset"})) << "one press, one answer";
    TakeMinigameLog();
    for (int i = 0; i < 3; ++i)
        Click(At(i));
    EXPECT_EQ(MinigameLogOf("OnSequenceSolved"), Log{"OnSequenceSolved"});
}

} // namespace
} // namespace Kelvo::test
