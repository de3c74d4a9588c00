#include "game/objects/AmbientSound.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "logic/actions/ActionLogic.h"
#include "sound/interface/ISoundManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CAmbientSound, 0)

bool CAmbientSound::DeclareClass(CClassDeclaration<CAmbientSound>& c)
{
    using C = CAmbientSound;
    c.Field<&C::m_Sound>("Sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)");
    c.Field<&C::m_Pan>("Pan");
    c.Field<&C::m_Pitch>("Pitch");
    c.Field<&C::m_Volume>("Volume");
    c.Flag<&C::m_ObjectFlags, AMBIENT_FLAG_ALL_CONDITIONS>("All conditions must be true")
        .Describe("Indicates that all of the conditions must be true to fire the action.");
    DeclareListField(c.Type(), "Conditions", ConditionListTag());
    return true;
}

CAmbientSound::CAmbientSound()
{
    m_ObjectFlags |= AMBIENT_FLAG_ALL_CONDITIONS;
}

CAmbientSound::~CAmbientSound() = default;

bool CAmbientSound::Play()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr;
    if (!sounds)
        return false;
    if (!CheckConditionList("Conditions", (m_ObjectFlags & AMBIENT_FLAG_ALL_CONDITIONS) != 0))
        return false;
    std::shared_ptr<ISoundInstance> playing = m_Instance.lock();
    if (playing && playing->IsPlaying())
        return true;
    auto project = std::dynamic_pointer_cast<IProjectHook>(GetOwnerProject());
    if (project && project->IsGamePaused())
        return true;
    std::shared_ptr<ISoundInstance> instance = sounds->PlaySound(m_Sound);
    m_Instance = instance;
    if (!instance)
        return false;
    instance->SetVolume(m_Volume);
    instance->SetPitch(m_Pitch);
    instance->SetPan(m_Pan);
    return true;
}

bool CAmbientSound::Stop()
{
    std::shared_ptr<ISoundInstance> instance = m_Instance.lock();
    if (!instance)
        return false;
    instance->ForceEnd();
    m_Instance.reset();
    return true;
}

void CAmbientSound::Destroy()
{
    CHierarchyObject::Destroy();
    Stop();
}

} // namespace Kelvo
