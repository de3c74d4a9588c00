#include "core/engine/creation/MeskEngine.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IIOManager.h"
#include "core/engine/IOManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/PackageCreator.h"
#include "core/hierarchy/IHierarchy.h"
#include "effects/interface/IEffectManager.h"
#include "game_module/Subsystems.h"
#include "core/engine/interface/IHost.h"
#include "core/base/Paths.h"
#include "core/base/Threads.h"
#include "tests/core/engine/MeskDoubles.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using ::testing::NiceMock;
using Test::MockAtlasManager;
using Test::MockAudioDevice;
using Test::MockCurveManager;
using Test::MockMusicManager;
using Test::MockRenderer;
using Test::MockSoundManager;

const std::string kNoPacks = "<OPTION NAME=\"FileSystem.NoPacks\">1</OPTION>\n";

class FakeHost : public IHost
{
public:
    HWND GetWindowHandle() override { return nullptr; }
    int GetWidth() override { return 1024; }
    int GetHeight() override { return 768; }
};

class FakeEffectManager : public IEffectManager
{
public:
    std::shared_ptr<IParticleEffect> LoadEffect(const std::string&, bool) override { return nullptr; }
};

// Shutdown callbacks are plain functions: they write into this log.
std::vector<std::string>* g_CallbackLog = nullptr;

void SecondCallback()
{
    g_CallbackLog->push_back("callback 2");
}

void FirstCallback()
{
    g_CallbackLog->push_back("callback 1");
    AddShutdownCallback(&SecondCallback);
}

// A configuration file and a "Game" root folder in a temporary folder; the
// record points at both. The subsystems are installed as the program installs
// them. Everything creation leaves behind is undone.
class EngineCreation : public ::testing::Test
{
protected:
    EngineCreation()
    {
        InstallSubsystems();
        m_Folder.Write("Game/readme.txt", "data");
        SetStartupFailureText("");
        g_CallbackLog = &m_Log;
    }
    ~EngineCreation() override
    {
        DestroyMeskEngine();
        g_CallbackLog = nullptr;
        Kelvo::Test::ClearInstalledSlots();
        // The game variables outlive the teardown.
        MeskServices() = SMeskServices();
        EffectManagerInstance().reset();
    }

    void WriteConfig(const std::string& options)
    {
        m_Folder.Write("engine.mesk", "<?xml version=\"1.0\"?>\n<CONFIGURATION>\n" + options + "</CONFIGURATION>\n");
    }

    SMeskEngineRecord Record()
    {
        SMeskEngineRecord record;
        record.m_Host = &m_Host;
        record.m_ConfigFileName = m_ConfigBase.c_str();
        record.m_RootPaths = m_RootPath.c_str();
        return record;
    }

    static std::string ConfigValue(const std::string& key)
    {
        std::string value = "<absent>";
        if (IMesk* core = GetMeskInstance())
            if (std::shared_ptr<IConfig> config = core->GetConfig())
                config->GetString(key, value);
        return value;
    }

