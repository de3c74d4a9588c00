// The intersecting circles: rings sharing pieces where they cross, a drag
// snapped to whole steps, the ring turning step by step with its sound, the
// crossings kept in step, the win, the skip, the reset, the shuffle and the
// designer's upkeep of sizes and excluded pieces.
#include "minigames/library/collection_b/IntersectingCirclesMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kCirclesTestPi = 3.1415927f;

// A map a test turns into an editor's map and back: the design state.
class CCirclesDesignMap : public CHierarchy
{
public:
    CCirclesDesignMap() : CHierarchy(false) {}
    bool IsEditorHierarchy() const override { return m_Editing; }
    bool m_Editing = false;
};

// A ring of four pieces 50 from its centre, of the type, with its designed
// start (a digit per piece) and the piece it leaves to another ring, listed
// in the minigame's rings.
std::shared_ptr<CCirclesMinigameElement> MakeRing(CHierarchy& map, const std::string& name,
                                                  const std::shared_ptr<CHierarchyObject>& parent,
                                                  const std::shared_ptr<CIntersectingCirclesMinigame>& circles,
                                                  const vec2& centre, int type, const std::string& starting,
                                                  const std::string& excluded)
{
    auto ring = std::dynamic_pointer_cast<CCirclesMinigameElement>(
        map.CreateObject(name, CCirclesMinigameElement::GetStaticTypeInfo(), parent));
    EXPECT_TRUE(ring) << name;
    if (!ring)
        return ring;
    ring->SetWidth(140.0f);
    ring->SetHeight(140.0f);
    ring->SetPivotInCenter(true);
    ring->SetPosition(centre);
    SetLibraryField(ring, "Number of pieces", "4");
    SetLibraryField(ring, "Circle Radius", "50");
    SetLibraryField(ring, "PieceType", std::to_string(type));
    std::vector<std::string> types;
    for (char c : starting)
        types.push_back(std::string(1, c));
    SetLibraryTexts(ring, "Starting Piece Types", types);
    if (!excluded.empty())
        SetLibraryTexts(ring, "Excluded Pieces", {excluded});
    AppendLibraryReference(circles, "Connected Elements", ring);
    return ring;
}

std::string TypesText(const std::deque<int32_t>& types)
{
    std::string text;
    for (int32_t type : types)
        text += std::to_string(type);
    return text;
}

class IntersectingCircles : public MinigameTest
{
protected:
    void SetUp() override
    {
        m_DesignMap = std::make_shared<CCirclesDesignMap>();
        m_DesignMap->SetSelfReference(m_DesignMap);
        m_Map = m_DesignMap;
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_CirclesRenderer;
        MeskServices().m_SoundManager = m_CirclesSounds;
        m_Circles = Make<CIntersectingCirclesMinigame>("Circles", m_Scene);
        ASSERT_TRUE(m_Circles);
        SetLibraryField(m_Circles, "Randomize On Start", "false");
        SetLibraryTexts(m_Circles, "Piece Type Textures", {"zero.png", "one.png", "two.png", "three.png"});
        SetLibraryField(m_Circles, "Move Sound", "ring.snd");
        ListActions(m_Circles, {"OnFinished"});
    }
    void TearDown() override
    {
        MinigameTest::TearDown();
        MeskServices().m_SoundManager.reset();
        MeskServices().m_Renderer.reset();
    }
    std::shared_ptr<CCirclesMinigameElement> AddRing(const vec2& centre, int type, const std::string& starting,
                                                     const std::string& excluded = "",
                                                     const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto ring = MakeRing(*m_Map, "Ring" + std::to_string(m_Rings.size()), parent ? parent : m_Scene, m_Circles,
                             centre, type, starting, excluded);
        m_Rings.push_back(ring);
        return ring;
    }
    // Rings A (type 0, leaving its second slot to B) and B (type 1), 100
    // apart: A's slot at index 1 (right) is B's slot at index 3 (left).
    void AddCrossingPair()
    {
        AddRing(vec2(100.0f, 200.0f), 0, "1000", "1");
        AddRing(vec2(200.0f, 200.0f), 1, "1110");
    }
    // A fresh map and minigame, for the next case of a table.
    void StartOverCircles()
    {
        TearDown();
        m_OtherMaps.clear();
        SetUp();
    }
    void Start()
    {
        m_Circles->StartMinigame();
        ASSERT_TRUE(m_Circles->IsActive());
        TakeMinigameLog();
        m_CirclesSounds->m_Calls.clear();
    }
    // A drag round the ring from its right by the angle, clockwise on screen
    // for a positive one, in steps the ring takes.
    void DragRing(size_t ring, float degrees)
    {
        const auto& target = m_Rings[ring];
        const vec2 centre = target->GetGlobalPosition();
        auto at = [&](float a) {
            const float radians = a * kCirclesTestPi / 180.0f;
            SDragGestureEventInfo info;
            info.position = vec2(centre.x + 50.0f * std::cos(radians), centre.y + 50.0f * std::sin(radians));
            return info;
        };
        SDragGestureEventInfo start = at(0.0f);
        target->HandleDragStart(start);
        const int steps = 30;
        for (int i = 1; i <= steps; ++i) {
            SDragGestureEventInfo step = at(degrees * static_cast<float>(i) / steps);
            target->HandleDragUpdate(step);
        }
        SDragGestureEventInfo end = at(degrees);
        target->HandleDragEnd(end);
    }
    void Frames(int count, float seconds = 0.05f)
    {
        for (int i = 0; i < count; ++i)
            m_Map->Update(seconds);
    }
    size_t MoveSounds() const
    {
        return static_cast<size_t>(
            std::count(m_CirclesSounds->m_Calls.begin(), m_CirclesSounds->m_Calls.end(), "play(ring.snd)"));
    }
    size_t FinishedCount() const { return MinigameLogOf("OnFinished").size(); }

