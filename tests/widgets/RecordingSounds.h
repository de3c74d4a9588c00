// A sound manager that only notes the names it is asked to play.
#pragma once

#include "sound/interface/ISoundManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class CRecordingSounds : public ISoundManager
{
public:
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string&, std::vector<std::string>&) override { return true; }
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override
    {
        m_Played.push_back(name);
        return {};
    }
    std::vector<std::string> m_Played;
};

} // namespace Kelvo::test
