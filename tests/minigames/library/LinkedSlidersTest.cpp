// Linked sliders: dragging along tracks, moves passed to linked and
// reverse-linked sliders, position events, the win at a drop, reset, skip
// and the editor overlay.
#include "minigames/library/minigames1/LinkedSlidersMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/input/Cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// Pointer positions pass through the parent's transform: a few float
// roundings apart from the exact point.
void ExpectAt(const std::shared_ptr<CLinkedSlider>& slider, const vec2& expected)
{
    EXPECT_NEAR(slider->GetPosition().x, expected.x, 1e-3f) << slider->GetName();
    EXPECT_NEAR(slider->GetPosition().y, expected.y, 1e-3f) << slider->GetName();
}

// Sliders on vertical 100-pixel tracks side by side, starting at the top,
// correct at the bottom.
class LinkedSliders : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Sliders = Make<CLinkedSlidersMinigame>("Sliders", m_Scene);
        m_A = MakeSlider("A", 0.0f);
        m_B = MakeSlider("B", 50.0f);
        AppendLibraryReference(m_A, "Linked Sliders", m_B);
    }

    std::shared_ptr<CLinkedSlider> MakeSlider(const std::string& name, float x)
    {
        auto slider = Make<CLinkedSlider>(name, m_Sliders);
        SetLibraryField(slider, "Top Position", FormatPoint(x, 0.0f));
        SetLibraryField(slider, "Bottom Position", FormatPoint(x, 100.0f));
        ListActions(slider, {"OnCorrectPosition", "OnIncorrectPosition", "OnSliderPickedUp", "OnSliderDropped"});
        return slider;
    }
    static std::string FormatPoint(float x, float y) { return std::to_string(x) + ":" + std::to_string(y); }

    void Start()
    {
        m_Sliders->StartMinigame();
        ASSERT_TRUE(m_Sliders->IsActive());
        TakeMinigameLog();
    }
    // Picks the slider up where it stands and drags it by the offset, in steps.
    void DragBy(const std::shared_ptr<CLinkedSlider>& slider, vec2 offset, int steps = 1)
    {
        const vec2 from = slider->GetGlobalPosition();
        SDragGestureEventInfo info;
        info.position = from;
        slider->HandleDragStart(info);
        slider->HandleDragUpdate(info);
        for (int i = 1; i <= steps; ++i) {
            info.position = from + offset * (static_cast<float>(i) / static_cast<float>(steps));
            slider->HandleDragUpdate(info);
        }
    }
    void Drop(const std::shared_ptr<CLinkedSlider>& slider)
    {
        SDragGestureEventInfo info;
        slider->HandleDragEnd(info);
    }

    std::shared_ptr<CLinkedSlidersMinigame> m_Sliders;
    std::shared_ptr<CLinkedSlider> m_A;
    std::shared_ptr<CLinkedSlider> m_B;
};

TEST_F(LinkedSliders, DraggingAToItsBottomMovesBAlongAndTheDropWinsBeforeItsEvent)
{
    Start();
    ExpectAt(m_A, vec2(0.0f, 0.0f));
    ExpectAt(m_B, vec2(50.0f, 0.0f));
    WatchTriggers(m_Sliders);
    DragBy(m_A, vec2(0.0f, 100.0f));
    ExpectAt(m_A, vec2(0.0f, 100.0f));
    ExpectAt(m_B, vec2(50.0f, 100.0f));
    EXPECT_FALSE(m_Sliders->IsFinished()) << "only a drop can win";
    Drop(m_A);
    EXPECT_TRUE(m_Sliders->IsFinished());
    const Log log = TakeMinigameLog();
    const auto won = std::find(log.begin(), log.end(), "Minigame finished");
    const auto dropped = std::find(log.begin(), log.end(), "OnSliderDropped");
    ASSERT_NE(won, log.end());
    ASSERT_NE(dropped, log.end());
    EXPECT_LT(won, dropped);
}

