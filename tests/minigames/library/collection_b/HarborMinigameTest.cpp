// The harbors: ships sent by clicks or dragged along links to the first free
// linked harbor, sailing at the minigame's speed, the leave and docking
// events, the win with its locks and sound, the skip, the editor's links.
#include "minigames/library/collection_b/HarborMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/framework/LinkedStationsTestSupport.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// Harbors A, B, C 100 apart in a row, linked A-B and B-C both ways.
class HarborBoard : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        MeskServices().m_SoundManager = m_SoundLog;
        BuildBoard();
    }
    void TearDown() override
    {
        MeskServices().m_SoundManager.reset();
        MinigamePlayTest::TearDown();
    }
    void BuildBoard()
    {
        m_Harbor = Make<CHarborMinigame>("Harbor", m_Scene);
        m_Harbor->SetSounds("Start", "Dock");
        m_A = MakeHarbor("A", 0.0f);
        m_B = MakeHarbor("B", 100.0f);
        m_C = MakeHarbor("C", 200.0f);
        m_A->Links().emplace_back(m_B);
        m_B->Links().emplace_back(m_A);
        m_B->Links().emplace_back(m_C);
        m_C->Links().emplace_back(m_B);
    }
    std::shared_ptr<CHarbor> MakeHarbor(const std::string& name, float x)
    {
        auto harbor = Make<CHarbor>(name, m_Harbor);
        harbor->SetPosition(vec2(x, 0.0f));
        return harbor;
    }
    std::shared_ptr<CHarborMGShip> MakeShip(const std::string& name, const std::shared_ptr<CHarbor>& harbor)
    {
        auto ship = Make<CHarborMGShip>(name, m_Harbor);
        harbor->SetCurShip(ship);
        harbor->OnHierarchyActivated();
        return ship;
    }
    void Start()
    {
        m_Harbor->StartMinigame();
        ASSERT_TRUE(m_Harbor->IsActive());
        TakeMinigameLog();
    }
    static void Click(const std::shared_ptr<CHarborMGShip>& ship, int32_t kind = CLICK_LEFT)
    {
        ship->OnClick(kind, vec2());
    }
    size_t CountOf(const std::string& entry) const
    {
        size_t count = 0;
        for (const std::string& logged : MinigameLog())
            count += logged == entry ? 1 : 0;
        return count;
    }

    std::shared_ptr<CStationSoundLog> m_SoundLog = std::make_shared<CStationSoundLog>();
    std::shared_ptr<CHarborMinigame> m_Harbor;
    std::shared_ptr<CHarbor> m_A;
    std::shared_ptr<CHarbor> m_B;
    std::shared_ptr<CHarbor> m_C;
};

TEST_F(HarborBoard, AShipBehindAnOccupiedHarborCannotMoveWhileTheNextOneSailsOn)
{
    auto x = MakeShip("X", m_A);
    auto y = MakeShip("Y", m_B);
    Start();
    EXPECT_FALSE(x->CanMove());
    EXPECT_TRUE(GesturesOfMover(x).empty());
    Click(x);
    EXPECT_FALSE(x->IsMoving());
    EXPECT_EQ(m_A->GetCurShip(), x);

    EXPECT_EQ(GesturesOfMover(y), (GestureKindSet{GESTURE_DRAG, GESTURE_TAP}));
    ListActions(m_B, {"OnShipLeave", "OnGoodShipLeave", "OnBadShipLeave"});
    Click(y);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnShipLeave", "OnBadShipLeave", "play Start"}));
    EXPECT_TRUE(y->IsMoving());
    EXPECT_EQ(y->GetTargetHarbor(), m_C);
    EXPECT_EQ(m_C->GetCurShip(), y) << "the target counts the ship as its own at once";
    EXPECT_FALSE(m_B->GetCurShip());
    EXPECT_EQ(y->GetCurrentHarbor(), m_B) << "the harbor left behind until the docking";
    y->Update(0.1f);
    EXPECT_FLOAT_EQ(y->GetGlobalPosition().x, 140.0f) << "400 units per second";

    // C is taken by the sailing ship: from B nothing is free, from A the emptied B is.
    EXPECT_FALSE(m_B->FindFreeLinkedHarbor());
    EXPECT_EQ(m_A->FindFreeLinkedHarbor(), m_B);
    Click(x);
    EXPECT_EQ(x->GetTargetHarbor(), m_B);
    RunMoverToRest(y);
    EXPECT_EQ(y->GetCurrentHarbor(), m_C);
    EXPECT_EQ(y->GetGlobalPosition(), m_C->GetGlobalPosition());
}

