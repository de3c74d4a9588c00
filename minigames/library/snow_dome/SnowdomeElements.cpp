#include "minigames/library/snow_dome/SnowdomeElements.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/snow_dome/SnowdomeMinigame.h"
#include "platform/input/ICursor.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

// ---- texture sets ----

KELVO_REGISTER_CLASS(CSnowdomeTextureSet, 0)

bool CSnowdomeTextureSet::DeclareClass(CClassDeclaration<CSnowdomeTextureSet>& c)
{
    using C = CSnowdomeTextureSet;
    c.Field<&C::m_TopTexture>("Top texture").Flags(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_LeftTexture>("Left texture").Flags(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_RightTexture>("Right texture").Flags(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_SolutionFor>("Solution for").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

CSnowdomeTextureSet::CSnowdomeTextureSet() = default;

CSnowdomeTextureSet::~CSnowdomeTextureSet() = default;

const std::string& CSnowdomeTextureSet::GetTexture(int32_t partType) const
{
    if (partType == 1)
        return m_RightTexture;
    if (partType == 2)
        return m_LeftTexture;
    return m_TopTexture;
}

// ---- elements ----

KELVO_REGISTER_CLASS(CSnowdomeElement, 0)

bool CSnowdomeElement::DeclareClass(CClassDeclaration<CSnowdomeElement>& c)
{
    using C = CSnowdomeElement;
    c.Field<&C::m_PartType>("Part type").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

CSnowdomeElement::CSnowdomeElement() = default;

CSnowdomeElement::~CSnowdomeElement() = default;

std::shared_ptr<CSnowdomeMinigame> CSnowdomeElement::GetOwnerMinigame()
{
    return KeptAncestorOfClass(m_Owner, *this);
}

std::shared_ptr<CSnowdomeMinigame> CSnowdomeElement::GetPlayableOwner()
{
    std::shared_ptr<CSnowdomeMinigame> owner = GetOwnerMinigame();
    if (!owner || !owner->IsActive() || owner->QueryHoState())
        return {};
    return owner;
}

bool CSnowdomeElement::IsCorrect()
{
    std::shared_ptr<CSnowdomeMinigame> owner = GetOwnerMinigame();
    std::shared_ptr<CSnowdomeTextureSet> set = owner ? owner->FindTextureSet(GetTextureName(), m_PartType) : nullptr;
    return set && set->GetSolutionFor() == m_PartType;
}

void CSnowdomeElement::ShowSolution()
{
    if (std::shared_ptr<CSnowdomeMinigame> owner = GetOwnerMinigame())
        SetTextureName(owner->GetSolutionTexture(m_PartType));
}

void CSnowdomeElement::ResetLook()
{
    SetColor(kNormalLook);
    m_Selected = false;
    m_Partner = false;
    if (m_Hovered)
        SetColor(kHoverLook);
}

void CSnowdomeElement::SetSelectedLook()
{
    SetColor(kSelectedLook);
    m_Selected = true;
    m_Partner = false;
}

void CSnowdomeElement::SetPartnerLook()
{
    SetColor(kPartnerLook);
    m_Partner = true;
    m_Selected = false;
}

void CSnowdomeElement::OnLoad()
{
    CPanel::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !map->IsEditorHierarchy()) {
        // A saved selection comes back through its minigame, which marks
        // the partners again.
        m_SelectedAtLoad = GetColor() == kSelectedLook;
        ResetLook();
    }
}

void CSnowdomeElement::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    if (!GetPlayableOwner())
        return;
    if (!IsMarked())
        SetColor(kHoverLook);
    m_Hovered = true;
}

void CSnowdomeElement::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    if (!IsMarked())
        SetColor(kNormalLook);
    m_Hovered = false;
}

void CSnowdomeElement::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    std::shared_ptr<CSnowdomeMinigame> owner = GetPlayableOwner();
    if (!owner || (kind != CLICK_LEFT && kind != CLICK_TOUCH))
        return;
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr;
    if (!cursor || !cursor->GetCurrentRequestCopy().m_Visible)
        return;
    auto self = std::static_pointer_cast<CSnowdomeElement>(GetSelf());
    if (m_Selected)
        owner->DeselectElement();
    else if (m_Partner)
        owner->SwapWithSelected(self);
    else
        owner->SelectElement(self);
}

} // namespace Kelvo
