// A sound manager for tests whose started copies record what they are told,
// held until they end as the engine's manager holds them.
#pragma once

#include "sound/interface/ISoundManager.h"
#include "tests/support/SoundInstanceStub.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// A started copy of a script; Stop ends it at once, ForceEnd starts its fade-out.
class CFakeSoundCopy : public CSoundInstanceStub
{
public:
    explicit CFakeSoundCopy(std::string name) : m_Name(std::move(name)) {}

    void Play() override { m_Playing = true; }
    void Stop() override;
    void ForceEnd() override;
    bool IsPlaying() override { return m_Playing; }
    void SetVolume(float volume) override { m_Volume = volume; }
    void SetPitch(float pitch) override { m_Pitch = pitch; }
    void SetPan(float pan) override { m_Pan = pan; }

    std::string m_Name;
    bool m_Playing = true;
    bool m_Stopped = false;
    bool m_Fading = false;
    float m_Volume = -1.0f;
    float m_Pitch = -1.0f;
    float m_Pan = -9.0f;
};

// Holds each started copy until it ends, as the engine's manager does.
class CFakeSoundManager : public ISoundManager
{
public:
    // An empty name or one of m_Unknown starts nothing.
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override;
    // A new copy of the same script, journalled as "copy(name)".
    std::shared_ptr<ISoundInstance> PlayCopy(const std::shared_ptr<ISoundInstance>& instance) override;
    void StopInstancesByName(const std::string& name, bool fadeOut) override;
    void FadeAmbientVolume(float volume, float seconds) override;
    float GetAmbientVolume() const override { return m_AmbientVolume; }
    void SetAmbientVolume(float volume) override { m_AmbientVolume = volume; }
    void SetSoundVolume(float volume) override { m_SoundVolume = volume; }
    float GetSoundVolume() const override { return m_SoundVolume; }
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string&, std::vector<std::string>&) override { return false; }

    // Ends the fade-outs: faded copies leave the list.
    void FinishFades();
    std::shared_ptr<CFakeSoundCopy> Copy(size_t index) const;
    // The names of the held copies, joined by blanks.
    std::string Held() const;

    std::vector<std::shared_ptr<CFakeSoundCopy>> m_Copies;
    std::vector<std::string> m_Unknown;
    std::vector<std::string> m_Calls;
    float m_AmbientVolume = 1.0f;
    float m_SoundVolume = 1.0f;
};

} // namespace Kelvo::Test
