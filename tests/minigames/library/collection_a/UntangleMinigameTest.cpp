// Untangle: threads show whether they cross another thread, knots move only
// inside the minigame's area, the release with no crossing left solves the
// puzzle, and a skip slides the knots to their solutions in one second. A
// knot is also dragged with the mouse through the input queue.
#include "minigames/library/collection_a/UntangleMinigame.h"

#include "core/reflection/Property.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kUntangleFrame = 1.0f / 60.0f;

class Untangle : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Untangle = Make<CUntangleMinigame>("Untangle", m_Scene);
        ASSERT_TRUE(m_Untangle);
        m_Untangle->SetWidth(400.0f);
        m_Untangle->SetHeight(400.0f);
        ListActions(m_Untangle, {"OnFinished"});
    }
    std::shared_ptr<CUntangledKnot> Knot(const std::string& name, const vec2& position)
    {
        auto knot = Make<CUntangledKnot>(name, m_Untangle);
        knot->SetPosition(position);
        return knot;
    }
    // Knots of 20 x 20 below and right of their position, where the pointer grabs them.
    std::shared_ptr<CUntangledKnot> GrabbableKnot(const std::string& name, const vec2& position)
    {
        auto knot = Knot(name, position);
        knot->SetWidth(20.0f);
        knot->SetHeight(20.0f);
        return knot;
    }
    // Two crossing threads A-B and C-D; the room starts the minigame, and the
    // map is written and read back as the game meets it.
    void BuildCrossedPlay()
    {
        auto a = GrabbableKnot("A", {100.0f, 100.0f});
        auto b = GrabbableKnot("B", {200.0f, 200.0f});
        auto c = GrabbableKnot("C", {200.0f, 100.0f});
        auto d = GrabbableKnot("D", {100.0f, 200.0f});
        Thread(a, b);
        Thread(c, d);
        // The knots lie over the threads, where the pointer meets them first.
        for (const auto& knot : {a, b, c, d})
            while (knot->MoveDownInParent()) {
            }
        b->FindProperty("Solution", "")->SetVec2({50.0f, 150.0f});
        for (const auto& knot : {a, c, d})
            knot->FindProperty("Solution", "")->SetVec2(knot->GetPosition());
        WireRoom(m_Untangle);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Untangle = Find<CUntangleMinigame>("Scene.Untangle");
        ASSERT_TRUE(m_Untangle && m_Untangle->IsActive());
    }
    std::shared_ptr<CUntangledThread> Thread(const std::shared_ptr<CUntangledKnot>& a,
                                             const std::shared_ptr<CUntangledKnot>& b)
    {
        auto thread = Make<CUntangledThread>(a->GetName() + b->GetName(), m_Untangle);
        Refer(thread, "Knot A", a);
        Refer(thread, "Knot B", b);
        return thread;
    }
    void Start()
    {
        m_Untangle->StartMinigame();
        ASSERT_TRUE(m_Untangle->IsActive());
        TakeMinigameLog();
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kUntangleFrame)
            m_Map->Update(kUntangleFrame);
    }
    void Drag(const std::shared_ptr<CUntangledKnot>& knot, const std::vector<vec2>& points)
    {
        SDragGestureEventInfo info;
        info.position = knot->GetGlobalPosition();
        knot->OnDragStart(info);
        for (const vec2& point : points) {
            info.position = point;
            knot->OnDragUpdate(info);
        }
        knot->OnDragEnd(info);
    }

    std::shared_ptr<CUntangleMinigame> m_Untangle;
};

