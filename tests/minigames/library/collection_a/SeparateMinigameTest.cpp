// Separate: floating circles drift to attractors, are dragged apart inside a
// round area, crossfade to their separated look when free and are marked
// when that fade ends; all marked wins, at once or at the scenario's end.
#include "minigames/library/collection_a/SeparateMinigame.h"

#include "core/base/Random.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kSeparateFrame = 1.0f / 60.0f;
const vec2 kSeparateAreaCentre(500.0f, 400.0f);

class Separate : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Game = Make<CSeparateMinigame>("Separate", m_Scene);
        ASSERT_TRUE(m_Game);
        ListActions(m_Game, {"OnFinished"});
    }
    std::shared_ptr<CSeparateMGGameArea> MakeArea(float radius)
    {
        auto area = Make<CSeparateMGGameArea>("Area", m_Scene);
        SetLibraryField(area, "Radius", std::to_string(radius));
        area->SetPosition(kSeparateAreaCentre);
        Refer(m_Game, "Area Object", area);
        return area;
    }
    std::shared_ptr<CSeparateMGGroupingObject> MakeAttractor(const vec2& at, float strength = 1.0f)
    {
        auto attractor = Make<CSeparateMGGroupingObject>("Group" + std::to_string(m_Attractors++), m_Scene);
        SetLibraryField(attractor, "Attraction Strength", std::to_string(strength));
        attractor->SetPosition(at);
        AppendLibraryReference(m_Game, "Grouping Objects", attractor);
        return attractor;
    }
    std::shared_ptr<CSeparateMGFloatingObject> MakeFloating(const vec2& at, float radius = 50.0f)
    {
        auto object = Make<CSeparateMGFloatingObject>("Float" + std::to_string(m_Floats.size()), m_Scene);
        SetLibraryField(object, "Radius", std::to_string(radius));
        SetLibraryField(object, "Separated Texture", "apart.png");
        SetLibraryField(object, "Grouped Texture", "together.png");
        object->SetWidth(2.0f * radius);
        object->SetHeight(2.0f * radius);
        object->SetPosition(at);
        AppendLibraryReference(m_Game, "Floating Objects", object);
        m_Floats.push_back(object);
        return object;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kSeparateFrame)
            m_Map->Update(kSeparateFrame);
    }
    // The headless board: an area of radius 300, one attractor in its
    // middle, two objects of radius 50 scattered onto it.
    void MakeSeededBoard()
    {
        MakeArea(300.0f);
        MakeAttractor(kSeparateAreaCentre);
        MakeFloating(vec2(100.0f, 100.0f));
        MakeFloating(vec2(900.0f, 700.0f));
        SetLibraryField(m_Game, "User Drag Speed", "1000");
        SeedRandom(2024);
    }
    // Object 1 held by a drag aimed 200 pixels right of object 0.
    void HoldApart()
    {
        SDragGestureEventInfo info;
        info.position = m_Floats[1]->GetGlobalPosition();
        m_Floats[1]->OnDragStart(info);
        info.position = m_Floats[0]->GetGlobalPosition() + vec2(200.0f, 0.0f);
        m_Floats[1]->OnDragUpdate(info);
    }

    std::shared_ptr<CSeparateMinigame> m_Game;
    std::vector<std::shared_ptr<CSeparateMGFloatingObject>> m_Floats;
    int m_Attractors = 0;
};

