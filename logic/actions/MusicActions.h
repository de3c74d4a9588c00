// Actions on the music: force a playlist, stop the song, silence it for a
// while, set the player's music volume factor.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "sound/music/MusicPlaylist.h"

namespace Kelvo {

class CForcePlaylistAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CForcePlaylistAction, CActionLogic)

public:
    // Plays "Playlist" over the current one, which the music manager keeps
    // to come back to; false without a music manager or playlist.
    bool Execute() override;

    reference_ptr<CProject_MusicPlaylist> m_Playlist;
    bool m_StopOnLocationLeave = false;
};

class CStopSongAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStopSongAction, CActionLogic)

public:
    // Fades the song out; the queued playlist becomes current.
    bool Execute() override;
};

class CStopSongForTimeAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStopSongForTimeAction, CActionLogic)

public:
    bool Execute() override;

    float m_SilenceTime = 1.0f;
};

class CSetMusicVolumeMultiplerAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSetMusicVolumeMultiplerAction, CActionLogic)

public:
    bool Execute() override;

    float m_Volume = 1.0f;
};

} // namespace Kelvo
