// The vending machine: a shelf moved by a sent "left" or "right" drags its
// neighbours by their multiples, every move raises "On Slide" and tests the
// code, the skip selects the sequence's slots and the minigame's own
// commands reset the shelves to their middle slots.
#include "minigames/library/collection_a/VendingMachineMinigame.h"

#include "core/reflection/Property.h"
#include "logic/actions/CallActions.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kVendingSlotPitch = 50.0f;

class VendingMachine : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Machine = Make<CVendingMachineMinigame>("Machine", m_Scene);
        ASSERT_TRUE(m_Machine);
        ListActions(m_Machine, {"On Slide", "OnFinished"});
    }
    // Shelves of the slot counts, loaded in order; each with a pointer and
    // a sending action per command.
    void MakeShelves(const std::vector<int>& slotCounts)
    {
        for (size_t s = 0; s < slotCounts.size(); ++s) {
            auto shelf = Make<CVendingMachineShelf>("Shelf" + std::to_string(s), m_Machine);
            for (int i = 0; i < slotCounts[s]; ++i) {
                auto slot = Make<CPanel>("Slot" + std::to_string(i), shelf);
                auto normal = Make<CPanel>("Normal", slot);
                auto lit = Make<CPanel>("Lit", slot);
                normal->SetPosition(vec2(kVendingSlotPitch * static_cast<float>(i), 0.0f));
                lit->SetPosition(vec2(kVendingSlotPitch * static_cast<float>(i), 0.0f));
            }
            auto pointer = Make<CPanel>("Pointer", shelf);
            pointer->SetPosition(vec2(-1.0f, 7.0f));
            m_Pointers.push_back(pointer);
            m_Shelves.push_back(shelf);
        }
        for (const auto& shelf : m_Shelves)
            shelf->OnLoad();
    }
    std::shared_ptr<CSendValueAction> Sender(const std::shared_ptr<CHierarchyObject>& target, const std::string& value)
    {
        auto send = std::dynamic_pointer_cast<CSendValueAction>(MakeNamed("CSendValueAction", "Send"));
        EXPECT_TRUE(send);
        Refer(send, "Target", target);
        send->FindProperty("Value", "")->SetString(value);
        return send;
    }
    void Send(const std::shared_ptr<CHierarchyObject>& target, const std::string& value)
    {
        Sender(target, value)->Execute();
    }
    void Start()
    {
        m_Machine->StartMinigame();
        ASSERT_TRUE(m_Machine->IsActive());
        TakeMinigameLog();
    }
    std::vector<int> Slots() const
    {
        std::vector<int> slots;
        for (const auto& shelf : m_Shelves)
            slots.push_back(shelf->GetCurrentSlot());
        return slots;
    }

    std::shared_ptr<CVendingMachineMinigame> m_Machine;
    std::vector<std::shared_ptr<CVendingMachineShelf>> m_Shelves;
    std::vector<std::shared_ptr<CPanel>> m_Pointers;
};

TEST_F(VendingMachine, ShelvesStartInTheMiddleWithTheirPointerAboveIt)
{
    MakeShelves({5, 4, 0});
    EXPECT_EQ(Slots(), (std::vector<int>{2, 2, 0}));
    EXPECT_EQ(m_Pointers[0]->GetPosition().x, 2 * kVendingSlotPitch);
    EXPECT_EQ(m_Pointers[0]->GetPosition().y, 7.0f);
    EXPECT_EQ(m_Pointers[2]->GetPosition().x, -1.0f) << "no slot to point at";
    EXPECT_EQ(m_Machine->GetCode(), "220");
}

TEST_F(VendingMachine, RightOnTheSecondShelfMovesItsNeighboursAndFinishesOnce)
{
    MakeShelves({5, 5, 5, 5});
    SetLibraryField(m_Machine, "Sequence", "1342");
    Start();
    Send(m_Shelves[1], "right");
    EXPECT_EQ(Slots(), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(m_Pointers[1]->GetPosition().x, 3 * kVendingSlotPitch);
    EXPECT_EQ(MinigameLogOf("On Slide"), Log{"On Slide"});
    EXPECT_TRUE(m_Machine->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    Send(m_Shelves[1], "left");
    EXPECT_EQ(Slots(), (std::vector<int>{1, 3, 4, 2})) << "a finished machine takes no moves";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(VendingMachine, TheEndShelvesMoveOnlyTheirOneNeighbourAndStepsWrap)
{
    MakeShelves({5, 5, 5, 5});
    Start();
    Send(m_Shelves[0], "left");
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 2, 2})) << "the second follows by -2";
    Send(m_Shelves[3], "left");
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 3, 1})) << "the third follows by +1";
    Send(m_Shelves[3], "right");
    Send(m_Shelves[3], "right");
    Send(m_Shelves[3], "right");
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 0, 4})) << "3 - 3 wraps past 0";
    Send(m_Shelves[2], "right");
    EXPECT_EQ(Slots(), (std::vector<int>{1, 4, 1, 1})) << "0 - 1 wraps to 4, 4 + 2 to 1";
}

