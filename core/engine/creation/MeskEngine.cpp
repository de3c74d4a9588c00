#include "core/engine/creation/MeskEngine.h"

#include "core/engine/Config.h"
#include "core/engine/IOManager.h"
#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/ICurveManager.h"
#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/JSONManager.h"
#include "core/engine/LoadInfo.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/creation/MeskFileSystemHost.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/PortingManager.h"
#include "core/base/Random.h"
#include "core/base/TextConversions.h"
#include "core/filesystem/FileSystem.h"
#include "core/reflection/RTTISystem.h"
#include "effects/interface/IEffectManager.h"
#include "graphics/interface/IGfxRenderer.h"
#include "resources/interface/IMeskAtlasManager.h"
#include "core/base/Log.h"
#include "core/base/Paths.h"
#include "core/base/Profiler.h"
#include "core/base/Threads.h"
#include "sound/interface/IAudioDevice.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <mutex>
#include <vector>

namespace Kelvo {

namespace {

// Held for the whole of creation and of teardown. Never destroyed: teardown
// may run while the program exits.
CriticalSection& CreationLock()
{
    static CriticalSection* s_Lock = new CriticalSection;
    return *s_Lock;
}

// The core creation made; tests may install cores of their own, which
// teardown must not delete.
CMesk* g_CreatedCore = nullptr;

std::vector<void (*)()>& ShutdownCallbacks()
{
    static auto* s_Callbacks = new std::vector<void (*)()>;
    return *s_Callbacks;
}

std::mutex g_FailureTextLock;
std::string g_FailureText;

void CallHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

void WriteRecordSettings(IConfig& config, const SMeskEngineRecord& record)
{
    const std::pair<const char*, const char*> texts[] = {
        {"CURRENT_LANGUAGE", record.m_Language},
        {"RendererType", record.m_RendererType},
        {"FileSystem.RootPaths", record.m_RootPaths},
    };
    for (const auto& [key, value] : texts)
        if (value)
            config.SetString(key, value);
    const std::pair<const char*, int32_t> numbers[] = {
        {"USE_SAVE", record.m_UseSave}, {"NO_MUSIC", record.m_NoMusic}, {"NO_SOUND", record.m_NoSound},
        {"FAKE_DE", record.m_FakeDE},   {"UseAtlas", record.m_UseAtlas},
    };
    for (const auto& [key, value] : numbers)
        if (value >= 0)
            config.SetInt(key, value);
}

bool IsConfigFlagOne(const std::shared_ptr<IConfig>& config, const char* key)
{
    int value = 0;
    return config && config->GetInt(key, value) && value == 1;
}

// Takes down what creation made, in teardown order; the caller holds the lock.
void TearDownCore()
{
    SMeskServices& services = MeskServices();
    SEngineHooks& hooks = EngineHooks();

    // By index: a callback may add another, which runs in this teardown too.
    std::vector<void (*)()>& callbacks = ShutdownCallbacks();
    for (size_t i = 0; i < callbacks.size(); ++i)
        callbacks[i]();
    callbacks.clear();

    // A background load or save still running uses the file system and the
    // object registry, which go below.
    if (services.m_IOManager)
        services.m_IOManager->WaitUntilIdle();

    services.m_SoundManager.reset();
    CallHook(hooks.m_ReleaseSoundManager);

    CallHook(hooks.m_ShutdownMusicManager);
    services.m_MusicManager.reset();
    CallHook(hooks.m_ReleaseProfileManager);
    services.m_ProfileManager.reset();
    // The core's device is the audio subsystem's singleton.
    if (services.m_AudioDevice)
        services.m_AudioDevice->Shutdown();
    CallHook(hooks.m_ReleaseAudioDevice);

    services.m_Config.reset();
    services.m_FileSystem.reset();
    services.m_LocaleSystem.reset();
    services.m_Input.reset();
    services.m_CurveManager.reset();
    services.m_TextureInformationManager.reset();
    services.m_ResourceInformationManager.reset();
    services.m_Cursor.reset();

    EffectManagerInstance().reset();
    CallHook(hooks.m_ReleaseConsole);

    services.m_AudioDevice.reset();

    if (std::shared_ptr<IGfxRenderer> renderer = std::move(services.m_Renderer))
        renderer->Shutdown();

    services.m_IOManager.reset();

    if (std::shared_ptr<IMeskAtlasManager> atlases = std::move(services.m_AtlasManager))
        atlases->Clear();

    CallHook(hooks.m_FreeScenarioRegistry);
    ShutdownProfiler();

    services.m_Host = nullptr;
    // Last registered first. Modules are linked into the program, so an
    // entry's module handle has nothing to unload.
    while (!services.m_ObjectLibraries.empty()) {
        SObjectLibraryEntry entry = std::move(services.m_ObjectLibraries.back());
        services.m_ObjectLibraries.pop_back();
        entry.m_Library.reset();
    }
    // The pointer goes first, so nothing reaches a core being destroyed.
    CMesk* core = g_CreatedCore;
    g_CreatedCore = nullptr;
    if (GetMeskInstance() == core)
        SetMeskInstance(nullptr);
    delete core;
}

// The steps after the file system: what the game's data decides.
void CreateServices(CMesk& core, const SMeskEngineRecord& record, const std::shared_ptr<IConfig>& config)
{
    SMeskServices& services = MeskServices();
    SEngineHooks& hooks = EngineHooks();
    const std::shared_ptr<IFileSystem> fileSystem = services.m_FileSystem;
    const std::shared_ptr<ILoadInfo> loadInfo = core.GetLoadInfo();

    std::string startupProject;
    if (!config->GetString("STARTUP_PROJECT", startupProject))
        config->SetString("STARTUP_PROJECT", fileSystem->GetProjectFileName());

    if (record.m_BuildName && hooks.m_SetUpBuild) {
        std::vector<std::string> deviceGroups;
        if (hooks.m_SetUpBuild(*loadInfo, record.m_BuildName, record.m_DeviceName ? record.m_DeviceName : "windows",
                               record.m_Language ? record.m_Language : "", deviceGroups))
            if (std::shared_ptr<IPortingManager> porting = core.GetPortingManager())
                porting->SetPreferredGroups(deviceGroups);
    }

    services.m_Input = CallFactory(hooks.m_CreateInput);
    services.m_Cursor = CallFactory(hooks.m_CreateCursor);
    services.m_CurveManager = CallFactory(hooks.m_CreateCurveManager);
    if (services.m_CurveManager)
        services.m_CurveManager->LoadAll();
    services.m_TextureInformationManager = CallFactory(hooks.m_CreateTextureInformationManager);
    services.m_ResourceInformationManager = CallFactory(hooks.m_CreateResourceInformationManager);
    services.m_LocaleSystem = CallFactory(hooks.m_CreateLocaleSystem);
    if (!EffectManagerInstance())
        EffectManagerInstance() = CallFactory(hooks.m_CreateEffectManager);
    services.m_AtlasManager = CallFactory(hooks.m_CreateAtlasManager);
    if (services.m_AtlasManager)
        services.m_AtlasManager->Init();

    RegisterEngineClasses();

    std::vector<std::string> modules = {"KelvoMinigames", "FeaturePack", "Game"};
    std::sort(modules.begin(), modules.end());
    modules.erase(std::unique(modules.begin(), modules.end()), modules.end());
    core.SetModuleText(record.m_ModuleText ? record.m_ModuleText : "");
    for (const std::string& module : modules)
        core.LoadModule(module);

    if (loadInfo && loadInfo->IsLoaded())
        core.LoadFonts(loadInfo->GetFontDescription(), fileSystem->GetLanguage(), 1.0f);
    else
        core.LoadFonts({}, {}, 1.0f);

    std::string rendererType;
    const int32_t kind = config->GetString("RendererType", rendererType) ? GetRendererKind(rendererType) : 3;
    services.m_Renderer = CallFactory(hooks.m_CreateRenderer, record.m_Host, &core, kind);
    if (services.m_Renderer && hooks.m_ConnectConsole)
        hooks.m_ConnectConsole(services.m_Renderer);

    services.m_AudioDevice = CallFactory(hooks.m_CreateAudioDevice, fileSystem, &core, 0);

    services.m_SoundManager = CallFactory(hooks.m_CreateSoundManager);
    if (services.m_SoundManager && IsConfigFlagOne(config, "NO_SOUND"))
        CallHook(hooks.m_DisableSoundManager);
    services.m_MusicManager = CallFactory(hooks.m_CreateMusicManager);
    services.m_ProfileManager = CallFactory(hooks.m_CreateProfileManager);
    if (services.m_MusicManager && IsConfigFlagOne(config, "NO_MUSIC"))
        CallHook(hooks.m_DisableMusicManager);
}

// Under the lock, with no core yet. Null when the file system finds a
// required package missing.
IMesk* CreateCore(const SMeskEngineRecord& record)
{
    SMeskServices& services = MeskServices();

    SeedRandom(static_cast<uint32_t>(std::time(nullptr)));

    g_CreatedCore = new CMesk;
    CMesk& core = *g_CreatedCore;
    SetMeskInstance(&core);
    services.m_Host = record.m_Host;
    core.SetDeviceEmulation(record.m_DeviceEmulation != 0);

    if (std::shared_ptr<IPortingManager> porting = core.GetPortingManager())
        if (std::shared_ptr<IDeviceTypeInfo> device =
                porting->FindDeviceByName(record.m_DeviceName ? record.m_DeviceName : "windows"))
            core.SetDeviceTypeInfo(device);
    const bool lowResources = DecideLowResources(record.m_LowResourcesMode, core.GetDeviceTypeInfo().get(),
                                                 record.m_ScreenWidth, record.m_ScreenHeight);

    auto config = std::make_shared<CConfig>(record.m_ConfigFileName);
    services.m_Config = config;
    SetDefaultConfigValues(*config);
    WriteRecordSettings(*config, record);

    services.m_IOManager = CallFactory(EngineHooks().m_CreateIOManager);

    // Both ask the core of the moment: they may outlive this one.
    core.SetLoadInfo(std::make_shared<CLoadInfo>([](std::string& name) {
        IMesk* current = GetMeskInstance();
        std::shared_ptr<IDeviceTypeInfo> device = current ? current->GetDeviceTypeInfo() : nullptr;
        if (!device)
            return false;
        name = device->GetName();
        return true;
    }));
    services.m_JSONManager = std::make_shared<CJSONManager>([] {
        IMesk* current = GetMeskInstance();
        return current ? current->GetLanguage() : std::string();
    });

    auto fileSystem = std::make_shared<CFileSystem>(std::make_shared<CMeskFileSystemHost>());
    services.m_FileSystem = fileSystem;
    if (!fileSystem->Initialize(true, lowResources)) {
        Log("Engine creation failed: %s", GetStartupFailureText().c_str());
        return nullptr;
    }

    CreateServices(core, record, config);
    return &core;
}

} // namespace

IMesk* CreateMeskEngine(const SMeskEngineRecord& record)
{
    // The host and the class table are taken under the lock as well: neither
    // has a lock of its own, and creations on two threads would race on them.
    ScopedLock lock(CreationLock());
    SetPlatformHost(record.m_Host);
    if (CRTTISystem::Get())
        CollectTypes();
    if (IMesk* existing = GetMeskInstance())
        return existing;
    try {
        IMesk* core = CreateCore(record);
        // A half-made core would be handed to the next creation.
        if (!core)
            TearDownCore();
        return core;
    } catch (...) {
        if (g_CreatedCore)
            TearDownCore();
        throw;
    }
}

IMesk* CreateMeskEngineInto(IMesk** out, const SMeskEngineRecord& record)
{
    IMesk* core = CreateMeskEngine(record);
    if (out)
        *out = core;
    return core;
}

void DestroyMeskEngine()
{
    ScopedLock lock(CreationLock());
    if (g_CreatedCore)
        TearDownCore();
    SetPlatformHost(nullptr);
}

void ShutdownMeskEngine()
{
    DestroyMeskEngine();
}

void AddShutdownCallback(void (*callback)())
{
    ScopedLock lock(CreationLock());
    if (callback)
        ShutdownCallbacks().push_back(callback);
}

void SetStartupFailureText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(g_FailureTextLock);
    g_FailureText = text;
}

