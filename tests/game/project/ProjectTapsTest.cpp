// Taps handled by the project: the run of missed taps that ends in the
// location switchers' touch highlights, and the tap-settings node that
// registers with its project. The taps are a finger's on a touch screen,
// through the real input service's queue and the widget input manager.
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/project/SettingsNodes.h"
#include "platform/input/IInput.h"
#include "platform/input/InputHooks.h"
#include "tests/game/project/ProjectDialogTestSupport.h"
#include "tests/support/QueuedPointer.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace Kelvo::Test {
namespace {

// A touch screen of the reference size.
class CTouchScreen : public test::FakeSource
{
public:
    CTouchScreen() { clientSize = {1024.0f, 768.0f}; }
    int32_t GetCapabilities() override { return INPUT_CAPABILITY_TOUCH; }
};

// The kitchen holds a location switcher (100..200, 100..200) and a shelf
// (500..600, 100..200); the content's HUD gives the switchers' touch hint
// and holds the inventory bar's slide area (0..100, 700..800).
class ProjectTaps : public ProjectDialogTest
{
protected:
    void SetUp() override
    {
        ProjectDialogTest::SetUp();
        WriteBuiltMap("hud.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            std::shared_ptr<CHierarchyObject> hud = map.CreateObjectEx("HUDScene", "CHUD", root);
            std::shared_ptr<CHierarchyObject> hint = map.CreateObjectEx("TouchHint", "CScenario", hud);
            std::shared_ptr<CHierarchyObject> track = map.CreateObjectEx("Glow", "CTrack", hint);
            ASSERT_TRUE(hud && hint && track && map.CreateObjectEx("End", "CKeyFloat", track));
            Refer(hud, "Touch Device switcher scenario", hint);
            // The inventory bar listens for taps on a touch screen; the
            // project, registered for no gesture of its own, hears them too.
            std::shared_ptr<CHierarchyObject> slide = map.CreateObjectEx("SlideArea", "CInventorySlideArea", hud);
            Place(slide, {0.0f, 700.0f});
        });
        WriteBuiltMap("dlgkitchen.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            Place(map.CreateObjectEx("ToHall", "CLocationSwitcher", root), {100.0f, 100.0f});
            Refer(Current(map, "ToHall"), "Target", m_Movie);
            Place(map.CreateObjectEx("Shelf", "CWidget", root), {500.0f, 100.0f});
        });
        m_SavedManagerFactory = InputHooks().m_CreateWidgetsInputManager;
        m_SavedCursorFactory = EngineHooks().m_CreateCursor;
        InstallWidgetInputFactories();
        m_Touch = test::InstallQueuedInput(std::make_shared<CTouchScreen>());
        ASSERT_TRUE(m_Touch && m_Touch->HasTouch());
        m_Finger = std::make_unique<test::CQueuedPointer>(m_Touch, [this] {
            if (std::shared_ptr<CHierarchy> map = CurrentMap())
                m_Touch->ProcessInput(map);
            Frame();
        });
    }
    void TearDown() override
    {
        ProjectDialogTest::TearDown();
        m_Finger.reset();
        if (m_Touch)
            m_Touch->SetLowLevelInputSource(nullptr);
        m_Touch.reset();
        MeskServices().m_Input.reset();
        InputHooks().m_CreateWidgetsInputManager = m_SavedManagerFactory;
        EngineHooks().m_CreateCursor = m_SavedCursorFactory;
    }
    static void Place(const std::shared_ptr<CHierarchyObject>& object, const vec2& at)
    {
        auto placed = std::dynamic_pointer_cast<CHierarchyObject2D>(object);
        ASSERT_TRUE(placed);
        placed->SetPosition(at);
        placed->SetWidth(100.0f);
        placed->SetHeight(100.0f);
    }
    static std::shared_ptr<CHierarchyObject> Current(CHierarchy& map, const std::string& path)
    {
        return map.FindObjectByPath(path);
    }
    std::shared_ptr<CProject_TapSettings> AddTapSettings(const std::string& name, int32_t missCount)
    {
        auto settings = Node<CProject_TapSettings>(name, "CProject_TapSettings", m_Project);
        SetInt(settings, "Miss Tap Count In Game", missCount);
        return settings;
    }
    void TapNothing() { m_Finger->Tap({900.0f, 600.0f}); }
    void TapShelf() { m_Finger->Tap({550.0f, 150.0f}); }
    bool HallHinted() const
    {
        auto switcher = std::dynamic_pointer_cast<CHierarchySwitcher>(ProjectFlowTest::Current("ToHall"));
        EXPECT_TRUE(switcher);
        return switcher && switcher->IsHintShown();
    }

    std::shared_ptr<IInput> m_Touch;
    std::unique_ptr<test::CQueuedPointer> m_Finger;
    decltype(InputHooks().m_CreateWidgetsInputManager) m_SavedManagerFactory;
    decltype(EngineHooks().m_CreateCursor) m_SavedCursorFactory;
};