    std::shared_ptr<CCirclesDesignMap> m_DesignMap;
    std::shared_ptr<CRecordingRenderer> m_CirclesRenderer = std::make_shared<CRecordingRenderer>();
    std::shared_ptr<Kelvo::Test::CFakeSoundManager> m_CirclesSounds =
        std::make_shared<Kelvo::Test::CFakeSoundManager>();
    std::shared_ptr<CIntersectingCirclesMinigame> m_Circles;
    std::vector<std::shared_ptr<CCirclesMinigameElement>> m_Rings;
};

TEST_F(IntersectingCircles, AQuarterTurnOfTheFirstRingSolvesBothAndFinishesOnceWhenTheTurnEnds)
{
    AddCrossingPair();
    Start();
    EXPECT_EQ(TypesText(m_Rings[0]->GetPieceTypes()), "1000");
    EXPECT_EQ(TypesText(m_Rings[1]->GetPieceTypes()), "1110");
    DragRing(0, 90.0f);
    EXPECT_FLOAT_EQ(m_Rings[0]->GetTargetAngle(), kCirclesTestPi / 2.0f);
    m_Map->Update(0.1f);
    EXPECT_EQ(FinishedCount(), 0u) << "the ring is still on its way";
    EXPECT_GT(m_Rings[0]->GetCurrentAngle(), 0.0f);
    Frames(4);
    EXPECT_EQ(TypesText(m_Rings[0]->GetPieceTypes()), "0100");
    EXPECT_EQ(TypesText(m_Rings[1]->GetPieceTypes()), "1111");
    EXPECT_TRUE(m_Circles->IsFinished());
    EXPECT_EQ(MoveSounds(), 1u);
    Frames(4);
    EXPECT_EQ(FinishedCount(), 1u);
    // A finished board takes no more drags.
    DragRing(0, 90.0f);
    EXPECT_EQ(m_Rings[0]->GetTargetAngle(), 0.0f);
}

TEST_F(IntersectingCircles, AReleaseUnderHalfAStepReturnsAndExactlyHalfGoesUp)
{
    AddRing(vec2(100.0f, 200.0f), 0, "0123");
    Start();
    const float step = kCirclesTestPi / 2.0f;
    struct SSnapCase
    {
        float target;
        float snapped;
    };
    const SSnapCase cases[] = {
        {0.49f * step, 0.0f}, {0.5f * step, step}, {-0.49f * step, 0.0f}, {-0.5f * step, 0.0f},
        {-0.51f * step, -step}, {1.7f * step, 2.0f * step},
    };
    for (const SSnapCase& c : cases) {
        m_Rings[0]->SetTargetAngle(c.target);
        m_Rings[0]->SnapTargetAngle();
        EXPECT_FLOAT_EQ(m_Rings[0]->GetTargetAngle(), c.snapped) << c.target;
    }
    // A small drag springs straight back: nothing turns, nothing sounds.
    m_Rings[0]->SetTargetAngle(0.0f);
    DragRing(0, 40.0f);
    EXPECT_EQ(m_Rings[0]->GetTargetAngle(), 0.0f);
    Frames(5);
    EXPECT_EQ(m_Rings[0]->GetCurrentAngle(), 0.0f);
    EXPECT_EQ(TypesText(m_Rings[0]->GetPieceTypes()), "0123");
    EXPECT_EQ(MoveSounds(), 0u);
}

