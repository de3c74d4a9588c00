#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IObjectLibrary.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/Project.h"
#include "game_module/ExternalObjectsLibrary.h"
#include "game_module/GameModuleInstall.h"
#include "game_module/Subsystems.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "platform/input/IInput.h"
#include "platform/sys/os/Shell.h"
#include "platform/sys/os/Text.h"
#include "platform/sys/window/LastError.h"
#include "platform/sys/window/MessageBox.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "platform/win32/Application.h"
#include "platform/win32/ApplicationHooks.h"
#include "core/base/Log.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/TableLocale.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unistd.h>

namespace Kelvo {
namespace {

using Strings = std::vector<std::string>;

// A configuration and a "Game" data folder in a temporary folder, a project
// map written with the map's own writer, and the engine pointed at them. The
// subsystems are installed as the program installs them.
class ApplicationStartup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SelectWindowBackend(WindowBackend::Headless);
        SetStartupFailureText("");
        InstallSubsystems();
        ApplicationHooks().m_AdjustEngineRecord = [this](SMeskEngineRecord& record) {
            record.m_ConfigFileName = m_ConfigBase.c_str();
            // The built-in defaults are written over the file's root paths.
            record.m_RootPaths = m_RootPath.c_str();
        };
        ApplicationHooks().m_CreateMinigamesLibrary = [this](IMesk* core) -> std::shared_ptr<IObjectLibrary> {
            EXPECT_EQ(core, GetMeskInstance());
            m_Calls.push_back("minigames library");
            return nullptr;
        };
        ApplicationHooks().m_RegisterGameObjectLibrary = [this](IMesk* core) {
            EXPECT_EQ(core, GetMeskInstance());
            m_Calls.push_back("game library");
            HWND window = core->GetHost()->GetWindowHandle();
            char title[64] = {};
            GetWindowText(window, title, sizeof title);
            m_Calls.push_back(std::string("title ") + title);
            if (m_OnLibraries)
                m_OnLibraries(*core);
        };
        SetLogSink([this](const std::string& line) { m_Log.push_back(line); });
        // The boxes a player with a display would see.
        SetMessageBoxDisplay([this](HWND, const char* text, const char* caption, UINT) {
            m_Boxes.push_back(std::string(caption) + ": " + text);
            return true;
        });
    }
    void TearDown() override
    {
        SetMessageBoxDisplay(nullptr);
        SetLogSink(nullptr);
        Kelvo::Test::ClearInstalledSlots();
        SelectWindowBackend(WindowBackend::Headless);
    }

    void WriteConfig(const std::string& options, bool noPacks = true)
    {
        m_Folder.Write("engine.mesk", std::string("<?xml version=\"1.0\"?>\n<CONFIGURATION>\n") +
                                          (noPacks ? "<OPTION NAME=\"FileSystem.NoPacks\">1</OPTION>\n" : "") +
                                          options + "</CONFIGURATION>\n");
    }

