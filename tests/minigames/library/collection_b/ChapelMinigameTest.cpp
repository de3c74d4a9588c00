// The chapel: the designed places taken as the solution and shuffled at the
// first set-up only; the 5-unit test; taking, exchanging and putting back
// heads by clicks; drags on touch screens; missing heads and their
// insertion; the effects, idiot mode, the skip and a play-through.
#include "minigames/library/collection_b/ChapelMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/EventCallInfo.h"
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemObject.h"
#include "game/objects/GameObject.h"
#include "game/objects/PassiveElement.h"
#include "logic/actions/CallActions.h"
#include "logic/actions/ItemActions.h"
#include "minigames/framework/MinigameObject.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

class CTouchChapelInput : public CMinigameInput
{
public:
    bool HasTouch() override { return true; }
};

::testing::AssertionResult HeadAt(const std::shared_ptr<CMinigameObject>& piece, const vec2& place)
{
    const vec2 at = piece->GetPosition();
    if ((at - place).Length() < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << piece->GetName() << " at " << at.x << ", " << at.y;
}

class Chapel : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Chapel = Make<CChapelMinigame>("Chapel", m_Scene);
        ASSERT_TRUE(m_Chapel);
        ListActions(m_Chapel, {"OnFinished", "OnHeadPick", "OnHeadInsert"});
    }
    std::shared_ptr<CMinigameObject> Head(const std::string& name, const vec2& place)
    {
        auto piece = Make<CMinigameObject>(name, m_Chapel);
        piece->SetPosition(place);
        piece->SetWidth(50.0f);
        piece->SetHeight(50.0f);
        piece->SetTextureName("head_" + name + ".png");
        return piece;
    }
    // A head that starts missing behind an active receptacle.
    std::pair<std::shared_ptr<CMinigameObject>, std::shared_ptr<CGameObject>> MissingHead(const std::string& name,
                                                                                          const vec2& place)
    {
        auto piece = Head(name, place);
        auto receptacle = Make<CGameObject>(name + "Receptacle", piece);
        return {piece, receptacle};
    }
    void SetFlag(const char* field, bool on)
    {
        ASSERT_TRUE(CChapelMinigame::GetStaticTypeInfo()->FindField(field)->LoadFromText(m_Chapel.get(), on ? "1" : "0", 0));
    }
    void Start()
    {
        m_Chapel->StartMinigame();
        ASSERT_TRUE(m_Chapel->IsActive());
        TakeMinigameLog();
    }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            m_Map->Update(0.05f);
    }
    static void Press(const std::shared_ptr<CHierarchyObject>& object) { object->FireTrigger("OnMouseLeftButtonDown"); }
    std::shared_ptr<CHeadElement> HeadOf(const std::shared_ptr<CMinigameObject>& piece) const
    {
        return m_Chapel->FindHeadByObject(piece);
    }
    // Puts every head back at its solution place, for the click tests.
    void Unshuffle()
    {
        for (const auto& head : m_Chapel->GetHeads())
            head->SetGlobalPosition(head->GetSavedPosition());
    }
    size_t EffectCopies() const
    {
        size_t count = 0;
        for (int i = 0; i < m_Scene->GetChildCount(); ++i)
            count += std::dynamic_pointer_cast<CParticleEffect2D>(m_Scene->GetChild(i)) ? 1 : 0;
        return count - 1;
    }

    std::shared_ptr<CChapelMinigame> m_Chapel;
};

TEST_F(Chapel, WithTheKeyFlagTheShuffleLeavesNoHeadHomeAndMissingHeadsTakePart)
{
    const std::vector<vec2> places = {{100, 100}, {200, 100}, {300, 100}, {400, 100}};
    std::vector<std::shared_ptr<CMinigameObject>> pieces;
    for (size_t i = 0; i < 3; ++i)
        pieces.push_back(Head("H" + std::to_string(i), places[i]));
    auto [missing, receptacle] = MissingHead("M", places[3]);
    pieces.push_back(missing);
    SeedRandom(21);
    m_Chapel->InitializeOnce();
    EXPECT_FALSE(m_Chapel->AnyHeadCorrect());
    std::vector<vec2> taken;
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->GetSavedPosition(), places[i]) << "the designed place is the solution";
        EXPECT_NE(pieces[i]->GetPosition(), places[i]) << pieces[i]->GetName();
        taken.push_back(pieces[i]->GetPosition());
    }
    EXPECT_TRUE(std::is_permutation(taken.begin(), taken.end(), places.begin())) << "places exchanged";
    EXPECT_TRUE(HeadOf(missing)->IsMissing()) << "still missing after the shuffle";
    EXPECT_TRUE(missing->HasNoTexture());
}

