#include "platform/sys/window/MessageQueue.h"
#include "core/base/Log.h"
#include "tests/platform/win32/ApplicationTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

class ApplicationFrame : public ApplicationTest
{
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        app->GetFrameTimer().Start();
        project->Take();
    }
};

TEST_F(ApplicationFrame, TheStepIsClampedToATenthOfASecond)
{
    struct Case
    {
        int64_t advance;
        Strings calls;
    };
    const Case cases[] = {
        {3000, {"Update 0.1", "Render"}}, // a stall advances the game by 0.1 only
        {100, {"Update 0.1", "Render"}},
        {16, {"Update 0.016", "Render"}},
        {0, {"Render"}},                  // no time passed: nothing to update
        {-500, {"Render"}},               // a counter that went back gives no step
        {20, {"Update 0.02", "Render"}},  // measured from the new value
    };
    for (const Case& c : cases) {
        clock.now += c.advance;
        app->Frame();
        EXPECT_EQ(project->Take(), c.calls) << c.advance;
    }
}

TEST_F(ApplicationFrame, WhilePausedOnlyTheFrameAfterThePauseBeganRenders)
{
    app->SetPaused(true);
    EXPECT_EQ(project->Take(), (Strings{"ShowInGameMenu", "OnApplicationActivated 0"}));
    EXPECT_FALSE(app->IsRunning());

    clock.now += 50;
    app->Frame();
    EXPECT_EQ(project->Take(), (Strings{"Update 0", "Render"}));
    clock.now += 50;
    app->Frame();
    EXPECT_TRUE(project->Take().empty());

    // A project that asks to keep going runs every frame, with no time passing.
    project->paused = true;
    clock.now += 50;
    app->Frame();
    EXPECT_EQ(project->Take(), (Strings{"Update 0", "Render"}));
    project->paused = false;

    app->SetPaused(false);
    EXPECT_EQ(project->Take(), (Strings{"OnApplicationActivated 1"}));
    EXPECT_TRUE(app->IsRunning());
    // The paused time does not count.
    clock.now += 10;
    app->Frame();
    EXPECT_EQ(project->Take(), (Strings{"Update 0.01", "Render"}));
}

TEST_F(ApplicationFrame, PausesAndResumesCount)
{
    app->SetPaused(true);
    app->SetPaused(true);
    app->SetPaused(false);
    EXPECT_TRUE(app->IsPaused());
    EXPECT_EQ(app->GetPauseCount(), 1);
    EXPECT_TRUE(app->GetFrameTimer().IsPaused());
    EXPECT_FALSE(app->IsRunning());
    // Only the first pause stops the game.
    EXPECT_EQ(project->Take(), (Strings{"ShowInGameMenu", "OnApplicationActivated 0"}));

    for (int i = 0; i < 3; ++i)
        app->SetPaused(false);
    EXPECT_FALSE(app->IsPaused());
    EXPECT_EQ(app->GetPauseCount(), 0);
    EXPECT_EQ(app->GetRenderPauseCount(), 0);
    EXPECT_FALSE(app->GetFrameTimer().IsPaused());
    EXPECT_EQ(project->Take(), (Strings{"OnApplicationActivated 1"}));

    // One more pause stops it again.
    app->SetPaused(true);
    EXPECT_EQ(app->GetPauseCount(), 1);
    EXPECT_FALSE(app->IsRunning());
}

TEST_F(ApplicationFrame, MovingTheWindowPausesWithoutTheMenu)
{
    Send(WM_ENTERSIZEMOVE);
    EXPECT_EQ(project->Take(), (Strings{"OnApplicationActivated 0"}));
    EXPECT_TRUE(app->IsPaused());
    Send(WM_EXITSIZEMOVE);
    EXPECT_EQ(project->Take(), (Strings{"OnApplicationActivated 1"}));
    EXPECT_FALSE(app->IsPaused());
}

TEST_F(ApplicationFrame, WithoutAProjectAFrameDoesNothing)
{
    app->SetProject(nullptr);
    clock.now += 20;
    app->Frame();
    app->Update(0.05f);
    app->Render();
    EXPECT_TRUE(project->Take().empty());
    EXPECT_TRUE(app->IsWindowed());
}

using ApplicationRun = ApplicationTest;

TEST_F(ApplicationRun, ARequestedSwitchRunsAfterTheFrameWithTheTimerPaused)
{
    clock.perReading = 10;
    int updates = 0;
    project->onUpdate = [&](double) {
        if (++updates == 1)
            EXPECT_TRUE(project->GetHost()->RequestFullscreenToggle());
        else
            PostMessage(window, WM_CLOSE, 0, 0);
    };
    bool timerPausedDuringSwitch = false;
    project->onToggle = [&] {
        timerPausedDuringSwitch = app->GetFrameTimer().IsPaused();
        clock.now += 5000; // a slow switch
        return true;
    };
    project->Take();

    EXPECT_EQ(app->Run(), 0);
    EXPECT_TRUE(timerPausedDuringSwitch);
    EXPECT_TRUE(project->IsFullScreen());
    EXPECT_FALSE(app->IsToggleRequested());
    EXPECT_EQ(project->Take(), (Strings{"Update 0.01", "Render", "ShowInGameMenu", "OnApplicationActivated 0",
                                   "ToggleFullScreenMode", "OnFullScreenToggled 1", "OnApplicationActivated 1",
                                   "Update 0.01", "Render"}));
    EXPECT_EQ(app->GetWindowHandle(), nullptr);
}

TEST_F(ApplicationRun, AFrameThatThrowsWritesTheCallStackAndEndsTheGame)
{
    clock.perReading = 10;
    project->onUpdate = [](double) { throw std::runtime_error("broken script"); };
    Strings log;
    SetLogSink([&](const std::string& line) { log.push_back(line); });
    const int exitCode = app->Run();
    SetLogSink(nullptr);

    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(IsWindow(window));
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[0].find("broken script"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("#0"), std::string::npos) << log[1];
}

TEST_F(ApplicationRun, CloseAndAltF4EndTheLoopWithZero)
{
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    for (const Case& c : {Case{WM_CLOSE, 0, 0}, Case{WM_SYSKEYDOWN, VK_F4, LPARAM(1) << 29}}) {
        TearDown();
        SetUp();
        PostMessage(window, c.message, c.wParam, c.lParam);
        EXPECT_EQ(app->Run(), 0) << c.message;
        EXPECT_FALSE(IsWindow(window)) << c.message;
        EXPECT_EQ(app->GetWindowHandle(), nullptr) << c.message;
    }
}

TEST_F(ApplicationRun, AnInactiveGameRunsNoFramesWhileWaitingForMessages)
{
    Send(WM_ACTIVATEAPP, 0);
    project->Take();
    PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(app->Run(), 0);
    // Only the last frame when the wait ended on the quit message, and it
    // renders the picture of the moment the game stopped.
    EXPECT_EQ(project->Take(), (Strings{"Update 0", "Render"}));
}

} // namespace
} // namespace Kelvo::Test