TEST_F(IntersectingCircles, TurningByNStepsRestoresTheArrangementWithOneSoundPerStep)
{
    AddRing(vec2(100.0f, 200.0f), 0, "0123");
    Start();
    for (const int direction : {1, -1}) {
        m_CirclesSounds->m_Calls.clear();
        m_Rings[0]->SetTargetAngle(static_cast<float>(direction) * 3.0f * kCirclesTestPi / 2.0f);
        m_Rings[0]->SnapTargetAngle();
        m_Map->Update(0.25f);
        EXPECT_EQ(TypesText(m_Rings[0]->GetPieceTypes()), direction > 0 ? "3012" : "1230") << direction;
        // Whole steps taken off a snapped target leave a rounding rest.
        m_Rings[0]->SetTargetAngle(m_Rings[0]->GetTargetAngle() + static_cast<float>(direction) * kCirclesTestPi / 2.0f);
        m_Rings[0]->SnapTargetAngle();
        Frames(40);
        EXPECT_EQ(TypesText(m_Rings[0]->GetPieceTypes()), "0123") << direction;
        EXPECT_EQ(m_Rings[0]->GetTargetAngle(), 0.0f) << "the rounding rest of the steps counts as 0";
        EXPECT_EQ(MoveSounds(), 4u) << direction;
    }
    EXPECT_FALSE(m_Circles->IsFinished());
}

TEST_F(IntersectingCircles, PiecesCloserThanTwoGlobalUnitsAreSharedAtTwoNot)
{
    for (const float gap : {1.9f, 2.0f}) {
        SCOPED_TRACE(gap);
        m_Rings.clear();
        StartOverCircles();
        AddRing(vec2(100.0f, 200.0f), 0, "0000");
        AddRing(vec2(200.0f + gap, 200.0f), 1, "1111");
        const std::vector<SSharedPiece> shared = m_Circles->FindSharedPieces(m_Rings[0], m_Rings[1]);
        if (gap < 2.0f) {
            ASSERT_EQ(shared.size(), 1u);
            EXPECT_EQ(shared[0].firstPiece, 1);
            EXPECT_EQ(shared[0].secondPiece, 3);
            EXPECT_NEAR(shared[0].position.x, -50.0f, 1e-4f);
        } else {
            EXPECT_TRUE(shared.empty());
        }
    }
}

TEST_F(IntersectingCircles, RingsFartherApartThanBothRadiiAndTwoPiecesShareNothing)
{
    // Placed through a parent, the ring's own position lies 141 from A while
    // its pieces meet A's.
    auto holder = Make<CWidget>("Holder", m_Scene);
    holder->SetPosition(vec2(-41.0f, 0.0f));
    AddRing(vec2(100.0f, 200.0f), 0, "0000");
    AddRing(vec2(241.0f, 200.0f), 1, "1111", "", holder);
    EXPECT_FALSE(m_Circles->CirclesMayIntersect(m_Rings[0], m_Rings[1]));
    EXPECT_EQ(m_Circles->FindSharedPieces(m_Rings[0], m_Rings[1]).size(), 1u);
    EXPECT_TRUE(m_Circles->GetAllSharedPieces().empty());
    holder->SetPosition(vec2(-40.0f, 0.0f));
    m_Rings[1]->SetPosition(vec2(240.0f, 200.0f));
    EXPECT_TRUE(m_Circles->CirclesMayIntersect(m_Rings[0], m_Rings[1]));
    EXPECT_EQ(m_Circles->GetAllSharedPieces().size(), 2u);
}

TEST_F(IntersectingCircles, EveryCrossingIsListedFromBothSides)
{
    AddCrossingPair();
    const std::vector<SSharedPiece> all = m_Circles->GetAllSharedPieces();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ((std::vector<int32_t>{all[0].firstRing, all[0].firstPiece, all[0].secondRing, all[0].secondPiece}),
              (std::vector<int32_t>{0, 1, 1, 3}));
    EXPECT_EQ((std::vector<int32_t>{all[1].firstRing, all[1].firstPiece, all[1].secondRing, all[1].secondPiece}),
              (std::vector<int32_t>{1, 3, 0, 1}));
    const std::vector<SSharedPiece> ofB = m_Circles->GetSharedPieces(m_Rings[1]);
    ASSERT_EQ(ofB.size(), 1u);
    EXPECT_EQ(ofB[0].firstRing, -1);
    EXPECT_EQ(ofB[0].secondRing, 0);
}

