// Reads "game.json" once, from the executable's folder, and answers the
// game's variables (see IJSONManager).
#pragma once

#include "core/engine/interface/IJSONManager.h"
#include "core/engine/JSONNode.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo {

class CJSONManager : public IJSONManager
{
public:
    // The current language is asked at each lookup (the file system's language
    // once the core is up); an empty function means no language.
    using LanguageSource = std::function<std::string()>;

    explicit CJSONManager(LanguageSource language, const std::string& path = "game.json");

    bool GetString(const std::string& key, std::string& out) override;
    const std::string& FindString(const std::string& key) override;
    int GetArraySize(const std::string& key) override;
    const std::string& GetArrayItemField(const std::string& key, int index, const std::string& field) override;

private:
    // Parses one document from the text and appends it (later documents win).
    void AddDocument(std::string_view text);
    const std::string* FindText(const std::string& key) const;
    const CJSONNode* FindArray(const std::string& key) const;
    std::string CurrentLanguage() const;

    LanguageSource m_Language;
    std::vector<std::shared_ptr<CJSONNode>> m_Documents;
    std::string m_Empty;
};

} // namespace Kelvo
