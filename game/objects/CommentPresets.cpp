#include "game/objects/CommentPresets.h"

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCommentPreset, 0)
KELVO_REGISTER_CLASS(CProject_CommentPresets, 0)

namespace {

std::shared_ptr<CDropDownList> PresetChoices()
{
    return ClassNameChoices("CCommentPreset");
}

} // namespace

bool CCommentPreset::DeclareClass(CClassDeclaration<CCommentPreset>& c)
{
    using C = CCommentPreset;
    c.Field<&C::m_PresetName>("Preset Name");
    c.Field<&C::m_FontName>("Font Name");
    c.Field<&C::m_FontColor>("Font Color");
    return true;
}

CCommentPreset::CCommentPreset() = default;

CCommentPreset::~CCommentPreset() = default;

bool CProject_CommentPresets::DeclareClass(CClassDeclaration<CProject_CommentPresets>& c)
{
    DeclareListField(c.Type(), "Presets", reinterpret_cast<uintptr_t>(&PresetChoices));
    return true;
}

CProject_CommentPresets::CProject_CommentPresets() = default;

CProject_CommentPresets::~CProject_CommentPresets() = default;

void CProject_CommentPresets::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyObject::SetHierarchy(hierarchy);
    if (hierarchy)
        SetCommentPresetHolder(SelfAs<CProject_CommentPresets>());
}

void CProject_CommentPresets::Destroy()
{
    if (GetCommentPresetHolder().get() == static_cast<ICommentPresetHolder*>(this))
        SetCommentPresetHolder(nullptr);
    CHierarchyObject::Destroy();
}

std::shared_ptr<CCommentPreset> CProject_CommentPresets::FindPreset(const std::string& name)
{
    std::shared_ptr<CHierarchyObjectCollection> presets = FindObjectsByNamePrefixOfType(
        GetSelf(), GetStaticTypeInfo()->FindField("Presets", ""), CCommentPreset::GetStaticTypeInfo());
    for (const std::shared_ptr<CHierarchyObject>& object : presets->GetObjects()) {
        auto preset = std::static_pointer_cast<CCommentPreset>(object);
        if (preset->GetPresetName() == name)
            return preset;
    }
    return {};
}

std::optional<SCommentPreset> CProject_CommentPresets::FindCommentPreset(const std::string& name)
{
    std::shared_ptr<CCommentPreset> preset = FindPreset(name);
    if (!preset)
        return std::nullopt;
    return SCommentPreset{preset->GetFontName(), preset->GetFontColor()};
}

} // namespace Kelvo