std::string GetStartupFailureText()
{
    std::lock_guard<std::mutex> lock(g_FailureTextLock);
    return g_FailureText;
}

bool DecideLowResources(int32_t mode, const IDeviceTypeInfo* device, float screenWidth, float screenHeight)
{
    if (mode != 0)
        return mode == 1;
    const char* resolution = device ? device->GetProperty("LowResourcesResolution") : nullptr;
    if (!resolution)
        return false;
    const vec2 threshold = CStringToVec2(resolution) + vec2(0.5f, 0.5f);
    vec2 screen(9999.0f, 9999.0f);
    if (screenWidth > 0.0f && screenHeight > 0.0f)
        screen = vec2(screenWidth, screenHeight);
    else if (!device->GetDisplayModes().empty())
        screen = vec2(static_cast<float>(device->GetDisplayModes().front().width),
                      static_cast<float>(device->GetDisplayModes().front().height));
    return screen.x <= threshold.x && screen.y <= threshold.y;
}

int32_t GetRendererKind(const std::string& rendererType)
{
    struct SKind
    {
        const char* m_Name;
        int32_t m_Kind;
    };
    static const SKind kKinds[] = {
        {"Direct3D11", 7}, {"Direct3D10", 6}, {"Direct3D9", 0}, {"Direct3D8", 2},
        {"OpenGL", 1},     {"OpenGLSL", 5},   {"Null", -1},
    };
    for (const SKind& kind : kKinds)
        if (StrIEquals(rendererType.c_str(), kind.m_Name))
            return kind.m_Kind;
    return 3;
}

} // namespace Kelvo