    // Hooks that note their calls; the renderer, audio device, curves and
    // atlases are mocks that note theirs.
    void InstallRecordingHooks()
    {
        SEngineHooks& hooks = EngineHooks();
        hooks.m_CreateIOManager = [this] {
            Note("io");
            // The configuration is complete; the load information is not made yet.
            EXPECT_EQ(ConfigValue("FileSystem.RootPaths"), m_RootPath);
            EXPECT_FALSE(GetMeskInstance()->GetLoadInfo());
            return nullptr;
        };
        hooks.m_SetUpBuild = [this](ILoadInfo&, const std::string& build, const std::string& device,
                                    const std::string& language, std::vector<std::string>&) {
            Note("build " + build + " " + device + " " + language);
            return false;
        };
        hooks.m_CreateInput = [this] {
            Note("input");
            EXPECT_TRUE(GetMeskInstance()->GetFileSystem());
            return nullptr;
        };
        hooks.m_CreateCursor = [this] { return Note("cursor"); };
        hooks.m_CreateCurveManager = [this] {
            Note("curves");
            auto curves = std::make_shared<NiceMock<MockCurveManager>>();
            ON_CALL(*curves, LoadAll()).WillByDefault([this] { Note("curves LoadAll"); });
            return curves;
        };
        hooks.m_CreateTextureInformationManager = [this] { return Note("texture information"); };
        hooks.m_CreateResourceInformationManager = [this] { return Note("resource information"); };
        hooks.m_CreateLocaleSystem = [this] { return Note("locale"); };
        hooks.m_CreateEffectManager = [this] {
            Note("effects");
            return std::make_shared<FakeEffectManager>();
        };
        hooks.m_CreateAtlasManager = [this] {
            Note("atlases");
            auto atlases = std::make_shared<NiceMock<MockAtlasManager>>();
            ON_CALL(*atlases, Init()).WillByDefault([this] { Note("atlases Init"); });
            ON_CALL(*atlases, Clear()).WillByDefault([this] {
                Note("atlases Clear");
                EXPECT_FALSE(MeskServices().m_Renderer);
            });
            return atlases;
        };
        hooks.m_CreateRenderer = [this](IHost* host, IMesk* core, int32_t kind) {
            Note("renderer " + std::to_string(kind));
            EXPECT_EQ(host, &m_Host);
            EXPECT_EQ(core, GetMeskInstance());
            auto renderer = std::make_shared<NiceMock<MockRenderer>>();
            ON_CALL(*renderer, Shutdown()).WillByDefault([this] {
                Note("renderer Shutdown");
                EXPECT_FALSE(MeskServices().m_AudioDevice);
                EXPECT_TRUE(MeskServices().m_AtlasManager);
                return true;
            });
            return renderer;
        };
        hooks.m_ConnectConsole = [this](std::shared_ptr<IGfxRenderer> renderer) {
            Note("console");
            EXPECT_EQ(renderer, MeskServices().m_Renderer);
        };
        hooks.m_CreateAudioDevice = [this](std::shared_ptr<IFileSystem> fileSystem, IMesk*, int32_t flags) {
            Note("audio " + std::to_string(flags));
            EXPECT_EQ(fileSystem, MeskServices().m_FileSystem);
            auto device = std::make_shared<NiceMock<MockAudioDevice>>();
            ON_CALL(*device, Shutdown()).WillByDefault([this] {
                Note("audio Shutdown");
                return true;
            });
            return device;
        };
        hooks.m_CreateSoundManager = [this] {
            Note("sound");
            return std::make_shared<NiceMock<MockSoundManager>>();
        };
        hooks.m_DisableSoundManager = [this] { Note("sound disabled"); };
        hooks.m_CreateMusicManager = [this] {
            Note("music");
            return std::make_shared<NiceMock<MockMusicManager>>();
        };
        hooks.m_CreateProfileManager = [this] { return Note("profiles"); };
        hooks.m_DisableMusicManager = [this] { Note("music disabled"); };

        hooks.m_ReleaseSoundManager = [this] {
            Note("release sound");
            EXPECT_FALSE(MeskServices().m_SoundManager);
            EXPECT_TRUE(MeskServices().m_MusicManager);
        };
        hooks.m_ShutdownMusicManager = [this] { Note("shutdown music"); };
        hooks.m_ReleaseProfileManager = [this] { Note("release profiles"); };
        hooks.m_ReleaseAudioDevice = [this] {
            Note("release audio");
            EXPECT_TRUE(MeskServices().m_Config);
        };
        hooks.m_ReleaseConsole = [this] {
            Note("release console");
            EXPECT_FALSE(MeskServices().m_Config);
            EXPECT_FALSE(MeskServices().m_Cursor);
            EXPECT_FALSE(EffectManagerInstance());
            EXPECT_TRUE(MeskServices().m_AudioDevice);
        };
        hooks.m_FreeScenarioRegistry = [this] {
            Note("free scenarios");
            EXPECT_FALSE(MeskServices().m_AtlasManager);
            EXPECT_TRUE(GetMeskInstance());
        };
    }

    std::nullptr_t Note(const std::string& entry)
    {
        m_Log.push_back(entry);
        return nullptr;
    }

    int Count(const std::string& entry) const { return static_cast<int>(std::count(m_Log.begin(), m_Log.end(), entry)); }

    Kelvo::Test::TempFolder m_Folder;
    std::string m_ConfigBase = m_Folder / "engine";
    std::string m_RootPath = m_Folder / "Game";
    FakeHost m_Host;
    std::vector<std::string> m_Log;
};