TEST_F(Chapel, WithoutTheKeyFlagExactlyOneHundredExchangesAmongPresentVisibleHeads)
{
    SetFlag("Can Shuffle Key Element", false);
    const std::vector<vec2> places = {{100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}};
    std::vector<std::shared_ptr<CMinigameObject>> pieces;
    for (size_t i = 0; i < 3; ++i)
        pieces.push_back(Head("H" + std::to_string(i), places[i]));
    auto hidden = Head("Hidden", places[3]);
    hidden->Hide();
    pieces.push_back(hidden);
    pieces.push_back(MissingHead("M", places[4]).first);

    // The same draws, played out on the places: three eligible heads of five.
    SeedRandom(5);
    std::vector<vec2> expected = places;
    for (int exchange = 0; exchange < 100; ++exchange) {
        int first = NextRandom() % 5;
        while (first > 2)
            first = NextRandom() % 5;
        int second = NextRandom() % 5;
        while (second > 2 || second == first)
            second = NextRandom() % 5;
        std::swap(expected[static_cast<size_t>(first)], expected[static_cast<size_t>(second)]);
    }
    SeedRandom(5);
    m_Chapel->InitializeOnce();
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i]->GetPosition(), expected[i]) << pieces[i]->GetName();
    EXPECT_EQ(hidden->GetPosition(), places[3]);
    EXPECT_EQ(pieces[4]->GetPosition(), places[4]);
}

TEST_F(Chapel, WithoutTheKeyFlagTooFewEligibleHeadsLeaveTheLayoutAlone)
{
    SetFlag("Can Shuffle Key Element", false);
    auto a = Head("A", {100.0f, 100.0f});
    auto missing = MissingHead("M", {200.0f, 100.0f}).first;
    m_Chapel->InitializeOnce();
    EXPECT_EQ(a->GetPosition(), vec2(100.0f, 100.0f));
    EXPECT_EQ(missing->GetPosition(), vec2(200.0f, 100.0f));
}

TEST_F(Chapel, ALoadedGameKeepsThePlacesAndTheirSolutions)
{
    SetFlag("FirstTimeInitialized", false);
    auto a = Head("A", {100.0f, 100.0f});
    auto b = Head("B", {200.0f, 100.0f});
    a->SetSavedPosition({200.0f, 100.0f});
    b->SetSavedPosition({100.0f, 100.0f});
    Start();
    EXPECT_EQ(a->GetPosition(), vec2(100.0f, 100.0f));
    EXPECT_EQ(a->GetSavedPosition(), vec2(200.0f, 100.0f));
    EXPECT_EQ(m_Chapel->GetHeads().size(), 2u);
    m_Map->Update(0.01f);
    EXPECT_FALSE(m_Chapel->IsFinished());
}

TEST_F(Chapel, AHeadIsCorrectWithinFiveUnitsShowingItsPicture)
{
    auto a = Head("A", {100.0f, 100.0f});
    Head("B", {300.0f, 100.0f});
    m_Chapel->InitializeOnce();
    std::shared_ptr<CHeadElement> head = HeadOf(a);
    struct SCase
    {
        vec2 place;
        bool correct;
    };
    const SCase cases[] = {{{100.0f, 100.0f}, true}, {{104.9f, 100.0f}, true}, {{105.0f, 100.0f}, false},
                           {{100.0f, 95.0f}, false}, {{103.0f, 103.0f}, true}};
    for (const SCase& c : cases) {
        head->SetGlobalPosition(c.place);
        EXPECT_EQ(head->IsCorrect(), c.correct) << c.place.x << ", " << c.place.y;
    }
    head->SetGlobalPosition({100.0f, 100.0f});
    head->HideHead();
    EXPECT_FALSE(head->IsCorrect()) << "an empty place is never correct";
}

class ChapelClicks : public Chapel
{
protected:
    void Build()
    {
        m_A = Head("A", {100.0f, 100.0f});
        m_B = Head("B", {300.0f, 100.0f});
        auto [missing, receptacle] = MissingHead("M", {500.0f, 100.0f});
        m_M = missing;
        m_Receptacle = receptacle;
        m_Effect = Make<CParticleEffect2D>("Sparkle", m_Scene);
        Refer(m_Chapel, "Head Inserted Particle Effect", m_Effect);
        Start();
        Unshuffle();
    }
    std::shared_ptr<CMinigameObject> m_A, m_B, m_M;
    std::shared_ptr<CGameObject> m_Receptacle;
    std::shared_ptr<CParticleEffect2D> m_Effect;
};

