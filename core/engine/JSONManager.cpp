#include "core/engine/JSONManager.h"

#include "core/base/Files.h"

#include <algorithm>

namespace Kelvo {
namespace {

const CJSONNode* FindObject(const CJSONNode& node, const std::string& key)
{
    auto found = node.m_Objects.Find(key);
    return found ? found->get() : nullptr;
}

} // namespace

CJSONManager::CJSONManager(LanguageSource language, const std::string& path)
    : m_Language(std::move(language))
{
    // Read directly (relative names lie beside the executable), not through the file system.
    PlatformFile file(path, kFileModeRead, kFileKindBuffered);
    if (!file.IsOpen())
        return;
    std::string bytes(static_cast<size_t>(std::max(file.GetSize(), 0)), '\0');
    bytes.resize(static_cast<size_t>(std::max(file.Read(bytes.data(), static_cast<int>(bytes.size())), 0)));
    AddDocument(bytes);
}

void CJSONManager::AddDocument(std::string_view text)
{
    const size_t first = text.find('{');
    if (first == std::string_view::npos)
        return;
    size_t last = text.rfind('}');
    if (last == std::string_view::npos || last < first)
        last = text.size();
    m_Documents.push_back(CJSONNode::ParseObject(text.substr(first + 1, last - first - 1)));
}

std::string CJSONManager::CurrentLanguage() const
{
    return m_Language ? m_Language() : std::string();
}

const std::string* CJSONManager::FindText(const std::string& key) const
{
    const std::string language = CurrentLanguage();
    for (auto doc = m_Documents.rbegin(); doc != m_Documents.rend(); ++doc) {
        if (const CJSONNode* object = FindObject(**doc, key))
            if (auto value = object->m_Values.Find(language))
                return value;
    }
    for (auto doc = m_Documents.rbegin(); doc != m_Documents.rend(); ++doc) {
        if (auto value = (*doc)->m_Values.Find(key))
            return value;
    }
    for (auto doc = m_Documents.rbegin(); doc != m_Documents.rend(); ++doc) {
        const CJSONNode* object = FindObject(**doc, key);
        if (object && !object->m_Values.empty())
            return object->m_Values.First();
    }
    return nullptr;
}

const CJSONNode* CJSONManager::FindArray(const std::string& key) const
{
    const std::string language = CurrentLanguage();
    for (auto doc = m_Documents.rbegin(); doc != m_Documents.rend(); ++doc) {
        if (const CJSONNode* object = FindObject(**doc, key)) {
            const CJSONNode* inner = FindObject(*object, language);
            if (inner && !inner->m_Elements.empty())
                return inner;
        }
    }
    for (auto doc = m_Documents.rbegin(); doc != m_Documents.rend(); ++doc) {
        const CJSONNode* object = FindObject(**doc, key);
        if (object && !object->m_Elements.empty())
            return object;
    }
    for (auto doc = m_Documents.rbegin(); doc != m_Documents.rend(); ++doc) {
        const CJSONNode* object = FindObject(**doc, key);
        if (object && !object->m_Objects.empty()) {
            const CJSONNode* first = object->m_Objects.First()->get();
            if (first && !first->m_Elements.empty())
                return first;
        }
    }
    return nullptr;
}

bool CJSONManager::GetString(const std::string& key, std::string& out)
{
    const std::string* value = FindText(key);
    if (!value)
        return false;
    out = *value;
    return true;
}

const std::string& CJSONManager::FindString(const std::string& key)
{
    const std::string* value = FindText(key);
    return value ? *value : m_Empty;
}

int CJSONManager::GetArraySize(const std::string& key)
{
    const CJSONNode* array = FindArray(key);
    return array ? static_cast<int>(array->m_Elements.size()) : 0;
}

const std::string& CJSONManager::GetArrayItemField(const std::string& key, int index, const std::string& field)
{
    const CJSONNode* array = FindArray(key);
    if (!array || index < 0 || static_cast<size_t>(index) >= array->m_Elements.size())
        return m_Empty;
    const std::string* value = array->m_Elements[static_cast<size_t>(index)]->m_Values.Find(field);
    return value ? *value : m_Empty;
}

} // namespace Kelvo
