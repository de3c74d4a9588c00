#include "core/engine/creation/Mesk.h"

#include "core/engine/interface/ICoreListener.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"
#include "graphics/interface/IGfxImage.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "core/engine/interface/IDeviceTypeInfo.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "platform/sys/regex/Regex.h"
#include "core/base/Log.h"
#include "core/base/TextConversions.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/interface/IMusicManager.h"
#include "sound/interface/ISoundManager.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace Kelvo {
namespace {

std::atomic<IMesk*> g_Core{nullptr};

// Priority of the arrow the core shows while the window is inactive.
constexpr int32_t kInactiveCursorPriority = 650000;
constexpr float kDefaultDpi = 96.0f;

} // namespace

IMesk* GetMeskInstance()
{
    return g_Core.load();
}

void SetMeskInstance(IMesk* core)
{
    g_Core.store(core);
}

CMesk::CMesk() = default;
CMesk::~CMesk() = default;

void CMesk::OnObjectCreated(std::shared_ptr<CRttiClass>) {}

std::shared_ptr<IHierarchy> CMesk::CreateHierarchy(bool forEditor)
{
    return CallFactory(MeskFactories().m_CreateHierarchy, forEditor);
}

std::shared_ptr<IXMLNode> CMesk::LoadXMLNode(std::shared_ptr<IStreamReader> stream)
{
    return CallFactory(MeskFactories().m_LoadXMLNode, std::move(stream));
}

std::shared_ptr<IXMLNode> CMesk::CreateXMLNode()
{
    return CallFactory(MeskFactories().m_CreateXMLNode);
}

std::shared_ptr<CXMLSaxParser> CMesk::OpenXMLParser(std::shared_ptr<IStreamReader> stream)
{
    return CallFactory(MeskFactories().m_OpenXMLParser, std::move(stream));
}

std::shared_ptr<IFileSystem> CMesk::GetFileSystem()
{
    return MeskServices().m_FileSystem;
}

std::shared_ptr<ILocaleSystem> CMesk::GetLocaleSystem()
{
    return MeskServices().m_LocaleSystem;
}

std::shared_ptr<IConfig> CMesk::GetConfig()
{
    return MeskServices().m_Config;
}

std::shared_ptr<CDropDownList> CMesk::CreateDropDownList(int32_t kind)
{
    return CallFactory(MeskFactories().m_CreateDropDownList, kind);
}

std::shared_ptr<CClassTypeInfo> CMesk::FindClass(const std::string& className)
{
    return FindClassByName(className);
}

std::shared_ptr<CSchemaSelection> CMesk::CreateSchemaSelection()
{
    return CallFactory(MeskFactories().m_CreateSchemaSelection);
}

std::shared_ptr<IMeskAtlasManager> CMesk::GetAtlasManager()
{
    return MeskServices().m_AtlasManager;
}

std::shared_ptr<CRttiClass> CMesk::FindObjectByGuid(const MESK_GUID& id)
{
    return GetObjectRegistry().Find(id);
}

std::shared_ptr<CHierarchyObject> CMesk::LoadProject(const std::string& path, bool layer, bool forEditor)
{
    // The compiled form's name replaces the last seven characters ("project").
    constexpr size_t kReplacedLength = 7;
    if (path.size() < kReplacedLength) {
        Log("LoadProject: '%s' is no project file name", path.c_str());
        return {};
    }
    std::shared_ptr<IHierarchy> map = CreateHierarchy(forEditor);
    if (!map) {
        Log("LoadProject: no map for '%s'", path.c_str());
        return {};
    }
    map->SetLayerFlag(layer ? 1 : 0);

    // The compiled form wins whenever it is there, whatever the files' dates.
    const std::string compiled = path.substr(0, path.size() - kReplacedLength) + "binproj";
    std::shared_ptr<IFileSystem> fileSystem = GetFileSystem();
    // Neither load reports: an unread file leaves the map without a project.
    bool found = true;
    if (fileSystem && fileSystem->FileExists(compiled))
        map->ReloadCompiledFile(compiled, true);
    else {
        found = !fileSystem || fileSystem->FileExists(path);
        map->LoadMapEx(path, true);
    }

    const std::shared_ptr<CClassTypeInfo> projectClass = FindClass("CProject");
    std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    std::shared_ptr<IHierarchyObjectCollection> projects =
        projectClass ? map->FindObjectsByType(projectClass) : nullptr;
    if (!root || !projectClass || !root->IsKindOfType(projectClass) || !projects || projects->GetCount() != 1) {
        if (!found)
            Log("LoadProject: '%s' not found", path.c_str());
        else
            Log("LoadProject: '%s' is no map of exactly one project at its root", path.c_str());
        // The map's objects hold the map: clearing it lets both go.
        map->Clear();
        return {};
    }
    if (MeskFactories().m_SetProjectOption)
        MeskFactories().m_SetProjectOption(*root, layer);
    return root;
}

