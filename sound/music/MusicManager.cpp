#include "sound/music/MusicManager.h"

#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "sound/interface/ISoundLow.h"
#include "sound/music/MapSwitchState.h"

#include <algorithm>

namespace Kelvo {

namespace {

std::shared_ptr<CMusicManager> g_Manager;

int MusicPlatform()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IDeviceTypeInfo> device = core ? core->GetDeviceTypeInfo() : nullptr;
    return device ? device->GetPlatform() : -1;
}

// The project that owns the playlist: its nearest ancestor that knows about
// map switches, else the project its map belongs to.
const IMapSwitchState* MapSwitchStateOf(const CProject_MusicPlaylist& playlist,
                                        std::shared_ptr<CHierarchyObject>& holder)
{
    for (holder = playlist.GetParent(); holder; holder = holder->GetParent())
        if (auto* state = dynamic_cast<const IMapSwitchState*>(holder.get()))
            return state;
    holder = playlist.GetOwnerProject();
    return dynamic_cast<const IMapSwitchState*>(holder.get());
}

} // namespace

bool IsMusicDeviceClass(int platform)
{
    return MusicPlatform() == platform;
}

bool IsMobileMusicDevice()
{
    const int platform = MusicPlatform();
    return platform >= 2 && platform <= 5;
}

CMusicManager::~CMusicManager() = default;

float CMusicManager::GetStartDelay() const
{
    return IsMobileMusicDevice() ? std::max(m_DelayTime, m_PendingFadeOut) : m_DelayTime;
}

float CMusicManager::GetStartPosition() const
{
    return IsMobileMusicDevice() ? std::max(0.0f, m_PendingFadeOut - m_DelayTime) : 0.0f;
}

void CMusicManager::ApplyManagerVolume(CProject_Song& song) const
{
    song.SetManagerVolume(m_UserVolume * m_MusicVolume);
    song.ApplyVolume();
}

void CMusicManager::PlayCurrentPlaylist()
{
    if (m_Disabled || m_Playing)
        return;
    std::shared_ptr<CProject_MusicPlaylist> playlist = m_CurrentPlaylist.Get();
    if (!playlist)
        return;
    if (!m_CurrentSong.lock()) {
        m_CurrentSong = playlist->GetCurrentSong();
        m_NextSong = playlist->PickNextSong();
    }
    if (std::shared_ptr<CProject_Song> song = m_CurrentSong.lock()) {
        if (m_ReplayPending)
            m_Playing = song->Play(false, 0.0f, 0.0f, 0.0f);
        else
            m_Playing = song->Play(true, m_FadeInTime, GetStartDelay(), GetStartPosition());
        ApplyManagerVolume(*song);
    }
    m_ReplayPending = false;
}

void CMusicManager::CopyTiming(const std::shared_ptr<CProject_MusicPlaylist>& playlist,
                               const std::shared_ptr<CProject_MusicPlaylist>& previous)
{
    m_FadeInTime = playlist->GetFadeInTime();
    m_FadeOutTime = previous ? previous->GetFadeOutTime() : playlist->GetFadeOutTime();
    m_DelayTime = playlist->GetDelayTime();
}

void CMusicManager::CutForCutscene(const std::shared_ptr<CProject_MusicPlaylist>& playlist)
{
    if (!playlist->IsSyncedWithCutscene() || !IsMobileMusicDevice())
        return;
    m_FadeOutTime = 0.0f;
    for (const std::weak_ptr<CProject_Song>& entry : m_Songs)
        if (std::shared_ptr<CProject_Song> song = entry.lock(); song && song->IsBusy())
            song->Stop(0.0f);
    m_CurrentSong.reset();
    m_PendingFadeOut = 0.0f;
}

void CMusicManager::Restart(const std::shared_ptr<CProject_MusicPlaylist>& playlist)
{
    Stop(false);
    m_CurrentSong = playlist->GetCurrentSong();
    m_NextSong = playlist->PickNextSong();
    PlayCurrentPlaylist();
}

void CMusicManager::PlayPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool replaceImmediately,
                                 bool forceNewTrack)
{
    if (!playlist)
        return;
    if (m_Forced) {
        // It plays when the forced playlist ends.
        m_QueuedPlaylist = reference_ptr<CProject_MusicPlaylist>(playlist);
        return;
    }
    m_QueuedPlaylist = reference_ptr<CProject_MusicPlaylist>();
    m_StopOnLeave = false;
    std::shared_ptr<CProject_MusicPlaylist> previous = m_CurrentPlaylist.Get();
    m_CurrentPlaylist = reference_ptr<CProject_MusicPlaylist>(playlist);
    CopyTiming(playlist, previous);

    if (m_Playing) {
        CutForCutscene(playlist);
        bool restart = forceNewTrack;
        if (playlist != previous && !restart)
            restart = replaceImmediately && playlist->IndexOfSong(m_CurrentSong.lock()) == -1;
        if (restart)
            Restart(playlist);
        else if (playlist != previous)
            m_NextSong = playlist->GetCurrentSong();
    } else {
        m_CurrentSong = playlist->GetCurrentSong();
        m_NextSong = playlist->PickNextSong();
    }
    m_FadeOutTime = playlist->GetFadeOutTime();
}

