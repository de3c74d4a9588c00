// Positions: elements dragged slot by slot along their tracks; a check
// started by a script action shows each one's state and finishes the
// minigame when every element stands on its final slot.
#include "minigames/library/collection_a/PositionsMinigame.h"

#include "core/base/Random.h"
#include "core/base/TextConversions.h"
#include "core/engine/interface/MeskServices.h"
#include "effects/particles/ParticleEffect2D.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "widgets/Widget.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kPositionsFrame = 1.0f / 60.0f;

class Positions : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        SeedRandom(5);
        MakeMinigame();
    }
    void MakeMinigame()
    {
        m_Positions = Make<CPositionsMinigame>("Positions", m_Scene);
        ASSERT_TRUE(m_Positions);
        SetLibraryField(m_Positions, "Randomize Starting Positions", "0");
        SetLibraryField(m_Positions, "Randomize Solution", "0");
        SetLibraryTexts(m_Positions, "Element textures", {"plain.png", "right.png", "near.png", "wrong.png"});
        ListActions(m_Positions, {"OnFinished"});
    }
    // An element on the slots, listed in the minigame's "Elements".
    std::shared_ptr<CPositionsMinigameElement> MakeElement(const std::string& name, const std::vector<vec2>& slots,
                                                           int start, int final, bool animate = true)
    {
        auto element = Make<CPositionsMinigameElement>(name, m_Positions);
        std::vector<std::string> texts;
        for (const vec2& slot : slots)
            texts.push_back(Vec2ToString(slot));
        SetLibraryTexts(element, "Slots", texts);
        SetLibraryField(element, "Starting position", std::to_string(start));
        SetLibraryField(element, "Final position", std::to_string(final));
        SetLibraryField(element, "Animate move", animate ? "1" : "0");
        ListActions(element, {"OnCheckState"});
        AppendLibraryReference(m_Positions, "Elements", element);
        return element;
    }
    std::shared_ptr<CPositionMGCheckStateAction> MakeCheck()
    {
        auto check = Make<CPositionMGCheckStateAction>("Check", m_Scene);
        Refer(check, "Minigame", m_Positions);
        return check;
    }
    void Start()
    {
        m_Positions->StartMinigame();
        ASSERT_TRUE(m_Positions->IsActive());
        TakeMinigameLog();
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kPositionsFrame)
            m_Map->Update(kPositionsFrame);
    }
    static void DragTo(const std::shared_ptr<CPositionsMinigameElement>& element, const vec2& at)
    {
        SDragGestureEventInfo drag;
        drag.position = at;
        element->OnDragUpdate(drag);
    }
    static void Release(const std::shared_ptr<CPositionsMinigameElement>& element, const vec2& at)
    {
        SDragGestureEventInfo drag;
        drag.position = at;
        element->OnDragEnd(drag);
    }

    std::shared_ptr<CPositionsMinigame> m_Positions;
    const std::vector<vec2> m_Corner = {vec2(0.0f, 0.0f), vec2(100.0f, 0.0f), vec2(100.0f, 100.0f)};
};

TEST_F(Positions, DraggingAlongTheTrackAndCheckingFinishesOnce)
{
    auto element = MakeElement("Element", m_Corner, 0, 2, false);
    auto check = MakeCheck();
    Start();
    EXPECT_EQ(element->GetMinigame(), m_Positions);
    EXPECT_EQ(element->GetPosition(), vec2(0.0f, 0.0f));

    SDragGestureEventInfo drag;
    drag.position = vec2(0.0f, 0.0f);
    element->OnDragStart(drag);
    EXPECT_EQ(element->GetTextureName(), "plain.png");
    DragTo(element, vec2(80.0f, 0.0f));
    EXPECT_EQ(element->GetPosition(), vec2(100.0f, 0.0f)) << "without animation it jumps";
    EXPECT_EQ(element->GetStartingPosition(), 1);
    DragTo(element, vec2(100.0f, 80.0f));
    EXPECT_EQ(element->GetPosition(), vec2(100.0f, 100.0f));
    EXPECT_EQ(element->GetStartingPosition(), 2);

    check->Fire();
    EXPECT_EQ(element->GetTextureName(), "right.png");
    EXPECT_EQ(element->GetCurrentTexture(), 1);
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnCheckState", "OnFinished"}));
    EXPECT_TRUE(m_Positions->IsFinished());
    EXPECT_FALSE(m_Positions->IsChecking());
    TakeMinigameLog();
    check->Fire();
    EXPECT_EQ(MinigameLogOf("On"), Log{}) << "a finished minigame checks nothing";
}

