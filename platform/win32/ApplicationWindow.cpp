// The game window's message handling, the display mode and the switch
// between window and full screen.
#include "platform/win32/Application.h"

#include "game/project/Project.h"
#include "graphics/GfxRenderer.h"
#include "platform/sys/crash/Crash.h"
#include "platform/sys/window/InputState.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/SystemMetrics.h"
#include "platform/sys/window/Window.h"
#include "platform/win32/Win32LowLevelInputSource.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

// The application the game window belongs to: set when the window is being
// created, cleared when it is finally gone or its application is.
Application* g_WindowOwner = nullptr;

float Aspect(const SDisplayMode& mode)
{
    return mode.height > 0 ? static_cast<float>(mode.width) / static_cast<float>(mode.height) : 0.0f;
}

bool IsDown(int virtualKey)
{
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

} // namespace

LRESULT Application::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        g_WindowOwner = static_cast<Application*>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams);
        // The creation messages already work on the window.
        if (g_WindowOwner && !g_WindowOwner->m_Window)
            g_WindowOwner->m_Window = window;
    }
    Application* application = g_WindowOwner;
    if (!application)
        return DefWindowProc(window, message, wParam, lParam);

    LRESULT result = 0;
    const bool handled = RunGuarded("window message", [&] {
        result = application->HandleMessage(window, message, wParam, lParam);
    });
    if (!handled) {
        DestroyWindow(window);
        result = DefWindowProc(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY && g_WindowOwner == application) {
        g_WindowOwner = nullptr;
        if (application->m_Window == window)
            application->m_Window = nullptr;
    }
    return result;
}

void Application::ReleaseWindow()
{
    // A window left by a failed start-up outlives nothing it points to.
    if (g_WindowOwner == this)
        g_WindowOwner = nullptr;
    if (m_Window && IsWindow(m_Window))
        DestroyGameWindow(m_Window);
    m_Window = nullptr;
}

void Application::DestroyGameWindow(HWND window)
{
    DestroyWindow(window);
    UnregisterClass(m_WindowClassName.c_str(), nullptr);
    m_Window = nullptr;
}

void Application::SaveWindowFrame()
{
    m_SavedWindowInfo = WINDOWINFO{};
    m_SavedWindowInfo.cbSize = sizeof m_SavedWindowInfo;
    GetWindowInfo(m_Window, &m_SavedWindowInfo);
}

LRESULT Application::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool consumed = m_InputSource && m_InputSource->HandleMessage(window, message, wParam, lParam);
    auto byDefault = [&] { return consumed ? 0 : DefaultHandling(window, message, wParam, lParam); };
    // The window's picture was lost, or no longer fits it: a still game's
    // next frame is drawn in full all the same.
    if (message == WM_PAINT || message == WM_SIZE || message == WM_ACTIVATEAPP)
        RedrawInFull();

    switch (message) {
    case WM_CREATE:
        TrackMouseLeave();
        SetActive(true);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        OnSize(window, wParam);
        return 0;
    case WM_PAINT:
        if (m_Project) {
            m_Project->RepaintCapturedFrame();
            // The inactive window keeps its picture.
            if (!m_Active)
                m_Project->Render();
        }
        return byDefault();
    case WM_CLOSE:
        // Closing never asks the player.
        DestroyGameWindow(window);
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0);
        return 0;
    case WM_NCACTIVATE:
        if (wParam)
            return byDefault();
        if (m_DeactivationState == 2) {
            // Keeps the active look after a restore.
            m_DeactivationState = 0;
            return 0;
        }
        m_DeactivationState = 1;
        return byDefault();
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
        const LRESULT result = OnKey(window, message, wParam, lParam);
        return result >= 0 ? result : byDefault();
    }
    case WM_SYSCOMMAND:
        switch (wParam & ~WPARAM(0xF)) {
        case SC_SIZE:
        case SC_MOVE:
        case SC_MAXIMIZE:
            if (m_Project && m_Project->IsFullScreen())
                return 0;
            return byDefault();
        case SC_KEYMENU:
            // Alt or F10 never open the system menu.
            return 0;
        default:
            return byDefault();
        }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        SetFocus(window);
        return 0;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMQUERYSUSPEND)
            return 1;
        if (wParam == PBT_APMRESUMESUSPEND) {
            // The time asleep is no game time.
            m_FrameTimer.Start();
            return 1;
        }
        return byDefault();
    case WM_ENTERSIZEMOVE:
        m_MovingOrSizing = true;
        SetPaused(true);
        return 0;
    case WM_EXITSIZEMOVE:
        m_MovingOrSizing = false;
        SetPaused(false);
        return 0;
    case WM_MOUSELEAVE:
        return 0;
    default:
        return byDefault();
    }
}

