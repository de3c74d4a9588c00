#include "game/objects/FlickListener.h"
#include "core/engine/interface/MeskServices.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/WidgetInputTestSupport.h"
#include "widgets/input/WidgetsInputManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Names = std::vector<std::string>;

// The widget input manager, counting the listeners added and removed.
class CCountingWidgetsInput : public CWidgetsInputManager
{
public:
    void AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds) override
    {
        ++m_Added;
        m_Kinds = kinds;
        CWidgetsInputManager::AddListener(std::move(listener), kinds);
    }
    void RemoveListener(std::shared_ptr<CHierarchyObject> listener) override
    {
        ++m_Removed;
        CWidgetsInputManager::RemoveListener(std::move(listener));
    }

    int m_Added = 0;
    int m_Removed = 0;
    GestureKindSet m_Kinds;
};

SFlickGestureEventInfo Flick(const vec2& position, const vec2& movement)
{
    SFlickGestureEventInfo flick;
    flick.kind = GESTURE_FLICK;
    flick.state = GESTURE_REPORTED;
    flick.position = position;
    flick.velocity = movement;
    return flick;
}

class FlickListenerTest : public GameObjectsFixture
{
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        m_Input->widgets = m_Widgets;
        MeskServices().m_Input = m_Input;
        m_Listener = Make<CFlickListener>("Swipe", "CFlickListener");
        m_Listener->SetWidth(100.0f);
        m_Listener->SetHeight(100.0f);
        AddAction(m_Listener, "OnFlick", "Flicked");
    }
    void TearDown() override
    {
        MeskServices().m_Input.reset();
        GameObjectsFixture::TearDown();
    }
    bool Runs(const vec2& movement, const std::shared_ptr<CHierarchyObject>& taker = nullptr,
              const vec2& position = {50.0f, 50.0f})
    {
        SFlickGestureEventInfo flick = Flick(position, movement);
        m_Listener->OnGesture(taker, &flick);
        return !TakeJournal().empty();
    }
    void SetField(const std::string& field, const std::string& text)
    {
        ASSERT_TRUE(m_Listener->FindProperty(field, "")->SetText(text)) << field;
    }

    std::shared_ptr<CCountingWidgetsInput> m_Widgets = std::make_shared<CCountingWidgetsInput>();
    std::shared_ptr<FakeInput> m_Input = std::make_shared<FakeInput>();
    std::shared_ptr<CFlickListener> m_Listener;
};

