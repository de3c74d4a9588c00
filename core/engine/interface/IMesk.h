// The engine core: the one object through which every part of the engine
// reaches the services, the object registry and the factories.
#pragma once

#include "core/engine/interface/FontDescription.h"
#include "core/engine/interface/MeskForward.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo {

class IMesk
{
public:
    virtual ~IMesk() = default;

    virtual void OnObjectCreated(std::shared_ptr<CRttiClass> object) = 0;
    // A new map; the loads of a map for the editor do not prefer the compiled
    // form and keep editor-only objects.
    virtual std::shared_ptr<IHierarchy> CreateHierarchy(bool forEditor) = 0;
    virtual std::shared_ptr<IXMLNode> LoadXMLNode(std::shared_ptr<IStreamReader> stream) = 0;
    virtual std::shared_ptr<IXMLNode> CreateXMLNode() = 0;
    virtual std::shared_ptr<CXMLSaxParser> OpenXMLParser(std::shared_ptr<IStreamReader> stream) = 0;
    virtual std::shared_ptr<IFileSystem> GetFileSystem() = 0;
    virtual std::shared_ptr<ILocaleSystem> GetLocaleSystem() = 0;
    virtual std::shared_ptr<IConfig> GetConfig() = 0;
    virtual std::shared_ptr<CDropDownList> CreateDropDownList(int32_t kind) = 0;
    virtual std::shared_ptr<CClassTypeInfo> FindClass(const std::string& className) = 0;
    virtual std::shared_ptr<CSchemaSelection> CreateSchemaSelection() = 0;
    virtual std::shared_ptr<IMeskAtlasManager> GetAtlasManager() = 0;
    // Empty when the id has no entry or its object is gone.
    virtual std::shared_ptr<CRttiClass> FindObjectByGuid(const MESK_GUID& id) = 0;
    // The project object ("CProject") at the root of the project file's map,
    // read from the compiled form when the file system has it. Empty when the
    // root is no project, the map holds several, or the path is no project
    // file name. The layer becomes the map's layer value, which qualifies every
    // id its load reserves, and goes to the project; forEditor is
    // CreateHierarchy's.
    virtual std::shared_ptr<CHierarchyObject> LoadProject(const std::string& path, bool layer, bool forEditor) = 0;
    virtual void SetApplicationActive(bool active) = 0;
    virtual std::shared_ptr<IInput> GetInput() = 0;
    virtual std::shared_ptr<ICursor> GetCursor() = 0;
    virtual std::shared_ptr<ICurveManager> GetCurveManager() = 0;
    virtual std::shared_ptr<IIOManager> GetIOManager() = 0;
    virtual std::shared_ptr<CTextureInformationManager> GetTextureInformationManager() = 0;
    virtual std::shared_ptr<IResourceInformationManager> GetResourceInformationManager() = 0;
    virtual std::shared_ptr<CNewResourceInformationManager> CreateNewResourceInformationManager() = 0;
    virtual std::shared_ptr<IProfileManager> GetProfileManager() = 0;
    virtual std::vector<std::string> RegexFindAll(const std::string& pattern, const std::string& text) = 0;
    // A search: true when the expression matches somewhere in the text.
    virtual bool RegexMatch(const std::string& pattern, const std::string& text) = 0;
    virtual std::string RegexReplace(const std::string& pattern, const std::string& text,
                                     const std::string& replacement) = 0;
    virtual IHost* GetHost() = 0;
    virtual std::shared_ptr<ISoundManager> GetSoundManager() = 0;
    virtual std::shared_ptr<CMeskImageParser> CreateImageParser() = 0;
    virtual void LoadModule(std::string name) = 0;
    virtual void RegisterObjectLibrary(std::shared_ptr<IObjectLibrary> library) = 0;
    // The font registry; names compare with ASCII case ignored.
    virtual std::vector<std::string> GetFontNames() = 0;
    // Leaves the output alone when the name is not registered.
    virtual bool GetFontDescription(const std::string& name, SFontDescription& description) = 0;
    // The glyph records of the entry's source and size stay.
    virtual bool RemoveFontDescription(const std::string& name) = 0;
    // Replaces a registered entry, keeping its glyph set.
    virtual bool SetFontDescription(const std::string& name, SFontDescription description) = 0;
    // False when the name is registered already.
    virtual bool AddFontDescription(const std::string& name, SFontDescription description) = 0;
    // Adds the codes recorded for the source and generation size to the set.
    virtual bool GetFontGlyphSet(const std::string& source, int32_t genSize, std::set<uint32_t>& codes) = 0;
    virtual std::string MakeFontKey(const SFontDescription& description) = 0;
    virtual void SetDeviceTypeInfo(std::shared_ptr<IDeviceTypeInfo> description) = 0;
    virtual std::shared_ptr<IDeviceTypeInfo> GetDeviceTypeInfo() = 0;
    // The stored description's platform number; -1 while none is stored.
    virtual int32_t GetDeviceType() = 0;
    // The file system's current language; empty without a file system. A
    // copy: the file system may go while the caller holds the text.
    virtual std::string GetLanguage() = 0;
    // Appends the files an image description, particle effect or movie
    // loads at run time; false for other kinds and for what cannot be read.
    virtual bool ResolveResourcePath(const std::string& name, std::vector<std::string>& files) = 0;
    // For a ".snd" script: the sound manager appends the samples it uses.
    virtual bool IsSoundScriptFile(const std::string& name, std::vector<std::string>& files) = 0;
    virtual void FreeUnusedRendererResources() = 0;
    virtual std::shared_ptr<IPortingManager> GetPortingManager() = 0;
    // The first listener switches the core into editor mode for good.
    virtual void AddEditorModeListener(std::shared_ptr<IEditorModeListner> listener) = 0;
    virtual void RemoveEditorModeListener(std::shared_ptr<IEditorModeListner> listener) = 0;
    virtual void SetEditorNotificationsMuted(bool muted) = 0;
    virtual bool AreEditorNotificationsMuted() = 0;
    // The core's own dispatcher; never null.
    virtual IEditorModeListner* GetEditorModeListener() = 0;
    virtual std::shared_ptr<CRenderWindow> CreateRenderWindow(void* nativeWindow) = 0;
    virtual std::shared_ptr<IGfxRenderer> GetRenderer() = 0;
    virtual std::shared_ptr<IJSONManager> GetJSONManager() = 0;
    virtual bool IsEditorMode() = 0;
    virtual void SetPlatformService(std::shared_ptr<IPlatformService> service) = 0;
    virtual std::shared_ptr<IPlatformService> GetPlatformService() = 0;
    // A copy of a font definition file with the generation sizes for the scale filled in.
    virtual bool WriteScaledFontScript(const std::string& fileName, const std::string& folder, float scale) = 0;
    // Empties the font registry and reads the engine's and the game's font
    // definitions; an empty font file takes the device's scale, the current
    // language and "FONT_FILE".
    virtual bool LoadFonts(const std::string& fontFile, const std::string& language, float scale) = 0;
    // Writes the size only on success.
    virtual bool GetImageSize(const std::string& fileName, int32_t* width, int32_t* height) = 0;
    virtual void AddCoreListener(std::shared_ptr<ICoreListener> listener) = 0;
    virtual void RemoveCoreListener(std::shared_ptr<ICoreListener> listener) = 0;
    // True when a listener handled the notification, a code that its sender
    // and the listeners agree on.
    virtual bool NotifyCoreListeners(int32_t notification) = 0;
    virtual std::shared_ptr<CBuildSystem> CreateBuildSystem() = 0;
    virtual std::shared_ptr<ILoadInfo> GetLoadInfo() = 0;
    virtual std::shared_ptr<IAudioDevice> GetAudioDevice() = 0;
    virtual void FadeOutAudio(float seconds) = 0;
    virtual void FadeInAudio(float seconds) = 0;

