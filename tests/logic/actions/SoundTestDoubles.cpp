#include "tests/logic/actions/SoundTestDoubles.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "sound/music/MusicPlaylist.h"

#include <algorithm>

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CRecordingLocation, 0)
KELVO_REGISTER_CLASS(CBusyObject, 0)

bool CRecordingLocation::DeclareClass(CClassDeclaration<CRecordingLocation>&)
{
    return true;
}

bool CBusyObject::DeclareClass(CClassDeclaration<CBusyObject>&)
{
    return true;
}

namespace {

void Note(const CHierarchyObject& object, const std::string& what)
{
    Journal().push_back(object.GetName() + ":" + what);
}

} // namespace

void CRecordingLocation::StopAmbientSounds(bool destroy)
{
    Note(*this, destroy ? "destroy" : "stop");
    CLocation::StopAmbientSounds(destroy);
}

void CRecordingLocation::StartAmbientSounds()
{
    Note(*this, "start");
    CLocation::StartAmbientSounds();
}

void CRecordingLocation::SwapPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool forceNewTrack,
                                      bool replaceImmediately)
{
    Note(*this, "swap(" + (playlist ? playlist->GetName() : std::string("nothing")) + "," +
                    (forceNewTrack ? "force" : "-") + "," + (replaceImmediately ? "replace" : "-") + ")");
    CLocation::SwapPlaylist(playlist, forceNewTrack, replaceImmediately);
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
