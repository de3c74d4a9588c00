#include "game/items/InventoryBase.h"

#include "tests/game/items/ItemsTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo::Test {
namespace {

// Slots 80 wide in a window 410 wide: five stand wholly in view. A slot's
// pivot is its centre, where its position puts it.
class SlotStripTest : public InventoryFixture
{
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        m_Window = Make<CPanel>("Window", "CPanel", m_Bar);
        m_Window->SetWidth(410.0f);
        m_Window->SetHeight(100.0f);
        Refer(m_Bar, "Slots panel", m_Window);
    }
    std::shared_ptr<CItemsTestSlot> MakeSlot(const std::string& name, float x, float width = 80.0f)
    {
        auto slot = Make<CItemsTestSlot>(name, "CItemsTestSlot", m_Window);
        slot->SetWidth(width);
        slot->SetHeight(80.0f);
        slot->SetPivot({width / 2.0f, 40.0f});
        slot->SetPosition({x, 40.0f});
        return slot;
    }
    // One authored slot grown to the full strip.
    void Grow()
    {
        MakeSlot("Slot", 40.0f);
        m_Map->Activate();
        Step(0.0f);
    }
    std::shared_ptr<CItemsTestSlot> Slot(size_t index)
    {
        return std::dynamic_pointer_cast<CItemsTestSlot>(m_Bar->GetSlots().at(index));
    }
    void Fill(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            Slot(i)->m_Full = true;
    }
    // Frames of 0.05 s until the strip stands still; at most the given seconds.
    void Rest(float seconds = 10.0f)
    {
        Step(0.05f);
        for (float spent = 0.05f; spent < seconds && m_Bar->AreSlotsMoving(); spent += 0.05f)
            Step(0.05f);
    }
    float X(size_t index) { return Slot(index)->GetPosition().x; }
    int VisibleSlots()
    {
        int visible = 0;
        for (const auto& slot : m_Bar->GetSlots())
            visible += slot->IsVisibleInTree() ? 1 : 0;
        return visible;
    }

    std::shared_ptr<CPanel> m_Window;
};

TEST_F(SlotStripTest, OneAuthoredSlotGrowsToTwentyPlacedItsWidthApart)
{
    MakeSlot("Slot", 0.0f, 64.0f);
    m_Map->Activate();
    EXPECT_EQ(m_Bar->GetSlotsOffset(), (vec2{64.0f, 0.0f}));
    ASSERT_EQ(m_Bar->GetSlots().size(), 20u);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ(X(i), 64.0f * static_cast<float>(i)) << i;
    EXPECT_EQ(Slot(1)->GetName(), "__INV_SLOT_2_");
    EXPECT_EQ(Slot(19)->GetName(), "__INV_SLOT_20_");
    std::shared_ptr<CSlotBase> ref = m_Bar->GetRefSlot();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->GetName(), "__INV_REF_SLOT__");
    EXPECT_EQ(m_Window->GetChild(0), ref) << "the template goes first among its siblings";
}

TEST_F(SlotStripTest, TwoAuthoredSlotsGiveTheStepAndTheTemplateWaitsOutsideTheList)
{
    MakeSlot("A", 40.0f);
    MakeSlot("B", 120.0f);
    m_Map->Activate();
    EXPECT_EQ(m_Bar->GetSlotsOffset(), (vec2{80.0f, 0.0f}));
    std::shared_ptr<CSlotBase> ref = m_Bar->GetRefSlot();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->GetPosition(), (vec2{10000.0f, 10000.0f}));
    ASSERT_EQ(m_Bar->GetSlots().size(), 20u);
    for (const auto& slot : m_Bar->GetSlots())
        EXPECT_NE(slot, ref);
    EXPECT_EQ(Slot(2)->GetName(), "__INV_SLOT_3_");
    EXPECT_FLOAT_EQ(X(2), 200.0f);
    EXPECT_FLOAT_EQ(X(19), 40.0f + 19.0f * 80.0f);
}

TEST_F(SlotStripTest, TheStripIsSetUpOnceAndNeverInAToolsMap)
{
    MakeSlot("Slot", 40.0f);
    m_Map->Activate();
    m_Map->Deactivate();
    m_Map->Activate();
    EXPECT_EQ(m_Bar->GetSlots().size(), 20u);

    auto tools = CHierarchy::Create(true);
    auto bar = std::dynamic_pointer_cast<CInventoryBase>(tools->CreateObjectEx("Bar", "CInventoryBase", nullptr));
    tools->CreateObjectEx("Slot", "CItemsTestSlot", bar);
    tools->Activate();
    EXPECT_EQ(bar->GetSlots().size(), 1u);
    EXPECT_FALSE(bar->GetRefSlot());
    tools->Clear();
}

TEST_F(SlotStripTest, OnlySlotsWhollyInTheWindowShowAtRest)
{
    Grow();
    EXPECT_EQ(VisibleSlots(), 5);
    EXPECT_TRUE(Slot(4)->IsVisibleInTree());
    EXPECT_FALSE(Slot(5)->IsVisibleInTree());
    EXPECT_TRUE(m_Bar->IsSlotInView(Slot(5), false));
    EXPECT_FALSE(m_Bar->IsSlotInView(Slot(6), false));
}