TEST_F(EngineCreation, TeardownWaitsForTheBackgroundJobBeforeTheFileSystemGoes)
{
    WriteConfig(kNoPacks);
    IMesk* core = CreateMeskEngine(Record());
    ASSERT_NE(core, nullptr);
    std::shared_ptr<IHierarchy> map = core->CreateHierarchy(false);
    ASSERT_TRUE(map);

    const SHierarchyIOOperations operations = HierarchyIOOperations();
    Event release;
    ASSERT_TRUE(release.Create(true, false));
    std::atomic<bool> sawFileSystem{false};
    HierarchyIOOperations().m_StartObjects = [&](const std::shared_ptr<IHierarchy>&) {
        release.Wait();
        IMesk* current = GetMeskInstance();
        sawFileSystem = current && current->GetFileSystem();
    };
    ASSERT_TRUE(core->GetIOManager()->RunHierarchyLoadStep(map));
    ThreadHandle releaser;
    ASSERT_TRUE(StartThread(
        releaser,
        [](void* event, ThreadHandle*) -> uint32_t {
            SleepMs(50);
            static_cast<Event*>(event)->Set();
            return 0;
        },
        0, &release));
    DestroyMeskEngine();
    EXPECT_TRUE(sawFileSystem);
    releaser.Join();
    HierarchyIOOperations() = operations;
    map->Clear();
}

// The services of the core that come from installed makers.
std::vector<std::string> ServicesFromMakers(IMesk& core)
{
    std::vector<std::string> names;
    auto note = [&](bool present, const char* name) {
        if (present)
            names.push_back(name);
    };
    std::shared_ptr<IHierarchy> map = core.CreateHierarchy(false);
    note(map != nullptr, "map");
    if (map)
        map->Clear();
    note(core.CreateXMLNode() != nullptr, "XML");
    note(core.GetPortingManager() != nullptr, "porting");
    note(core.GetDeviceTypeInfo() != nullptr, "device");
    note(core.GetIOManager() != nullptr, "io");
    note(core.GetInput() != nullptr, "input");
    note(core.GetCursor() != nullptr, "cursor");
    note(core.GetCurveManager() != nullptr, "curves");
    note(core.GetTextureInformationManager() != nullptr, "texture information");
    note(core.GetResourceInformationManager() != nullptr, "resource information");
    note(core.GetLocaleSystem() != nullptr, "locale");
    note(EffectManagerInstance() != nullptr, "effects");
    note(core.GetAtlasManager() != nullptr, "atlases");
    note(core.GetRenderer() != nullptr, "renderer");
    note(core.GetAudioDevice() != nullptr, "audio");
    note(core.GetSoundManager() != nullptr, "sound");
    note(core.GetProfileManager() != nullptr, "profiles");
    return names;
}

TEST_F(EngineCreation, WithNothingInstalledCreationMakesNoHiddenServices)
{
    Kelvo::Test::ClearInstalledSlots();
    WriteConfig(kNoPacks);
    IMesk* core = CreateMeskEngine(Record());
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(Kelvo::Test::FilledSlots(), std::vector<std::string>());

    // What creation makes itself.
    EXPECT_TRUE(core->GetConfig());
    EXPECT_TRUE(core->GetFileSystem());
    EXPECT_TRUE(core->GetLoadInfo());
    EXPECT_TRUE(core->GetJSONManager());
    // Nothing of a subsystem, the core's own makers included.
    EXPECT_EQ(ServicesFromMakers(*core), std::vector<std::string>());
}

TEST_F(EngineCreation, TheInstalledSubsystemsGiveTheProgramsServices)
{
    WriteConfig(kNoPacks);
    SMeskEngineRecord record = Record();
    IMesk* core = CreateMeskEngine(record);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(GetMeskInstance(), core);
    EXPECT_EQ(core->GetHost(), &m_Host);
    EXPECT_EQ(GetPlatformHost(), &m_Host);

    // The subsystems that make the other services are not in the program yet.
    EXPECT_EQ(ServicesFromMakers(*core),
              (std::vector<std::string>{"map", "XML", "porting", "device", "io", "input", "cursor", "curves",
                                        "texture information", "resource information", "locale", "effects",
                                        "atlases", "renderer", "sound", "profiles"}));
    ASSERT_TRUE(core->GetDeviceTypeInfo());
    EXPECT_STREQ(core->GetDeviceTypeInfo()->GetName(), "windows");

    std::weak_ptr<IFileSystem> fileSystem = core->GetFileSystem();
    std::shared_ptr<IJSONManager> variables = core->GetJSONManager();
    DestroyMeskEngine();
    EXPECT_EQ(GetMeskInstance(), nullptr);
    EXPECT_EQ(GetPlatformHost(), nullptr);
    EXPECT_TRUE(fileSystem.expired());
    EXPECT_FALSE(MeskServices().m_Config);
    EXPECT_FALSE(MeskServices().m_Host);
    EXPECT_EQ(MeskServices().m_JSONManager, variables);
}

