// One song of the project: a music file with its volume and random start
// delay, and its own little player (a delay, a fade-in, a fade-out, and a
// play request that waits for a running fade-out).
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <memory>
#include <string>

namespace Kelvo {

class IMusicLow;

class CProject_Song : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_Song, CHierarchyObject)

public:
    using CHierarchyObject::IsBusy;

    // The music object's volume is always Volume x fade factor x manager volume.
    bool Play(bool looped, float fadeIn, float delay, float startPosition);
    // A fade-out always starts from full volume.
    bool Stop(float fadeOut);
    // True while waiting for the delay or while the music plays.
    bool IsBusy() const;
    // Seconds until the song will have finished.
    float GetTimeLeft() const;
    void LoadMusic();
    // Remembers where a playing song was, so that loading resumes it there.
    void UnloadMusic();
    void Update(float seconds) override;
    virtual void UpdateFade(float seconds);
    void OnLoad() override;
    void Destroy() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // On iOS an Ogg file name ends in "caf": the converted file.
    std::string GetFileName() const;
    bool GetProjectFlagB() const { return m_EditorOnly; }

    // The music manager's music volume times its user volume; the music
    // object hears of it with the next volume change.
    void SetManagerVolume(float volume) { m_ManagerVolume = volume; }
    float GetManagerVolume() const { return m_ManagerVolume; }
    // Sets the music object's volume to the song volume.
    void ApplyVolume();
    float GetSongVolume() const;
    bool IsFadingOut() const { return m_Fading && m_FadeRate < 0.0f; }
    bool IsDelayPending() const { return m_DelayPending; }
    float GetFadeFactor() const { return m_FadeFactor; }
    const std::shared_ptr<IMusicLow>& GetMusic() const { return m_Music; }

    const std::string& GetFileField() const { return m_FileName; }
    void SetFileField(const std::string& name) { m_FileName = name; }
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume) { m_Volume = volume; }
    void SetDelayRange(float minDelay, float maxDelay)
    {
        m_MinDelay = minDelay;
        m_MaxDelay = maxDelay;
    }

private:
    std::string m_FileName;
    float m_Volume = 1.0f;
    float m_MinDelay = 0.0f;
    float m_MaxDelay = 0.0f;
    bool m_EditorOnly = false;

    float m_DelayTimer = 0.0f;
    bool m_DelayPending = false;
    bool m_Fading = false;
    float m_FadeRate = 0.25f;
    float m_FadeFactor = 1.0f;
    float m_ManagerVolume = 1.0f;
    float m_ResumeFraction = 0.0f;
    std::shared_ptr<IMusicLow> m_Music;
    bool m_PlayPending = false;
    float m_PendingFadeIn = 0.0f;
    float m_PendingDelay = 0.0f;
    float m_StartPosition = 0.0f;
};

} // namespace Kelvo
