#include "game/items/MovablePanel.h"
#include "game/items/SlotBase.h"

#include "game/objects/ObjectFlightAction.h"
#include "tests/game/items/ItemsTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class MovablePanelTest : public ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        m_Panel = Make<CMovablePanel>("Panel", "CMovablePanel");
        m_Panel->SetPosition({10.0f, 10.0f});
    }
    void Arrive()
    {
        for (int frame = 0; frame < 200 && m_Panel->IsMoving(); ++frame)
            Step(0.1f);
    }

    std::shared_ptr<CMovablePanel> m_Panel;
};

TEST_F(MovablePanelTest, RelativeMovesInARowAddUp)
{
    std::shared_ptr<CObjectFlightAction> mover = m_Panel->MoveTo({100.0f, 0.0f}, 100.0f, true);
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->GetName(), "____SLOT_FLIGHT_ACTION");
    EXPECT_EQ(mover->GetParent(), m_Panel);
    Step(0.5f);
    EXPECT_NEAR(m_Panel->GetPosition().x, 60.0f, 1e-3f);
    EXPECT_EQ(m_Panel->MoveTo({0.0f, 100.0f}, 100.0f, true), mover) << "the running flight is retargeted";
    EXPECT_EQ(m_Panel->GetTargetPosition(), (vec2{110.0f, 110.0f}));
    Step(0.5f);
    EXPECT_EQ(m_Panel->GetTargetPosition(), (vec2{110.0f, 110.0f})) << "while moving, the target";
    Arrive();
    EXPECT_FALSE(m_Panel->IsMoving());
    EXPECT_EQ(m_Panel->GetPosition(), (vec2{110.0f, 110.0f}));
    EXPECT_FALSE(m_Panel->FindChild("____SLOT_FLIGHT_ACTION")) << "the flight removed itself";
    m_Panel->SetPosition({1.0f, 2.0f});
    EXPECT_EQ(m_Panel->GetTargetPosition(), (vec2{1.0f, 2.0f})) << "at rest, the position";
}

TEST_F(MovablePanelTest, AnAbsoluteMoveGoesToThePointInItsParent)
{
    auto frame = Make<CHierarchyObject2D>("Frame", "CHierarchyObject2D");
    frame->SetPosition({500.0f, 500.0f});
    ASSERT_TRUE(m_Map->MoveObject(m_Panel, frame, false));
    m_Panel->MoveTo({20.0f, 30.0f}, 1000.0f, false);
    Arrive();
    EXPECT_EQ(m_Panel->GetPosition(), (vec2{20.0f, 30.0f}));
}

TEST_F(MovablePanelTest, OutsideAMapAPanelCannotMove)
{
    m_Map->RemoveObject(m_Panel);
    EXPECT_FALSE(m_Panel->MoveTo({5.0f, 5.0f}, 10.0f, true));
    EXPECT_FALSE(m_Panel->IsMoving());
    EXPECT_EQ(m_Panel->GetTargetPosition(), (vec2{10.0f, 10.0f}));
}

