// The bundled demo game (demo/) is made by the engine's own writers. These
// tests rebuild every file and compare it with the committed one, so the data
// never drifts from what the writers produce, and start the engine on the
// demo as the program does.
//
// To regenerate the files after a change to a writer or to the demo itself:
//     KELVO_WRITE_DEMO=1 build/dev/game_tests --gtest_filter='DemoData.*'

#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/reflection/GuidUtils.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/Spreadsheet.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/Project.h"
#include "game/project/profiles/ProfileDocuments.h"
#include "game_module/Subsystems.h"
#include "scenario/NonWideScene2D.h"
#include "widgets/Panel.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "platform/sys/d3d9/D3D9Control.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/Window.h"
#include "platform/win32/Application.h"
#include "platform/win32/ApplicationHooks.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Kelvo {
namespace {

const std::string kDemoFolder = Kelvo::Test::SourceDir() + "/demo";
// The program is "kelvo": its configuration is its base name plus ".mesk".
const char* const kConfigBase = "kelvo";
const char* const kProjectFile = "demo.meskproject";
const char* const kTitleMap = "title.meskmap";
const char* const kTitle = "Kelvo Demo";
// Made by scripts/make_demo_picture.
const char* const kDemoPicture = "picture.png";
const vec2 kDemoPictureSize{1024.0f, 768.0f};

// The picture's flat areas: a point well inside each, and its colour.
struct SDemoArea
{
    const char* name;
    int x;
    int y;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

const SDemoArea kDemoAreas[] = {
    {"sky", 192, 224, 70, 130, 200},
    {"sun", 767, 191, 240, 200, 60},
    {"meadow", 192, 607, 60, 150, 70},
    {"path", 511, 607, 180, 120, 70},
};

std::string Bytes(const CMemoryStreamWriter& writer)
{
    return std::string(writer.GetData().begin(), writer.GetData().end());
}

// Loose files only, and the demo's project as the start-up project. The root
// folder is the built-in default "Game" beside the program.
std::string MakeConfiguration()
{
    CXMLNodeEx root;
    root.SetName("CONFIGURATION");
    auto option = [](IXMLNode& parent, const std::string& name) {
        std::shared_ptr<IXMLNode> node = parent.AddChild();
        node->SetName("OPTION");
        node->SetAttribute("NAME", name);
        return node;
    };
    option(*option(root, "FileSystem"), "NoPacks")->SetText("1");
    option(root, "STARTUP_PROJECT")->SetText(kProjectFile);
    auto writer = std::make_shared<CMemoryStreamWriter>();
    root.Save(writer);
    return Bytes(*writer);
}

// The project's map: the project and its start node, a start-up map whose
// file is the title map. The ids are fixed so that the file comes out the
// same on every run.
std::string MakeProject()
{
    // The classes' fields are declared when the types are collected.
    EXPECT_TRUE(CollectTypes());
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    std::shared_ptr<CHierarchyObject> project = map->CreateObjectOfClass(
        ParseGuid("1:0:0:0:0:0:0:0:0:0:1"), "Demo", CProject::GetStaticTypeInfo(), nullptr, false);
    std::shared_ptr<CHierarchyObject> title = map->CreateObjectOfClass(
        ParseGuid("1:0:0:0:0:0:0:0:0:0:4"), "Title", CProject_StartupMap::GetStaticTypeInfo(), project, false);
    bool set = false;
    if (project && title) {
        title->FindProperty("Filename", "")->SetString(kTitleMap);
        project->FindProperty("StartUp Hierarchy", "")->SetString(GuidToString(title->GetGUID()));
        set = true;
    }
    auto writer = std::make_shared<CMemoryStreamWriter>();
    const bool saved = set && map->SaveXmlDocument(writer);
    map->Clear();
    EXPECT_TRUE(saved) << "the project map was not written";
    return saved ? Bytes(*writer) : std::string();
}

// The start node's map: a 1024 x 768 scene showing the demo's picture on one
// panel.
std::string MakeTitleMap()
{
    EXPECT_TRUE(CollectTypes());
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    std::shared_ptr<CHierarchyObject> root = map->CreateObjectOfClass(
        ParseGuid("1:0:0:0:0:0:0:0:0:0:5"), "Title", CHierarchyRoot::GetStaticTypeInfo(), nullptr, false);
    std::shared_ptr<CHierarchyObject> scene = map->CreateObjectOfClass(
        ParseGuid("1:0:0:0:0:0:0:0:0:0:2"), "Scene", CNonWideScene2D::GetStaticTypeInfo(), root, false);
    auto picture = std::dynamic_pointer_cast<CPanel>(map->CreateObjectOfClass(
        ParseGuid("1:0:0:0:0:0:0:0:0:0:3"), "Picture", CPanel::GetStaticTypeInfo(), scene, false));
    if (picture) {
        picture->SetWidth(kDemoPictureSize.x);
        picture->SetHeight(kDemoPictureSize.y);
        picture->SetTextureName(kDemoPicture);
    }
    auto writer = std::make_shared<CMemoryStreamWriter>();
    const bool saved = root && scene && picture && map->SaveXmlDocument(writer);
    map->Clear();
    EXPECT_TRUE(saved) << "the title map was not written";
    return saved ? Bytes(*writer) : std::string();
}

std::string MakeDictionary()
{
    auto writer = std::make_shared<CMemoryStreamWriter>();
    EXPECT_TRUE(WriteSpreadsheet(writer, {{"GAME_TITLE", kTitle}}));
    return Bytes(*writer);
}

struct SDemoFile
{
    const char* path; // below demo/
    std::string (*make)();
};

const SDemoFile kDemoFiles[] = {
    {"kelvo.mesk", &MakeConfiguration},
    {"Game/demo.meskproject", &MakeProject},
    {"Game/title.meskmap", &MakeTitleMap},
    // The dictionary the "windows" device names.
    {"Game/text.xml", &MakeDictionary},
};

bool Regenerating()
{
    const char* value = std::getenv("KELVO_WRITE_DEMO");
    return value && std::string(value) == "1";
}

// The dictionary writer makes its document through the core.
class DemoData : public ::testing::Test
{
protected:
    DemoData()
    {
        MeskFactories().m_CreateXMLNode = [] { return std::make_shared<CXMLNodeEx>(); };
        SetMeskInstance(&m_Core);
    }
    ~DemoData() override
    {
        SetMeskInstance(nullptr);
        MeskFactories() = SMeskFactories();
    }

