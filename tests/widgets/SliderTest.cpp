#include "widgets/Slider.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "tests/widgets/CountingAction.h"
#include "tests/widgets/FieldText.h"
#include "tests/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo {
namespace {

constexpr vec2 kSliderAt{100.0f, 50.0f};
constexpr float kTrack = 300.0f;
constexpr float kKnobHeight = 20.0f;

class SliderTest : public test::CWidgetFixture
{
protected:
    void SetUp() override
    {
        CWidgetFixture::SetUp();
        m_Slider = Make<CSlider>("Slider", "CSlider");
        ASSERT_NE(m_Slider, nullptr);
        m_Slider->SetPosition(kSliderAt);
        m_Slider->SetWidth(40.0f);
        m_Slider->SetHeight(kTrack);
        m_Knob = Make<CSliderElement>("Knob", "CSliderElement", m_Slider);
        ASSERT_NE(m_Knob, nullptr);
        m_Knob->SetWidth(40.0f);
        m_Knob->SetHeight(kKnobHeight);
        m_Arrived = test::AddCountingAction(m_Slider, "OnSliderValueChanged");
        ASSERT_TRUE(m_Arrived);
        SetText("Set sound", "click");
        std::shared_ptr<IProperty> panel = m_Slider->FindProperty("Slider panel", "");
        ASSERT_TRUE(panel);
        panel->SetId(m_Knob->GetGUID());
        m_Slider->OnLoad();
    }
    void SetText(const std::string& name, const std::string& text) { test::SetFieldText(*m_Slider, name, text); }
    // A point of the track at a local height, globally.
    vec2 At(float y) { return m_Slider->LocalToGlobal({10.0f, y}, true); }
    SDragGestureEventInfo Gesture(float y)
    {
        SDragGestureEventInfo info;
        info.position = At(y);
        return info;
    }
    // Grabs the knob where it rests and drops it at a height, through the knob's own events.
    void DragKnobTo(float y, bool cancel = false)
    {
        SDragGestureEventInfo start = Gesture(m_Knob->GetPosition().y + kKnobHeight * 0.5f);
        m_Knob->HandleDragStart(start);
        SDragGestureEventInfo move = Gesture(y);
        m_Knob->HandleDragUpdate(move);
        if (cancel)
            m_Knob->HandleDragCancel(move);
        else
            m_Knob->HandleDragEnd(move);
    }
    void Glide()
    {
        for (int frame = 0; frame < 200; ++frame)
            m_Slider->Update(0.05f);
    }

    std::shared_ptr<CSlider> m_Slider;
    std::shared_ptr<CSliderElement> m_Knob;
    std::shared_ptr<test::CCountingAction> m_Arrived;
};

TEST_F(SliderTest, StopsSpreadEvenlyFromTopToBottom)
{
    struct Case
    {
        int32_t count;
        int32_t state;
        float fraction;
    };
    for (const Case& c : {Case{3, 0, 0.0f}, Case{3, 1, 0.5f}, Case{3, 2, 1.0f}, Case{3, 3, 1.0f}, Case{3, -1, 0.0f},
                          Case{5, 3, 0.75f}, Case{1, 0, 0.0f}, Case{0, 0, 1.0f}}) {
        SetText("States count", std::to_string(c.count));
        EXPECT_FLOAT_EQ(m_Slider->GetStateFraction(c.state), c.fraction) << c.count << " " << c.state;
    }
}

TEST_F(SliderTest, ADropGlidesToTheNearestStopAndRunsTheEventOnceOnArrival)
{
    DragKnobTo(0.6f * kTrack);
    EXPECT_EQ(m_Slider->GetCurrentState(), 1);
    EXPECT_FLOAT_EQ(m_Slider->GetKnobPosition(), 0.6f);
    EXPECT_NEAR(m_Slider->GetRemaining(), 0.1f, 1e-5f);
    EXPECT_FALSE(m_Slider->IsDragging());

    // 1.2 track lengths per second: 0.06 per 50 ms frame.
    m_Slider->Update(0.05f);
    EXPECT_NEAR(m_Slider->GetKnobPosition(), 0.54f, 1e-5f);
    EXPECT_NEAR(m_Knob->GetPosition().y, 0.54f * kTrack, 1e-3f);
    EXPECT_EQ(m_Arrived->m_Fired, 0);
    EXPECT_TRUE(m_Sounds->m_Played.empty());

    m_Slider->Update(0.05f);
    EXPECT_FLOAT_EQ(m_Slider->GetKnobPosition(), 0.5f);
    EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, 0.5f * kTrack);
    EXPECT_EQ(m_Arrived->m_Fired, 1);
    EXPECT_EQ(m_Sounds->m_Played, std::vector<std::string>{"click"});

    Glide();
    EXPECT_EQ(m_Arrived->m_Fired, 1);
    EXPECT_EQ(m_Sounds->m_Played.size(), 1u);
}

