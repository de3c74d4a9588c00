// Reads and writes spreadsheet dictionaries and edits the localisation
// system's texts. It owns no texts and only refers weakly to its system.
#pragma once

#include "core/engine/interface/ILocaleEditor.h"

#include <memory>

namespace Kelvo {

class CLocaleSystem;

class CLocaleEditor : public ILocaleEditor
{
public:
    // Empty without a system.
    static std::shared_ptr<CLocaleEditor> Create(const std::shared_ptr<CLocaleSystem>& system);
    CLocaleEditor(const CLocaleEditor&) = delete;
    CLocaleEditor& operator=(const CLocaleEditor&) = delete;

    // An empty name once the system is gone.
    const std::string& GetMainDictionaryName() override;
    void ClearTexts() override;
    void SetText(const std::string& id, const std::string& text) override;
    bool GetText(const std::string& id, std::string& out) override;
    std::string Translate(const std::string& id) override;
    bool HasText(const std::string& id) override;
    void ReplaceTexts(const Dictionary& texts) override;
    void GetAllTexts(Dictionary& texts) override;
    bool LoadDictionaryFile(const std::string& fileName, Dictionary& texts) override;
    // Refuses (false) a map whose ids would make the document unreadable.
    bool SaveDictionaryFile(const std::string& fileName, const std::string& folder, const Dictionary& texts) override;

private:
    CLocaleEditor() = default;

    std::weak_ptr<CLocaleEditor> m_Self;
    std::weak_ptr<CLocaleSystem> m_System;
};

} // namespace Kelvo