TEST_F(MovablePanelTest, AGameSavedDuringASlideFinishesTheSlideWhenLoaded)
{
    m_Panel->MoveTo({100.0f, 0.0f}, 100.0f, true);
    Step(0.5f);
    const std::vector<uint8_t> bytes = WriteMapForm(*m_Map, EMapForm::Compiled);
    m_Map->Clear();
    std::shared_ptr<CHierarchy> loaded = ReadMapForm(bytes, EMapForm::Compiled);
    auto panel = std::dynamic_pointer_cast<CMovablePanel>(loaded->FindObjectByPath("Panel"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsMoving());
    EXPECT_EQ(panel->GetTargetPosition(), (vec2{110.0f, 10.0f}));
    panel->MoveTo({0.0f, 50.0f}, 100.0f, true);
    EXPECT_EQ(panel->GetChildCount(), 1) << "the loaded flight is the one retargeted";
    for (int frame = 0; frame < 100 && panel->IsMoving(); ++frame)
        loaded->Update(0.1f);
    EXPECT_EQ(panel->GetPosition(), (vec2{110.0f, 60.0f}));
    loaded->Clear();
}

class SlotBaseTest : public ItemsFixture
{
protected:
    std::shared_ptr<CInventoryBase> MakeBar(const std::string& name)
    {
        return Make<CInventoryBase>(name, "CInventoryBase");
    }
};

TEST_F(SlotBaseTest, ASlotJoinsTheNearestBarAboveItAndMovesWithItsParent)
{
    auto first = MakeBar("First");
    auto second = MakeBar("Second");
    auto firstWindow = Make<CPanel>("Window", "CPanel", first);
    auto secondWindow = Make<CPanel>("Window", "CPanel", second);
    auto slot = Make<CSlotBase>("Slot", "CSlotBase", firstWindow);
    EXPECT_EQ(slot->GetOwner(), first);
    EXPECT_EQ(first->GetSlots(), std::vector<std::shared_ptr<CSlotBase>>{slot});

    ASSERT_TRUE(m_Map->MoveObject(slot, secondWindow, false));
    EXPECT_TRUE(first->GetSlots().empty());
    EXPECT_EQ(second->GetSlots(), std::vector<std::shared_ptr<CSlotBase>>{slot});
    EXPECT_EQ(slot->GetOwner(), second);

    ASSERT_TRUE(m_Map->MoveObject(slot, m_Probe, false));
    EXPECT_TRUE(second->GetSlots().empty());
    EXPECT_FALSE(slot->GetOwner()) << "no bar above it";
    EXPECT_FALSE(slot->HasItem());
}

TEST_F(SlotBaseTest, ActivationMakesTheDisplayPanelOnceAndNeverInAToolsMap)
{
    auto slot = Make<CSlotBase>("Slot", "CSlotBase");
    slot->SetWidth(60.0f);
    slot->SetHeight(40.0f);
    EXPECT_FALSE(slot->GetDisplayPanel());
    m_Map->Activate();
    std::shared_ptr<CPanel> panel = slot->GetDisplayPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetName(), "__Slot_Display_Panel");
    EXPECT_EQ(panel->GetParent(), slot);
    EXPECT_FLOAT_EQ(panel->GetWidth(), 60.0f);
    EXPECT_FLOAT_EQ(panel->GetHeight(), 40.0f);
    EXPECT_EQ(panel->GetPivot(), (vec2{30.0f, 20.0f}));
    EXPECT_EQ(panel->GetPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_TRUE(panel->IsNoInput());
    EXPECT_EQ(panel->GetAlphaBlendMode(), 1);
    m_Map->Deactivate();
    m_Map->Activate();
    EXPECT_EQ(slot->GetChildCount(), 1);

    auto tools = CHierarchy::Create(true);
    auto toolSlot = std::dynamic_pointer_cast<CSlotBase>(tools->CreateObjectEx("Slot", "CSlotBase", nullptr));
    tools->Activate();
    EXPECT_EQ(toolSlot->GetChildCount(), 0);
    tools->Clear();
}

TEST_F(SlotBaseTest, TheDisplayPanelShowsAPictureAndHidesWithoutOne)
{
    auto slot = Make<CSlotBase>("Slot", "CSlotBase");
    slot->SetDisplayImage("icon.png");
    m_Map->Activate();
    std::shared_ptr<CPanel> panel = slot->GetDisplayPanel();
    ASSERT_TRUE(panel);
    slot->SetDisplayImage("icon.png");
    EXPECT_TRUE(panel->IsVisibleFlagSet());
    EXPECT_EQ(panel->GetTextureName(), "icon.png");
    EXPECT_EQ(panel->GetPivot(), (vec2{panel->GetWidth() / 2.0f, panel->GetHeight() / 2.0f}));
    slot->SetDisplayImage("");
    EXPECT_FALSE(panel->IsVisibleFlagSet());
    EXPECT_EQ(panel->GetTextureName(), "");
}

} // namespace
} // namespace Kelvo::Test
