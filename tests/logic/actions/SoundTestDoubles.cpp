#include "tests/logic/actions/SoundTestDoubles.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "sound/music/MusicPlaylist.h"
#include "tests/support/StandInClass.h"

#include <algorithm>

namespace Kelvo::Test {

KELVO_STAND_IN_RECORD(CLocationStandIn, "CLocation")
KELVO_REGISTER_CLASS(CPausingProject, 0)
KELVO_REGISTER_CLASS(CBusyObject, 0)

bool CLocationStandIn::DeclareClass(CClassDeclaration<CLocationStandIn>&)
{
    return true;
}

bool CPausingProject::DeclareClass(CClassDeclaration<CPausingProject>&)
{
    return true;
}

bool CBusyObject::DeclareClass(CClassDeclaration<CBusyObject>&)
{
    return true;
}

void CFakeSoundCopy::Stop()
{
    m_Stopped = true;
    m_Playing = false;
}

void CFakeSoundCopy::ForceEnd()
{
    m_Fading = true;
}

std::shared_ptr<ISoundInstance> CFakeSoundManager::PlaySound(const std::string& name)
{
    m_Calls.push_back("play(" + name + ")");
    if (name.empty() || std::find(m_Unknown.begin(), m_Unknown.end(), name) != m_Unknown.end())
        return {};
    m_Copies.push_back(std::make_shared<CFakeSoundCopy>(name));
    return m_Copies.back();
}

void CFakeSoundManager::StopInstancesByName(const std::string& name, bool fadeOut)
{
    m_Calls.push_back("stop(" + name + (fadeOut ? ",fade)" : ")"));
    for (auto it = m_Copies.begin(); it != m_Copies.end();) {
        if ((*it)->m_Name != name) {
            ++it;
        } else if (fadeOut) {
            (*it++)->ForceEnd();
        } else {
            (*it)->Stop();
            it = m_Copies.erase(it);
        }
    }
}

void CFakeSoundManager::FadeAmbientVolume(float volume, float seconds)
{
    m_Calls.push_back("ambient(" + std::to_string(volume) + "," + std::to_string(seconds) + ")");
}

void CFakeSoundManager::FinishFades()
{
    std::erase_if(m_Copies, [](const auto& copy) { return copy->m_Fading || copy->m_Stopped; });
}

std::shared_ptr<CFakeSoundCopy> CFakeSoundManager::Copy(size_t index) const
{
    EXPECT_LT(index, m_Copies.size());
    return index < m_Copies.size() ? m_Copies[index] : nullptr;
}

std::string CFakeSoundManager::Held() const
{
    std::string text;
    for (const auto& copy : m_Copies)
        text += (text.empty() ? "" : " ") + copy->m_Name;
    return text;
}

namespace {

void Note(const CHierarchyObject& object, const std::string& what)
{
    Journal().push_back(object.GetName() + ":" + what);
}

} // namespace

void CLocationStandIn::StopAmbientSounds(bool destroy)
{
    Note(*this, destroy ? "destroy" : "stop");
}

void CLocationStandIn::StartAmbientSounds()
{
    Note(*this, "start");
}

void CLocationStandIn::SwapPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool forceNewTrack,
                                    bool replaceImmediately)
{
    m_Playlist = playlist;
    Note(*this, "swap(" + (playlist ? playlist->GetName() : std::string("nothing")) + "," +
                    (forceNewTrack ? "force" : "-") + "," + (replaceImmediately ? "replace" : "-") + ")");
}

bool CBusyObject::IsBusy(float& key)
{
    key = 0.0f;
    return m_Busy;
}

void CBusyObject::FinishAnimations()
{
    m_Busy = false;
    if (m_OnFinish)
        m_OnFinish();
}

bool CFakeCommentObjects::ShowCommentOfType(const std::string& type, const std::string& presetName,
                                            const std::string& textKey, float seconds,
                                            const std::shared_ptr<IHierarchy>&)
{
    char secondsText[32];
    std::snprintf(secondsText, sizeof secondsText, "%g", seconds);
    Journal().push_back("show(" + type + "|" + presetName + "|" + textKey + "|" + secondsText + ")");
    if (!m_Types.count(type))
        return false;
    PlayCommentSound(textKey);
    return true;
}

bool CFakeCommentObjects::GetCommentFont(const std::string& type, const std::string& presetName,
                                         std::string& fontName)
{
    auto found = m_Types.find(type);
    if (found == m_Types.end())
        return false;
    fontName = found->second + "/" + presetName;
    return true;
}

void CFakeCommentObjects::PlayCommentSound(const std::string& textKey)
{
    Journal().push_back("voice(" + textKey + ")");
    m_Voice = std::make_shared<CFakeSoundCopy>(textKey + ".snd");
}

std::optional<SCommentPreset> CFakePresetHolder::FindCommentPreset(const std::string& name)
{
    for (const auto& [presetName, preset] : m_Presets)
        if (presetName == name)
            return preset;
    return std::nullopt;
}

void SoundActionTest::SetUp()
{
    if (!FindClassByName("CLocation"))
        CLocationStandIn::GetStaticTypeInfo();
    GameActionTest::SetUp();
    m_SavedServices = MeskServices();
    MeskServices().m_SoundManager = m_Sounds;
    MeskServices().m_FileSystem = m_Files;
    MeskServices().m_ProfileManager = m_Profiles;
    SetCommentObjects(m_Comments);
    SetCommentPresetHolder(m_Presets);
}

void SoundActionTest::TearDown()
{
    SetCommentObjects(nullptr);
    SetCommentPresetHolder(nullptr);
    GameActionTest::TearDown();
    MeskServices() = m_SavedServices;
}

} // namespace Kelvo::Test
