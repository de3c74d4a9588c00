#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemFlight.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/game/items/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo::Test {

// A carried panel that notes "Cargo:OnFlightStart" and "Cargo:OnFlightEnd".
class CFlightCargoPanel : public CPanel
{
    KELVO_DECLARE_CLASS(CFlightCargoPanel, CPanel)

public:
    void Started() { ItemsJournal().push_back(GetName() + ":OnFlightStart"); }
    void Ended() { ItemsJournal().push_back(GetName() + ":OnFlightEnd"); }
};

KELVO_REGISTER_CLASS(CFlightCargoPanel, 0)

bool CFlightCargoPanel::DeclareClass(CClassDeclaration<CFlightCargoPanel>& c)
{
    c.Function("OnFlightStart", &CFlightCargoPanel::Started);
    c.Function("OnFlightEnd", &CFlightCargoPanel::Ended);
    return true;
}

// A close-up's content: the flights into it watch its "OnHiding".
class CFlightTestZoom : public CHierarchyObject2D, public IZoomContentHook
{
    KELVO_DECLARE_CLASS(CFlightTestZoom, CHierarchyObject2D)

public:
    void SetAssumeShown(bool) override {}
    bool IsAssumeShown() override { return false; }
    bool IsShown() override { return true; }
};

KELVO_REGISTER_CLASS(CFlightTestZoom, 0)

bool CFlightTestZoom::DeclareClass(CClassDeclaration<CFlightTestZoom>& c)
{
    c.Trigger("OnHiding");
    return true;
}

namespace {

class ItemFlightTest : public ItemsFixture
{
protected:
    std::shared_ptr<CItemFlight> Flight(const vec2& start, const std::string& name = "Flight")
    {
        m_Cargo = Make<CFlightCargoPanel>("Cargo", "CFlightCargoPanel");
        auto flight = Make<CItemFlight>(name, "CItemFlight");
        flight->SetObject(m_Cargo);
        flight->SetStartPosition(start);
        return flight;
    }

    // The chords from the leg's start through its nine samples.
    static float MeasuredLength(const CItemFlight& flight)
    {
        float length = 0.0f;
        vec2 previous = flight.GetLegStart();
        for (int i = 1; i <= 9; ++i) {
            const vec2 q = vec2::CatmullRom(flight.GetOuterStart(), flight.GetLegStart(), flight.GetLegEnd(),
                                            flight.GetOuterEnd(), static_cast<float>(i) * 0.1f);
            length += (q - previous).Length();
            previous = q;
        }
        return length;
    }

    static vec2 Midpoint(const CItemFlight& flight)
    {
        return vec2::CatmullRom(flight.GetOuterStart(), flight.GetLegStart(), flight.GetLegEnd(), flight.GetOuterEnd(),
                                0.5f);
    }

