#include "sound/music/MusicInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/EngineHooks.h"
#include "sound/music/MusicManager.h"
#include "sound/music/MusicPlaylist.h"
#include "sound/music/Song.h"

namespace Kelvo {

void InstallMusic()
{
    AddEngineClasses({
        &CProject_MusicPlaylist::GetStaticTypeInfo,
        &CProject_Song::GetStaticTypeInfo,
        &CProject_SongLink::GetStaticTypeInfo,
    });
    SEngineHooks& hooks = EngineHooks();
    hooks.m_CreateMusicManager = []() -> std::shared_ptr<IMusicManager> {
        CMusicManager::Create();
        return CMusicManager::GetInstance();
    };
    hooks.m_DisableMusicManager = [] {
        if (std::shared_ptr<CMusicManager> manager = CMusicManager::GetInstance())
            manager->Disable();
    };
    hooks.m_ShutdownMusicManager = [] { CMusicManager::Shutdown(); };
}

} // namespace Kelvo
