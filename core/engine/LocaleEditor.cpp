#include "core/engine/LocaleEditor.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/DataFileSaving.h"
#include "core/engine/LocaleSystem.h"
#include "core/engine/Spreadsheet.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/Stream.h"
#include "core/base/Log.h"

#include <algorithm>

namespace Kelvo {

namespace {

// Whether the stream's bytes, from its start, hold the text.
bool HoldsText(IStreamReader& stream, const std::string& text)
{
    stream.Seek(0);
    std::string bytes(stream.GetSize(), '\0');
    const int read = bytes.empty() ? 0 : stream.Read(bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max(read, 0)));
    return bytes.find(text) != std::string::npos;
}

} // namespace

std::shared_ptr<CLocaleEditor> CLocaleEditor::Create(const std::shared_ptr<CLocaleSystem>& system)
{
    if (!system)
        return {};
    std::shared_ptr<CLocaleEditor> editor(new CLocaleEditor);
    editor->m_Self = editor;
    editor->m_System = system;
    return editor;
}

const std::string& CLocaleEditor::GetMainDictionaryName()
{
    static const std::string s_None;
    std::shared_ptr<CLocaleSystem> system = m_System.lock();
    return system ? system->GetFirstDictionaryName() : s_None;
}

void CLocaleEditor::ClearTexts()
{
    if (std::shared_ptr<CLocaleSystem> system = m_System.lock())
        system->ClearTexts();
}

void CLocaleEditor::SetText(const std::string& id, const std::string& text)
{
    if (std::shared_ptr<CLocaleSystem> system = m_System.lock())
        system->SetText(id, text);
}

bool CLocaleEditor::GetText(const std::string& id, std::string& out)
{
    if (std::shared_ptr<CLocaleSystem> system = m_System.lock())
        return system->GetText(id.c_str(), out);
    out = id;
    return false;
}

std::string CLocaleEditor::Translate(const std::string& id)
{
    std::shared_ptr<CLocaleSystem> system = m_System.lock();
    return system ? system->Translate(id.c_str()) : id;
}

bool CLocaleEditor::HasText(const std::string& id)
{
    std::shared_ptr<CLocaleSystem> system = m_System.lock();
    return system && system->HasText(id.c_str());
}

void CLocaleEditor::ReplaceTexts(const Dictionary& texts)
{
    if (std::shared_ptr<CLocaleSystem> system = m_System.lock()) {
        system->ClearTexts();
        system->MergeTexts(texts);
    }
}

void CLocaleEditor::GetAllTexts(Dictionary& texts)
{
    if (std::shared_ptr<CLocaleSystem> system = m_System.lock())
        system->GetAllTexts(texts);
}

bool CLocaleEditor::LoadDictionaryFile(const std::string& fileName, Dictionary& texts)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    std::shared_ptr<IStreamReader> stream = files ? files->OpenFileEx(fileName, true) : nullptr;
    if (!stream)
        return false;
    // Spreadsheet programs write the prefixed element name. The name is
    // chosen before reading, so the file is read once: a second pass over a
    // broken file would stop at, and log, the same fault again.
    const char* worksheet = HoldsText(*stream, "<ss:Worksheet") ? "ss:Worksheet" : "Worksheet";
    stream->Seek(0);
    return ReadSpreadsheet(stream, texts, worksheet);
}

bool CLocaleEditor::SaveDictionaryFile(const std::string& fileName, const std::string& folder,
                                       const Dictionary& texts)
{
    // Ids are written unescaped, and a '<' in one would end the cell early
    // and lose every row after it: keep the previous file instead.
    for (const auto& [id, text] : texts) {
        if (id.find('<') != std::string::npos) {
            Log("Locale: id \"%s\" cannot be written to %s", id.c_str(), fileName.c_str());
            return false;
        }
    }
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    auto bytes = std::make_shared<CMemoryStreamWriter>();
    // A full disk keeps the previous dictionary.
    return files && WriteSpreadsheet(bytes, texts) && SaveDataFile(*files, fileName, folder, bytes->GetData());
}

} // namespace Kelvo