TEST_F(SliderTest, DropsSettleOnTheNearestStopWithTiesGoingUp)
{
    struct Case
    {
        float y;
        int32_t state;
    };
    for (const Case& c : {Case{0.6f * kTrack, 1}, Case{0.7f * kTrack, 1}, Case{0.75f * kTrack, 1},
                          Case{0.2f * kTrack, 0}, Case{0.25f * kTrack, 0}, Case{0.8f * kTrack, 2},
                          Case{-30.0f, 0}, Case{kTrack + 30.0f, 2}}) {
        for (bool cancel : {false, true}) {
            SCOPED_TRACE(testing::Message() << "y " << c.y << (cancel ? " cancelled" : ""));
            DragKnobTo(c.y, cancel);
            EXPECT_EQ(m_Slider->GetCurrentState(), c.state);
            Glide();
            EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, m_Slider->GetStateFraction(c.state) * kTrack);
        }
    }
}

TEST_F(SliderTest, ADropOutsideTheTrackCountsAsJustInside)
{
    DragKnobTo(-30.0f);
    EXPECT_FLOAT_EQ(m_Slider->GetKnobPosition(), 0.01f);
    EXPECT_EQ(m_Slider->GetCurrentState(), 0);
    m_Slider->Update(0.05f);
    // Arriving from just inside still counts as an arrival.
    EXPECT_EQ(m_Arrived->m_Fired, 1);
}

TEST_F(SliderTest, TheKnobFollowsTheDragWithinTheTrack)
{
    SDragGestureEventInfo start = Gesture(kKnobHeight * 0.5f);
    m_Knob->HandleDragStart(start);
    EXPECT_TRUE(m_Slider->IsDragging());
    for (auto [y, expected] : {std::pair{120.0f, 120.0f}, {-50.0f, 0.0f}, {400.0f, kTrack}}) {
        SDragGestureEventInfo move = Gesture(y);
        m_Knob->HandleDragUpdate(move);
        EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, expected);
        EXPECT_FLOAT_EQ(m_Knob->GetPosition().x, 0.0f);
    }
}

TEST_F(SliderTest, ADragThatMissesTheKnobMovesNothing)
{
    SDragGestureEventInfo start = Gesture(200.0f);
    m_Slider->HandleDragStart(start);
    EXPECT_FALSE(m_Slider->IsDragging());
    SDragGestureEventInfo end = Gesture(200.0f);
    m_Slider->HandleDragUpdate(end);
    m_Slider->HandleDragEnd(end);
    EXPECT_EQ(m_Slider->GetCurrentState(), 0);
    EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, 0.0f);
}

TEST_F(SliderTest, ADragOnTheTrackOverTheKnobMovesItLikeOneOnTheKnob)
{
    SDragGestureEventInfo start = Gesture(kKnobHeight * 0.5f);
    m_Slider->HandleDragStart(start);
    SDragGestureEventInfo end = Gesture(0.9f * kTrack);
    m_Slider->HandleDragEnd(end);
    EXPECT_EQ(m_Slider->GetCurrentState(), 2);
}

TEST_F(SliderTest, TrackClicksPickTheStopOfTheClickedSection)
{
    struct Case
    {
        float y;
        int32_t state;
    };
    for (const Case& c : {Case{50.0f, 0}, Case{150.0f, 1}, Case{250.0f, 2}, Case{kTrack, 2}, Case{-10.0f, 0},
                          Case{kTrack + 10.0f, 2}}) {
        SCOPED_TRACE(c.y);
        const int32_t before = m_Slider->GetCurrentState();
        m_Slider->OnClick(0, At(c.y));
        EXPECT_EQ(m_Slider->GetCurrentState(), c.state);
        // The knob leaves from its last stop.
        EXPECT_FLOAT_EQ(m_Slider->GetKnobPosition(), m_Slider->GetStateFraction(before));
        Glide();
        EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, m_Slider->GetStateFraction(c.state) * kTrack);
    }
}

TEST_F(SliderTest, AClickGlidesDownAndRunsTheEventOnArrival)
{
    m_Slider->OnClick(3, At(250.0f));
    m_Slider->Update(0.5f);
    EXPECT_NEAR(m_Knob->GetPosition().y, 0.6f * kTrack, 1e-3f);
    EXPECT_EQ(m_Arrived->m_Fired, 0);
    m_Slider->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, kTrack);
    EXPECT_EQ(m_Arrived->m_Fired, 1);
}

TEST_F(SliderTest, ClicksAndDragsWaitUntilTheKnobRests)
{
    m_Slider->OnClick(0, At(250.0f));
    m_Slider->Update(0.05f);
    m_Slider->OnClick(0, At(50.0f));
    EXPECT_EQ(m_Slider->GetCurrentState(), 2);
    SDragGestureEventInfo start = Gesture(m_Knob->GetPosition().y + 5.0f);
    m_Knob->HandleDragStart(start);
    EXPECT_FALSE(m_Slider->IsDragging());
    Glide();
    EXPECT_EQ(m_Arrived->m_Fired, 1);
}

