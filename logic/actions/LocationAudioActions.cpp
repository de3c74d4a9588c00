#include "logic/actions/LocationAudioActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/SoundTargets.h"
#include "sound/music/MusicManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CStopLocationAmbientsAction, 0)
KELVO_REGISTER_CLASS(CStartLocationAmbientsAction, 0)
KELVO_REGISTER_CLASS(CSwapLocationPlaylistAction, 0)

namespace {

std::shared_ptr<ILocationAudio> ResolveLocation(const reference_ptr<CHierarchyObject>& target)
{
    return TargetAs<ILocationAudio>(target.Get(), "CLocation");
}

} // namespace

bool CStopLocationAmbientsAction::DeclareClass(CClassDeclaration<CStopLocationAmbientsAction>& c)
{
    using C = CStopLocationAmbientsAction;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_DestroySounds>("Destroy Sounds");
    return true;
}

bool CStopLocationAmbientsAction::Execute()
{
    std::shared_ptr<ILocationAudio> location = ResolveLocation(m_Target);
    if (!location)
        return false;
    location->StopAmbientSounds(m_DestroySounds);
    return true;
}

bool CStartLocationAmbientsAction::DeclareClass(CClassDeclaration<CStartLocationAmbientsAction>& c)
{
    c.Field<&CStartLocationAmbientsAction::m_Target>("Target");
    return true;
}

bool CStartLocationAmbientsAction::Execute()
{
    std::shared_ptr<ILocationAudio> location = ResolveLocation(m_Target);
    if (!location)
        return false;
    location->StartAmbientSounds();
    return true;
}

bool CSwapLocationPlaylistAction::DeclareClass(CClassDeclaration<CSwapLocationPlaylistAction>& c)
{
    using C = CSwapLocationPlaylistAction;
    c.Field<&C::m_Playlist>("Playlist");
    c.Field<&C::m_Location>("Location");
    c.Field<&C::m_ForceNewTrack>("Force New Track");
    c.Field<&C::m_ReplaceImmediately>("Replace Immediately");
    return true;
}

bool CSwapLocationPlaylistAction::Execute()
{
    if (!CMusicManager::GetInstance())
        return false;
    if (std::shared_ptr<ILocationAudio> location = ResolveLocation(m_Location))
        location->SwapPlaylist(m_Playlist.Get(), m_ForceNewTrack, m_ReplaceImmediately);
    return true;
}

} // namespace Kelvo
