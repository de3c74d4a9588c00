#include "core/engine/LocaleSystem.h"

#include "core/engine/interface/IJSONManager.h"
#include "core/engine/interface/ILoadInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/engine/LocaleEditor.h"
#include "core/base/Log.h"
#include "core/base/Utf8.h"
#include "core/filesystem/IFileSystem.h"
#include "core/base/StringLists.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {

namespace {

constexpr int kMaxReferenceDepth = 64;
const char* const kJsonPrefix = "json:";

// At most the limit, ending before a character rather than inside one.
void CutToLimit(std::string& text, size_t limit)
{
    size_t end = limit;
    for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++back)
        --end;
    text.resize(end);
}

// Every occurrence of the reference, left to right, never one inside an
// inserted value. False when the text would grow past the limit: it is then
// cut there.
bool ReplaceWithin(std::string& text, const std::string& reference, const std::string& value, size_t limit)
{
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(reference); at != std::string::npos; at = text.find(reference, from)) {
        out.append(text, from, at - from);
        // One byte past the limit is enough to know it is reached.
        if (out.size() <= limit)
            out.append(value, 0, limit + 1 - out.size());
        from = at + reference.size();
        if (out.size() > limit)
            break;
    }
    if (from == 0)
        return true;
    if (out.size() <= limit)
        out.append(text, from);
    const bool fits = out.size() <= limit;
    if (!fits)
        CutToLimit(out, limit);
    text = std::move(out);
    return fits;
}

} // namespace

std::shared_ptr<CLocaleSystem> CLocaleSystem::Create()
{
    std::shared_ptr<CLocaleSystem> system(new CLocaleSystem);
    system->m_Self = system;
    system->m_Editor = CLocaleEditor::Create(system);
    if (!system->m_Editor)
        return {};
    system->LoadDictionaries("");
    return system;
}

CLocaleSystem::~CLocaleSystem() = default;

void CLocaleSystem::LoadDictionaryFiles(const std::vector<std::string>& fileNames)
{
    ClearTexts();
    for (const std::string& name : fileNames)
        LoadDictionary(name);
}

void CLocaleSystem::LoadDictionary(const std::string& fileName)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files || !files->FileExists(fileName))
        return;
    TextDictionary texts;
    if (!m_Editor->LoadDictionaryFile(fileName, texts)) {
        // Its keys show where its texts would: the player sees raw ids.
        Log("Localisation: the dictionary \"%s\" is cut short or no spreadsheet; none of its texts is used",
            fileName.c_str());
        return;
    }
    MergeTexts(texts);
    if (m_FirstDictionary.empty())
        m_FirstDictionary = fileName;
}

void CLocaleSystem::LoadDictionaries(const std::string& fileNames)
{
    std::vector<std::string> names;
    if (!fileNames.empty()) {
        SplitString(fileNames, names, ";", true);
    } else if (IMesk* core = GetMeskInstance()) {
        std::shared_ptr<ILoadInfo> loadInfo = core->GetLoadInfo();
        if (loadInfo && loadInfo->IsLoaded())
            names = loadInfo->GetTextFiles();
        else if (std::shared_ptr<IPortingManager> porting = core->GetPortingManager())
            SplitString(porting->GetDictionaries(), names, ";", true);
    }
    LoadDictionaryFiles(names);
}

bool CLocaleSystem::GetText(const char* id, std::string& out)
{
    if (!id || !*id)
        return false;
    auto it = m_Texts.find(id);
    if (it == m_Texts.end()) {
        out = id;
        return false;
    }
    const std::string* text = Expanded(it->first, it->second);
    if (!text)
        return false;
    out = *text;
    return true;
}

const std::string* CLocaleSystem::Expanded(const std::string& id, SEntry& entry)
{
    if (!entry.expanded) {
        if (m_Depth >= kMaxReferenceDepth)
            return nullptr;
        Expand(id, entry);
    }
    return &entry.expanded_text;
}

std::string CLocaleSystem::Translate(const char* id)
{
    std::string text;
    GetText(id, text);
    return text;
}

std::string CLocaleSystem::ExpandReferences(const std::string& text)
{
    std::string result;
    if (ResolveReferences(text, result, false).cut)
        Log("Localisation: a text was cut at %zu bytes", result.size());
    return result;
}

bool CLocaleSystem::HasText(const char* id)
{
    return id && *id && m_Texts.count(id) != 0;
}

void CLocaleSystem::Expand(const std::string& id, SEntry& entry)
{
    // Marked first: a text that reaches itself sees its expansion as it is
    // at that moment (empty), so resolution always ends.
    entry.expanded = true;
    std::string result;
    const SResolution resolution = ResolveReferences(entry.source, result, true);
    // An entry expands once, so each cut text is reported once; texts cut
    // by the dictionary's bound are reported together.
    if (resolution.cutByDictionary) {
        if (!m_BoundReported)
            Log("Localisation: the expanded texts reached %zu bytes; text %s and later ones are cut",
                kMaxDictionaryExpansion, id.c_str());
        m_BoundReported = true;
    } else if (resolution.cut) {
        Log("Localisation: text %s cut at %zu bytes", id.c_str(), result.size());
    }
    entry.expanded_text = std::move(result);
    if (resolution.hadReference)
        m_ExpandedBytes += entry.expanded_text.size();
    else
        entry.source.clear();
}

