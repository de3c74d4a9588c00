// The invitation: gears from container slots onto pins within the overlap
// tolerance, the solved detection, the pins' closing turn, the skip's
// flights, and the pins' borrowed hit maps.
#include "minigames/library/invitation/InvitationMinigame.h"
#include "minigames/library/invitation/InvitationPinsAndGears.h"

#include "game/items/Inventory.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// Pin L (left group, valid gear A) at (0, 0) and pin R (right group, valid
// gear B) at (300, 0); the left container's slots S1 and S3 hold A (200
// wide) and a decoy C (100 wide), the right container's S2 holds B (100
// wide). The game's inventory is a real one. Tests that play the map read
// back enter it through its room and find the pieces again.
class Invitation : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Bag = Make<CInventory>("Bag");
        ASSERT_EQ(CInventory::GetInstance(), m_Bag);
        m_Invitation = Make<CInvitationMinigame>("Invitation", m_Scene);
        auto leftGroup = Make<CHierarchyObject2D>("LeftPins", m_Scene);
        auto rightGroup = Make<CHierarchyObject2D>("RightPins", m_Scene);
        m_LeftContainer = Make<CHierarchyObject2D>("LeftSlots", m_Scene);
        m_RightContainer = Make<CHierarchyObject2D>("RightSlots", m_Scene);
        Refer(m_Invitation, "Left pin Group", leftGroup);
        Refer(m_Invitation, "Right pin Group", rightGroup);
        Refer(m_Invitation, "Left container", m_LeftContainer);
        Refer(m_Invitation, "Right container", m_RightContainer);
        m_L = MakePin("L", leftGroup, {0.0f, 0.0f});
        m_R = MakePin("R", rightGroup, {300.0f, 0.0f});
        m_S1 = MakePin("S1", m_LeftContainer, {0.0f, 400.0f});
        m_S3 = MakePin("S3", m_LeftContainer, {100.0f, 400.0f});
        m_S2 = MakePin("S2", m_RightContainer, {300.0f, 400.0f});
        m_A = MakeGear("GearA", m_S1, 200.0f);
        m_C = MakeGear("GearC", m_S3, 100.0f);
        m_B = MakeGear("GearB", m_S2, 100.0f);
        m_L->SetValidGear(m_A);
        m_R->SetValidGear(m_B);
    }

    std::shared_ptr<CInvitationPin> MakePin(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                                            const vec2& at)
    {
        auto pin = Make<CInvitationPin>(name, parent);
        pin->SetPosition(at);
        SetLibraryField(pin, "Item Pattern Name", "Gear");
        return pin;
    }
    std::shared_ptr<CInvitationGear> MakeGear(const std::string& name, const std::shared_ptr<CHierarchyObject>& slot,
                                              float width)
    {
        auto gear = Make<CInvitationGear>(name, slot);
        gear->SetWidth(width);
        gear->SetCollectable(false);
        return gear;
    }
    void Start()
    {
        m_Invitation->StartMinigame();
        ASSERT_TRUE(m_Invitation->IsActive());
    }
    // A touch grab of the slot's gear, let go over the pin.
    void Move(const std::shared_ptr<CInvitationPin>& from, const std::shared_ptr<CInvitationPin>& to)
    {
        SGrabGestureEventInfo info;
        info.kind = GESTURE_PRESS;
        info.button = 3;
        from->HandleGrabStart(info);
        ASSERT_TRUE(m_Bag->GetHeldCItem()) << from->GetName();
        info.widgetUnder = to;
        from->HandleGrabEnd(info);
    }
    void PlayTheMap()
    {
        WireRoom(m_Invitation);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindThePieces();
        ASSERT_TRUE(m_Invitation->IsActive());
    }
    void FindThePieces()
    {
        m_Bag = CInventory::GetInstance();
        m_Invitation = Find<CInvitationMinigame>("Scene.Invitation");
        m_L = Find<CInvitationPin>("Scene.LeftPins.L");
        m_R = Find<CInvitationPin>("Scene.RightPins.R");
        m_S1 = Find<CInvitationPin>("Scene.LeftSlots.S1");
        m_S3 = Find<CInvitationPin>("Scene.LeftSlots.S3");
        m_S2 = Find<CInvitationPin>("Scene.RightSlots.S2");
        m_A = Find<CInvitationGear>("Scene.LeftSlots.S1.GearA");
        m_C = Find<CInvitationGear>("Scene.LeftSlots.S3.GearC");
        m_B = Find<CInvitationGear>("Scene.RightSlots.S2.GearB");
    }
    void Step(float seconds, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            m_Invitation->Update(seconds);
            for (const auto& pin : {m_L, m_R, m_S1, m_S2, m_S3})
                pin->Update(seconds);
        }
    }

    std::shared_ptr<CInventory> m_Bag;
    std::shared_ptr<CInvitationMinigame> m_Invitation;
    std::shared_ptr<CHierarchyObject2D> m_LeftContainer;
    std::shared_ptr<CHierarchyObject2D> m_RightContainer;
    std::shared_ptr<CInvitationPin> m_L, m_R, m_S1, m_S2, m_S3;
    std::shared_ptr<CInvitationGear> m_A, m_B, m_C;
};