TEST_F(Separate, SeededHoldingOneObjectApartSeparatesBothAndFinishesOnce)
{
    MakeSeededBoard();
    m_Game->StartMinigame();
    for (const auto& object : m_Floats)
        EXPECT_LT(vec2::Distance(object->GetGlobalPosition(), kSeparateAreaCentre), 27.0f) << "scattered onto the attractor";
    HoldApart();
    Run(0.25f);
    EXPECT_TRUE(m_Floats[0]->ShowsApartLook() && m_Floats[1]->ShowsApartLook());
    EXPECT_FALSE(m_Floats[0]->IsSeparated()) << "marked only when the fade-in ends";
    Run(1.25f);
    EXPECT_TRUE(m_Floats[0]->IsSeparated() && m_Floats[1]->IsSeparated());
    EXPECT_TRUE(m_Game->IsFinished());
    Run(0.2f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Separate, SeededWithAScenarioTheWinWaitsForItsEnd)
{
    MakeSeededBoard();
    auto scenario = MakeTimedScenario("Separated", 0.5f, m_Scene);
    Refer(m_Game, "Separated Scenario", scenario);
    m_Game->StartMinigame();
    HoldApart();
    Run(1.5f);
    ASSERT_TRUE(m_Floats[0]->IsSeparated() && m_Floats[1]->IsSeparated());
    EXPECT_TRUE(scenario->IsPlaying());
    EXPECT_FALSE(m_Game->IsFinished());
    Run(0.6f);
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Separate, TouchingCirclesTurnApartAndAnOverlapWithinTheCrossfadeNeverMarks)
{
    auto a = MakeFloating(vec2(300.0f, 300.0f));
    auto b = MakeFloating(vec2(400.0f, 300.0f));
    m_Game->StartMinigame();
    EXPECT_EQ(a->GetGlobalPosition(), vec2(300.0f, 300.0f)) << "no attractor: not scattered";
    Run(kSeparateFrame);
    EXPECT_TRUE(a->ShowsApartLook());
    EXPECT_TRUE(b->ShowsApartLook()) << "a distance equal to the radii is free";
    Run(0.5f);
    b->SetPosition(vec2(350.0f, 300.0f));
    Run(kSeparateFrame);
    EXPECT_FALSE(a->ShowsApartLook());
    Run(1.5f);
    EXPECT_FALSE(a->IsSeparated());
    EXPECT_FALSE(b->IsSeparated());
    EXPECT_FALSE(m_Game->IsFinished());
    EXPECT_GT(a->GetGroupedFader()->GetColor().a, 0.99f) << "crossfaded back to the grouped look";
    EXPECT_LT(a->GetSeparatedFader()->GetColor().a, 0.01f);
}

TEST_F(Separate, AnObjectThatOverlapsAgainLosesItsMarkAndSendsTheScenarioBack)
{
    auto a = MakeFloating(vec2(300.0f, 300.0f));
    auto b = MakeFloating(vec2(400.0f, 300.0f));
    auto c = MakeFloating(vec2(800.0f, 300.0f), 10.0f);
    auto scenario = MakeTimedScenario("Separated", 5.0f, m_Scene);
    Refer(m_Game, "Separated Scenario", scenario);
    m_Game->StartMinigame();
    Run(1.2f);
    ASSERT_TRUE(a->IsSeparated() && b->IsSeparated() && c->IsSeparated());
    EXPECT_TRUE(scenario->IsPlaying() && scenario->IsForwardDirection());
    b->SetPosition(vec2(340.0f, 300.0f));
    Run(kSeparateFrame);
    EXPECT_FALSE(a->IsSeparated());
    EXPECT_FALSE(scenario->IsForwardDirection());
    Run(6.0f);
    EXPECT_FALSE(m_Game->IsFinished()) << "its end no longer wins";
}

TEST_F(Separate, AttractionPicksTheBestRatioAndTheEarlierOnATie)
{
    auto first = MakeAttractor(vec2(100.0f, 0.0f));
    MakeAttractor(vec2(-100.0f, 0.0f));
    EXPECT_EQ(m_Game->GetAttractionDirection(vec2()), vec2(100.0f, 0.0f));
    MakeAttractor(vec2(0.0f, 300.0f), 4.0f);
    EXPECT_EQ(m_Game->GetAttractionDirection(vec2()), vec2(0.0f, 300.0f)) << "4 / 300 beats 1 / 100";
    EXPECT_EQ(m_Game->GetAttractionDirection(vec2(100.0f, 0.0f)), vec2()) << "standing on an attractor";
    const vec2 step = m_Game->GetFloatStep(vec2(), 0.5f);
    EXPECT_NEAR(step.y, 5.0f, 1e-4f) << "Float Speed 10 for half a second";

    StartOver();
    auto game = Make<CSeparateMinigame>("Weak", m_Scene);
    auto weak = Make<CSeparateMGGroupingObject>("Weak", m_Scene);
    SetLibraryField(weak, "Attraction Strength", "0");
    weak->SetPosition(vec2(50.0f, 0.0f));
    AppendLibraryReference(game, "Grouping Objects", weak);
    EXPECT_EQ(game->GetFloatStep(vec2(), 1.0f), vec2()) << "strength 0 never attracts";
}

TEST_F(Separate, AResetPutsEveryObjectOnAnAttractorOrUpAndLeftOfIt)
{
    const vec2 attractors[] = {vec2(200.0f, 200.0f), vec2(700.0f, 500.0f)};
    MakeAttractor(attractors[0]);
    MakeAttractor(attractors[1]);
    for (int i = 0; i < 3; ++i)
        MakeFloating(vec2());
    SeedRandom(9);
    bool sawOffset = false;
    bool sawOnTop = false;
    for (int round = 0; round < 40; ++round) {
        m_Game->ResetMinigame();
        for (const auto& object : m_Floats) {
            const vec2 at = object->GetGlobalPosition();
            bool near = false;
            for (const vec2& attractor : attractors) {
                const float a = attractor.x - at.x;
                const float b = attractor.y - at.y;
                if (a >= 0.0f && a <= 19.0f && b >= 0.0f && b <= 19.0f && a == std::floor(a) && b == std::floor(b)) {
                    near = true;
                    sawOffset = sawOffset || a > 0.0f || b > 0.0f;
                    sawOnTop = sawOnTop || (a == 0.0f && b == 0.0f);
                }
            }
            EXPECT_TRUE(near) << at.x << " " << at.y;
        }
    }
    EXPECT_TRUE(sawOffset && sawOnTop);
}

TEST_F(Separate, AResetWithoutAResolvableAttractorLeavesTheObjects)
{
    auto gone = MakeAttractor(vec2(10.0f, 10.0f));
    auto object = MakeFloating(vec2(321.0f, 123.0f));
    m_Map->RemoveObject(gone);
    m_Game->ResetMinigame();
    EXPECT_EQ(object->GetGlobalPosition(), vec2(321.0f, 123.0f));
}

TEST_F(Separate, TheAreaHoldsObjectsInsideAndPushesAnOversizedOneThroughTheCentre)
{
    auto area = MakeArea(100.0f);
    EXPECT_TRUE(area->ContainsCircle(kSeparateAreaCentre.x + 50.0f, kSeparateAreaCentre.y, 50.0f)) << "touching the rim inside";
    EXPECT_FALSE(area->ContainsCircle(kSeparateAreaCentre.x + 51.0f, kSeparateAreaCentre.y, 50.0f));
    EXPECT_FALSE(area->ContainsCircle(NAN, kSeparateAreaCentre.y, 1.0f));
    auto outside = MakeFloating(kSeparateAreaCentre + vec2(0.0f, 300.0f), 20.0f);
    m_Game->KeepInsideArea(outside);
    EXPECT_NEAR(outside->GetGlobalPosition().y, kSeparateAreaCentre.y + 80.0f, 1e-3f);
    auto oversized = MakeFloating(kSeparateAreaCentre + vec2(10.0f, 0.0f), 150.0f);
    m_Game->KeepInsideArea(oversized);
    EXPECT_NEAR(oversized->GetGlobalPosition().x, kSeparateAreaCentre.x - 50.0f, 1e-3f);
}

TEST_F(Separate, ADraggedObjectTravelsAtItsSpeedAlongTheLastAimAndLandsOnANearPoint)
{
    auto object = MakeFloating(vec2(100.0f, 100.0f));
    SetLibraryField(m_Game, "User Drag Speed", "60");
    GestureKindSet kinds;
    object->GetExpectedGestures(kinds);
    EXPECT_TRUE(kinds.empty()) << "no drag before the start";
    Run(0.5f);
    m_Game->StartMinigame();
    object->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, GestureKindSet{GESTURE_DRAG});
    SDragGestureEventInfo info;
    info.position = vec2(100.0f, 100.0f);
    object->OnDragStart(info);
    info.position = vec2(400.0f, 100.0f);
    object->OnDragUpdate(info);
    EXPECT_EQ(object->GetGlobalPosition(), vec2(100.0f, 100.0f)) << "the drag only aims";
    m_Map->Update(0.5f);
    EXPECT_NEAR(object->GetGlobalPosition().x, 130.0f, 1e-3f);
    info.position = vec2(131.0f, 100.0f);
    object->OnDragUpdate(info);
    m_Map->Update(0.5f);
    EXPECT_EQ(object->GetGlobalPosition(), vec2(131.0f, 100.0f));
    object->OnDragEnd(info);
    EXPECT_FALSE(object->IsDragged());
}