size_t CLocaleSystem::KeptLimit(size_t sourceLength) const
{
    const size_t left = kMaxDictionaryExpansion - std::min(m_ExpandedBytes, kMaxDictionaryExpansion);
    return std::min(kMaxExpandedLength, std::max(sourceLength, left));
}

const std::string* CLocaleSystem::FindReplacement(const std::string& inner, std::string& storage)
{
    if (inner.compare(0, std::strlen(kJsonPrefix), kJsonPrefix) == 0) {
        IMesk* core = GetMeskInstance();
        std::shared_ptr<IJSONManager> json = core ? core->GetJSONManager() : nullptr;
        return json && json->GetString(inner.substr(std::strlen(kJsonPrefix)), storage) ? &storage : nullptr;
    }
    const char* id = inner.c_str();
    if (!*id)
        return nullptr;
    auto it = m_Texts.find(id);
    return it == m_Texts.end() ? nullptr : Expanded(it->first, it->second);
}

CLocaleSystem::SResolution CLocaleSystem::ResolveReferences(const std::string& source, std::string& result,
                                                              bool kept)
{
    std::set<std::string> references;
    for (size_t at = source.find("$("); at != std::string::npos;) {
        const size_t close = source.find(')', at + 2);
        if (close == std::string::npos) {
            at = source.find("$(", at + 1);
            continue;
        }
        references.insert(source.substr(at, close - at + 1));
        at = source.find("$(", close + 1);
    }

    result = source;
    SResolution resolution;
    resolution.hadReference = !references.empty();
    ++m_Depth;
    for (const std::string& reference : references) {
        // Texts are not copied: many references to one long text stay cheap.
        std::string storage;
        const std::string* value = FindReplacement(reference.substr(2, reference.size() - 3), storage);
        if (!value)
            continue;
        // A value holding the reference itself would grow without end.
        if (value->find(reference) != std::string::npos)
            continue;
        // Asked after the value: finding it may have expanded other texts.
        const size_t limit = kept ? KeptLimit(source.size()) : kMaxExpandedLength;
        if (!ReplaceWithin(result, reference, *value, limit)) {
            resolution.cut = true;
            resolution.cutByDictionary = limit < kMaxExpandedLength;
            break;
        }
    }
    --m_Depth;
    return resolution;
}

void CLocaleSystem::GetUsedCharacters(std::set<uint32_t>& codes)
{
    if (m_CharactersOutOfDate) {
        m_UsedCharacters.clear();
        for (auto& [id, entry] : m_Texts) {
            if (!entry.expanded)
                Expand(id, entry);
            const char* position = entry.expanded_text.data();
            const char* const end = position + entry.expanded_text.size();
            while (position < end)
                m_UsedCharacters.insert(Utf8DecodeNext(position, end));
        }
        m_CharactersOutOfDate = false;
    }
    if (&codes != &m_UsedCharacters)
        codes = m_UsedCharacters;
}

void CLocaleSystem::GetAllTexts(TextDictionary& texts)
{
    GetUsedCharacters(m_UsedCharacters);
    texts.clear();
    for (const auto& [id, entry] : m_Texts)
        texts.emplace_hint(texts.end(), id, entry.expanded_text);
}

std::shared_ptr<ILocaleEditor> CLocaleSystem::GetEditor()
{
    return m_Editor;
}

void CLocaleSystem::SetLocaleFlag(uint32_t word)
{
    m_Flag = word;
}

uint8_t CLocaleSystem::GetLocaleFlag()
{
    return static_cast<uint8_t>(m_Flag & 0xFF);
}

void CLocaleSystem::ClearTexts()
{
    m_Texts.clear();
    m_ExpandedBytes = 0;
    m_BoundReported = false;
    m_CharactersOutOfDate = true;
}

void CLocaleSystem::SetText(const std::string& id, const std::string& text)
{
    Replace(id, text);
    m_CharactersOutOfDate = true;
}

void CLocaleSystem::MergeTexts(const TextDictionary& texts)
{
    for (const auto& [id, text] : texts)
        Replace(id, text);
    m_CharactersOutOfDate = true;
}

void CLocaleSystem::Replace(const std::string& id, const std::string& text)
{
    SEntry& entry = m_Texts[id];
    // Only expansions of texts with references (which keep their source)
    // were counted.
    if (entry.expanded && !entry.source.empty())
        m_ExpandedBytes -= entry.expanded_text.size();
    entry = SEntry{false, text, {}};
}

} // namespace Kelvo