TEST_F(LinkedSliders, LinkedSlidersFollowAndReverseLinkedOnesGoTheOtherWayClampedAtTheirEnds)
{
    auto reverse = MakeSlider("Reverse", 100.0f);
    SetLibraryField(reverse, "Start Percentage", "0.5");
    auto endStop = MakeSlider("EndStop", 150.0f);
    SetLibraryField(endStop, "Start Percentage", "1");
    auto topStop = MakeSlider("TopStop", 200.0f);
    AppendLibraryReference(m_A, "Reverse Linked Sliders", reverse);
    AppendLibraryReference(m_A, "Linked Sliders", endStop);
    AppendLibraryReference(m_A, "Reverse Linked Sliders", topStop);
    Start();

    DragBy(m_A, vec2(0.0f, 30.0f));
    ExpectAt(m_A, vec2(0.0f, 30.0f));
    ExpectAt(m_B, vec2(50.0f, 30.0f));
    ExpectAt(reverse, vec2(100.0f, 20.0f));
    ExpectAt(endStop, vec2(150.0f, 100.0f));
    ExpectAt(topStop, vec2(200.0f, 0.0f));

    // Back up by 10: each list the other way.
    SDragGestureEventInfo info;
    info.position = vec2(0.0f, 20.0f);
    m_A->HandleDragUpdate(info);
    ExpectAt(m_A, vec2(0.0f, 20.0f));
    ExpectAt(m_B, vec2(50.0f, 20.0f));
    ExpectAt(reverse, vec2(100.0f, 30.0f));
    ExpectAt(topStop, vec2(200.0f, 10.0f));
}

TEST_F(LinkedSliders, AMoveReachesOnlyTheDraggedSlidersOwnLists)
{
    auto further = MakeSlider("Further", 100.0f);
    AppendLibraryReference(m_B, "Linked Sliders", further);
    Start();
    DragBy(m_A, vec2(0.0f, 40.0f));
    ExpectAt(m_B, vec2(50.0f, 40.0f));
    ExpectAt(further, vec2(100.0f, 0.0f));
}

TEST_F(LinkedSliders, ADragPastAnEndStopsThereAndOffTrackPointsLandOnTheTrack)
{
    Start();
    DragBy(m_A, vec2(35.0f, 180.0f));
    ExpectAt(m_A, vec2(0.0f, 100.0f));
    SDragGestureEventInfo info;
    info.position = vec2(-20.0f, -50.0f);
    m_A->HandleDragUpdate(info);
    ExpectAt(m_A, vec2(0.0f, 0.0f));
}

TEST_F(LinkedSliders, ADistanceEqualToTheToleranceCountsAsCorrect)
{
    struct SCase
    {
        const char* start;
        bool correct;
    };
    SetLibraryField(m_A, "Tolerance in pixels", "25");
    for (const SCase& c : {SCase{"0.75", true}, SCase{"0.5", false}, SCase{"1.25", true}, SCase{"1.5", false}}) {
        SetLibraryField(m_A, "Start Percentage", c.start);
        m_A->PlaceAtStart();
        EXPECT_EQ(m_A->IsInCorrectPosition(), c.correct) << c.start;
    }
}

TEST_F(LinkedSliders, PositionEventsComeOnceOnEnteringAndOnceOnLeaving)
{
    SetLibraryField(m_A, "Tolerance in pixels", "20");
    SetLibraryField(m_B, "Tolerance in pixels", "0");
    Start();
    DragBy(m_A, vec2(0.0f, 95.0f), 8);
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnSliderPickedUp", "OnCorrectPosition"}));
    TakeMinigameLog();
    SDragGestureEventInfo info;
    for (float y : {90.0f, 40.0f, 30.0f}) {
        info.position = vec2(0.0f, y);
        m_A->HandleDragUpdate(info);
    }
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnIncorrectPosition"}));
}

TEST_F(LinkedSliders, WhileOneSliderIsHeldAnotherCannotBePickedUp)
{
    Start();
    DragBy(m_A, vec2(0.0f, 10.0f));
    EXPECT_FALSE(m_Sliders->CanPickUp());
    TakeMinigameLog();
    DragBy(m_B, vec2(0.0f, 60.0f));
    ExpectAt(m_B, vec2(50.0f, 10.0f)); // moved by A's link only
    EXPECT_FALSE(m_B->IsDragging());
    Drop(m_B);
    EXPECT_TRUE(MinigameLogOf("OnSlider").empty());
    EXPECT_FALSE(m_Sliders->CanPickUp());

    Drop(m_A);
    EXPECT_TRUE(m_Sliders->CanPickUp());
    DragBy(m_B, vec2(0.0f, 20.0f));
    ExpectAt(m_B, vec2(50.0f, 30.0f));
}

