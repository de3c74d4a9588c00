// The jigsaw: the designed layout taken as the solution and the blocks
// scattered along the home strips at the first set-up only; the placement
// test; picking up, turning and laying down; the release kept out of the
// closed areas and on the screen; the skip; a seeded play-through.
#include "minigames/library/collection_b/JigsawMinigame.h"

#include "core/base/Random.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "platform/input/GestureEventInfo.h"
#include "scenario/Track.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/ClassRoundTrip.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kJigsawQuarter = 1.5707964f;

class Jigsaw : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Jigsaw = Make<CJigsawMinigame>("Jigsaw", m_Scene);
        m_Board = Make<CWidget>("Board", m_Scene);
        m_Homes = Make<CHierarchyObject2D>("Homes", m_Scene);
        ASSERT_TRUE(m_Jigsaw && m_Board && m_Homes);
        Refer(m_Jigsaw, "Blocks", m_Board);
        Refer(m_Jigsaw, "Blocks home parent", m_Homes);
        ListActions(m_Jigsaw, {"OnFinished", "OnBlockRotated", "OnBlockLaidDownRight", "OnBlockLaidDownWrong"});
    }
    std::shared_ptr<CMinigameObject> Block(const std::string& name, const vec2& place)
    {
        auto block = Make<CMinigameObject>(name, m_Board);
        block->SetPosition(place);
        m_Blocks.push_back(block);
        return block;
    }
    std::shared_ptr<CWidget> Strip(const vec2& position, float width, float height)
    {
        auto strip = Make<CWidget>("Strip", m_Homes);
        strip->SetPosition(position);
        strip->SetWidth(width);
        strip->SetHeight(height);
        return strip;
    }
    void Start()
    {
        m_Jigsaw->StartMinigame();
        ASSERT_TRUE(m_Jigsaw->IsActive());
        TakeMinigameLog();
    }
    static void Press(const std::shared_ptr<CMinigameObject>& block)
    {
        SDragGestureEventInfo info;
        info.position = block->GetGlobalPosition();
        block->OnDragStart(info);
    }
    // A drag of the block from where it lies to the point, released there.
    static void DragTo(const std::shared_ptr<CMinigameObject>& block, const vec2& point)
    {
        SDragGestureEventInfo info;
        info.position = block->GetGlobalPosition();
        block->OnDragStart(info);
        info.position = point;
        block->OnDragUpdate(info);
        block->OnDragEnd(info);
    }
    static void Click(const std::shared_ptr<CMinigameObject>& block) { block->OnClick(CLICK_LEFT, vec2()); }
    static int QuarterTurns(const std::shared_ptr<CMinigameObject>& block)
    {
        return static_cast<int>(std::lround(block->GetRotation() / kJigsawQuarter));
    }
    // Rotation and place taken off so the blocks lie in the designed layout.
    void Unscatter()
    {
        for (const auto& block : m_Blocks) {
            block->SetRotation(0.0f);
            block->SetPosition(block->GetSavedPosition());
        }
    }

    std::shared_ptr<CJigsawMinigame> m_Jigsaw;
    std::shared_ptr<CWidget> m_Board;
    std::shared_ptr<CHierarchyObject2D> m_Homes;
    std::vector<std::shared_ptr<CMinigameObject>> m_Blocks;
};

