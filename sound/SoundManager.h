// The engine's sound-effect service. It keeps every script it has read as a
// template under the name it was asked for, plays a sound by copying the
// template and starting the copy, advances the playing copies once a frame,
// and owns the sound, voice-over and ambient volumes (the last with a timed
// fade), the pause that follows the window and the sound console.
#pragma once

#include "sound/interface/ISoundManager.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CSoundInstance;
class IStreamReader;

class CSoundManager : public ISoundManager
{
public:
    // More live copies of one script than this (the template counts) are
    // refused.
    static constexpr int kMaxCopies = 10;

    static void Create();
    static std::shared_ptr<CSoundManager> GetInstance();
    static void Destroy();

    std::shared_ptr<ISoundInstance> PlayCopy(const std::shared_ptr<ISoundInstance>& instance) override;
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override;
    std::shared_ptr<ISoundInstance> PlayScriptText(const std::string& text) override;
    void StopInstancesByName(const std::string& name, bool fadeOut) override;
    void StopAll() override;
    void SetActive(bool active) override;
    void ReloadAllScripts() override;
    void Update(float seconds) override;
    void SetSoundVolume(float volume) override;
    void FadeAmbientVolume(float target, float seconds) override;
    void SetVoiceOverVolume(float volume) override;
    bool IsScriptAvailable(const std::string& name) override;
    void SetLogStream(const std::shared_ptr<IStreamWriter>& stream) override;
    bool CollectScriptFileNames(const std::string& name, std::vector<std::string>& files) override;
    void SetAmbientVolume(float volume) override;
    std::shared_ptr<IStreamWriter> GetLogStream() override { return m_LogStream.lock(); }

    std::shared_ptr<CSoundInstance> ReloadScript(const std::string& name);
    // Stops everything; from then on no script file is read for playing.
    void Disable();
    void UnloadScriptSamples(const std::shared_ptr<CSoundInstance>& script);
    float GetSoundVolume() const override { return m_SoundVolume; }
    float GetAmbientVolume() const override;
    float GetVoiceOverVolume() const { return m_VoiceOverVolume; }
    void UnloadAllSamples();
    void LoadAllSamples();
    // The sound console: "loaddata", "unloaddata", "teststream", "disable".
    void DebugCommand(const std::string& text);
    void SetLogging(bool logging) { m_Logging = logging; }
    bool ToggleLogging() { return m_Logging = !m_Logging; }
    int GetInstanceCount() const { return static_cast<int>(m_Running.size()); }
    std::shared_ptr<CSoundInstance> FindOrLoadScript(const std::string& name, bool flag);
    std::shared_ptr<CSoundInstance> StartInstance(const std::shared_ptr<CSoundInstance>& root, bool load);
    std::shared_ptr<CSoundInstance> PlaySound(const std::string& name, bool flag);
    std::shared_ptr<CSoundInstance> PlayVoiceOver(const std::string& name, bool flag);
    void ForceEndAll();
    void SetManualPauseAll(bool paused);
    std::shared_ptr<CSoundInstance> LoadScriptFile(const std::shared_ptr<IStreamReader>& stream, bool flag,
                                                   const std::string& name);
    // Not registered.
    std::shared_ptr<CSoundInstance> LoadScriptByName(const std::string& name, bool flag);
    std::shared_ptr<CSoundInstance> FindScript(const std::string& name) const;
    bool ForgetScript(const std::string& name);

    bool IsDisabled() const { return m_Disabled; }
    bool IsPaused() const { return m_Paused; }
    bool IsLogging() const { return m_Logging; }
    const std::list<std::shared_ptr<CSoundInstance>>& GetRunning() const { return m_Running; }

private:
    std::shared_ptr<CSoundInstance> PlayNamed(const std::string& name, bool flag, bool voiceOver);

    std::map<std::string, std::shared_ptr<CSoundInstance>> m_Scripts;
    std::list<std::shared_ptr<CSoundInstance>> m_Running;
    bool m_Disabled = false;
    bool m_Paused = false;
    bool m_Logging = false;
    float m_SoundVolume = 0.7f;
    float m_AmbientVolume = 1.0f;
    float m_AmbientFadeTarget = 1.0f;
    float m_AmbientFadeSpeed = 0.0f;
    float m_VoiceOverVolume = 0.7f;
    uint32_t m_SerialCounter = 0;
    std::weak_ptr<IStreamWriter> m_LogStream;
    // The file the console opened, kept open so the log reaches it.
    std::shared_ptr<IStreamWriter> m_ConsoleStream;
};

} // namespace Kelvo
