// The junk pile: the pieces' set-up by their tags, the resting place of a
// released piece with closed areas on its way, the grab's look, the older
// maps' numbered closed areas, and a coin uncovered and clicked.
#include "minigames/library/collection_b/CollectMoneyMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/Trigger.h"
#include "logic/actions/MinigameActions.h"
#include "minigames/framework/MinigameObject.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/ClassRoundTrip.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

class JunkPile : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_SoundManager = m_PileSounds;
        m_Pile = Make<CCollectMoneyMinigame>("Pile", m_Scene);
        m_Junk = Make<CWidget>("Junk", m_Scene);
        ASSERT_TRUE(m_Pile && m_Junk);
        Refer(m_Pile, "Junk pile parent", m_Junk);
        ListActions(m_Pile, {"OnFinished"});
    }
    void TearDown() override
    {
        MinigameTest::TearDown();
        MeskServices().m_SoundManager.reset();
    }
    std::shared_ptr<CMinigameObject> Piece(const std::string& name, const vec2& place, const std::string& tag = "")
    {
        auto piece = Make<CMinigameObject>(name, m_Junk);
        piece->SetPosition(place);
        piece->SetWidth(50.0f);
        piece->SetHeight(50.0f);
        if (!tag.empty())
            SetLibraryField(piece, "Tag", tag);
        return piece;
    }
    // An area of the list, a rectangle from the corner.
    std::shared_ptr<CWidget> Area(const vec2& corner, const vec2& size)
    {
        auto area = Make<CWidget>("Area" + std::to_string(m_AreaCount++), m_Scene);
        area->SetPosition(corner);
        area->SetWidth(size.x);
        area->SetHeight(size.y);
        std::shared_ptr<CClassField> field = CCollectMoneyMinigame::GetStaticTypeInfo()->FindField("Grab Closed Area");
        EXPECT_TRUE(field && field->AppendElementFromText(m_Pile.get(), GuidToString(area->GetGUID()), 0));
        return area;
    }
    void Start()
    {
        m_Pile->StartMinigame();
        ASSERT_TRUE(m_Pile->IsActive());
        TakeMinigameLog();
        m_PileSounds->m_Calls.clear();
    }
    static void DragTo(const std::shared_ptr<CMinigameObject>& piece, const vec2& point)
    {
        SDragGestureEventInfo info;
        info.position = piece->GetGlobalPosition();
        piece->OnDragStart(info);
        piece->SetGlobalPosition(point);
        info.position = point;
        piece->OnDragEnd(info);
    }
    static GestureKindSet Gestures(const std::shared_ptr<CMinigameObject>& piece)
    {
        GestureKindSet kinds;
        piece->GetExpectedGestures(kinds);
        return kinds;
    }

    std::shared_ptr<Kelvo::Test::CFakeSoundManager> m_PileSounds = std::make_shared<Kelvo::Test::CFakeSoundManager>();
    std::shared_ptr<CCollectMoneyMinigame> m_Pile;
    std::shared_ptr<CWidget> m_Junk;
    int m_AreaCount = 0;
};

TEST_F(JunkPile, APieceWithATagIgnoresDragsAndGrabsAndExpectsTheFirstTouch)
{
    auto loose = Piece("Loose", {0.0f, 0.0f});
    auto fixed = Piece("Fixed", {0.0f, 0.0f}, "coin");
    Start();
    const GestureKindSet looseKinds = Gestures(loose);
    const GestureKindSet fixedKinds = Gestures(fixed);
    EXPECT_TRUE(looseKinds.count(GESTURE_DRAG) && looseKinds.count(GESTURE_GRAB));
    EXPECT_FALSE(looseKinds.count(GESTURE_FIRST_TOUCH));
    EXPECT_FALSE(fixedKinds.count(GESTURE_DRAG) || fixedKinds.count(GESTURE_GRAB));
    EXPECT_TRUE(fixedKinds.count(GESTURE_FIRST_TOUCH));
    EXPECT_TRUE(fixedKinds.count(GESTURE_TAP)) << "the tap is left as the map set it";
}

TEST_F(JunkPile, EveryPieceEventIsWiredOnceAcrossStarts)
{
    auto loose = Piece("Loose", {0.0f, 0.0f});
    Start();
    m_Pile->FinishMinigame();
    m_Pile->StartMinigame();
    const std::pair<const char*, const char*> wiring[] = {
        {"OnClick", "JunkClicked"},      {"OnGrabStart", "JunkGrabStart"}, {"OnGrabEnd", "JunkGrabEnd"},
        {"OnGrabCancel", "JunkGrabEnd"}, {"OnDragStart", "JunkDragStart"}, {"OnDragEnd", "JunkDragEnd"},
        {"OnDragCancel", "JunkDragEnd"},
    };
    for (const auto& [event, handler] : wiring) {
        std::shared_ptr<CTrigger> trigger = loose->FindTrigger(event);
        ASSERT_TRUE(trigger) << event;
        EXPECT_TRUE(trigger->HasConnection(m_Pile, handler)) << event;
        EXPECT_EQ(trigger->GetConnectionCount(), 1) << event;
    }
}

