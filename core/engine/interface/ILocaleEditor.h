// Editing access to the localisation system's texts and the spreadsheet
// dictionaries they are loaded from and exported to.
#pragma once

#include <map>
#include <string>

namespace Kelvo {

class ILocaleEditor
{
public:
    using Dictionary = std::map<std::string, std::string>;

    virtual ~ILocaleEditor() = default;
    // The first dictionary file that loaded.
    virtual const std::string& GetMainDictionaryName() = 0;
    virtual void ClearTexts() = 0;
    virtual void SetText(const std::string& id, const std::string& text) = 0;
    virtual bool GetText(const std::string& id, std::string& out) = 0;
    virtual std::string Translate(const std::string& id) = 0;
    virtual bool HasText(const std::string& id) = 0;
    // Replaces every text, as if the map were the only dictionary loaded.
    virtual void ReplaceTexts(const Dictionary& texts) = 0;
    // Every id with its expanded text.
    virtual void GetAllTexts(Dictionary& texts) = 0;
    virtual bool LoadDictionaryFile(const std::string& fileName, Dictionary& texts) = 0;
    virtual bool SaveDictionaryFile(const std::string& fileName, const std::string& folder,
                                    const Dictionary& texts) = 0;
};

} // namespace Kelvo
