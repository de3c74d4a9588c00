#include "tests/game/dialogs/DialogProfiles.h"

#include "core/engine/interface/MeskServices.h"

#include <algorithm>

namespace Kelvo::Test {

bool CMemoryProfiles::SaveProfiles()
{
    ++m_Saves;
    return true;
}

std::shared_ptr<IProfile> CMemoryProfiles::CreateProfile(const std::string& name)
{
    const bool blank = name.find_first_not_of(" \t\r\n") == std::string::npos;
    if (blank || FindProfileByName(name))
        return {};
    auto profile = std::make_shared<CMemoryProfile>(name);
    m_Profiles.insert(m_Profiles.begin(), profile);
    if (!m_Active)
        m_Active = profile;
    return profile;
}

void CMemoryProfiles::SetActiveProfile(const std::shared_ptr<IProfile>& profile)
{
    if (profile && !profile->IsCorrupted())
        m_Active = profile;
}

std::shared_ptr<IProfile> CMemoryProfiles::FindProfileByName(const std::string& name)
{
    for (const auto& profile : m_Profiles)
        if (profile->m_Name == name)
            return profile;
    return {};
}

std::shared_ptr<IProfile> CMemoryProfiles::GetProfile(int32_t index)
{
    if (index < 0 || index >= GetProfileCount())
        return {};
    return m_Profiles[static_cast<size_t>(index)];
}

bool CMemoryProfiles::DeleteProfile(const std::shared_ptr<IProfile>& profile)
{
    auto found = std::find(m_Profiles.begin(), m_Profiles.end(), profile);
    if (found == m_Profiles.end())
        return false;
    m_Profiles.erase(found);
    if (m_Active == profile) {
        m_Active.reset();
        for (const auto& other : m_Profiles)
            if (!other->IsCorrupted())
                m_Active = other;
    }
    return true;
}

std::shared_ptr<CMemoryProfile> CMemoryProfiles::Add(const std::string& name, bool corrupted)
{
    auto profile = std::make_shared<CMemoryProfile>(name, corrupted);
    m_Profiles.push_back(profile);
    return profile;
}

std::vector<std::string> CMemoryProfiles::Names() const
{
    std::vector<std::string> names;
    for (const auto& profile : m_Profiles)
        names.push_back(profile->m_Name);
    return names;
}

std::string CMemoryProfiles::ActiveName() const
{
    return m_Active ? m_Active->GetName() : std::string("-");
}

void ProfileServicesTest::SetUp()
{
    DialogTest::SetUp();
    MeskServices().m_ProfileManager = m_Profiles;
    MeskServices().m_Cursor = m_Cursor;
    SetCommentVoices(m_Voices);
}

void ProfileServicesTest::TearDown()
{
    SetCommentVoices({});
    MeskServices().m_Cursor.reset();
    MeskServices().m_ProfileManager.reset();
    DialogTest::TearDown();
}

} // namespace Kelvo::Test