TEST_F(Separate, TheStartGivesEveryObjectTwoLooksOnceHoweverOftenItStarts)
{
    auto object = MakeFloating(vec2(100.0f, 100.0f));
    object->SetTextureName("preview.png");
    auto scenario = MakeTimedScenario("Separated", 1.0f, m_Scene);
    Refer(m_Game, "Separated Scenario", scenario);
    m_Game->StartMinigame();
    EXPECT_EQ(object->GetTextureName(), "");
    auto separated = object->GetSeparatedFader();
    auto grouped = object->GetGroupedFader();
    ASSERT_TRUE(separated && grouped);
    EXPECT_EQ(separated->GetName(), "SeparatedFader");
    EXPECT_EQ(separated->GetParent(), object);
    EXPECT_EQ(separated->GetTextureName(), "apart.png");
    EXPECT_EQ(grouped->GetTextureName(), "together.png");
    EXPECT_EQ(separated->GetColor().a, 0.0f);
    EXPECT_EQ(grouped->GetColor().a, 1.0f);
    EXPECT_EQ(separated->GetWidth(), 100.0f);
    EXPECT_EQ(grouped->GetPosition(), vec2());
    EXPECT_TRUE(separated->IsNoInput() && grouped->IsNoInput());
    EXPECT_EQ(separated->GetPivot(), vec2(50.0f, 50.0f)) << "pivot in the centre";
    m_Game->StopMinigame();
    m_Game->StartMinigame();
    EXPECT_EQ(object->GetChildCount(), 2) << "the looks of the first start are reused";
    EXPECT_EQ(object->GetSeparatedFader(), separated);
    m_Game->SkipMinigame();
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(scenario->GetTime(), scenario->GetDuration()) << "the skip winds the scenario to its end";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// What a save or a leave does first, while two objects held apart a moment
// drift on: the settle plays the drift out, so they end as waiting would. Onto
// one attractor they meet again within the crossfade and nothing is marked;
// onto two far apart they stay apart and the board is won.
TEST_F(Separate, ASettleWhileTheObjectsDriftEndsThemAsWaitingWould)
{
    struct SCase
    {
        const char* name;
        std::vector<vec2> attractors;
        bool won;
    };
    const std::vector<SCase> cases = {
        {"drifting back onto one attractor", {kSeparateAreaCentre}, false},
        {"drifting apart onto two", {kSeparateAreaCentre - vec2(150.0f, 0.0f), kSeparateAreaCentre + vec2(150.0f, 0.0f)},
         true},
    };
    for (const SCase& each : cases) {
        SCOPED_TRACE(each.name);
        StartOver();
        m_Floats.clear();
        m_Attractors = 0;
        MakeArea(300.0f);
        for (const vec2& at : each.attractors)
            MakeAttractor(at);
        MakeFloating(kSeparateAreaCentre, 30.0f)->SetPivotInCenter(true);
        MakeFloating(kSeparateAreaCentre, 30.0f)->SetPivotInCenter(true);
        SetLibraryField(m_Game, "Float Speed", "120");
        m_Game->StartMinigame();
        m_Floats[0]->SetGlobalPosition(kSeparateAreaCentre - vec2(100.0f, 0.0f));
        m_Floats[1]->SetGlobalPosition(kSeparateAreaCentre + vec2(100.0f, 0.0f));
        Run(kSeparateFrame);
        ASSERT_TRUE(m_Floats[0]->ShowsApartLook() && m_Floats[1]->ShowsApartLook());
        ASSERT_FALSE(m_Floats[0]->IsSeparated());

        m_Map->FinishAnimations(2);
        EXPECT_EQ(m_Game->IsFinished(), each.won);
        EXPECT_EQ(m_Floats[0]->IsSeparated(), each.won);
        EXPECT_EQ(m_Floats[0]->ShowsApartLook(), each.won) << "the look it rests with";
        Run(2.0f);
        EXPECT_EQ(m_Game->IsFinished(), each.won) << "and after waiting";
        EXPECT_EQ(MinigameLogOf("OnFinished").size(), each.won ? 1u : 0u);
    }
}

// Met in its room: the objects are scattered when the minigame is first met;
// one moved by a drag through the input queue stays where the player put it
// when the room is left and entered again, and across a save.
TEST_F(Separate, ObjectsKeepTheirPlacesAcrossLeavingAndASave)
{
    MakeArea(300.0f);
    MakeAttractor(kSeparateAreaCentre - vec2(150.0f, 0.0f));
    MakeAttractor(kSeparateAreaCentre + vec2(150.0f, 0.0f));
    for (const vec2& at : {vec2(100.0f, 100.0f), vec2(900.0f, 700.0f)})
        MakeFloating(at, 30.0f)->SetPivotInCenter(true);
    // Nothing drifts, so every place is the scatter's or the player's.
    SetLibraryField(m_Game, "Float Speed", "0");
    SetLibraryField(m_Game, "User Drag Speed", "2000");
    // A long scenario holds the win back, so the board stays in play.
    Refer(m_Game, "Separated Scenario", MakeTimedScenario("Separated", 100.0f, m_Scene));
    WireRoom(m_Game);
    SeedRandom(2024);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    auto places = [this] {
        return std::vector<vec2>{Find<CSeparateMGFloatingObject>("Scene.Float0")->GetGlobalPosition(),
                                 Find<CSeparateMGFloatingObject>("Scene.Float1")->GetGlobalPosition()};
    };
    ASSERT_TRUE(Find<CSeparateMinigame>("Scene.Separate")->IsActive());
    const vec2 from = places()[1];
    MouseDrag(Line(from, from + vec2(0.0f, 120.0f), 10));
    MinigamePlayTest::Frames(10);
    const std::vector<vec2> played = places();
    ASSERT_NEAR(played[1].y, from.y + 120.0f, 1.0f) << "the drag moved it";

    Leave();
    Enter();
    EXPECT_EQ(places(), played) << "entered again";
    Leave();
    SaveAndLoad();
    Enter();
    EXPECT_TRUE(Find<CSeparateMinigame>("Scene.Separate")->IsActive());
    EXPECT_EQ(places(), played) << "loaded";
    EXPECT_EQ(Find<CSeparateMGFloatingObject>("Scene.Float1")->GetChildCount(), 2) << "one pair of looks";
}

// Its room only starts it, as the project's maps wire their close-ups: a
// save while it plays brings it back running, and the loaded objects still
// follow a drag and drift toward their attractor. Both stay on one
// attractor, overlapping, so the board is not won.
TEST_F(Separate, ABoardSavedWhilePlayingIsDraggedAndDriftsAfterTheLoad)
{
    MakeArea(300.0f);
    MakeAttractor(kSeparateAreaCentre);
    for (const vec2& at : {vec2(100.0f, 100.0f), vec2(900.0f, 700.0f)})
        MakeFloating(at, 30.0f)->SetPivotInCenter(true);
    SetLibraryField(m_Game, "User Drag Speed", "2000");
    WireRoom(m_Game);
    m_Map->RemoveObject(Find<CHierarchyObject>("Scene.Room.OnLeave_Stop"));
    SeedRandom(2024);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    auto object = [this] { return Find<CSeparateMGFloatingObject>("Scene.Float1"); };
    const vec2 from = object()->GetGlobalPosition();
    MouseDrag(Line(from, from + vec2(40.0f, 0.0f), 4));
    MinigamePlayTest::Frames(5);
    ASSERT_GT(object()->GetGlobalPosition().x, from.x + 20.0f) << "the drag moved it";

    LeaveToSave();
    SaveAndLoad();
    Enter();
    ASSERT_TRUE(Find<CSeparateMinigame>("Scene.Separate")->IsActive()) << "loaded running";
    const vec2 loaded = object()->GetGlobalPosition();
    MinigamePlayTest::Frames(30);
    const vec2 drifted = object()->GetGlobalPosition();
    EXPECT_GT(vec2::Distance(drifted, loaded), 1.0f) << "it drifts toward its attractor";
    MouseDrag(Line(drifted, drifted + vec2(40.0f, 0.0f), 4));
    MinigamePlayTest::Frames(5);
    EXPECT_GT(object()->GetGlobalPosition().x, drifted.x + 20.0f) << "a 40 px drag moves it";
    const bool linked =
        object()->GetSeparatedFader() &&
        object()->GetSeparatedFader() == object()->FindChild(CSeparateMGFloatingObject::kSeparatedFaderName) &&
        object()->GetGroupedFader() == object()->FindChild(CSeparateMGFloatingObject::kGroupedFaderName);
    EXPECT_TRUE(linked) << "the looks kept below it are its looks again";
}

// A tank holding a round area with two attractors and two objects that do
// not drift, scattered onto the attractors when the minigame is first met:
// the second object dragged well below the first, after which both show
// apart and the minigame finishes when their looks have faded in (a save
// settles the fade at once).
const bool kSeparatePlayed = AddBoardPlay({
    "Separate",
    [](BoardPlayTest& t) {
        auto game = t.Make<CSeparateMinigame>("Separate", t.Scene());
        t.ListActions(game, {"OnFinished"});
        auto tank = t.Placed<CWidget>("Tank", t.Scene(), {50.0f, 50.0f}, {700.0f, 700.0f});
        const vec2 centre(350.0f, 350.0f);
        auto area = t.Make<CSeparateMGGameArea>("Area", tank);
        SetLibraryField(area, "Radius", "300");
        area->SetPosition(centre);
        t.Refer(game, "Area Object", area);
        for (int i = 0; i < 2; ++i) {
            auto attractor = t.Make<CSeparateMGGroupingObject>("Group" + std::to_string(i), tank);
            SetLibraryField(attractor, "Attraction Strength", "1");
            attractor->SetPosition(centre + vec2(i == 0 ? -150.0f : 150.0f, 0.0f));
            AppendLibraryReference(game, "Grouping Objects", attractor);
        }
        for (int i = 0; i < 2; ++i) {
            auto object = t.Make<CSeparateMGFloatingObject>("Float" + std::to_string(i), tank);
            SetLibraryField(object, "Radius", "30");
            SetLibraryField(object, "Separated Texture", "apart.png");
            SetLibraryField(object, "Grouped Texture", "together.png");
            object->SetWidth(60.0f);
            object->SetHeight(60.0f);
            object->SetPosition(i == 0 ? vec2(100.0f, 100.0f) : vec2(600.0f, 600.0f));
            object->SetPivotInCenter(true);
            AppendLibraryReference(game, "Floating Objects", object);
        }
        SetLibraryField(game, "Float Speed", "0");
        SetLibraryField(game, "User Drag Speed", "2000");
        t.WireRoom(game);
    },
    {"Scene.Tank"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            {"the second object dragged below the first, and both show apart",
             [&t] {
                 const vec2 from = t.Centre("Scene.Tank.Float1");
                 const vec2 to = t.Centre("Scene.Tank.Float0") + vec2(0.0f, 150.0f);
                 t.MouseDrag(t.Line(from, to, 10));
                 t.Frames(10);
                 for (const char* name : {"Float0", "Float1"})
                     EXPECT_TRUE(t.At<CSeparateMGFloatingObject>(std::string("Scene.Tank.") + name)->ShowsApartLook())
                         << name;
             }},
            Kelvo::Test::Wait(100, "the looks fade in"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CSeparateMinigame>("Scene.Separate")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        // A loaded board says what it shows: both apart.
        for (const char* name : {"Float0", "Float1"}) {
            auto object = t.At<CSeparateMGFloatingObject>(std::string("Scene.Tank.") + name);
            EXPECT_TRUE(object->IsSeparated()) << name;
            EXPECT_TRUE(object->ShowsApartLook()) << name;
            auto apart = std::dynamic_pointer_cast<CPanel>(object->FindChild(CSeparateMGFloatingObject::kSeparatedFaderName));
            ASSERT_TRUE(apart) << name;
            EXPECT_TRUE(apart->IsVisibleInTree()) << name;
            EXPECT_FLOAT_EQ(apart->GetColor().a, 1.0f) << name;
        }
    },
    2024,
});

} // namespace
} // namespace Kelvo::test