TEST_F(SliderTest, AStateSetFromOutsideJumpsWithoutTheEvent)
{
    SetText("Current state", "2");
    m_Slider->Update(0.01f);
    EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, kTrack);
    Glide();
    EXPECT_EQ(m_Arrived->m_Fired, 0);
    EXPECT_TRUE(m_Sounds->m_Played.empty());
    // Out of range, it goes to the nearer end.
    SetText("Current state", "-4");
    m_Slider->Update(0.01f);
    EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, 0.0f);
}

TEST_F(SliderTest, SinePathsSwingTheKnobSideways)
{
    SetText("Slider radius", "20");
    struct Case
    {
        int32_t type;
        float fraction;
        float x;
    };
    for (const Case& c : {Case{0, 0.5f, 0.0f}, Case{1, 0.5f, 20.0f}, Case{1, 0.0f, 0.0f}, Case{1, 1.0f, 0.0f},
                          Case{2, 0.5f, 0.0f}, Case{2, 0.25f, 20.0f}, Case{2, 0.75f, -20.0f}, Case{7, 0.5f, 0.0f}}) {
        SetText("Slider type", std::to_string(c.type));
        const vec2 offset = m_Slider->GetElementOffset(c.fraction);
        EXPECT_NEAR(offset.x, c.x, 1e-4f) << c.type << " " << c.fraction;
        EXPECT_FLOAT_EQ(offset.y, c.type == 7 ? 0.0f : c.fraction);
    }
    SetText("Slider type", "1");
    SetText("Current state", "1");
    m_Slider->Update(0.01f);
    EXPECT_NEAR(m_Knob->GetPosition().x, 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, 0.5f * kTrack);
}

TEST_F(SliderTest, LoadingPlacesTheKnobAtTheCurrentState)
{
    SetText("Current state", "1");
    m_Slider->OnLoad();
    EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, 0.5f * kTrack);
    // Already applied: the next frame neither jumps nor glides.
    m_Slider->Update(0.05f);
    EXPECT_EQ(m_Arrived->m_Fired, 0);
}

TEST_F(SliderTest, WithoutAKnobClicksStillChangeTheStateAndRunTheEvent)
{
    m_Slider->FindProperty("Slider panel", "")->SetId(MESK_GUID{});
    m_Slider->OnClick(0, At(150.0f));
    Glide();
    EXPECT_EQ(m_Slider->GetCurrentState(), 1);
    EXPECT_EQ(m_Arrived->m_Fired, 1);
}

TEST_F(SliderTest, OneStopNeverGlides)
{
    SetText("States count", "1");
    m_Slider->OnClick(0, At(250.0f));
    EXPECT_EQ(m_Slider->GetCurrentState(), 0);
    Glide();
    EXPECT_EQ(m_Arrived->m_Fired, 0);
}

TEST_F(SliderTest, BothTakeDragsAndTaps)
{
    for (const std::shared_ptr<CWidget>& widget : {std::shared_ptr<CWidget>(m_Slider), std::shared_ptr<CWidget>(m_Knob)}) {
        GestureKindSet kinds;
        widget->GetExpectedGestures(kinds);
        EXPECT_TRUE(kinds.count(GESTURE_DRAG));
        EXPECT_TRUE(kinds.count(GESTURE_TAP));
    }
}

// A drop finds its stop from where it lands, so any stored count of stops
// settles at once (one of 2^31 - 1 made the drop try every stop in turn),
// the nearest one with ties going up.
TEST_F(SliderTest, ADropFindsItsStopAtOnceWhateverTheCountOfStops)
{
    struct Case
    {
        const char* count;
        float y;
        int32_t state;
    };
    for (const Case& c : {Case{"3", 0.5f * kTrack, 1}, Case{"1001", 0.5f * kTrack, 500},
                          Case{"1001", 0.3f * kTrack, 300}, Case{"1001", 0.7f * kTrack, 700},
                          Case{"2147483647", 0.5f * kTrack, 1073741823}, Case{"2147483647", 0.25f * kTrack, 536870911},
                          Case{"2147483647", 0.75f * kTrack, 1610612734}}) {
        SCOPED_TRACE(testing::Message() << c.count << " stops, y " << c.y);
        SetText("States count", c.count);
        DragKnobTo(c.y);
        EXPECT_EQ(m_Slider->GetCurrentState(), c.state);
        Glide();
        EXPECT_FLOAT_EQ(m_Knob->GetPosition().y, m_Slider->GetStateFraction(c.state) * kTrack);
    }
}

} // namespace
} // namespace Kelvo