    CMesk m_Core;
};

TEST_F(DemoData, CommittedFilesAreWhatTheWritersMake)
{
    for (const SDemoFile& file : kDemoFiles) {
        const std::string path = kDemoFolder + "/" + file.path;
        const std::string made = file.make();
        ASSERT_FALSE(made.empty()) << file.path;
        if (Regenerating()) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << made;
            std::printf("wrote %s\n", path.c_str());
        }
        EXPECT_EQ(Kelvo::Test::TempFolder::Read(path), made)
            << path << " differs from what the writers make now; regenerate the demo with\n"
            << "    KELVO_WRITE_DEMO=1 build/dev/game_tests --gtest_filter='DemoData.*'";
    }
}

// The engine started as the program starts it, on the demo folder.
class DemoEngine : public ::testing::Test
{
protected:
    DemoEngine()
    {
        InstallSubsystems();
        WriteWindowedProfileList();
    }
    ~DemoEngine() override
    {
        if (m_Project)
            if (std::shared_ptr<IHierarchy> map = m_Project->GetHierarchy())
                map->Clear();
        m_Project.reset();
        DestroyMeskEngine();
        Kelvo::Test::ClearInstalledSlots();
        MeskServices() = SMeskServices();
    }

    // The program as it starts on the demo.
    std::shared_ptr<Application> StartProgram()
    {
        ApplicationHooks().m_AdjustEngineRecord = [this](SMeskEngineRecord& record) {
            record.m_ConfigFileName = m_ConfigBase.c_str();
            record.m_RootPaths = m_Root.c_str();
        };
        return CreateApplication(nullptr, "");
    }

    // The project's shutdown leaves its map whole; clearing it keeps the map
    // and its objects from outliving the case.
    static void EndProgram(std::shared_ptr<Application>& application)
    {
        if (const std::shared_ptr<CProject>& project = application->GetProject())
            if (std::shared_ptr<IHierarchy> map = project->GetHierarchy())
                map->Clear();
        application.reset();
        EXPECT_EQ(GetMeskInstance(), nullptr);
    }

    // A profile list that keeps the window: a first run would switch to
    // full screen after its first frame.
    void WriteWindowedProfileList() const
    {
        SProfileList list;
        list.m_FullScreen = false;
        list.m_FirstRun = false;
        CXMLNodeEx document;
        document.SetName("root");
        list.Write(document);
        auto writer = std::make_shared<CMemoryStreamWriter>();
        document.Save(writer);
        m_DataHomeFolder.Write("Orbanik/UNKNOWN_GAME_NAME/CE/profile/GlobalProfile.prf", Bytes(*writer));
    }