TEST_F(Untangle, DraggingTheKnotThatFreesTheThreadsRepaintsThemAndTheReleaseFinishesOnce)
{
    auto a = Knot("A", {100.0f, 100.0f});
    auto b = Knot("B", {200.0f, 200.0f});
    auto c = Knot("C", {200.0f, 100.0f});
    auto d = Knot("D", {100.0f, 200.0f});
    auto ab = Thread(a, b);
    auto cd = Thread(c, d);
    Start();
    m_Map->Update(kUntangleFrame);
    EXPECT_EQ(ab->GetTextureName(), "_blacktex.png");
    EXPECT_EQ(cd->GetTextureName(), "_blacktex.png");
    EXPECT_NEAR(ab->GetHeight(), std::sqrt(20000.0f), 1e-3f) << "stretched from A to B";
    EXPECT_NEAR(ab->GetRotation(), -0.78539819f, 1e-5f);
    EXPECT_EQ(ab->GetPosition(), a->GetPosition());

    SDragGestureEventInfo info;
    info.position = b->GetGlobalPosition();
    b->OnDragStart(info);
    EXPECT_EQ(m_Untangle->GetChild(m_Untangle->GetChildCount() - 1), b) << "lifted above its siblings";
    info.position = {50.0f, 150.0f};
    b->OnDragUpdate(info);
    m_Map->Update(kUntangleFrame);
    EXPECT_EQ(b->GetPosition(), vec2(50.0f, 150.0f));
    EXPECT_EQ(ab->GetTextureName(), "_whitetex.png");
    EXPECT_EQ(cd->GetTextureName(), "_whitetex.png");
    EXPECT_FALSE(m_Untangle->IsFinished()) << "solved only at the release";
    b->OnDragEnd(info);
    EXPECT_TRUE(m_Untangle->IsFinished());
    EXPECT_TRUE(a->IsNoInput());
    Drag(a, {{60.0f, 60.0f}});
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Untangle, ThreadsCrossWhenTheirSegmentsMeetOrShareALineButNeverThroughASharedKnot)
{
    struct SCase
    {
        const char* what;
        vec2 a, b, c, d;
        bool shareKnot;
        bool crosses;
    };
    const SCase cases[] = {
        {"crossing", {0, 0}, {100, 100}, {100, 0}, {0, 100}, false, true},
        {"apart", {0, 0}, {100, 0}, {0, 50}, {100, 60}, false, false},
        {"an end touching the other", {0, 0}, {100, 0}, {50, 0}, {50, 80}, false, true},
        {"on one line far apart", {0, 0}, {10, 10}, {50, 50}, {60, 60}, false, true},
        {"parallel", {0, 0}, {10, 10}, {0, 5}, {10, 15}, false, false},
        {"sharing a knot along one line", {0, 0}, {100, 0}, {0, 0}, {50, 0}, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        auto p1 = Knot("P1", c.a);
        auto p2 = Knot("P2", c.b);
        auto p3 = c.shareKnot ? p1 : Knot("P3", c.c);
        auto p4 = Knot("P4", c.d);
        auto first = Thread(p1, p2);
        auto second = Thread(p3, p4);
        EXPECT_EQ(first->Crosses(*second), c.crosses);
        EXPECT_EQ(second->Crosses(*first), c.crosses);
    }
}

TEST_F(Untangle, AKnotDraggedOutOfTheAreaStaysAtItsLastPointInside)
{
    auto a = Knot("A", {100.0f, 100.0f});
    auto b = Knot("B", {300.0f, 300.0f});
    auto c = Knot("C", {100.0f, 300.0f});
    auto d = Knot("D", {300.0f, 100.0f});
    Thread(a, b);
    Thread(c, d);
    Start();
    Drag(a, {{150.0f, 50.0f}, {150.0f, -20.0f}, {500.0f, 50.0f}});
    EXPECT_EQ(a->GetPosition(), vec2(150.0f, 50.0f));
    EXPECT_FALSE(m_Untangle->IsFinished()) << "the release with threads still crossing";
    EXPECT_FALSE(a->IsNoInput());
}

TEST_F(Untangle, ASkipSlidesEveryKnotToItsSolutionInExactlyOneSecondThenFinishes)
{
    auto a = Knot("A", {100.0f, 100.0f});
    auto b = Knot("B", {200.0f, 200.0f});
    auto c = Knot("C", {200.0f, 100.0f});
    auto d = Knot("D", {100.0f, 200.0f});
    auto ab = Thread(a, b);
    auto cd = Thread(c, d);
    b->FindProperty("Solution", "")->SetVec2({50.0f, 300.0f});
    for (const auto& knot : {a, c, d})
        knot->FindProperty("Solution", "")->SetVec2(knot->GetPosition());
    Start();
    m_Untangle->SkipMinigame();
    EXPECT_TRUE(b->IsNoInput());
    float key = 0.0f;
    EXPECT_TRUE(m_Untangle->IsBusy(key));
    m_Map->Update(0.5f);
    EXPECT_EQ(b->GetPosition(), vec2(125.0f, 250.0f));
    EXPECT_FALSE(m_Untangle->IsFinished());
    m_Map->Update(0.5f);
    EXPECT_EQ(b->GetPosition(), vec2(50.0f, 300.0f));
    EXPECT_TRUE(m_Untangle->IsFinished());
    m_Map->Update(kUntangleFrame);
    EXPECT_EQ(ab->GetTextureName(), "_whitetex.png");
    EXPECT_EQ(cd->GetTextureName(), "_whitetex.png");
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Untangle, FinishingTheAnimationsEndsTheSkipAtOnce)
{
    auto a = Knot("A", {100.0f, 100.0f});
    a->FindProperty("Solution", "")->SetVec2({300.0f, 300.0f});
    Start();
    m_Untangle->SkipMinigame();
    m_Untangle->FinishAnimations();
    EXPECT_EQ(a->GetPosition(), vec2(300.0f, 300.0f));
    EXPECT_TRUE(m_Untangle->IsFinished());
    EXPECT_FALSE(m_Untangle->IsSkipping());
}

TEST_F(Untangle, KnotsAndTheirSolutionsStayOverTheBoardWhenItsPivotMoves)
{
    auto a = Knot("A", {100.0f, 100.0f});
    auto b = Knot("B", {300.0f, 250.0f});
    a->FindProperty("Solution", "")->SetVec2({300.0f, 300.0f});
    b->FindProperty("Solution", "")->SetVec2({20.0f, 40.0f});
    auto ab = Thread(a, b);
    const auto onBoard = [this](const std::shared_ptr<CUntangledKnot>& knot) {
        return m_Untangle->GlobalToLocal(knot->GetGlobalPosition(), true);
    };
    m_Untangle->SetPivotInCenter(true);
    EXPECT_EQ(onBoard(a), vec2(100.0f, 100.0f));
    EXPECT_EQ(onBoard(b), vec2(300.0f, 250.0f));
    // The centre follows the size, and the knots stay.
    m_Untangle->SetWidth(300.0f);
    EXPECT_EQ(onBoard(a), vec2(100.0f, 100.0f));
    EXPECT_EQ(onBoard(b), vec2(300.0f, 250.0f));
    Start();
    m_Map->Update(kUntangleFrame);
    EXPECT_EQ(ab->GetPosition(), a->GetPosition()) << "the thread still runs from A";
    m_Untangle->SkipMinigame();
    m_Map->Update(0.5f);
    EXPECT_EQ(onBoard(a), vec2(200.0f, 200.0f)) << "half way to its solution";
    m_Map->Update(0.5f);
    EXPECT_EQ(onBoard(a), vec2(300.0f, 300.0f));
    EXPECT_EQ(onBoard(b), vec2(20.0f, 40.0f));
    EXPECT_TRUE(m_Untangle->IsFinished());
}

TEST_F(Untangle, AMapWrittenWithAPivotedBoardLoadsWithItsKnotsWhereTheyWereDrawn)
{
    // Placed after the pivot, measured from it, as the map stores them.
    m_Untangle->SetPivotInCenter(true);
    auto a = GrabbableKnot("A", {-150.0f, -120.0f});
    auto b = GrabbableKnot("B", {90.0f, 60.0f});
    a->FindProperty("Solution", "")->SetVec2({-10.0f, 20.0f});
    Thread(a, b);
    const auto drawn = [this](const char* name) {
        auto board = Find<CUntangleMinigame>("Scene.Untangle");
        auto knot = Find<CUntangledKnot>(std::string("Scene.Untangle.") + name);
        if (!board || !knot)
            return vec2(-1.0f, -1.0f);
        return board->GlobalToLocal(Kelvo::Test::DrawnPoint(*knot, {0.0f, 0.0f}), true);
    };
    ASSERT_EQ(drawn("A"), vec2(50.0f, 80.0f));
    ASSERT_EQ(drawn("B"), vec2(290.0f, 260.0f));
    for (auto form : {Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled}) {
        SCOPED_TRACE(form == Kelvo::Test::EMapForm::Source ? "source form" : "compiled form");
        Reload(form);
        EXPECT_EQ(drawn("A"), vec2(50.0f, 80.0f));
        EXPECT_EQ(drawn("B"), vec2(290.0f, 260.0f));
        auto knot = Find<CUntangledKnot>("Scene.Untangle.A");
        ASSERT_TRUE(knot);
        EXPECT_EQ(knot->GetSolution(), vec2(-10.0f, 20.0f));
    }
}

TEST_F(Untangle, TickingSetSolutionStoresThePositionAndUnticksItself)
{
    auto a = Knot("A", {120.0f, 80.0f});
    a->FindProperty("Set solution", "")->SetBool(true);
    EXPECT_EQ(a->GetSolution(), vec2(120.0f, 80.0f));
    bool ticked = true;
    a->FindProperty("Set solution", "")->GetBool(ticked);
    EXPECT_FALSE(ticked);
}

TEST_F(Untangle, AKnotDraggedWithTheMouseOffTheCrossingFinishesAtTheReleaseOnly)
{
    BuildCrossedPlay();
    auto b = Find<CUntangledKnot>("Scene.Untangle.B");
    auto ab = Find<CUntangledThread>("Scene.Untangle.AB");
    MouseDown({210.0f, 210.0f});
    for (const vec2& at : Line({210.0f, 210.0f}, {60.0f, 160.0f}, 6))
        MouseMove(at);
    EXPECT_EQ(b->GetPosition(), vec2(50.0f, 150.0f));
    EXPECT_EQ(ab->GetTextureName(), "_whitetex.png");
    EXPECT_FALSE(m_Untangle->IsFinished()) << "solved only at the release";
    MouseUp({60.0f, 160.0f});
    EXPECT_TRUE(m_Untangle->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Untangle, AWonBoardShowsItsThreadsFreeAfterASaveAndLoad)
{
    BuildCrossedPlay();
    auto b = Find<CUntangledKnot>("Scene.Untangle.B");
    MouseDown({210.0f, 210.0f});
    for (const vec2& at : Line({210.0f, 210.0f}, {60.0f, 160.0f}, 6))
        MouseMove(at);
    MouseUp({60.0f, 160.0f});
    ASSERT_TRUE(m_Untangle->IsFinished());
    SaveAndLoad();
    Enter();
    Frame();
    EXPECT_EQ(Find<CUntangledThread>("Scene.Untangle.AB")->GetTextureName(), "_whitetex.png");
    EXPECT_EQ(Find<CUntangledThread>("Scene.Untangle.CD")->GetTextureName(), "_whitetex.png");
}

TEST_F(Untangle, ASkipCutShortByLeavingTheRoomLeavesTheThreadsFree)
{
    BuildCrossedPlay();
    auto ab = Find<CUntangledThread>("Scene.Untangle.AB");
    m_Untangle->SkipMinigame();
    Frame();
    // The project leaving a map ends every running animation first.
    m_Map->FinishAnimations(2);
    EXPECT_TRUE(m_Untangle->IsFinished());
    Leave();
    Enter();
    EXPECT_EQ(ab->GetTextureName(), "_whitetex.png");
    EXPECT_EQ(Find<CUntangledThread>("Scene.Untangle.CD")->GetTextureName(), "_whitetex.png");
}

// Where the knot at the path is drawn, measured from the board's drawn corner.
vec2 DrawnOnBoard(BoardPlayTest& t, const std::string& path)
{
    auto board = t.At<CUntangleMinigame>("Scene.Frame.Untangle");
    auto knot = t.At(path);
    if (!board || !knot)
        return {};
    return board->GlobalToLocal(Kelvo::Test::DrawnPoint(*knot, {0.0f, 0.0f}), true);
}

// Two crossing threads A-B and C-D on a board in a frame: B pulled aside
// still crosses, then pulled clear of C-D, which frees the threads at the
// release. B lands where the pointer lets it go.
const bool kUntanglePlayed = AddBoardPlay({
    "Untangle",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {60.0f, 60.0f}, {700.0f, 700.0f});
        auto untangle = t.Make<CUntangleMinigame>("Untangle", frame);
        untangle->SetPosition({20.0f, 20.0f});
        untangle->SetWidth(400.0f);
        untangle->SetHeight(400.0f);
        t.ListActions(untangle, {"OnFinished"});
        std::map<std::string, std::shared_ptr<CUntangledKnot>> knots;
        const std::pair<const char*, vec2> places[] = {
            {"A", {100.0f, 100.0f}}, {"B", {200.0f, 200.0f}}, {"C", {200.0f, 100.0f}}, {"D", {100.0f, 200.0f}}};
        for (const auto& [name, at] : places) {
            auto knot = t.Placed<CUntangledKnot>(name, untangle, at, {20.0f, 20.0f});
            knot->FindProperty("Solution", "")->SetVec2(at);
            knots[name] = knot;
        }
        knots["B"]->FindProperty("Solution", "")->SetVec2({50.0f, 150.0f});
        for (const auto& [a, b] : {std::pair<const char*, const char*>{"A", "B"}, {"C", "D"}}) {
            auto thread = t.Make<CUntangledThread>(std::string(a) + b, untangle);
            t.Refer(thread, "Knot A", knots[a]);
            t.Refer(thread, "Knot B", knots[b]);
        }
        // The knots lie over the threads, where the pointer meets them first.
        for (const auto& [name, knot] : knots)
            while (knot->MoveDownInParent()) {
            }
        t.WireRoom(untangle);
    },
    {"Scene.Frame", "Scene.Frame.Untangle"},
    [](BoardPlayTest& t) {
        auto pull = [&t](const char* what, vec2 by) {
            return Kelvo::Test::SPlayStep{what, [&t, by] {
                                              const vec2 from = t.Centre("Scene.Frame.Untangle.B");
                                              t.MouseDrag(t.Line(from, from + by, 6));
                                              EXPECT_EQ(t.Centre("Scene.Frame.Untangle.B"), from + by)
                                                  << "B lands where it was let go";
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            pull("B pulled aside", {30.0f, -20.0f}),
            {"the threads still cross",
             [&t] {
                 EXPECT_EQ(DrawnOnBoard(t, "Scene.Frame.Untangle.B"), vec2(230.0f, 180.0f));
                 EXPECT_EQ(t.At<CUntangledThread>("Scene.Frame.Untangle.AB")->GetTextureName(), "_blacktex.png");
                 EXPECT_FALSE(t.At<CUntangleMinigame>("Scene.Frame.Untangle")->IsFinished());
             }},
            pull("B pulled clear", {-180.0f, -30.0f}),
            Kelvo::Test::Wait(2),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(DrawnOnBoard(t, "Scene.Frame.Untangle.B"), vec2(50.0f, 150.0f));
        for (const char* thread : {"AB", "CD"})
            EXPECT_EQ(t.At<CUntangledThread>(std::string("Scene.Frame.Untangle.") + thread)->GetTextureName(),
                      "_whitetex.png")
                << thread;
        EXPECT_TRUE(t.At<CUntangleMinigame>("Scene.Frame.Untangle")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