TEST_F(LinkedSliders, ADropAfterTheMinigameStoppedStillReleasesTheHold)
{
    Start();
    DragBy(m_A, vec2(0.0f, 10.0f));
    m_Sliders->StopMinigame();
    TakeMinigameLog();
    Drop(m_A);
    EXPECT_TRUE(MinigameLogOf("OnSlider").empty()) << "no drop event while stopped";
    m_Sliders->StartMinigame();
    DragBy(m_B, vec2(0.0f, 20.0f));
    EXPECT_TRUE(m_B->IsDragging()) << "a slider can be picked up again";
}

TEST_F(LinkedSliders, ResetRestoresTheStartPointsAndSkipPlacesTheCorrectOnes)
{
    SetLibraryField(m_B, "Start Percentage", "0.25");
    SetLibraryField(m_B, "Correct Percentage", "0.75");
    Start();
    DragBy(m_A, vec2(0.0f, 40.0f));
    Drop(m_A);
    m_Sliders->ResetSliders();
    ExpectAt(m_A, vec2(0.0f, 0.0f));
    ExpectAt(m_B, vec2(50.0f, 25.0f));

    m_Sliders->SkipMinigame();
    EXPECT_TRUE(m_Sliders->IsFinished());
    ExpectAt(m_A, vec2(0.0f, 100.0f));
    ExpectAt(m_B, vec2(50.0f, 75.0f));
}

TEST_F(LinkedSliders, ARestoredGameKeepsTheStoredPositions)
{
    SetLibraryField(m_Sliders, "loadedfromsave", "1");
    m_A->SetPosition(vec2(0.0f, 64.0f));
    Start();
    ExpectAt(m_A, vec2(0.0f, 64.0f));
}

TEST_F(LinkedSliders, ASliderTakesOnlyDragsAndAsksForItsCursor)
{
    GestureKindSet kinds;
    m_A->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_DRAG}));

    SetLibraryField(m_A, "Cursor", "2");
    m_A->OnMouseEnter(nullptr, vec2());
    m_A->OnMouseLeave(nullptr, vec2());
    EXPECT_EQ(MinigameLogOf("cursor"), (Log{"cursor 8 " + CursorNameById(2), "cursor 8 cleared"}));
}