    std::shared_ptr<CFlightCargoPanel> m_Cargo;
};

TEST_F(ItemFlightTest, ALegLastsItsMeasuredLengthOverTheSpeedOrTheMinimumTime)
{
    struct Case
    {
        float minimum;
        bool useMinimum;
    };
    for (const Case& c : {Case{0.0f, false}, Case{3.0f, true}}) {
        SCOPED_TRACE(c.minimum);
        auto flight = Flight({300.0f, 300.0f});
        flight->SetMinFlightTime(c.minimum);
        flight->AddPointWaypoint({400.0f, 300.0f}, 1.0f, 1.0f, 0.0f);
        flight->Start();
        ASSERT_TRUE(flight->IsFlying());
        const float measured = MeasuredLength(*flight);
        ASSERT_LT(measured / 300.0f, 3.0f);
        const float seconds = c.useMinimum ? 3.0f : measured / 300.0f;
        EXPECT_NEAR(flight->GetRate(), 1.0f / seconds, 1e-4f);
        Step(seconds * 0.98f);
        EXPECT_TRUE(flight->IsFlying());
        Step(seconds * 0.04f);
        EXPECT_FALSE(flight->IsFlying());
        EXPECT_EQ(flight->GetHierarchy(), nullptr) << "the flight removes itself";
        m_Map->RemoveObject(m_Cargo);
    }
}

TEST_F(ItemFlightTest, LevelLegsBulgeDownwardsBothWaysAndDownwardLegsToTheLeft)
{
    auto right = Flight({500.0f, 400.0f}, "Right");
    right->AddPointWaypoint({600.0f, 400.0f}, 1.0f, 1.0f, 0.0f);
    right->Start();
    EXPECT_GT(Midpoint(*right).y, 400.0f);

    auto left = Flight({500.0f, 400.0f}, "Left");
    left->AddPointWaypoint({400.0f, 400.0f}, 1.0f, 1.0f, 0.0f);
    left->Start();
    EXPECT_GT(Midpoint(*left).y, 400.0f) << "the side vector turns with the direction";

    auto down = Flight({500.0f, 100.0f}, "Down");
    down->AddPointWaypoint({500.0f, 400.0f}, 1.0f, 1.0f, 0.0f);
    down->Start();
    EXPECT_LT(Midpoint(*down).x, 500.0f);
    EXPECT_FLOAT_EQ(down->GetOuterStart().x, 500.0f + 2.5f * 300.0f) << "the first bend stays on screen";
}

TEST_F(ItemFlightTest, ABendThatLeavesTheScreenIsReinedIn)
{
    auto down = Flight({50.0f, 100.0f});
    down->AddPointWaypoint({50.0f, 400.0f}, 1.0f, 1.0f, 0.0f);
    down->Start();
    EXPECT_LT(down->GetOuterStart().x, 50.0f + 2.5f * 300.0f);
    for (int i = 1; i <= 9; ++i) {
        const vec2 q = vec2::CatmullRom(down->GetOuterStart(), down->GetLegStart(), down->GetLegEnd(),
                                        down->GetOuterEnd(), static_cast<float>(i) * 0.1f);
        EXPECT_GE(q.x, 0.0f) << i;
    }
}

TEST_F(ItemFlightTest, ATargetBelowTheScreenLowersTheBottomToItsYPlus20)
{
    // The samples lie between 700 and 900: inside only with the bottom at 920.
    auto flight = Flight({500.0f, 700.0f});
    flight->AddPointWaypoint({500.0f, 900.0f}, 1.0f, 1.0f, 0.0f);
    flight->Start();
    EXPECT_FLOAT_EQ(flight->GetOuterStart().x, 500.0f + 2.5f * 200.0f);
}

TEST_F(ItemFlightTest, TheSpeedSwellMakesTheMiddleFasterThanTheEnds)
{
    struct Case
    {
        float k;
        float ratio;
    };
    for (const Case& c : {Case{0.0f, 1.0f}, Case{1.0f, 3.0f}, Case{5.0f, 3.0f}}) {
        SCOPED_TRACE(c.k);
        auto flight = Flight({300.0f, 300.0f});
        flight->SetSpeedSinMultiplier(c.k);
        flight->AddPointWaypoint({400.0f, 300.0f}, 1.0f, 1.0f, 0.0f);
        flight->Start();
        const float dt = 1e-4f / flight->GetRate();
        Step(dt);
        const float atEnd = flight->GetPathParameter();
        Step(0.5f / flight->GetRate() - dt);
        const float before = flight->GetPathParameter();
        Step(dt);
        const float inMiddle = flight->GetPathParameter() - before;
        EXPECT_NEAR(inMiddle / atEnd, c.ratio, 0.01f);
        m_Map->RemoveObject(flight);
        m_Map->RemoveObject(m_Cargo);
    }
}

TEST_F(ItemFlightTest, TheFlightEasesToTheWaypointsScaleAndPausesThere)
{
    auto flight = Flight({300.0f, 300.0f});
    flight->SetStartScale({2.0f, 2.0f});
    flight->AddPointWaypoint({400.0f, 300.0f}, 0.5f, 0.25f, 0.25f);
    flight->AddPointWaypoint({500.0f, 500.0f}, 1.0f, 1.0f, 0.0f);
    ItemsJournal().clear();
    flight->Start();
    EXPECT_EQ(ItemsJournalText(), "Cargo:OnFlightStart");
    const float leg = 1.0f / flight->GetRate();
    Step(leg * 0.5f);
    EXPECT_GT(flight->GetScale().x, 0.5f);
    EXPECT_LT(flight->GetScale().x, 2.0f);
    Step(leg * 0.6f);
    EXPECT_TRUE(flight->IsPausing());
    EXPECT_EQ(flight->GetScale(), (vec2{0.5f, 0.25f}));
    EXPECT_EQ(flight->GetGlobalPosition(), (vec2{400.0f, 300.0f}));
    Step(0.2f);
    EXPECT_TRUE(flight->IsPausing());
    EXPECT_EQ(flight->GetGlobalPosition(), (vec2{400.0f, 300.0f}));
    Step(0.1f);
    EXPECT_FALSE(flight->IsPausing());
    EXPECT_EQ(flight->GetLegStart(), (vec2{400.0f, 300.0f})) << "the next leg starts where the pause was";
    EXPECT_EQ(flight->GetWaypointCount(), 1u);
    flight->FinishAnimations();
    EXPECT_EQ(flight->GetGlobalPosition(), (vec2{500.0f, 500.0f}));
    EXPECT_EQ(flight->GetScale(), (vec2{1.0f, 1.0f}));
    EXPECT_EQ(flight->GetRotation(), 0.0f);
    EXPECT_EQ(ItemsJournalText(), "Cargo:OnFlightStart Cargo:OnFlightEnd");
    EXPECT_FALSE(flight->GetHierarchy());
}

TEST_F(ItemFlightTest, FinishingAnimationsDuringAPauseLeavesTheWaypointAtOnce)
{
    auto flight = Flight({300.0f, 300.0f});
    flight->AddPointWaypoint({400.0f, 300.0f}, 1.0f, 1.0f, 10.0f);
    flight->AddPointWaypoint({500.0f, 300.0f}, 1.0f, 1.0f, 0.0f);
    flight->Start();
    Step(1.1f / flight->GetRate());
    ASSERT_TRUE(flight->IsPausing());
    flight->FinishAnimations();
    EXPECT_FALSE(flight->IsPausing());
    EXPECT_TRUE(flight->IsFlying());
    EXPECT_EQ(flight->GetWaypointCount(), 1u);
}

TEST_F(ItemFlightTest, ALegOfNoLengthEndsAtTheNextUpdateAndALostCargoEndsSilently)
{
    auto still = Flight({300.0f, 300.0f}, "Still");
    still->AddPointWaypoint({300.0f, 300.0f}, 1.0f, 1.0f, 0.0f);
    still->Start();
    ItemsJournal().clear();
    Step(0.01f);
    EXPECT_EQ(ItemsJournalText(), "Cargo:OnFlightEnd");
    EXPECT_FALSE(still->GetHierarchy());
    m_Map->RemoveObject(m_Cargo);

    auto lost = Flight({300.0f, 300.0f}, "Lost");
    lost->AddPointWaypoint({600.0f, 300.0f}, 1.0f, 1.0f, 0.0f);
    lost->Start();
    auto counter = Make<CItemsTestHolder>("Counter", "CItemsTestHolder");
    ASSERT_TRUE(lost->ConnectTrigger("OnFinished", counter, "ItemFlightEnd"));
    ItemsJournal().clear();
    m_Map->RemoveObject(m_Cargo);
    m_Cargo.reset();
    Step(0.1f);
    EXPECT_FALSE(lost->GetHierarchy());
    EXPECT_EQ(ItemsJournalText(), "") << "no event for a flight whose cargo left";
}

TEST_F(ItemFlightTest, AHidingCloseUpFadesTheFlightWhileTheCargoStillArrives)
{
    auto zoom = Make<CFlightTestZoom>("Zoom", "CFlightTestZoom");
    auto target = Make<CHierarchyObject2D>("Target", "CHierarchyObject2D", zoom);
    target->SetPosition({600.0f, 300.0f});
    auto flight = Flight({300.0f, 300.0f});
    flight->AddObjectWaypoint(target, 1.0f, 1.0f, 0.0f);
    flight->Start();
    Step(0.1f);
    ItemsJournal().clear();
    EXPECT_EQ(zoom->FireTrigger("OnHiding"), 1);
    EXPECT_TRUE(flight->IsFading());
    EXPECT_TRUE(flight->IsFlying());
    Step(5.0f);
    EXPECT_EQ(ItemsJournalText(), "Cargo:OnFlightEnd");
    EXPECT_NE(zoom->FireTrigger("OnHiding"), 1) << "a flight that forgot the close-up takes no call";
}

TEST_F(ItemFlightTest, AFlightRemovedBeforeTheCloseUpHidesTakesNoCall)
{
    auto zoom = Make<CFlightTestZoom>("Zoom", "CFlightTestZoom");
    auto target = Make<CHierarchyObject2D>("Target", "CHierarchyObject2D", zoom);
    auto flight = Flight({300.0f, 300.0f});
    flight->AddObjectWaypoint(target, 1.0f, 1.0f, 0.0f);
    flight->Start();
    m_Map->RemoveObject(flight);
    flight.reset();
    EXPECT_NE(zoom->FireTrigger("OnHiding"), 1);
}

TEST_F(ItemFlightTest, AFollowingFlightTrailsAParticleThatOutlivesIt)
{
    auto root = Make<CHierarchyObject2D>("Root", "CHierarchyObject2D");
    auto source = Make<CParticleEffect2D>("Sparkle", "CParticleEffect2D");
    m_Cargo = Make<CFlightCargoPanel>("Cargo", "CFlightCargoPanel");
    auto flight = Make<CItemFlight>("F", "CItemFlight", root);
    flight->SetObject(m_Cargo);
    flight->SetStartPosition({300.0f, 300.0f});
    flight->SetParticle(source);
    flight->SetParticleFollows(true);
    flight->AddPointWaypoint({500.0f, 300.0f}, 1.0f, 1.0f, 0.0f);
    flight->Start();
    std::shared_ptr<CParticleEffect2D> trail = flight->GetTrailParticle();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->GetName(), CItemFlight::kTrailName);
    EXPECT_EQ(trail->GetParent(), flight);
    flight->FinishAnimations();
    EXPECT_EQ(trail->GetName(), "F__particle");
    EXPECT_EQ(trail->GetParent(), root);

