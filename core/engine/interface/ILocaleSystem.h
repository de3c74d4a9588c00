// Localised texts by id, with references to other texts and game variables.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo {

class ILocaleEditor;

class ILocaleSystem
{
public:
    virtual ~ILocaleSystem() = default;
    virtual void LoadDictionaryFiles(const std::vector<std::string>& fileNames) = 0;
    // ";"-separated names; an empty text takes the platform's dictionaries.
    virtual void LoadDictionaries(const std::string& fileNames) = 0;
    // An unknown id gives the id itself and false.
    virtual bool GetText(const char* id, std::string& out) = 0;
    virtual std::string Translate(const char* id) = 0;
    virtual std::string ExpandReferences(const std::string& text) = 0;
    virtual bool HasText(const char* id) = 0;
    virtual void GetUsedCharacters(std::set<uint32_t>& codes) = 0;
    virtual std::shared_ptr<ILocaleEditor> GetEditor() = 0;
    virtual void SetLocaleFlag(uint32_t word) = 0;
    virtual uint8_t GetLocaleFlag() = 0;
};

} // namespace Kelvo
