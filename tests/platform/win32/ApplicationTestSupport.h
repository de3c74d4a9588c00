// An application on a headless window with a project that writes down what
// the application asks of it, and a frame clock the test moves by hand.
#pragma once

#include "game/project/Project.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "platform/win32/Application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class RecordingProject : public CProject
{
public:
    std::vector<std::string> calls;
    int repaints = 0;
    // What the automatic play would set: frames run while it is.
    bool paused = false;
    std::function<void(double step)> onUpdate;
    std::function<bool()> onToggle = [] { return true; };
    std::function<void()> onScreenshot;

    void Initialize() override { calls.push_back("Initialize"); }
    std::shared_ptr<IHierarchy> LoadStartupHierarchy() override
    {
        calls.push_back("LoadStartupHierarchy");
        return nullptr;
    }
    void Shutdown(bool) override { calls.push_back("Shutdown"); }
    void Update(double step) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "Update %g", step);
        calls.push_back(text);
        if (onUpdate)
            onUpdate(step);
    }
    void Render() override { calls.push_back("Render"); }
    // Counted apart: the window layer paints whenever a window shows or moves.
    void RepaintCapturedFrame() override { ++repaints; }
    void ShowBadScreenSizeDialog() override { calls.push_back("ShowBadScreenSizeDialog"); }
    bool TakeScreenshot() override
    {
        calls.push_back("TakeScreenshot");
        if (onScreenshot)
            onScreenshot();
        return true;
    }
    bool ToggleFullScreenMode() override
    {
        calls.push_back("ToggleFullScreenMode");
        return onToggle();
    }
    void OnFullScreenToggled(bool switched) override
    {
        calls.push_back(std::string("OnFullScreenToggled ") + (switched ? "1" : "0"));
        CProject::OnFullScreenToggled(switched);
    }
    void OnApplicationActivated(bool active) override
    {
        calls.push_back(std::string("OnApplicationActivated ") + (active ? "1" : "0"));
    }
    void ShowInGameMenu(bool) override { calls.push_back("ShowInGameMenu"); }
    bool IsGamePaused() override { return paused; }

    // The full-screen flag as a switch leaves it, without a journal entry.
    void ForceFullScreen(bool on)
    {
        if (IsFullScreen() != on)
            CProject::OnFullScreenToggled(true);
    }

    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// Milliseconds that move only when the test says so, or by a fixed amount
// at every reading.
struct ManualClock
{
    int64_t now = 1000;
    int64_t perReading = 0;

    CFrameTimer::Counter Counter()
    {
        return [this] {
            now += perReading;
            return now;
        };
    }
};

// Writes down which messages were left to the default handling.
class TestApplication : public Application
{
public:
    std::vector<UINT> defaulted;

protected:
    LRESULT DefaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        defaulted.push_back(message);
        return Application::DefaultHandling(window, message, wParam, lParam);
    }
};

class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SelectWindowBackend(WindowBackend::Headless);
        app = std::make_unique<TestApplication>();
        ASSERT_TRUE(app->CreateGameWindow());
        window = app->GetWindowHandle();
        project = std::make_shared<RecordingProject>();
        project->SetHost(app.get());
        project->SetSceneSize(vec2(1024.0f, 768.0f));
        // A 1024 x 768 window on the headless 1920 x 1080 desktop.
        project->ApplyResolutionSettings();
        app->SetProject(project);
        app->GetFrameTimer() = CFrameTimer(clock.Counter(), 1000);
    }
    void TearDown() override
    {
        app.reset();
        SelectWindowBackend(WindowBackend::Headless);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return Application::WindowProcedure(window, message, wParam, lParam);
    }

    ManualClock clock;
    std::unique_ptr<TestApplication> app;
    std::shared_ptr<RecordingProject> project;
    HWND window = nullptr;
};

} // namespace Kelvo::Test