    auto plain = Flight({300.0f, 300.0f}, "Plain");
    plain->SetParticleFollows(true);
    plain->AddPointWaypoint({500.0f, 300.0f}, 1.0f, 1.0f, 0.0f);
    plain->Start();
    EXPECT_FALSE(plain->GetTrailParticle()) << "no template, no trail";
}

// A real inventory "Bag" with two slots at (700, 20) and (780, 20) and a flight root.
class InventoryFlightTest : public ItemFixture
{
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        m_Map->RemoveObject(m_Inventory);
        m_Inventory.reset();
        m_Slot.reset();
        m_Bag = Make<CInventory>("Bag", "CInventory");
        ASSERT_TRUE(m_Bag);
        m_Root = Make<CWidget>("Flights", "CWidget");
        Refer(m_Bag, "Item Flight Root", m_Root);
        m_BagSlot = Make<CInventorySlot>("S1", "CInventorySlot", m_Bag);
        m_BagSlot->SetPosition({700.0f, 20.0f});
        m_SecondSlot = Make<CInventorySlot>("S2", "CInventorySlot", m_Bag);
        m_SecondSlot->SetPosition({780.0f, 20.0f});
        ItemsJournal().clear();
    }

    std::shared_ptr<CItem> Owned(const std::string& name)
    {
        auto item = MakeItem(name);
        EXPECT_TRUE((m_BagSlot->GetItem() ? m_SecondSlot : m_BagSlot)->AssignItem(item));
        return item;
    }

    std::shared_ptr<CItemFlight> FlightNamed(const std::string& name)
    {
        return std::dynamic_pointer_cast<CItemFlight>(m_Root->FindChild(name));
    }

    std::shared_ptr<CInventory> m_Bag;
    std::shared_ptr<CWidget> m_Root;
    std::shared_ptr<CInventorySlot> m_BagSlot;
    std::shared_ptr<CInventorySlot> m_SecondSlot;
};