TEST_F(Positions, ACheckOffTheFinalSlotShowsTheStateAndFinishesNothing)
{
    const struct
    {
        int start;
        const char* near;
        const char* texture;
    } cases[] = {{1, "1", "near.png"}, {0, "1", "wrong.png"}, {1, "0", "wrong.png"}, {0, "2", "near.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " near " + c.near);
        StartOver();
        MakeMinigame();
        SetLibraryField(m_Positions, "Near Distance", c.near);
        auto element = MakeElement("Element", m_Corner, c.start, 2, false);
        auto check = MakeCheck();
        Start();
        check->Fire();
        EXPECT_EQ(element->GetTextureName(), c.texture);
        EXPECT_EQ(MinigameLogOf("On"), Log{"OnCheckState"});
        EXPECT_TRUE(m_Positions->IsActive());
        EXPECT_FALSE(m_Positions->IsChecking());
    }
}

TEST_F(Positions, TheCheckWaitsForEachEffectToStop)
{
    auto effect = Make<CParticleEffect2D>("Fx", m_Scene);
    Refer(m_Positions, "OnCheck FX", effect);
    auto first = MakeElement("First", m_Corner, 2, 2);
    auto second = MakeElement("Second", m_Corner, 1, 1);
    auto check = MakeCheck();
    Start();
    check->Fire();
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnCheckState"}) << "the first element only";
    EXPECT_TRUE(m_Positions->IsChecking());
    EXPECT_EQ(effect->GetPosition(), vec2(100.0f, 100.0f));
    SDragGestureEventInfo drag;
    drag.position = vec2(100.0f, 20.0f);
    second->OnDragUpdate(drag);
    EXPECT_EQ(second->GetPosition(), vec2(100.0f, 0.0f)) << "no drags during a check";
    TakeMinigameLog();
    effect->Stop();
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnCheckState"});
    EXPECT_EQ(effect->GetPosition(), vec2(100.0f, 0.0f));
    EXPECT_FALSE(m_Positions->IsFinished());
    TakeMinigameLog();
    effect->Stop();
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnFinished"});
    EXPECT_TRUE(m_Positions->IsFinished());
}

TEST_F(Positions, AnEmptyEntryDoesNotStallTheCheck)
{
    auto element = MakeElement("Element", m_Corner, 2, 2);
    auto gone = MakeElement("Gone", m_Corner, 0, 0);
    auto check = MakeCheck();
    Start();
    m_Map->RemoveObject(gone);
    check->Fire();
    EXPECT_TRUE(m_Positions->IsFinished());
    EXPECT_EQ(m_Positions->CollectConfigurationErrors(),
              (std::vector<std::string>{"Minigame contains empty place for elements"}));
}

TEST_F(Positions, AnimatedMovesTakeTwoSecondsAStep)
{
    auto element = MakeElement("Element", m_Corner, 0, 2);
    Start();
    element->MoveToSlot(1, false);
    EXPECT_TRUE(element->IsMoving());
    EXPECT_EQ(element->GetStartingPosition(), 0) << "the slot left stays until it is passed";
    Run(1.0f);
    EXPECT_NEAR(element->GetPosition().x, 50.0f, 1.0f);
    Run(1.1f);
    EXPECT_FALSE(element->IsMoving());
    EXPECT_EQ(element->GetStartingPosition(), 1);
    EXPECT_EQ(element->GetPosition(), vec2(100.0f, 0.0f));
    element->MoveToSlot(7, false);
    EXPECT_FALSE(element->IsMoving()) << "no such slot";
}

TEST_F(Positions, AReleasedElementSettlesOnTheNearerSlot)
{
    const struct
    {
        float x;
        int settled;
    } cases[] = {{60.0f, 1}, {40.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        StartOver();
        MakeMinigame();
        auto element = MakeElement("Element", m_Corner, 0, 2);
        Start();
        DragTo(element, vec2(c.x, 0.0f));
        EXPECT_NEAR(element->GetPosition().x, c.x, 1e-3f);
        Release(element, vec2(c.x, 0.0f));
        EXPECT_TRUE(element->IsMoving());
        Run(2.1f);
        EXPECT_EQ(element->GetStartingPosition(), c.settled);
        EXPECT_EQ(element->GetPosition(), m_Corner[static_cast<size_t>(c.settled)]);
    }
}

TEST_F(Positions, CurvedStepsUseTheNeighbouringSlotsForTheirTangents)
{
    auto element = MakeElement("Element", m_Corner, 0, 2);
    SetLibraryField(element, "Bezier path", "1");
    // At the start of the track the missing neighbour is the end slot itself.
    std::vector<vec2> first = element->BuildPath(0, 1);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[1], vec2(40.0f, 0.0f));
    EXPECT_NEAR(first[2].x, 100.0f - 40.0f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(first[2].y, -40.0f / std::sqrt(2.0f), 1e-3f);
    EXPECT_EQ(element->GetPathPoint(0, 1, 1.0f), vec2(100.0f, 0.0f));
    EXPECT_TRUE(element->BuildPath(2, 3).empty());
    EXPECT_EQ(element->ProjectOnPath(2, 3, vec2(0.0f, 0.0f)), -1.0f);
    EXPECT_EQ(element->EvaluatePath({vec2(1.0f, 1.0f), vec2(2.0f, 2.0f)}, 0.5f), vec2(0.0f, 0.0f))
        << "a curve needs four points";
}

TEST_F(Positions, DealtSolutionsDifferFromTheStart)
{
    SetLibraryField(m_Positions, "Randomize Starting Positions", "1");
    SetLibraryField(m_Positions, "Randomize Solution", "1");
    std::vector<std::shared_ptr<CPositionsMinigameElement>> elements;
    for (int i = 0; i < 6; ++i)
        elements.push_back(MakeElement("E" + std::to_string(i), m_Corner, 0, 0));
    auto single = MakeElement("Single", {vec2(5.0f, 5.0f)}, 0, 0);
    auto bare = MakeElement("Bare", {}, 0, 0);
    Start();
    for (const auto& element : elements) {
        EXPECT_NE(element->GetStartingPosition(), element->GetFinalPosition());
        EXPECT_EQ(element->GetPosition(), m_Corner[static_cast<size_t>(element->GetStartingPosition())]);
    }
    EXPECT_EQ(single->GetFinalPosition(), 0) << "one slot: the final slot is that slot";
    EXPECT_EQ(bare->GetStartingPosition(), -1);
    EXPECT_EQ(bare->GetFinalPosition(), -1);
}

TEST_F(Positions, ASkipSeatsEveryElementOnItsFinalSlot)
{
    auto first = MakeElement("First", m_Corner, 0, 2);
    auto second = MakeElement("Second", m_Corner, 1, 0);
    Start();
    m_Positions->PerformSkip();
    EXPECT_TRUE(m_Positions->IsFinished());
    EXPECT_EQ(first->GetPosition(), vec2(100.0f, 100.0f));
    EXPECT_EQ(second->GetPosition(), vec2(0.0f, 0.0f));
    EXPECT_EQ(first->GetTextureName(), "right.png");
    EXPECT_EQ(second->GetTextureName(), "right.png");
}

TEST_F(Positions, ASkipPassesOverAnEmptyEntryAndSeatsTheElementsAfterIt)
{
    auto gone = MakeElement("Gone", m_Corner, 0, 0);
    auto after = MakeElement("After", m_Corner, 0, 2);
    Start();
    m_Map->RemoveObject(gone);
    m_Positions->PerformSkip();
    EXPECT_TRUE(m_Positions->IsFinished());
    EXPECT_EQ(after->GetPosition(), vec2(100.0f, 100.0f));
    EXPECT_EQ(after->GetTextureName(), "right.png");
}

TEST_F(Positions, ConfigurationErrorsNameTheFaults)
{
    EXPECT_EQ(m_Positions->CollectConfigurationErrors(),
              (std::vector<std::string>{"No elements have been found in minigame hierarchy"}));
    SetLibraryTexts(m_Positions, "Element textures", {"plain.png", "right.png", "near.png"});
    EXPECT_EQ(m_Positions->CollectConfigurationErrors(),
              (std::vector<std::string>{"No elements have been found in minigame hierarchy",
                                        "One of state textures has not been defined"}))
        << "a missing fourth texture counts as undefined";
    auto listed = MakeElement("Listed", {vec2(-100.0f, -100.0f), vec2(3.0f, 3.0f)}, 0, 0);
    auto loose = Make<CPositionsMinigameElement>("Loose", m_Positions);
    SetLibraryTexts(loose, "Slots", {Vec2ToString(vec2(1.0f, 1.0f)), Vec2ToString(vec2(1.0f, 1.0f))});
    SetLibraryTexts(m_Positions, "Element textures", {"plain.png", "", "near.png", ""});
    EXPECT_EQ(m_Positions->CollectConfigurationErrors(),
              (std::vector<std::string>{"Loose not connected to minigame", "Listed: slots have identical position",
                                        "Loose: slots have identical position",
                                        "One of state textures has not been defined"}));
}

TEST_F(Positions, AnEditorMapShowsTracksAndErrorsInYellow)
{
    auto renderer = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = renderer;
    std::shared_ptr<CHierarchy> editor = CHierarchy::Create(true);
    m_OtherMaps.push_back(editor);
    auto minigame = std::dynamic_pointer_cast<CPositionsMinigame>(
        editor->CreateObject("Positions", CPositionsMinigame::GetStaticTypeInfo(), nullptr));
    auto element = std::dynamic_pointer_cast<CPositionsMinigameElement>(
        editor->CreateObject("Element", CPositionsMinigameElement::GetStaticTypeInfo(), minigame));
    ASSERT_TRUE(minigame && element);
    SetLibraryTexts(element, "Slots", {Vec2ToString(vec2(0.0f, 0.0f)), Vec2ToString(vec2(100.0f, 0.0f))});
    // Preparing the minigame prepares the element below it too.
    minigame->PrepareRender();
    EXPECT_EQ(renderer->Texts(), (std::vector<std::string>{"Element not connected to minigame",
                                                           "One of state textures has not been defined"}));
    // A cross at each slot and the straight step between them.
    ASSERT_EQ(renderer->CDebugLineRenderer::m_Lines.size(), 5u);
    for (const auto& line : renderer->CDebugLineRenderer::m_Lines)
        EXPECT_EQ(line.colour, color(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(renderer->CDebugLineRenderer::m_Lines[2].from, vec2(0.0f, 0.0f));
    EXPECT_EQ(renderer->CDebugLineRenderer::m_Lines[2].to, vec2(100.0f, 0.0f));

    renderer->CDebugLineRenderer::m_Lines.clear();
    renderer->CRecordingRenderer::m_Lines.clear();
    MakeElement("Played", m_Corner, 0, 2);
    m_Positions->PrepareRender();
    EXPECT_TRUE(renderer->CDebugLineRenderer::m_Lines.empty()) << "a played map draws no tracks";
    EXPECT_TRUE(renderer->Texts().empty());
    editor->Clear();
    MeskServices().m_Renderer.reset();
}

} // namespace
} // namespace Kelvo::test

namespace Kelvo::test {
namespace {

// Two elements on tracks of three slots each, with a check button, met in
// their room: the map written and read back, the pointer through the input
// queue.
class PositionsPlay : public MinigamePlayTest
{
protected:
    void Build(bool deal, bool withEffect)
    {
        SeedRandom(5);
        auto positions = Make<CPositionsMinigame>("Positions", m_Scene);
        ASSERT_TRUE(positions);
        SetLibraryField(positions, "Randomize Starting Positions", deal ? "1" : "0");
        SetLibraryField(positions, "Randomize Solution", deal ? "1" : "0");
        SetLibraryTexts(positions, "Element textures", {"plain.png", "right.png", "near.png", "wrong.png"});
        ListActions(positions, {"OnFinished"});
        for (int e = 0; e < 2; ++e) {
            auto element = Make<CPositionsMinigameElement>("E" + std::to_string(e), positions);
            ASSERT_TRUE(element);
            std::vector<std::string> slots;
            for (int s = 0; s < 3; ++s)
                slots.push_back(Vec2ToString(vec2(100.0f + 100.0f * static_cast<float>(s), 100.0f + 100.0f * static_cast<float>(e))));
            SetLibraryTexts(element, "Slots", slots);
            SetLibraryField(element, "Final position", "1");
            element->SetWidth(20.0f);
            element->SetHeight(20.0f);
            ListActions(element, {"OnCheckState"});
            AppendLibraryReference(positions, "Elements", element);
        }
        if (withEffect)
            Refer(positions, "OnCheck FX", Make<CParticleEffect2D>("Fx", m_Scene));
        auto button = Make<CWidget>("CheckButton", m_Scene);
        ASSERT_TRUE(button);
        button->SetPosition(kButton);
        button->SetWidth(50.0f);
        button->SetHeight(50.0f);
        Refer(Make<CPositionMGCheckStateAction>("OnClick_Check", button), "Minigame", positions);
        WireRoom(positions);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Positions()->IsActive());
    }
    std::shared_ptr<CPositionsMinigame> Positions() const { return Find<CPositionsMinigame>("Scene.Positions"); }
    std::shared_ptr<CPositionsMinigameElement> Element(int e) const
    {
        return Find<CPositionsMinigameElement>("Scene.Positions.E" + std::to_string(e));
    }
    // Starting and final slot of each element.
    std::vector<int> Slots() const
    {
        std::vector<int> slots;
        for (int e = 0; e < 2; ++e)
            slots.insert(slots.end(), {Element(e)->GetStartingPosition(), Element(e)->GetFinalPosition()});
        return slots;
    }
    void PressCheck() { Click(kButton + vec2(25.0f, 25.0f)); }
    std::shared_ptr<CParticleEffect2D> Effect() const { return Find<CParticleEffect2D>("Scene.Fx"); }

    static constexpr vec2 kButton{500.0f, 500.0f};
};

// The slots are dealt when the minigame is first met; the player's moves
// stay when the room is left and entered again, and across a save.
TEST_F(PositionsPlay, LeavingAndEnteringAgainKeepsTheDealtAndMovedSlots)
{
    Build(true, false);
    auto first = Element(0);
    const int dealt = first->GetStartingPosition();
    // Taken inside the element, dragged 80 pixels toward a neighbouring slot.
    const vec2 grip = first->GetGlobalPosition() + vec2(10.0f, 10.0f);
    MouseDrag(Line(grip, grip + vec2(dealt < 2 ? 80.0f : -80.0f, 0.0f), 10));
    Frames(150);
    ASSERT_EQ(first->GetStartingPosition(), dealt < 2 ? dealt + 1 : dealt - 1);
    const std::vector<int> played = Slots();

    Leave();
    Enter();
    EXPECT_EQ(Slots(), played) << "entered again";
    EXPECT_EQ(first->GetPosition(), vec2(100.0f + 100.0f * static_cast<float>(played[0]), 100.0f));

    Leave();
    SaveAndLoad();
    Enter();
    EXPECT_TRUE(Positions()->IsActive());
    EXPECT_EQ(Slots(), played) << "loaded and entered";
    EXPECT_EQ(Element(0)->GetPosition(), vec2(100.0f + 100.0f * static_cast<float>(played[0]), 100.0f));
}

// The effect's stop steps the check; a saved and loaded map must not step
// it twice per stop.
TEST_F(PositionsPlay, AfterALoadTheCheckStillWaitsForEachEffect)
{
    Build(false, true);
    SaveAndLoad();
    Enter();
    TakeMinigameLog();
    PressCheck();
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnCheckState"});
    ASSERT_TRUE(Positions()->IsChecking());
    TakeMinigameLog();
    Effect()->Stop();
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnCheckState"}) << "the second element";
    EXPECT_TRUE(Positions()->IsChecking()) << "its effect still plays";
    Effect()->Stop();
    EXPECT_FALSE(Positions()->IsChecking());
    EXPECT_EQ(Element(0)->GetTextureName(), "near.png");
    EXPECT_EQ(Element(1)->GetTextureName(), "near.png");
}


// One element on a straight track of four evenly spaced slots (or a track
// of its own), taken at its middle through the input queue and dragged along
// the track: let go past the middle of a step it settles on the slot ahead,
// short of it on the slot it left, forward as well as backward and past a
// middle slot.
class PositionsStraightTrack : public MinigamePlayTest
{
protected:
    void Build(const vec2& step, int start)
    {
        std::vector<vec2> slots;
        for (int s = 0; s < 4; ++s)
            slots.push_back(kFirstSlot + step * static_cast<float>(s));
        Build(slots, start, true);
    }
    void Build(const std::vector<vec2>& slots, int start, bool animate)
    {
        auto positions = Make<CPositionsMinigame>("Positions", m_Scene);
        ASSERT_TRUE(positions);
        SetLibraryField(positions, "Randomize Starting Positions", "0");
        SetLibraryField(positions, "Randomize Solution", "0");
        auto element = Make<CPositionsMinigameElement>("E", positions);
        ASSERT_TRUE(element);
        std::vector<std::string> texts;
        for (const vec2& slot : slots)
            texts.push_back(Vec2ToString(slot));
        SetLibraryTexts(element, "Slots", texts);
        SetLibraryField(element, "Starting position", std::to_string(start));
        SetLibraryField(element, "Final position", "0");
        SetLibraryField(element, "Animate move", animate ? "1" : "0");
        element->SetWidth(20.0f);
        element->SetHeight(20.0f);
        element->SetPivotInCenter(true);
        AppendLibraryReference(positions, "Elements", element);
        WireRoom(positions);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Find<CPositionsMinigame>("Scene.Positions")->IsActive());
    }
    std::shared_ptr<CPositionsMinigameElement> Element() const
    {
        return Find<CPositionsMinigameElement>("Scene.Positions.E");
    }

    static constexpr vec2 kFirstSlot{150.0f, 150.0f};
};

TEST_F(PositionsStraightTrack, ADragSettlesOnTheSlotNearerToWhereItIsLetGo)
{
    struct SCase
    {
        const char* what;
        vec2 step;
        int start;
        // Steps of the track the pointer moves.
        float pull;
        int settled;
    };
    const vec2 across{100.0f, 0.0f};
    const SCase cases[] = {
        {"60 % from slot 2 to 3", across, 2, 0.6f, 3},
        {"40 % from slot 2 to 3", across, 2, 0.4f, 2},
        {"60 % from the middle slot 1 to 2", across, 1, 0.6f, 2},
        {"60 % back from slot 2 to 1", across, 2, -0.6f, 1},
        {"past the middle slot 1 in one drag", across, 0, 1.6f, 2},
        {"down a column", {0.0f, 90.0f}, 1, 0.6f, 2},
        {"along a slope", {60.0f, 80.0f}, 1, 0.6f, 2},
        {"along a slope, back", {60.0f, 80.0f}, 2, -0.6f, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        Build(c.step, c.start);
        auto element = Element();
        ASSERT_EQ(element->GetStartingPosition(), c.start);
        const vec2 grip = element->GetGlobalPosition();
        MouseDrag(Line(grip, grip + c.step * c.pull, 20));
        Frames(200);
        EXPECT_FALSE(element->IsMoving());
        EXPECT_EQ(element->GetStartingPosition(), c.settled);
        EXPECT_EQ(element->GetPosition(), kFirstSlot + c.step * static_cast<float>(c.settled));
    }
}

// While an element stands on its slot (a jumping one always does) which
// neighbour it goes to is read from the pointer: at a corner it is dragged
// back around as well as on, however far the first move of the pointer goes.
TEST_F(PositionsStraightTrack, AnElementIsDraggedEitherWayAroundACorner)
{
    struct SCase
    {
        const char* what;
        int start;
        int toward;
        bool animate;
    };
    // Right, then up, then right again.
    const std::vector<vec2> slots{kFirstSlot, kFirstSlot + vec2(100.0f, 0.0f), kFirstSlot + vec2(100.0f, -100.0f),
                                  kFirstSlot + vec2(200.0f, -100.0f)};
    const SCase cases[] = {
        {"jumping from the first corner back", 1, 0, false},
        {"jumping from the first corner on", 1, 2, false},
        {"jumping from the second corner back", 2, 1, false},
        {"jumping from the second corner on", 2, 3, false},
        {"gliding from the first corner back", 1, 0, true},
        {"gliding from the first corner on", 1, 2, true},
        {"gliding from the second corner back", 2, 1, true},
        {"gliding from the second corner on", 2, 3, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        Build(slots, c.start, c.animate);
        auto element = Element();
        const vec2 grip = element->GetGlobalPosition();
        const vec2 to = grip + slots[static_cast<size_t>(c.toward)] - slots[static_cast<size_t>(c.start)];
        // The first move goes a fifth of the way at once.
        MouseDrag(Line(grip, to, 5));
        Frames(2);
        EXPECT_EQ(element->GetStartingPosition(), c.toward);
        EXPECT_EQ(element->GetPosition(), slots[static_cast<size_t>(c.toward)]);
    }
}

// Two elements on tracks of three slots in a frame, a check button beside
// them: a check with the first element off its slot finishes nothing, each
// element is dragged one slot along its track and glides there, and the
// check wins.
const bool kPositionsPlayed = AddBoardPlay({
    "Positions",
    [](BoardPlayTest& t) {
        auto positions = t.Placed<CPositionsMinigame>("Positions", t.Scene(), {60.0f, 40.0f}, {500.0f, 400.0f});
        SetLibraryField(positions, "Randomize Starting Positions", "0");
        SetLibraryField(positions, "Randomize Solution", "0");
        SetLibraryTexts(positions, "Element textures", {"plain.png", "right.png", "near.png", "wrong.png"});
        t.ListActions(positions, {"OnFinished"});
        auto tracks = t.Placed<CWidget>("Tracks", positions, {40.0f, 60.0f}, {400.0f, 250.0f});
        for (int e = 0; e < 2; ++e) {
            auto element = t.Make<CPositionsMinigameElement>("E" + std::to_string(e), tracks);
            std::vector<std::string> slots;
            for (int s = 0; s < 3; ++s)
                slots.push_back(Vec2ToString(vec2(50.0f + 100.0f * static_cast<float>(s), 50.0f + 100.0f * static_cast<float>(e))));
            SetLibraryTexts(element, "Slots", slots);
            SetLibraryField(element, "Starting position", e == 0 ? "0" : "2");
            SetLibraryField(element, "Final position", "1");
            element->SetWidth(20.0f);
            element->SetHeight(20.0f);
            AppendLibraryReference(positions, "Elements", element);
        }
        auto button = t.Placed<CWidget>("CheckButton", t.Scene(), {600.0f, 500.0f}, {50.0f, 50.0f});
        t.Refer(t.Make<CPositionMGCheckStateAction>("OnClick_Check", button), "Minigame", positions);
        t.WireRoom(positions);
    },
    {"Scene.Positions", "Scene.Positions.Tracks"},
    [](BoardPlayTest& t) {
        // Taken inside the element and pulled most of the way to the next slot.
        auto pull = [&t](const std::string& path, float dx) {
            return Kelvo::Test::SPlayStep{"pull " + path, [&t, path, dx] {
                                              const vec2 grip = t.Centre(path);
                                              t.MouseDrag(t.Line(grip, grip + vec2(dx, 0.0f), 10));
                                          }};
        };
        auto slots = [&t](const char* what, int first, int second) {
            return Kelvo::Test::SPlayStep{what, [&t, first, second] {
                                              EXPECT_EQ(t.At<CPositionsMinigameElement>("Scene.Positions.Tracks.E0")
                                                            ->GetStartingPosition(),
                                                        first);
                                              EXPECT_EQ(t.At<CPositionsMinigameElement>("Scene.Positions.Tracks.E1")
                                                            ->GetStartingPosition(),
                                                        second);
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.CheckButton"),
            {"a check off the final slots",
             [&t] {
                 EXPECT_FALSE(t.At<CPositionsMinigame>("Scene.Positions")->IsFinished());
                 EXPECT_EQ(t.At<CPositionsMinigameElement>("Scene.Positions.Tracks.E1")->GetTextureName(),
                           "near.png");
             }},
            pull("Scene.Positions.Tracks.E0", 80.0f),
            Kelvo::Test::Wait(150, "the first element glides"),
            slots("the first element moved", 1, 2),
            pull("Scene.Positions.Tracks.E1", -80.0f),
            Kelvo::Test::Wait(150, "the second element glides"),
            slots("the second element moved", 1, 1),
            BoardPlayTest::ClickStep(t, "Scene.CheckButton"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CPositionsMinigame>("Scene.Positions")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        for (const char* element : {"E0", "E1"}) {
            auto placed = t.At<CPositionsMinigameElement>(std::string("Scene.Positions.Tracks.") + element);
            EXPECT_EQ(placed->GetTextureName(), "right.png") << element;
            EXPECT_EQ(placed->GetPosition(), placed->GetSlot(1)) << element;
        }
    },
});

} // namespace
} // namespace Kelvo::test