LRESULT Application::DefaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// -1 when the key is left to the default handling.
LRESULT Application::OnKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool pressed = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool alt = (lParam & (LPARAM(1) << 29)) != 0;
    const bool ctrl = IsDown(VK_LCONTROL) || IsDown(VK_RCONTROL);

    if (message == WM_SYSKEYDOWN && wParam == VK_RETURN && alt && !ctrl) {
        if (IsWindowed() || !m_Project || m_Project->IsWindowModeAvailable())
            m_ToggleRequested = true;
        else
            m_Project->ShowBadScreenSizeDialog();
        return 0;
    }
    if (message == WM_KEYUP && wParam == VK_SNAPSHOT && m_Project) {
        m_Project->TakeScreenshot();
        return 0;
    }
    if (wParam == VK_F4 && alt && !ctrl && pressed) {
        DestroyWindow(window);
        return 0;
    }
    return -1;
}

void Application::OnSize(HWND window, WPARAM kind)
{
    if (kind == SIZE_MINIMIZED) {
        SetPaused(true);
        m_Minimised = true;
        return;
    }
    RECT client{0, 0, 0, 0};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width != 0 && height != 0 && m_InputSource)
        m_InputSource->SetClientSize(width, height);
    if (height != 0 && kind == SIZE_RESTORED) {
        if (m_Minimised) {
            SetPaused(false);
            m_Minimised = false;
        }
        if (m_DeactivationState == 1)
            m_DeactivationState = 2;
    }
}

void Application::OnActivateApp(bool activate)
{
    if (activate && !m_Active) {
        SetActive(true);
        SetPaused(false);
        if (m_ExtraFullScreenPause) {
            SetPaused(false);
            m_ExtraFullScreenPause = false;
        }
        // The hot keys are the system's in a window, the game's in full screen.
        AllowAccessibilityShortcutKeys(IsWindowed());
        m_DeactivationState = 0;
    } else if (!activate && m_Active) {
        SetActive(false);
        SetPaused(true);
        if (!IsWindowed()) {
            SetPaused(true);
            m_ExtraFullScreenPause = true;
        }
        AllowAccessibilityShortcutKeys(true);
    }
}

SChosenDisplayMode Application::ChooseDisplayMode(float targetAspect) const
{
    static const std::vector<SDisplayMode> s_NoModes;
    return ChooseDisplayMode(m_DeviceTypeInfo ? m_DeviceTypeInfo->GetDisplayModes() : s_NoModes, targetAspect);
}

SChosenDisplayMode Application::ChooseDisplayMode(const std::vector<SDisplayMode>& modes, float targetAspect)
{
    // Nearest aspect first; of equally near modes the one listed first.
    auto nearest = std::min_element(modes.begin(), modes.end(), [targetAspect](const SDisplayMode& a, const SDisplayMode& b) {
        return std::fabs(Aspect(a) - targetAspect) < std::fabs(Aspect(b) - targetAspect);
    });
    if (nearest == modes.end())
        return {};
    return {static_cast<int>(static_cast<float>(nearest->width) * nearest->scale),
        static_cast<int>(static_cast<float>(nearest->height) * nearest->scale), nearest->scale};
}

void Application::ResizeWindow(int width, int height, bool centre)
{
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, IsWindowed() ? kWindowedStyle : kFullScreenStyle, 0);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT current{0, 0, 0, 0};
    int x = 0;
    int y = 0;
    if (centre && GetMonitorInfo(MonitorFromWindow(m_Window, MONITOR_DEFAULTTONULL), &monitor)) {
        x = (monitor.rcWork.right - monitor.rcWork.left - frameWidth) / 2;
        y = (monitor.rcWork.bottom - monitor.rcWork.top - frameHeight) / 2;
    } else if (GetWindowRect(m_Window, &current)) {
        x = current.left;
        y = current.top;
    }
    MoveWindow(m_Window, x, y, frameWidth, frameHeight, 1);
}

void Application::ApplyWindowStyle(bool fullScreen)
{
    if (fullScreen) {
        SaveWindowFrame();
        SetWindowLong(m_Window, GWL_STYLE, static_cast<LONG>(kFullScreenStyle));
        SetWindowPos(m_Window, HWND_NOTOPMOST, 0, 0, m_Project->GetDesktopWidth(), m_Project->GetDesktopHeight(),
            SWP_SHOWWINDOW);
        return;
    }
    const RECT& frame = m_SavedWindowInfo.rcWindow;
    SetWindowLong(m_Window, GWL_STYLE, static_cast<LONG>(kWindowedStyle));
    SetWindowPos(m_Window, HWND_NOTOPMOST, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
        SWP_SHOWWINDOW);
}

void Application::RedrawInFull()
{
    if (const std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance())
        renderer->RequestFullFrame();
}

void Application::ToggleFullscreen()
{
    RedrawInFull();
    if (!m_Project)
        return;
    const bool target = !m_Project->IsFullScreen();
    ApplyWindowStyle(target);
    const bool switched = m_Project->ToggleFullScreenMode();
    // A renderer that cannot switch leaves the window as it was.
    if (!switched)
        ApplyWindowStyle(!target);
    m_Project->OnFullScreenToggled(switched);
    TrackMouseLeave();
}

void Application::TrackMouseLeave()
{
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_Window;
    track.dwHoverTime = 1;
    TrackMouseEvent(&track);
}

} // namespace Kelvo
