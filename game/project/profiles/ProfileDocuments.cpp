#include "game/project/profiles/ProfileDocuments.h"

#include "core/base/Log.h"
#include "core/base/TextConversions.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/XMLScan.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/FileNameRules.h"
#include "core/filesystem/FileReplacement.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/MemoryStream.h"

#include <vector>

namespace Kelvo {
namespace {

// A profile file holds a few dozen short values; anything far larger is not
// one, and is not read into memory.
constexpr uint32_t kMaxProfileDocumentSize = 1u << 20;

// The value's text; null for a missing key.
const char* ProfileValueText(const IXMLNode& root, const char* key)
{
    std::shared_ptr<IXMLNode> child = root.FindChild(key);
    return child ? child->GetText() : nullptr;
}

std::shared_ptr<IXMLNode> LoadProfileDocument(const std::shared_ptr<IStreamReader>& stream)
{
    auto document = std::make_shared<CXMLNodeEx>();
    if (stream->GetSize() <= kMaxProfileDocumentSize)
        document->Load(stream, 0);
    return document;
}

std::shared_ptr<IFileSystem> CurrentFileSystem()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetFileSystem() : nullptr;
}

} // namespace

std::string ProfileFileName(int32_t number)
{
    return FormatString("Profile_%02d.prf", number);
}

bool HasProfileValue(const IXMLNode& root, const char* key)
{
    return root.FindChild(key) != nullptr;
}

int32_t ReadProfileInt(const IXMLNode& root, const char* key, int32_t fallback)
{
    const char* text = ProfileValueText(root, key);
    return text ? CStringToInt(text) : fallback;
}

bool ReadProfileBool(const IXMLNode& root, const char* key, bool fallback)
{
    const char* text = ProfileValueText(root, key);
    return text ? CStringToInt(text) != 0 : fallback;
}

float ReadProfileFloat(const IXMLNode& root, const char* key, float fallback)
{
    const char* text = ProfileValueText(root, key);
    return text ? CStringToFloat(text) : fallback;
}

std::string ReadProfileText(const IXMLNode& root, const char* key)
{
    const char* text = ProfileValueText(root, key);
    return text ? std::string(text) : std::string();
}

void AddProfileValue(IXMLNode& root, const char* key, const std::string& text)
{
    std::shared_ptr<IXMLNode> child = root.AddChild();
    child->SetName(key);
    child->SetText(text);
}

void AddProfileInt(IXMLNode& root, const char* key, int32_t value)
{
    AddProfileValue(root, key, FormatString("%d", value));
}

void AddProfileBool(IXMLNode& root, const char* key, bool value)
{
    AddProfileValue(root, key, value ? "1" : "0");
}

void AddProfileFloat(IXMLNode& root, const char* key, float value)
{
    AddProfileValue(root, key, FormatString("%g", static_cast<double>(value)));
}

std::string JoinLastObjectives(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "|";
    return text;
}

std::vector<std::string> SplitLastObjectives(const std::string& text)
{
    return SplitTrimmedList(text, "|");
}

void SProfileList::Read(const IXMLNode& root)
{
    m_FullScreen = ReadProfileBool(root, "Fullscreen", true);
    m_AspectCorrection = ReadProfileBool(root, "Aspect_correction", false);
    m_FirstRun = ReadProfileBool(root, "First_Run", true);
    m_ActiveProfileIndex = ReadProfileInt(root, "Active_profile_index", 0);
    m_ProfilesCount = ReadProfileInt(root, "Profiles_count", 0);
}

void SProfileList::Write(IXMLNode& root) const
{
    AddProfileBool(root, "Fullscreen", m_FullScreen);
    AddProfileBool(root, "Aspect_correction", m_AspectCorrection);
    AddProfileBool(root, "First_Run", m_FirstRun);
    AddProfileInt(root, "Active_profile_index", m_ActiveProfileIndex);
    AddProfileInt(root, "Profiles_count", m_ProfilesCount);
}

std::shared_ptr<IXMLNode> NewProfileDocument()
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->SetName("root");
    return document;
}

std::shared_ptr<IXMLNode> ParseProfileDocument(const uint8_t* bytes, size_t size)
{
    if (size > kMaxProfileDocumentSize)
        return std::make_shared<CXMLNodeEx>();
    // One copy, read in place, with room for the reader's padding.
    std::vector<uint8_t> copy;
    copy.reserve(size + kXmlScanPadding);
    copy.assign(bytes, bytes + size);
    auto document = std::make_shared<CXMLNodeEx>();
    document->LoadInPlace(std::move(copy), "profile document");
    return document;
}

std::shared_ptr<IXMLNode> ReadProfileDocumentFile(const std::string& path)
{
    std::shared_ptr<IFileSystem> files = CurrentFileSystem();
    std::shared_ptr<IStreamReader> stream = files ? files->OpenFileEx(path, false) : nullptr;
    if (!stream)
        return nullptr;
    return LoadProfileDocument(stream);
}

bool WriteProfileDocumentFile(IXMLNode& document, const std::string& name, const std::string& folder)
{
    std::vector<uint8_t> bytes;
    document.Save(std::make_shared<CMemoryStreamWriter>(&bytes));
    std::shared_ptr<IFileSystem> files = CurrentFileSystem();
    // Never into the game's data, even when the data holds a file of that name.
    if (!files ||
        !WriteFileReplacing(*files, name, folder, bytes.data(), bytes.size(),
                            OPEN_WRITE_OUTSIDE_DATA | OPEN_WRITE_NOT_DATA)) {
        Log("Profiles: %s%s could not be written; the previous file is kept", folder.c_str(), name.c_str());
        return false;
    }
    return true;
}

} // namespace Kelvo
