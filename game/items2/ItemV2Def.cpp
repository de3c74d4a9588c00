#include "game/items2/ItemV2Def.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/FieldDeclaration.h"
#include "game/items2/ItemV2Appearance.h"
#include "game/items2/ItemV2Instance.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2Def, 0)

namespace {

std::shared_ptr<CDropDownList> PresetChoices()
{
    return ClassNameChoices("CItemAppearancePreset");
}

} // namespace

bool CItemV2Def::DeclareClass(CClassDeclaration<CItemV2Def>& c)
{
    using C = CItemV2Def;
    c.Field<&C::m_ItemName>("Item Name").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_MaxInstances>("Max Instances");
    c.Field<&C::m_DefaultTextureName>("Default Texture Name").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kItemImageFileFilter);
    c.Field<&C::m_DefaultAppearance>("Default Appearance");
    // A group of child presets, kept like an event's action list.
    SetFieldTag(c.Type()->AddField(SetFieldFlags(CreateEventField("", "Appearances"), FIELD_FLAG_EVENT)),
                reinterpret_cast<uintptr_t>(&PresetChoices));
    c.Field<&C::m_CreatedInstances>("Created Instances").Flags(FIELD_FLAG_MARKED);
    return true;
}

CItemV2Def::CItemV2Def() = default;

CItemV2Def::~CItemV2Def() = default;

std::shared_ptr<CItemV2Instance> CItemV2Def::CreateInstance()
{
    if (m_MaxInstances != 0 && m_MaxInstances <= m_CreatedInstances)
        return nullptr;
    std::shared_ptr<CItemV2Instance> instance = NewInstanceObject();
    if (!instance)
        return nullptr;
    // A refused rename keeps the bare name.
    instance->SetName(ItemV2InstanceName(instance->GetGUID()));
    if (!instance->SetDefinition(SelfAs<CItemV2Def>())) {
        if (std::shared_ptr<IHierarchy> map = instance->GetHierarchy())
            map->RemoveObject(instance);
        return nullptr;
    }
    ++m_CreatedInstances;
    return instance;
}

std::shared_ptr<CItemV2Instance> CItemV2Def::NewInstanceObject()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return nullptr;
    return std::dynamic_pointer_cast<CItemV2Instance>(map->CreateObjectEx("__ItemV2Instance", "CItemV2Instance", GetSelf()));
}

std::shared_ptr<CItemV2Appearance> CItemV2Def::MakeSimpleAppearance(const std::string& textureName)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return nullptr;
    auto appearance = std::dynamic_pointer_cast<CItemV2SimpleAppearance>(
        map->CreateObjectEx("__DefAppearance", "CItemV2SimpleAppearance", GetSelf()));
    if (!appearance)
        return nullptr;
    appearance->SetTextureName(textureName);
    appearance->SetPivotInCenter(true);
    appearance->SetNoInput(true);
    appearance->SetVisible(false);
    return appearance;
}

std::shared_ptr<CItemV2Appearance> CItemV2Def::GetDefaultAppearance()
{
    if (std::shared_ptr<CItemV2Appearance> appearance = m_DefaultAppearance.Get())
        return appearance;
    std::shared_ptr<CItemV2Appearance> made = MakeSimpleAppearance(m_DefaultTextureName);
    if (made)
        m_DefaultAppearance = reference_ptr<CItemV2Appearance>(made);
    return made;
}

std::shared_ptr<CItemV2Appearance> CItemV2Def::GetAppearance(int state)
{
    std::shared_ptr<CItemAppearancePreset> preset;
    if (std::shared_ptr<CClassField> field = GetTypeInfo()->FindField("Appearances", "")) {
        if (std::shared_ptr<CHierarchyObjectCollection> group = FindObjectsByNamePrefix(GetSelf(), field)) {
            for (int i = 0; i < group->GetCount() && !preset; ++i) {
                auto candidate = std::dynamic_pointer_cast<CItemAppearancePreset>(group->GetAt(i));
                if (candidate && candidate->GetAppearanceState() == state)
                    preset = candidate;
            }
        }
    }
    if (!preset)
        return GetDefaultAppearance();
    if (std::shared_ptr<CItemV2Appearance> appearance = preset->GetAppearance())
        return appearance;
    // Not kept: every such lookup makes a further hidden object.
    return MakeSimpleAppearance(preset->GetTextureName());
}

} // namespace Kelvo