TEST_F(InventoryFlightTest, APickUpWithoutSourceStartsBottomLeftAndRestsAtTheScreenCentre)
{
    auto key = Owned("Key");
    auto coin = Owned("Coin");
    m_Bag->StartPickUpFlight(key, SPickUpRequest{});
    m_Bag->StartPickUpFlight(coin, SPickUpRequest{});
    auto first = FlightNamed("____ITEM__FLIGHT__0__");
    ASSERT_TRUE(first);
    EXPECT_TRUE(FlightNamed("____ITEM__FLIGHT__1__"));
    EXPECT_EQ(first->GetCarriedObject(), key);
    EXPECT_EQ(first->GetLegStart(), (vec2{0.0f, 768.0f}));
    EXPECT_EQ(first->GetLegEnd(), (vec2{512.0f, 384.0f}));
    first->FinishAnimations();
    EXPECT_TRUE(first->IsFlying()) << "on to the slot";
    EXPECT_EQ(first->GetLegStart(), (vec2{512.0f, 384.0f}));
    EXPECT_EQ(first->GetLegEnd(), m_BagSlot->GetGlobalPosition());
}

TEST_F(InventoryFlightTest, APickUpRestsForThePauseTimeAtThePausePosition)
{
    auto pause = Make<CHierarchyObject2D>("Pause", "CHierarchyObject2D");
    pause->SetPosition({300.0f, 200.0f});
    Refer(m_Bag, "Pause position", pause, "Item Flight");
    Field(m_Bag, "Pause time", "Item Flight")->SetFloat(0.5f);
    auto source = Make<CHierarchyObject2D>("Shelf", "CHierarchyObject2D");
    source->SetPosition({100.0f, 600.0f});
    auto key = Owned("Key");
    SPickUpRequest request;
    request.m_Object = source;
    m_Bag->StartPickUpFlight(key, request);
    auto flight = FlightNamed("____ITEM__FLIGHT__0__");
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->GetLegStart(), (vec2{100.0f, 600.0f}));
    Step(1.01f / flight->GetRate());
    ASSERT_TRUE(flight->IsPausing());
    EXPECT_EQ(flight->GetGlobalPosition(), (vec2{300.0f, 200.0f}));
    Step(0.45f);
    EXPECT_TRUE(flight->IsPausing());
    Step(0.1f);
    EXPECT_FALSE(flight->IsPausing());
}