TEST_F(HarborBoard, ALeavingWantedShipRaisesTheGoodLeaveAndARightClickDoesNothing)
{
    auto y = MakeShip("Y", m_B);
    m_B->SetDestShip(y);
    Start();
    ListActions(m_B, {"OnShipLeave", "OnGoodShipLeave", "OnBadShipLeave"});
    Click(y, CLICK_RIGHT);
    Click(y, CLICK_TOUCH);
    EXPECT_FALSE(y->IsMoving());
    EXPECT_TRUE(TakeMinigameLog().empty());
    Click(y);
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnShipLeave", "OnGoodShipLeave"}));
    EXPECT_EQ(y->GetTargetHarbor(), m_A) << "the first free link in list order";
}

TEST_F(HarborBoard, ReleasedBeforeHalfWayTheShipSailsHomeWithoutLeaving)
{
    auto y = MakeShip("Y", m_B);
    Start();
    ListActions(m_B, {"OnShipLeave", "OnShipDocked", "OnBadShipDocked"});
    ListActions(m_Harbor, {"OnShipDocked"});
    DragMoverTo(y, vec2(60.0f, 0.0f));
    EXPECT_EQ(TakeMinigameLog(), Log{"play Start"}) << "no leave events for a move that turns back";
    EXPECT_EQ(y->GetTargetHarbor(), m_B);
    EXPECT_EQ(y->GetCurrentHarbor(), m_A);
    EXPECT_EQ(m_B->GetCurShip(), y);
    EXPECT_FALSE(m_A->GetCurShip());
    RunMoverToRest(y);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnShipDocked", "OnBadShipDocked", "OnShipDocked", "play Dock"}));
    EXPECT_EQ(y->GetCurrentHarbor(), m_B);
    EXPECT_EQ(y->GetGlobalPosition(), m_B->GetGlobalPosition());
}

TEST_F(HarborBoard, ADragSlidesOnTheLineAndReleasedAtHalfWayOrBeyondSailsOn)
{
    for (float x : {50.0f, 20.0f}) {
        StartOver();
        auto y = MakeShip("Y", m_B);
        Start();
        SDragGestureEventInfo info;
        info.position = vec2(100.0f, 0.0f);
        y->HandleDragStart(info);
        EXPECT_EQ(y->GetTargetHarbor(), m_A);
        info.position = vec2(x, 70.0f);
        y->HandleDragUpdate(info);
        EXPECT_EQ(y->GetGlobalPosition(), vec2(x, 0.0f)) << "held on the line between the harbors";
        EXPECT_EQ(m_B->GetCurShip(), y) << "both harbors stay as they were during the drag";
        y->HandleDragEnd(info);
        EXPECT_EQ(y->GetTargetHarbor(), m_A) << x;
        RunMoverToRest(y);
        EXPECT_EQ(y->GetCurrentHarbor(), m_A) << x;
        EXPECT_EQ(m_A->GetCurShip(), y) << x;
    }
}

TEST_F(HarborBoard, HeadlessOneClickDocksTheLastShipAndWinsOnceWithTheDockSound)
{
    auto x = MakeShip("X", m_A);
    auto y = MakeShip("Y", m_B);
    m_A->SetDestShip(x);
    m_C->SetDestShip(y);
    ListActions(m_C, {"OnGoodShipDocked"});
    ListActions(m_Harbor, {"OnGoodShipDocked", "OnBadShipDocked", "OnFinished"});
    Start();
    EXPECT_FLOAT_EQ(m_Harbor->GetShipSpeed(), 400.0f);
    Click(y);
    for (int frame = 0; frame < 20; ++frame)
        m_Map->Update(1.0f / 30.0f);
    EXPECT_TRUE(m_Harbor->IsFinished());
    EXPECT_EQ(CountOf("OnFinished"), 1u);
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnGoodShipDocked", "OnGoodShipDocked", "OnFinished"}));
    EXPECT_EQ(MinigameLogOf("play"), (Log{"play Start", "play Dock"}));
    EXPECT_TRUE(m_A->IsLocked() && m_B->IsLocked() && m_C->IsLocked());
    EXPECT_TRUE(GesturesOfMover(x).empty());
}