TEST_F(Jigsaw, TheFirstSetUpTakesTheLayoutAsTheSolutionAndScattersAlongTheStripsWithSeededTurns)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto b = Block("B", {500.0f, 200.0f});
    auto c = Block("C", {700.0f, 200.0f});
    auto d = Block("D", {900.0f, 200.0f});
    Strip({100.0f, 650.0f}, 400.0f, 50.0f);
    Strip({900.0f, 100.0f}, 40.0f, 200.0f);
    SeedRandom(11);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(NextRandom() % 4);
    SeedRandom(11);
    Start();
    ASSERT_EQ(m_Jigsaw->GetBlocks(), m_Blocks);
    EXPECT_EQ(a->GetSavedPosition(), vec2(300.0f, 200.0f));
    EXPECT_EQ(d->GetSavedPosition(), vec2(900.0f, 200.0f));
    // Four blocks on two strips: a quarter of the way and three quarters
    // along the wide strip's top edge, then down the tall strip's left edge.
    EXPECT_EQ(a->GetGlobalPosition(), vec2(200.0f, 650.0f));
    EXPECT_EQ(b->GetGlobalPosition(), vec2(400.0f, 650.0f));
    EXPECT_EQ(c->GetGlobalPosition(), vec2(900.0f, 150.0f));
    EXPECT_EQ(d->GetGlobalPosition(), vec2(900.0f, 250.0f));
    for (size_t i = 0; i < m_Blocks.size(); ++i) {
        EXPECT_EQ(QuarterTurns(m_Blocks[i]), draws[i]) << i;
        EXPECT_TRUE(m_Blocks[i]->GetPieceFlagA()) << "draggable";
        EXPECT_FALSE(m_Blocks[i]->IsNoInput());
        EXPECT_EQ(m_Blocks[i]->GetOverCursor(), CMinigameObject::kCursorHand);
    }
    EXPECT_EQ(m_Jigsaw->GetHomeStrips().size(), 2u);
}

TEST_F(Jigsaw, WithoutStripsEveryBlockWaitsAtTheScreenCentre)
{
    m_Jigsaw->FindProperty("Blocks home parent", "")->SetId(MESK_GUID{});
    auto a = Block("A", {10.0f, 10.0f});
    Start();
    EXPECT_EQ(a->GetGlobalPosition(), vec2(512.0f, 384.0f));
    EXPECT_EQ(m_Jigsaw->GetHomePosition(0), vec2(512.0f, 384.0f));
}

TEST_F(Jigsaw, ALoadedGameKeepsEveryBlockWhereItWasAndConnectsNothing)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto b = Block("B", {500.0f, 200.0f});
    a->SetRotation(kJigsawQuarter);
    auto type = CJigsawMinigame::GetStaticTypeInfo();
    ASSERT_TRUE(type->FindField("FirstTimeInitialized")->LoadFromText(m_Jigsaw.get(), "0", 0));
    ASSERT_TRUE(type->FindField("blocksVec")->LoadFromText(
        m_Jigsaw.get(), GuidToString(b->GetGUID()) + "|" + GuidToString(a->GetGUID()), 0));
    Start();
    EXPECT_EQ(m_Jigsaw->GetBlocks(), (std::vector<std::shared_ptr<CMinigameObject>>{b, a})) << "the saved order";
    EXPECT_EQ(a->GetGlobalPosition(), vec2(300.0f, 200.0f));
    EXPECT_FLOAT_EQ(a->GetRotation(), kJigsawQuarter);
    Press(a);
    EXPECT_EQ(m_Jigsaw->GetHeldBlock(), nullptr) << "the saved connections come with the map, not from here";
}

TEST_F(Jigsaw, TheStoredFormKeepsTheBlockOrderAndStepsOverTheHomeStrips)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto b = Block("B", {500.0f, 200.0f});
    Strip({100.0f, 650.0f}, 400.0f, 50.0f);
    m_Jigsaw->FindProperty("Not fake blocks count", "")->SetInt(7);
    Start();
    ASSERT_EQ(m_Jigsaw->GetHomeStrips().size(), 1u);
    using namespace Kelvo::Test::RoundTrip;
    for (EForm form : {EForm::Compiled, EForm::Stream}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(Write(form, *m_Jigsaw, bytes)) << FormName(form);
        auto copy = Make<CJigsawMinigame>(std::string("Copy") + FormName(form), m_Scene);
        ASSERT_TRUE(Read(form, *copy, bytes)) << FormName(form);
        EXPECT_EQ(copy->FindProperty("Not fake blocks count", "")->GetIntValue(), 7) << FormName(form);
        std::string order;
        ASSERT_TRUE(CJigsawMinigame::GetStaticTypeInfo()->FindField("blocksVec")->GetValueText(copy.get(), order));
        EXPECT_EQ(order, GuidToString(a->GetGUID()) + "|" + GuidToString(b->GetGUID())) << FormName(form);
        EXPECT_TRUE(copy->GetHomeStrips().empty()) << "owned widgets are found again at set-up, never stored";
    }
    EXPECT_FALSE(CJigsawMinigame::GetStaticTypeInfo()->FindField("blockHomeVec")->LoadFromText(m_Jigsaw.get(), "x", 0));
}