TEST_F(EngineCreation, ServicesComeUpAndGoDownInTheirFixedOrders)
{
    WriteConfig(kNoPacks);
    InstallRecordingHooks();
    SMeskEngineRecord record = Record();
    record.m_Language = "de";
    record.m_BuildName = "release";
    ASSERT_NE(CreateMeskEngine(record), nullptr);
    EXPECT_EQ(m_Log, (std::vector<std::string>{
                         "io", "build release windows de", "input", "cursor", "curves", "curves LoadAll",
                         "texture information", "resource information", "locale", "effects", "atlases",
                         "atlases Init", "renderer 3", "console", "audio 0", "sound", "music", "profiles"}));

    m_Log.clear();
    AddShutdownCallback(&FirstCallback);
    DestroyMeskEngine();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"callback 1", "callback 2", "release sound", "shutdown music",
                                               "release profiles", "audio Shutdown", "release audio",
                                               "release console", "renderer Shutdown", "atlases Clear",
                                               "free scenarios"}));

    // The callbacks ran once and are gone.
    m_Log.clear();
    ASSERT_NE(CreateMeskEngine(Record()), nullptr);
    DestroyMeskEngine();
    EXPECT_EQ(Count("callback 1"), 0);
}

// The services the core makes itself, as far as they are made at the moment.
std::string CoreOwnServices()
{
    IMesk* core = GetMeskInstance();
    if (!core)
        return "no core";
    std::vector<std::string> data;
    std::shared_ptr<IFileSystem> fileSystem = core->GetFileSystem();
    if (fileSystem)
        fileSystem->GetDataFolders(data);
    std::string made;
    auto note = [&](bool present, const char* name) {
        if (present)
            made += made.empty() ? name : std::string(", ") + name;
    };
    note(core->GetConfig() != nullptr, "configuration");
    note(MeskServices().m_IOManager != nullptr, "background I/O");
    note(core->GetLoadInfo() != nullptr, "load information");
    note(core->GetJSONManager() != nullptr, "game variables");
    note(fileSystem && !data.empty(), "mounted file system");
    return made;
}

TEST_F(EngineCreation, TheCoresOwnServicesComeUpInTheirOrder)
{
    // The main package names the data packages in its load information, so
    // the file system shows whether that was there when it mounted.
    WriteConfig("");
    const std::pair<const char*, std::vector<std::pair<std::string, std::string>>> packages[] = {
        {"Game", {{"loadinfo.xml", "<loadinfo><languages><lang name=\"en\" packs=\"Loc_en\"/></languages>"
                                   "<device name=\"windows\" packages=\"Base\" loc_packages=\"Loc\"/></loadinfo>"}}},
        {"Base", {{"base.txt", "base"}}},
        {"Loc_en", {{"english.txt", "en"}}},
    };
    for (const auto& [package, files] : packages) {
        CPackageCreator creator(EPackageMode::Scrambled);
        for (const auto& [name, bytes] : files) {
            auto info = std::make_shared<CPackageFileInfo>();
            info->m_SourcePath = m_Folder.Write("sources/" + name, bytes);
            info->m_Record = {name, 0, static_cast<uint32_t>(bytes.size())};
            creator.AddEntry(info);
        }
        ASSERT_TRUE(creator.WriteIndexed(m_Folder / (std::string(package) + ".mes")));
    }

    SEngineHooks& hooks = EngineHooks();
    auto around = [this](std::string step, auto make) {
        return [this, step, make] {
            Note(step + ": " + CoreOwnServices());
            return make ? make() : nullptr;
        };
    };
    hooks.m_CreateIOManager = around("background I/O", hooks.m_CreateIOManager);
    hooks.m_CreateInput = around("input", hooks.m_CreateInput);
    hooks.m_CreateLocaleSystem = around("localisation", hooks.m_CreateLocaleSystem);
    ASSERT_NE(CreateMeskEngine(Record()), nullptr);

    const std::string all = "configuration, background I/O, load information, game variables, mounted file system";
    EXPECT_EQ(m_Log, (std::vector<std::string>{"background I/O: configuration", "input: " + all,
                                               "localisation: " + all}));
    std::vector<std::string> folders;
    GetMeskInstance()->GetFileSystem()->GetDataFolders(folders);
    EXPECT_EQ(folders, (std::vector<std::string>{m_Folder / "Base", m_Folder / "Loc_en"}));
    EXPECT_TRUE(GetMeskInstance()->GetFileSystem()->FileExists("english.txt"));
}

