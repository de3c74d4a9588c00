#include "sound/SoundFactories.h"

#include "core/engine/interface/EngineHooks.h"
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
}

} // namespace Kelvo