TEST_F(Jigsaw, ABlockIsInPlaceNearItsPlaceTurnedByWholeTurnsOnly)
{
    auto a = Block("A", {300.0f, 200.0f});
    Start();
    struct SCase
    {
        vec2 offset;
        float rotation;
        bool exact;
        bool inPlace;
    };
    const SCase cases[] = {
        {{0.0f, 0.0f}, 0.0f, true, true},
        {{1.0f, 0.0f}, 0.0f, true, true},
        {{1.1f, 0.0f}, 0.0f, true, false},
        {{15.0f, 0.0f}, 0.0f, false, true},
        {{15.1f, 0.0f}, 0.0f, false, false},
        {{0.0f, 0.0f}, 4.0f * kJigsawQuarter, true, true},
        {{0.0f, 0.0f}, -4.0f * kJigsawQuarter, true, true},
        {{0.0f, 0.0f}, -kJigsawQuarter, true, false},
        {{0.0f, 0.0f}, kJigsawQuarter, false, false},
        {{0.0f, 0.0f}, 0.087f, true, true},
        {{0.0f, 0.0f}, 0.088f, true, false},
        // Stored turns so large that a float does not change by a turn.
        {{0.0f, 0.0f}, 16777216.0f * 4.0f * kJigsawQuarter, true, true},
        {{0.0f, 0.0f}, 1e30f, true, false},
        {{0.0f, 0.0f}, -std::numeric_limits<float>::infinity(), false, false},
    };
    for (const SCase& c : cases) {
        a->SetPosition(vec2(300.0f, 200.0f) + c.offset);
        a->SetRotation(c.rotation);
        EXPECT_EQ(m_Jigsaw->IsBlockInPlace(a, c.exact), c.inPlace) << c.offset.x << " " << c.rotation;
    }
    EXPECT_FALSE(m_Jigsaw->IsBlockInPlace(nullptr, false));
}

TEST_F(Jigsaw, APlaceTakenByAnotherBlockInPlaceIsNotFree)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto b = Block("B", {300.0f, 200.0f});
    Start();
    Unscatter();
    EXPECT_FALSE(m_Jigsaw->IsBlockInPlace(a, true)) << "B sits in the same place";
    EXPECT_TRUE(m_Jigsaw->IsBlockInPlace(a, true, false));
    b->SetRotation(kJigsawQuarter);
    EXPECT_TRUE(m_Jigsaw->IsBlockInPlace(a, true)) << "B lies there turned, so it is not in place";
}

TEST_F(Jigsaw, AClickPicksUpWithoutTurningAndASecondClickTurnsAndMayLayTheBlockDown)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto b = Block("B", {600.0f, 200.0f});
    Start();
    Unscatter();
    a->SetRotation(-kJigsawQuarter);
    Click(a);
    EXPECT_EQ(m_Jigsaw->GetHeldBlock(), a);
    EXPECT_FLOAT_EQ(a->GetRotation(), -kJigsawQuarter) << "picked up, not turned";
    EXPECT_EQ(m_Board->GetChild(m_Board->GetChildCount() - 1), a) << "lifted above the others";
    EXPECT_TRUE(MinigameLogOf("OnBlockRotated").empty());
    Click(a);
    EXPECT_EQ(MinigameLogOf("OnBlock"), (Log{"OnBlockRotated", "OnBlockLaidDownRight"}));
    EXPECT_EQ(m_Jigsaw->GetHeldBlock(), nullptr);
    EXPECT_FLOAT_EQ(a->GetRotation(), 0.0f);
    EXPECT_FALSE(a->GetPieceFlagA()) << "locked";
    EXPECT_TRUE(a->IsNoInput());
    EXPECT_EQ(a->GetOverCursor(), CMinigameObject::kCursorNone);
    EXPECT_EQ(m_Board->GetChild(0), a) << "fixed blocks take their list places among their siblings";
    TakeMinigameLog();
    Press(a);
    EXPECT_EQ(m_Jigsaw->GetHeldBlock(), nullptr) << "a placed block cannot be picked up";
    Press(b);
    EXPECT_EQ(m_Jigsaw->GetHeldBlock(), nullptr) << "lying exactly in place, B is no exception";
    b->SetRotation(kJigsawQuarter);
    Press(b);
    EXPECT_EQ(m_Jigsaw->GetHeldBlock(), b);
}