TEST_F(InventoryFlightTest, ALetGoItemFliesBackFromWhereItWasShown)
{
    auto key = Owned("Key");
    SDragGestureEventInfo drag;
    drag.kind = GESTURE_PINCH;
    m_BagSlot->HandleDragStart(drag);
    ASSERT_EQ(m_Bag->GetHeldCItem(), key);
    ASSERT_EQ(m_Bag->GetHeldItemViewMode(), HELD_VIEW_OTHER_DRAG_PANEL);
    ASSERT_TRUE(m_Bag->GetDragItemPanel());
    m_Bag->GetDragItemPanel()->SetGlobalPosition({250.0f, 450.0f});
    m_Bag->DropSelected(false);
    auto flight = FlightNamed("____ITEM__FLIGHT__0__");
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->GetLegStart(), (vec2{250.0f, 450.0f}));
    TakeItemsJournal();
    flight->FinishAnimations();
    bool played = false;
    for (const std::string& entry : TakeItemsJournal())
        played = played || entry == "sound Item_Putting_in_Inventory";
    EXPECT_TRUE(played);
}

TEST_F(InventoryFlightTest, ThePanelPickUpStartsAtTheWindowsOriginAndMovesUpATier)
{
    auto key = Owned("Key");
    m_Bag->StartPanelPickUpFlight(key, SPickUpRequest{});
    auto flight = std::dynamic_pointer_cast<CItemFlight>(m_Root->GetParent()->FindChild("____ITEM__FLIGHT__0__Key"));
    ASSERT_TRUE(flight);
    EXPECT_NE(flight->GetParent(), m_Root);
    EXPECT_EQ(flight->GetLegStart(), (vec2{512.0f, 384.0f}));

    auto coin = Owned("Coin");
    SPickUpRequest request;
    request.m_Flags = PICKUP_CUSTOM_TEXTURE;
    request.m_Texture = "coin_text.png";
    m_Bag->StartPanelPickUpFlight(coin, request, vec2{40.0f, 50.0f});
    auto second = std::dynamic_pointer_cast<CItemFlight>(m_Root->GetParent()->FindChild("____ITEM__FLIGHT__0__Coin"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetLegStart(), (vec2{40.0f, 50.0f}));
    EXPECT_EQ(second->GetTextureName(), "coin_text.png");
}

TEST_F(InventoryFlightTest, NoFlightWithoutASlotOrForAnItemOnTheMap)
{
    auto loose = MakeItem("Loose");
    m_Bag->StartPickUpFlight(loose, SPickUpRequest{});
    m_Bag->FlyItemToSlot(loose, SPickUpRequest{});
    m_Bag->ReturnItemToMap(loose);
    EXPECT_EQ(m_Root->GetChildCount(), 0);
}

} // namespace

} // namespace Kelvo::Test