TEST_F(HarborBoard, AHarborWantingNoShipIsCorrectOnlyWhileEmpty)
{
    auto y = MakeShip("Y", m_B);
    m_A->SetDestShip(y);
    EXPECT_FALSE(m_B->IsCorrect());
    EXPECT_TRUE(m_C->IsCorrect());
    Start();
    ListActions(m_Harbor, {"OnFinished"});
    Click(y);
    RunMoverToRest(y);
    EXPECT_TRUE(m_Harbor->IsFinished()) << "A holds Y; B and C hold nothing and want nothing";
}

TEST_F(HarborBoard, ASkipPutsEachWantedShipInItsHarborAndFinishes)
{
    auto x = MakeShip("X", m_A);
    auto y = MakeShip("Y", m_B);
    m_C->SetDestShip(x);
    Start();
    ListActions(m_Harbor, {"OnFinished"});
    m_Harbor->SkipMinigame();
    EXPECT_TRUE(m_Harbor->IsFinished());
    EXPECT_EQ(m_C->GetCurShip(), x);
    EXPECT_EQ(x->GetGlobalPosition(), m_C->GetGlobalPosition());
    EXPECT_EQ(x->GetCurrentHarbor(), m_C) << "a placed ship stands in its harbor, so an entry keeps it there";
    EXPECT_EQ(m_A->GetCurShip(), nullptr) << "the harbor it left lets it go";
    EXPECT_EQ(m_B->GetCurShip(), y) << "a ship no harbor wants stays";
    EXPECT_EQ(y->GetGlobalPosition(), m_B->GetGlobalPosition());
    EXPECT_TRUE(m_A->IsLocked());
}

// Skipped while a ship sails: the skip ends the sailing, the ship stays in
// the harbor the skip shows it in and the won board raises nothing after.
TEST_F(HarborBoard, ASkipMidSailingEndsItAndNothingDocksAfterTheWin)
{
    auto x = MakeShip("X", m_A);
    auto y = MakeShip("Y", m_B);
    m_A->SetDestShip(x);
    m_C->SetDestShip(y);
    ListActions(m_Harbor, {"OnShipDocked", "OnGoodShipDocked", "OnBadShipDocked", "OnFinished"});
    Start();
    Click(y);
    m_Map->Update(0.1f);
    ASSERT_TRUE(y->IsMoving());
    m_Harbor->SkipMinigame();
    ASSERT_TRUE(m_Harbor->IsFinished());
    EXPECT_FALSE(y->IsMoving()) << "the skip ends the sailing";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    TakeMinigameLog();
    for (int frame = 0; frame < 60; ++frame)
        m_Map->Update(1.0f / 60.0f);
    EXPECT_EQ(y->GetGlobalPosition(), m_C->GetGlobalPosition());
    EXPECT_EQ(m_C->GetCurShip(), y);
    EXPECT_TRUE(TakeMinigameLog().empty()) << "nothing raised after the win";
}

TEST_F(HarborBoard, BeforeStartHarborsAreLockedAndAnInactiveFinishOrResetDoesNothing)
{
    auto y = MakeShip("Y", m_B);
    EXPECT_TRUE(m_B->IsLocked());
    EXPECT_FALSE(y->CanMove());
    Click(y);
    EXPECT_FALSE(y->IsMoving());
    m_Harbor->ResetMinigame();
    EXPECT_TRUE(MinigameLogOf("comment").empty());
    Start();
    m_Harbor->ResetMinigame();
    EXPECT_EQ(MinigameLogOf("comment"), Log{"comment Minor Default Reset function not implemented in this minigame 2"});
    m_Harbor->StopMinigame();
    m_Harbor->FinishMinigame();
    EXPECT_FALSE(m_B->IsLocked()) << "an inactive minigame locks nothing";
    EXPECT_FALSE(m_Harbor->IsFinished());
}

TEST_F(HarborBoard, AHarborOutsideTheMinigameIsNeverLinkedOrUnlocked)
{
    auto stray = Make<CHarbor>("Stray", m_Scene);
    stray->Links().emplace_back(m_A);
    Start();
    ASSERT_EQ(m_Harbor->GetHarbors().size(), 3u);
    EXPECT_EQ(m_Harbor->GetHarbors()[0].lock(), m_A);
    EXPECT_FALSE(stray->GetMinigame());
    EXPECT_TRUE(stray->IsLocked());
    EXPECT_EQ(m_A->GetMinigame(), m_Harbor);
}

