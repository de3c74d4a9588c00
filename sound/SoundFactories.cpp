#include "sound/SoundFactories.h"

#include "core/engine/interface/EngineHooks.h"
#include "sound/SoundManager.h"
#include "sound/backend/Audio2Device.h"

namespace Kelvo {

void InstallSoundFactories()
{
    SEngineHooks& hooks = EngineHooks();
    hooks.m_CreateAudioDevice = [](std::shared_ptr<IFileSystem> fileSystem, IMesk* core, int32_t kind) {
        CAudio2Device::Create(std::move(fileSystem), core, kind);
        return CAudio2Device::GetInstance();
    };
    hooks.m_ReleaseAudioDevice = [] { CAudio2Device::Destroy(); };
    hooks.m_CreateSoundManager = []() -> std::shared_ptr<ISoundManager> {
        CSoundManager::Create();
        return CSoundManager::GetInstance();
    };
    hooks.m_DisableSoundManager = [] {
        if (std::shared_ptr<CSoundManager> manager = CSoundManager::GetInstance())
            manager->Disable();
    };
    hooks.m_ReleaseSoundManager = [] { CSoundManager::Destroy(); };
}

} // namespace Kelvo
