// Process-wide service pointers and factories of the engine core. Engine
// creation fills them and teardown empties them; the core's getters hand out
// copies. A subsystem that is not built into the program leaves its entry
// empty, and every caller tests for that.
#pragma once

#include "core/engine/interface/MeskForward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Kelvo {

struct SObjectLibraryEntry
{
    // Null for libraries registered from inside the program.
    void* m_Module = nullptr;
    std::shared_ptr<IObjectLibrary> m_Library;
};

struct SMeskServices
{
    IHost* m_Host = nullptr;
    std::shared_ptr<IFileSystem> m_FileSystem;
    std::shared_ptr<ILocaleSystem> m_LocaleSystem;
    std::shared_ptr<IConfig> m_Config;
    std::shared_ptr<IInput> m_Input;
    std::shared_ptr<ICursor> m_Cursor;
    std::shared_ptr<ICurveManager> m_CurveManager;
    std::shared_ptr<IIOManager> m_IOManager;
    std::shared_ptr<CTextureInformationManager> m_TextureInformationManager;
    std::shared_ptr<IResourceInformationManager> m_ResourceInformationManager;
    std::shared_ptr<ISoundManager> m_SoundManager;
    std::shared_ptr<IMusicManager> m_MusicManager;
    std::shared_ptr<IProfileManager> m_ProfileManager;
    std::shared_ptr<IMeskAtlasManager> m_AtlasManager;
    std::shared_ptr<IJSONManager> m_JSONManager;
    std::shared_ptr<IGfxRenderer> m_Renderer;
    std::shared_ptr<IAudioDevice> m_AudioDevice;
    // Released by the teardown just before the core is destroyed.
    std::vector<SObjectLibraryEntry> m_ObjectLibraries;
};

// Makers of objects whose classes live in other subsystems; each subsystem
// installs its own. An empty entry makes the core's factory answer empty.
struct SMeskFactories
{
    std::function<std::shared_ptr<IHierarchy>(bool forEditor)> m_CreateHierarchy;
    // An empty document when the stream cannot be read.
    std::function<std::shared_ptr<IXMLNode>(std::shared_ptr<IStreamReader> stream)> m_LoadXMLNode;
    std::function<std::shared_ptr<IXMLNode>()> m_CreateXMLNode;
    // Empty when opening fails.
    std::function<std::shared_ptr<CXMLSaxParser>(std::shared_ptr<IStreamReader> stream)> m_OpenXMLParser;
    std::function<std::shared_ptr<CDropDownList>(int32_t kind)> m_CreateDropDownList;
    std::function<std::shared_ptr<CSchemaSelection>()> m_CreateSchemaSelection;
    std::function<std::shared_ptr<CNewResourceInformationManager>()> m_CreateNewResourceInformationManager;
    std::function<std::shared_ptr<CMeskImageParser>()> m_CreateImageParser;
    // Empty when the window cannot be initialised on the native window.
    std::function<std::shared_ptr<CRenderWindow>(void* nativeWindow)> m_CreateRenderWindow;
    std::function<std::shared_ptr<CBuildSystem>()> m_CreateBuildSystem;
    std::function<std::shared_ptr<IPortingManager>()> m_CreatePortingManager;
    // Hands project loading's layer to the loaded project, which keeps it as
    // a flag.
    std::function<void(CHierarchyObject& project, bool layer)> m_SetProjectOption;
};

SMeskServices& MeskServices();
SMeskFactories& MeskFactories();

// What an installed factory makes; empty when none is installed.
template <typename T, typename... Args>
std::shared_ptr<T> CallFactory(const std::function<std::shared_ptr<T>(Args...)>& factory,
                               std::type_identity_t<Args>... args)
{
    return factory ? factory(std::move(args)...) : std::shared_ptr<T>();
}

} // namespace Kelvo