void CMusicManager::ForcePlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool stopOnLeave)
{
    if (!playlist)
        return;
    std::shared_ptr<CProject_MusicPlaylist> previous = m_CurrentPlaylist.Get();
    if (!m_Forced && previous)
        m_QueuedPlaylist = reference_ptr<CProject_MusicPlaylist>(previous);
    m_Forced = true;
    m_StopOnLeave = stopOnLeave;
    m_CurrentPlaylist = reference_ptr<CProject_MusicPlaylist>(playlist);
    playlist->SetCurrentIndex(0);
    CopyTiming(playlist, previous);

    if (m_Playing) {
        CutForCutscene(playlist);
        Restart(playlist);
        // A forced playlist that cannot start gives way to the queued one.
        if (!m_Playing)
            if (std::shared_ptr<CProject_MusicPlaylist> queued = m_QueuedPlaylist.Get()) {
                m_Forced = false;
                PlayPlaylist(queued, false, true);
            }
    } else {
        m_CurrentSong = playlist->GetCurrentSong();
        m_NextSong = playlist->PickNextSong();
    }
    m_FadeOutTime = playlist->GetFadeOutTime();
    // Also starts the queued playlist that a failed forced one gave way to.
    if (!m_Playing)
        PlayCurrentPlaylist();
}

void CMusicManager::StopCurrentSong()
{
    if (std::shared_ptr<CProject_Song> song = m_CurrentSong.lock()) {
        song->Stop(m_FadeOutTime);
        m_PendingFadeOut = std::max(m_PendingFadeOut, m_FadeOutTime);
    }
}

void CMusicManager::NextSong()
{
    // A loop, not a recursion: each hole in the playlist is skipped in turn.
    while (m_Playing) {
        StopCurrentSong();
        m_CurrentSong = m_NextSong;
        std::shared_ptr<CProject_MusicPlaylist> playlist = m_CurrentPlaylist.Get();
        m_NextSong = playlist ? playlist->PickNextSong() : nullptr;

        std::shared_ptr<CProject_Song> song = m_CurrentSong.lock();
        if (song) {
            ApplyManagerVolume(*song);
            song->Play(false, m_FadeInTime, GetStartDelay(), GetStartPosition());
            return;
        }
        if (m_NextSong.lock())
            continue;
        // The playlist has ended.
        m_Forced = false;
        if (std::shared_ptr<CProject_MusicPlaylist> queued = m_QueuedPlaylist.Get())
            PlayPlaylist(queued, false, false);
        else
            m_Playing = false;
        return;
    }
}

void CMusicManager::Stop(bool switchToQueued)
{
    if (!m_Playing)
        return;
    StopCurrentSong();
    m_Playing = false;
    m_ReplayPending = false;
    if (switchToQueued) {
        if (std::shared_ptr<CProject_MusicPlaylist> queued = m_QueuedPlaylist.Get())
            PlayPlaylist(queued, false, false);
        m_QueuedPlaylist = reference_ptr<CProject_MusicPlaylist>();
    }
}

void CMusicManager::StopSongForTime(float seconds)
{
    std::shared_ptr<CProject_Song> song = m_CurrentSong.lock();
    if (!m_Playing || !song)
        return;
    song->Stop(m_FadeOutTime);
    m_PendingFadeOut = std::max(m_PendingFadeOut, m_FadeOutTime);
    // With a fade-out the request waits for its end.
    song->Play(false, m_FadeInTime, seconds, 0.0f);
}

void CMusicManager::PlayQueuedPlaylist()
{
    if (!m_Playing || !m_StopOnLeave || !m_Forced)
        return;
    if (std::shared_ptr<CProject_MusicPlaylist> queued = m_QueuedPlaylist.Get()) {
        m_Forced = false;
        PlayPlaylist(queued, true, false);
    } else {
        StopAndPlayQueued();
    }
}

void CMusicManager::HoldForMapSwitch(CProject_MusicPlaylist& playlist, CProject_Song& song)
{
    std::shared_ptr<CHierarchyObject> holder;
    const IMapSwitchState* state = MapSwitchStateOf(playlist, holder);
    const std::shared_ptr<IMusicLow>& music = song.GetMusic();
    if (!state || !music)
        return;
    // A song waiting for its delay keeps counting it. Only a held song is
    // resumed: resuming a song that ran out would start it over.
    const bool switching = state->IsSwitchingMap();
    if (switching && song.IsBusy())
        music->Pause();
    else if (!switching && !song.IsBusy() && music->IsPaused())
        music->Resume();
}