TEST_F(IntersectingCircles, ATurnCarriesTheCrossingPieceIntoTheOtherRingAndItsImage)
{
    AddCrossingPair();
    Start();
    m_Rings[1]->RotatePieces(1);
    EXPECT_EQ(TypesText(m_Rings[1]->GetPieceTypes()), "0111");
    // B's slot at index 3 (now 1) is A's slot at index 1.
    EXPECT_EQ(m_Rings[0]->GetPieceTypeAt(1), 1);
    auto image = std::dynamic_pointer_cast<CRecordedDrawable>(m_Rings[0]->GetPieceImage(1));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->m_Image, "one.png");
    // Brought to the front, A shows its crossing and B's image there hides.
    m_Rings[0]->BringToFront();
    EXPECT_TRUE(image->m_Visible);
    auto covered = std::dynamic_pointer_cast<CRecordedDrawable>(m_Rings[1]->GetPieceImage(3));
    ASSERT_TRUE(covered);
    EXPECT_FALSE(covered->m_Visible);
}

TEST_F(IntersectingCircles, AnExcludedPieceNeitherHelpsNorHurts)
{
    AddRing(vec2(100.0f, 200.0f), 2, "2222", "1");
    Start();
    EXPECT_TRUE(m_Rings[0]->IsSolved());
    m_Rings[0]->SetPieceType(1, 3);
    EXPECT_TRUE(m_Rings[0]->IsSolved());
    m_Rings[0]->SetPieceType(2, 3);
    EXPECT_FALSE(m_Rings[0]->IsSolved());
    m_Rings[0]->SetPieceType(7, 3);
    EXPECT_EQ(TypesText(m_Rings[0]->GetPieceTypes()), "2332");
    m_Rings[0]->AddExcludedPiece(1);
    EXPECT_EQ(m_Rings[0]->GetExcludedPieces(), std::vector<int32_t>{1});
}

TEST_F(IntersectingCircles, ASkipShowsEveryRingSolvedAndFinishesOnce)
{
    AddCrossingPair();
    Start();
    m_Circles->SkipMinigame();
    EXPECT_TRUE(m_Circles->IsFinished());
    EXPECT_EQ(TypesText(m_Rings[0]->GetPieceTypes()), "0100") << "B's type shows at the crossing A leaves to it";
    EXPECT_EQ(TypesText(m_Rings[1]->GetPieceTypes()), "1111");
    auto image = std::dynamic_pointer_cast<CRecordedDrawable>(m_Rings[0]->GetPieceImage(2));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->m_Image, "zero.png");
    EXPECT_EQ(FinishedCount(), 1u);
}

// B, the later ring, leaves the crossing to A: the solution shows A's type
// there in both rings, whether won by a turn or shown by a skip.
TEST_F(IntersectingCircles, TheSolutionShowsACrossingInTheTypeOfTheRingThatKeepsIt)
{
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "won by a turn");
        StartOverCircles();
        AddRing(vec2(100.0f, 200.0f), 0, "0100");
        AddRing(vec2(200.0f, 200.0f), 1, "0111", "3");
        Start();
        if (skip) {
            m_Circles->SkipMinigame();
        } else {
            DragRing(1, -90.0f);
            Frames(10);
        }
        EXPECT_TRUE(m_Circles->IsFinished());
        EXPECT_EQ(TypesText(m_Rings[0]->GetPieceTypes()), "0000");
        EXPECT_EQ(TypesText(m_Rings[1]->GetPieceTypes()), "1110");
        for (const auto& [ring, place] : {std::pair{0, 1}, std::pair{1, 3}}) {
            auto image = std::dynamic_pointer_cast<CRecordedDrawable>(m_Rings[ring]->GetPieceImage(place));
            ASSERT_TRUE(image);
            EXPECT_EQ(image->m_Image, "zero.png") << "ring " << ring;
        }
        EXPECT_EQ(FinishedCount(), 1u);
    }
}

TEST_F(IntersectingCircles, AResetGivesThePiecesAndTheirImagesTheStartingTypes)
{
    AddRing(vec2(100.0f, 200.0f), 0, "0123");
    Start();
    m_Rings[0]->RotatePieces(1);
    m_Circles->ResetMinigame();
    EXPECT_EQ(TypesText(m_Rings[0]->GetPieceTypes()), "0123");
    for (int i = 0; i < 4; ++i) {
        auto image = std::dynamic_pointer_cast<CRecordedDrawable>(m_Rings[0]->GetPieceImage(i));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->m_Image, m_Circles->GetPieceTexture(static_cast<uint32_t>(i))) << i;
    }
}

