#include "sound/music/Song.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/music/MusicManager.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Song, 2)

bool CProject_Song::DeclareClass(CClassDeclaration<CProject_Song>& c)
{
    c.Field<&CProject_Song::m_FileName>("Filename").Describe("Music file to play.").FileFilter("").Flags(
        FIELD_FLAG_FILE_NAME);
    c.Field<&CProject_Song::m_Volume>("Volume");
    c.Field<&CProject_Song::m_MinDelay>("Min Delay");
    c.Field<&CProject_Song::m_MaxDelay>("Max Delay");
    c.Group("Editor Only");
    c.Field<&CProject_Song::m_EditorOnly>("CE_Only").Flags(FIELD_FLAG_MARKED);
    c.Group("");
    return true;
}

bool CProject_Song::Play(bool looped, float fadeIn, float delay, float startPosition)
{
    if (IsFadingOut()) {
        // Carried out when the fade-out ends, always unlooped.
        m_PlayPending = true;
        m_PendingFadeIn = fadeIn;
        m_PendingDelay = delay;
        m_StartPosition = startPosition;
        return true;
    }
    if (!m_FileName.empty() && !m_Music)
        LoadMusic();
    if (m_Music)
        m_Music->SetLooped(looped);

    const float wait = RandomUnit() * (m_MaxDelay - m_MinDelay) + m_MinDelay + delay;
    if (!m_Music && wait <= 0.0f)
        return false;
    if (wait > 0.0f) {
        m_DelayPending = true;
        m_DelayTimer = wait;
        m_StartPosition = startPosition;
    } else {
        m_DelayPending = false;
        if (m_Music)
            m_Music->Play(startPosition);
    }

    if (fadeIn > 0.0f) {
        m_Fading = true;
        m_FadeRate = 1.0f / fadeIn;
        m_FadeFactor = 0.0f;
    } else {
        m_Fading = false;
        m_FadeRate = 1.0f;
        m_FadeFactor = 1.0f;
    }
    ApplyVolume();
    return true;
}

bool CProject_Song::Stop(float fadeOut)
{
    m_DelayPending = false;
    if (!m_Music)
        return false;
    if (fadeOut > 0.0f) {
        m_Fading = true;
        m_FadeRate = -1.0f / fadeOut;
        m_FadeFactor = 1.0f;
    } else {
        m_Fading = false;
        m_FadeRate = 1.0f;
        m_FadeFactor = 0.0f;
        m_Music->Stop();
    }
    m_PlayPending = false;
    ApplyVolume();
    return true;
}

bool CProject_Song::IsBusy() const
{
    if (m_DelayPending)
        return true;
    return m_Music && m_Music->IsPlaying();
}

float CProject_Song::GetTimeLeft() const
{
    if (!m_Music)
        return m_DelayPending ? m_DelayTimer : 0.0f;
    if (m_DelayPending)
        return m_Music->GetLength() + m_DelayTimer - m_StartPosition;
    if (!m_Fading && !m_Music->IsPlaying() && !m_Music->IsPaused())
        return 0.0f;
    return m_Music->GetLength() - m_Music->GetPosition();
}

void CProject_Song::LoadMusic()
{
    if (m_FileName.empty())
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IAudioDevice> device = core ? core->GetAudioDevice() : nullptr;
    if (!device)
        return;
    m_Music = device->CreateMusic();
    // A file that does not open leaves the song silent, without a message.
    if (m_Music && !m_Music->Open(m_FileName))
        m_Music.reset();
    if (m_Music && m_ResumeFraction != 0.0f)
        m_Music->Play(m_Music->GetLength() * m_ResumeFraction);
    m_ResumeFraction = 0.0f;
}

void CProject_Song::UnloadMusic()
{
    m_ResumeFraction = 0.0f;
    if (!m_Music)
        return;
    if (m_Music->IsPlaying()) {
        const float length = m_Music->GetLength();
        if (length > 0.0f)
            m_ResumeFraction = m_Music->GetPosition() / length;
    }
    m_Music->Stop();
    m_Music.reset();
}

void CProject_Song::Update(float seconds)
{
    CHierarchyObject::Update(seconds);
    if (m_DelayPending) {
        m_DelayTimer -= seconds;
        if (m_DelayTimer > 0.0f)
            return;
        m_DelayTimer = 0.0f;
        m_DelayPending = false;
        if (m_Music)
            m_Music->Play(m_StartPosition);
    }
    UpdateFade(seconds);
}

void CProject_Song::UpdateFade(float seconds)
{
    if (!m_Fading || !m_Music)
        return;
    m_FadeFactor += seconds * m_FadeRate;
    if (m_FadeRate >= 0.0f) {
        if (m_FadeFactor >= 1.0f) {
            m_FadeFactor = 1.0f;
            m_Fading = false;
        }
        ApplyVolume();
        return;
    }
    if (m_FadeFactor > 0.0f) {
        ApplyVolume();
        return;
    }
    m_FadeFactor = 0.0f;
    const bool playPending = m_PlayPending;
    m_Fading = false;
    Stop(0.0f);
    if (playPending) {
        m_PlayPending = false;
        Play(false, m_PendingFadeIn, m_PendingDelay, m_StartPosition);
    }
    ApplyVolume();
}

void CProject_Song::OnLoad()
{
    CHierarchyObject::OnLoad();
    if (std::shared_ptr<CMusicManager> manager = CMusicManager::GetInstance())
        manager->RegisterSong(SelfAs<CProject_Song>());
}

void CProject_Song::Destroy()
{
    if (std::shared_ptr<CMusicManager> manager = CMusicManager::GetInstance())
        manager->UnregisterSong(this);
    CHierarchyObject::Destroy();
}

void CProject_Song::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    if (IsField<&CProject_Song::m_Volume>(field))
        m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
}

std::string CProject_Song::GetFileName() const
{
    std::string name = m_FileName;
    if (IsMusicDeviceClass(kMusicDeviceIos) && name.find(".ogg") != std::string::npos)
        name.replace(name.size() - 3, 3, "caf");
    return name;
}

float CProject_Song::GetSongVolume() const
{
    return m_Volume * m_FadeFactor * m_ManagerVolume;
}

void CProject_Song::ApplyVolume()
{
    if (m_Music)
        m_Music->SetVolume(GetSongVolume());
}

} // namespace Kelvo
