// The localisation service: texts by id from the dictionary files, with
// "$(id)" references to other texts and "$(json:key)" references to game
// variables resolved when a text is first asked for. Main thread only.
#pragma once

#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/Spreadsheet.h"

#include <map>

namespace Kelvo {

class CLocaleEditor;

class CLocaleSystem : public ILocaleSystem
{
public:
    // Loads the platform's dictionaries at once; empty when the editor
    // cannot be made.
    static std::shared_ptr<CLocaleSystem> Create();
    ~CLocaleSystem() override;
    CLocaleSystem(const CLocaleSystem&) = delete;
    CLocaleSystem& operator=(const CLocaleSystem&) = delete;

    void LoadDictionaryFiles(const std::vector<std::string>& fileNames) override;
    void LoadDictionaries(const std::string& fileNames) override;
    bool GetText(const char* id, std::string& out) override;
    std::string Translate(const char* id) override;
    std::string ExpandReferences(const std::string& text) override;
    bool HasText(const char* id) override;
    void GetUsedCharacters(std::set<uint32_t>& codes) override;
    std::shared_ptr<ILocaleEditor> GetEditor() override;
    void SetLocaleFlag(uint32_t word) override;
    uint8_t GetLocaleFlag() override;

    // The editor's access to the table.
    const std::string& GetFirstDictionaryName() const { return m_FirstDictionary; }
    void ClearTexts();
    void SetText(const std::string& id, const std::string& text);
    // Later texts replace earlier ones of the same id.
    void MergeTexts(const TextDictionary& texts);
    // Every id with its expanded text (expanding all of them).
    void GetAllTexts(TextDictionary& texts);

    // Bytes of one text once its references are resolved. Far above any real
    // text: it stops texts that reference each other several times over from
    // growing to gigabytes. A longer expansion is cut there.
    static constexpr size_t kMaxExpandedLength = size_t{1} << 20;
    // Bytes of all the dictionary's expanded texts that hold references.
    // Many texts referring to one long text would otherwise each keep a
    // copy of it; past this, texts are cut to what is left (at least their
    // own length).
    static constexpr size_t kMaxDictionaryExpansion = size_t{16} << 20;

private:
    struct SEntry
    {
        bool expanded = false;
        std::string source;
        std::string expanded_text;
    };

    CLocaleSystem() = default;
    void LoadDictionary(const std::string& fileName);
    struct SResolution
    {
        bool hadReference = false;
        // The result reached the length limit and was cut there.
        bool cut = false;
        // The limit was what was left of the dictionary's bound.
        bool cutByDictionary = false;
    };

    void Expand(const std::string& id, SEntry& entry);
    // `kept`: the result is kept in the table and counts towards the
    // dictionary's bound.
    SResolution ResolveReferences(const std::string& source, std::string& result, bool kept);
    // The longest a kept text from source of this length may grow.
    size_t KeptLimit(size_t sourceLength) const;
    void Replace(const std::string& id, const std::string& text);
    // The replacement of one reference's inner text (a game variable's lands
    // in storage); null when the reference stays.
    const std::string* FindReplacement(const std::string& inner, std::string& storage);
    // The entry's text, expanded now if it was not; null past the nesting
    // limit.
    const std::string* Expanded(const std::string& id, SEntry& entry);

    std::weak_ptr<CLocaleSystem> m_Self;
    std::map<std::string, SEntry> m_Texts;
    std::set<uint32_t> m_UsedCharacters;
    bool m_CharactersOutOfDate = false;
    std::string m_FirstDictionary;
    std::shared_ptr<CLocaleEditor> m_Editor;
    uint32_t m_Flag = 0;
    // Nesting of reference resolution; chains deeper than the limit keep
    // their reference, so a long chain in a file cannot exhaust the stack.
    int m_Depth = 0;
    // Bytes of the kept expansions of texts with references, and whether
    // reaching the dictionary's bound was reported since the table was
    // cleared.
    size_t m_ExpandedBytes = 0;
    bool m_BoundReported = false;
};

} // namespace Kelvo
