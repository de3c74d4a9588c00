// The rings: couplings read from the partner list in width order, rings
// turned by the angle the drag sweeps about their centre, the glide home
// once every ring is near its target, and a skip that waits for a running
// scramble.
#include "minigames/library/collection_a/RingsMinigame.h"

#include "minigames/framework/MinigameObject.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kRingsFrame = 1.0f / 60.0f;
constexpr float kRingsHalfTurn = 3.1415927f;
constexpr float kRingsFullTurn = 6.2831855f;
const vec2 kRingsCentre{400.0f, 300.0f};

TEST(RingPartners, EntriesCoupleRingsInOrderAndAFaultEndsTheReading)
{
    struct SCase
    {
        const char* text;
        size_t rings;
        bool whole;
        std::vector<SRingCoupling> couplings;
    };
    const SCase cases[] = {
        {"", 3, true, {}},
        {"1;2;0.5", 2, true, {{0, 1, 0.5f}}},
        {"1;2;-0.5\\n3 ; 1;2\\n", 3, true, {{0, 1, -0.5f}, {2, 0, 2.0f}}},
        {"1;2;0.5\\n1;1;1\\n2;1;1", 2, false, {{0, 1, 0.5f}}},
        {"0;1;1", 2, false, {}},
        {"1;3;1", 2, false, {}},
        {"1:2;1", 2, false, {}},
        {"1;2;nan", 2, false, {}},
        {"99999999999999999999;1;1", 2, false, {}},
        {"-99999999999999999999;1;1", 2, false, {}},
        {"1;2;1\\", 2, true, {{0, 1, 1.0f}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<SRingCoupling> couplings;
        EXPECT_EQ(ParseRingPartners(c.text, c.rings, couplings), c.whole);
        ASSERT_EQ(couplings.size(), c.couplings.size());
        for (size_t i = 0; i < couplings.size(); ++i) {
            EXPECT_EQ(couplings[i].from, c.couplings[i].from);
            EXPECT_EQ(couplings[i].to, c.couplings[i].to);
            EXPECT_EQ(couplings[i].ratio, c.couplings[i].ratio);
        }
    }
}

class Rings : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        std::srand(7);
        m_Rings = Make<CRingsMinigame>("Rings", m_Scene);
        ASSERT_TRUE(m_Rings);
        ListActions(m_Rings, {"OnFinished"});
        // Made narrow first: the order of the map is not the rings' order.
        m_Narrow = MakeRing("Narrow", 100.0f);
        m_Wide = MakeRing("Wide", 200.0f);
    }
    std::shared_ptr<CMinigameObject> MakeRing(const std::string& name, float width)
    {
        auto ring = Make<CMinigameObject>(name, m_Rings);
        ring->SetPosition(kRingsCentre);
        ring->SetWidth(width);
        ring->SetHeight(width);
        return ring;
    }
    void Start()
    {
        m_Rings->StartMinigame();
        ASSERT_TRUE(m_Rings->IsActive());
        TakeMinigameLog();
    }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kRingsFrame)
            m_Map->Update(kRingsFrame);
    }
    static vec2 OnCircle(float angle) { return kRingsCentre + vec2(std::cos(angle), std::sin(angle)) * 100.0f; }
    // Drags the ring round by the angle, at most 45 degrees a frame, and lets go.
    void DragRound(const std::shared_ptr<CMinigameObject>& ring, float angle)
    {
        SDragGestureEventInfo info;
        info.position = OnCircle(0.0f);
        ring->OnDragStart(info);
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / (kRingsHalfTurn / 4.0f))));
        for (int i = 1; i <= steps; ++i) {
            info.position = OnCircle(angle * static_cast<float>(i) / static_cast<float>(steps));
            ring->OnDragUpdate(info);
            m_Map->Update(kRingsFrame);
        }
        ring->OnDragEnd(info);
    }
    static float Signed(float angle) { return std::remainder(angle, kRingsFullTurn); }

    std::shared_ptr<CRingsMinigame> m_Rings;
    std::shared_ptr<CMinigameObject> m_Narrow, m_Wide;
};

