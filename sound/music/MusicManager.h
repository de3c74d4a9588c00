// The engine's music service: one playlist at a time, song after song, with
// the playlist's delay, fades and order, a queued playlist to come back to,
// a hold while the project switches maps, and two volume factors.
#pragma once

#include "core/reflection/Reference.h"
#include "sound/interface/IMusicManager.h"
#include "sound/music/MusicPlaylist.h"
#include "sound/music/Song.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

constexpr int kMusicDeviceIos = 2;
// True when the engine core's device description has that platform number.
bool IsMusicDeviceClass(int platform);
// iOS, Android, Metro and Phone8: a new song never overlaps the last one's fade-out.
bool IsMobileMusicDevice();

class CMusicManager : public IMusicManager
{
public:
    ~CMusicManager() override;

    void PlayCurrentPlaylist() override;
    void StopAndPlayQueued() override { Stop(true); }
    void PlayPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool replaceImmediately,
                      bool forceNewTrack) override;
    void ForcePlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool stopOnLeave) override;
    void NextSong() override;
    void SetActive(bool active) override;
    bool IsDisabled() override { return m_Disabled; }

    // Starting the queued playlist waits for a later PlayCurrentPlaylist.
    void Stop(bool switchToQueued);
    // Pauses the song; the next PlayCurrentPlaylist starts it again at once.
    void SuspendSong();
    // Fades the song out, keeps silent for the seconds, then plays it again.
    void StopSongForTime(float seconds);
    // Leaves a forced playlist that asked to stop when its location is left.
    void PlayQueuedPlaylist();
    void Update(float seconds);
    void AddListener(const std::shared_ptr<CHierarchyObject>& listener);
    // A running song plays on.
    void Disable() { m_Disabled = true; }
    std::shared_ptr<CProject_MusicPlaylist> GetCurrentPlaylist() const { return m_CurrentPlaylist.Get(); }
    void SetMusicVolume(float volume);
    void SetUserVolume(float volume);
    float GetUserVolume() const { return m_UserVolume; }
    float GetMusicVolume() const { return m_MusicVolume; }
    // 0 unless the current song's music plays.
    float GetSongPosition() const;
    void UnloadAllSongs();
    void LoadAllSongs();
    // The developer console's "music " lines: "unloaddata", "loaddata", "next", "disable".
    void DebugCommand(const std::string& text);

    void RegisterSong(const std::shared_ptr<CProject_Song>& song);
    void UnregisterSong(const CProject_Song* song);

    bool IsPlaying() const { return m_Playing; }
    bool IsForced() const { return m_Forced; }
    bool IsActive() const { return m_Active; }
    // How long the longest fade-out started so far still runs; it stops
    // counting once below 0.
    float GetPendingFadeOut() const { return m_PendingFadeOut; }
    std::shared_ptr<CProject_Song> GetCurrentSong() const { return m_CurrentSong.lock(); }
    std::shared_ptr<CProject_Song> GetNextSong() const { return m_NextSong.lock(); }
    std::shared_ptr<CProject_MusicPlaylist> GetQueuedPlaylist() const { return m_QueuedPlaylist.Get(); }

    static void Create();
    static std::shared_ptr<CMusicManager> GetInstance();
    // Stops the music (switching to the queued playlist) and releases the manager.
    static void Shutdown();

private:
    float GetStartDelay() const;
    float GetStartPosition() const;
    void CopyTiming(const std::shared_ptr<CProject_MusicPlaylist>& playlist,
                    const std::shared_ptr<CProject_MusicPlaylist>& previous);
    // On a mobile device a cut-scene playlist cuts every busy song at once.
    void CutForCutscene(const std::shared_ptr<CProject_MusicPlaylist>& playlist);
    void Restart(const std::shared_ptr<CProject_MusicPlaylist>& playlist);
    void StopCurrentSong();
    void ApplyManagerVolume(CProject_Song& song) const;
    void HoldForMapSwitch(CProject_MusicPlaylist& playlist, CProject_Song& song);

    std::vector<std::weak_ptr<CHierarchyObject>> m_Listeners;
    reference_ptr<CProject_MusicPlaylist> m_CurrentPlaylist;
    reference_ptr<CProject_MusicPlaylist> m_QueuedPlaylist;
    std::weak_ptr<CProject_Song> m_CurrentSong;
    std::weak_ptr<CProject_Song> m_NextSong;
    bool m_Playing = false;
    bool m_ReplayPending = false;
    bool m_StopOnLeave = false;
    bool m_Disabled = false;
    bool m_Forced = false;
    float m_FadeInTime = 0.0f;
    float m_FadeOutTime = 0.0f;
    float m_DelayTime = 0.0f;
    float m_MusicVolume = 0.7f;
    float m_UserVolume = 1.0f;
    float m_PendingFadeOut = 0.0f;
    std::vector<std::weak_ptr<CProject_Song>> m_Songs;
    bool m_Active = true;
};

// The project's per-frame call: Update on the manager when it exists.
void UpdateMusicManager(float seconds);
// A developer console line that begins with "music " goes, without those six
// characters, to the manager's DebugCommand; false for other lines.
bool RunMusicConsoleLine(const std::string& line);

} // namespace Kelvo
