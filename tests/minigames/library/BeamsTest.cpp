// The light beams, headless: tracing from sources across the board, the
// nearest hit, a rotatable element re-tracing on clicks, mirrors reflecting
// on their guarded walls up to the last generation, targets' requirements,
// the pool of beams, templates, and the teardown of the board's links.
#include "minigames/library/beams/BeamsMinigame.h"

#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/beams/BeamsMGBoundingBox.h"
#include "minigames/library/beams/BeamsMGElements.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace Kelvo::test {
namespace {

constexpr float kBeamsPi = std::numbers::pi_v<float>;

class Beams : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Beams = Make<CBeamsMinigame>("Beams", m_Scene);
        ASSERT_TRUE(m_Beams);
        ListActions(m_Beams, {"OnFinished"});
        m_Board = Make<CBeamsMGBoundingBox>("Board", m_Beams);
        m_Board->SetWidth(400.0f);
        m_Board->SetHeight(300.0f);
        Refer(m_Beams, "Bounding Box", m_Board);
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigameTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Place(const std::string& name, vec2 at, vec2 size)
    {
        auto element = Make<T>(name, m_Board);
        element->SetPosition(at);
        element->SetWidth(size.x);
        element->SetHeight(size.y);
        return element;
    }
    void Start()
    {
        TakeMinigameLog();
        m_Beams->StartMinigame();
    }
    // A target no beam can satisfy keeps the minigame playing.
    void AddUnreachableTarget()
    {
        auto target = Place<CBeamsMGTarget>("Unreachable", vec2(0.0f, 0.0f), vec2(0.0f, 0.0f));
        SetLibraryTexts(target, "Required beam colors", {"0.5:0.5:0.5:1"});
    }
    static void SetColourBit(const std::shared_ptr<CBeamsMGSource>& source, const std::string& name, bool on)
    {
        const std::string group = "Beam Color Components";
        SetLibraryField(source, name, on ? "1" : "0", &group);
    }
    size_t BeamsFinishes() const { return MinigameLogOf("OnFinished").size(); }
    static bool Holds(const std::vector<std::shared_ptr<CBeamsMGBeam>>& beams, const std::shared_ptr<CBeamsMGBeam>& beam)
    {
        return std::find(beams.begin(), beams.end(), beam) != beams.end();
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CBeamsMinigame> m_Beams;
    std::shared_ptr<CBeamsMGBoundingBox> m_Board;
};

TEST_F(Beams, TurningTheBlockingElementLetsTheBeamReachTheTarget)
{
    auto source = Place<CBeamsMGSource>("S", vec2(50.0f, 150.0f), vec2(10.0f, 10.0f));
    auto blocker = Place<CBeamsMGElement>("E", vec2(150.0f, 100.0f), vec2(10.0f, 100.0f));
    auto target = Place<CBeamsMGTarget>("T", vec2(300.0f, 140.0f), vec2(20.0f, 20.0f));
    SetLibraryField(blocker, "Can be rotated", "1");
    SetLibraryField(blocker, "Rotation angle", std::to_string(kBeamsPi / 2.0f));
    AppendLibraryReference(target, "Required beam sources", source);
    ListActions(blocker, {"OnStartHit", "OnEndHit"});
    Start();
    ASSERT_TRUE(m_Beams->IsActive());
    EXPECT_EQ(BeamsFinishes(), 0u);
    EXPECT_EQ(MinigameLogOf("OnStartHit").size(), 1u);
    TakeMinigameLog();
    ASSERT_EQ(source->GetEmittedBeams().size(), 1u);
    const auto first = source->GetEmittedBeams().front();
    EXPECT_EQ(first->GetHitElement(), blocker);
    EXPECT_NEAR(first->GetEnd().x, 150.0f, 1e-3f);
    EXPECT_NEAR(first->GetEnd().y, 150.0f, 1e-3f);

    blocker->OnClick(CLICK_LEFT, vec2());
    EXPECT_NEAR(blocker->GetRotation(), kBeamsPi / 2.0f, 1e-6f);
    EXPECT_EQ(MinigameLogOf("OnEndHit").size(), 1u) << "the old path is withdrawn";
    ASSERT_EQ(source->GetEmittedBeams().size(), 1u);
    EXPECT_EQ(source->GetEmittedBeams().front(), first) << "the pooled beam is taken again";
    EXPECT_EQ(first->GetHitElement(), target);
    EXPECT_TRUE(Holds(target->GetHittingBeams(), first));
    EXPECT_TRUE(blocker->GetHittingBeams().empty());
    EXPECT_TRUE(m_Beams->IsFinished());
    EXPECT_EQ(BeamsFinishes(), 1u);

    blocker->OnClick(CLICK_RIGHT, vec2());
    EXPECT_NEAR(blocker->GetRotation(), kBeamsPi / 2.0f, 1e-6f) << "clicks after the win are ignored";
    EXPECT_EQ(BeamsFinishes(), 1u);
}

TEST_F(Beams, ClickKindsTurnForwardBackOrOnlyReTrace)
{
    auto source = Place<CBeamsMGSource>("S", vec2(50.0f, 150.0f), vec2(10.0f, 10.0f));
    auto element = Place<CBeamsMGElement>("E", vec2(150.0f, 100.0f), vec2(10.0f, 100.0f));
    auto other = Place<CBeamsMGTarget>("Unreached", vec2(380.0f, 0.0f), vec2(10.0f, 10.0f));
    AppendLibraryReference(other, "Required beam sources", source);
    SetLibraryField(element, "Can be rotated", "1");
    SetLibraryField(element, "Rotation angle", "0.25");
    ListActions(element, {"OnStartHit", "OnClick"});
    Start();
    TakeMinigameLog();
    struct Case
    {
        int kind;
        float rotation;
        size_t hits;
    };
    for (const Case& c : {Case{CLICK_LEFT, 0.25f, 1}, Case{CLICK_RIGHT, 0.0f, 1}, Case{CLICK_MIDDLE, 0.0f, 1},
                          Case{CLICK_TOUCH, 0.0f, 1}}) {
        element->OnClick(c.kind, vec2());
        EXPECT_NEAR(element->GetRotation(), c.rotation, 1e-6f) << c.kind;
        EXPECT_EQ(MinigameLogOf("OnStartHit").size(), c.hits) << "every click re-traces: " << c.kind;
        TakeMinigameLog();
    }
    SetLibraryField(element, "Rotation angle", "0");
    element->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(MinigameLogOf("OnClick"), (Log{"OnClick"})) << "the click events still run";
    EXPECT_TRUE(MinigameLogOf("OnStartHit").empty()) << "an angle of 0 re-traces nothing";
}

TEST_F(Beams, ABoardWithoutTargetsFinishesAtTheStartAndNoBoardNeverTraces)
{
    Place<CBeamsMGSource>("S", vec2(50.0f, 150.0f), vec2(10.0f, 10.0f));
    Start();
    EXPECT_TRUE(m_Beams->IsFinished());
    EXPECT_EQ(BeamsFinishes(), 1u);

    StartOver();
    auto lonely = Make<CBeamsMinigame>("Lonely", m_Scene);
    ListActions(lonely, {"OnFinished"});
    lonely->StartMinigame();
    EXPECT_TRUE(lonely->IsActive());
    EXPECT_FALSE(lonely->IsFinished());
    lonely->SkipMinigame();
    EXPECT_TRUE(lonely->IsFinished()) << "skipping still finishes";
}

TEST_F(Beams, BeamsAlongTheAxesEndOnTheWallTheyPointTo)
{
    struct Case
    {
        float rotation;
        vec2 end;
    };
    auto source = Place<CBeamsMGSource>("S", vec2(100.0f, 100.0f), vec2(0.0f, 0.0f));
    AddUnreachableTarget();
    Start();
    for (const Case& c : {Case{0.0f, vec2(400.0f, 100.0f)}, Case{kBeamsPi / 2.0f, vec2(100.0f, 300.0f)},
                          Case{kBeamsPi, vec2(0.0f, 100.0f)}, Case{-kBeamsPi / 2.0f, vec2(100.0f, 0.0f)},
                          Case{kBeamsPi / 4.0f, vec2(300.0f, 300.0f)}}) {
        source->SetRotation(c.rotation);
        m_Board->ClearAllBeams();
        m_Board->TraceAllBeams();
        ASSERT_EQ(source->GetEmittedBeams().size(), 1u);
        const auto beam = source->GetEmittedBeams().front();
        EXPECT_NEAR(beam->GetEnd().x, c.end.x, 1e-3f) << c.rotation;
        EXPECT_NEAR(beam->GetEnd().y, c.end.y, 1e-3f) << c.rotation;
        EXPECT_FALSE(beam->GetHitElement());
    }
}

TEST_F(Beams, FacingMirrorsStopReflectingAtGenerationEleven)
{
    auto right = Place<CBeamsMGMirror>("Right mirror", vec2(290.0f, 0.0f), vec2(10.0f, 300.0f));
    auto left = Place<CBeamsMGMirror>("Left mirror", vec2(100.0f, 0.0f), vec2(10.0f, 300.0f));
    Place<CBeamsMGSource>("S", vec2(200.0f, 150.0f), vec2(0.0f, 0.0f));
    AddUnreachableTarget();
    ListActions(right, {"OnStartHit"});
    ListActions(left, {"OnStartHit"});
    Start();
    EXPECT_EQ(m_Board->GetActiveBeams().size(), 12u) << "generations 0 to 11";
    EXPECT_EQ(MinigameLogOf("OnStartHit").size(), 11u) << "the last segment is not reflected and raises nothing";
    int highest = -1;
    for (const auto& beam : m_Board->GetActiveBeams()) {
        highest = std::max(highest, beam->GetGeneration());
        EXPECT_NEAR(beam->GetStart().y, 150.0f, 1e-2f);
    }
    EXPECT_EQ(highest, 11);
    EXPECT_EQ(right->GetEmittedBeams().size() + left->GetEmittedBeams().size(), 11u);

    m_Board->ClearAllBeams();
    EXPECT_TRUE(m_Board->GetActiveBeams().empty()) << "the cascade withdraws every reflection";
    EXPECT_EQ(m_Board->GetFreeBeams().size(), 12u);
    EXPECT_TRUE(right->GetEmittedBeams().empty());
    EXPECT_TRUE(left->GetHittingBeams().empty());
    m_Board->TraceAllBeams();
    EXPECT_EQ(m_Board->GetFreeBeams().size(), 0u) << "the pool serves the next trace";
    EXPECT_EQ(m_Board->GetActiveBeams().size(), 12u);
}

TEST_F(Beams, TheEdgeAtWidthReflectsOnlyWithLeft)
{
    for (const char* wall : {"Left", "Right"}) {
        StartOver();
        m_Beams = Make<CBeamsMinigame>("Beams", m_Scene);
        m_Board = Make<CBeamsMGBoundingBox>("Board", m_Beams);
        m_Board->SetWidth(400.0f);
        m_Board->SetHeight(300.0f);
        Refer(m_Beams, "Bounding Box", m_Board);
        // The beam runs left onto the mirror's edge at x = Width.
        auto mirror = Place<CBeamsMGMirror>("M", vec2(100.0f, 100.0f), vec2(10.0f, 100.0f));
        auto source = Place<CBeamsMGSource>("S", vec2(300.0f, 150.0f), vec2(0.0f, 0.0f));
        source->SetRotation(kBeamsPi);
        AddUnreachableTarget();
        const std::string group = "Active walls";
        SetLibraryField(mirror, wall, "0", &group);
        ListActions(mirror, {"OnStartHit"});
        Start();
        const bool reflects = std::string(wall) == "Right";
        ASSERT_EQ(mirror->GetHittingBeams().size(), 1u) << "the beam ends on the mirror either way";
        EXPECT_EQ(mirror->GetEmittedBeams().size(), reflects ? 1u : 0u) << wall << " off";
        EXPECT_EQ(MinigameLogOf("OnStartHit").size(), reflects ? 1u : 0u) << wall << " off";
        if (reflects) {
            const auto back = mirror->GetEmittedBeams().front();
            EXPECT_EQ(back->GetGeneration(), 1);
            EXPECT_NEAR(back->GetEnd().x, 400.0f, 1e-2f) << "reflected back to the right wall";
        }
    }
}

TEST_F(Beams, AHitOnACornerIsJudgedByTheFirstEdgeHoldingIt)
{
    for (const bool top : {false, true}) {
        StartOver();
        m_Beams = Make<CBeamsMinigame>("Beams", m_Scene);
        m_Board = Make<CBeamsMGBoundingBox>("Board", m_Beams);
        m_Board->SetWidth(400.0f);
        m_Board->SetHeight(300.0f);
        Refer(m_Beams, "Bounding Box", m_Board);
        // The beam runs right onto the corner (0, 0), shared by the top edge
        // and the edge at x = 0, whose "Right" stays on.
        auto mirror = Place<CBeamsMGMirror>("M", vec2(200.0f, 100.0f), vec2(10.0f, 100.0f));
        Place<CBeamsMGSource>("S", vec2(50.0f, 100.0f), vec2(0.0f, 0.0f));
        AddUnreachableTarget();
        const std::string group = "Active walls";
        SetLibraryField(mirror, "Top", top ? "1" : "0", &group);
        Start();
        ASSERT_EQ(mirror->GetHittingBeams().size(), 1u);
        EXPECT_EQ(mirror->GetEmittedBeams().size(), top ? 1u : 0u) << "Top " << top;
    }
}

TEST_F(Beams, TargetsNeedTheirSourcesAndExactColours)
{
    auto red = Place<CBeamsMGSource>("Red", vec2(10.0f, 50.0f), vec2(0.0f, 0.0f));
    SetColourBit(red, "Green", false);
    SetColourBit(red, "Blue", false);
    auto white = Place<CBeamsMGSource>("White", vec2(10.0f, 250.0f), vec2(0.0f, 0.0f));
    auto target = Place<CBeamsMGTarget>("T", vec2(300.0f, 0.0f), vec2(20.0f, 300.0f));
    Start();
    ASSERT_TRUE(m_Beams->IsFinished()) << "no requirement: satisfied";
    EXPECT_EQ(target->GetHittingBeams().size(), 2u);
    EXPECT_EQ(red->GetEmittedBeams().front()->GetColor(), (color{1.0f, 0.0f, 0.0f, 1.0f}));

    struct Case
    {
        std::vector<std::shared_ptr<CHierarchyObject>> sources;
        std::vector<std::string> colours;
        bool satisfied;
    };
    auto stranger = Make<CBeamsMGSource>("Stranger", m_Scene);
    const std::vector<Case> cases = {
        {{red}, {"1:0:0:1"}, true},
        {{red, white}, {"1:0:0:0", "1:1:1:1"}, true},
        {{}, {"0:1:0:1"}, false},
        {{}, {"1:0.5:0:1"}, false},
        {{stranger}, {}, false},
    };
    for (const Case& c : cases) {
        SetLibraryTexts(target, "Required beam colors", c.colours);
        SetLibraryTexts(target, "Required beam sources", {});
        for (const auto& source : c.sources)
            AppendLibraryReference(target, "Required beam sources", source);
        EXPECT_EQ(target->IsSatisfied(), c.satisfied) << c.sources.size() << " " << c.colours.size();
    }
}

TEST_F(Beams, ElementsOutsideTheBoardNeitherBlockNorTakeClicks)
{
    auto source = Place<CBeamsMGSource>("S", vec2(50.0f, 150.0f), vec2(0.0f, 0.0f));
    AddUnreachableTarget();
    auto outside = Make<CBeamsMGElement>("Outside", m_Scene);
    outside->SetPosition(vec2(200.0f, 100.0f));
    outside->SetWidth(10.0f);
    outside->SetHeight(100.0f);
    SetLibraryField(outside, "Can be rotated", "1");
    SetLibraryField(outside, "Rotation angle", "1");
    ListActions(outside, {"OnClick"});
    Start();
    EXPECT_FALSE(source->GetEmittedBeams().front()->GetHitElement());
    outside->OnClick(CLICK_LEFT, vec2());
    EXPECT_FLOAT_EQ(outside->GetRotation(), 0.0f);
    EXPECT_TRUE(MinigameLogOf("OnClick").empty()) << "no board: no click events at all";
}

TEST_F(Beams, EqualDistancesKeepTheEarlierElement)
{
    auto source = Place<CBeamsMGSource>("S", vec2(50.0f, 150.0f), vec2(0.0f, 0.0f));
    auto first = Place<CBeamsMGElement>("First", vec2(200.0f, 100.0f), vec2(10.0f, 100.0f));
    Place<CBeamsMGElement>("Second", vec2(200.0f, 120.0f), vec2(30.0f, 60.0f));
    Start();
    EXPECT_EQ(source->GetEmittedBeams().front()->GetHitElement(), first);
}

TEST_F(Beams, DefaultBeamsAndTemplates)
{
    auto source = Place<CBeamsMGSource>("S", vec2(50.0f, 150.0f), vec2(0.0f, 0.0f));
    SetColourBit(source, "Red", false);
    Start();
    auto beam = source->GetEmittedBeams().front();
    EXPECT_EQ(beam->GetName(), "Beam");
    EXPECT_FLOAT_EQ(beam->GetHeight(), 5.0f);
    EXPECT_EQ(beam->GetTextureName(), "_whiteTex.png");
    EXPECT_EQ(beam->GetColor(), (color{0.0f, 1.0f, 1.0f, 1.0f})) << "the bits' colour, not the default green";
    ASSERT_TRUE(m_Board->GetBeamRoot());
    EXPECT_EQ(m_Board->GetBeamRoot()->GetName(), "Beam Root");
    EXPECT_EQ(m_Board->GetChild(0), m_Board->GetBeamRoot()) << "first among the board's children";
    EXPECT_NEAR(beam->GetWidth(), 350.0f + 2.5f, 1e-3f) << "from half the height behind the start to the end";

    StartOver();
    m_Beams = Make<CBeamsMinigame>("Beams", m_Scene);
    m_Board = Make<CBeamsMGBoundingBox>("Board", m_Beams);
    m_Board->SetWidth(400.0f);
    m_Board->SetHeight(300.0f);
    Refer(m_Beams, "Bounding Box", m_Board);
    auto model = Make<CBeamsMGBeam>("Model", m_Scene);
    model->SetHeight(7.0f);
    Refer(m_Board, "Beam Template", model);
    source = Place<CBeamsMGSource>("S", vec2(50.0f, 150.0f), vec2(0.0f, 0.0f));
    Start();
    EXPECT_FALSE(model->IsVisibleFlagSet()) << "the template is hidden";
    beam = source->GetEmittedBeams().front();
    EXPECT_NE(beam, model);
    EXPECT_EQ(beam->GetName(), "Model");
    EXPECT_FLOAT_EQ(beam->GetHeight(), 7.0f);
    EXPECT_TRUE(beam->IsVisibleFlagSet());

}

TEST_F(Beams, SegmentAndQuadIntersections)
{
    vec2 at;
    EXPECT_TRUE(IntersectSegments(vec2(0, 0), vec2(10, 0), vec2(5, -5), vec2(5, 5), at));
    EXPECT_EQ(at, vec2(5, 0));
    EXPECT_TRUE(IntersectSegments(vec2(0, 0), vec2(10, 0), vec2(10, 0), vec2(10, 5), at)) << "ends included";
    EXPECT_FALSE(IntersectSegments(vec2(0, 0), vec2(10, 0), vec2(0, 1), vec2(10, 1), at)) << "parallel";
    EXPECT_FALSE(IntersectSegments(vec2(0, 0), vec2(4, 0), vec2(5, -5), vec2(5, 5), at));
    EXPECT_TRUE(CBeamsMGBeam::IntersectQuad(vec2(0, 5), vec2(30, 5), vec2(10, 0), vec2(20, 0), vec2(10, 10),
                                            vec2(20, 10), at));
    EXPECT_EQ(at, vec2(10, 5)) << "the crossing nearest to the start";
    EXPECT_NEAR(EdgeLineAngle(vec2(0, 0), vec2(0, 10)), -kBeamsPi / 2.0f, 1e-5f);
    EXPECT_NEAR(EdgeLineAngle(vec2(0, 10), vec2(0, 0)), kBeamsPi / 2.0f, 1e-5f);
    EXPECT_NEAR(EdgeLineAngle(vec2(0, 0), vec2(10, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(EdgeLineAngle(vec2(10, 0), vec2(0, 0)), 0.0f, 1e-5f);
}

TEST_F(Beams, TheMapsTeardownFreesBoardElementsAndBeams)
{
    auto source = Place<CBeamsMGSource>("S", vec2(50.0f, 150.0f), vec2(10.0f, 10.0f));
    auto mirror = Place<CBeamsMGMirror>("M", vec2(300.0f, 0.0f), vec2(10.0f, 300.0f));
    Start();
    ASSERT_EQ(m_Board->GetActiveBeams().size(), 2u);
    std::weak_ptr<CBeamsMGBoundingBox> board = m_Board;
    std::weak_ptr<CBeamsMGElement> element = mirror;
    std::weak_ptr<CBeamsMGBeam> beam = source->GetEmittedBeams().front();
    source.reset();
    mirror.reset();
    m_Board.reset();
    m_Beams.reset();
    StartOver();
    EXPECT_TRUE(board.expired());
    EXPECT_TRUE(element.expired());
    EXPECT_TRUE(beam.expired());
}

// Played as a player meets it: the map written and read back, the room
// starting the board, the element clicked through the input queue, the room
// left and entered again and the game saved and loaded in the middle.
class BeamsPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto beams = Make<CBeamsMinigame>("Beams", m_Scene);
        auto board = Make<CBeamsMGBoundingBox>("Board", beams);
        ASSERT_TRUE(beams && board);
        board->SetWidth(400.0f);
        board->SetHeight(300.0f);
        Refer(beams, "Bounding Box", board);
        auto place = [&](const std::shared_ptr<CPanel>& element, vec2 at, vec2 size) {
            element->SetPosition(at);
            element->SetWidth(size.x);
            element->SetHeight(size.y);
        };
        place(Make<CBeamsMGSource>("S", board), vec2(50.0f, 150.0f), vec2(10.0f, 10.0f));
        auto blocker = Make<CBeamsMGElement>("E", board);
        place(blocker, vec2(150.0f, 100.0f), vec2(10.0f, 100.0f));
        auto target = Make<CBeamsMGTarget>("T", board);
        place(target, vec2(300.0f, 140.0f), vec2(20.0f, 20.0f));
        // A colour no beam has: the board keeps playing.
        SetLibraryTexts(target, "Required beam colors", {"0.5:0.5:0.5:1"});
        SetLibraryField(blocker, "Can be rotated", "1");
        SetLibraryField(blocker, "Rotation angle", std::to_string(kBeamsPi / 2.0f));
        WireRoom(beams);
        Reload(Kelvo::Test::EMapForm::Source);
        // The library the read map's minigames reach the core through.
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        Enter();
    }
    void TearDown() override
    {
        MinigamePlayTest::TearDown();
        m_Library.reset();
    }
    // The beam roots under the board and the beams drawn below them.
    std::pair<int, int> RootsAndDrawnBeams() const
    {
        auto board = Find<CBeamsMGBoundingBox>("Scene.Beams.Board");
        int roots = 0;
        int drawn = 0;
        for (int i = 0; i < board->GetChildCount(); ++i) {
            std::shared_ptr<CHierarchyObject> root = board->GetChild(i);
            if (root->GetName() != "Beam Root")
                continue;
            ++roots;
            for (int k = 0; k < root->GetChildCount(); ++k)
                if (auto beam = std::dynamic_pointer_cast<CBeamsMGBeam>(root->GetChild(k)); beam && beam->IsVisibleFlagSet())
                    ++drawn;
        }
        return {roots, drawn};
    }
    void ClickBlocker() { Click(Find<CBeamsMGElement>("Scene.Beams.Board.E")->GetGlobalPosition() + vec2(5.0f, 50.0f)); }
    size_t Emitted() const { return Find<CBeamsMGSource>("Scene.Beams.Board.S")->GetEmittedBeams().size(); }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
};

TEST_F(BeamsPlay, ABoardComeBackToOrLoadedDrawsOnlyItsCurrentPath)
{
    EXPECT_EQ(RootsAndDrawnBeams(), std::make_pair(1, 1));
    Leave();
    Enter();
    EXPECT_EQ(RootsAndDrawnBeams(), std::make_pair(1, 1)) << "the path is laid out once";
    EXPECT_EQ(Emitted(), 1u);
    ClickBlocker();
    EXPECT_EQ(RootsAndDrawnBeams(), std::make_pair(1, 1)) << "no earlier path stays drawn";

    SaveAndLoad();
    Enter();
    EXPECT_EQ(RootsAndDrawnBeams(), std::make_pair(1, 1)) << "the saved beams are the board's own";
    EXPECT_EQ(Emitted(), 1u) << "the running game's path is traced again";
    ClickBlocker();
    EXPECT_EQ(RootsAndDrawnBeams(), std::make_pair(1, 1));
    EXPECT_EQ(Emitted(), 1u);
}

// A source, an element across its beam that turns an eighth of a turn a
// click, and a target behind it: the first click leaves the beam blocked, the
// second lets it through to the target and wins.
const bool kBeamsPlayed = AddBoardPlay({
    "Beams",
    [](BoardPlayTest& t) {
        auto beams = t.Make<CBeamsMinigame>("Beams", t.Scene());
        beams->SetPosition({50.0f, 50.0f});
        beams->SetWidth(500.0f);
        beams->SetHeight(400.0f);
        auto board = t.Make<CBeamsMGBoundingBox>("Board", beams);
        board->SetPosition({50.0f, 50.0f});
        board->SetWidth(400.0f);
        board->SetHeight(300.0f);
        t.Refer(beams, "Bounding Box", board);
        auto place = [&t, &board](auto element, vec2 at, vec2 size) {
            element->SetPosition(at);
            element->SetWidth(size.x);
            element->SetHeight(size.y);
            return element;
        };
        auto source = place(t.Make<CBeamsMGSource>("S", board), vec2(50.0f, 150.0f), vec2(10.0f, 10.0f));
        auto blocker = place(t.Make<CBeamsMGElement>("E", board), vec2(150.0f, 100.0f), vec2(10.0f, 100.0f));
        auto target = place(t.Make<CBeamsMGTarget>("T", board), vec2(300.0f, 140.0f), vec2(20.0f, 20.0f));
        SetLibraryField(blocker, "Can be rotated", "1");
        SetLibraryField(blocker, "Rotation angle", std::to_string(kBeamsPi / 4.0f));
        AppendLibraryReference(target, "Required beam sources", source);
        t.ListActions(beams, {"OnFinished"});
        t.WireRoom(beams);
    },
    {"Scene.Beams", "Scene.Beams.Board"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Beams.Board.E"),
            {"still blocked",
             [&t] {
                 auto source = t.At<CBeamsMGSource>("Scene.Beams.Board.S");
                 ASSERT_EQ(source->GetEmittedBeams().size(), 1u);
                 EXPECT_EQ(source->GetEmittedBeams().front()->GetHitElement(), t.At<CBeamsMGElement>("Scene.Beams.Board.E"));
                 EXPECT_FALSE(t.At<CBeamsMinigame>("Scene.Beams")->IsFinished());
             }},
            BoardPlayTest::ClickStep(t, "Scene.Beams.Board.E"),
        };
    },
    [](BoardPlayTest& t) {
        // A finished board traces nothing after a load: the beams it drew
        // come back with the map.
        auto board = t.At<CBeamsMGBoundingBox>("Scene.Beams.Board");
        int drawn = 0;
        for (int i = 0; i < board->GetChildCount(); ++i) {
            std::shared_ptr<CHierarchyObject> root = board->GetChild(i);
            for (int k = 0; root->GetName() == "Beam Root" && k < root->GetChildCount(); ++k)
                if (auto beam = std::dynamic_pointer_cast<CBeamsMGBeam>(root->GetChild(k)); beam && beam->IsVisibleFlagSet())
                    ++drawn;
        }
        EXPECT_EQ(drawn, 1);
        EXPECT_NEAR(t.At<CBeamsMGElement>("Scene.Beams.Board.E")->GetRotation(), kBeamsPi / 2.0f, 1e-5f);
        EXPECT_TRUE(t.At<CBeamsMinigame>("Scene.Beams")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

// A source shoots down onto a mirror turned an eighth, which sends the beam
// right, off the board; a click turns the mirror a quarter and the beam goes
// left onto the target. The board stands under a parent turned and scaled
// as the row says.
SBoardPlay BeamsBendPlay(const std::string& name, float turn, float scale)
{
    return {
        name,
        [turn, scale](BoardPlayTest& t) {
            auto tilt = t.Make<CWidget>("Tilt", t.Scene());
            tilt->SetPosition({300.0f, 200.0f});
            tilt->SetRotation(turn);
            tilt->SetScale({scale, scale});
            auto board = t.Make<CBeamsMGBoundingBox>("Board", tilt);
            board->SetWidth(100.0f);
            board->SetHeight(100.0f);
            auto beams = t.Make<CBeamsMinigame>("Beams", board);
            t.Refer(beams, "Bounding Box", board);
            auto place = [&t, &board](auto element, vec2 at, vec2 size, float rotation) {
                element->SetWidth(size.x);
                element->SetHeight(size.y);
                element->SetPivotInCenter(true);
                element->SetPosition(at);
                element->SetRotation(rotation);
                return element;
            };
            auto source = place(t.Make<CBeamsMGSource>("S", board), vec2(75.0f, 25.0f), vec2(14.0f, 14.0f),
                                kBeamsPi / 2.0f);
            auto mirror = place(t.Make<CBeamsMGMirror>("M", board), vec2(75.0f, 75.0f), vec2(40.0f, 4.0f),
                                kBeamsPi / 4.0f);
            auto target = place(t.Make<CBeamsMGTarget>("T", board), vec2(25.0f, 75.0f), vec2(26.0f, 26.0f), 0.0f);
            SetLibraryField(mirror, "Can be rotated", "1");
            SetLibraryField(mirror, "Rotation angle", std::to_string(kBeamsPi / 2.0f));
            AppendLibraryReference(target, "Required beam sources", source);
            t.ListActions(beams, {"OnFinished"});
            t.WireRoom(beams);
        },
        {"Scene.Tilt.Board"},
        [](BoardPlayTest& t) {
            return std::vector<Kelvo::Test::SPlayStep>{
                {"the beam leaves the board",
                 [&t] {
                     auto source = t.At<CBeamsMGSource>("Scene.Tilt.Board.S");
                     ASSERT_EQ(source->GetEmittedBeams().size(), 1u);
                     EXPECT_EQ(source->GetEmittedBeams().front()->GetHitElement(),
                               t.At<CBeamsMGMirror>("Scene.Tilt.Board.M"));
                     EXPECT_TRUE(t.At<CBeamsMGTarget>("Scene.Tilt.Board.T")->GetHittingBeams().empty());
                 }},
                BoardPlayTest::ClickStep(t, "Scene.Tilt.Board.M"),
            };
        },
        [](BoardPlayTest& t) {
            EXPECT_TRUE(t.At<CBeamsMinigame>("Scene.Tilt.Board.Beams")->IsFinished())
                << "the reflection reaches the target";
            EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        },
    };
}

const bool kBeamsBendPlayed = AddBoardPlay(BeamsBendPlay("BeamsBend", 0.0f, 1.0f));
// The reflection goes off as the turned board is drawn.
const bool kBeamsBendTurnedPlayed = AddBoardPlay(BeamsBendPlay("BeamsBendUnderATurnedParent", 0.2688f, 0.5f));

} // namespace
} // namespace Kelvo::test