TEST_F(IntersectingCircles, TheShuffleTurnsRingsByTheGeneratorsDraws)
{
    AddCrossingPair();
    AddRing(vec2(150.0f, 120.0f), 2, "2222");
    SetLibraryField(m_Circles, "Randomize On Start", "true");
    SeedRandom(7);
    Start();
    std::vector<std::string> shuffled;
    for (const auto& ring : m_Rings)
        shuffled.push_back(TypesText(ring->GetPieceTypes()));

    // The same rings as a shuffled board starts them (its own types, B's at
    // the crossing), turned by hand with the same draws.
    m_Rings.clear();
    StartOverCircles();
    AddRing(vec2(100.0f, 200.0f), 0, "0100", "1");
    AddRing(vec2(200.0f, 200.0f), 1, "1111");
    AddRing(vec2(150.0f, 120.0f), 2, "2222");
    Start();
    SeedRandom(7);
    for (int round = 0; round < 30; ++round) {
        const int a = NextRandom();
        const int b = NextRandom();
        m_Rings[static_cast<size_t>(a) % 3]->RotatePieces(b % 15);
    }
    std::vector<std::string> expected;
    for (const auto& ring : m_Rings)
        expected.push_back(TypesText(ring->GetPieceTypes()));
    EXPECT_EQ(shuffled, expected);
}

TEST_F(IntersectingCircles, TheArrangementIsStoredOnlyOnceAGameIsUnderWay)
{
    AddCrossingPair();
    auto storedText = [this] {
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Source);
        return std::string(bytes.begin(), bytes.end());
    };
    // Built in the editor and prepared in play: the designed map stays as it was.
    m_DesignMap->m_Editing = true;
    m_Circles->PrepareRender();
    m_DesignMap->m_Editing = false;
    m_Circles->PrepareRender();
    EXPECT_EQ(storedText().find("Current Piece Types"), std::string::npos);
    Start();
    EXPECT_NE(storedText().find("Current Piece Types"), std::string::npos);
}

TEST_F(IntersectingCircles, AHugePieceCountFromAMapIsBoundedBeforeAnyPieceIsMade)
{
    AddRing(vec2(100.0f, 200.0f), 0, "0000");
    SetLibraryField(m_Rings[0], "Number of pieces", "4294967295");
    Start();
    EXPECT_EQ(m_Rings[0]->GetPieceCount(), CCirclesMinigameElement::kMaxPieces);
    EXPECT_EQ(m_Rings[0]->GetPieceTypes().size(), CCirclesMinigameElement::kMaxPieces);
}

TEST_F(IntersectingCircles, OnlyTheBandOfThePiecesAnswersTheHitTest)
{
    AddRing(vec2(100.0f, 200.0f), 0, "0000");
    Start();
    struct SHitCase
    {
        vec2 point;
        bool hit;
    };
    const SHitCase cases[] = {
        {{100.0f, 200.0f}, false}, {{150.0f, 200.0f}, true}, {{131.0f, 200.0f}, true},
        {{130.0f, 200.0f}, false}, {{100.0f, 269.0f}, true}, {{100.0f, 270.0f}, false},
    };
    for (const SHitCase& c : cases)
        EXPECT_EQ(m_Rings[0]->HitTest(c.point.x, c.point.y), c.hit) << c.point.x << "," << c.point.y;
}

TEST_F(IntersectingCircles, InTheDesignStateTheRingFitsItsPiecesAndExcludesEachCrossingOnce)
{
    AddCrossingPair();
    SetLibraryTexts(m_Rings[0], "Excluded Pieces", {"1", "2"});
    m_DesignMap->m_Editing = true;
    SetLibraryField(m_Rings[0], "Number of pieces", "12");
    const float fitting = 12.0f * 20.0f / kCirclesTestPi;
    EXPECT_FLOAT_EQ(m_Rings[0]->GetCircleRadius(), fitting);
    EXPECT_FLOAT_EQ(m_Rings[0]->GetWidth(), 2.0f * (fitting + 20.0f));
    EXPECT_FLOAT_EQ(m_Rings[0]->GetHeight(), 2.0f * (fitting + 20.0f));
    SetLibraryField(m_Rings[0], "Circle Radius", "10");
    EXPECT_FLOAT_EQ(m_Rings[0]->GetCircleRadius(), fitting) << "never below n r / pi";

    SetLibraryField(m_Rings[0], "Number of pieces", "4");
    SetLibraryField(m_Rings[0], "Circle Radius", "50");
    SetLibraryField(m_Rings[1], "Circle Radius", "50");
    m_Rings[0]->SetPosition(vec2(100.0f, 200.0f));
    m_Circles->PrepareRender();
    // The slot at index 2 lies on no crossing and goes; the crossing stays A's.
    EXPECT_EQ(m_Rings[0]->GetExcludedPieces(), std::vector<int32_t>{1});
    EXPECT_TRUE(m_Rings[1]->GetExcludedPieces().empty());
    SetLibraryTexts(m_Rings[0], "Excluded Pieces", {});
    m_Circles->PrepareRender();
    EXPECT_EQ(m_Rings[0]->GetExcludedPieces(), std::vector<int32_t>{1}) << "left to the later ring";
    EXPECT_TRUE(m_Rings[1]->GetExcludedPieces().empty());
}

