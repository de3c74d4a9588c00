#include "logic/actions/MusicActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "sound/music/MusicManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CForcePlaylistAction, 0)
KELVO_REGISTER_CLASS(CStopSongAction, 0)
KELVO_REGISTER_CLASS(CStopSongForTimeAction, 0)
KELVO_REGISTER_CLASS(CSetMusicVolumeMultiplerAction, 0)

bool CForcePlaylistAction::DeclareClass(CClassDeclaration<CForcePlaylistAction>& c)
{
    using C = CForcePlaylistAction;
    c.Field<&C::m_Playlist>("Playlist");
    c.Field<&C::m_StopOnLocationLeave>("Stop On Location Leave");
    return true;
}

bool CForcePlaylistAction::Execute()
{
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    if (!music)
        return false;
    std::shared_ptr<CProject_MusicPlaylist> playlist = m_Playlist.Get();
    if (!playlist)
        return false;
    // Starts the playlist too when no song plays.
    music->ForcePlaylist(playlist, m_StopOnLocationLeave);
    return true;
}

bool CStopSongAction::DeclareClass(CClassDeclaration<CStopSongAction>&)
{
    return true;
}

bool CStopSongAction::Execute()
{
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    if (!music)
        return false;
    music->StopAndPlayQueued();
    return true;
}

bool CStopSongForTimeAction::DeclareClass(CClassDeclaration<CStopSongForTimeAction>& c)
{
    c.Field<&CStopSongForTimeAction::m_SilenceTime>("Silence time");
    return true;
}

bool CStopSongForTimeAction::Execute()
{
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    if (!music)
        return false;
    music->StopSongForTime(m_SilenceTime);
    return true;
}

bool CSetMusicVolumeMultiplerAction::DeclareClass(CClassDeclaration<CSetMusicVolumeMultiplerAction>& c)
{
    c.Field<&CSetMusicVolumeMultiplerAction::m_Volume>("Volume");
    return true;
}

bool CSetMusicVolumeMultiplerAction::Execute()
{
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    if (!music)
        return false;
    music->SetUserVolume(m_Volume);
    return true;
}

} // namespace Kelvo
