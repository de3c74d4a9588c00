// The sound manager: plays sound scripts by name, keeps the playing copies
// and the sound, voice-over and ambient volumes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sound/interface/ISoundInstance.h"

namespace Kelvo {

class IStreamWriter;

class ISoundManager
{
public:
    virtual ~ISoundManager() = default;
    // Starts a copy that plays the sound data the given root has loaded.
    virtual std::shared_ptr<ISoundInstance> PlayCopy(const std::shared_ptr<ISoundInstance>&) { return {}; }
    // Starts a new copy of the named script; empty for an empty or unknown
    // name and when the script already has its maximum of live copies.
    virtual std::shared_ptr<ISoundInstance> PlaySound(const std::string&) { return {}; }
    // Reads a script from XML text and starts it.
    virtual std::shared_ptr<ISoundInstance> PlayScriptText(const std::string&) { return {}; }
    // With fade out the copies end softly, else at once.
    virtual void StopInstancesByName(const std::string&, bool) {}
    virtual void StopAll() {}
    // False pauses every playing copy, true resumes them.
    virtual void SetActive(bool active) = 0;
    virtual void ReloadAllScripts() {}
    virtual void Update(float) {}
    virtual void SetSoundVolume(float) {}
    virtual float GetSoundVolume() const { return 1.0f; }
    // Moves the ambient volume to the target over the seconds given.
    virtual void FadeAmbientVolume(float, float) {}
    // The ambient volume; while a fade runs, its target.
    virtual float GetAmbientVolume() const { return 1.0f; }
    virtual void SetVoiceOverVolume(float) {}
    virtual bool IsScriptAvailable(const std::string&) { return false; }
    // Where the sound scripts' log lines go; the manager does not own it.
    virtual void SetLogStream(const std::shared_ptr<IStreamWriter>&) {}
    // Appends the audio files the named ".snd" script uses.
    virtual bool CollectScriptFileNames(const std::string& scriptName, std::vector<std::string>& sampleFiles) = 0;
    virtual void SetAmbientVolume(float) {}
    // The log stream while it lives; empty drops the lines.
    virtual std::shared_ptr<IStreamWriter> GetLogStream() { return {}; }
};

} // namespace Kelvo
