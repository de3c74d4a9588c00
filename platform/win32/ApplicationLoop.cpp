// The message loop, the frame with its clamped step, the pause counter and
// the activity switch.
#include "platform/win32/Application.h"

#include "core/engine/interface/IMesk.h"
#include "game/project/Project.h"
#include "platform/sys/crash/Crash.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/Window.h"
#include "platform/win32/Win32LowLevelInputSource.h"

#include <algorithm>

namespace Kelvo {

int Application::Run()
{
    ShowWindow(m_Window, SW_SHOWNORMAL);
    m_FrameTimer.Start();
    MSG msg{};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    while (msg.message != WM_QUIT) {
        // Inactive and not asked to keep going: sleep until a message comes.
        const bool keepGoing = m_Active || (m_Project && m_Project->IsGamePaused());
        const BOOL taken = keepGoing ? PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) : GetMessage(&msg, nullptr, 0, 0);
        if (taken > 0) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        if (taken < 0)
            msg.message = WM_QUIT; // a broken queue ends the game rather than spinning
        Frame();
        if (m_ToggleRequested) {
            m_ToggleRequested = false;
            // The switch's own duration must not reach the next step.
            SetPaused(true);
            ToggleFullscreen();
            SetPaused(false);
        }
    }
    return static_cast<int>(msg.wParam);
}

void Application::Frame()
{
    const bool completed = RunGuarded("frame", [this] {
        const bool keepGoing = m_Project && m_Project->IsGamePaused();
        m_FrameTimer.Tick(m_TimeSinceStart, m_AbsoluteTime, m_LastStep);
        if (m_LastStep > 0.0 || m_RenderOnce || keepGoing)
            Update(static_cast<float>(m_LastStep));
        if (m_RenderPauseCount == 0 || m_RenderOnce || keepGoing) {
            Render();
            m_RenderOnce = false;
        }
    });
    // The game cannot go on after a fault: closing the window ends the loop.
    if (!completed && m_Window)
        DestroyWindow(m_Window);
}

void Application::Update(float step)
{
    if (!m_Project)
        return;
    m_Project->Update(std::clamp(step, 0.0f, 0.1f));
}

void Application::Render()
{
    if (m_Project)
        m_Project->Render();
}

void Application::SetPaused(bool pause)
{
    m_PauseCount = std::max(0, m_PauseCount + (pause ? 1 : -1));
    m_RenderPauseCount = std::max(0, m_RenderPauseCount + (pause ? 1 : -1));
    if (m_PauseCount > 0)
        m_FrameTimer.Pause();
    else
        m_FrameTimer.Resume();

    if (!m_Paused && m_PauseCount > 0 && m_Running)
        StopRunning();
    if (m_Paused && m_PauseCount == 0 && !m_Running)
        StartRunning();
    m_Paused = m_PauseCount > 0;
}

void Application::SetActive(bool active)
{
    if (active) {
        m_Active = true;
        if (!m_Running)
            StartRunning();
        return;
    }
    if (!m_Active)
        return;
    m_Active = false;
    if (m_Running)
        StopRunning();
    if (m_Project && m_Project->IsFullScreen())
        ShowWindow(m_Window, SW_MINIMIZE);
}

bool Application::IsWindowed() const
{
    return !m_Project || !m_Project->IsFullScreen();
}

void Application::StartRunning()
{
    m_Running = true;
    if (m_InputSource)
        m_InputSource->NotifyActivated();
    if (m_Project)
        m_Project->OnApplicationActivated(true);
}

void Application::StopRunning()
{
    m_Running = false;
    // The picture of the moment the game stopped is still drawn.
    m_RenderOnce = true;
    if (m_Core && m_InputSource)
        m_InputSource->NotifyDeactivated();
    if (m_Project) {
        // Dragging the window is no reason to open the menu.
        if (!m_MovingOrSizing)
            m_Project->ShowInGameMenu(true);
        m_Project->OnApplicationActivated(false);
    }
}

} // namespace Kelvo