TEST_F(EngineCreation, ASecondCreationReturnsTheFirstCoreAndTouchesNothing)
{
    WriteConfig(kNoPacks);
    InstallRecordingHooks();
    SMeskEngineRecord record = Record();
    record.m_Language = "de";
    IMesk* core = CreateMeskEngine(record);
    ASSERT_NE(core, nullptr);
    const std::shared_ptr<IFileSystem> fileSystem = core->GetFileSystem();

    SMeskEngineRecord other = Record();
    other.m_Language = "fr";
    other.m_NoSound = 1;
    IMesk* again = nullptr;
    EXPECT_EQ(CreateMeskEngineInto(&again, other), core);
    EXPECT_EQ(again, core);
    EXPECT_EQ(ConfigValue("CURRENT_LANGUAGE"), "de");
    EXPECT_EQ(ConfigValue("NO_SOUND"), "0");
    EXPECT_EQ(core->GetFileSystem(), fileSystem);
    EXPECT_EQ(Count("input"), 1);
}

TEST_F(EngineCreation, RecordSettingsWinOverTheFileAndTheDefaults)
{
    m_Folder.Write("Game_de/readme.txt", "Daten");
    WriteConfig(kNoPacks + "<OPTION NAME=\"CURRENT_LANGUAGE\">fr</OPTION>\n"
                           "<OPTION NAME=\"NO_MUSIC\">1</OPTION>\n"
                           "<OPTION NAME=\"Custom\">kept</OPTION>\n");
    SMeskEngineRecord record = Record();
    record.m_Language = "de";
    record.m_RendererType = "Null";
    record.m_UseSave = 0;
    record.m_FakeDE = 1;
    ASSERT_NE(CreateMeskEngine(record), nullptr);
    EXPECT_EQ(ConfigValue("CURRENT_LANGUAGE"), "de");
    EXPECT_EQ(ConfigValue("RendererType"), "Null");
    EXPECT_EQ(ConfigValue("FileSystem.RootPaths"), m_RootPath);
    EXPECT_EQ(ConfigValue("USE_SAVE"), "0");
    EXPECT_EQ(ConfigValue("FAKE_DE"), "1");
    // Not given: the built-in defaults, which replace what the file said.
    EXPECT_EQ(ConfigValue("NO_SOUND"), "0");
    EXPECT_EQ(ConfigValue("NO_MUSIC"), "0");
    EXPECT_EQ(ConfigValue("UseAtlas"), "1");
    EXPECT_EQ(ConfigValue("Custom"), "kept");
    EXPECT_EQ(GetMeskInstance()->GetFileSystem()->GetLanguage(), "de");
}

TEST(RendererKind, NamesMapWithCaseIgnored)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"Direct3D11", 7}, {"direct3d10", 6}, {"direct3d9", 0},  {"DIRECT3D8", 2},   {"OpenGL", 1},
        {"openglsl", 5},   {"Null", -1},      {"NULL", -1},      {"Direct3D12", 3},  {"", 3},
        {"OpenGL2", 3},    {"Direct3D", 3},   {" Null", 3},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(GetRendererKind(name), kind) << name;
}

TEST_F(EngineCreation, TheRendererGetsTheConfiguredKind)
{
    const std::pair<std::string, int32_t> cases[] = {
        {"<OPTION NAME=\"RendererType\">direct3d9</OPTION>\n", 0},
        {"<OPTION NAME=\"RendererType\">Direct3D12</OPTION>\n", 3},
        {"<OPTION NAME=\"RendererType\">Null</OPTION>\n", -1},
        {"", 3},
    };
    for (const auto& [option, kind] : cases) {
        WriteConfig(kNoPacks + option);
        int32_t seen = 100;
        EngineHooks().m_CreateRenderer = [&](IHost*, IMesk*, int32_t given) {
            seen = given;
            return nullptr;
        };
        ASSERT_NE(CreateMeskEngine(Record()), nullptr);
        EXPECT_EQ(seen, kind) << option;
        DestroyMeskEngine();
    }
}

std::shared_ptr<IDeviceTypeInfo> Device(std::vector<SDisplayMode> modes, const char* lowResources)
{
    auto device = CDeviceTypeInfo::Create(100, "test", "Test", modes, 2);
    device->SetProperty("LowResourcesResolution", lowResources);
    return device;
}