void CMusicManager::Update(float seconds)
{
    if (m_PendingFadeOut >= 0.0f)
        m_PendingFadeOut -= seconds;
    if (!m_Playing)
        return;
    std::shared_ptr<CProject_MusicPlaylist> playlist = m_CurrentPlaylist.Get();
    std::shared_ptr<CProject_Song> song = m_CurrentSong.lock();
    if (playlist && song && playlist->IsSyncedWithCutscene() && m_Active)
        HoldForMapSwitch(*playlist, *song);
    if (!song || (song->GetTimeLeft() <= m_FadeOutTime && !song->IsFadingOut()))
        NextSong();
}

void CMusicManager::SetActive(bool active)
{
    std::shared_ptr<CProject_Song> song = m_CurrentSong.lock();
    if (!m_Playing || !song || !song->GetMusic())
        return;
    if (active)
        song->GetMusic()->Resume();
    else
        song->GetMusic()->Pause();
    m_Active = active;
}

void CMusicManager::SuspendSong()
{
    if (!m_Playing)
        return;
    if (std::shared_ptr<CProject_Song> song = m_CurrentSong.lock(); song && song->GetMusic())
        song->GetMusic()->Pause();
    m_Playing = false;
    m_ReplayPending = true;
}

void CMusicManager::AddListener(const std::shared_ptr<CHierarchyObject>& listener)
{
    m_Listeners.push_back(listener);
}

void CMusicManager::SetMusicVolume(float volume)
{
    m_MusicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (std::shared_ptr<CProject_Song> song = m_CurrentSong.lock())
        ApplyManagerVolume(*song);
}

void CMusicManager::SetUserVolume(float volume)
{
    m_UserVolume = std::clamp(volume, 0.0f, 1.0f);
    if (std::shared_ptr<CProject_Song> song = m_CurrentSong.lock())
        ApplyManagerVolume(*song);
}

float CMusicManager::GetSongPosition() const
{
    std::shared_ptr<CProject_Song> song = m_CurrentSong.lock();
    if (!song || !song->GetMusic() || !song->GetMusic()->IsPlaying())
        return 0.0f;
    return song->GetMusic()->GetPosition();
}

void CMusicManager::UnloadAllSongs()
{
    for (const std::weak_ptr<CProject_Song>& entry : m_Songs)
        if (std::shared_ptr<CProject_Song> song = entry.lock())
            song->UnloadMusic();
    if (m_Playing)
        SuspendSong();
}

void CMusicManager::LoadAllSongs()
{
    for (const std::weak_ptr<CProject_Song>& entry : m_Songs)
        if (std::shared_ptr<CProject_Song> song = entry.lock())
            song->LoadMusic();
    if (m_ReplayPending)
        PlayCurrentPlaylist();
}

void CMusicManager::DebugCommand(const std::string& text)
{
    IMesk* core = GetMeskInstance();
    if (!core)
        return;
    const std::vector<std::string> words = core->RegexFindAll("[.A-Za-z0-9_-]+\\b", text);
    if (words.empty())
        return;
    const std::string& word = words.front();
    if (word == "unloaddata")
        UnloadAllSongs();
    else if (word == "loaddata")
        LoadAllSongs();
    else if (word == "next")
        NextSong();
    else if (word == "disable")
        Disable();
}

void CMusicManager::RegisterSong(const std::shared_ptr<CProject_Song>& song)
{
    m_Songs.push_back(song);
}

void CMusicManager::UnregisterSong(const CProject_Song* song)
{
    for (auto it = m_Songs.begin(); it != m_Songs.end();) {
        std::shared_ptr<CProject_Song> entry = it->lock();
        if (!entry) {
            it = m_Songs.erase(it);
            continue;
        }
        if (entry.get() == song) {
            m_Songs.erase(it);
            return;
        }
        ++it;
    }
}

void CMusicManager::Create()
{
    if (!g_Manager)
        g_Manager = std::make_shared<CMusicManager>();
}

std::shared_ptr<CMusicManager> CMusicManager::GetInstance()
{
    return g_Manager;
}

void CMusicManager::Shutdown()
{
    if (g_Manager)
        g_Manager->StopAndPlayQueued();
    g_Manager.reset();
}

void UpdateMusicManager(float seconds)
{
    if (std::shared_ptr<CMusicManager> manager = CMusicManager::GetInstance())
        manager->Update(seconds);
}

bool RunMusicConsoleLine(const std::string& line)
{
    static const std::string kPrefix = "music ";
    if (line.compare(0, kPrefix.size(), kPrefix) != 0)
        return false;
    if (std::shared_ptr<CMusicManager> manager = CMusicManager::GetInstance())
        manager->DebugCommand(line.substr(kPrefix.size()));
    return true;
}

} // namespace Kelvo