TEST_F(HarborBoard, EditingLinksDropsSelfAndRepeatsAndMakesEveryLinkMutual)
{
    auto d = MakeHarbor("D", 300.0f);
    d->Links() = {reference_ptr<CHarbor>(d), reference_ptr<CHarbor>(m_A), reference_ptr<CHarbor>(m_A),
                  reference_ptr<CHarbor>(), reference_ptr<CHarbor>()};
    d->OnPropertyChanged(CHarbor::GetStaticTypeInfo()->FindField("Links"));
    ASSERT_EQ(d->Links().size(), 2u);
    EXPECT_EQ(d->Links()[0].Get(), m_A);
    EXPECT_FALSE(d->Links()[1].Get()) << "unresolved entries count as one";
    ASSERT_EQ(m_A->Links().size(), 2u);
    EXPECT_EQ(m_A->Links()[1].Get(), d);
    d->OnPropertyChanged(CHarbor::GetStaticTypeInfo()->FindField("Links"));
    EXPECT_EQ(m_A->Links().size(), 2u) << "the link back stands once";
}

TEST_F(HarborBoard, ActivationPutsTheListedShipAtRestInItsHarbor)
{
    auto y = Make<CHarborMGShip>("Y", m_Harbor);
    y->SetGlobalPosition(vec2(500.0f, 500.0f));
    m_C->SetCurShip(y);
    m_C->OnHierarchyActivated();
    EXPECT_EQ(y->GetCurrentHarbor(), m_C);
    EXPECT_EQ(y->GetGlobalPosition(), m_C->GetGlobalPosition());
    EXPECT_FALSE(y->IsMoving());
}

TEST_F(HarborBoard, TheOverCursorIsAskedForOnlyWhenSet)
{
    auto y = MakeShip("Y", m_B);
    y->OnMouseEnter(y, vec2());
    y->OnMouseLeave(y, vec2());
    EXPECT_TRUE(MinigameLogOf("cursor").empty());
    y->SetOverCursor(3);
    y->OnMouseEnter(y, vec2());
    y->OnMouseLeave(y, vec2());
    EXPECT_EQ(MinigameLogOf("cursor"), (Log{"cursor 6 id 3", "cursor 6 cleared"}));
}

// Met in its room: a ship clicked through the input queue is under way when
// the room is left for a save; leaving settles the map's busy objects, so the
// ship docks first, and the loaded game is the won one.
TEST_F(HarborBoard, AShipUnderWayWhenTheRoomIsLeftForASaveDocksFirst)
{
    auto x = MakeShip("X", m_A);
    auto y = MakeShip("Y", m_B);
    m_A->SetDestShip(x);
    m_C->SetDestShip(y);
    m_Harbor->SetPosition(vec2(200.0f, 200.0f));
    y->SetWidth(40.0f);
    y->SetHeight(40.0f);
    y->SetPivotInCenter(true);
    y->SetGlobalPosition(m_B->GetGlobalPosition());
    WireRoom(m_Harbor);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Find<CHarborMinigame>("Scene.Harbor")->IsActive());
    MinigamePlayTest::Click(vec2(300.0f, 200.0f));
    MinigamePlayTest::Frames(3);
    ASSERT_TRUE(Find<CHarborMGShip>("Scene.Harbor.Y")->IsMoving());

    // As the project leaves a map before it saves.
    m_Map->FinishAnimations(2);
    Leave();
    SaveAndLoad();
    Enter();
    auto ship = Find<CHarborMGShip>("Scene.Harbor.Y");
    auto harbor = Find<CHarbor>("Scene.Harbor.C");
    ASSERT_TRUE(ship && harbor);
    EXPECT_EQ(ship->GetCurrentHarbor(), harbor);
    EXPECT_EQ(ship->GetGlobalPosition(), harbor->GetGlobalPosition());
    EXPECT_TRUE(Find<CHarborMinigame>("Scene.Harbor")->IsFinished());
}

