#include "game/objects/MechanicsSounds.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "logic/actions/ActionLogic.h"
#include "sound/interface/ISoundManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMechanicsSound, 0)
KELVO_REGISTER_CLASS(CProject_MechanicsSounds, 0)

namespace {

// The list field, its group and the group child that holds the entries share the name.
constexpr const char* kListName = "Mechanics Sounds";

std::shared_ptr<CDropDownList> MechanicsSoundChoices()
{
    return ClassNameChoices("CMechanicsSound");
}

} // namespace

bool CMechanicsSound::DeclareClass(CClassDeclaration<CMechanicsSound>& c)
{
    c.Field<&CMechanicsSound::m_SoundFile>("Sound File")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)");
    return true;
}

CMechanicsSound::CMechanicsSound() = default;

CMechanicsSound::~CMechanicsSound() = default;

bool CMechanicsSound::Play()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr;
    if (!sounds)
        return false;
    m_Instance = m_Instance ? sounds->PlayCopy(m_Instance) : sounds->PlaySound(m_SoundFile);
    return m_Instance != nullptr;
}

bool CProject_MechanicsSounds::DeclareClass(CClassDeclaration<CProject_MechanicsSounds>& c)
{
    DeclareListField(c.Type(), kListName, reinterpret_cast<uintptr_t>(&MechanicsSoundChoices), kListName);
    return true;
}

CProject_MechanicsSounds::CProject_MechanicsSounds() = default;

CProject_MechanicsSounds::~CProject_MechanicsSounds() = default;

void CProject_MechanicsSounds::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyObject::SetHierarchy(hierarchy);
    if (hierarchy && !GetMechanicsSounds())
        SetMechanicsSounds(SelfAs<CProject_MechanicsSounds>());
}

void CProject_MechanicsSounds::Destroy()
{
    CHierarchyObject::Destroy();
    // Silent until another node registers, even while something still holds this one.
    if (GetMechanicsSounds().get() == static_cast<IMechanicsSoundsHook*>(this))
        SetMechanicsSounds({});
}

bool CProject_MechanicsSounds::PlaySound(const std::string& key)
{
    std::shared_ptr<CHierarchyObjectCollection> entries = FindObjectsByNamePrefixOfType(
        GetSelf(), GetStaticTypeInfo()->FindField(kListName, kListName), CMechanicsSound::GetStaticTypeInfo());
    for (const std::shared_ptr<CHierarchyObject>& entry : entries->GetObjects())
        if (entry->GetName() == key)
            return std::static_pointer_cast<CMechanicsSound>(entry)->Play();
    return false;
}

void CProject_MechanicsSounds::EnsureSound(const std::string& key)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return;
    std::shared_ptr<CHierarchyObject> group = FindChild(kListName);
    if (!group)
        group = map->CreateObjectEx(kListName, "CGroup", GetSelf());
    if (!group)
        return;
    group->SetDynamic(true);
    if (!group->FindChild(key))
        map->CreateObjectEx(key, "CMechanicsSound", group);
}

} // namespace Kelvo
