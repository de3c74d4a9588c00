// The gear train: loose gears go to the tray, snap to fitting places, refuse
// overlaps and turn against their drivers; the listed gears turning win.
#include "game_module/RotatingGearsMinigame.h"

#include "core/reflection/EventCallInfo.h"
#include "tests/game_module/GameMinigameSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

using GearEvents = std::vector<std::string>;
using GearPtr = std::shared_ptr<CRotatingGears_Gear>;

const char* const kGameGroup = "Rotating Gears Minigame";
const char* const kGearGroup = "Gear";

class RotatingGears : public GameMinigameTest
{
protected:
    void SetUp() override
    {
        GameMinigameTest::SetUp();
        m_Game = Make<CRotatingGearsMinigame>("Gears", m_Scene);
        m_Board = Make<CWidget>("Board", m_Game);
        m_Tray = Make<CHierarchyObject2D>("Tray", m_Scene);
        ReferAll(m_Game, "Gears", {m_Board}, kGameGroup);
        Record(m_Game, {"OnIntersection", "OnStartRotating", "OnStopRotating", "OnFinished"});
    }

    // A 100 by 100 gear at the place with a looping 0.1 s scenario.
    GearPtr MakeGear(const std::string& name, const vec2& place, const GearPtr& previous = nullptr, float size = 100.0f)
    {
        auto gear = Make<CRotatingGears_Gear>(name, m_Board);
        gear->SetWidth(size);
        gear->SetHeight(size);
        gear->SetPosition(place);
        MakeTimedScenario<CScenario>("Turn" + name, 0.1f, gear);
        if (previous)
            Refer(gear, "Previous Gear", previous, kGearGroup);
        return gear;
    }
    std::shared_ptr<CWidget> MakeTrayWidget(const std::string& name, const vec2& place, float width, float height)
    {
        Refer(m_Game, "Home", m_Tray, kGameGroup);
        auto widget = Make<CWidget>(name, m_Tray);
        widget->SetPosition(place);
        widget->SetWidth(width);
        widget->SetHeight(height);
        return widget;
    }
    void Grab(const GearPtr& gear)
    {
        SEventCallInfo call;
        call.m_Sender = gear;
        m_Game->OnGearGrabStart(call);
    }
    void Drop(const GearPtr& gear, const vec2& at)
    {
        gear->SetPosition(at);
        SEventCallInfo call;
        call.m_Sender = gear;
        m_Game->OnGearGrabEnd(call);
    }
    static bool TurnsForward(const GearPtr& gear)
    {
        auto scenario = gear->GetFirstScenario();
        return scenario->IsPlaying() && scenario->IsForwardDirection();
    }
    static bool TurnsBackward(const GearPtr& gear)
    {
        auto scenario = gear->GetFirstScenario();
        return scenario->IsPlaying() && !scenario->IsForwardDirection();
    }

    std::shared_ptr<CRotatingGearsMinigame> m_Game;
    std::shared_ptr<CWidget> m_Board;
    // Not a widget itself: only its widgets are places.
    std::shared_ptr<CHierarchyObject2D> m_Tray;
};

TEST_F(RotatingGears, ALooseGearDroppedNearItsPlaceSnapsAtTheMeshingDistanceTurnsBackwardAndWins)
{
    auto driver = MakeGear("D", vec2(0.0f, 0.0f));
    auto loose = MakeGear("G", vec2(80.0f, 0.0f), driver);
    MakeTrayWidget("Slot", vec2(500.0f, 500.0f), 200.0f, 100.0f);
    ReferAll(m_Game, "Solutions", {loose}, kGameGroup);
    m_Game->StartMinigame();

    EXPECT_EQ(m_Game->GetFixedGearCount(), 1);
    EXPECT_EQ(loose->GetSavedPosition(), vec2(80.0f, 0.0f));
    // One widget wider than high, one loose gear: half way along it, the widget's place left out.
    EXPECT_EQ(loose->GetPosition(), vec2(200.0f, 50.0f));
    EXPECT_EQ(loose->GetLastPlace(), vec2(200.0f, 50.0f));
    EXPECT_TRUE(TurnsForward(driver));
    EXPECT_FALSE(loose->GetFirstScenario()->IsPlaying());

    Grab(loose);
    // 80 from the driver is exactly the sum of the radii less the teeth: accepted.
    Drop(loose, vec2(100.0f, 0.0f));
    EXPECT_EQ(loose->GetPosition(), vec2(80.0f, 0.0f));
    EXPECT_EQ(loose->GetLastPlace(), vec2(80.0f, 0.0f));
    EXPECT_TRUE(TurnsBackward(loose));
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(TakeGameEventRecord(),
              (GearEvents{"Gears OnStopRotating", "Gears OnStartRotating", "Gears OnFinished"}));
    EXPECT_FALSE(loose->IsInputEnabled());
}