TEST(LowResources, DecidedFromTheScreenOrTheFirstDisplayMode)
{
    const auto exact = Device({{1024, 768, 1.0f}, {400, 300, 1.0f}}, "1024:768");
    const auto wider = Device({{1025, 768, 1.0f}}, "1024:768");
    const auto taller = Device({{1024, 769, 1.0f}}, "1024:768");
    const auto noModes = Device({}, "1024:768");
    const auto noColon = Device({{1024, 768, 1.0f}}, "1024");
    const auto noProperty = CDeviceTypeInfo::Create(101, "plain", "Plain", {{320, 240, 1.0f}}, 0);
    struct SCase
    {
        int32_t mode;
        const IDeviceTypeInfo* device;
        float width, height;
        bool low;
    };
    const SCase cases[] = {
        {0, exact.get(), -1, -1, true},
        {0, wider.get(), -1, -1, false},
        {0, taller.get(), -1, -1, false},
        // A given screen size replaces the display mode.
        {0, wider.get(), 800, 600, true},
        {0, exact.get(), 1280, 768, false},
        {0, wider.get(), 800, -1, false},
        {0, wider.get(), 0, 600, false},
        {0, noModes.get(), -1, -1, false},
        {0, noModes.get(), 1024, 768, true},
        // Without a colon the resolution reads as 0:0.
        {0, noColon.get(), -1, -1, false},
        {0, noProperty.get(), -1, -1, false},
        {0, nullptr, 800, 600, false},
        {1, nullptr, -1, -1, true},
        {1, wider.get(), -1, -1, true},
        {2, exact.get(), -1, -1, false},
        {7, exact.get(), -1, -1, false},
        {-1, exact.get(), -1, -1, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(DecideLowResources(c.mode, c.device, c.width, c.height), c.low)
            << "mode " << c.mode << " screen " << c.width << "x" << c.height;
}

TEST_F(EngineCreation, TheFileSystemStartsInTheDecidedResourcesMode)
{
    WriteConfig(kNoPacks);
    const std::tuple<const char*, int32_t, bool> cases[] = {
        // The built-in iPhone: 480 x 320 and "LowResourcesResolution" 480:320.
        {"iphone", 0, true},
        {"iphone", 2, false},
        {"windows", 0, false},
        {"windows", 1, true},
        // An unknown device leaves no description and decides false.
        {"nosuchdevice", 0, false},
    };
    for (const auto& [device, mode, low] : cases) {
        SMeskEngineRecord record = Record();
        record.m_DeviceName = device;
        record.m_LowResourcesMode = mode;
        IMesk* core = CreateMeskEngine(record);
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->GetFileSystem()->IsLowResources(), low) << device << " mode " << mode;
        EXPECT_EQ(static_cast<bool>(core->GetDeviceTypeInfo()), std::string(device) != "nosuchdevice");
        DestroyMeskEngine();
    }
}

TEST_F(EngineCreation, TheCoreAnswersItsDeviceTypeLanguageAndDpi)
{
    WriteConfig(kNoPacks);
    m_Folder.Write("Game_de/x.txt", "x");
    struct Case { const char* device; int32_t emulation; int32_t type; bool mobile; float dpi; };
    const Case cases[] = {
        // The built-in iPhone says "DPI=163.0"; only device emulation takes it.
        {"iphone", 1, 2, true, 163.0f},
        {"iphone", 0, 2, true, 96.0f},
        {"windows", 1, 0, false, 96.0f},
        // No description: neither desktop nor mobile, and the plain 96.
        {"nosuchdevice", 1, -1, false, 96.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        SMeskEngineRecord record = Record();
        record.m_DeviceName = c.device;
        record.m_DeviceEmulation = c.emulation;
        record.m_Language = "de";
        auto* core = dynamic_cast<CMesk*>(CreateMeskEngine(record));
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->GetDeviceType(), c.type);
        EXPECT_TRUE(IsDeviceType(c.type));
        EXPECT_EQ(IsMobileDevice(), c.mobile);
        EXPECT_EQ(IsDesktopDevice(), c.type == 0 || c.type == 1);
        EXPECT_EQ(core->GetDpi(), c.dpi);
        EXPECT_EQ(core->GetLanguage(), "de");
        MeskServices().m_FileSystem.reset();
        EXPECT_EQ(core->GetLanguage(), "");
        DestroyMeskEngine();
    }
}

TEST_F(EngineCreation, FileSearchesMatchWholeNames)
{
    WriteConfig(kNoPacks);
    m_Folder.Write("Game/a.png", "1");
    m_Folder.Write("Game/ba.png.bak", "22");
    m_Folder.Write("Game/b.png", "333");
    IMesk* core = CreateMeskEngine(Record());
    ASSERT_NE(core, nullptr);
    std::vector<SFileSearchResult> found;
    core->GetFileSystem()->FindFiles("a[.]png", found, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "a.png");
    core->GetFileSystem()->FindFiles("[a-z]+[.]png|x", found, true);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].name, "b.png");
    EXPECT_EQ(found[1].size, 3u);
}

