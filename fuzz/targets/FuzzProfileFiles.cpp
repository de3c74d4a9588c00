#include "fuzz/FuzzTargets.h"

#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/MemoryStream.h"
#include "game/project/profiles/Profile.h"
#include "game/project/profiles/ProfileDocuments.h"

#include <vector>

namespace Kelvo::Fuzz {

namespace {

std::shared_ptr<IXMLNode> WrittenAndParsed(const std::shared_ptr<IXMLNode>& document)
{
    std::vector<uint8_t> bytes;
    document->Save(std::make_shared<CMemoryStreamWriter>(&bytes));
    return ParseProfileDocument(bytes.data(), bytes.size());
}

} // namespace

// The bytes as the profile list and as a profile file. What the game writes
// back from either must read back the same: the list's values, and the
// profile's guarded values with a checksum that still matches.
int FuzzProfileFiles(const uint8_t* data, size_t size)
{
    std::shared_ptr<IXMLNode> document = ParseProfileDocument(data, size);

    SProfileList list;
    list.Read(*document);
    std::shared_ptr<IXMLNode> listDocument = NewProfileDocument();
    list.Write(*listDocument);
    SProfileList listBack;
    listBack.Read(*WrittenAndParsed(listDocument));
    if (listBack.m_FullScreen != list.m_FullScreen || listBack.m_AspectCorrection != list.m_AspectCorrection ||
        listBack.m_FirstRun != list.m_FirstRun || listBack.m_ActiveProfileIndex != list.m_ActiveProfileIndex ||
        listBack.m_ProfilesCount != list.m_ProfilesCount)
        __builtin_trap();

    std::shared_ptr<CProfile> profile = CProfile::Create();
    profile->ReadDocument(*document);
    std::shared_ptr<IXMLNode> profileDocument = NewProfileDocument();
    profile->WriteDocument(*profileDocument);
    std::shared_ptr<CProfile> back = CProfile::Create();
    back->ReadDocument(*WrittenAndParsed(profileDocument));
    if (back->ComputeHash() != profile->ComputeHash() || back->IsCorrupted() != profile->IsCorrupted() ||
        back->GetLastObjectives() != profile->GetLastObjectives())
        __builtin_trap();
    return 0;
}

} // namespace Kelvo::Fuzz