TEST_F(LinkedSliders, AnEditorMapShowsTheTrackEndsTheCorrectPointTheStartAndTheTolerance)
{
    auto lines = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = lines;
    m_A->PrepareRender();
    EXPECT_TRUE(lines->m_Lines.empty()) << "a playing map shows nothing";

    auto editor = CHierarchy::Create(true);
    m_OtherMaps.push_back(editor);
    auto slider = std::dynamic_pointer_cast<CLinkedSlider>(
        editor->CreateObject("Edited", CLinkedSlider::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(slider);
    SetLibraryField(slider, "Bottom Position", FormatPoint(0.0f, 100.0f));
    SetLibraryField(slider, "Correct Percentage", "0.5");
    SetLibraryField(slider, "Tolerance in pixels", "10");
    slider->PrepareRender();
    MeskServices().m_Renderer.reset();

    ASSERT_EQ(lines->m_Lines.size(), 10u);
    const color green{0, 1, 0, 1}, blue{0, 0, 1, 1}, red{1, 0, 0, 1};
    const color expectedColours[] = {green, green, green, green, blue, blue, red, red, blue, blue};
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(lines->m_Lines[i].colour, expectedColours[i]) << i;
    EXPECT_EQ(lines->m_Lines[4].from, vec2(5.0f, 55.0f));
    EXPECT_EQ(lines->m_Lines[4].to, vec2(-5.0f, 45.0f));
    EXPECT_FLOAT_EQ(lines->m_Lines[8].to.y, 60.0f);
    EXPECT_FLOAT_EQ(lines->m_Lines[9].to.y, 40.0f);
    EXPECT_EQ(lines->m_Lines[9].from, vec2(0.0f, 50.0f));
}

// Two sliders on 200-pixel tracks; dragging the first down pushes the
// second up. Setting the second first is undone by the first's drag, so the
// first drop wins nothing; the second set again wins. Each slider follows
// the pointer exactly, wherever it was taken.
const bool kLinkedSlidersPlayed = AddBoardPlay({
    "LinkedSliders",
    [](BoardPlayTest& t) {
        auto sliders = t.Make<CLinkedSlidersMinigame>("Sliders", t.Scene());
        sliders->SetPosition({200.0f, 100.0f});
        sliders->SetWidth(300.0f);
        sliders->SetHeight(400.0f);
        auto tracks = t.Make<CWidget>("Tracks", sliders);
        tracks->SetPosition({50.0f, 50.0f});
        tracks->SetWidth(200.0f);
        tracks->SetHeight(300.0f);
        std::shared_ptr<CLinkedSlider> made[2];
        for (int i = 0; i < 2; ++i) {
            const float x = 100.0f * static_cast<float>(i);
            auto slider = t.Make<CLinkedSlider>(i == 0 ? "A" : "B", tracks);
            slider->SetWidth(40.0f);
            slider->SetHeight(40.0f);
            SetLibraryField(slider, "Top Position", std::to_string(x) + ":0");
            SetLibraryField(slider, "Bottom Position", std::to_string(x) + ":200");
            SetLibraryField(slider, "Correct Percentage", i == 0 ? "1" : "0.5");
            SetLibraryField(slider, "Tolerance in pixels", "4");
            t.ListActions(slider, {"OnCorrectPosition", "OnIncorrectPosition"});
            made[i] = slider;
        }
        AppendLibraryReference(made[0], "Reverse Linked Sliders", made[1]);
        t.ListActions(sliders, {"OnFinished"});
        t.WireRoom(sliders);
    },
    {"Scene.Sliders", "Scene.Sliders.Tracks", "Scene.Sliders.Tracks.B"},
    [](BoardPlayTest& t) {
        auto down = [&t](const std::string& path, float by) {
            return Kelvo::Test::SPlayStep{"drag " + path + " down by " + std::to_string(by), [&t, path, by] {
                                              const vec2 from = t.Point(path, {0.3f, 0.6f});
                                              t.MouseDrag(t.Line(from, from + vec2(0.0f, by), 10));
                                          }};
        };
        auto at = [&t](const char* what, float a, float b) {
            return Kelvo::Test::SPlayStep{what, [&t, a, b] {
                                              EXPECT_NEAR(t.At<CLinkedSlider>("Scene.Sliders.Tracks.A")->GetPosition().y,
                                                          a, 0.5f);
                                              EXPECT_NEAR(t.At<CLinkedSlider>("Scene.Sliders.Tracks.B")->GetPosition().y,
                                                          b, 0.5f);
                                              EXPECT_FALSE(t.At<CLinkedSlidersMinigame>("Scene.Sliders")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            down("Scene.Sliders.Tracks.B", 100.0f),
            at("the second set first", 0.0f, 100.0f),
            down("Scene.Sliders.Tracks.A", 150.0f),
            at("the first pushes it back", 150.0f, 0.0f),
            down("Scene.Sliders.Tracks.A", 50.0f),
            down("Scene.Sliders.Tracks.B", 100.0f),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_NEAR(t.At<CLinkedSlider>("Scene.Sliders.Tracks.A")->GetPosition().y, 200.0f, 0.5f);
        EXPECT_NEAR(t.At<CLinkedSlider>("Scene.Sliders.Tracks.B")->GetPosition().y, 100.0f, 0.5f);
        EXPECT_TRUE(t.At<CLinkedSlidersMinigame>("Scene.Sliders")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        // The second came right, went wrong, and came right again; the first
        // came right once.
        EXPECT_EQ(MinigameLogOf("OnCorrectPosition").size(), 3u);
        EXPECT_EQ(MinigameLogOf("OnIncorrectPosition").size(), 1u);
    },
});

} // namespace
} // namespace Kelvo::test