void CMesk::SetApplicationActive(bool active)
{
    SMeskServices& services = MeskServices();
    if (std::shared_ptr<IMusicManager> music = services.m_MusicManager)
        music->SetActive(active);
    if (std::shared_ptr<ISoundManager> sound = services.m_SoundManager)
        sound->SetActive(active);
    // An empty name withdraws the request, so the arrow lasts exactly while
    // the window is inactive.
    if (std::shared_ptr<ICursor> cursor = services.m_Cursor)
        cursor->SetCursor(kInactiveCursorPriority, active ? "" : "system");
}

std::shared_ptr<IInput> CMesk::GetInput()
{
    return MeskServices().m_Input;
}

std::shared_ptr<ICursor> CMesk::GetCursor()
{
    return MeskServices().m_Cursor;
}

std::shared_ptr<ICurveManager> CMesk::GetCurveManager()
{
    return MeskServices().m_CurveManager;
}

std::shared_ptr<IIOManager> CMesk::GetIOManager()
{
    return MeskServices().m_IOManager;
}

std::shared_ptr<CTextureInformationManager> CMesk::GetTextureInformationManager()
{
    return MeskServices().m_TextureInformationManager;
}

std::shared_ptr<IResourceInformationManager> CMesk::GetResourceInformationManager()
{
    return MeskServices().m_ResourceInformationManager;
}

std::shared_ptr<CNewResourceInformationManager> CMesk::CreateNewResourceInformationManager()
{
    return CallFactory(MeskFactories().m_CreateNewResourceInformationManager);
}

std::shared_ptr<IProfileManager> CMesk::GetProfileManager()
{
    return MeskServices().m_ProfileManager;
}

std::vector<std::string> CMesk::RegexFindAll(const std::string& pattern, const std::string& text)
{
    return Kelvo::RegexFindAll(pattern, text);
}

bool CMesk::RegexMatch(const std::string& pattern, const std::string& text)
{
    return RegexSearch(pattern, text);
}

std::string CMesk::RegexReplace(const std::string& pattern, const std::string& text, const std::string& replacement)
{
    return Kelvo::RegexReplace(pattern, text, replacement);
}

IHost* CMesk::GetHost()
{
    return MeskServices().m_Host;
}

std::shared_ptr<ISoundManager> CMesk::GetSoundManager()
{
    return MeskServices().m_SoundManager;
}

std::shared_ptr<CMeskImageParser> CMesk::CreateImageParser()
{
    return CallFactory(MeskFactories().m_CreateImageParser);
}

// Modules are linked into the program; nothing is loaded from disk.
void CMesk::LoadModule(std::string) {}

void CMesk::RegisterObjectLibrary(std::shared_ptr<IObjectLibrary> library)
{
    if (library)
        MeskServices().m_ObjectLibraries.push_back({nullptr, std::move(library)});
}

void CMesk::SetDeviceTypeInfo(std::shared_ptr<IDeviceTypeInfo> description)
{
    m_DeviceTypeInfo = std::move(description);
}

std::shared_ptr<IDeviceTypeInfo> CMesk::GetDeviceTypeInfo()
{
    return m_DeviceTypeInfo;
}

int32_t CMesk::GetDeviceType()
{
    return m_DeviceTypeInfo ? m_DeviceTypeInfo->GetPlatform() : -1;
}

std::string CMesk::GetLanguage()
{
    std::shared_ptr<IFileSystem> fileSystem = GetFileSystem();
    return fileSystem ? fileSystem->GetLanguage() : std::string();
}

void CMesk::FreeUnusedRendererResources()
{
    if (std::shared_ptr<IGfxRenderer> renderer = MeskServices().m_Renderer)
        renderer->FreeUnusedResources(true);
}

std::shared_ptr<IPortingManager> CMesk::GetPortingManager()
{
    if (!m_PortingManager)
        m_PortingManager = CallFactory(MeskFactories().m_CreatePortingManager);
    return m_PortingManager;
}

void CMesk::AddEditorModeListener(std::shared_ptr<IEditorModeListner> listener)
{
    m_EditorModeDispatcher.Add(listener);
    m_EditorMode = true;
}

void CMesk::RemoveEditorModeListener(std::shared_ptr<IEditorModeListner> listener)
{
    m_EditorModeDispatcher.Remove(listener);
}

void CMesk::SetEditorNotificationsMuted(bool muted)
{
    m_EditorModeDispatcher.SetMuted(muted);
}

bool CMesk::AreEditorNotificationsMuted()
{
    return m_EditorModeDispatcher.IsMuted();
}