TEST_F(ChapelClicks, AClickTakesAHeadOntoTheCursorAndAClickOnItPutsItBack)
{
    Build();
    Press(m_A);
    EXPECT_EQ(m_Chapel->GetHeldHead(), HeadOf(m_A));
    EXPECT_TRUE(m_A->HasNoTexture()) << "the place shows no head";
    EXPECT_EQ(MinigameLogOf("OnHead"), Log{"OnHeadPick"});
    EXPECT_EQ(MinigameLogOf("cursor 8").back().rfind("cursor 8 head_A.png", 0), 0u);
    TakeMinigameLog();
    Press(m_A);
    EXPECT_EQ(m_Chapel->GetHeldHead(), nullptr);
    EXPECT_EQ(m_A->GetTextureName(), "head_A.png");
    EXPECT_TRUE(HeadAt(m_A, {100.0f, 100.0f}));
    EXPECT_EQ(MinigameLogOf("OnHead"), Log{"OnHeadInsert"});
    EXPECT_EQ(EffectCopies(), 1u) << "the inserted effect at the head";
    EXPECT_FALSE(m_Chapel->IsClickMode());
}

TEST_F(ChapelClicks, AClickOnAnotherHeadFliesTheHeldOneThereAndTakesTheClickedOne)
{
    Build();
    Press(m_A);
    TakeMinigameLog();
    m_Input->pointer = {320.0f, 110.0f};
    Press(m_B);
    EXPECT_TRUE(HeadAt(m_B, {100.0f, 100.0f})) << "the clicked head takes the held head's place at once";
    EXPECT_TRUE(HeadAt(m_A, {320.0f, 110.0f})) << "from the pointer";
    EXPECT_EQ(m_Chapel->GetHeldHead(), HeadOf(m_B));
    EXPECT_EQ(MinigameLogOf("OnHead"), Log{"OnHeadPick"}) << "no insertion";
    EXPECT_TRUE(HeadOf(m_A)->IsMoving());
    EXPECT_TRUE(HeadOf(m_A)->IsCorrect() == false);
    Frames(0.3f);
    EXPECT_TRUE(HeadAt(m_A, {300.0f, 100.0f}));
    EXPECT_EQ(m_A->GetTextureName(), "head_A.png");
    EXPECT_TRUE(m_Chapel->IsClickMode());
}

TEST_F(ChapelClicks, AClickOnAMissingHeadPutsTheHeldHeadThereAndTheMissingOneStaysMissing)
{
    Build();
    Press(m_A);
    Press(m_Receptacle);
    EXPECT_EQ(m_Chapel->GetHeldHead(), nullptr);
    EXPECT_TRUE(HeadAt(m_A, {500.0f, 100.0f}));
    EXPECT_EQ(m_A->GetTextureName(), "head_A.png");
    EXPECT_TRUE(HeadAt(m_M, {100.0f, 100.0f}));
    EXPECT_TRUE(HeadOf(m_M)->IsMissing());
}

TEST_F(ChapelClicks, AMissingHeadBlocksTheWinUntilItIsInserted)
{
    Build();
    m_Map->Update(0.01f);
    EXPECT_FALSE(m_Chapel->IsFinished()) << "the missing head";
    auto missingEffect = Make<CParticleEffect2D>("Glow", m_Scene);
    Refer(m_Chapel, "Missing Head Inserted Particle Effect", missingEffect);
    m_Chapel->HeadInserted();
    m_Map->Update(0.01f);
    EXPECT_FALSE(m_Chapel->IsFinished()) << "its receptacle is still active";
    m_Receptacle->Deactivate();
    m_Chapel->HeadInserted();
    EXPECT_EQ(m_M->GetTextureName(), "head_M.png");
    EXPECT_TRUE(m_Receptacle->IsNoInput());
    EXPECT_EQ(EffectCopies(), 2u) << "the missing head's effect";
    m_Map->Update(0.01f);
    EXPECT_TRUE(m_Chapel->IsFinished());
}