TEST_F(Jigsaw, PressingAnotherBlockDropsTheHeldOneAndRewindsTheHoldScenario)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto b = Block("B", {600.0f, 200.0f});
    auto hold = MakeTimedScenario("Hold", 1.0f);
    Refer(m_Jigsaw, "Hold block scenario", hold);
    Start();
    a->SetRotation(kJigsawQuarter);
    b->SetRotation(kJigsawQuarter);
    Press(a);
    EXPECT_TRUE(hold->IsPlaying());
    EXPECT_EQ(hold->GetTrack(0)->GetTargetObject(), a);
    m_Map->Update(0.25f);
    Press(b);
    EXPECT_EQ(m_Jigsaw->GetHeldBlock(), b);
    EXPECT_EQ(hold->GetTrack(0)->GetTargetObject(), b);
    m_Jigsaw->DropHoldObject();
    EXPECT_EQ(m_Jigsaw->GetHeldBlock(), nullptr);
    EXPECT_FALSE(hold->IsPlaying());
    EXPECT_FLOAT_EQ(hold->GetTime(), 0.0f);
}

TEST_F(Jigsaw, TheTurnFunctionsAndTheGestureEndTurnOnlyTheHeldBlock)
{
    auto a = Block("A", {300.0f, 200.0f});
    Start();
    a->SetRotation(0.0f);
    m_Jigsaw->RotateBlockRight();
    EXPECT_FLOAT_EQ(a->GetRotation(), 0.0f) << "nothing held";
    Press(a);
    m_Jigsaw->RotateBlockLeft();
    EXPECT_FLOAT_EQ(a->GetRotation(), -kJigsawQuarter);
    EXPECT_EQ(MinigameLogOf("OnBlockRotated"), Log{"OnBlockRotated"});
    struct SCase
    {
        float rotation;
        float snapped;
    };
    const SCase cases[] = {
        {0.7f, 0.0f},
        {0.8f, kJigsawQuarter},
        {-0.8f, -kJigsawQuarter},
        {7.0f, 0.0f},
        {-5.0f, -3.0f * kJigsawQuarter},
    };
    for (const SCase& c : cases) {
        a->SetRotation(c.rotation);
        m_Jigsaw->OnMGRotationEnded(SEventCallInfo{a});
        EXPECT_NEAR(a->GetRotation(), c.snapped, 1e-5f) << c.rotation;
    }
}

TEST_F(Jigsaw, AReleaseBelowTheBottomBorderOrOffTheScreenIsPulledBack)
{
    auto a = Block("A", {300.0f, 200.0f});
    Start();
    a->SetRotation(kJigsawQuarter);
    struct SCase
    {
        vec2 release;
        vec2 rest;
    };
    const SCase cases[] = {
        {{400.0f, 750.0f}, {400.0f, 693.0f}},
        {{400.0f, 692.0f}, {400.0f, 692.0f}},
        {{-30.0f, -5.0f}, {0.0f, 0.0f}},
        {{1100.0f, 100.0f}, {1024.0f, 100.0f}},
    };
    for (const SCase& c : cases) {
        DragTo(a, c.release);
        EXPECT_EQ(a->GetGlobalPosition(), c.rest) << c.release.x << ", " << c.release.y;
    }
    EXPECT_EQ(MinigameLogOf("OnBlockLaidDownWrong").size(), 4u);
    EXPECT_EQ(m_Jigsaw->GetHeldBlock(), a) << "a wrong release keeps the block in hand";
}