TEST_F(Rings, RingsAreScrambledAtTheFirstStartAndDraggedHomeTheyFinishOnce)
{
    Start();
    ASSERT_EQ(m_Rings->GetRings().size(), 2u);
    EXPECT_EQ(m_Rings->GetRings()[0].ring.lock(), m_Wide) << "widest first";
    EXPECT_FALSE(m_Rings->AreRingsInPlace(10.0f)) << "scrambled";
    Frames(0.2f);
    for (const auto& ring : {m_Wide, m_Narrow}) {
        DragRound(ring, -Signed(ring->GetRotation()));
        EXPECT_NEAR(Signed(ring->GetRotation()), 0.0f, 1e-3f);
        EXPECT_FALSE(m_Rings->GetHeldRing());
    }
    Frames(1.0f);
    EXPECT_TRUE(m_Rings->IsFinished());
    Frames(0.2f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_EQ(m_Wide->GetOverCursor(), CMinigameObject::kCursorNone);
}

TEST_F(Rings, ACouplingTurnsThePartnerByItsRatioOneWayOnly)
{
    SetLibraryField(m_Rings, "Partners description", "1;2;0.5");
    Start();
    const float wide = m_Wide->GetRotation();
    const float narrow = m_Narrow->GetRotation();
    m_Rings->RotateRing(m_Wide, 1.0f, 0.0f);
    EXPECT_NEAR(m_Wide->GetRotation() - wide, 1.0f, 1e-4f);
    EXPECT_NEAR(m_Narrow->GetRotation() - narrow, 0.5f, 1e-4f);
    m_Rings->RotateRing(m_Narrow, 1.0f, 0.0f);
    EXPECT_NEAR(m_Wide->GetRotation() - wide, 1.0f, 1e-4f) << "ring 1 is no partner of ring 2";
    EXPECT_NEAR(m_Narrow->GetRotation() - narrow, 1.5f, 1e-4f);
}

TEST_F(Rings, ADragTurnsTheRingByTheSweptAngleTheShortWayAcrossHalfATurn)
{
    Start();
    Frames(0.2f);
    const float before = m_Wide->GetRotation();
    SDragGestureEventInfo info;
    // Straight up from the centre the swept angle's reading jumps by a full turn.
    info.position = OnCircle(-kRingsHalfTurn / 2.0f - 0.1f);
    m_Wide->OnDragStart(info);
    info.position = OnCircle(-kRingsHalfTurn / 2.0f + 0.1f);
    m_Wide->OnDragUpdate(info);
    m_Map->Update(kRingsFrame);
    EXPECT_NEAR(m_Wide->GetRotation() - before, 0.2f, 1e-4f);
    m_Input->m_Released.insert(1);
    m_Map->Update(kRingsFrame);
    EXPECT_FALSE(m_Rings->GetHeldRing()) << "the left button's release lets go";
}

TEST_F(Rings, NearTheTargetsTheRingsGlideHomeInOneSecondAndRefuseToBeTaken)
{
    Start();
    Frames(0.2f);
    m_Wide->SetRotation(8.0f * kRingsHalfTurn / 180.0f + kRingsFullTurn * 3.0f);
    m_Narrow->SetRotation(-8.0f * kRingsHalfTurn / 180.0f);
    m_Map->Update(kRingsFrame);
    EXPECT_TRUE(m_Rings->IsSolving());
    SDragGestureEventInfo info;
    info.position = OnCircle(0.0f);
    m_Wide->OnDragStart(info);
    EXPECT_FALSE(m_Rings->GetHeldRing());
    Frames(0.9f);
    EXPECT_FALSE(m_Rings->IsFinished());
    Frames(0.2f);
    EXPECT_TRUE(m_Rings->IsFinished());
    EXPECT_NEAR(Signed(m_Wide->GetRotation()), 0.0f, 1e-4f);
    EXPECT_NEAR(Signed(m_Narrow->GetRotation()), 0.0f, 1e-4f);
}

TEST_F(Rings, ASkipDuringTheResetScrambleWaitsForItThenGlidesHome)
{
    Start();
    Frames(0.2f);
    m_Rings->ResetMinigame();
    m_Rings->SkipMinigame();
    EXPECT_FALSE(m_Rings->IsSolving());
    Frames(1.05f);
    EXPECT_FALSE(m_Rings->IsSolving()) << "the scramble runs 1.1 s";
    Frames(0.1f);
    EXPECT_TRUE(m_Rings->IsSolving());
    Frames(1.1f);
    EXPECT_TRUE(m_Rings->IsFinished());
}

// Played as the player meets it: rings dragged round with the mouse through
// the input queue, a save in the middle of play, and the rings brought home.
class RingsPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        std::srand(11);
        auto rings = Make<CRingsMinigame>("Rings", m_Scene);
        ASSERT_TRUE(rings);
        ListActions(rings, {"OnFinished"});
        for (const auto& [name, width] : {std::pair{"Wide", 200.0f}, std::pair{"Narrow", 100.0f}}) {
            auto ring = Make<CMinigameObject>(name, rings);
            ring->SetWidth(width);
            ring->SetHeight(width);
            ring->SetPivotInCenter(true);
            ring->SetPosition(kRingsCentre);
        }
        SetLibraryField(rings, "Partners description", "1;2;0.5");
        WireRoom(rings);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindAgain();
        ASSERT_TRUE(m_Rings && m_Rings->IsActive());
    }
    void FindAgain()
    {
        m_Rings = Find<CRingsMinigame>("Scene.Rings");
        m_Wide = Find<CMinigameObject>("Scene.Rings.Wide");
        m_Narrow = Find<CMinigameObject>("Scene.Rings.Narrow");
    }
    // The pointer goes round the centre at the radius by the angle, at most
    // a tenth of a half turn a step, and lets go.
    void DragRound(float radius, float from, float angle)
    {
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(angle) / (kRingsHalfTurn / 10.0f))));
        std::vector<vec2> points;
        for (int i = 0; i <= steps; ++i) {
            const float at = from + angle * static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(kRingsCentre + vec2(std::cos(at), std::sin(at)) * radius);
        }
        MouseDrag(points);
    }
    static float Signed(float angle) { return std::remainder(angle, kRingsFullTurn); }

    std::shared_ptr<CRingsMinigame> m_Rings;
    std::shared_ptr<CMinigameObject> m_Wide, m_Narrow;
};