    // A project file named after the test and the process, so that tests
    // running side by side never share an instance lock: the project takes
    // its map's name, the file's base name.
    static std::string UniqueName()
    {
        return "vorlenta" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    std::string WriteProject(const std::string& fileName)
    {
        CollectTypes();
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        map->CreateObject("Project", FindClassByName("CProject"), nullptr);
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(map->SaveXmlDocument(writer));
        map->Clear();
        m_Folder.Write("Game/" + fileName, std::string(writer->GetData().begin(), writer->GetData().end()));
        return fileName.substr(0, fileName.find('.'));
    }

    void UseLocale(std::map<std::string, std::string> texts)
    {
        EngineHooks().m_CreateLocaleSystem = [texts] { return std::make_shared<Kelvo::Test::CTableLocale>(texts); };
    }

    static std::string ConfigValue(const std::string& key)
    {
        std::string value = "<absent>";
        IMesk* core = GetMeskInstance();
        if (std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr)
            config->GetString(key, value);
        return value;
    }

    static std::string Capitalised(std::string text)
    {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        return text;
    }

    Kelvo::Test::TempFolder m_Folder;
    std::string m_ConfigBase = m_Folder / "engine";
    std::string m_RootPath = m_Folder / "Game";
    std::function<void(IMesk&)> m_OnLibraries;
    Strings m_Calls;
    Strings m_Log;
    Strings m_Boxes;
};

TEST_F(ApplicationStartup, ComesUpHiddenUnderTheProjectsTitleAndEndsWithZeroOnClose)
{
    const std::string name = WriteProject(UniqueName() + ".meskproject");
    WriteConfig("<OPTION NAME=\"STARTUP_PROJECT\">" + name + ".meskproject</OPTION>\n");

    std::shared_ptr<Application> app = CreateApplication(nullptr, "--ignored \"switches\"");
    ASSERT_TRUE(app);
    // The libraries come after the window, which still has its first title.
    EXPECT_EQ(m_Calls, (Strings{"minigames library", "game library", "title ExtApp"}));
    HWND window = app->GetWindowHandle();
    char title[128] = {};
    GetWindowText(window, title, sizeof title);
    EXPECT_EQ(std::string(title), Capitalised(name));
    WINDOWINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetWindowInfo(window, &info));
    EXPECT_EQ(info.dwStyle & WS_VISIBLE, 0u);
    EXPECT_EQ(info.dwStyle & Application::kWindowedStyle, Application::kWindowedStyle);
    WNDCLASS sameClass{};
    sameClass.lpfnWndProc = &DefWindowProc;
    sameClass.lpszClassName = "EXTAPP";
    EXPECT_EQ(RegisterClass(&sameClass), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    // The engine's host is the application; the project runs for it.
    ASSERT_NE(GetMeskInstance(), nullptr);
    EXPECT_EQ(GetMeskInstance()->GetHost(), static_cast<IHost*>(app.get()));
    // The window's input reaches the engine's input service.
    ASSERT_TRUE(GetMeskInstance()->GetInput());
    EXPECT_TRUE(GetMeskInstance()->GetInput()->GetLowLevelInputSource());
    ASSERT_TRUE(app->GetProject());
    EXPECT_EQ(app->GetProject()->GetHost(), static_cast<IKelvoApp*>(app.get()));
    EXPECT_GT(app->GetWidth(), 0);
    EXPECT_GT(app->GetHeight(), 0);
    EXPECT_EQ(app->GetProject()->GetSceneSize().x, static_cast<float>(app->GetWidth()));
    EXPECT_EQ(app->GetProject()->GetSceneSize().y, static_cast<float>(app->GetHeight()));
    EXPECT_EQ(ConfigValue("USE_DDLS"), "0");
    EXPECT_EQ(ConfigValue("STARTUP_PROJECT"), name + ".meskproject");

    PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(app->Run(), 0);
    app.reset();
    EXPECT_EQ(GetMeskInstance(), nullptr);

    // The whole program the same way; the lock went with the first run.
    m_OnLibraries = [](IMesk& core) { PostMessage(core.GetHost()->GetWindowHandle(), WM_CLOSE, 0, 0); };
    EXPECT_EQ(RunApplication(nullptr, nullptr, "", SW_SHOWNORMAL), 0);
    EXPECT_EQ(GetMeskInstance(), nullptr);
}

TEST_F(ApplicationStartup, TheProgramsLibrariesAreRegisteredBeforeTheStartupProjectIsRead)
{
    const std::string name = WriteProject(UniqueName() + ".meskproject");
    WriteConfig("<OPTION NAME=\"STARTUP_PROJECT\">" + name + ".meskproject</OPTION>\n");
    // The program's own makers, watched: the libraries the core holds after
    // each, and whether a project exists yet.
    InstallGameModule();
    const SApplicationHooks installed = ApplicationHooks();
    ASSERT_TRUE(installed.m_CreateMinigamesLibrary && installed.m_RegisterGameObjectLibrary);
    const std::shared_ptr<CClassTypeInfo> projectClass = FindClassByName("CProject");
    ASSERT_TRUE(projectClass);
    const uint32_t projectsBefore = projectClass->GetLiveCount();
    auto note = [&] {
        for (const SObjectLibraryEntry& entry : MeskServices().m_ObjectLibraries)
            m_Calls.push_back(entry.m_Library->GetName());
        m_Calls.push_back(projectClass->GetLiveCount() == projectsBefore ? "no project" : "project");
    };
    ApplicationHooks().m_CreateMinigamesLibrary = [&](IMesk* core) {
        std::shared_ptr<IObjectLibrary> library = installed.m_CreateMinigamesLibrary(core);
        note();
        return library;
    };
    ApplicationHooks().m_RegisterGameObjectLibrary = [&](IMesk* core) {
        installed.m_RegisterGameObjectLibrary(core);
        note();
    };

    std::shared_ptr<Application> app = CreateApplication(nullptr, "");
    ASSERT_TRUE(app);
    EXPECT_EQ(m_Calls, (Strings{"no project", "Minigames", "ExternalObjectsLibrary", "no project"}));
    ASSERT_TRUE(app->GetProject());
    EXPECT_EQ(KelvoMinigamesObjectsLibrary::GetCore(), GetMeskInstance());
    EXPECT_EQ(ExternalObjectsLibrary::GetCore(), GetMeskInstance());

    app.reset();
    EXPECT_FALSE(KelvoMinigamesObjectsLibrary::GetInstance());
    EXPECT_FALSE(ExternalObjectsLibrary::GetInstance());
}

TEST_F(ApplicationStartup, WithoutAStartupProjectTheTestProjectIsWrittenAndLoaded)
{
    WriteConfig("");
    // Nothing is mapped while the engine comes up; the file appears later.
    std::string name;
    m_OnLibraries = [&](IMesk& core) {
        EXPECT_EQ(ConfigValue("STARTUP_PROJECT"), "<absent>");
        name = WriteProject("project_test.meskproject");
        EXPECT_EQ(name, "project_test");
        core.GetFileSystem()->RebuildFileMap(nullptr);
    };
    std::shared_ptr<Application> app = CreateApplication(nullptr, "");
    ASSERT_TRUE(app);
    EXPECT_EQ(ConfigValue("STARTUP_PROJECT"), "project_test.meskproject");
    EXPECT_EQ(ConfigValue("USE_DDLS"), "0");
    EXPECT_EQ(app->GetWindowTitle(), Capitalised(name));
}

TEST_F(ApplicationStartup, TheLocalisedTitleWinsOverTheProjectsName)
{
    WriteProject(UniqueName() + ".meskproject");
    WriteConfig("<OPTION NAME=\"USE_DDLS\">1</OPTION>\n");
    UseLocale({{"GAME_TITLE", "Vorlenta: Die Ankunft " + std::to_string(getpid())}});
    std::shared_ptr<Application> app = CreateApplication(nullptr, "");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->GetWindowTitle(), "Vorlenta: Die Ankunft " + std::to_string(getpid()));
    // A value of its own stays.
    EXPECT_EQ(ConfigValue("USE_DDLS"), "1");
}

