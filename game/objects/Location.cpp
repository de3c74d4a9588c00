#include "game/objects/Location.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "game/objects/AmbientSound.h"
#include "game/project/interface/IHUDSceneHolder.h"
#include "logic/actions/ActionLogic.h"
#include "sound/interface/ISoundManager.h"
#include "sound/music/MusicManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLocation, 0)

namespace {

// Volumes fade over this time on entering and leaving.
constexpr float kVolumeFadeSeconds = 1.0f;

std::shared_ptr<CDropDownList> AmbientSoundChoices()
{
    return ClassNameChoices("CAmbientSound");
}

std::shared_ptr<ISoundManager> SoundManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetSoundManager() : nullptr;
}

} // namespace

bool CLocation::DeclareClass(CClassDeclaration<CLocation>& c)
{
    using C = CLocation;
    c.Field<&C::m_AmbientSoundsVolume>("Ambient Sounds Volume").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_MusicVolume>("Music Volume").Flags(FIELD_FLAG_MARKED);
    c.Group("Music");
    c.Field<&C::m_Playlist>("Location Playlist");
    c.Field<&C::m_ReplaceImmediately>("Replace Immediately");
    c.Field<&C::m_ForceNewTrack>("Force New Track");
    c.Group("");
    DeclareListField(c.Type(), "Ambient Sounds", reinterpret_cast<uintptr_t>(&AmbientSoundChoices));
    DeclareListField(c.Type(), "Playlist Condition", ConditionListTag());
    c.Field<&C::m_AllConditions>("All conditions must be true");
    return true;
}

CLocation::CLocation() = default;

CLocation::~CLocation() = default;

void CLocation::ConfigureEditorFields()
{
    SetNoInputForClass(*this, "CLocation");
}

void CLocation::OnHierarchyActivated()
{
    if (std::shared_ptr<ISoundManager> sounds = SoundManager()) {
        m_SavedMasterVolume = sounds->GetAmbientVolume();
        if (m_AmbientSoundsVolume != 0.0f)
            sounds->FadeAmbientVolume(m_AmbientSoundsVolume, kVolumeFadeSeconds);
    }
    if (std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance()) {
        m_SavedMusicVolume = music->GetUserVolume();
        if (m_MusicVolume != 0.0f)
            music->SetUserVolume(m_MusicVolume);
    }
    CLogicObject::OnHierarchyActivated();
    StartMusic();
}

void CLocation::OnHierarchyDeactivated()
{
    if (std::shared_ptr<ISoundManager> sounds = SoundManager())
        sounds->FadeAmbientVolume(m_SavedMasterVolume, kVolumeFadeSeconds);
    if (std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance())
        music->SetUserVolume(m_SavedMusicVolume);
    CLogicObject::OnHierarchyDeactivated();
    StopMusic();
}

void CLocation::StartMusic()
{
    std::shared_ptr<CProject_MusicPlaylist> playlist = m_Playlist.Get();
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    if (playlist && music && CheckConditionList("Playlist Condition", m_AllConditions)) {
        music->PlayPlaylist(playlist, m_ReplaceImmediately, m_ForceNewTrack);
        music->PlayCurrentPlaylist();
    }
    StartAmbientSounds();
}

void CLocation::StopMusic()
{
    StopAmbientSounds(false);
    if (std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance())
        music->PlayQueuedPlaylist();
}

bool CLocation::CollectAmbientSounds(std::vector<std::shared_ptr<CAmbientSound>>& sounds)
{
    std::shared_ptr<CHierarchyObjectCollection> listed = FindObjectsByNamePrefixOfType(
        GetSelf(), GetStaticTypeInfo()->FindField("Ambient Sounds", ""), CAmbientSound::GetStaticTypeInfo());
    for (const std::shared_ptr<CHierarchyObject>& object : listed->GetObjects())
        sounds.push_back(std::static_pointer_cast<CAmbientSound>(object));
    return listed->GetCount() > 0;
}

void CLocation::StartAmbientSounds()
{
    std::vector<std::shared_ptr<CAmbientSound>> sounds;
    CollectAmbientSounds(sounds);
    for (const std::shared_ptr<CAmbientSound>& sound : sounds)
        sound->Play();
}

void CLocation::StopAmbientSounds(bool remove)
{
    std::vector<std::shared_ptr<CAmbientSound>> sounds;
    CollectAmbientSounds(sounds);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    for (const std::shared_ptr<CAmbientSound>& sound : sounds) {
        if (!remove)
            sound->Stop();
        else if (map)
            map->RemoveObjectById(sound->GetGUID());
    }
}

void CLocation::SwapPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool forceNewTrack,
                             bool replaceImmediately)
{
    m_Playlist = reference_ptr<CProject_MusicPlaylist>(playlist);
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    if (!playlist || !music || !forceNewTrack)
        return;
    auto* holder = dynamic_cast<IHUDSceneHolder*>(GetOwnerProject().get());
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!holder || !map || holder->GetHUDScene() != map)
        return;
    music->PlayPlaylist(playlist, replaceImmediately, forceNewTrack);
    music->PlayCurrentPlaylist();
}

} // namespace Kelvo