TEST_F(VendingMachine, OtherTextsAndAnInactiveMachineMoveNothing)
{
    MakeShelves({5, 5});
    Send(m_Shelves[0], "right");
    EXPECT_EQ(Slots(), (std::vector<int>{2, 2})) << "not started";
    Start();
    for (const char* text : {"Right", "up", "", "reset"})
        Send(m_Shelves[0], text);
    EXPECT_EQ(Slots(), (std::vector<int>{2, 2}));
    EXPECT_TRUE(MinigameLogOf("On Slide").empty());

    auto alone = Make<CVendingMachineShelf>("Alone", m_Scene);
    Make<CPanel>("Normal", Make<CPanel>("Slot0", alone));
    alone->OnLoad();
    EXPECT_FALSE(alone->GetOwner());
    EXPECT_EQ(alone->GetSlotCount(), 0u) << "a slot needs both looks";
    Send(alone, "right");
    EXPECT_EQ(alone->GetCurrentSlot(), 0);
}

TEST_F(VendingMachine, TwoDigitSlotsEnterTheCodeAsTwoCharacters)
{
    MakeShelves({12, 3});
    SetLibraryField(m_Machine, "Sequence", "72");
    SetLibraryField(m_Machine, "Low Shift", "1");
    Start();
    Send(m_Shelves[0], "right");
    EXPECT_EQ(m_Machine->GetCode(), "72") << "slot 7, then slot 2";
    EXPECT_TRUE(m_Machine->IsFinished());
}

TEST_F(VendingMachine, ResetAndSkipSelectTheirSlots)
{
    MakeShelves({5, 5, 5, 5, 5});
    Start();
    Send(m_Shelves[2], "right");
    Send(m_Machine, "reset");
    EXPECT_EQ(Slots(), (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(m_Pointers[1]->GetPosition().x, 2 * kVendingSlotPitch);
    Send(m_Machine, "launch");
    EXPECT_EQ(Slots(), (std::vector<int>{2, 2, 2, 2, 2}));
    m_Machine->SkipMinigame();
    EXPECT_EQ(Slots(), (std::vector<int>{0, 0, 0, 0, 2})) << "\"0000\" names the first four";
    EXPECT_TRUE(m_Machine->IsFinished());
}

// Played as the player meets it: buttons of the scene send the commands
// when clicked through the input queue; the room is left, the game saved and
// loaded, and play goes on with the shelves where they were.
class VendingMachinePlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto machine = Make<CVendingMachineMinigame>("Machine", m_Scene);
        ASSERT_TRUE(machine);
        ListActions(machine, {"OnFinished"});
        SetLibraryField(machine, "Sequence", "222");
        for (int s = 0; s < 3; ++s) {
            auto shelf = Make<CVendingMachineShelf>("Shelf" + std::to_string(s), machine);
            for (int i = 0; i < 3; ++i) {
                auto slot = Make<CPanel>("Slot" + std::to_string(i), shelf);
                auto normal = Make<CPanel>("Normal", slot);
                auto lit = Make<CPanel>("Lit", slot);
                normal->SetPosition(vec2(kVendingSlotPitch * static_cast<float>(i), 0.0f));
                lit->SetPosition(vec2(kVendingSlotPitch * static_cast<float>(i), 0.0f));
                // Authored dark: a look shows once a selection lights it.
                lit->SetVisible(false);
            }
            Make<CPanel>("Pointer", shelf);
            // The shelf's "right" button, below the board.
            auto button = Make<CPanel>("Right" + std::to_string(s), m_Scene);
            button->SetPosition(ButtonAt(s) - vec2(20.0f, 20.0f));
            button->SetWidth(40.0f);
            button->SetHeight(40.0f);
            auto send = std::dynamic_pointer_cast<CSendValueAction>(MakeNamed("CSendValueAction", "OnClick_Send", button));
            ASSERT_TRUE(send);
            Refer(send, "Target", shelf);
            send->FindProperty("Value", "")->SetString("right");
        }
        WireRoom(machine);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindAgain();
        ASSERT_TRUE(m_Machine && m_Machine->IsActive());
    }
    void FindAgain()
    {
        m_Machine = Find<CVendingMachineMinigame>("Scene.Machine");
        m_Shelves.clear();
        for (int s = 0; s < 3; ++s)
            m_Shelves.push_back(Find<CVendingMachineShelf>("Scene.Machine.Shelf" + std::to_string(s)));
    }
    static vec2 ButtonAt(int shelf) { return {100.0f + 100.0f * static_cast<float>(shelf), 500.0f}; }
    std::vector<bool> LitLooks(int shelf) const
    {
        std::vector<bool> lit;
        for (int i = 0; i < 3; ++i)
            lit.push_back(Find<CPanel>("Scene.Machine.Shelf" + std::to_string(shelf) + ".Slot" + std::to_string(i) + ".Lit")
                              ->IsVisibleInTree());
        return lit;
    }

    std::shared_ptr<CVendingMachineMinigame> m_Machine;
    std::vector<std::shared_ptr<CVendingMachineShelf>> m_Shelves;
};

