// Start-up and shut-down of the application, the window title, the
// single-instance lock and the accessibility shortcut keys.
#include "platform/win32/Application.h"

#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/MapDamage.h"
#include "game/project/Project.h"
#include "game/project/ProjectMapDamage.h"
#include "platform/input/IInput.h"
#include "platform/sys/crash/Crash.h"
#include "platform/sys/os/Shell.h"
#include "platform/sys/os/Text.h"
#include "platform/sys/window/LastError.h"
#include "platform/sys/window/MessageBox.h"
#include "platform/sys/window/SystemMetrics.h"
#include "platform/sys/window/Window.h"
#include "platform/win32/ApplicationHooks.h"
#include "platform/win32/HostWindow.h"
#include "core/base/Log.h"
#include "core/base/Hash.h"
#include "platform/win32/Win32LowLevelInputSource.h"

#include <clocale>
#include <cstdio>

namespace Kelvo {

namespace {

constexpr const char* kDefaultStartupProject = "project_test.meskproject";
constexpr const char* kAlreadyRunningText = "Another instance of application is running!";
constexpr const char* kDataCorruptedText = "Data corrupted. Please reinstall the application.";

// The text of an id, or the fallback when the localisation has none or an
// empty one: an empty game title would leave the window and its lock nameless.
std::string LocalisedText(IMesk* core, const char* id, const std::string& fallback)
{
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    std::string text;
    if (!locale || !locale->GetText(id, text) || text.empty() || text == id)
        return fallback;
    return text;
}

template <typename Block>
void ReadAccessibility(UINT action, Block& block)
{
    block = Block{};
    block.cbSize = sizeof block;
    SystemParametersInfo(action, sizeof block, &block, 0);
}

// Writes the block; when forbidding, only a feature that is off loses its hot keys.
template <typename Block>
void WriteAccessibility(UINT action, const Block& saved, bool allow)
{
    constexpr DWORD kOn = 0x1;
    constexpr DWORD kHotKeys = 0x4 | 0x8; // hot key active, confirm hot key
    Block block = saved;
    if (!allow) {
        if (saved.dwFlags & kOn)
            return;
        block.dwFlags &= ~kHotKeys;
    }
    SystemParametersInfo(action, sizeof block, &block, 0);
}

} // namespace

Application::Application() = default;

Application::~Application()
{
    if (m_Project) {
        m_Project->Shutdown(false);
        // The project's objects and their map hold each other: a start that
        // failed after the project loaded would leave them behind.
        if (std::shared_ptr<IHierarchy> map = m_Project->GetHierarchy())
            map->Clear();
        m_Project.reset();
    }
    m_InputSource.reset();
    if (m_Core) {
        ShutdownMeskEngine();
        m_Core = nullptr;
    }
    if (m_InstanceMutex) {
        os::CloseHandle(m_InstanceMutex);
        m_InstanceMutex = nullptr;
    }
    m_DeviceTypeInfo.reset();
    ReleaseWindow();
}

bool Application::RequestFullscreenToggle()
{
    m_ToggleRequested = true;
    return true;
}

void Application::RequestClose()
{
    PostCloseToHost(this);
}

void Application::EndForDamagedData()
{
    m_TellDataCorrupted = true;
    RequestClose();
}

bool Application::GetDesktopMetrics(SDesktopMetrics& metrics)
{
    GetScreenMetrics(this, metrics.screenWidth, metrics.screenHeight, metrics.largestClientWidth,
                     metrics.largestClientHeight);
    return true;
}

bool Application::Initialize(HINSTANCE instance, const std::string& commandLine)
{
    m_Instance = instance;
    // On Linux there is no DPI-awareness switch and no timer resolution to
    // set: both are what the engine wants already.
    SaveAccessibilityShortcutKeys();
    if (!CreateGameWindow())
        return false;
    // The program takes no switches.
    (void)commandLine;
    if (!CreateEngine())
        return false;
    if (!LoadStartupProject()) {
        m_TellDataCorrupted = true;
        return false;
    }
    SetUpDisplay();
    if (!CheckSingleInstance())
        return false;
    m_Project->Initialize();
    m_Project->LoadStartupHierarchy();
    // The window stays hidden: the failure is told as for a start-up project
    // that cannot be loaded.
    if (IsStartupMapDamaged(*m_Project)) {
        m_TellDataCorrupted = true;
        return false;
    }
    return true;
}

bool Application::CreateGameWindow()
{
    // No string resources on Linux: the built-in names stand.
    m_WindowTitle = kDefaultWindowTitle;
    m_WindowClassName = kWindowClassName;

    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &Application::WindowProcedure;
    windowClass.hInstance = m_Instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = m_WindowClassName.c_str();
    if (!RegisterClass(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        Log("application: cannot register the window class \"%s\" (error %u)", m_WindowClassName.c_str(),
            GetLastError());
        return false;
    }
    m_Window = CreateWindowEx(0, m_WindowClassName.c_str(), m_WindowTitle.c_str(), kWindowedStyle, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, m_Instance, this);
    if (!m_Window) {
        Log("application: cannot create the game window (no display?)");
        return false;
    }
    return true;
}

bool Application::CreateEngine()
{
    SMeskEngineRecord record;
    record.m_Host = this;
    if (ApplicationHooks().m_AdjustEngineRecord)
        ApplicationHooks().m_AdjustEngineRecord(record);
    m_Core = CreateMeskEngine(record);
    if (!m_Core) {
        m_TellDataCorrupted = GetStartupFailureText() == "no_packs";
        Log("application: the engine could not be created");
        return false;
    }
    m_DeviceTypeInfo = m_Core->GetDeviceTypeInfo();
    if (!m_DeviceTypeInfo) {
        Log("application: the engine has no device description");
        return false;
    }

    m_InputSource = Win32LowLevelInputSource::Create(m_Window);
    if (m_InputSource)
        if (std::shared_ptr<IInput> input = m_Core->GetInput())
            input->SetLowLevelInputSource(m_InputSource);

    const SApplicationHooks& hooks = ApplicationHooks();
    if (hooks.m_CreateMinigamesLibrary)
        m_Core->RegisterObjectLibrary(hooks.m_CreateMinigamesLibrary(m_Core));
    if (hooks.m_RegisterGameObjectLibrary)
        hooks.m_RegisterGameObjectLibrary(m_Core);
    return true;
}

bool Application::LoadStartupProject()
{
    std::string projectFile = kDefaultStartupProject;
    if (std::shared_ptr<IConfig> config = m_Core->GetConfig()) {
        int useDlls = 0;
        if (!config->GetInt("USE_DDLS", useDlls))
            config->SetInt("USE_DDLS", 0);
        std::string configured;
        if (config->GetString("STARTUP_PROJECT", configured) && !configured.empty())
            projectFile = configured;
        else
            config->SetString("STARTUP_PROJECT", projectFile);
    }
    m_Project = std::dynamic_pointer_cast<CProject>(m_Core->LoadProject(projectFile, false, false));
    // What was read before a cut or a syntax error is no game to start: it
    // ends as a missing project does, before the window shows.
    if (const std::shared_ptr<IHierarchy> map = m_Project ? m_Project->GetHierarchy() : nullptr) {
        if (const EMapDamage damage = GetMapLoadDamage(*map); damage != EMapDamage::None) {
            Log("application: the start-up project \"%s\" is %s", projectFile.c_str(), DescribeMapDamage(damage));
            m_Project.reset();
            map->Clear();
        }
    }
    if (!m_Project) {
        Log("application: the start-up project \"%s\" could not be loaded", projectFile.c_str());
        return false;
    }
    m_Project->SetHost(this);
    return true;
}

void Application::SetUpDisplay()
{
    m_DisplayMode = ChooseDisplayMode(m_Project->GetAspectRatio());
    ResizeWindow(m_DisplayMode.width, m_DisplayMode.height, true);
    m_Project->SetSceneSize(vec2(static_cast<float>(m_DisplayMode.width), static_cast<float>(m_DisplayMode.height)));
    SaveWindowFrame();
    m_WindowTitle = GetWindowTitle();
    SetWindowText(m_Window, m_WindowTitle.c_str());
}

std::string Application::GetWindowTitle() const
{
    return m_Project ? m_Project->GetGameTitle() : std::string();
}

std::string Application::GetInstanceLockName(const std::string& title)
{
    char name[32];
    std::snprintf(name, sizeof name, "KELVO-%08x", HashString(("KELVO|" + title).c_str(), true));
    return name;
}

bool Application::CheckSingleInstance()
{
    const std::string title = GetWindowTitle();
    const std::string name = GetInstanceLockName(title);
    std::u16string wideName;
    os::MultiByteToWideChar(os::CP_UTF8, name, wideName);
    m_InstanceMutex = os::CreateMutexW(wideName);
    if (!m_InstanceMutex) {
        // Without a lock file the check cannot be made; the game still runs.
        Log("application: no single-instance lock \"%s\" (error %u)", name.c_str(), os::GetLastError());
        return true;
    }
    if (os::GetLastError() != os::ERROR_ALREADY_EXISTS)
        return true;
    const std::string text = LocalisedText(m_Core, "GAME_ALREADY_RUN", kAlreadyRunningText);
    MessageBox(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
    return false;
}

void Application::SaveAccessibilityShortcutKeys()
{
    ReadAccessibility(SPI_GETSTICKYKEYS, m_SavedStickyKeys);
    ReadAccessibility(SPI_GETTOGGLEKEYS, m_SavedToggleKeys);
    ReadAccessibility(SPI_GETFILTERKEYS, m_SavedFilterKeys);
}

void Application::AllowAccessibilityShortcutKeys(bool allow)
{
    WriteAccessibility(SPI_SETSTICKYKEYS, m_SavedStickyKeys, allow);
    WriteAccessibility(SPI_SETTOGGLEKEYS, m_SavedToggleKeys, allow);
    WriteAccessibility(SPI_SETFILTERKEYS, m_SavedFilterKeys, allow);
}

void TellDataCorrupted()
{
    // Without the box a player who started the game would see nothing happen.
    MessageBox(nullptr, kDataCorruptedText, "Error", MB_OK | MB_ICONERROR);
}

std::shared_ptr<Application> CreateApplication(HINSTANCE instance, const std::string& commandLine)
{
    auto application = std::make_shared<Application>();
    if (!application->Initialize(instance, commandLine)) {
        const bool corrupted = application->MustTellDataCorrupted();
        application.reset();
        if (corrupted)
            TellDataCorrupted();
        return nullptr;
    }
    return application;
}

int RunApplication(HINSTANCE instance, HINSTANCE, const std::string& commandLine, int)
{
    InstallFatalSignalHandler();
    auto application = std::make_shared<Application>();
    const bool started = application->Initialize(instance, commandLine);
    const int exitCode = started ? application->Run() : -1;
    const bool corrupted = application->MustTellDataCorrupted();
    // The window goes with the application: the box stands alone.
    application.reset();
    if (!corrupted)
        return exitCode;
    TellDataCorrupted();
    return -1;
}

} // namespace Kelvo
