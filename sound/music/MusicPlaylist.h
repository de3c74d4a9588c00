// The project's playlists: song links (a song and its weight for random
// choice) grouped under a playlist that carries the music manager's settings
// and chooses the next song.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"
#include "sound/music/Song.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CProject_SongLink : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_SongLink, CHierarchyObject)

public:
    std::shared_ptr<CProject_Song> GetSong() const { return m_Song.Get(); }
    void SetSong(const std::shared_ptr<CProject_Song>& song) { m_Song = reference_ptr<CProject_Song>(song); }
    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }

private:
    reference_ptr<CProject_Song> m_Song;
    float m_Weight = 1.0f;
};

struct SPlaylistEntry
{
    std::weak_ptr<CProject_Song> m_Song;
    float m_Weight = 1.0f;
};

class CProject_MusicPlaylist : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_MusicPlaylist, CHierarchyObject)

public:
    // Empty when the index is past the entries or the song is gone.
    std::shared_ptr<CProject_Song> GetCurrentSong() const;
    // Moves on (by weight when random) and answers the new current song.
    std::shared_ptr<CProject_Song> PickNextSong();
    virtual int IndexOfSong(const std::shared_ptr<CProject_Song>& song) const;
    // Resolves the song links listed under "Songs" once, when the music manager exists.
    void OnLoad() override;

    const std::vector<SPlaylistEntry>& GetEntries() const { return m_Entries; }
    int GetCurrentIndex() const { return m_CurrentIndex; }
    void SetCurrentIndex(int index) { m_CurrentIndex = index; }

    const std::string& GetPlaylistName() const { return m_PlaylistName; }
    float GetFadeInTime() const { return m_FadeInTime; }
    float GetFadeOutTime() const { return m_FadeOutTime; }
    float GetDelayTime() const { return m_DelayTime; }
    bool IsRandom() const { return m_Random; }
    bool IsLooped() const { return m_Looped; }
    bool IsSyncedWithCutscene() const { return m_SyncWithCutscene; }
    void SetTiming(float fadeIn, float fadeOut, float delay)
    {
        m_FadeInTime = fadeIn;
        m_FadeOutTime = fadeOut;
        m_DelayTime = delay;
    }
    void SetOrder(bool random, bool looped)
    {
        m_Random = random;
        m_Looped = looped;
    }
    void SetSyncedWithCutscene(bool sync) { m_SyncWithCutscene = sync; }

private:
    std::string m_PlaylistName;
    float m_FadeInTime = 4.0f;
    float m_FadeOutTime = 4.0f;
    float m_DelayTime = 4.0f;
    bool m_Random = false;
    bool m_Looped = true;
    bool m_SyncWithCutscene = false;

    std::vector<SPlaylistEntry> m_Entries;
    int m_CurrentIndex = 0;
};

} // namespace Kelvo
