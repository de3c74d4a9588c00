// The sound manager: every playing sound instance and the sound scripts.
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
    // False pauses every instance, true resumes them.
    virtual void SetActive(bool active) = 0;
    // Loads a ".snd" script and appends the sample files it uses.
    virtual bool LoadScript(const std::string& scriptName, std::vector<std::string>& sampleFiles) = 0;
    // Starts a new copy of the named script; empty for an empty or unknown
    // name and when the script already has its maximum of live copies.
    virtual std::weak_ptr<ISoundInstance> PlaySoundShort(const std::string&) { return {}; }
    // Where the sound scripts' log lines go; empty drops them.
    virtual std::shared_ptr<IStreamWriter> GetLogStream() { return {}; }
};

} // namespace Kelvo