TEST_F(Invitation, EachGearOnItsPinSolvesAtTheLastDropAndTheTurnEndsThePuzzleAfterTwoSeconds)
{
    ListActions(m_Invitation, {"OnFinished"});
    Start();
    EXPECT_EQ(m_S1->GetInsertedCItem(), m_A);
    EXPECT_EQ(m_S2->GetInsertedCItem(), m_B);
    EXPECT_EQ(m_Invitation->GetLargestGearWidth(), 200.0f);
    EXPECT_EQ(m_L->GetOwnerMinigame(), m_Invitation);
    EXPECT_FALSE(m_S1->GetOwnerMinigame());

    Move(m_S1, m_L);
    EXPECT_EQ(m_L->GetInsertedCItem(), m_A);
    EXPECT_FALSE(m_S1->GetInsertedCItem());
    EXPECT_FALSE(m_Invitation->IsSolved());
    Move(m_S2, m_R);
    EXPECT_EQ(m_R->GetInsertedCItem(), m_B);
    EXPECT_TRUE(m_Invitation->IsSolved());
    float key = 0.0f;
    EXPECT_TRUE(m_Invitation->IsBusy(key));

    Step(0.25f);
    EXPECT_TRUE(m_L->IsTurning() && m_R->IsTurning());
    EXPECT_TRUE(m_L->IsNoInput());
    Step(0.25f, 7);
    EXPECT_FALSE(m_Invitation->IsFinished()) << "2 s exactly is not past the turn";
    Step(0.25f);
    EXPECT_TRUE(m_Invitation->IsFinished());
    Step(0.25f, 2);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Invitation, AGearFitsUpToTheToleranceAndAnEmptyPinKeepsItsCentreFree)
{
    Start();
    auto probe = [this](float width) {
        auto gear = MakeGear("GearProbe" + std::to_string(static_cast<int>(width)), m_Scene, width);
        return m_Invitation->FitsWithoutOverlap(*m_L, *gear);
    };
    EXPECT_TRUE(probe(600.0f)) << "the empty pin's centre 300 away";
    EXPECT_FALSE(probe(602.0f));
    ASSERT_TRUE(m_R->PlaceItem(std::shared_ptr<CItem>(m_A)));
    EXPECT_TRUE(probe(400.0f)) << "touching the 200 wide gear on R";
    EXPECT_FALSE(probe(402.0f));
    SetLibraryField(m_Invitation, "Tolerance", "10");
    EXPECT_TRUE(probe(420.0f));
    EXPECT_FALSE(probe(422.0f));
}

TEST_F(Invitation, APinRefusesAnOverlappingGearWhileASlotTakesAnyGear)
{
    Start();
    ASSERT_TRUE(m_R->PlaceItem(std::shared_ptr<CItem>(m_C)));
    auto wide = MakeGear("GearWide", m_Scene, 502.0f);
    EXPECT_FALSE(m_L->AcceptsItem(wide)) << "it would cover the gear on R";
    EXPECT_FALSE(m_Invitation->IsSolved());
    EXPECT_TRUE(m_S3->AcceptsItem(wide)) << "slots run no overlap test";
}