TEST_F(SlotStripTest, ASlideMovesTheStripOneStepIn0Point8SecondsAndShowsPartlyVisibleSlotsMeanwhile)
{
    Grow();
    Fill(8);
    ASSERT_TRUE(m_Bar->CanSlideForward());
    m_Bar->SlideForward();
    EXPECT_TRUE(m_Bar->IsMoving()) << "a slide opens the bar";
    EXPECT_TRUE(m_Bar->IsCountingDown());
    EXPECT_EQ(Slot(0)->GetTargetPosition(), (vec2{-40.0f, 40.0f}));
    Step(0.05f, 15);
    EXPECT_TRUE(m_Bar->AreSlotsMoving());
    EXPECT_NEAR(X(0), -35.0f, 1e-3f);
    EXPECT_EQ(VisibleSlots(), 7) << "partly visible slots show while the strip moves";
    Step(0.05f, 2);
    EXPECT_FALSE(m_Bar->AreSlotsMoving());
    EXPECT_FLOAT_EQ(X(0), -40.0f);
    EXPECT_FLOAT_EQ(X(19), 40.0f + 19.0f * 80.0f - 80.0f);
    Step(0.0f);
    EXPECT_EQ(VisibleSlots(), 5);
}

TEST_F(SlotStripTest, RequestsDuringASlideWaitInAQueueOfTen)
{
    Grow();
    Fill(20);
    m_Bar->SlideForward();
    for (int i = 0; i < 11; ++i)
        m_Bar->SlideForward();
    EXPECT_EQ(m_Bar->GetQueuedSlides(), 10u);
    // The frame that ends a slide starts the oldest waiting one.
    Step(0.05f, 17);
    EXPECT_FLOAT_EQ(X(0), -40.0f);
    EXPECT_EQ(m_Bar->GetQueuedSlides(), 9u);
    EXPECT_TRUE(m_Bar->AreSlotsMoving());
    Rest();
    EXPECT_EQ(m_Bar->GetQueuedSlides(), 0u);
    EXPECT_FLOAT_EQ(X(0), 40.0f - 880.0f) << "the first slide and the ten that waited";
}

TEST_F(SlotStripTest, ForwardSlidesStopWhereTheLastOccupiedSlotIsInView)
{
    Grow();
    Fill(5);
    EXPECT_FALSE(m_Bar->CanSlideForward()) << "slot 4 ends at 360 + 40, inside 410";
    Slot(5)->m_Full = true;
    EXPECT_TRUE(m_Bar->CanSlideForward());
    EXPECT_FALSE(m_Bar->CanSlideBackward());
    m_Bar->SlideForward();
    EXPECT_FALSE(m_Bar->CanSlideForward()) << "not while the strip moves";
    Rest();
    EXPECT_TRUE(m_Bar->CanSlideBackward());
    EXPECT_FALSE(m_Bar->CanSlideForward());
}

TEST_F(SlotStripTest, TheSlideButtonsShowWhileTheirSlideIsPossible)
{
    auto left = Make<CWidget>("Left", "CWidget");
    auto right = Make<CWidget>("Right", "CWidget");
    Refer(m_Bar, "Slide Left Button", left);
    Refer(m_Bar, "Slide Right Button", right);
    Grow();
    EXPECT_FALSE(left->IsVisibleFlagSet());
    EXPECT_FALSE(right->IsVisibleFlagSet());
    Fill(10);
    Step(0.0f);
    EXPECT_TRUE(left->IsVisibleFlagSet());
    m_Bar->SlideForward();
    Step(0.05f);
    EXPECT_FALSE(left->IsVisibleFlagSet());
    Rest();
    Step(0.0f);
    EXPECT_TRUE(left->IsVisibleFlagSet());
    EXPECT_TRUE(right->IsVisibleFlagSet());
}

TEST_F(SlotStripTest, AnEmptyVisibleEndPullsTheStripBackStepByStep)
{
    Grow();
    Fill(3);
    m_Bar->PlaceSlotsForward(0, 19, 3);
    for (float x : {-200.0f, -120.0f, -40.0f}) {
        Step(0.05f, 17);
        EXPECT_FLOAT_EQ(X(0), x);
        EXPECT_TRUE(m_Bar->AreSlotsMoving()) << "the next step back has started";
        EXPECT_FLOAT_EQ(Slot(0)->GetTargetPosition().x, x + 80.0f);
    }
    Rest();
    EXPECT_FLOAT_EQ(X(0), 40.0f);
    Step(0.0f);
    EXPECT_FALSE(m_Bar->AreSlotsMoving()) << "the first slot is in view again";
}

TEST_F(SlotStripTest, AStripWhoseVisibleEndHoldsAnItemStays)
{
    Grow();
    Fill(7);
    m_Bar->PlaceSlotsForward(0, 19, 2);
    Rest();
    Step(0.0f);
    EXPECT_FALSE(m_Bar->AreSlotsMoving());
    EXPECT_FLOAT_EQ(X(0), -120.0f);
}