TEST_F(IntersectingCircles, TheWireframeViewDrawsEachRingPieceOutlineAndCrossing)
{
    AddCrossingPair();
    m_DesignMap->m_Editing = true;
    m_Circles->PrepareRender();
    auto lines = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = lines;
    m_Rings[0]->PrepareRender();
    MeskServices().m_Renderer = m_CirclesRenderer;
    // Per piece a side of the polygon and ten outline segments; a red cross
    // on the one crossing.
    ASSERT_EQ(lines->m_Lines.size(), 4u * 11u + 2u);
    const color green(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(lines->m_Lines[0].colour, green);
    EXPECT_EQ(lines->m_Lines[0].from, vec2(100.0f, 150.0f));
    EXPECT_EQ(lines->m_Lines[0].to, vec2(150.0f, 200.0f));
    EXPECT_EQ(lines->m_Lines[1].colour, color(0.0f, 0.0f, 1.0f, 1.0f));
    const auto& cross = lines->m_Lines[2 * 11];
    EXPECT_EQ(cross.colour, color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(cross.from, vec2(155.0f, 205.0f));
    for (int i = 0; i < 4; ++i) {
        auto image = std::dynamic_pointer_cast<CRecordedDrawable>(m_Rings[0]->GetPieceImage(i));
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->m_Visible) << i;
    }
    // The textured view shows the pieces instead and draws nothing.
    SetLibraryField(m_Circles, "Show Textures/Wireframe", "true");
    lines->m_Lines.clear();
    MeskServices().m_Renderer = lines;
    m_Rings[0]->PrepareRender();
    MeskServices().m_Renderer = m_CirclesRenderer;
    EXPECT_TRUE(lines->m_Lines.empty());
    auto first = std::dynamic_pointer_cast<CRecordedDrawable>(m_Rings[0]->GetPieceImage(0));
    EXPECT_TRUE(first->m_Visible);
}

// The two-ring board played as a player meets it: the rings dragged round
// through the input queue, a frame after each pointer update.
class IntersectingCirclesPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto circles = Make<CIntersectingCirclesMinigame>("Circles", m_Scene);
        ASSERT_TRUE(circles);
        SetLibraryField(circles, "Randomize On Start", m_Randomize ? "true" : "false");
        SetLibraryTexts(circles, "Piece Type Textures", {"zero.png", "one.png"});
        ListActions(circles, {"OnFinished"});
        // A (type 0) leaves its slot at index 1 to B (type 1): a quarter
        // turn of A solves both.
        ASSERT_TRUE(MakeRing(*m_Map, "RingA", circles, circles, vec2(100.0f, 200.0f), 0, "1000", "1"));
        ASSERT_TRUE(MakeRing(*m_Map, "RingB", circles, circles, vec2(200.0f, 200.0f), 1, "1110", ""));
        WireRoom(circles);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindBoard();
        ASSERT_TRUE(m_Circles->IsActive());
        TakeMinigameLog();
    }
    void FindBoard()
    {
        m_Circles = Find<CIntersectingCirclesMinigame>("Scene.Circles");
        m_A = Find<CCirclesMinigameElement>("Scene.Circles.RingA");
        m_B = Find<CCirclesMinigameElement>("Scene.Circles.RingB");
        ASSERT_TRUE(m_Circles && m_A && m_B);
    }
    // Points on the ring's circle from one angle to the other (degrees,
    // clockwise on screen from the right), one per pointer update.
    static std::vector<vec2> Arc(const std::shared_ptr<CCirclesMinigameElement>& ring, float from, float to,
                                 int updates)
    {
        const vec2 centre = ring->GetGlobalPosition();
        std::vector<vec2> points;
        for (int i = 0; i <= updates; ++i) {
            const float degrees = from + (to - from) * static_cast<float>(i) / static_cast<float>(updates);
            const float radians = degrees * kCirclesTestPi / 180.0f;
            points.push_back(vec2(centre.x + 50.0f * std::cos(radians), centre.y + 50.0f * std::sin(radians)));
        }
        return points;
    }
    // Presses the ring at the arc's first point and moves along the rest;
    // the release is the test's.
    void PressAndMove(const std::vector<vec2>& arc)
    {
        MouseMove(arc.front());
        MouseDown(arc.front());
        for (size_t i = 1; i < arc.size(); ++i)
            MouseMove(arc[i]);
    }
    size_t FinishedCount() const { return MinigameLogOf("OnFinished").size(); }
    std::string Board() const { return TypesText(m_A->GetPieceTypes()) + "/" + TypesText(m_B->GetPieceTypes()); }

    bool m_Randomize = false;
    std::shared_ptr<CIntersectingCirclesMinigame> m_Circles;
    std::shared_ptr<CCirclesMinigameElement> m_A;
    std::shared_ptr<CCirclesMinigameElement> m_B;
};