// Played from a map read back and saved once the gears lie in the tray: the
// mouse picks the loose gear up with a click, carries it near its place and
// puts it down with a second click; it snaps, turns and wins.
TEST_F(RotatingGears, AGearCarriedWithTheMouseThroughTheQueueSnapsAndWinsAfterASave)
{
    auto driver = MakeGear("D", vec2(0.0f, 0.0f));
    auto loose = MakeGear("G", vec2(80.0f, 0.0f), driver);
    MakeTrayWidget("Slot", vec2(500.0f, 500.0f), 200.0f, 100.0f);
    ReferAll(m_Game, "Solutions", {loose}, kGameGroup);
    PlayThroughInput();
    auto game = Find<CRotatingGearsMinigame>("Scene.Gears");
    ASSERT_TRUE(game);
    game->StartMinigame();
    SaveAndLoad();
    game = Find<CRotatingGearsMinigame>("Scene.Gears");
    loose = Find<CRotatingGears_Gear>("Scene.Gears.Board.G");
    ASSERT_TRUE(game && loose);
    ASSERT_EQ(loose->GetPosition(), vec2(200.0f, 50.0f)) << "in the tray, as saved";
    TakeGameEventRecord();

    const vec2 from = loose->LocalToGlobal({50.0f, 50.0f}, true);
    const vec2 to = from + (vec2(100.0f, 0.0f) - loose->GetPosition());
    m_Pointer->Click(from);
    for (const vec2& at : CQueuedPointer::Line(from, to, 8))
        m_Pointer->Move(at);
    m_Pointer->Click(to);
    PlayFrames(3);
    EXPECT_EQ(loose->GetPosition(), vec2(80.0f, 0.0f));
    EXPECT_TRUE(TurnsBackward(loose));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(TakeGameEventRecord(),
              (GearEvents{"Gears OnStopRotating", "Gears OnStartRotating", "Gears OnFinished"}));
}

TEST_F(RotatingGears, ADropOverlappingAnotherGearIsRefusedAndTheGearGoesBack)
{
    auto driver = MakeGear("D", vec2(0.0f, 0.0f));
    auto loose = MakeGear("G", vec2(80.0f, 0.0f), driver);
    MakeTrayWidget("Slot", vec2(), 200.0f, 100.0f);
    auto fakeNodes = Make<CWidget>("FakeNodes", m_Scene);
    auto node = Make<CWidget>("Node", fakeNodes);
    node->SetPosition(vec2(0.0f, 60.0f));
    Refer(m_Game, "Fake Nodes PARENT", fakeNodes, kGameGroup);
    ReferAll(m_Game, "Solutions", {loose}, kGameGroup);
    m_Game->StartMinigame();
    TakeGameEventRecord();

    // Snaps to the node, 60 from the driver: closer than 80.
    Drop(loose, vec2(10.0f, 55.0f));
    EXPECT_EQ(loose->GetPosition(), vec2(200.0f, 50.0f));
    EXPECT_FALSE(loose->GetFirstScenario()->IsPlaying());
    EXPECT_FALSE(m_Game->IsFinished());
    EXPECT_EQ(TakeGameEventRecord(), (GearEvents{"Gears OnIntersection"}));

    // Far from every place: back to the last place, no overlap.
    Drop(loose, vec2(300.0f, 300.0f));
    EXPECT_EQ(loose->GetPosition(), vec2(200.0f, 50.0f));
    EXPECT_FALSE(m_Game->IsFinished());
    EXPECT_TRUE(TakeGameEventRecord().empty());
}