TEST_F(Invitation, TheLastGearIsNotComparedWithItsPin)
{
    Start();
    Move(m_S3, m_L);
    EXPECT_FALSE(m_Invitation->IsSolved()) << "R still lacks B";
    Move(m_S2, m_R);
    EXPECT_FALSE(m_Invitation->IsSolved()) << "L holds the decoy";
    Move(m_L, m_S3);
    Move(m_S1, m_L);
    EXPECT_TRUE(m_Invitation->IsSolved());
}

TEST_F(Invitation, AnInsertedGearLendsThePinItsHitMapUntilItIsGrabbedOut)
{
    m_L->SetHitmapFile("pin.hmp");
    m_L->OnLoad();
    m_A->SetHitmapFile("gear.hmp");
    Start();
    Move(m_S1, m_L);
    EXPECT_EQ(m_L->GetHitmapFile(), "gear.hmp");
    SGrabGestureEventInfo info;
    info.kind = GESTURE_PRESS;
    info.button = 3;
    m_L->HandleGrabStart(info);
    EXPECT_EQ(m_L->GetHitmapFile(), "pin.hmp");
    EXPECT_EQ(m_Bag->GetHeldCItem(), m_A) << "then the grab goes on to the inventory";
}

TEST_F(Invitation, ASkipFliesTheRightGearInAndTheWrongOneToTheFirstFreeSlot)
{
    ListActions(m_Invitation, {"OnFinished"});
    Start();
    Move(m_S3, m_L);
    ASSERT_EQ(m_L->GetInsertedCItem(), m_C);
    m_Invitation->SkipMinigame();
    EXPECT_TRUE(m_Invitation->IsNoInput());
    EXPECT_FALSE(m_Bag->GetHeldCItem()) << "every gear handed over was let go";
    EXPECT_FALSE(m_L->GetInsertedCItem());
    EXPECT_FALSE(m_S1->GetInsertedCItem());
    EXPECT_FALSE(m_S2->GetInsertedCItem());
    EXPECT_EQ(m_Invitation->GetSkipFlightCount(), 3u);
    EXPECT_FALSE(m_Invitation->IsSolved());

    Step(0.5f);
    EXPECT_FALSE(m_Invitation->IsSolved());
    Step(0.5f);
    EXPECT_TRUE(m_Invitation->IsSolved()) << "the flights ended";
    EXPECT_EQ(m_A->GetGlobalPosition(), m_L->GetGlobalPosition());
    EXPECT_EQ(m_B->GetGlobalPosition(), m_R->GetGlobalPosition());
    EXPECT_EQ(m_C->GetGlobalPosition(), m_S1->GetGlobalPosition());
    EXPECT_FALSE(m_S1->GetInsertedCItem()) << "the decoy is not put into the slot";
    EXPECT_EQ(m_L->GetInsertedCItem(), m_A) << "the closing turn places the valid gears";
    EXPECT_EQ(m_R->GetInsertedCItem(), m_B);
    EXPECT_FALSE(m_A->IsVisibleFlagSet());
    EXPECT_FALSE(m_Invitation->IsFinished());
    Step(0.5f, 4);
    EXPECT_TRUE(m_Invitation->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Invitation, ASkipWithNothingToMoveDoesNotSolveAndAnInstantFlightCountsAsEnded)
{
    Start();
    SetLibraryField(m_Invitation, "Skip flight time", "0");
    m_Invitation->SkipMinigame();
    EXPECT_EQ(m_A->GetGlobalPosition(), m_L->GetGlobalPosition()) << "placed at once";
    Step(0.1f);
    EXPECT_TRUE(m_Invitation->IsSolved());

    StartOver();
    m_L->SetValidGear(nullptr);
    m_R->SetValidGear(nullptr);
    Start();
    m_Invitation->SkipMinigame();
    EXPECT_EQ(m_Invitation->GetSkipFlightCount(), 0u);
    Step(0.1f);
    EXPECT_FALSE(m_Invitation->IsSolved());
}

TEST_F(Invitation, FinishingTheAnimationsEndsTheClosingTurnAtOnce)
{
    Start();
    float key = 0.0f;
    m_Invitation->FinishAnimations();
    EXPECT_FALSE(m_Invitation->IsFinished()) << "before the solution only movers end";
    Move(m_S1, m_L);
    Move(m_S2, m_R);
    Step(0.1f);
    m_Invitation->FinishAnimations();
    EXPECT_TRUE(m_Invitation->IsFinished());
    EXPECT_FALSE(m_Invitation->IsBusy(key));
}

TEST_F(Invitation, ThePinsTurnByTheirGearsWidthInTheirOwnDirection)
{
    SetLibraryField(m_R, "Rotation direction", "0");
    Start();
    Move(m_S1, m_L);
    Move(m_S2, m_R);
    Step(1.0f / 60.0f, 60);
    // Halfway the eased time is half the duration.
    EXPECT_NEAR(m_L->GetRotation(), CInvitationPin::kFullTurn / 2.0f, 0.12f);
    Step(1.0f / 60.0f, 61);
    // The last frame's step short of the end.
    EXPECT_NEAR(m_L->GetRotation(), CInvitationPin::kFullTurn, 0.05f) << "the widest gear turns once";
    EXPECT_NEAR(m_R->GetRotation(), -CInvitationPin::kFullTurn / 2.0f, 0.03f) << "half as wide, backwards";
    EXPECT_FALSE(m_S1->IsTurning()) << "slots never turn";
}

// However long its frames, the turn played out ends where a settle ends it:
// the frame that passes its end puts every pin on its full length.
TEST_F(Invitation, TheClosingTurnPlayedOutEndsOnItsFullLengthAsASettleEndsIt)
{
    Start();
    Move(m_S1, m_L);
    Move(m_S2, m_R);
    Step(0.25f, 10);
    ASSERT_TRUE(m_Invitation->IsFinished());
    EXPECT_FALSE(m_L->IsTurning());
    EXPECT_NEAR(m_L->GetRotation(), CInvitationPin::kFullTurn, 1e-4f) << "the widest gear turns once";
    EXPECT_NEAR(m_R->GetRotation(), CInvitationPin::kFullTurn / 2.0f, 1e-4f) << "half as wide, half a turn";
}

// A skip that meets the board just solved, its closing turn not begun, ends
// that turn first as a save's settle does and wins the board as it stands,
// every pin on its turn's end angle.
TEST_F(Invitation, ASkipAsTheLastGearSolvesTheBoardEndsItsTurnAndWins)
{
    ListActions(m_Invitation, {"OnFinished"});
    Start();
    Move(m_S1, m_L);
    Move(m_S2, m_R);
    ASSERT_TRUE(m_Invitation->IsSolved());
    m_Invitation->SkipMinigame();
    EXPECT_TRUE(m_Invitation->IsFinished());
    EXPECT_NEAR(m_L->GetRotation(), CInvitationPin::kFullTurn, 1e-4f) << "the widest gear turns once";
    EXPECT_NEAR(m_R->GetRotation(), CInvitationPin::kFullTurn / 2.0f, 1e-4f) << "half as wide, half a turn";
    Step(0.25f, 12);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Invitation, AReturningGearEndsItsBoxsFlightWithoutReportingItReturned)
{
    Start();
    ListActions(m_S1, {"Item Returned"});
    ListActions(m_A, {"OnReturnedToMap"});
    m_A->OnReturnedToMap();
    EXPECT_EQ(MinigameLogOf("OnReturnedToMap"), Log{"OnReturnedToMap"});
    EXPECT_EQ(MinigameLogOf("Item Returned"), Log{});
}

TEST_F(Invitation, TheTeardownEmptiesThePinLists)
{
    Start();
    ASSERT_EQ(m_Invitation->GetLeftPins().size(), 1u);
    m_Invitation->Destroy();
    EXPECT_TRUE(m_Invitation->GetLeftPins().empty());
    EXPECT_TRUE(m_Invitation->GetRightPins().empty());
}


// A skip's flights and its solved state live only at run time: a save made
// while the gears fly completes the skip and finishes the puzzle with every
// valid gear on its pin.
TEST_F(Invitation, ASkipSavedWhileItsGearsFlyIsCompletedByTheSave)
{
    ListActions(m_Invitation, {"OnFinished"});
    PlayTheMap();
    m_Invitation->SkipMinigame();
    Frames(10);
    ASSERT_GT(m_Invitation->GetSkipFlightCount(), 0u);

    LeaveToSave();
    EXPECT_TRUE(m_Invitation->IsFinished());
    EXPECT_EQ(m_L->GetInsertedCItem(), m_A);
    EXPECT_EQ(m_R->GetInsertedCItem(), m_B);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    SaveAndLoad();
    Enter();
    FindThePieces();
    EXPECT_TRUE(m_Invitation->IsFinished());
    EXPECT_EQ(m_L->GetInsertedCItem(), m_A);
    EXPECT_EQ(m_R->GetInsertedCItem(), m_B);
}

// The start fills the container slots from their first children; a gear the
// player put on a pin stays there when the room is entered again and after
// a load.
TEST_F(Invitation, AGearOnAPinStaysThereOnEnteringAgainAndAfterALoad)
{
    PlayTheMap();
    Move(m_S1, m_L);
    ASSERT_EQ(m_L->GetInsertedCItem(), m_A);
    Frames(60);
    Leave();
    Enter();
    EXPECT_EQ(m_L->GetInsertedCItem(), m_A);
    EXPECT_FALSE(m_S1->GetInsertedCItem());

    LeaveToSave();
    SaveAndLoad();
    Enter();
    FindThePieces();
    EXPECT_EQ(m_L->GetInsertedCItem(), m_A);
    EXPECT_FALSE(m_S1->GetInsertedCItem());
    Move(m_S2, m_R);
    Frames(200);
    EXPECT_TRUE(m_Invitation->IsFinished());
}


// Its room only starts it, as the project's close-ups do: saved while it
// plays, the loaded puzzle turns its pins by their gears' widths as the
// straight play does, the half as wide gear half a turn.
TEST_F(Invitation, SavedWhilePlayingTheClosingTurnStillGoesByTheGearsWidths)
{
    WireRoom(m_Invitation);
    m_Map->RemoveObject(Find<CHierarchyObject>("Scene.Room.OnLeave_Stop"));
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    FindThePieces();
    ASSERT_TRUE(m_Invitation->IsActive());
    Move(m_S1, m_L);
    Frames(10);
    LeaveToSave();
    SaveAndLoad();
    Enter();
    FindThePieces();
    ASSERT_TRUE(m_Invitation->IsActive()) << "loaded running";
    Move(m_S2, m_R);
    Frames(200);
    ASSERT_TRUE(m_Invitation->IsFinished());
    EXPECT_NEAR(m_L->GetRotation(), 2.0f * std::numbers::pi_v<float>, 1e-4f) << "the widest gear turns once";
    EXPECT_NEAR(m_R->GetRotation(), std::numbers::pi_v<float>, 1e-4f) << "half as wide, half a turn";
}

// The pins' closing turn is their own, not a mover: a save made as the
// project makes it during the turn finishes the puzzle with every pin on the
// angle its turn ends on, the widest gear a full turn, a half as wide one half.
TEST_F(Invitation, ASaveDuringTheClosingTurnStoresThePinsOnTheirEndAngles)
{
    PlayTheMap();
    Move(m_S1, m_L);
    Move(m_S2, m_R);
    Frames(30);
    ASSERT_TRUE(m_L->IsTurning());
    LeaveToSave();
    EXPECT_TRUE(m_Invitation->IsFinished());
    EXPECT_NEAR(m_L->GetRotation(), 2.0f * std::numbers::pi_v<float>, 1e-4f);
    EXPECT_NEAR(m_R->GetRotation(), std::numbers::pi_v<float>, 1e-4f);
    SaveAndLoad();
    Enter();
    FindThePieces();
    EXPECT_NEAR(m_L->GetRotation(), 2.0f * std::numbers::pi_v<float>, 1e-4f);
}

// Pins L and R on the card, each wanting its own gear; the left container
// holds gear A and a decoy C, the right one gear B. Each move takes a gear
// from its slot with a click and sets it on a pin with the next: the decoy
// on L is a wrong gear, taken back to its slot; then A on L and B on R,
// and the pins' closing turn ends the puzzle.
const bool kInvitationPlayed = AddBoardPlay({
    "Invitation",
    [](BoardPlayTest& t) {
        t.Make<CInventory>("Bag");
        auto invitation = t.Make<CInvitationMinigame>("Invitation", t.Scene());
        invitation->SetPosition({50.0f, 50.0f});
        invitation->SetWidth(700.0f);
        invitation->SetHeight(500.0f);
        auto card = t.Make<CWidget>("Card", invitation);
        card->SetPosition({50.0f, 50.0f});
        card->SetWidth(600.0f);
        card->SetHeight(400.0f);
        card->SetNoInput(true);
        auto group = [&t, &card](const std::string& name) {
            auto made = t.Make<CHierarchyObject2D>(name, card);
            return made;
        };
        auto leftGroup = group("LeftPins");
        auto rightGroup = group("RightPins");
        auto leftSlots = group("LeftSlots");
        auto rightSlots = group("RightSlots");
        t.Refer(invitation, "Left pin Group", leftGroup);
        t.Refer(invitation, "Right pin Group", rightGroup);
        t.Refer(invitation, "Left container", leftSlots);
        t.Refer(invitation, "Right container", rightSlots);
        auto pin = [&t](const std::string& name, const std::shared_ptr<CHierarchyObject>& parent, const vec2& at) {
            auto made = t.Make<CInvitationPin>(name, parent);
            made->SetPosition(at);
            made->SetWidth(80.0f);
            made->SetHeight(80.0f);
            SetLibraryField(made, "Item Pattern Name", "Gear");
            return made;
        };
        auto gear = [&t](const std::string& name, const std::shared_ptr<CHierarchyObject>& slot, float width) {
            auto made = t.Make<CInvitationGear>(name, slot);
            made->SetWidth(width);
            made->SetHeight(width);
            made->SetCollectable(false);
            made->SetNoInput(true);
            return made;
        };
        auto l = pin("L", leftGroup, {50.0f, 50.0f});
        auto r = pin("R", rightGroup, {350.0f, 50.0f});
        auto s1 = pin("S1", leftSlots, {50.0f, 250.0f});
        auto s3 = pin("S3", leftSlots, {150.0f, 250.0f});
        auto s2 = pin("S2", rightSlots, {350.0f, 250.0f});
        auto a = gear("GearA", s1, 200.0f);
        gear("GearC", s3, 100.0f);
        auto b = gear("GearB", s2, 100.0f);
        l->SetValidGear(a);
        r->SetValidGear(b);
        t.ListActions(invitation, {"OnFinished"});
        t.WireRoom(invitation);
    },
    {"Scene.Invitation", "Scene.Invitation.Card"},
    [](BoardPlayTest& t) {
        auto move = [&t](const char* from, const char* to) {
            return Kelvo::Test::SPlayStep{std::string("a gear from ") + from + " to " + to, [&t, from, to] {
                                              t.ClickOn(std::string("Scene.Invitation.Card.") + from);
                                              t.ClickOn(std::string("Scene.Invitation.Card.") + to);
                                          }};
        };
        auto holds = [&t](const char* what, const char* pin, const char* gear) {
            return Kelvo::Test::SPlayStep{what, [&t, pin, gear] {
                                              auto held = t.At<CInvitationPin>(std::string("Scene.Invitation.Card.") + pin)
                                                              ->GetInsertedCItem();
                                              ASSERT_TRUE(held);
                                              EXPECT_EQ(held->GetName(), gear);
                                              EXPECT_FALSE(t.At<CInvitationMinigame>("Scene.Invitation")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            move("LeftSlots.S3", "LeftPins.L"),
            holds("the decoy on the left pin", "LeftPins.L", "GearC"),
            move("LeftPins.L", "LeftSlots.S3"),
            holds("the decoy back in its slot", "LeftSlots.S3", "GearC"),
            move("LeftSlots.S1", "LeftPins.L"),
            move("RightSlots.S2", "RightPins.R"),
            Kelvo::Test::Wait(200, "the pins' closing turn"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CInvitationPin>("Scene.Invitation.Card.LeftPins.L")->GetInsertedCItem()->GetName(), "GearA");
        EXPECT_EQ(t.At<CInvitationPin>("Scene.Invitation.Card.RightPins.R")->GetInsertedCItem()->GetName(), "GearB");
        EXPECT_TRUE(t.At<CInvitationMinigame>("Scene.Invitation")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    1,
    2,
});

} // namespace
} // namespace Kelvo::test