TEST_F(RingsPlay, MouseDragsTurnTheRingsTheirAnglesOutlastASaveAndNearHomeTheyGlideAndFinish)
{
    Frames(10);
    const float wide = m_Wide->GetRotation();
    const float narrow = m_Narrow->GetRotation();
    // Outside the narrow ring: the wide one turns, its partner by half.
    DragRound(90.0f, 0.3f, kRingsHalfTurn / 2.0f);
    EXPECT_FALSE(m_Rings->GetHeldRing());
    EXPECT_NEAR(m_Wide->GetRotation() - wide, kRingsHalfTurn / 2.0f, 1e-3f);
    EXPECT_NEAR(m_Narrow->GetRotation() - narrow, kRingsHalfTurn / 4.0f, 1e-3f);

    const float wideSaved = m_Wide->GetRotation();
    const float narrowSaved = m_Narrow->GetRotation();
    SaveAndLoad();
    Enter();
    FindAgain();
    ASSERT_TRUE(m_Rings->IsActive());
    EXPECT_FLOAT_EQ(m_Wide->GetRotation(), wideSaved) << "a load does not scramble again";
    EXPECT_FLOAT_EQ(m_Narrow->GetRotation(), narrowSaved);

    // A few degrees short of home; the narrow ring last, as it follows the wide one.
    constexpr float kShort = 0.08f;
    DragRound(90.0f, 0.3f, kShort - Signed(m_Wide->GetRotation()));
    DragRound(30.0f, 0.3f, kShort - Signed(m_Narrow->GetRotation()));
    EXPECT_NEAR(Signed(m_Wide->GetRotation()), kShort, 1e-3f);
    EXPECT_NEAR(Signed(m_Narrow->GetRotation()), kShort, 1e-3f);
    EXPECT_TRUE(m_Rings->IsSolving()) << "within the tolerance they glide the rest";
    Frames(70);
    EXPECT_TRUE(m_Rings->IsFinished());
    EXPECT_NEAR(Signed(m_Wide->GetRotation()), 0.0f, 1e-4f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// The rings in a turned frame: their targets are their own angles, so near
// home they glide there and win, and a skip brings them home too.
class RingsInATurnedFrame : public MinigamePlayTest
{
protected:
    void Build(float turn)
    {
        std::srand(11);
        auto frame = Make<CWidget>("Frame", m_Scene);
        ASSERT_TRUE(frame);
        frame->SetPosition(kRingsCentre);
        frame->SetRotation(turn);
        auto rings = Make<CRingsMinigame>("Rings", frame);
        ASSERT_TRUE(rings);
        ListActions(rings, {"OnFinished"});
        for (const auto& [name, width] : {std::pair{"Wide", 200.0f}, std::pair{"Narrow", 100.0f}}) {
            auto ring = Make<CMinigameObject>(name, rings);
            ring->SetWidth(width);
            ring->SetHeight(width);
            ring->SetPivotInCenter(true);
        }
        SetLibraryField(rings, "Partners description", "1;2;0.5");
        WireRoom(rings);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Rings()->IsActive());
    }
    std::shared_ptr<CRingsMinigame> Rings() const { return Find<CRingsMinigame>("Scene.Frame.Rings"); }
    std::shared_ptr<CMinigameObject> Ring(const char* name) const
    {
        return Find<CMinigameObject>(std::string("Scene.Frame.Rings.") + name);
    }
    // The pointer round the ring's drawn centre at the radius, a few degrees
    // short of its own target, and let go.
    void DragNearHome(const char* name, float radius)
    {
        auto ring = Ring(name);
        const vec2 centre = ring->GetGlobalPosition();
        const float by = kShort - std::remainder(ring->GetRotation(), kRingsFullTurn);
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(by) / (kRingsHalfTurn / 10.0f))));
        std::vector<vec2> points;
        for (int i = 0; i <= steps; ++i) {
            const float at = 0.3f + by * static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(centre + vec2(std::cos(at), std::sin(at)) * radius);
        }
        MouseDrag(points);
    }

    static constexpr float kShort = 0.08f;
};