TEST_F(RotatingGears, AGearOnThePlaceOfAGearOfAnotherSizeStandsStill)
{
    auto driver = MakeGear("D", vec2(0.0f, 0.0f));
    auto small = MakeGear("Small", vec2(300.0f, 0.0f), driver, 60.0f);
    auto big = MakeGear("Big", vec2(80.0f, 0.0f), driver);
    MakeTrayWidget("Slot", vec2(), 1000.0f, 100.0f);
    m_Game->StartMinigame();
    EXPECT_EQ(small->GetPosition(), vec2(750.0f, 50.0f));
    EXPECT_EQ(big->GetPosition(), vec2(1250.0f, 50.0f));

    // Within half its width of the big gear's place: it lands there but does not fit.
    Drop(small, vec2(90.0f, 0.0f));
    EXPECT_EQ(small->GetPosition(), vec2(80.0f, 0.0f));
    EXPECT_FALSE(small->GetFirstScenario()->IsPlaying());
    EXPECT_EQ(m_Game->EvaluateGear(small), 0);
}

struct STrayWidget
{
    float x, y, width, height;
};

struct TrayCase
{
    const char* name;
    std::vector<STrayWidget> widgets;
    int looseGears;
    std::vector<vec2> expected;
};

class RotatingGearsTray : public RotatingGears, public ::testing::WithParamInterface<TrayCase>
{
};

TEST_P(RotatingGearsTray, LooseGearsTakeTheirPlacesInTheTray)
{
    const TrayCase& tray = GetParam();
    for (size_t i = 0; i < tray.widgets.size(); ++i) {
        const STrayWidget& w = tray.widgets[i];
        MakeTrayWidget("W" + std::to_string(i), vec2(w.x, w.y), w.width, w.height);
    }
    auto driver = MakeGear("D", vec2(0.0f, 0.0f));
    std::vector<GearPtr> loose;
    for (int i = 0; i < tray.looseGears; ++i)
        loose.push_back(MakeGear("L" + std::to_string(i), vec2(1000.0f + 200.0f * i, 0.0f), driver));
    m_Game->StartMinigame();
    ASSERT_EQ(loose.size(), tray.expected.size());
    for (size_t i = 0; i < loose.size(); ++i) {
        EXPECT_FLOAT_EQ(loose[i]->GetPosition().x, tray.expected[i].x) << i;
        EXPECT_FLOAT_EQ(loose[i]->GetPosition().y, tray.expected[i].y) << i;
    }
}

const TrayCase kTrayCases[] = {
    {"OneWideWidget",
     {STrayWidget{7.0f, 7.0f, 400.0f, 100.0f}},
     4,
     {vec2(250.0f, 50.0f), vec2(350.0f, 50.0f), vec2(450.0f, 50.0f), vec2(550.0f, 50.0f)}},
    {"OneTallWidget", {STrayWidget{7.0f, 7.0f, 100.0f, 400.0f}}, 2, {vec2(50.0f, 300.0f), vec2(50.0f, 500.0f)}},
    {"MoreWidgetsThanGears",
     {STrayWidget{10.0f, 1.0f, 50.0f, 50.0f}, STrayWidget{20.0f, 2.0f, 50.0f, 50.0f},
      STrayWidget{30.0f, 3.0f, 50.0f, 50.0f}},
     2,
     {vec2(10.0f, 1.0f), vec2(30.0f, 3.0f)}},
};

std::string TrayCaseName(const ::testing::TestParamInfo<TrayCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Places, RotatingGearsTray, ::testing::ValuesIn(kTrayCases), TrayCaseName);

TEST_F(RotatingGears, AHomeThatIsAWidgetIsTheFirstTrayPlace)
{
    auto home = Make<CWidget>("HomeWidget", m_Scene);
    home->SetPosition(vec2(5.0f, 6.0f));
    auto inner = Make<CWidget>("Inner", home);
    inner->SetPosition(vec2(15.0f, 16.0f));
    auto third = Make<CWidget>("Third", home);
    third->SetPosition(vec2(25.0f, 26.0f));
    Refer(m_Game, "Home", home, kGameGroup);
    auto driver = MakeGear("D", vec2(0.0f, 0.0f));
    auto loose = MakeGear("L", vec2(80.0f, 0.0f), driver);
    m_Game->StartMinigame();
    // Three places, one gear: index 3 × 0.5 = 1.5, the first child.
    EXPECT_EQ(loose->GetPosition(), vec2(15.0f, 16.0f));
}

