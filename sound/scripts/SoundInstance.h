// The root of a sound script tree: what the game holds as "the sound". It
// plays all its children like a container and adds the script's name, a
// counter of the live copies of its script, the mix and ambient volumes the
// sound manager gives it, a voice-over mark and a pause by hand that wins
// over the pause of the whole application.
#pragma once

#include "sound/scripts/SoundContainer.h"

#include <memory>
#include <string>

namespace Kelvo {

class CSoundInstance : public CSoundContainer
{
public:
    CSoundInstance();
    ~CSoundInstance() override;
    CSoundInstance(const CSoundInstance&) = delete;
    CSoundInstance& operator=(const CSoundInstance&) = delete;

    const char* GetTypeName() override { return "CSoundInstance"; }
    void Play() override;
    void Update(float seconds) override;
    void SetPaused(bool paused) override;
    void SetManualPause(bool paused) override;
    void SetMixVolume(float volume) override;
    void SetAmbientVolume(float volume) override;
    // Script values on the root are a base under the game's own.
    bool Load(const std::shared_ptr<IXMLNode>& element, bool flag) override;
    bool Save(const std::shared_ptr<IXMLNode>& element) override;
    // Shares the copy counter.
    std::shared_ptr<ISoundInstance> Clone(bool share) override;

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    // The template and its live copies.
    int GetCopyCount() const { return *m_CopyCount; }
    void SetVoiceOver(bool voiceOver) { m_VoiceOver = voiceOver; }
    bool IsVoiceOver() const { return m_VoiceOver; }
    bool IsManuallyPaused() const { return m_ManualPause; }
    bool IsAmbient() const { return m_ScriptAmbient; }
    float GetMixVolume() const { return m_MixVolume; }
    float GetAmbientVolume() const { return m_AmbientVolume; }

protected:
    std::shared_ptr<CSoundContainer> MakeEmpty() const override;

private:
    void SendMixVolume();

    std::shared_ptr<int> m_CopyCount;
    std::string m_Name;
    bool m_ManualPause = false;
    bool m_ScriptAmbient = false;
    bool m_VoiceOver = false;
    float m_MixVolume = 1.0f;
    float m_AmbientVolume = 1.0f;
};

} // namespace Kelvo