TEST_F(Jigsaw, AReleaseInAClosedAreaWalksBackTowardsThePickUpPoint)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto wall = Make<CWidget>("Wall", m_Scene);
    wall->SetPosition({200.0f, 0.0f});
    wall->SetWidth(200.0f);
    wall->SetHeight(768.0f);
    Refer(m_Jigsaw, "Closed area 3", wall);
    Start();
    a->SetRotation(kJigsawQuarter);
    a->SetGlobalPosition({100.0f, 100.0f});
    // Dragged 200 right into the wall: at 35 % of the way the point moved back
    // a fifth of the drag in x (230 - 40) is the first free one.
    DragTo(a, {300.0f, 100.0f});
    EXPECT_NEAR(a->GetGlobalPosition().x, 190.0f, 1e-3f);
    EXPECT_NEAR(a->GetGlobalPosition().y, 100.0f, 1e-3f);

    // Diagonally into a corner pocket: the point moved back in y is tried before x.
    auto roof = Make<CWidget>("Roof", m_Scene);
    roof->SetPosition({0.0f, 0.0f});
    roof->SetWidth(1024.0f);
    roof->SetHeight(50.0f);
    Refer(m_Jigsaw, "Closed area 1", roof);
    a->SetGlobalPosition({100.0f, 150.0f});
    DragTo(a, {150.0f, 40.0f});
    EXPECT_NEAR(a->GetGlobalPosition().x, 150.0f, 1e-3f);
    EXPECT_NEAR(a->GetGlobalPosition().y, 62.0f, 1e-3f);

    // Everything closed: back to the pick-up point, not pulled onto the screen.
    auto all = Make<CWidget>("All", m_Scene);
    all->SetPosition({-5000.0f, -5000.0f});
    all->SetWidth(10000.0f);
    all->SetHeight(10000.0f);
    Refer(m_Jigsaw, "Closed area 4", all);
    a->SetGlobalPosition({100.0f, 740.0f});
    DragTo(a, {600.0f, 600.0f});
    EXPECT_EQ(a->GetGlobalPosition(), vec2(100.0f, 740.0f));
}

TEST_F(Jigsaw, ASkipFliesRealBlocksHomeMovesDecoysInPlaceAsideAndFinishesWhenTheyLand)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto b = Block("B", {500.0f, 200.0f});
    auto decoy = Block("Decoy", {700.0f, 200.0f});
    auto far = Block("Far", {900.0f, 200.0f});
    m_Jigsaw->FindProperty("Not fake blocks count", "")->SetInt(2);
    Start();
    Unscatter();
    a->SetRotation(kJigsawQuarter);
    b->SetGlobalPosition({100.0f, 600.0f});
    far->SetGlobalPosition({50.0f, 50.0f});
    m_Jigsaw->SkipMinigame();
    EXPECT_FLOAT_EQ(a->GetRotation(), 0.0f);
    EXPECT_TRUE(b->IsFlying());
    EXPECT_FALSE(b->GetPieceFlagA()) << "locked at once";
    EXPECT_FALSE(m_Jigsaw->IsFinished());
    for (int frame = 0; frame < 70; ++frame)
        m_Map->Update(1.0f / 60.0f);
    EXPECT_EQ(b->GetPosition(), vec2(500.0f, 200.0f));
    EXPECT_NEAR(decoy->GetGlobalPosition().x, 800.0f, 0.01f) << "a decoy must not look solved";
    EXPECT_NEAR(decoy->GetGlobalPosition().y, 300.0f, 0.01f);
    EXPECT_EQ(far->GetGlobalPosition(), vec2(50.0f, 50.0f)) << "a decoy elsewhere stays";
    EXPECT_TRUE(decoy->GetPieceFlagA()) << "decoys are never locked";
    EXPECT_TRUE(m_Jigsaw->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Jigsaw, OnlyTheRealBlocksNeedToBeInPlaceAndAPlacedDecoyStaysDraggable)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto decoy = Block("Decoy", {700.0f, 200.0f});
    m_Jigsaw->FindProperty("Not fake blocks count", "")->SetInt(1);
    Start();
    decoy->SetRotation(0.0f);
    DragTo(decoy, {700.0f, 200.0f});
    EXPECT_EQ(MinigameLogOf("OnBlockLaidDownRight").size(), 1u);
    EXPECT_TRUE(decoy->GetPieceFlagA());
    EXPECT_FALSE(decoy->IsNoInput());
    decoy->SetGlobalPosition({10.0f, 10.0f});
    a->SetRotation(0.0f);
    DragTo(a, {300.0f, 200.0f});
    m_Map->Update(0.01f);
    EXPECT_TRUE(m_Jigsaw->IsFinished()) << "the decoy lies elsewhere";
}