IEditorModeListner* CMesk::GetEditorModeListener()
{
    return &m_EditorModeDispatcher;
}

std::shared_ptr<CRenderWindow> CMesk::CreateRenderWindow(void* nativeWindow)
{
    std::shared_ptr<CRenderWindow> window = CallFactory(MeskFactories().m_CreateRenderWindow, nativeWindow);
    if (window)
        m_RenderWindows.push_back(window);
    return window;
}

std::shared_ptr<IGfxRenderer> CMesk::GetRenderer()
{
    return MeskServices().m_Renderer;
}

std::shared_ptr<IJSONManager> CMesk::GetJSONManager()
{
    return MeskServices().m_JSONManager;
}

bool CMesk::IsEditorMode()
{
    return m_EditorMode;
}

void CMesk::SetPlatformService(std::shared_ptr<IPlatformService> service)
{
    m_PlatformService = std::move(service);
}

std::shared_ptr<IPlatformService> CMesk::GetPlatformService()
{
    return m_PlatformService;
}

bool CMesk::GetImageSize(const std::string& fileName, int32_t* width, int32_t* height)
{
    std::shared_ptr<IGfxRenderer> renderer = MeskServices().m_Renderer;
    if (!renderer)
        return false;

    int32_t w = 0;
    int32_t h = 0;
    std::shared_ptr<IGfxImage> image = renderer->GetImage(fileName);
    if (image && image->GetWidth() != 0 && image->GetHeight() != 0) {
        w = static_cast<int32_t>(image->GetWidth());
        h = static_cast<int32_t>(image->GetHeight());
    } else {
        // Images the renderer only knows as drawables (atlas entries,
        // animations) report their size through a 2D image.
        std::shared_ptr<IGfxImage2D> drawable = renderer->CreateImage2D();
        if (!drawable)
            return false;
        drawable->SetImage(fileName);
        drawable->Update();
        w = static_cast<int32_t>(drawable->GetSourceWidth() + 0.5f);
        h = static_cast<int32_t>(drawable->GetSourceHeight() + 0.5f);
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
    return true;
}

void CMesk::AddCoreListener(std::shared_ptr<ICoreListener> listener)
{
    m_CoreListeners.push_back(std::move(listener));
}

void CMesk::RemoveCoreListener(std::shared_ptr<ICoreListener> listener)
{
    std::erase(m_CoreListeners, listener);
}

bool CMesk::NotifyCoreListeners(int32_t notification)
{
    // A copy, so listeners may add or remove listeners while being called.
    const std::vector<std::shared_ptr<ICoreListener>> listeners = m_CoreListeners;
    for (const std::shared_ptr<ICoreListener>& listener : listeners)
        if (listener)
            listener->OnCoreNotification(notification);
    for (const std::shared_ptr<ICoreListener>& listener : listeners)
        if (listener && listener->HandleCoreNotification(notification))
            return true;
    return false;
}

std::shared_ptr<CBuildSystem> CMesk::CreateBuildSystem()
{
    return CallFactory(MeskFactories().m_CreateBuildSystem);
}

std::shared_ptr<ILoadInfo> CMesk::GetLoadInfo()
{
    return m_LoadInfo;
}

std::shared_ptr<IAudioDevice> CMesk::GetAudioDevice()
{
    return MeskServices().m_AudioDevice;
}

void CMesk::FadeOutAudio(float seconds)
{
    if (std::shared_ptr<IAudioDevice> device = MeskServices().m_AudioDevice)
        device->FadeOut(seconds);
}

void CMesk::FadeInAudio(float seconds)
{
    if (std::shared_ptr<IAudioDevice> device = MeskServices().m_AudioDevice)
        device->FadeIn(seconds);
}

void CMesk::RegisterNamedObject(const std::string& name, CRttiClass* object)
{
    static std::map<std::string, CRttiClass*> s_Names;
    if (!name.empty() && object)
        s_Names[name] = object;
}

std::shared_ptr<IMusicManager> CMesk::GetMusicManager()
{
    return MeskServices().m_MusicManager;
}

float CMesk::GetDpi()
{
    if (m_DeviceEmulation) {
        const char* dpi = m_DeviceTypeInfo ? m_DeviceTypeInfo->GetProperty("DPI") : nullptr;
        return dpi ? static_cast<float>(CStringToDouble(dpi)) : kDefaultDpi;
    }
    return GetInputSourceDpi();
}

void CMesk::SetLoadInfo(std::shared_ptr<ILoadInfo> loadInfo)
{
    m_LoadInfo = std::move(loadInfo);
}

void CMesk::SetDeviceEmulation(bool emulate)
{
    m_DeviceEmulation = emulate;
}

void CMesk::SetModuleText(const std::string& text)
{
    m_ModuleText = text;
}

} // namespace Kelvo
