// A dictionary of texts by id for tests; an unknown id answers itself.
#pragma once

#include "core/engine/interface/ILocaleSystem.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {

class CTableLocale : public ILocaleSystem
{
public:
    CTableLocale() = default;
    explicit CTableLocale(std::map<std::string, std::string> texts) : m_Texts(std::move(texts)) {}

    void LoadDictionaryFiles(const std::vector<std::string>&) override {}
    void LoadDictionaries(const std::string&) override {}
    bool GetText(const char* id, std::string& out) override
    {
        auto found = m_Texts.find(id);
        out = found == m_Texts.end() ? id : found->second;
        return found != m_Texts.end();
    }
    std::string Translate(const char* id) override
    {
        std::string text;
        GetText(id, text);
        return text;
    }
    std::string ExpandReferences(const std::string& text) override { return text; }
    bool HasText(const char* id) override { return m_Texts.count(id) != 0; }
    void GetUsedCharacters(std::set<uint32_t>&) override {}
    std::shared_ptr<ILocaleEditor> GetEditor() override { return nullptr; }
    void SetLocaleFlag(uint32_t) override {}
    uint8_t GetLocaleFlag() override { return 0; }

    std::map<std::string, std::string> m_Texts;
};

} // namespace Kelvo::Test
