// Actions on a location's audio: stop or restart its ambient sounds, give it
// another playlist.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "sound/music/MusicPlaylist.h"

namespace Kelvo {

class CStopLocationAmbientsAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStopLocationAmbientsAction, CActionLogic)

public:
    // False when "Target" is no location.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;
    bool m_DestroySounds = false;
};

class CStartLocationAmbientsAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStartLocationAmbientsAction, CActionLogic)

public:
    // False when "Target" is no location.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;
};

class CSwapLocationPlaylistAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSwapLocationPlaylistAction, CActionLogic)

public:
    // False only without a music manager; a missing location changes nothing.
    bool Execute() override;

    reference_ptr<CProject_MusicPlaylist> m_Playlist;
    reference_ptr<CHierarchyObject> m_Location;
    bool m_ForceNewTrack = false;
    bool m_ReplaceImmediately = false;
};

} // namespace Kelvo