    // The program writes the profile list at its end: into a folder of the case's own.
    Kelvo::Test::TempFolder m_DataHomeFolder;
    Kelvo::Test::ScopedEnv m_DataHome{"XDG_DATA_HOME", m_DataHomeFolder.Path()};
    // The program's single-instance lock lives in the runtime folder: a
    // private one keeps test processes running at once (and a demo started by
    // hand) from taking each other for a second copy.
    Kelvo::Test::TempFolder m_LockFolder;
    Kelvo::Test::ScopedEnv m_LockPlace{"XDG_RUNTIME_DIR", m_LockFolder.Path()};
    std::shared_ptr<CHierarchyObject> m_Project;
    const std::string m_ConfigBase = kDemoFolder + "/" + kConfigBase;
    // The program finds "Game" beside itself; the tests name the demo's.
    const std::string m_Root = kDemoFolder + "/Game";
};

TEST_F(DemoEngine, TheDemoStartsWithItsProjectAndTitle)
{
    SMeskEngineRecord record;
    record.m_ConfigFileName = m_ConfigBase.c_str();
    record.m_RootPaths = m_Root.c_str();
    IMesk* core = CreateMeskEngine(record);
    ASSERT_NE(core, nullptr) << GetStartupFailureText();

    std::string startup;
    ASSERT_TRUE(core->GetConfig()->GetString("STARTUP_PROJECT", startup));
    EXPECT_EQ(startup, kProjectFile);
    m_Project = core->LoadProject(startup, false, false);
    ASSERT_TRUE(m_Project);
    auto* project = dynamic_cast<CProject*>(m_Project.get());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(m_Project->GetHierarchy()->GetRoot(), m_Project);
    // The title comes from "GAME_TITLE" only in a collector's edition.
    EXPECT_TRUE(project->IsCE());
    // The demo's project sets no field of its own: a 4:3 game of the default name.
    EXPECT_EQ(project->GetGameName(), "UNKNOWN_GAME_NAME");
    EXPECT_FALSE(project->IsWidescreenActive());
    EXPECT_FLOAT_EQ(project->GetNativeWidth(), 1024.0f);
    EXPECT_EQ(GetCurrentProject().get(), project);
    EXPECT_EQ(m_Project->GetHierarchy()->GetProject(), m_Project);

    std::shared_ptr<ILocaleSystem> locale = core->GetLocaleSystem();
    ASSERT_TRUE(locale);
    std::string title;
    EXPECT_TRUE(locale->GetText("GAME_TITLE", title));
    EXPECT_EQ(title, kTitle);
}

TEST_F(DemoEngine, TheProgramShowsTheDemosWindowAndEndsWithZeroOnClose)
{
    std::shared_ptr<Application> application = StartProgram();
    ASSERT_TRUE(application);
    HWND window = application->GetWindowHandle();
    char title[64] = {};
    GetWindowText(window, title, sizeof title);
    EXPECT_STREQ(title, kTitle);
    EXPECT_EQ(application->GetWidth(), 1024);
    EXPECT_EQ(application->GetHeight(), 768);
    // The project sized its window from its settings and knows the desktop.
    const std::shared_ptr<CProject>& project = application->GetProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetWindowWidth(), 1024);
    EXPECT_EQ(project->GetWindowHeight(), 768);
    EXPECT_GT(project->GetDesktopWidth(), 0);
    EXPECT_GT(project->GetDesktopHeight(), 0);
    EXPECT_FALSE(project->IsFullScreen());
    // The start node's map is the one on screen.
    ASSERT_TRUE(project->GetCurrentNode());
    EXPECT_EQ(project->GetCurrentNode()->GetName(), "Title");
    ASSERT_TRUE(project->GetCurrentHierarchy());
    std::shared_ptr<CHierarchyObject> scene = CProject::GetTopScene(project->GetCurrentHierarchy());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->GetName(), "Scene");

    PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(application->Run(), 0);
    EndProgram(application);
}

TEST_F(DemoEngine, TheProgramDrawsEveryFrameThroughDirect3D9)
{
    std::shared_ptr<Application> application = StartProgram();
    ASSERT_TRUE(application);
    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->GetLowLevelRenderer());
    EXPECT_EQ(renderer->GetLowLevelRenderer()->GetRendererType(), RendererType::DirectX9);

    auto presents = [] {
        const std::vector<std::string> calls = TakeD3D9CallLog();
        return std::count(calls.begin(), calls.end(), std::string("Present"));
    };
    EnableD3D9CallLog(true);
    TakeD3D9CallLog();
    // The demo's scene queues its pass every frame: each frame reaches the
    // renderer and is presented once in the main window.
    const std::int32_t slot = renderer->GetFrameTimeIndex();
    const int frames = 5;
    for (int frame = 0; frame < frames; ++frame) {
        application->Frame();
        EXPECT_TRUE(renderer->GetRenderPasses().empty()) << frame;
    }
    EXPECT_EQ(renderer->GetFrameTimeIndex(), slot + frames);
    EXPECT_EQ(presents(), frames);
    EnableD3D9CallLog(false);

    renderer.reset();
    EndProgram(application);
}

TEST_F(DemoEngine, TheProgramShowsTheDemoPicture)
{
    std::shared_ptr<Application> application = StartProgram();
    ASSERT_TRUE(application);
    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
    ASSERT_TRUE(renderer && renderer->GetLowLevelRenderer());
    for (int frame = 0; frame < 3; ++frame)
        application->Frame();

    const std::shared_ptr<IRenderTarget> window = renderer->GetLowLevelRenderer()->GetMainRenderWindow();
    ASSERT_TRUE(window);
    const int width = window->GetWidth();
    const int height = window->GetHeight();
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    // Blue, green, red, x per pixel.
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    ASSERT_TRUE(window->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size())));
    for (const SDemoArea& area : kDemoAreas) {
        const std::uint8_t* pixel = &pixels[(std::size_t(area.y) * width + area.x) * 4];
        EXPECT_NEAR(pixel[2], area.red, 2) << area.name;
        EXPECT_NEAR(pixel[1], area.green, 2) << area.name;
        EXPECT_NEAR(pixel[0], area.blue, 2) << area.name;
    }
    renderer.reset();
    EndProgram(application);
}

} // namespace
} // namespace Kelvo