    // Particle systems, the editor form of an effect (".mesk_effect"): the
    // map in its source form, then, while the root's "Particle effect mode"
    // is 1 (or missing), one block of curves per emitter and particle object.
    // A new map; with a folder it gets its root and is saved there.
    virtual std::shared_ptr<IHierarchy> CreateParticleSystem(const std::string& folder, const std::string& fileName,
                                                             int32_t mode) = 0;
    // The option goes to the map's layer; forEditor is CreateHierarchy's.
    // Empty without a stream or a map; a short stream leaves the objects
    // from the cut on without curves.
    virtual std::shared_ptr<IHierarchy> LoadParticleSystemFromStream(std::shared_ptr<IStreamReader> stream,
                                                                     uint8_t option, bool forEditor) = 0;
    // Empty for an empty name, which touches no file.
    virtual std::shared_ptr<IHierarchy> LoadParticleSystem(const std::string& fileName, uint8_t option,
                                                           bool forEditor) = 0;
    // Writes nothing without a map or a writer.
    virtual void SaveParticleSystemToStream(std::shared_ptr<IHierarchy> hierarchy,
                                            std::shared_ptr<IStreamWriter> writer) = 0;
    // Replaces the file only once the whole stream is written; false (the
    // old file kept) when that fails or there is nothing to write.
    virtual bool SaveParticleSystem(std::shared_ptr<IHierarchy> hierarchy, const std::string& folder,
                                    const std::string& fileName) = 0;
};

// The process-wide core; null before engine creation and after teardown.
IMesk* GetMeskInstance();
// Engine creation and teardown set it; tests install a core of their own.
void SetMeskInstance(IMesk* core);

} // namespace Kelvo
