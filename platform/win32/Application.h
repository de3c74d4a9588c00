// The application object: owns the game window, the engine core, the window's
// input source and the loaded project, runs the message loop and the frame,
// and is the host the engine core talks back to. Main thread only.
#pragma once

#include "core/engine/interface/IDeviceTypeInfo.h"
#include "platform/sys/os/Handles.h"
#include "platform/sys/window/WindowTypes.h"
#include "platform/win32/FrameTimer.h"
#include "core/engine/interface/IHost.h"
#include "game/project/interface/IKelvoApp.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CProject;
class IMesk;
class Win32LowLevelInputSource;

// The display mode the application runs in: the device's mode times its scale.
struct SChosenDisplayMode
{
    int width = 0;
    int height = 0;
    float scale = 0.0f;
};

class Application : public IKelvoApp, public IHost
{
public:
    static constexpr DWORD kWindowedStyle = 0x00CA0000;   // caption, system menu, minimise box
    static constexpr DWORD kFullScreenStyle = 0x80080000; // pop-up, system menu
    static constexpr const char* kWindowClassName = "EXTAPP";
    static constexpr const char* kDefaultWindowTitle = "ExtApp";

    Application();
    // The shut-down: project, input source, engine core, instance lock.
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // IKelvoApp
    bool RequestFullscreenToggle() override;
    // The screen and work area as seen by the game window.
    bool GetDesktopMetrics(SDesktopMetrics& metrics) override;
    // Posts the close message to the game window.
    void RequestClose() override;
    // Closes the window as RequestClose does; the box follows the shut-down.
    void EndForDamagedData() override;
    void Hook2() override {}
    void Hook3() override {}

    // IHost
    HWND GetWindowHandle() override { return m_Window; }
    int GetWidth() override { return m_DisplayMode.width; }
    int GetHeight() override { return m_DisplayMode.height; }

    // Start-up in its fixed order; false at the first failing step, with
    // everything made so far left for the destructor.
    bool Initialize(HINSTANCE instance, const std::string& commandLine);
    // The data was found corrupted (no packages, a start-up project or map
    // that did not load whole): told once the application and its window
    // are gone, so that no empty window stands behind the box.
    bool MustTellDataCorrupted() const { return m_TellDataCorrupted; }
    // Registers the class and creates the hidden window under the first title.
    bool CreateGameWindow();
    // "GAME_TITLE" (collector's edition) or "GAME_TITLE_SE", else the
    // project's name with a capital first letter. UTF-8.
    std::string GetWindowTitle() const;
    // False when another instance holds the lock; the player is told.
    bool CheckSingleInstance();
    // The lock is named by a hash: a title may hold any character.
    static std::string GetInstanceLockName(const std::string& title);
    // The system's sticky, toggle and filter keys as they are now.
    void SaveAccessibilityShortcutKeys();
    // Allowed: the system's shortcut keys as saved at start-up. Forbidden:
    // features that are off lose their hot keys.
    void AllowAccessibilityShortcutKeys(bool allow);

    // The message loop; the exit code of the quit message.
    int Run();
    void Frame();
    void Update(float step);
    void Render();
    // One step of the pause counter.
    void SetPaused(bool pause);
    void SetActive(bool active);
    bool IsWindowed() const;

    static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    SChosenDisplayMode ChooseDisplayMode(float targetAspect) const;
    // The first of the modes nearest the aspect; all zero without modes.
    static SChosenDisplayMode ChooseDisplayMode(const std::vector<SDisplayMode>& modes, float targetAspect);
    void ResizeWindow(int width, int height, bool centre);
    void ApplyWindowStyle(bool fullScreen);
    void ToggleFullscreen();
    // Asks the renderer to draw the next frame in full, still or not.
    static void RedrawInFull();
    void TrackMouseLeave();

    // What the loop and the window procedure work on; tests set these up.
    void SetProject(std::shared_ptr<CProject> project) { m_Project = std::move(project); }
    const std::shared_ptr<CProject>& GetProject() const { return m_Project; }
    void SetDeviceTypeInfo(std::shared_ptr<IDeviceTypeInfo> device) { m_DeviceTypeInfo = std::move(device); }
    CFrameTimer& GetFrameTimer() { return m_FrameTimer; }
    const SChosenDisplayMode& GetDisplayMode() const { return m_DisplayMode; }
    bool IsActive() const { return m_Active; }
    bool IsRunning() const { return m_Running; }
    bool IsPaused() const { return m_Paused; }
    int GetPauseCount() const { return m_PauseCount; }
    int GetRenderPauseCount() const { return m_RenderPauseCount; }
    bool IsToggleRequested() const { return m_ToggleRequested; }
    int GetDeactivationState() const { return m_DeactivationState; }

protected:
    // What a message not handled here gets: DefWindowProc.
    virtual LRESULT DefaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool CreateEngine();
    bool LoadStartupProject();
    void SetUpDisplay();
    void ReleaseWindow();
    // Destroys the window and unregisters its class; the handle is forgotten.
    void DestroyGameWindow(HWND window);
    // The window's frame, restored when leaving full screen.
    void SaveWindowFrame();
    // Activation changes as the window procedure sees them.
    void OnActivateApp(bool activate);
    LRESULT OnKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize(HWND window, WPARAM kind);
    // What the running flag's two transitions tell the input source and the project.
    void StartRunning();
    void StopRunning();

    HWND m_Window = nullptr;
    HINSTANCE m_Instance = nullptr;
    std::string m_WindowTitle;
    std::string m_WindowClassName;
    os::HANDLE m_InstanceMutex = nullptr;
    bool m_ToggleRequested = false;
    bool m_TellDataCorrupted = false;
    bool m_Active = false;
    bool m_Running = false;
    bool m_Minimised = false;
    bool m_ExtraFullScreenPause = false;
    // 0, 1 or 2: whether the next non-client deactivation is refused.
    int m_DeactivationState = 0;
    bool m_MovingOrSizing = false;
    bool m_RenderOnce = false;
    STICKYKEYS m_SavedStickyKeys{};
    TOGGLEKEYS m_SavedToggleKeys{};
    FILTERKEYS m_SavedFilterKeys{};
    IMesk* m_Core = nullptr;
    std::shared_ptr<CProject> m_Project;
    CFrameTimer m_FrameTimer;
    double m_TimeSinceStart = 0.0;
    double m_AbsoluteTime = 0.0;
    double m_LastStep = 0.0;
    bool m_Paused = false;
    int m_PauseCount = 0;
    int m_RenderPauseCount = 0;
    std::shared_ptr<IDeviceTypeInfo> m_DeviceTypeInfo;
    SChosenDisplayMode m_DisplayMode;
    WINDOWINFO m_SavedWindowInfo{};
    std::shared_ptr<Win32LowLevelInputSource> m_InputSource;
};

// The program's entry: start-up, the loop, shut-down. -1 when start-up fails,
// else the loop's exit code. Only the instance and the command line are used.
// The subsystems are installed before; the engine's creation installs nothing.
int RunApplication(HINSTANCE instance, HINSTANCE previousInstance, const std::string& commandLine, int showCommand);
// Empty when start-up failed; what was made is shut down again.
std::shared_ptr<Application> CreateApplication(HINSTANCE instance, const std::string& commandLine);
// "Data corrupted. Please reinstall the application." in the log and, where
// there is a display, in a box the program waits on.
void TellDataCorrupted();

} // namespace Kelvo
