// The engine core object.
#pragma once

#include "core/engine/EditorModeDispatcher.h"
#include "core/engine/interface/IMesk.h"

#include "core/filesystem/FileNameRules.h"

#include <map>
#include <utility>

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
    std::shared_ptr<IHierarchy> CreateHierarchy(bool forEditor) override;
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
    std::shared_ptr<CHierarchyObject> LoadProject(const std::string& path, bool layer, bool forEditor) override;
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
    std::vector<std::string> GetFontNames() override;
    bool GetFontDescription(const std::string& name, SFontDescription& description) override;
    bool RemoveFontDescription(const std::string& name) override;
    bool SetFontDescription(const std::string& name, SFontDescription description) override;
    bool AddFontDescription(const std::string& name, SFontDescription description) override;
    bool GetFontGlyphSet(const std::string& source, int32_t genSize, std::set<uint32_t>& codes) override;
    std::string MakeFontKey(const SFontDescription& description) override;
    void SetDeviceTypeInfo(std::shared_ptr<IDeviceTypeInfo> description) override;
    std::shared_ptr<IDeviceTypeInfo> GetDeviceTypeInfo() override;
    int32_t GetDeviceType() override;
    std::string GetLanguage() override;
    bool ResolveResourcePath(const std::string& name, std::vector<std::string>& files) override;
    bool IsSoundScriptFile(const std::string& name, std::vector<std::string>& files) override;
    void FreeUnusedRendererResources() override;
    std::shared_ptr<IPortingManager> GetPortingManager() override;
    void AddEditorModeListener(std::shared_ptr<IEditorModeListner> listener) override;
    void RemoveEditorModeListener(std::shared_ptr<IEditorModeListner> listener) override;
    void SetEditorNotificationsMuted(bool muted) override;
    bool AreEditorNotificationsMuted() override;
    IEditorModeListner* GetEditorModeListener() override;
    std::shared_ptr<CRenderWindow> CreateRenderWindow(void* nativeWindow) override;
    std::shared_ptr<IGfxRenderer> GetRenderer() override;
    std::shared_ptr<IJSONManager> GetJSONManager() override;
    bool IsEditorMode() override;
    void SetPlatformService(std::shared_ptr<IPlatformService> service) override;
    std::shared_ptr<IPlatformService> GetPlatformService() override;
    bool WriteScaledFontScript(const std::string& fileName, const std::string& folder, float scale) override;
    bool LoadFonts(const std::string& fontFile, const std::string& language, float scale) override;
    bool GetImageSize(const std::string& fileName, int32_t* width, int32_t* height) override;
    void AddCoreListener(std::shared_ptr<ICoreListener> listener) override;
    void RemoveCoreListener(std::shared_ptr<ICoreListener> listener) override;
    bool NotifyCoreListeners(int32_t notification) override;
    std::shared_ptr<CBuildSystem> CreateBuildSystem() override;
    std::shared_ptr<ILoadInfo> GetLoadInfo() override;
    std::shared_ptr<IAudioDevice> GetAudioDevice() override;
    void FadeOutAudio(float seconds) override;
    void FadeInAudio(float seconds) override;
    std::shared_ptr<IHierarchy> CreateParticleSystem(const std::string& folder, const std::string& fileName,
                                                     int32_t mode) override;
    std::shared_ptr<IHierarchy> LoadParticleSystemFromStream(std::shared_ptr<IStreamReader> stream, uint8_t option,
                                                             bool forEditor) override;
    std::shared_ptr<IHierarchy> LoadParticleSystem(const std::string& fileName, uint8_t option,
                                                   bool forEditor) override;
    void SaveParticleSystemToStream(std::shared_ptr<IHierarchy> hierarchy,
                                    std::shared_ptr<IStreamWriter> writer) override;
    bool SaveParticleSystem(std::shared_ptr<IHierarchy> hierarchy, const std::string& folder,
                            const std::string& fileName) override;

    // Stores the object under the name in a process-wide table; nothing reads it.
    void RegisterNamedObject(const std::string& name, CRttiClass* object);

    std::shared_ptr<IMusicManager> GetMusicManager();
    // Dots per inch of the output: with device emulation the description's
    // "DPI", else the input source's; 96 when neither answers.
    float GetDpi();

    // Reads one font definition file into the registry; false when the file
    // is missing, unreadable or not a "fontscript".
    bool LoadFontFile(const std::string& path, const std::string& language, float scale);
    // Reads the fonts of a parsed "fontscript": the common ones and those of
    // the language.
    void ReadFontScript(const IXMLNode& root, const std::string& language, float scale);
    // Registers the font a "font" element describes.
    bool ReadFontElement(const IXMLNode& element, float scale);

    // Set once by engine creation.
    void SetLoadInfo(std::shared_ptr<ILoadInfo> loadInfo);
    void SetDeviceEmulation(bool emulate);
    void SetModuleText(const std::string& text);

private:
    using FontMap = std::map<std::string, SFontDescription, NoCaseLess>;
    using GlyphSetMap = std::map<std::pair<std::string, int32_t>, std::set<uint32_t>>;

    std::shared_ptr<IXMLNode> LoadFontScript(const std::string& path);
    void FillDefaultGlyphSet(uint32_t lastCode);

    FontMap m_FontDescriptions;
    // Glyph sets accumulate over loads: they are never cleared while the core lives.
    GlyphSetMap m_GlyphSets;
    std::vector<std::shared_ptr<CRenderWindow>> m_RenderWindows;
    std::shared_ptr<IDeviceTypeInfo> m_DeviceTypeInfo;
    std::shared_ptr<IPortingManager> m_PortingManager;
    std::shared_ptr<IPlatformService> m_PlatformService;
    std::set<uint32_t> m_DefaultGlyphSet;
    CEditorModeDispatcher m_EditorModeDispatcher;
    // Kept from the creation record; nothing reads it.
    std::string m_ModuleText;
    // Only ever goes from false to true.
    bool m_EditorMode = false;
    bool m_DeviceEmulation = false;
    std::shared_ptr<ILoadInfo> m_LoadInfo;
    std::vector<std::shared_ptr<ICoreListener>> m_CoreListeners;
};

} // namespace Kelvo
