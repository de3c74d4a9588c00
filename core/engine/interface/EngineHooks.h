// How engine creation and teardown reach the services of subsystems that the
// core does not link: each subsystem installs its makers and releasers here.
// An empty maker gives an empty service and creation goes on; an empty
// releaser is skipped. Services that hold a process-wide singleton of their
// own return it from the maker and drop it in the releaser.
#pragma once

#include "core/engine/interface/MeskForward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IEffectManager;
class IMesk;

struct SEngineHooks
{
    // Creation, in the order engine creation uses them.

    // The background I/O manager, made on first use and shared while it lives.
    std::function<std::shared_ptr<IIOManager>()> m_CreateIOManager;
    // Makes a build system, takes its build of that name and fills the load
    // information from the build's resources set for the device (an empty
    // language meaning "en"); on success gives the load information's
    // multivalue groups, which the porting manager then prefers.
    std::function<bool(ILoadInfo& loadInfo, const std::string& build, const std::string& device,
                       const std::string& language, std::vector<std::string>& deviceGroups)>
        m_SetUpBuild;
    std::function<std::shared_ptr<IInput>()> m_CreateInput;
    std::function<std::shared_ptr<ICursor>()> m_CreateCursor;
    // Made on first use; creation then loads every curve pack once.
    std::function<std::shared_ptr<ICurveManager>()> m_CreateCurveManager;
    std::function<std::shared_ptr<CTextureInformationManager>()> m_CreateTextureInformationManager;
    std::function<std::shared_ptr<IResourceInformationManager>()> m_CreateResourceInformationManager;
    std::function<std::shared_ptr<ILocaleSystem>()> m_CreateLocaleSystem;
    // Stored as the process-wide effect manager when none is there yet.
    std::function<std::shared_ptr<IEffectManager>()> m_CreateEffectManager;
    // Creation initialises it.
    std::function<std::shared_ptr<IMeskAtlasManager>()> m_CreateAtlasManager;
    std::function<std::shared_ptr<IGfxRenderer>(IHost* host, IMesk* core, int32_t kind)> m_CreateRenderer;
    // Hands the renderer to the developer console when the console exists.
    std::function<void(std::shared_ptr<IGfxRenderer> renderer)> m_ConnectConsole;
    std::function<std::shared_ptr<IAudioDevice>(std::shared_ptr<IFileSystem> fileSystem, IMesk* core, int32_t flags)>
        m_CreateAudioDevice;
    std::function<std::shared_ptr<ISoundManager>()> m_CreateSoundManager;
    // "NO_SOUND" = 1: stops everything and keeps the manager silent.
    std::function<void()> m_DisableSoundManager;
    std::function<std::shared_ptr<IMusicManager>()> m_CreateMusicManager;
    std::function<std::shared_ptr<IProfileManager>()> m_CreateProfileManager;
    // "NO_MUSIC" = 1.
    std::function<void()> m_DisableMusicManager;

    // Teardown, in the order teardown uses them.

    std::function<void()> m_ReleaseSoundManager;
    // Stops the music and drops the manager.
    std::function<void()> m_ShutdownMusicManager;
    std::function<void()> m_ReleaseProfileManager;
    // Called after the device was shut down.
    std::function<void()> m_ReleaseAudioDevice;
    std::function<void()> m_ReleaseConsole;
    // Clears and frees the shared scenario registry.
    std::function<void()> m_FreeScenarioRegistry;
};

SEngineHooks& EngineHooks();

} // namespace Kelvo