TEST(FlickDirection, TheMainAxisOfTheMovementGivesTheDirection)
{
    struct SCase
    {
        vec2 movement;
        int32_t direction;
    };
    const SCase cases[] = {
        {{5.0f, 3.0f}, FLICK_POSITIVE_X},   {{-5.0f, 3.0f}, FLICK_NEGATIVE_X}, {{3.0f, 5.0f}, FLICK_POSITIVE_Y},
        {{2.0f, -7.0f}, FLICK_NEGATIVE_Y},  {{5.0f, 5.0f}, FLICK_ANY},        {{-4.0f, 4.0f}, FLICK_ANY},
        {{0.0f, 0.0f}, FLICK_ANY},          {{0.0f, -0.5f}, FLICK_NEGATIVE_Y},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(GetFlickDirection(c.movement), c.direction) << c.movement.x << "," << c.movement.y;
}

TEST_F(FlickListenerTest, ADirectionTakesOnlyFlicksMostlyAlongIt)
{
    SetField("Direction", "1");
    EXPECT_TRUE(Runs({5.0f, 3.0f}));
    EXPECT_FALSE(Runs({5.0f, 5.0f}));
    EXPECT_FALSE(Runs({3.0f, 5.0f}));
    EXPECT_FALSE(Runs({-5.0f, 3.0f}));
    SetField("Direction", "4");
    EXPECT_TRUE(Runs({5.0f, 5.0f}));
    EXPECT_TRUE(Runs({0.0f, 0.0f}));
}

TEST_F(FlickListenerTest, FlicksAWidgetTookOrOutsideTheAreaOrOfAnotherKindAreIgnored)
{
    auto button = Make<CWidget>("Button", "CWidget");
    EXPECT_FALSE(Runs({5.0f, 0.0f}, button));
    EXPECT_FALSE(Runs({5.0f, 0.0f}, nullptr, {150.0f, 50.0f}));
    SGestureEventInfo tap;
    tap.kind = GESTURE_TAP;
    tap.state = GESTURE_REPORTED;
    tap.position = {50.0f, 50.0f};
    m_Listener->OnGesture(nullptr, &tap);
    EXPECT_TRUE(TakeJournal().empty());
    m_Listener->SetVisible(false);
    EXPECT_FALSE(Runs({5.0f, 0.0f}));
}

TEST_F(FlickListenerTest, ThroughTheInputManagerAFlickOverAWidgetThatTakesFlicksIsNotTheListeners)
{
    m_Widgets->SetInputRoot(m_Map);
    m_Map->Activate();
    m_Listener->Update(0.0f);
    ASSERT_TRUE(m_Listener->IsRegistered());

    SFlickGestureEventInfo flick = Flick({50.0f, 50.0f}, {9.0f, 0.0f});
    m_Widgets->BeginPointer({50.0f, 50.0f}, false);
    m_Widgets->OnGestureOther(POINTER_KEY_TOUCH, &flick);
    m_Widgets->EndPointer(POINTER_KEY_TOUCH);
    EXPECT_EQ(TakeJournal(), (Names{"Flicked"}));

    auto taker = Make<CRecordingWidget>("Taker", "CRecordingWidget");
    taker->SetWidth(100.0f);
    taker->SetHeight(100.0f);
    taker->m_Expected = {GESTURE_FLICK};
    m_Widgets->BeginPointer({50.0f, 50.0f}, false);
    m_Widgets->OnGestureOther(POINTER_KEY_TOUCH, &flick);
    m_Widgets->EndPointer(POINTER_KEY_TOUCH);
    EXPECT_TRUE(TakeJournal().empty());
    m_Map->Deactivate();
}

TEST_F(FlickListenerTest, DialogsAndTheNoInputFlagSwitchItOffOnlyWhenAsked)
{
    auto dialog = Make<CWidget>("Dialog", "CWidget");
    m_Map->PushModal(dialog, 0.0f);
    EXPECT_TRUE(Runs({5.0f, 0.0f}));
    SetField("Blocked By Dialogs", "1");
    EXPECT_FALSE(Runs({5.0f, 0.0f}));
    m_Map->RemoveModal(dialog);
    EXPECT_TRUE(Runs({5.0f, 0.0f}));

    m_Listener->SetNoInput(true);
    EXPECT_TRUE(Runs({5.0f, 0.0f})) << "without \"Input Active\" the flag does not matter";
    SetField("Input Active", "1");
    EXPECT_FALSE(Runs({5.0f, 0.0f}));
    m_Listener->SetNoInput(false);
    EXPECT_TRUE(Runs({5.0f, 0.0f}));
}

// ---- listening ----

TEST_F(FlickListenerTest, AListenerRegistersTheFrameAfterItIsShownAndLeavesAtOnceWhenHidden)
{
    m_Map->Activate();
    EXPECT_FALSE(m_Listener->IsRegistered()) << "entering only asks";
    m_Listener->Update(0.0f);
    EXPECT_TRUE(m_Listener->IsRegistered());
    EXPECT_EQ(m_Widgets->m_Kinds, (GestureKindSet{GESTURE_FLICK}));
    m_Listener->Update(0.0f);
    EXPECT_EQ(m_Widgets->m_Added, 1);

    m_Listener->Hide();
    EXPECT_FALSE(m_Listener->IsRegistered());
    EXPECT_EQ(m_Widgets->m_Removed, 1);
    m_Listener->Update(0.0f);
    EXPECT_FALSE(m_Listener->IsRegistered());

    m_Listener->ShowDirect();
    EXPECT_FALSE(m_Listener->IsRegistered());
    m_Listener->Update(0.0f);
    EXPECT_TRUE(m_Listener->IsRegistered());

    m_Map->Deactivate();
    EXPECT_FALSE(m_Listener->IsRegistered());
    EXPECT_EQ(m_Widgets->m_Removed, 2);
}

TEST_F(FlickListenerTest, ShownAndHiddenWithinAFrameItNeverRegisters)
{
    m_Listener->SetVisible(false);
    m_Listener->ShowDirect();
    m_Listener->Hide();
    m_Listener->Update(0.0f);
    EXPECT_FALSE(m_Listener->IsRegistered());
    EXPECT_EQ(m_Widgets->m_Added, 0);
}

TEST_F(FlickListenerTest, AListenerThatGoesLeavesTheInputManager)
{
    m_Listener->RequestListening(false);
    ASSERT_TRUE(m_Listener->IsRegistered());
    m_Map->RemoveObject(m_Listener);
    EXPECT_FALSE(m_Listener->IsRegistered());
    EXPECT_EQ(m_Widgets->m_Removed, 1);
}

TEST_F(FlickListenerTest, InAMapOpenedByTheToolsItNeverRegisters)
{
    std::shared_ptr<CHierarchy> tools = CHierarchy::Create(true);
    auto listener = std::dynamic_pointer_cast<CFlickListener>(tools->CreateObjectEx("Swipe", "CFlickListener", nullptr));
    ASSERT_TRUE(listener);
    listener->RequestListening(false);
    listener->ShowDirect();
    listener->Update(0.0f);
    EXPECT_FALSE(listener->IsRegistered());
    EXPECT_TRUE(listener->WantsListening());
    EXPECT_EQ(m_Widgets->m_Added, 0);
    tools->Clear();
}

} // namespace
} // namespace Kelvo::test