TEST_F(IntersectingCirclesPlay, ADragPastAStepWhoseRestSnapsBackFinishesTheSolvedBoard)
{
    EXPECT_EQ(TypesText(m_A->GetPieceTypes()), "1000");
    // From the ring's bottom, away from the crossing, 110 degrees round.
    PressAndMove(Arc(m_A, 90.0f, 200.0f, 47));
    EXPECT_EQ(TypesText(m_A->GetPieceTypes()), "0100") << "a step was completed during the drag";
    EXPECT_EQ(TypesText(m_B->GetPieceTypes()), "1111");
    EXPECT_NE(m_A->GetTargetAngle(), 0.0f) << "the rest of the drag is still to snap";
    EXPECT_FALSE(m_Circles->IsFinished());
    MouseUp(Arc(m_A, 90.0f, 200.0f, 47).back());
    Frames(30);
    EXPECT_TRUE(m_Circles->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
    EXPECT_EQ(TypesText(m_A->GetPieceTypes()), "0100");
    EXPECT_EQ(TypesText(m_B->GetPieceTypes()), "1111");
}

TEST_F(IntersectingCirclesPlay, ASavedGameComesBackWithItsArrangementAndIsWonAfterTheLoad)
{
    // B a quarter turn clockwise: the type at its crossing slot moves into A's.
    MouseDrag(Arc(m_B, 0.0f, 90.0f, 30));
    Frames(30);
    ASSERT_EQ(TypesText(m_B->GetPieceTypes()), "0111");
    ASSERT_EQ(TypesText(m_A->GetPieceTypes()), "1100");

    SaveAndLoad();
    FindBoard();
    Enter();
    EXPECT_TRUE(m_Circles->IsActive());
    EXPECT_EQ(TypesText(m_A->GetPieceTypes()), "1100");
    EXPECT_EQ(TypesText(m_B->GetPieceTypes()), "0111");
    EXPECT_EQ(m_A->GetStartingPieceTypes(), (std::vector<int32_t>{1, 0, 0, 0})) << "the designed start stays as authored";

    // B back, then A a quarter turn: both rings solved.
    MouseDrag(Arc(m_B, 90.0f, 0.0f, 30));
    Frames(30);
    EXPECT_FALSE(m_Circles->IsFinished());
    MouseDrag(Arc(m_A, 90.0f, 180.0f, 30));
    Frames(30);
    EXPECT_TRUE(m_Circles->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
}

// Quick drags leave each ring turning at the save: the project's save ends
// the turn before it writes, so the load shows it done, and the turn that
// wins is stored won.
TEST_F(IntersectingCirclesPlay, ATurnUnderWayAtASaveIsEndedForItAndAWinningOneIsStoredWon)
{
    struct STurnCase
    {
        const char* ring;
        float from;
        float to;
        const char* board;
        bool finished;
    };
    const STurnCase cases[] = {
        {"RingB", 0.0f, 90.0f, "1100/0111", false},
        {"RingB", 90.0f, 0.0f, "1000/1110", false},
        {"RingA", 90.0f, 180.0f, "0100/1111", true},
    };
    // A load starts the log afresh.
    size_t raised = 0;
    for (const STurnCase& c : cases) {
        SCOPED_TRACE(std::string(c.ring) + " turned to " + c.board);
        auto ring = std::string(c.ring) == "RingA" ? m_A : m_B;
        MouseDrag(Arc(ring, c.from, c.to, 5));
        ASSERT_NE(ring->GetTargetAngle(), 0.0f) << "the ring is still on its way";
        LeaveToSave();
        raised += FinishedCount();
        SaveAndLoad();
        FindBoard();
        Enter();
        EXPECT_EQ(Board(), c.board);
        EXPECT_EQ(m_Circles->IsFinished(), c.finished);
        Frames(30);
        EXPECT_EQ(Board(), c.board) << "nothing of the turn is left to run";
    }
    EXPECT_EQ(raised + FinishedCount(), 1u) << "finished once";
}

// The same board dealt at random when it first starts.
class IntersectingCirclesShuffledPlay : public IntersectingCirclesPlay
{
protected:
    IntersectingCirclesShuffledPlay() { m_Randomize = true; }
};

TEST_F(IntersectingCirclesShuffledPlay, ADealtBoardIsKeptAcrossASaveAndALeaveAndIsNotDealtAgain)
{
    MouseDrag(Arc(m_B, 0.0f, 90.0f, 30));
    Frames(30);
    const std::string played = Board();

    SaveAndLoad();
    FindBoard();
    Enter();
    ASSERT_TRUE(m_Circles->IsActive());
    EXPECT_EQ(Board(), played) << "the load goes on with the board as it was left";

    Leave();
    Enter();
    EXPECT_EQ(Board(), played) << "coming back into the room deals nothing";
}

// Two crossing rings on a plate: B turned a quarter clockwise hands its
// crossing piece to A, B turned back, then A a quarter on solves both.
const bool kIntersectingCirclesPlayed = AddBoardPlay({
    "IntersectingCircles",
    [](BoardPlayTest& t) {
        auto circles = t.Make<CIntersectingCirclesMinigame>("Circles", t.Scene());
        auto table = t.Placed<CWidget>("Table", t.Scene(), {50.0f, 40.0f}, {500.0f, 400.0f});
        ASSERT_TRUE(circles && table);
        auto plate = t.Placed<CWidget>("Plate", table, {30.0f, 20.0f}, {300.0f, 300.0f});
        SetLibraryField(circles, "Randomize On Start", "false");
        SetLibraryTexts(circles, "Piece Type Textures", {"zero.png", "one.png"});
        t.ListActions(circles, {"OnFinished"});
        ASSERT_TRUE(MakeRing(*t.Map(), "RingA", plate, circles, vec2(100.0f, 200.0f), 0, "1000", "1"));
        ASSERT_TRUE(MakeRing(*t.Map(), "RingB", plate, circles, vec2(200.0f, 200.0f), 1, "1110", ""));
        t.WireRoom(circles);
    },
    {"Scene.Table", "Scene.Table.Plate"},
    [](BoardPlayTest& t) {
        // Round the ring's drawn centre, clockwise on screen from the right.
        auto turn = [&t](const char* ring, float from, float to) {
            return Kelvo::Test::SPlayStep{
                std::string(ring) + " turned from " + std::to_string(int(from)) + " to " + std::to_string(int(to)),
                [&t, ring, from, to] {
                    const vec2 centre = t.Centre(std::string("Scene.Table.Plate.") + ring);
                    std::vector<vec2> arc;
                    for (int i = 0; i <= 30; ++i) {
                        const float degrees = from + (to - from) * static_cast<float>(i) / 30.0f;
                        const float radians = degrees * kCirclesTestPi / 180.0f;
                        arc.push_back(centre + vec2(50.0f * std::cos(radians), 50.0f * std::sin(radians)));
                    }
                    t.MouseDrag(arc);
                },
                30};
        };
        auto board = [&t](const char* what, const char* a, const char* b) {
            return Kelvo::Test::SPlayStep{what, [&t, a, b] {
                                              auto ring = [&t](const char* name) {
                                                  return TypesText(t.At<CCirclesMinigameElement>(
                                                                        std::string("Scene.Table.Plate.") + name)
                                                                       ->GetPieceTypes());
                                              };
                                              EXPECT_EQ(ring("RingA"), a);
                                              EXPECT_EQ(ring("RingB"), b);
                                              auto circles = t.At<CIntersectingCirclesMinigame>("Scene.Circles");
                                              EXPECT_FALSE(circles->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            turn("RingB", 0.0f, 90.0f),
            board("B's crossing piece handed to A", "1100", "0111"),
            turn("RingB", 90.0f, 0.0f),
            board("B back", "1000", "1110"),
            turn("RingA", 90.0f, 180.0f),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(TypesText(t.At<CCirclesMinigameElement>("Scene.Table.Plate.RingA")->GetPieceTypes()), "0100");
        EXPECT_EQ(TypesText(t.At<CCirclesMinigameElement>("Scene.Table.Plate.RingB")->GetPieceTypes()), "1111");
        EXPECT_TRUE(t.At<CIntersectingCirclesMinigame>("Scene.Circles")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
