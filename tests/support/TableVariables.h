// The game's variables as a plain table of texts for tests; no arrays.
#pragma once

#include "core/engine/interface/IJSONManager.h"

#include <map>
#include <string>

namespace Kelvo::Test {

class CTableVariables : public IJSONManager
{
public:
    bool GetString(const std::string& key, std::string& out) override
    {
        auto found = m_Values.find(key);
        if (found == m_Values.end())
            return false;
        out = found->second;
        return true;
    }
    const std::string& FindString(const std::string& key) override
    {
        auto found = m_Values.find(key);
        return found == m_Values.end() ? m_Empty : found->second;
    }
    int GetArraySize(const std::string&) override { return 0; }
    const std::string& GetArrayItemField(const std::string&, int, const std::string&) override { return m_Empty; }

    std::map<std::string, std::string> m_Values;

private:
    const std::string m_Empty;
};

} // namespace Kelvo::Test