TEST_F(RingsInATurnedFrame, TheRingsGlideToTheirOwnTargetsAndWinPlayedOrSkipped)
{
    for (const float turn : {0.0f, 0.7f, -2.0f}) {
        for (const bool skip : {false, true}) {
            SCOPED_TRACE(std::to_string(turn) + (skip ? " skipped" : " played"));
            StartOver();
            Build(turn);
            Frames(10);
            TakeMinigameLog();
            if (skip) {
                Rings()->SkipMinigame();
            } else {
                DragNearHome("Wide", 90.0f);
                DragNearHome("Narrow", 30.0f);
                EXPECT_TRUE(Rings()->IsSolving()) << "within the tolerance they glide the rest";
            }
            Frames(70);
            EXPECT_TRUE(Rings()->IsFinished());
            EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
            for (const char* name : {"Wide", "Narrow"})
                EXPECT_NEAR(std::remainder(Ring(name)->GetRotation(), kRingsFullTurn), 0.0f, 1e-3f) << name;
        }
    }
}

// A wide and a narrow ring in a frame, the narrow one following the wide
// one by half: the wide ring turned a quarter away, then each ring turned
// to a few degrees short of home, from where they glide home and win.
const bool kRingsPlayed = AddBoardPlay({
    "Rings",
    [](BoardPlayTest& t) {
        // The first start scrambles the rings with the library's draws.
        std::srand(11);
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {100.0f, 60.0f}, {500.0f, 400.0f});
        auto rings = t.Placed<CRingsMinigame>("Rings", frame, {20.0f, 20.0f}, {400.0f, 300.0f});
        t.ListActions(rings, {"OnFinished"});
        for (const auto& [name, width] : {std::pair{"Wide", 200.0f}, std::pair{"Narrow", 100.0f}}) {
            auto ring = t.Make<CMinigameObject>(name, rings);
            ring->SetWidth(width);
            ring->SetHeight(width);
            ring->SetPivotInCenter(true);
            ring->SetPosition({200.0f, 150.0f});
        }
        SetLibraryField(rings, "Partners description", "1;2;0.5");
        t.WireRoom(rings);
    },
    {"Scene.Frame", "Scene.Frame.Rings"},
    [](BoardPlayTest& t) {
        // The pointer goes round the ring's drawn centre at the radius, from
        // angle 0.3, by the angle the function gives, and lets go.
        auto round = [&t](const char* what, std::string ring, float radius, std::function<float()> angle) {
            return Kelvo::Test::SPlayStep{what, [&t, ring, radius, angle] {
                                              const vec2 centre = t.Centre(ring);
                                              const float by = angle();
                                              const int steps = std::max(
                                                  2, static_cast<int>(std::ceil(std::fabs(by) / (kRingsHalfTurn / 10.0f))));
                                              std::vector<vec2> points;
                                              for (int i = 0; i <= steps; ++i) {
                                                  const float at = 0.3f + by * static_cast<float>(i) / static_cast<float>(steps);
                                                  points.push_back(centre + vec2(std::cos(at), std::sin(at)) * radius);
                                              }
                                              t.MouseDrag(points);
                                          }};
        };
        // A few degrees short of home: within the tolerance they glide the rest.
        auto shortOfHome = [&t](std::string ring) {
            return [&t, ring] {
                return 0.08f - std::remainder(t.At<CMinigameObject>(ring)->GetRotation(), kRingsFullTurn);
            };
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            Kelvo::Test::Wait(10, "the scramble"),
            round("the wide ring a quarter away", "Scene.Frame.Rings.Wide", 90.0f, [] { return kRingsHalfTurn / 2.0f; }),
            {"not home", [&t] { EXPECT_FALSE(t.At<CRingsMinigame>("Scene.Frame.Rings")->IsFinished()); }},
            round("the wide ring near home", "Scene.Frame.Rings.Wide", 90.0f, shortOfHome("Scene.Frame.Rings.Wide")),
            round("the narrow ring near home", "Scene.Frame.Rings.Narrow", 30.0f, shortOfHome("Scene.Frame.Rings.Narrow")),
            Kelvo::Test::Wait(70, "the rings glide home"),
        };
    },
    [](BoardPlayTest& t) {
        for (const char* ring : {"Wide", "Narrow"})
            EXPECT_NEAR(std::remainder(t.At<CMinigameObject>(std::string("Scene.Frame.Rings.") + ring)->GetRotation(),
                                       kRingsFullTurn),
                        0.0f, 1e-3f)
                << ring;
        EXPECT_TRUE(t.At<CRingsMinigame>("Scene.Frame.Rings")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