TEST_F(ProjectTaps, AfterTheSetNumberOfMissesTheLocationSwitchersShowTheirHighlightsOnce)
{
    AddTapSettings("Taps", 3)->OnLoad();
    StartAt(m_Kitchen);
    TapNothing();
    TapNothing();
    EXPECT_EQ(m_Project->GetMissTapCounter(), 2);
    EXPECT_FALSE(HallHinted());
    TapNothing();
    EXPECT_TRUE(HallHinted());
    TapNothing();
    EXPECT_TRUE(HallHinted()) << "shown once, not turned off again";
    EXPECT_EQ(m_Project->GetMissTapCounter(), 4);

    // A hit starts the run again and the other switchers put their highlights away.
    TapShelf();
    EXPECT_EQ(m_Project->GetMissTapCounter(), 0);
    EXPECT_FALSE(HallHinted());
    TapNothing();
    EXPECT_EQ(m_Project->GetMissTapCounter(), 1);
    EXPECT_FALSE(HallHinted());
}

TEST_F(ProjectTaps, WithACountOfZeroAHitShowsTheHighlightsAndMissesDoNothing)
{
    AddTapSettings("Taps", 0)->OnLoad();
    StartAt(m_Kitchen);
    TapNothing();
    EXPECT_FALSE(HallHinted());
    TapShelf();
    EXPECT_TRUE(HallHinted());
}

// Without tap settings the project hides no hint: the switcher, hearing the
// taps as a listener, puts away the hint its first tap showed when the next
// tap lands elsewhere, so the tap after that shows it again and does not switch.
TEST_F(ProjectTaps, ATapElsewhereHidesTheHintTheSwitchersFirstTapShowed)
{
    const std::pair<const char*, std::function<void()>> elsewhere[] = {{"on the shelf", [this] { TapShelf(); }},
                                                                      {"on nothing", [this] { TapNothing(); }}};
    StartAt(m_Kitchen);
    auto door = std::dynamic_pointer_cast<CHierarchySwitcher>(ProjectFlowTest::Current("ToHall"));
    ASSERT_TRUE(door);
    for (const auto& [where, tap] : elsewhere) {
        SCOPED_TRACE(where);
        m_Finger->Tap({150.0f, 150.0f});
        ASSERT_TRUE(HallHinted()) << "the first tap on the door shows its hint";
        tap();
        EXPECT_FALSE(HallHinted()) << "a tap elsewhere hides it";
        m_Finger->Tap({150.0f, 150.0f});
        EXPECT_TRUE(HallHinted()) << "the next tap on the door shows it again";
        EXPECT_FALSE(door->IsSwitchActive()) << "without switching";
        tap();
        ASSERT_FALSE(HallHinted());
    }
}

TEST_F(ProjectTaps, OutsideAGameAndWithoutTapSettingsNoHighlightShows)
{
    StartAt(m_Kitchen);
    TapNothing();
    TapNothing();
    EXPECT_EQ(m_Project->GetMissTapCounter(), 0);
    EXPECT_FALSE(HallHinted());
}

TEST_F(ProjectTaps, InAHiddenObjectGameMissedTapsAreNotCounted)
{
    AddTapSettings("Taps", 1)->OnLoad();
    StartAt(m_Search);
    TapNothing();
    EXPECT_EQ(m_Project->GetMissTapCounter(), 0);
}

TEST_F(ProjectTaps, WhileTheMenuHoldsTheGameNoIndicatorIsMade)
{
    AddTapSettings("Taps", 10)->OnLoad();
    StartAt(m_Kitchen);
    m_Project->ShowInGameMenu(true);
    Frame();
    ASSERT_TRUE(m_Project->IsSwitchingMap());
    EXPECT_FALSE(m_Project->ShowTapIndicator("OnTap", {}));
}

TEST_F(ProjectTaps, TheFirstTapSettingsLoadedStayAndWithoutAnyTheBuiltInAnswersHold)
{
    EXPECT_EQ(m_Project->GetTapSettings(), nullptr);
    EXPECT_TRUE(m_Project->IsTapPreviewOn());
    EXPECT_FALSE(m_Project->IsTapIndicatorWanted());
    EXPECT_FLOAT_EQ(CProject_TapSettings().GetMinimalHOItemSize(), 1.0f);

    std::shared_ptr<CProject_TapSettings> first = AddTapSettings("First", 5);
    std::shared_ptr<CProject_TapSettings> second = AddTapSettings("Second", 7);
    SetBool(first, "Enable Touch Effects On Switchers", false);
    SetBool(second, "Miss Tap In Game", false);
    first->OnLoad();
    second->OnLoad();
    EXPECT_EQ(m_Project->GetTapSettings(), first);
    EXPECT_FALSE(m_Project->IsTapPreviewOn());
    EXPECT_TRUE(m_Project->IsTapIndicatorWanted());
    // The project is the items' miss-tap indicator.
    EXPECT_EQ(GetMissTapIndicator().get(), static_cast<IMissTapIndicator*>(m_Project.get()));
}

} // namespace
} // namespace Kelvo::Test