TEST_F(Jigsaw, APlayThroughFinishesOnceAfterTheSecondBlockIsPlaced)
{
    auto a = Block("A", {300.0f, 200.0f});
    auto b = Block("B", {500.0f, 200.0f});
    Strip({100.0f, 650.0f}, 400.0f, 50.0f);
    SeedRandom(7);
    Start();
    for (const auto& block : {a, b}) {
        TakeMinigameLog();
        DragTo(block, block->GetSavedPosition());
        const int quarters = QuarterTurns(block);
        for (int turn = quarters == 0 ? 4 : quarters; turn < 4; ++turn)
            Click(block);
        EXPECT_FALSE(block->GetPieceFlagA()) << block->GetName() << " placed and locked";
        EXPECT_EQ(MinigameLogOf("OnBlockLaidDownRight").size(), 1u);
        m_Map->Update(0.01f);
        EXPECT_EQ(m_Jigsaw->IsFinished(), block == b);
    }
    m_Map->Update(0.01f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_EQ(a->GetOverCursor(), CMinigameObject::kCursorNone);
}

// The puzzle as a player meets it: clicks through the input queue turn a
// picked-up block upright, a mouse drag lays it in its place, and the game
// is saved and loaded between the two blocks.
TEST_F(Jigsaw, BlocksTurnedByClicksAndDraggedHomeAroundASaveFinishThePuzzle)
{
    for (const auto& block : {Block("A", {300.0f, 200.0f}), Block("B", {500.0f, 200.0f})}) {
        block->SetWidth(50.0f);
        block->SetHeight(50.0f);
    }
    // A strip drawn over the blocks lets the pointer through to them.
    Strip({100.0f, 650.0f}, 400.0f, 50.0f)->SetNoInput(true);
    WireRoom(m_Jigsaw);
    Reload(Kelvo::Test::EMapForm::Source);
    SeedRandom(7);
    Enter();
    auto centre = [](const std::shared_ptr<CMinigameObject>& block) {
        return block->LocalToGlobal(vec2(25.0f, 25.0f), true);
    };
    auto layHome = [&](const std::string& name) {
        SCOPED_TRACE(name);
        auto block = Find<CMinigameObject>("Scene.Board." + name);
        ASSERT_TRUE(block);
        const int quarters = ((QuarterTurns(block) % 4) + 4) % 4;
        if (quarters != 0) {
            MinigamePlayTest::Click(centre(block));
            ASSERT_EQ(Find<CJigsawMinigame>("Scene.Jigsaw")->GetHeldBlock(), block) << "picked up, not turned";
            for (int turn = quarters; turn < 4; ++turn)
                MinigamePlayTest::Click(centre(block));
        }
        EXPECT_EQ(((QuarterTurns(block) % 4) + 4) % 4, 0);
        const vec2 home = block->ParentToGlobal(block->GetSavedPosition(), true) + vec2(25.0f, 25.0f);
        MouseDrag(Line(centre(block), home, 10));
        EXPECT_FALSE(block->GetPieceFlagA()) << "placed and locked";
        EXPECT_EQ(block->GetGlobalPosition(), block->ParentToGlobal(block->GetSavedPosition(), true));
    };
    layHome("A");
    EXPECT_FALSE(Find<CJigsawMinigame>("Scene.Jigsaw")->IsFinished());

    SaveAndLoad();
    Enter();
    layHome("B");
    MinigamePlayTest::Frame();
    EXPECT_TRUE(Find<CJigsawMinigame>("Scene.Jigsaw")->IsFinished());
}

// Played as a player meets it: the map written and read back, the room
// starting the jigsaw, the blocks dragged and clicked through the input queue.
class JigsawPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto jigsaw = Make<CJigsawMinigame>("Jigsaw", m_Scene);
        auto board = Make<CWidget>("Board", m_Scene);
        auto homes = Make<CHierarchyObject2D>("Homes", m_Scene);
        ASSERT_TRUE(jigsaw && board && homes);
        Refer(jigsaw, "Blocks", board);
        Refer(jigsaw, "Blocks home parent", homes);
        jigsaw->FindProperty("Final position tolerance", "")->SetFloat(10.0f);
        jigsaw->FindProperty("Not fake blocks count", "")->SetInt(1);
        ListActions(jigsaw, {"OnFinished", "OnBlockLaidDownRight"});
        auto block = Make<CMinigameObject>("Block", board);
        block->SetWidth(60.0f);
        block->SetHeight(60.0f);
        block->SetPivotInCenter(true);
        block->SetPosition({300.0f, 200.0f});
        auto glow = Make<CWidget>("Glow", block);
        glow->SetWidth(60.0f);
        glow->SetHeight(60.0f);
        auto strip = Make<CWidget>("Strip", homes);
        strip->SetPosition({100.0f, 600.0f});
        strip->SetWidth(400.0f);
        strip->SetHeight(50.0f);
        WireRoom(jigsaw);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Jigsaw = Find<CJigsawMinigame>("Scene.Jigsaw");
        m_Block = Find<CMinigameObject>("Scene.Board.Block");
        m_Glow = Find<CWidget>("Scene.Board.Block.Glow");
        ASSERT_TRUE(m_Jigsaw && m_Block && m_Glow && m_Jigsaw->IsActive());
    }

    std::shared_ptr<CJigsawMinigame> m_Jigsaw;
    std::shared_ptr<CMinigameObject> m_Block;
    std::shared_ptr<CWidget> m_Glow;
};