TEST_F(ChapelClicks, ASkippedChapelWithAMissingHeadFinishesOnlyAfterTheInsertion)
{
    Build();
    m_Chapel->SkipMinigame();
    Frames(1.1f);
    EXPECT_FALSE(m_Chapel->IsFinished());
    m_Receptacle->Deactivate();
    m_Chapel->HeadInserted();
    m_Map->Update(0.01f);
    EXPECT_TRUE(m_Chapel->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(ChapelClicks, ClicksWhileHoldingAnItemOrOnAMovingHeadDoNothing)
{
    Build();
    m_Inventory->m_Held = m_Scene;
    Press(m_A);
    EXPECT_EQ(m_Chapel->GetHeldHead(), nullptr);
    m_Inventory->m_Held.reset();
    m_Chapel->MoveHead(HeadOf(m_B), {310.0f, 100.0f}, 1.0f);
    Press(m_B);
    EXPECT_EQ(m_Chapel->GetHeldHead(), nullptr);
    EXPECT_TRUE(m_Chapel->IsClickMode()) << "the click still counts as one";
}

TEST_F(ChapelClicks, InIdiotModeAHeadPutHomeTakesNoMoreInput)
{
    SetFlag("Idiot mode", true);
    Build();
    Press(m_A);
    Press(m_A);
    EXPECT_TRUE(m_A->IsNoInput());
    EXPECT_FALSE(m_B->IsNoInput());
}

TEST_F(ChapelClicks, DroppingAClickHoldPutsTheHeadBack)
{
    Build();
    Press(m_A);
    TakeMinigameLog();
    m_Chapel->DropHoldObject();
    EXPECT_EQ(m_Chapel->GetHeldHead(), nullptr);
    EXPECT_EQ(m_A->GetTextureName(), "head_A.png");
    EXPECT_EQ(MinigameLogOf("OnHead"), Log{"OnHeadInsert"});
    EXPECT_EQ(EffectCopies(), 1u);
    EXPECT_FALSE(m_Chapel->IsClickMode());
}

class ChapelDrags : public Chapel
{
protected:
    void Build()
    {
        MeskServices().m_Input = std::make_shared<CTouchChapelInput>();
        m_A = Head("A", {100.0f, 100.0f});
        m_B = Head("B", {300.0f, 100.0f});
        Start();
        Unshuffle();
    }
    void DragOnto(const std::shared_ptr<CMinigameObject>& piece, const vec2& point,
                  const std::shared_ptr<CHierarchyObject>& target)
    {
        m_Chapel->OnMGGetExpectedGestures(SEventCallInfo{piece});
        SDragGestureEventInfo info;
        info.position = piece->GetGlobalPosition();
        piece->OnDragStart(info);
        info.position = point;
        piece->OnDragUpdate(info);
        info.dropTarget = target;
        piece->OnDragEnd(info);
    }
    std::shared_ptr<CMinigameObject> m_A, m_B;
};

TEST_F(ChapelDrags, AHeadDroppedOnAnotherSnapsThereAndTheOtherFliesToItsPlace)
{
    Build();
    DragOnto(m_A, {290.0f, 95.0f}, m_B);
    EXPECT_TRUE(HeadAt(m_A, {300.0f, 100.0f}));
    EXPECT_EQ(MinigameLogOf("OnHead"), (Log{"OnHeadPick", "OnHeadInsert"}));
    EXPECT_EQ(m_Chapel->GetHeldHead(), nullptr);
    Frames(0.35f);
    EXPECT_FALSE(HeadAt(m_B, {100.0f, 100.0f})) << "0.4 seconds";
    Frames(0.05f);
    EXPECT_TRUE(HeadAt(m_B, {100.0f, 100.0f}));
}

TEST_F(ChapelDrags, AHeadDroppedElsewhereReturnsAndNothingIsInserted)
{
    Build();
    DragOnto(m_A, {700.0f, 500.0f}, nullptr);
    EXPECT_TRUE(HeadAt(m_A, {700.0f, 500.0f}));
    EXPECT_EQ(MinigameLogOf("OnHead"), Log{"OnHeadPick"});
    Frames(0.3f);
    EXPECT_TRUE(HeadAt(m_A, {100.0f, 100.0f}));
}

TEST_F(ChapelDrags, HeadsOfferTheDragOnlyWhileNoneMoves)
{
    Build();
    m_Chapel->MoveHead(HeadOf(m_B), {310.0f, 100.0f}, 1.0f);
    m_Chapel->OnMGGetExpectedGestures(SEventCallInfo{m_A});
    EXPECT_FALSE(m_A->GetPieceFlagA());
    Frames(1.05f);
    m_Chapel->OnMGGetExpectedGestures(SEventCallInfo{m_A});
    EXPECT_TRUE(m_A->GetPieceFlagA());
}

TEST_F(Chapel, ASkipSendsEveryHeadHomeAndFinishesWhenTheyArrive)
{
    auto a = Head("A", {100.0f, 100.0f});
    auto b = Head("B", {300.0f, 100.0f});
    auto c = Head("C", {500.0f, 100.0f});
    Start();
    EXPECT_FALSE(m_Chapel->IsSolved());
    m_Chapel->SkipMinigame();
    EXPECT_FALSE(a->IsInputEnabled());
    Frames(0.5f);
    EXPECT_FALSE(m_Chapel->IsFinished());
    Frames(0.6f);
    for (const auto& piece : {a, b, c})
        EXPECT_TRUE(HeadAt(piece, piece->GetSavedPosition()));
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Chapel, AChapelWithoutHeadsFinishesAtItsFirstActiveFrame)
{
    Start();
    m_Map->Update(0.01f);
    EXPECT_TRUE(m_Chapel->IsFinished());
}

TEST_F(Chapel, TheOldNameOfTheMissingHeadEffectLoadsIntoItsField)
{
    bool whole = true;
    std::shared_ptr<CClassField> field = m_Chapel->GetLegacyField("head inserted Particle Effect", "", whole);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetName(), "Missing Head Inserted Particle Effect");
    EXPECT_FALSE(m_Chapel->GetLegacyField("head inserted Particle Effect", "Other", whole));
    EXPECT_FALSE(m_Chapel->GetLegacyField("Head inserted Particle Effect", "", whole));
}

TEST_F(Chapel, TwoShuffledHeadsAreSolvedByThreeClicksWhenTheFlightEnds)
{
    auto a = Head("A", {100.0f, 100.0f});
    auto b = Head("B", {300.0f, 100.0f});
    Start();
    ASSERT_TRUE(HeadAt(a, {300.0f, 100.0f})) << "the two swapped";
    m_Input->pointer = {320.0f, 120.0f};
    Press(a);
    Press(b);
    Press(b);
    EXPECT_EQ(m_Chapel->GetHeldHead(), nullptr);
    Frames(0.25f);
    EXPECT_FALSE(m_Chapel->IsFinished());
    Frames(0.1f);
    EXPECT_TRUE(m_Chapel->IsFinished());
    Frames(0.1f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// The chapel as a player meets it: a missing head whose receptacle takes
// the head's item from the inventory, dropped there through the input queue.
class ChapelPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto chapel = Make<CChapelMinigame>("Chapel", m_Scene);
        ASSERT_TRUE(chapel);
        ListActions(chapel, {"OnFinished"});
        for (const auto& [name, place] : {std::pair{"A", vec2(100.0f, 100.0f)}, std::pair{"B", vec2(300.0f, 100.0f)},
                                          std::pair{"M", vec2(500.0f, 100.0f)}}) {
            auto piece = Make<CMinigameObject>(name, chapel);
            piece->SetPosition(place);
            piece->SetWidth(50.0f);
            piece->SetHeight(50.0f);
            piece->SetTextureName(std::string("head_") + name + ".png");
        }
        // The missing head's receptacle takes the head's item: the item is
        // used up, the receptacle goes inactive and the chapel is told.
        auto receptacle = Make<CPassiveElement>("Receptacle", Find<CMinigameObject>("Scene.Chapel.M"));
        receptacle->SetWidth(50.0f);
        receptacle->SetHeight(50.0f);
        auto item = Make<CItem>("HeadItem", m_Scene);
        // The head lies on the floor, where the player picks it up.
        auto lying = Make<CItemObject>("HeadOnFloor", m_Scene);
        ASSERT_TRUE(lying);
        lying->SetPosition(vec2(800.0f, 600.0f));
        lying->SetWidth(60.0f);
        lying->SetHeight(60.0f);
        Refer(lying, "Item reference", item);
        auto use = Make<CUseItemAction>("OnClick_UseHead", receptacle);
        ASSERT_TRUE(receptacle && item && use);
        Refer(use, "Target", item);
        SetLibraryField(use, "Deactivate Owner", "1");
        auto insert = Make<CCallFunctionAction>("Actions_Insert", use);
        Refer(insert, "Object", chapel);
        SetLibraryField(insert, "Function", "HeadInserted");
        auto bag = Make<CInventory>("Bag", m_Scene);
        auto slot = Make<CInventorySlot>("Slot", bag);
        ASSERT_TRUE(bag && slot);
        bag->SetPosition(vec2(600.0f, 400.0f));
        // A bag that stays open: its slot takes input whenever the player comes back.
        SetLibraryField(bag, "Can Be Closed", "0");
        slot->SetWidth(80.0f);
        slot->SetHeight(80.0f);
        WireRoom(chapel);
        Reload(Kelvo::Test::EMapForm::Source);
        EnterChapel();
        TakeMinigameLog();
    }
    // Entered, with the objects the tests hold found in the read map.
    void EnterChapel()
    {
        Enter();
        m_Chapel = Find<CChapelMinigame>("Scene.Chapel");
        m_M = Find<CMinigameObject>("Scene.Chapel.M");
        m_Receptacle = Find<CPassiveElement>("Scene.Chapel.M.Receptacle");
        m_Slot = Find<CInventorySlot>("Scene.Bag.Slot");
        m_Item = Find<CItem>("Scene.HeadItem");
        m_Lying = Find<CItemObject>("Scene.HeadOnFloor");
        ASSERT_TRUE(m_Chapel && m_M && m_Receptacle && m_Slot && m_Item && m_Lying);
        ASSERT_TRUE(m_Chapel->IsActive());
    }
    // The head picked from the floor by a click flies into the bag's slot.
    void PickUpTheHead()
    {
        Click(Middle(m_Lying));
        EXPECT_TRUE(Flight()) << "the head flies towards the bag";
        Frames(300);
        EXPECT_FALSE(Flight()) << "the flight is over";
        ASSERT_EQ(m_Slot->GetItem(), m_Item) << "the flight ended in the slot";
        EXPECT_EQ(m_Item->GetObjectState(), 1) << "in the inventory";
    }
    // Taken from its slot by a click and let go by a click on the receptacle.
    void UseTheHeadOnTheReceptacle()
    {
        Click(Middle(m_Slot));
        MouseMove(Middle(m_Receptacle));
        Click(Middle(m_Receptacle));
        Frames(5);
    }
    std::shared_ptr<CHierarchyObject> Flight() const
    {
        return m_Map->FindObjectByPath("Scene.Bag.____ITEM__FLIGHT__0__");
    }
    static vec2 Middle(const std::shared_ptr<CWidget>& widget)
    {
        return widget->LocalToGlobal(vec2(widget->GetWidth() * 0.5f, widget->GetHeight() * 0.5f), false);
    }

    std::shared_ptr<CChapelMinigame> m_Chapel;
    std::shared_ptr<CMinigameObject> m_M;
    std::shared_ptr<CPassiveElement> m_Receptacle;
    std::shared_ptr<CInventorySlot> m_Slot;
    std::shared_ptr<CItem> m_Item;
    std::shared_ptr<CItemObject> m_Lying;
};

TEST_F(ChapelPlay, AfterASkipTheMissingHeadsItemDroppedOnItsReceptacleFinishesTheChapel)
{
    ASSERT_TRUE(m_Chapel->FindHeadByObject(m_M)->IsMissing());
    m_Chapel->SkipMinigame();
    Frames(70);
    EXPECT_FALSE(m_Chapel->IsFinished()) << "the missing head still keeps it open";
    EXPECT_TRUE(HeadAt(m_M, vec2(500.0f, 100.0f))) << "the missing head's place went home";

    PickUpTheHead();
    EXPECT_TRUE(m_Receptacle->IsActive()) << "the pick-up alone inserts nothing";
    EXPECT_FALSE(m_Chapel->IsFinished());
    UseTheHeadOnTheReceptacle();
    EXPECT_FALSE(m_Receptacle->IsActive()) << "the item was used on the receptacle";
    EXPECT_TRUE(m_Receptacle->IsNoInput()) << "the inserted head's receptacle takes no more input";
    EXPECT_EQ(m_Slot->GetItem(), nullptr) << "the item is used up";
    EXPECT_EQ(m_M->GetTextureName(), "head_M.png");
    EXPECT_TRUE(m_Chapel->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(ChapelPlay, WhileThePuzzleRunsTheHeadsItemUsedOnItsReceptacleBringsTheHeadBack)
{
    PickUpTheHead();
    EXPECT_TRUE(m_Receptacle->IsActive());
    EXPECT_TRUE(m_Chapel->FindHeadByObject(m_M)->IsMissing()) << "the pick-up alone inserts nothing";
    UseTheHeadOnTheReceptacle();
    EXPECT_FALSE(m_Receptacle->IsActive());
    EXPECT_TRUE(m_Receptacle->IsNoInput());
    EXPECT_FALSE(m_Chapel->FindHeadByObject(m_M)->IsMissing());
    EXPECT_EQ(m_M->GetTextureName(), "head_M.png");
    EXPECT_FALSE(m_Chapel->IsFinished()) << "the shuffled heads are still out of place";
    EXPECT_TRUE(m_Chapel->IsActive());
}

TEST_F(ChapelPlay, ASavedChapelStillTakesItsMissingHeadAfterTheLoad)
{
    const vec2 placeOfA = Find<CMinigameObject>("Scene.Chapel.A")->GetPosition();
    LeaveToSave();
    SaveAndLoad();
    EnterChapel();
    EXPECT_EQ(Find<CMinigameObject>("Scene.Chapel.A")->GetPosition(), placeOfA) << "no second shuffle";
    ASSERT_TRUE(m_Chapel->FindHeadByObject(m_M)->IsMissing());

    PickUpTheHead();
    UseTheHeadOnTheReceptacle();
    EXPECT_FALSE(m_Chapel->FindHeadByObject(m_M)->IsMissing());
    EXPECT_EQ(m_M->GetTextureName(), "head_M.png");
    m_Chapel->SkipMinigame();
    Frames(70);
    EXPECT_TRUE(m_Chapel->IsFinished());
}


class ChapelTouchPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto chapel = Make<CChapelMinigame>("Chapel", m_Scene);
        ASSERT_TRUE(chapel);
        ListActions(chapel, {"OnFinished", "OnHeadPick", "OnHeadInsert"});
        for (const auto& [name, place] : {std::pair{"A", vec2(100.0f, 100.0f)}, std::pair{"B", vec2(300.0f, 100.0f)}}) {
            auto piece = Make<CMinigameObject>(name, chapel);
            piece->SetPosition(place);
            piece->SetWidth(50.0f);
            piece->SetHeight(50.0f);
            piece->SetTextureName(std::string("head_") + name + ".png");
        }
        WireRoom(chapel);
        // On a touch screen the chapel wires its heads for drags.
        m_PlaySource = std::make_shared<FakeTouchSource>();
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Chapel = Find<CChapelMinigame>("Scene.Chapel");
        m_A = Find<CMinigameObject>("Scene.Chapel.A");
        m_B = Find<CMinigameObject>("Scene.Chapel.B");
        ASSERT_TRUE(m_Chapel && m_A && m_B && m_Chapel->IsActive());
        TakeMinigameLog();
    }

    std::shared_ptr<CChapelMinigame> m_Chapel;
    std::shared_ptr<CMinigameObject> m_A, m_B;
};

TEST_F(ChapelTouchPlay, AHeadDraggedOntoTheOtherExchangesThemAndSolvesTheChapel)
{
    // Two heads: the first exchange of the shuffle puts both away from home.
    ASSERT_TRUE(HeadAt(m_A, {300.0f, 100.0f}));
    ASSERT_TRUE(HeadAt(m_B, {100.0f, 100.0f}));
    TouchDrag(Line({325.0f, 125.0f}, {125.0f, 125.0f}, 10));
    EXPECT_EQ(MinigameLogOf("OnHead"), (Log{"OnHeadPick", "OnHeadInsert"}));
    EXPECT_TRUE(HeadAt(m_A, {100.0f, 100.0f})) << "snapped into the other's place";
    Frames(30);
    EXPECT_TRUE(HeadAt(m_B, {300.0f, 100.0f})) << "the other flew to the dragged head's place";
    EXPECT_TRUE(m_Chapel->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(ChapelTouchPlay, AHeadDraggedOntoNothingReturnsToItsPlace)
{
    TouchDrag(Line({325.0f, 125.0f}, {600.0f, 400.0f}, 10));
    EXPECT_EQ(MinigameLogOf("OnHead"), Log{"OnHeadPick"});
    Frames(30);
    EXPECT_TRUE(HeadAt(m_A, {300.0f, 100.0f}));
    EXPECT_TRUE(HeadAt(m_B, {100.0f, 100.0f}));
    EXPECT_FALSE(m_Chapel->IsFinished());
}

// Three heads on a wall, M missing behind its receptacle: M's head picked
// from the floor flies into the bag and is used on the receptacle, then each
// shuffled head is taken and exchanged with the head on its place.
const bool kChapelPlayed = AddBoardPlay({
    "Chapel",
    [](BoardPlayTest& t) {
        auto wall = t.Placed<CWidget>("Wall", t.Scene(), {20.0f, 30.0f}, {200.0f, 100.0f});
        auto chapel = t.Make<CChapelMinigame>("Chapel", wall);
        ASSERT_TRUE(chapel);
        chapel->SetPosition({20.0f, 20.0f});
        chapel->SetWidth(600.0f);
        chapel->SetHeight(200.0f);
        t.ListActions(chapel, {"OnFinished"});
        for (const auto& [name, place] : {std::pair{"A", vec2(100.0f, 100.0f)}, std::pair{"B", vec2(300.0f, 100.0f)},
                                          std::pair{"M", vec2(500.0f, 100.0f)}}) {
            auto piece = t.Make<CMinigameObject>(name, chapel);
            piece->SetPosition(place);
            piece->SetWidth(50.0f);
            piece->SetHeight(50.0f);
            piece->SetTextureName(std::string("head_") + name + ".png");
        }
        auto receptacle = t.Make<CPassiveElement>("Receptacle", t.At<CMinigameObject>("Scene.Wall.Chapel.M"));
        receptacle->SetWidth(50.0f);
        receptacle->SetHeight(50.0f);
        auto item = t.Make<CItem>("HeadItem", t.Scene());
        auto lying = t.Make<CItemObject>("HeadOnFloor", t.Scene());
        ASSERT_TRUE(receptacle && item && lying);
        lying->SetPosition(vec2(800.0f, 600.0f));
        lying->SetWidth(60.0f);
        lying->SetHeight(60.0f);
        t.Refer(lying, "Item reference", item);
        auto use = t.Make<CUseItemAction>("OnClick_UseHead", receptacle);
        ASSERT_TRUE(use);
        t.Refer(use, "Target", item);
        SetLibraryField(use, "Deactivate Owner", "1");
        auto insert = t.Make<CCallFunctionAction>("Actions_Insert", use);
        t.Refer(insert, "Object", chapel);
        SetLibraryField(insert, "Function", "HeadInserted");
        auto bag = t.Make<CInventory>("Bag", t.Scene());
        auto slot = t.Make<CInventorySlot>("Slot", bag);
        ASSERT_TRUE(bag && slot);
        bag->SetPosition(vec2(600.0f, 400.0f));
        SetLibraryField(bag, "Can Be Closed", "0");
        slot->SetWidth(80.0f);
        slot->SetHeight(80.0f);
        t.WireRoom(chapel);
    },
    {"Scene.Wall", "Scene.Wall.Chapel"},
    [](BoardPlayTest& t) {
        // The head due on the piece's place is taken and put on the head
        // standing there, which comes into the hand and is put into the
        // place left empty: a whole exchange, with nothing held after it.
        auto home = [&t](const char* name) {
            return Kelvo::Test::SPlayStep{
                std::string(name) + " exchanged into its place",
                [&t, name] {
                    auto chapel = t.At<CChapelMinigame>("Scene.Wall.Chapel");
                    // A solved chapel read from a save starts no more.
                    if (chapel->IsFinished())
                        return;
                    auto head =
                        chapel->FindHeadByObject(t.At<CMinigameObject>(std::string("Scene.Wall.Chapel.") + name));
                    ASSERT_TRUE(head);
                    if (head->IsCorrect())
                        return;
                    std::string there;
                    for (const auto& other : chapel->GetHeads())
                        if ((other->GetGlobalPosition() - head->GetSavedPosition()).Length() < 1.0f)
                            there = "Scene.Wall.Chapel." + other->GetObject()->GetName();
                    ASSERT_FALSE(there.empty()) << "no head on " << name << "'s place";
                    t.ClickOn(std::string("Scene.Wall.Chapel.") + name);
                    t.ClickOn(there);
                    EXPECT_TRUE(chapel->GetHeldHead()) << "the head put aside is in the hand";
                    t.ClickOn(there);
                    EXPECT_FALSE(chapel->GetHeldHead());
                },
                30};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.HeadOnFloor"),
            Kelvo::Test::Wait(300, "the head flies into the bag"),
            {"the head in the bag, M still missing",
             [&t] {
                 EXPECT_EQ(t.At<CInventorySlot>("Scene.Bag.Slot")->GetItem(), t.At<CItem>("Scene.HeadItem"));
                 auto chapel = t.At<CChapelMinigame>("Scene.Wall.Chapel");
                 EXPECT_TRUE(chapel->FindHeadByObject(t.At<CMinigameObject>("Scene.Wall.Chapel.M"))->IsMissing());
             }},
            {"the head taken from the bag and used on the receptacle",
             [&t] {
                 t.ClickOn("Scene.Bag.Slot");
                 t.MouseMove(t.Centre("Scene.Wall.Chapel.M.Receptacle"));
                 t.ClickOn("Scene.Wall.Chapel.M.Receptacle");
             },
             5},
            {"M's head shows",
             [&t] {
                 auto chapel = t.At<CChapelMinigame>("Scene.Wall.Chapel");
                 EXPECT_FALSE(chapel->FindHeadByObject(t.At<CMinigameObject>("Scene.Wall.Chapel.M"))->IsMissing());
                 EXPECT_EQ(t.At<CInventorySlot>("Scene.Bag.Slot")->GetItem(), nullptr);
             }},
            home("A"),
            home("B"),
            home("M"),
        };
    },
    [](BoardPlayTest& t) {
        auto chapel = t.At<CChapelMinigame>("Scene.Wall.Chapel");
        for (const char* name : {"A", "B", "M"}) {
            auto piece = t.At<CMinigameObject>(std::string("Scene.Wall.Chapel.") + name);
            EXPECT_TRUE(HeadAt(piece, piece->GetSavedPosition()));
            EXPECT_EQ(piece->GetTextureName(), std::string("head_") + name + ".png");
        }
        EXPECT_FALSE(t.At<CPassiveElement>("Scene.Wall.Chapel.M.Receptacle")->IsActive());
        EXPECT_TRUE(chapel->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
