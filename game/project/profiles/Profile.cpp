#include "game/project/profiles/Profile.h"

#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/PackageChecksum.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Property.h"
#include "game/project/profiles/ProfileDocuments.h"
#include "game/project/profiles/ProfileManager.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {
namespace {

constexpr float kDefaultVolume = 0.7f;

// Edition indexes are 0 and 1; any other (negative included) addresses nothing.
bool IsEditionIndex(int32_t edition)
{
    return edition == 0 || edition == 1;
}

// The name of a profile whose stored name is missing or empty.
std::string CorruptedProfileName()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    return locale ? locale->Translate("CORRUPTED_DATA") : std::string("CORRUPTED_DATA");
}

// A hand-edited volume must not reach the mixers as NaN or out of range.
float ReadVolume(const IXMLNode& root, const char* key)
{
    const float volume = ReadProfileFloat(root, key, kDefaultVolume);
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : kDefaultVolume;
}

// The objective's text field, empty when it has none.
std::string ObjectiveText(CHierarchyObject& objective, const char* field)
{
    std::string text;
    if (std::shared_ptr<IProperty> property = objective.FindProperty(field, ""))
        property->GetString(text);
    return text;
}

// Objectives take part only with "Use in live tile" set.
bool IsLiveTileObjective(const std::shared_ptr<CHierarchyObject>& objective)
{
    if (!objective)
        return false;
    std::shared_ptr<IProperty> property = objective->FindProperty("Use in live tile", "");
    return property && property->GetBoolValue();
}

} // namespace

std::shared_ptr<CProfile> CProfile::Create()
{
    std::shared_ptr<CProfile> profile(new CProfile);
    profile->m_Self = profile;
    return profile;
}

void CProfile::NotifyObservers(
    const std::function<void(IProfileMonitor&, const std::shared_ptr<IProfile>&)>& notice)
{
    std::shared_ptr<CProfileManager> manager = GetProfileManager();
    if (!manager)
        return;
    const std::shared_ptr<IProfile> self = m_Self.lock();
    manager->ForEachObserver([&](IProfileMonitor& observer) { notice(observer, self); });
}

void CProfile::SetDifficulty(int32_t difficulty)
{
    if (difficulty == m_Difficulty)
        return;
    m_Difficulty = difficulty;
    NotifyObservers([difficulty](IProfileMonitor& observer, const std::shared_ptr<IProfile>& self) {
        observer.OnDifficultyChanged(self, difficulty);
    });
}

int32_t CProfile::GetProgress(int32_t edition)
{
    return IsEditionIndex(edition) ? m_Progress[edition] : 0;
}

int32_t CProfile::IncrementProgress(int32_t edition)
{
    if (!IsEditionIndex(edition))
        return 0;
    // A counter at its end stays there rather than wrapping to negative.
    if (m_Progress[edition] < INT32_MAX)
        ++m_Progress[edition];
    return m_Progress[edition];
}

void CProfile::SetGameStarted(int32_t edition)
{
    if (!IsEditionIndex(edition) || m_GameStarted[edition])
        return;
    m_GameStarted[edition] = true;
    NotifyObservers([edition](IProfileMonitor& observer, const std::shared_ptr<IProfile>& self) {
        observer.OnGameStarted(self, edition);
    });
}

void CProfile::ClearGameStarted(int32_t edition)
{
    if (!IsEditionIndex(edition) || !m_GameStarted[edition])
        return;
    m_GameStarted[edition] = false;
    NotifyObservers([edition](IProfileMonitor& observer, const std::shared_ptr<IProfile>& self) {
        observer.OnGameStartedCleared(self, edition);
    });
}

void CProfile::SetGameInProgress(int32_t edition, int32_t milliseconds)
{
    if (!IsEditionIndex(edition))
        return;
    m_GameStarted[edition] = true;
    m_PlayedTime[edition] = milliseconds;
}

bool CProfile::IsGameStarted(int32_t edition)
{
    return IsEditionIndex(edition) && m_GameStarted[edition];
}

int32_t CProfile::GetPlayedTime(int32_t edition)
{
    return IsEditionIndex(edition) ? m_PlayedTime[edition] : 0;
}

void CProfile::SetPlayedTime(int32_t edition, int32_t milliseconds)
{
    if (IsEditionIndex(edition))
        m_PlayedTime[edition] = milliseconds;
}

void CProfile::AddLastObjective(const std::shared_ptr<CHierarchyObject>& objective)
{
    if (!IsLiveTileObjective(objective))
        return;
    m_LastObjectives.push_back(ObjectiveText(*objective, "Description") + ":" +
                               ObjectiveText(*objective, "Associated live tile graphic"));
}

void CProfile::RemoveLastObjective(const std::shared_ptr<CHierarchyObject>& objective)
{
    if (!IsLiveTileObjective(objective))
        return;
    const std::string description = ObjectiveText(*objective, "Description");
    auto found = std::find_if(m_LastObjectives.begin(), m_LastObjectives.end(), [&](const std::string& entry) {
        return entry.find(description) != std::string::npos;
    });
    if (found != m_LastObjectives.end())
        m_LastObjectives.erase(found);
}