TEST_F(SlotStripTest, ScrollingToASlotSlidesItIntoViewAndHoldsTheBarOpen)
{
    Grow();
    Fill(20);
    m_Bar->ScrollToSlot(Slot(8), 3.0f);
    EXPECT_FLOAT_EQ(m_Bar->GetScrollHoldTime(), 3.0f);
    EXPECT_TRUE(m_Bar->IsMoving());
    EXPECT_EQ(Slot(8)->GetTargetPosition(), (vec2{360.0f, 40.0f})) << "where the last slot in view was";
    Rest();
    EXPECT_NEAR(m_Bar->GetScrollHoldTime(), 3.0f - 0.85f, 1e-3f);
    // Left of the window: by the distance to the first slot in view.
    m_Bar->ScrollToSlot(Slot(1), 1.0f);
    EXPECT_EQ(Slot(1)->GetTargetPosition(), (vec2{40.0f, 40.0f}));
    Rest();
    m_Bar->ScrollToSlot(Slot(2), 1.0f);
    EXPECT_FALSE(m_Bar->AreSlotsMoving()) << "a slot in view stays";
    m_Bar->ScrollToSlot(m_Bar->GetRefSlot(), 7.0f);
    EXPECT_FLOAT_EQ(m_Bar->GetScrollHoldTime(), 1.0f) << "a slot outside the strip changes nothing";
}

TEST_F(SlotStripTest, WithoutAWindowEverySlotIsInViewAndNothingSlides)
{
    Refer(m_Bar, "Slots panel", nullptr);
    Grow();
    Fill(20);
    Slot(7)->Hide();
    Step(0.0f);
    EXPECT_EQ(VisibleSlots(), 20);
    EXPECT_FALSE(m_Bar->CanSlideForward());
    EXPECT_FALSE(m_Bar->CanSlideBackward());
    m_Bar->SlideForward();
    m_Bar->SlideBackward();
    EXPECT_FALSE(m_Bar->AreSlotsMoving());
    EXPECT_EQ(m_Bar->GetQueuedSlides(), 0u);
}

TEST_F(SlotStripTest, TheLastSlotsAreFoundFromTheEndOfTheList)
{
    Grow();
    EXPECT_FALSE(m_Bar->GetLastOccupiedSlot());
    EXPECT_EQ(m_Bar->GetLastFreeSlot(), Slot(19));
    EXPECT_EQ(m_Bar->GetLastSlotInView(true), Slot(4));
    EXPECT_EQ(m_Bar->GetLastSlotInView(false), Slot(5));
    Fill(20);
    EXPECT_EQ(m_Bar->GetLastOccupiedSlot(), Slot(19));
    EXPECT_FALSE(m_Bar->GetLastFreeSlot());
    std::shared_ptr<CSlotBase> made = m_Bar->CreateSlot();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetName(), "__INV_SLOT_21_");
    EXPECT_FLOAT_EQ(made->GetPosition().x, 40.0f + 20.0f * 80.0f);
    EXPECT_EQ(m_Bar->GetLastFreeSlot(), made);
}

TEST_F(SlotStripTest, ARemovedSlotLeavesTheStrip)
{
    Grow();
    std::shared_ptr<CSlotBase> gone = Slot(3);
    m_Map->RemoveObject(gone);
    EXPECT_EQ(m_Bar->GetSlots().size(), 19u);
    for (const auto& slot : m_Bar->GetSlots())
        EXPECT_NE(slot, gone);
    EXPECT_FALSE(gone->GetOwner());
}

TEST_F(SlotStripTest, AStripReadBackKeepsItsSlotsAndLeavesTheTemplateOut)
{
    Grow();
    const std::vector<uint8_t> bytes = WriteMapForm(*m_Map, EMapForm::Compiled);
    // First beside the original, whose ids are taken (the copy gets fresh
    // ones), then alone with the saved ids.
    for (bool freshIds : {true, false}) {
        SCOPED_TRACE(freshIds ? "fresh ids" : "saved ids");
        if (!freshIds)
            m_Map->Clear();
        std::shared_ptr<CHierarchy> loaded = ReadMapForm(bytes, EMapForm::Compiled);
        auto bar = std::dynamic_pointer_cast<CInventoryBase>(loaded->FindObjectByPath("Bar"));
        ASSERT_TRUE(bar);
        ASSERT_TRUE(bar->GetRefSlot());
        EXPECT_EQ(bar->GetSlots().size(), 20u);
        for (const auto& slot : bar->GetSlots())
            EXPECT_NE(slot, bar->GetRefSlot());
        loaded->Activate();
        EXPECT_EQ(bar->GetSlots().size(), 20u) << "set up once, in the map that was saved";
        loaded->Clear();
    }
}

TEST_F(SlotStripTest, WithoutATemplateNoSlotIsMade)
{
    MakeSlot("Slot", 40.0f);
    EXPECT_FALSE(m_Bar->CreateSlot());
    EXPECT_EQ(m_Bar->GetSlots().size(), 1u);
}

} // namespace
} // namespace Kelvo::Test
