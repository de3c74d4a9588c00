// The engine core object.
#pragma once

#include "core/engine/IMesk.h"

namespace Kelvo {

class IMusicManager;

class CMesk : public IMesk
{
public:
    CMesk();
    ~CMesk() override;
    CMesk(const CMesk&) = delete;
    CMesk& operator=(const CMesk&) = delete;

    void OnObjectCreated(std::shared_ptr<CRttiClass> object) override;
    std::shared_ptr<IHierarchy> CreateHierarchy(bool flag) override;
    std::shared_ptr<IXMLNode> LoadXMLNode(std::shared_ptr<IStreamReader> stream) override;
    std::shared_ptr<IXMLNode> CreateXMLNode() override;
    std::shared_ptr<CXMLSaxParser> OpenXMLParser(std::shared_ptr<IStreamReader> stream) override;
    std::shared_ptr<IFileSystem> GetFileSystem() override;
    std::shared_ptr<ILocaleSystem> GetLocaleSystem() override;
    std::shared_ptr<IConfig> GetConfig() override;
    std::shared_ptr<CDropDownList> CreateDropDownList(int32_t kind) override;
    std::shared_ptr<CClassTypeInfo> FindClass(const std::string& className) override;
    std::shared_ptr<CSchemaSelection> CreateSchemaSelection() override;
    std::shared_ptr<IMeskAtlasManager> GetAtlasManager() override;
    std::shared_ptr<CRttiClass> FindObjectByGuid(const MESK_GUID& id) override;
    void SetApplicationActive(bool active) override;
    std::shared_ptr<IInput> GetInput() override;
    std::shared_ptr<ICursor> GetCursor() override;
    std::shared_ptr<ICurveManager> GetCurveManager() override;
    std::shared_ptr<IIOManager> GetIOManager() override;
    std::shared_ptr<CTextureInformationManager> GetTextureInformationManager() override;
    std::shared_ptr<IResourceInformationManager> GetResourceInformationManager() override;
    std::shared_ptr<CNewResourceInformationManager> CreateNewResourceInformationManager() override;
    std::shared_ptr<IProfileManager> GetProfileManager() override;
    std::vector<std::string> RegexFindAll(const std::string& pattern, const std::string& text) override;
    bool RegexMatch(const std::string& pattern, const std::string& text) override;
    std::string RegexReplace(const std::string& pattern, const std::string& text,
                             const std::string& replacement) override;
    IHost* GetHost() override;
    std::shared_ptr<ISoundManager> GetSoundManager() override;
    std::shared_ptr<CMeskImageParser> CreateImageParser() override;
    void LoadModule(std::string name) override;
    void RegisterObjectLibrary(std::shared_ptr<IObjectLibrary> library) override;
    void SetDeviceTypeInfo(std::shared_ptr<IDeviceTypeInfo> description) override;
    std::shared_ptr<IDeviceTypeInfo> GetDeviceTypeInfo() override;
    void FreeUnusedRendererResources() override;
    std::shared_ptr<IPortingManager> GetPortingManager() override;
    void SetEditorNotificationsMuted(bool muted) override;
    bool AreEditorNotificationsMuted() override;
    std::shared_ptr<CRenderWindow> CreateRenderWindow(void* nativeWindow) override;
    std::shared_ptr<IGfxRenderer> GetRenderer() override;
    std::shared_ptr<IJSONManager> GetJSONManager() override;
    bool IsEditorMode() override;
    void SetPlatformService(std::shared_ptr<IPlatformService> service) override;
    std::shared_ptr<IPlatformService> GetPlatformService() override;
    bool GetImageSize(const std::string& fileName, int32_t* width, int32_t* height) override;
    void AddCoreListener(std::shared_ptr<ICoreListener> listener) override;
    void RemoveCoreListener(std::shared_ptr<ICoreListener> listener) override;
    bool NotifyCoreListeners(int32_t argument) override;
    std::shared_ptr<CBuildSystem> CreateBuildSystem() override;
    std::shared_ptr<ILoadInfo> GetLoadInfo() override;
    std::shared_ptr<IAudioDevice> GetAudioDevice() override;
    void FadeOutAudio(float seconds) override;
    void FadeInAudio(float seconds) override;

    // Stores the object under the name in a process-wide table; nothing reads it.
    void RegisterNamedObject(const std::string& name, CRttiClass* object);

    std::shared_ptr<IMusicManager> GetMusicManager();

    // Set once by engine creation.
    void SetLoadInfo(std::shared_ptr<ILoadInfo> loadInfo);
    void SetDeviceEmulation(bool emulate);

private:
    std::vector<std::shared_ptr<CRenderWindow>> m_RenderWindows;
    std::shared_ptr<IDeviceTypeInfo> m_DeviceTypeInfo;
    std::shared_ptr<IPortingManager> m_PortingManager;
    std::shared_ptr<IPlatformService> m_PlatformService;
    bool m_EditorNotificationsMuted = false;
    // Only ever goes from false to true.
    bool m_EditorMode = false;
    bool m_DeviceEmulation = false;
    std::shared_ptr<ILoadInfo> m_LoadInfo;
    std::vector<std::shared_ptr<ICoreListener>> m_CoreListeners;
};

} // namespace Kelvo