TEST_F(JigsawPlay, ABlockDraggedHomeAndTurnedRightIsLaidDownWithItsChildWidgetsHidden)
{
    const vec2 home = m_Block->ParentToGlobal(m_Block->GetSavedPosition(), true);
    ASSERT_NE(m_Block->GetGlobalPosition(), home) << "scattered along the strip";
    ASSERT_TRUE(m_Glow->IsVisibleFlagSet());
    MouseDrag(Line(m_Block->GetGlobalPosition(), home, 10));
    for (int turn = 0; turn < 4 && MinigameLogOf("OnBlockLaidDownRight").empty(); ++turn)
        Click(home);
    EXPECT_EQ(MinigameLogOf("OnBlockLaidDownRight").size(), 1u);
    EXPECT_EQ(m_Block->GetGlobalPosition(), home);
    EXPECT_TRUE(m_Block->IsNoInput()) << "a real block is locked";
    EXPECT_FALSE(m_Glow->IsVisibleFlagSet()) << "what the loose block shows goes with the laying down";
    Frame();
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// The pieces' parent and its parent centre their pivots at positions of
// their own, and so does the minigame: the places are where the designer
// saw the blocks drawn, the pointer aims where things are drawn, and the
// game is saved and loaded between the steps.
class JigsawPivotPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto jigsaw = Make<CJigsawMinigame>("Jigsaw", m_Scene);
        auto outer = Make<CWidget>("Outer", m_Scene);
        auto board = Make<CWidget>("Board", outer);
        auto homes = Make<CHierarchyObject2D>("Homes", m_Scene);
        ASSERT_TRUE(jigsaw && outer && board && homes);
        Centre(*jigsaw, {200.0f, 100.0f}, {900.0f, 700.0f});
        Centre(*outer, {600.0f, 400.0f}, {500.0f, 300.0f});
        Centre(*board, {400.0f, 300.0f}, {40.0f, -30.0f});
        Refer(jigsaw, "Blocks", board);
        Refer(jigsaw, "Blocks home parent", homes);
        jigsaw->FindProperty("Not fake blocks count", "")->SetInt(2);
        ListActions(jigsaw, {"OnFinished", "OnBlockLaidDownRight"});
        const std::pair<const char*, vec2> blocks[] = {
            {"A", {-120.0f, -40.0f}}, {"B", {120.0f, -40.0f}}, {"Decoy", {0.0f, 90.0f}}};
        for (const auto& [name, place] : blocks) {
            auto block = Make<CMinigameObject>(name, board);
            Centre(*block, {60.0f, 60.0f}, place);
            m_Places[name] = block->GetGlobalPosition();
        }
        ASSERT_EQ(m_Places["A"], vec2(420.0f, 230.0f));
        auto strip = Make<CWidget>("Strip", homes);
        strip->SetPosition({100.0f, 600.0f});
        strip->SetWidth(600.0f);
        strip->SetHeight(50.0f);
        strip->SetNoInput(true);
        WireRoom(jigsaw);
        Reload(Kelvo::Test::EMapForm::Source);
        SeedRandom(7);
        Enter();
    }
    static void Centre(CHierarchyObject2D& object, const vec2& size, const vec2& position)
    {
        object.SetWidth(size.x);
        object.SetHeight(size.y);
        object.SetPivotInCenter(true);
        object.SetPosition(position);
    }
    std::shared_ptr<CJigsawMinigame> Game() const { return Find<CJigsawMinigame>("Scene.Jigsaw"); }
    std::shared_ptr<CMinigameObject> Piece(const std::string& name) const
    {
        return Find<CMinigameObject>("Scene.Outer.Board." + name);
    }
    void SaveBetweenSteps()
    {
        LeaveToSave();
        SaveAndLoad();
        Enter();
    }
    // Dragged from where it is drawn to where its place is drawn, saved,
    // then clicked until it turns upright there and is laid down.
    void LayHome(const std::string& name)
    {
        SCOPED_TRACE(name);
        const size_t laid = MinigameLogOf("OnBlockLaidDownRight").size();
        MouseDrag(Line(Piece(name)->GetGlobalPosition(), m_Places[name], 10));
        EXPECT_EQ(Piece(name)->GetGlobalPosition(), m_Places[name]) << "the block follows the pointer";
        SaveBetweenSteps();
        for (int click = 0; click < 6 && MinigameLogOf("OnBlockLaidDownRight").size() == laid; ++click)
            Click(m_Places[name]);
        EXPECT_EQ(MinigameLogOf("OnBlockLaidDownRight").size(), laid + 1) << "laid down where its place is drawn";
        EXPECT_EQ(Piece(name)->GetGlobalPosition(), m_Places[name]);
    }

    std::map<std::string, vec2> m_Places;
};