TEST_F(EngineCreation, TheStartupProjectDefaultsToTheMappedProjectFile)
{
    m_Folder.Write("Game/game.meskbinproj", "project");
    WriteConfig(kNoPacks);
    ASSERT_NE(CreateMeskEngine(Record()), nullptr);
    EXPECT_EQ(ConfigValue("STARTUP_PROJECT"), "game.meskbinproj");
    DestroyMeskEngine();

    WriteConfig(kNoPacks + "<OPTION NAME=\"STARTUP_PROJECT\">mine.meskproject</OPTION>\n");
    ASSERT_NE(CreateMeskEngine(Record()), nullptr);
    EXPECT_EQ(ConfigValue("STARTUP_PROJECT"), "mine.meskproject");
}

TEST_F(EngineCreation, AMissingRequiredPackageFailsAndTakesDownWhatWasMade)
{
    WriteConfig("");
    EngineHooks().m_CreateInput = [this] { return Note("input"); };
    EXPECT_EQ(CreateMeskEngine(Record()), nullptr);
    EXPECT_EQ(GetStartupFailureText(), "no_packs");
    EXPECT_EQ(GetMeskInstance(), nullptr);
    EXPECT_FALSE(MeskServices().m_FileSystem);
    EXPECT_FALSE(MeskServices().m_Config);
    // Nothing after the file system was made.
    EXPECT_EQ(Count("input"), 0);

    // A later creation starts afresh.
    WriteConfig(kNoPacks);
    m_Log.clear();
    ASSERT_NE(CreateMeskEngine(Record()), nullptr);
    EXPECT_EQ(ConfigValue("FileSystem.NoPacks"), "1");
    EXPECT_EQ(Count("input"), 1);
    EXPECT_EQ(GetStartupFailureText(), "no_packs");
}

TEST_F(EngineCreation, ABuildSetsThePortingManagersPreferredGroups)
{
    WriteConfig(kNoPacks);
    std::vector<std::string> seen;
    EngineHooks().m_SetUpBuild = [&](ILoadInfo& loadInfo, const std::string& build, const std::string& device,
                                     const std::string& language, std::vector<std::string>& groups) {
        EXPECT_EQ(&loadInfo, GetMeskInstance()->GetLoadInfo().get());
        seen = {build, device, language};
        groups = {"android", "ios"};
        return build == "good";
    };
    auto select = [] { return GetMeskInstance()->GetPortingManager()->SelectGroup({"pc", "ios", "android"}); };

    SMeskEngineRecord record = Record();
    record.m_BuildName = "good";
    record.m_DeviceName = "iphone";
    record.m_Language = "en";
    ASSERT_NE(CreateMeskEngine(record), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"good", "iphone", "en"}));
    EXPECT_EQ(select(), 2);
    DestroyMeskEngine();

    record.m_BuildName = "bad";
    ASSERT_NE(CreateMeskEngine(record), nullptr);
    EXPECT_NE(select(), 2);
    DestroyMeskEngine();

    seen.clear();
    ASSERT_NE(CreateMeskEngine(Record()), nullptr);
    EXPECT_TRUE(seen.empty());
}

TEST_F(EngineCreation, OnlyExactlyOneDisablesSoundOrMusic)
{
    const std::tuple<int32_t, int32_t, bool, bool> cases[] = {
        {1, -1, true, false}, {-1, 1, false, true}, {1, 1, true, true},
        {0, 0, false, false}, {2, 2, false, false}, {-1, -1, false, false},
    };
    WriteConfig(kNoPacks);
    for (const auto& [noSound, noMusic, soundOff, musicOff] : cases) {
        InstallRecordingHooks();
        m_Log.clear();
        SMeskEngineRecord record = Record();
        record.m_Language = "de";
        record.m_NoSound = noSound;
        record.m_NoMusic = noMusic;
        ASSERT_NE(CreateMeskEngine(record), nullptr);
        EXPECT_EQ(Count("sound disabled"), soundOff ? 1 : 0) << noSound;
        EXPECT_EQ(Count("music disabled"), musicOff ? 1 : 0) << noMusic;
        DestroyMeskEngine();
    }

    // Nothing to disable without the managers.
    EngineHooks() = SEngineHooks();
    EngineHooks().m_DisableSoundManager = [this] { Note("sound disabled"); };
    EngineHooks().m_DisableMusicManager = [this] { Note("music disabled"); };
    m_Log.clear();
    SMeskEngineRecord record = Record();
    record.m_Language = "de";
    record.m_NoSound = 1;
    record.m_NoMusic = 1;
    ASSERT_NE(CreateMeskEngine(record), nullptr);
    EXPECT_EQ(Count("sound disabled") + Count("music disabled"), 0);
}