TEST_F(RotatingGears, TakingATurningGearStopsWhatItDroveAndPuttingItBackRestartsTheTrain)
{
    auto driver = MakeGear("D", vec2(0.0f, 0.0f));
    auto middle = MakeGear("M", vec2(80.0f, 0.0f), driver);
    auto last = MakeGear("E", vec2(160.0f, 0.0f), middle);
    SetField(last, "Is Locked", "true", kGearGroup);
    ReferAll(m_Game, "Solutions", {last}, kGameGroup);
    m_Game->StartMinigame();
    // Already turning after set-up: the win waits for an accepted drop.
    EXPECT_TRUE(TurnsBackward(middle));
    EXPECT_TRUE(TurnsForward(last));
    EXPECT_FALSE(m_Game->IsFinished());

    Grab(middle);
    EXPECT_FALSE(middle->GetFirstScenario()->IsPlaying());
    EXPECT_FALSE(last->GetFirstScenario()->IsPlaying());
    EXPECT_TRUE(TurnsForward(driver));

    Drop(middle, vec2(85.0f, 5.0f));
    EXPECT_TRUE(TurnsBackward(middle));
    EXPECT_TRUE(TurnsForward(last));
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(TakeGameEventRecord(),
              (GearEvents{"Gears OnStopRotating", "Gears OnStartRotating", "Gears OnFinished"}));
}

TEST_F(RotatingGears, APreviousGearLoopDrivesEachGearOnce)
{
    auto a = MakeGear("A", vec2(0.0f, 0.0f));
    auto b = MakeGear("B", vec2(80.0f, 0.0f), a);
    Refer(a, "Previous Gear", b, kGearGroup);
    SetField(a, "Is Locked", "true", kGearGroup);
    SetField(b, "Is Locked", "true", kGearGroup);
    m_Game->StartMinigame();
    a->SetRotation(true, true);
    m_Game->DriveChain(a, true);
    m_Game->DriveChain(a, false);
    EXPECT_FALSE(b->GetFirstScenario()->IsPlaying());
}

TEST_F(RotatingGears, ASkipMovesEveryGearToItsPlaceOverASecondAndSetsAllTurning)
{
    auto driver = MakeGear("D", vec2(0.0f, 0.0f));
    auto loose = MakeGear("G", vec2(80.0f, 0.0f), driver);
    auto next = MakeGear("H", vec2(160.0f, 0.0f), loose);
    MakeTrayWidget("Slot", vec2(), 400.0f, 100.0f);
    m_Game->StartMinigame();
    ASSERT_NE(loose->GetPosition(), vec2(80.0f, 0.0f));
    TakeGameEventRecord();

    m_Game->PerformSkip();
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_TRUE(TurnsForward(driver));
    EXPECT_TRUE(TurnsBackward(loose));
    EXPECT_TRUE(TurnsForward(next));
    Frame(0.5f);
    EXPECT_NE(loose->GetPosition(), vec2(80.0f, 0.0f));
    Frame(0.6f);
    EXPECT_EQ(loose->GetPosition(), vec2(80.0f, 0.0f));
    EXPECT_EQ(next->GetPosition(), vec2(160.0f, 0.0f));
}

TEST_F(RotatingGears, SendersThatAreNotGearsDoNothing)
{
    auto driver = MakeGear("D", vec2(0.0f, 0.0f));
    m_Game->StartMinigame();
    TakeGameEventRecord();
    SEventCallInfo call;
    call.m_Sender = m_Board;
    m_Game->OnGearGrabStart(call);
    m_Game->OnGearGrabEnd(call);
    EXPECT_TRUE(TakeGameEventRecord().empty());
    EXPECT_TRUE(TurnsForward(driver));
}

} // namespace
} // namespace Kelvo::test