TEST_F(JunkPile, AReleasedPieceRestsAtTheFirstFreePointBackAlongItsWay)
{
    struct SDropCase
    {
        const char* what;
        std::vector<std::pair<vec2, vec2>> areas; // corner, size
        vec2 drop;
        vec2 rest;
    };
    const SDropCase cases[] = {
        {"no areas: where released, even off screen", {}, {-5000.0f, 9000.0f}, {-5000.0f, 9000.0f}},
        {"free drop point", {{{300.0f, 300.0f}, {10.0f, 10.0f}}}, {100.0f, 0.0f}, {100.0f, 0.0f}},
        {"an area over the drop: nudged back sideways", {{{60.0f, -50.0f}, {80.0f, 100.0f}}}, {100.0f, 0.0f},
         {55.0f, 0.0f}},
        {"the vertical nudge goes first", {{{60.0f, 60.0f}, {80.0f, 80.0f}}}, {100.0f, 100.0f}, {75.0f, 55.0f}},
        {"an area over the whole way: back to the pick-up point", {{{-50.0f, -50.0f}, {200.0f, 100.0f}}},
         {100.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const SDropCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        m_AreaCount = 0;
        for (const auto& [corner, size] : c.areas)
            Area(corner, size);
        auto piece = Piece("Piece", {0.0f, 0.0f});
        Start();
        DragTo(piece, c.drop);
        EXPECT_NEAR(piece->GetGlobalPosition().x, c.rest.x, 1e-3f);
        EXPECT_NEAR(piece->GetGlobalPosition().y, c.rest.y, 1e-3f);
    }
}

TEST_F(JunkPile, ACoinUnderTwoPiecesIsUncoveredAndItsClickFinishesOnce)
{
    auto coin = Piece("Coin", {100.0f, 100.0f}, "coin");
    auto lower = Piece("Lower", {95.0f, 95.0f});
    auto upper = Piece("Upper", {105.0f, 100.0f});
    auto finish = Make<CFinishMinigameAction>("OnClick_Finish", coin);
    Refer(finish, "Target", m_Pile);
    Start();
    DragTo(upper, {400.0f, 100.0f});
    DragTo(lower, {100.0f, 400.0f});
    EXPECT_EQ(m_Junk->GetChild(2), lower) << "the last one taken lies on top";
    m_Map->Update(0.05f);
    EXPECT_FALSE(m_Pile->IsFinished()) << "the pile has no win of its own";
    coin->OnClick(CLICK_LEFT, {110.0f, 110.0f});
    m_Map->Update(0.05f);
    m_Map->Update(0.05f);
    EXPECT_TRUE(m_Pile->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Pieces picked up through the input queue, as a player does: a finger
// grabs with a tap and puts down with a second one, the mouse grabs with a
// click. Two pieces 50 wide overlap: the lower at (100, 100), the upper at
// (140, 100); the lower is reached where the upper does not cover it.
class JunkPilePlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto pile = Make<CCollectMoneyMinigame>("Pile", m_Scene);
        auto junk = Make<CWidget>("Junk", m_Scene);
        ASSERT_TRUE(pile && junk);
        Refer(pile, "Junk pile parent", junk);
        SetLibraryField(pile, "GrabSound", "Grab.snd");
        SetLibraryField(pile, "DropSound", "Drop.snd");
        for (const auto& [name, x] : {std::pair<const char*, float>{"Lower", 100.0f}, {"Upper", 140.0f}}) {
            auto piece = Make<CMinigameObject>(name, junk);
            piece->SetPosition({x, 100.0f});
            piece->SetWidth(50.0f);
            piece->SetHeight(50.0f);
            // The held look needs an image to lie over.
            piece->SetTextureName("junk.png");
        }
        WireRoom(pile);
        Reload(Kelvo::Test::EMapForm::Source);
        MeskServices().m_SoundManager = m_Sounds;
        Enter();
        m_Junk = Find<CWidget>("Scene.Junk");
        m_Lower = Find<CMinigameObject>("Scene.Junk.Lower");
        ASSERT_TRUE(Find<CCollectMoneyMinigame>("Scene.Pile")->IsActive());
    }
    void TearDown() override
    {
        MinigamePlayTest::TearDown();
        MeskServices().m_SoundManager.reset();
    }

    std::shared_ptr<Kelvo::Test::CFakeSoundManager> m_Sounds = std::make_shared<Kelvo::Test::CFakeSoundManager>();
    std::shared_ptr<CWidget> m_Junk;
    std::shared_ptr<CMinigameObject> m_Lower;
};

TEST_F(JunkPilePlay, AFingerGrabLiftsThePieceWithItsHeldLookUntilTheSecondTap)
{
    m_Pointer->Tap({110.0f, 120.0f});
    EXPECT_EQ(m_Junk->GetChild(1), m_Lower) << "lifted to the front";
    EXPECT_TRUE(m_Lower->IsHighlighted()) << "held by a finger";
    m_Pointer->Tap({300.0f, 320.0f});
    EXPECT_FALSE(m_Lower->IsHighlighted());
    EXPECT_EQ(m_Lower->GetGlobalPosition(), vec2(290.0f, 300.0f)) << "put down as it was held";
    EXPECT_EQ(m_Sounds->m_Calls, (std::vector<std::string>{"play(Grab.snd)", "play(Drop.snd)"}));
}

TEST_F(JunkPilePlay, AMouseGrabLiftsThePieceWithoutTheHeldLook)
{
    Click({110.0f, 120.0f});
    EXPECT_EQ(m_Junk->GetChild(1), m_Lower) << "lifted to the front";
    EXPECT_FALSE(m_Lower->IsHighlighted());
    EXPECT_EQ(m_Sounds->m_Calls, (std::vector<std::string>{"play(Grab.snd)"}));
}

// A coin under two pieces of junk on a table, and a closed area beside it:
// the upper piece dragged into the area is walked back out of it, then both
// pieces dragged aside uncover the coin, whose click finishes the pile.
const bool kCollectMoneyPlayed = AddBoardPlay({
    "CollectMoney",
    [](BoardPlayTest& t) {
        auto pile = t.Make<CCollectMoneyMinigame>("Pile", t.Scene());
        auto table = t.Placed<CWidget>("Table", t.Scene(), {100.0f, 100.0f}, {300.0f, 200.0f});
        ASSERT_TRUE(pile && table);
        auto junk = t.Placed<CWidget>("Junk", table, {20.0f, 20.0f}, {260.0f, 160.0f});
        t.Refer(pile, "Junk pile parent", junk);
        t.ListActions(pile, {"OnFinished"});
        for (const auto& [name, place] : {std::pair{"Coin", vec2(100.0f, 60.0f)},
                                          std::pair{"Lower", vec2(95.0f, 55.0f)},
                                          std::pair{"Upper", vec2(105.0f, 60.0f)}}) {
            auto piece = t.Make<CMinigameObject>(name, junk);
            piece->SetPosition(place);
            piece->SetWidth(50.0f);
            piece->SetHeight(50.0f);
            piece->SetTextureName("junk.png");
        }
        auto coin = t.At<CMinigameObject>("Scene.Table.Junk.Coin");
        SetLibraryField(coin, "Tag", "coin");
        auto finish = t.Make<CFinishMinigameAction>("OnClick_Finish", coin);
        t.Refer(finish, "Target", pile);
        auto area = t.Placed<CWidget>("Area", t.Scene(), {600.0f, 100.0f}, {150.0f, 150.0f});
        std::shared_ptr<CClassField> field = CCollectMoneyMinigame::GetStaticTypeInfo()->FindField("Grab Closed Area");
        ASSERT_TRUE(field && field->AppendElementFromText(pile.get(), GuidToString(area->GetGUID()), 0));
        t.WireRoom(pile);
    },
    {"Scene.Table", "Scene.Table.Junk"},
    [](BoardPlayTest& t) {
        auto drag = [&t](const char* piece, const vec2& to) {
            return Kelvo::Test::SPlayStep{std::string(piece) + " dragged aside", [&t, piece, to] {
                                              const vec2 from = t.Point(std::string("Scene.Table.Junk.") + piece,
                                                                        {0.8f, 0.8f});
                                              t.MouseDrag(BoardPlayTest::Line(from, to, 8));
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            drag("Upper", {675.0f, 175.0f}),
            {"walked back out of the area",
             [&t] {
                 // Its place, where it was held from, stands outside the area.
                 const vec2 at = t.At<CMinigameObject>("Scene.Table.Junk.Upper")->GetGlobalPosition();
                 EXPECT_FALSE(at.x >= 600.0f && at.x <= 750.0f && at.y >= 100.0f && at.y <= 250.0f)
                     << at.x << ", " << at.y;
                 EXPECT_FALSE(t.At<CCollectMoneyMinigame>("Scene.Pile")->IsFinished());
             }},
            drag("Upper", {200.0f, 600.0f}),
            drag("Lower", {400.0f, 600.0f}),
            BoardPlayTest::ClickStep(t, "Scene.Table.Junk.Coin"),
            Kelvo::Test::Wait(3, "the finish action runs"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CCollectMoneyMinigame>("Scene.Pile")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
