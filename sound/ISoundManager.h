// The sound manager: every playing sound instance and the sound scripts.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

class ISoundManager
{
public:
    virtual ~ISoundManager() = default;
    // False pauses every instance, true resumes them.
    virtual void SetActive(bool active) = 0;
    // Loads a ".snd" script and appends the sample files it uses.
    virtual bool LoadScript(const std::string& scriptName, std::vector<std::string>& sampleFiles) = 0;
};

} // namespace Kelvo