TEST_F(JigsawPivotPlay, BlocksDraggedToWhereTheirPlacesAreDrawnAreLaidDownAndFinishThePuzzle)
{
    LayHome("A");
    EXPECT_TRUE(Piece("A")->IsNoInput()) << "a real block is locked";
    SaveBetweenSteps();
    EXPECT_TRUE(Piece("A")->IsNoInput()) << "and stays locked when its room is entered again";
    EXPECT_EQ(Piece("A")->GetOverCursor(), CMinigameObject::kCursorNone);
    EXPECT_EQ(Piece("B")->GetOverCursor(), CMinigameObject::kCursorHand);
    EXPECT_FALSE(Game()->IsFinished());
    LayHome("B");
    Frame();
    EXPECT_TRUE(Game()->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    SaveBetweenSteps();
    EXPECT_TRUE(Game()->IsFinished());
    for (const char* name : {"A", "B"})
        EXPECT_EQ(Piece(name)->GetGlobalPosition(), m_Places[name]) << name;
}

TEST_F(JigsawPivotPlay, ASkipSavedWhileTheBlocksFlyFinishesWithThemDrawnInTheirPlaces)
{
    LayHome("Decoy");
    EXPECT_FALSE(Piece("Decoy")->IsNoInput()) << "a decoy is never locked";
    SaveBetweenSteps();
    Game()->SkipMinigame();
    Frames(20);
    EXPECT_FALSE(Game()->IsFinished());
    LeaveToSave();
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "the flights end as the game is saved";
    SaveAndLoad();
    Enter();
    Frames(2);
    EXPECT_TRUE(Game()->IsFinished());
    for (const char* name : {"A", "B"})
        EXPECT_EQ(Piece(name)->GetGlobalPosition(), m_Places[name]) << name;
    const vec2 aside = m_Places["Decoy"] + vec2(100.0f, 100.0f);
    EXPECT_NEAR(Piece("Decoy")->GetGlobalPosition().x, aside.x, 0.01f) << "a decoy in its place goes right";
    EXPECT_NEAR(Piece("Decoy")->GetGlobalPosition().y, aside.y, 0.01f) << "and down";
}

} // namespace
} // namespace Kelvo::test