TEST_F(VendingMachinePlay, ShelvesMovedBeforeASaveStayWhereTheyWereAfterTheLoad)
{
    ASSERT_EQ(m_Machine->GetCode(), "111");
    Click(ButtonAt(0));
    Frames(60);
    ASSERT_EQ(m_Machine->GetCode(), "201") << "the second shelf follows by two";

    Leave();
    SaveAndLoad();
    Enter();
    FindAgain();
    ASSERT_TRUE(m_Machine->IsActive());
    EXPECT_EQ(m_Machine->GetCode(), "201");
    EXPECT_EQ(Find<CPanel>("Scene.Machine.Shelf1.Pointer")->GetPosition().x, 0.0f) << "above the selected slot";

    Click(ButtonAt(2));
    Frames(60);
    EXPECT_EQ(m_Machine->GetCode(), "222");
    EXPECT_TRUE(m_Machine->IsFinished());
    EXPECT_EQ(LitLooks(1), (std::vector<bool>{false, false, true})) << "one slot lit per shelf";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Three shelves of three slots in a cabinet with a "right" button each,
// the code "222" to reach from "111": the first shelf's button brings the
// second along by two, and the third shelf's then enters the code.
const bool kVendingMachinePlayed = AddBoardPlay({
    "VendingMachine",
    [](BoardPlayTest& t) {
        auto cabinet = t.Placed<CWidget>("Cabinet", t.Scene(), {80.0f, 80.0f}, {400.0f, 400.0f});
        auto machine = t.Placed<CVendingMachineMinigame>("Machine", cabinet, {20.0f, 20.0f}, {200.0f, 200.0f});
        t.ListActions(machine, {"OnFinished"});
        SetLibraryField(machine, "Sequence", "222");
        for (int s = 0; s < 3; ++s) {
            auto shelf = t.Make<CVendingMachineShelf>("Shelf" + std::to_string(s), machine);
            shelf->SetPosition({0.0f, 60.0f * static_cast<float>(s)});
            for (int i = 0; i < 3; ++i) {
                auto slot = t.Make<CPanel>("Slot" + std::to_string(i), shelf);
                auto normal = t.Make<CPanel>("Normal", slot);
                auto lit = t.Make<CPanel>("Lit", slot);
                normal->SetPosition(vec2(kVendingSlotPitch * static_cast<float>(i), 0.0f));
                lit->SetPosition(vec2(kVendingSlotPitch * static_cast<float>(i), 0.0f));
                lit->SetVisible(false);
                for (const auto& look : {slot, normal, lit})
                    look->SetNoInput(true);
            }
            t.Make<CPanel>("Pointer", shelf)->SetNoInput(true);
            t.SendButton("Right" + std::to_string(s), cabinet, {60.0f + 80.0f * static_cast<float>(s), 300.0f},
                         {40.0f, 40.0f}, shelf, "right");
        }
        t.WireRoom(machine);
    },
    {"Scene.Cabinet", "Scene.Cabinet.Machine"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Cabinet.Right0"),
            Kelvo::Test::Wait(60, "the shelves slide"),
            {"the second shelf followed by two",
             [&t] {
                 auto machine = t.At<CVendingMachineMinigame>("Scene.Cabinet.Machine");
                 EXPECT_EQ(machine->GetCode(), "201");
                 EXPECT_FALSE(machine->IsFinished());
             }},
            BoardPlayTest::ClickStep(t, "Scene.Cabinet.Right2"),
            Kelvo::Test::Wait(60, "the shelves slide"),
        };
    },
    [](BoardPlayTest& t) {
        auto machine = t.At<CVendingMachineMinigame>("Scene.Cabinet.Machine");
        EXPECT_EQ(machine->GetCode(), "222");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.At<CPanel>("Scene.Cabinet.Machine.Shelf1.Slot" + std::to_string(i) + ".Lit")->IsVisibleInTree(),
                      i == 2)
                << "one slot lit per shelf";
        EXPECT_TRUE(machine->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