// Three harbors in a triangle on the sea, X in A wanting B and Y in B
// wanting A: Y dragged a little towards C and let go sails home; then Y
// clicked sails to C, X to B, and Y on to A, which wins the board once.
const bool kHarborPlayed = AddBoardPlay({
    "Harbor",
    [](BoardPlayTest& t) {
        auto board = t.Make<CHarborMinigame>("Harbor", t.Scene());
        ASSERT_TRUE(board);
        board->SetPosition({100.0f, 80.0f});
        board->SetWidth(500.0f);
        board->SetHeight(400.0f);
        auto sea = t.Placed<CWidget>("Sea", board, {40.0f, 30.0f}, {400.0f, 350.0f});
        std::shared_ptr<CHarbor> harbors[3];
        const vec2 places[3] = {{100.0f, 100.0f}, {300.0f, 100.0f}, {200.0f, 250.0f}};
        const char* names[3] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            harbors[i] = t.Make<CHarbor>(names[i], sea);
            harbors[i]->SetWidth(60.0f);
            harbors[i]->SetHeight(60.0f);
            harbors[i]->SetPivotInCenter(true);
            harbors[i]->SetPosition(places[i]);
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != j)
                    harbors[i]->Links().emplace_back(harbors[j]);
        auto ship = [&t, &sea](const char* name, const std::shared_ptr<CHarbor>& in) {
            auto made = t.Make<CHarborMGShip>(name, sea);
            made->SetWidth(40.0f);
            made->SetHeight(40.0f);
            made->SetPivotInCenter(true);
            made->SetPosition(in->GetPosition());
            in->SetCurShip(made);
            return made;
        };
        auto x = ship("X", harbors[0]);
        auto y = ship("Y", harbors[1]);
        harbors[1]->SetDestShip(x);
        harbors[0]->SetDestShip(y);
        t.ListActions(board, {"OnGoodShipDocked", "OnFinished"});
        t.WireRoom(board);
    },
    {"Scene.Harbor", "Scene.Harbor.Sea"},
    [](BoardPlayTest& t) {
        auto in = [&t](const char* what, const char* ship, const char* harbor) {
            return Kelvo::Test::SPlayStep{what, [&t, ship, harbor] {
                                              auto boat = t.At<CHarborMGShip>(std::string("Scene.Harbor.Sea.") + ship);
                                              EXPECT_EQ(boat->GetCurrentHarbor(),
                                                        t.At<CHarbor>(std::string("Scene.Harbor.Sea.") + harbor));
                                              EXPECT_FALSE(t.At<CHarborMinigame>("Scene.Harbor")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            {"Y dragged a fifth of the way to C and let go",
             [&t] {
                 const vec2 from = t.Centre("Scene.Harbor.Sea.Y");
                 const vec2 to = from + (t.Centre("Scene.Harbor.Sea.C") - from) * 0.2f;
                 t.MouseDrag(BoardPlayTest::Line(from, to, 5));
             },
             40},
            in("Y back home", "Y", "B"),
            BoardPlayTest::ClickStep(t, "Scene.Harbor.Sea.Y"),
            Kelvo::Test::Wait(40, "Y sails to C"),
            in("Y in C", "Y", "C"),
            BoardPlayTest::ClickStep(t, "Scene.Harbor.Sea.X"),
            Kelvo::Test::Wait(40, "X sails to B"),
            BoardPlayTest::ClickStep(t, "Scene.Harbor.Sea.Y"),
            Kelvo::Test::Wait(40, "Y sails to A"),
        };
    },
    [](BoardPlayTest& t) {
        for (const auto& [ship, harbor] : {std::pair{"X", "B"}, std::pair{"Y", "A"}}) {
            EXPECT_EQ(t.At<CHarborMGShip>(std::string("Scene.Harbor.Sea.") + ship)->GetCurrentHarbor(),
                      t.At<CHarbor>(std::string("Scene.Harbor.Sea.") + harbor));
            const vec2 drawn = t.Centre(std::string("Scene.Harbor.Sea.") + ship);
            const vec2 dock = t.Centre(std::string("Scene.Harbor.Sea.") + harbor);
            EXPECT_NEAR(drawn.x, dock.x, 0.01f) << ship;
            EXPECT_NEAR(drawn.y, dock.y, 0.01f) << ship;
        }
        EXPECT_TRUE(t.At<CHarborMinigame>("Scene.Harbor")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