uint32_t CProfile::ComputeHash() const
{
    PackageChecksum checksum;
    checksum.UpdateString(m_Name);
    const int32_t guarded[] = {m_SaveDataIndex, m_Corrupted,     m_Progress[0],     m_Progress[1],
                               m_GameStarted[0], m_GameStarted[1], m_PlayedTime[0],   m_PlayedTime[1],
                               m_CEContentEnabled, m_ExtrasEnabled};
    for (const int32_t value : guarded)
        checksum.UpdateWord(static_cast<uint32_t>(value));
    return checksum.GetValue();
}

void CProfile::ReadDocument(const IXMLNode& root)
{
    m_Name = ReadProfileText(root, "Player_name");
    if (m_Name.empty())
        m_Name = CorruptedProfileName();
    m_SoundVolume = ReadVolume(root, "Sound_volume");
    m_MusicVolume = ReadVolume(root, "Music_volume");
    m_VoiceoversVolume = ReadVolume(root, "Voiceovers_volume");
    m_CustomCursor = ReadProfileBool(root, "Custom_cursor", true);
    m_Difficulty = ReadProfileInt(root, "Difficulty", 0);
    m_SaveDataIndex = ReadProfileInt(root, "Save_data_index", -1);
    m_Corrupted = ReadProfileBool(root, "Corrupted", true);
    m_Progress[0] = ReadProfileInt(root, "Progress_SE", 0);
    m_Progress[1] = ReadProfileInt(root, "Progress_CE", 0);
    m_GameStarted[0] = ReadProfileBool(root, "GameStarted_SE", false);
    m_GameStarted[1] = ReadProfileBool(root, "GameStarted_CE", false);
    m_PlayedTime[0] = ReadProfileInt(root, "PlayedTime_SE", 0);
    m_PlayedTime[1] = ReadProfileInt(root, "PlayedTime_CE", 0);
    m_TutorialEnabled = ReadProfileBool(root, "Tutorial_enabled", true);
    m_LeftHandedMode = ReadProfileBool(root, "Left_handed_mode", false);
    m_ExtrasEnabled = ReadProfileBool(root, "Extras_Enabled", false);
    m_CEContentEnabled = ReadProfileBool(root, "CE_Contetnt_Enabled", false);
    m_VoiceoversEnabled = ReadProfileBool(root, "Voiceovers_Enabled", true);
    m_LastObjectives = SplitLastObjectives(ReadProfileText(root, "LastObjectives"));
    if (static_cast<int32_t>(ComputeHash()) != ReadProfileInt(root, "Hash", 0))
        m_Corrupted = true;
}

void CProfile::WriteDocument(IXMLNode& root) const
{
    AddProfileValue(root, "Player_name", m_Name);
    AddProfileFloat(root, "Sound_volume", m_SoundVolume);
    AddProfileFloat(root, "Music_volume", m_MusicVolume);
    AddProfileFloat(root, "Voiceovers_volume", m_VoiceoversVolume);
    AddProfileBool(root, "Custom_cursor", m_CustomCursor);
    AddProfileInt(root, "Difficulty", m_Difficulty);
    AddProfileInt(root, "Save_data_index", m_SaveDataIndex);
    AddProfileBool(root, "Corrupted", m_Corrupted);
    AddProfileInt(root, "Progress_SE", m_Progress[0]);
    AddProfileInt(root, "Progress_CE", m_Progress[1]);
    AddProfileBool(root, "GameStarted_SE", m_GameStarted[0]);
    AddProfileBool(root, "GameStarted_CE", m_GameStarted[1]);
    AddProfileInt(root, "PlayedTime_SE", m_PlayedTime[0]);
    AddProfileInt(root, "PlayedTime_CE", m_PlayedTime[1]);
    AddProfileBool(root, "Tutorial_enabled", m_TutorialEnabled);
    AddProfileBool(root, "Left_handed_mode", m_LeftHandedMode);
    AddProfileBool(root, "Extras_Enabled", m_ExtrasEnabled);
    AddProfileBool(root, "CE_Contetnt_Enabled", m_CEContentEnabled);
    AddProfileBool(root, "Voiceovers_Enabled", m_VoiceoversEnabled);
    AddProfileValue(root, "LastObjectives", JoinLastObjectives(m_LastObjectives));
    AddProfileInt(root, "Hash", static_cast<int32_t>(ComputeHash()));
}

bool CProfile::Load(const std::string& fileName, const std::string& folder)
{
    std::shared_ptr<IXMLNode> document = ReadProfileDocumentFile(folder + fileName);
    if (!document)
        return false;
    ReadDocument(*document);
    m_FileName = fileName;
    if (HasDamagedSave(folder))
        m_Corrupted = true;
    return true;
}

bool CProfile::Save(const std::string& fileName, const std::string& folder)
{
    std::shared_ptr<IXMLNode> document = NewProfileDocument();
    WriteDocument(*document);
    if (!WriteProfileDocumentFile(*document, fileName, folder))
        return false;
    m_FileName = fileName;
    return true;
}

} // namespace Kelvo