TEST_F(ApplicationStartup, ASecondInstanceComesUpShowsTheBoxAndGoesDownAgain)
{
    struct Case
    {
        std::map<std::string, std::string> texts;
        std::string shown;
    };
    const Case cases[] = {
        {{}, "Another instance of application is running!"},
        {{{"GAME_ALREADY_RUN", ""}}, "Another instance of application is running!"},
        {{{"GAME_ALREADY_RUN", "Das Spiel läuft schon!"}}, "Das Spiel läuft schon!"},
    };
    const std::string name = WriteProject(UniqueName() + ".meskproject");
    WriteConfig("");
    std::u16string lockName;
    os::MultiByteToWideChar(os::CP_UTF8, Application::GetInstanceLockName(Capitalised(name)), lockName);
    os::HANDLE firstInstance = os::CreateMutexW(lockName);
    ASSERT_NE(firstInstance, nullptr);

    for (const Case& c : cases) {
        UseLocale(c.texts);
        m_Log.clear();
        m_Calls.clear();
        m_Boxes.clear();
        EXPECT_EQ(RunApplication(nullptr, nullptr, "", SW_SHOWNORMAL), -1);
        // It came up fully before the check, and went down again.
        EXPECT_EQ(m_Calls.size(), 3u);
        EXPECT_EQ(GetMeskInstance(), nullptr);
        // Shown, and in the log too; the renderer's back end logs its start-up around it.
        const std::string box = Capitalised(name) + ": " + c.shown;
        EXPECT_EQ(m_Boxes, Strings{box});
        EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), box), 1);
    }

    // Once the first instance has gone the game starts.
    os::CloseHandle(firstInstance);
    m_OnLibraries = [](IMesk& core) { PostMessage(core.GetHost()->GetWindowHandle(), WM_CLOSE, 0, 0); };
    EXPECT_EQ(RunApplication(nullptr, nullptr, "", SW_SHOWNORMAL), 0);
}

TEST_F(ApplicationStartup, MissingPackagesTellThePlayerThatTheDataIsCorrupted)
{
    WriteProject("vorlenta.meskproject");
    WriteConfig("", false);
    EXPECT_EQ(RunApplication(nullptr, nullptr, "", SW_SHOWNORMAL), -1);
    EXPECT_EQ(GetStartupFailureText(), "no_packs");
    ASSERT_FALSE(m_Log.empty());
    EXPECT_EQ(m_Boxes, Strings{"Error: Data corrupted. Please reinstall the application."});
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "Error: Data corrupted. Please reinstall the application."), 1);
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(GetMeskInstance(), nullptr);
}

TEST_F(ApplicationStartup, OtherFailuresEndWithMinusOne)
{
    // A project file that is not there: the player is told, as for missing packages.
    WriteConfig("<OPTION NAME=\"STARTUP_PROJECT\">missing.meskproject</OPTION>\n");
    EXPECT_EQ(RunApplication(nullptr, nullptr, "", SW_SHOWNORMAL), -1);
    EXPECT_EQ(GetMeskInstance(), nullptr);
    EXPECT_EQ(m_Boxes, Strings{"Error: Data corrupted. Please reinstall the application."});
    m_Boxes.clear();

    // No display at all: the window cannot be made.
    SelectWindowBackend(WindowBackend::Sdl);
    Kelvo::Test::ScopedEnv driver("SDL_VIDEODRIVER", "kelvo-no-such-driver");
    m_Log.clear();
    m_Calls.clear();
    EXPECT_EQ(RunApplication(nullptr, nullptr, "", SW_SHOWNORMAL), -1);
    EXPECT_TRUE(m_Calls.empty());
    ASSERT_FALSE(m_Log.empty());
    EXPECT_NE(m_Log.back().find("cannot create the game window"), std::string::npos) << m_Log.back();
    EXPECT_TRUE(m_Boxes.empty());
}

} // namespace
} // namespace Kelvo
