#include "logic/actions/SoundActions.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "sound/interface/ISoundManager.h"

#include <algorithm>
#include <map>

namespace Kelvo {

KELVO_REGISTER_CLASS(CPlaySoundAction, 0)
KELVO_REGISTER_CLASS(CPlayUniqueSoundAction, 0)
KELVO_REGISTER_CLASS(CStopSoundAction, 0)
KELVO_REGISTER_CLASS(CSetAmbientVolumeAction, 0)

namespace {

constexpr const char* kSoundFilter = "Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)";

std::shared_ptr<ISoundManager> SoundManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetSoundManager() : nullptr;
}

// The sound each group of play-unique actions plays now. Entries stay; one
// whose copy has ended no longer resolves.
std::map<int32_t, std::weak_ptr<ISoundInstance>>& UniqueSounds()
{
    static std::map<int32_t, std::weak_ptr<ISoundInstance>> s_Sounds;
    return s_Sounds;
}

} // namespace

bool CPlaySoundAction::DeclareClass(CClassDeclaration<CPlaySoundAction>& c)
{
    using C = CPlaySoundAction;
    c.Field<&C::m_Sound>("Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kSoundFilter);
    c.Field<&C::m_Pan>("Pan");
    c.Field<&C::m_Pitch>("Pitch");
    c.Field<&C::m_Volume>("Volume");
    return true;
}

bool CPlaySoundAction::Execute()
{
    std::shared_ptr<ISoundManager> manager = SoundManager();
    if (!manager)
        return false;
    auto project = std::dynamic_pointer_cast<IProjectHook>(GetOwnerProject());
    if (project && project->IsGamePaused())
        return true;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsFinishingAnimations())
        return true;
    std::shared_ptr<ISoundInstance> instance = manager->PlaySound(m_Sound);
    m_Instance = instance;
    if (instance) {
        instance->SetVolume(m_Volume);
        instance->SetPitch(m_Pitch);
        instance->SetPan(m_Pan);
    }
    return true;
}

void CPlaySoundAction::EndLastInstance()
{
    if (std::shared_ptr<ISoundInstance> instance = m_Instance.lock())
        instance->ForceEnd();
    m_Instance.reset();
}

void CPlaySoundAction::OnHierarchyDeactivated()
{
    CActionLogic::OnHierarchyDeactivated();
    EndLastInstance();
}

void CPlaySoundAction::Destroy()
{
    CActionLogic::Destroy();
    EndLastInstance();
}

void CPlaySoundAction::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CActionLogic::OnPropertyChanged(field);
    using C = CPlaySoundAction;
    if (IsField<&C::m_Pan>(field))
        m_Pan = std::clamp(m_Pan, -1.0f, 1.0f);
    else if (IsField<&C::m_Pitch>(field))
        m_Pitch = std::clamp(m_Pitch, 0.5f, 2.0f);
    else if (IsField<&C::m_Volume>(field))
        m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
}

bool CPlayUniqueSoundAction::DeclareClass(CClassDeclaration<CPlayUniqueSoundAction>& c)
{
    c.Field<&CPlayUniqueSoundAction::m_GroupId>("Group ID");
    return true;
}

bool CPlayUniqueSoundAction::Execute()
{
    std::weak_ptr<ISoundInstance>& groupSound = UniqueSounds()[m_GroupId];
    if (std::shared_ptr<ISoundInstance> previous = groupSound.lock())
        previous->Stop();
    const bool result = CPlaySoundAction::Execute();
    groupSound = m_Instance;
    return result;
}

bool CStopSoundAction::DeclareClass(CClassDeclaration<CStopSoundAction>& c)
{
    using C = CStopSoundAction;
    c.Field<&C::m_Sound>("Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kSoundFilter);
    c.Field<&C::m_UseFade>("Use Fade");
    return true;
}

bool CStopSoundAction::Execute()
{
    std::shared_ptr<ISoundManager> manager = SoundManager();
    if (!manager)
        return false;
    manager->StopInstancesByName(m_Sound, m_UseFade);
    return true;
}

bool CSetAmbientVolumeAction::DeclareClass(CClassDeclaration<CSetAmbientVolumeAction>& c)
{
    using C = CSetAmbientVolumeAction;
    c.Field<&C::m_Volume>("Volume");
    c.Field<&C::m_FadeTime>("Fade Time");
    return true;
}

bool CSetAmbientVolumeAction::Execute()
{
    std::shared_ptr<ISoundManager> manager = SoundManager();
    if (!manager)
        return false;
    manager->FadeAmbientVolume(m_Volume, m_FadeTime);
    return true;
}

} // namespace Kelvo