TEST_F(EngineCreation, AnEffectManagerMadeEarlierIsKept)
{
    WriteConfig(kNoPacks);
    auto existing = std::make_shared<FakeEffectManager>();
    EffectManagerInstance() = existing;
    bool made = false;
    EngineHooks().m_CreateEffectManager = [&] {
        made = true;
        return std::make_shared<FakeEffectManager>();
    };
    ASSERT_NE(CreateMeskEngine(Record()), nullptr);
    EXPECT_FALSE(made);
    EXPECT_EQ(EffectManagerInstance(), existing);
    DestroyMeskEngine();
    EXPECT_FALSE(EffectManagerInstance());
}

TEST_F(EngineCreation, TeardownWithoutACoreOnlyClearsThePlatformHost)
{
    SetPlatformHost(&m_Host);
    AddShutdownCallback(&FirstCallback);
    DestroyMeskEngine();
    EXPECT_EQ(GetPlatformHost(), nullptr);
    EXPECT_TRUE(m_Log.empty());
    ShutdownMeskEngine();
    EXPECT_TRUE(m_Log.empty());

    // The callback waits for the next teardown of a core.
    WriteConfig(kNoPacks);
    ASSERT_NE(CreateMeskEngine(Record()), nullptr);
    ShutdownMeskEngine();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"callback 1", "callback 2"}));
    EXPECT_EQ(GetMeskInstance(), nullptr);
}

TEST_F(EngineCreation, AFailureInsideCreationLeavesNoCoreAndNoLock)
{
    WriteConfig(kNoPacks);
    EngineHooks().m_CreateLocaleSystem = []() -> std::shared_ptr<ILocaleSystem> { throw std::bad_alloc(); };
    EXPECT_THROW(CreateMeskEngine(Record()), std::bad_alloc);
    EXPECT_EQ(GetMeskInstance(), nullptr);
    EXPECT_FALSE(MeskServices().m_FileSystem);

    EngineHooks().m_CreateLocaleSystem = nullptr;
    ThreadHandle thread;
    IMesk* created = nullptr;
    struct SStart
    {
        SMeskEngineRecord record;
        IMesk** out;
    } start{Record(), &created};
    // Another thread can take the lock again.
    ASSERT_TRUE(StartThread(
        thread,
        [](void* data, ThreadHandle*) -> uint32_t {
            auto* start = static_cast<SStart*>(data);
            CreateMeskEngineInto(start->out, start->record);
            return 0;
        },
        0, &start));
    thread.Join();
    EXPECT_NE(created, nullptr);
    EXPECT_EQ(GetMeskInstance(), created);
}

TEST_F(EngineCreation, ConcurrentCreationsShareOneCore)
{
    WriteConfig(kNoPacks);
    int inputs = 0;
    EngineHooks().m_CreateInput = [&]() -> std::shared_ptr<IInput> {
        ++inputs;
        return nullptr;
    };
    struct SStart
    {
        SMeskEngineRecord record;
        IMesk* result = nullptr;
    };
    SStart starts[3] = {{Record()}, {Record()}, {Record()}};
    ThreadHandle threads[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(StartThread(
            threads[i],
            [](void* data, ThreadHandle*) -> uint32_t {
                auto* start = static_cast<SStart*>(data);
                start->result = CreateMeskEngine(start->record);
                return 0;
            },
            0, &starts[i]));
    for (ThreadHandle& thread : threads)
        thread.Join();
    ASSERT_NE(starts[0].result, nullptr);
    EXPECT_EQ(starts[1].result, starts[0].result);
    EXPECT_EQ(starts[2].result, starts[0].result);
    EXPECT_EQ(inputs, 1);
}

} // namespace
} // namespace Kelvo
