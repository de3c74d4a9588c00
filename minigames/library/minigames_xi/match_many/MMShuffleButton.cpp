#include "minigames/library/minigames_xi/match_many/MMShuffleButton.h"

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOProject.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMShuffleButton, 0)

CMMShuffleButton::CMMShuffleButton() = default;
CMMShuffleButton::~CMMShuffleButton() = default;

bool CMMShuffleButton::DeclareClass(CClassDeclaration<CMMShuffleButton>&)
{
    return true;
}

void CMMShuffleButton::OnHierarchyActivated()
{
    CButton::OnHierarchyActivated();
    // A map's project is the whole project, never its node: the project
    // answers whether the node entered is a hidden-object game.
    std::shared_ptr<IHOProject> project = FindHOProject(*this);
    m_InHOGame = project && project->IsCurrentHOGame();
    m_HOInstance.reset();
    m_LinkedMinigame.reset();
    if (m_InHOGame)
        m_HOInstance = CMatchManyMinigame::GetActiveHOScene();
}

void CMMShuffleButton::OnHierarchyDeactivated()
{
    CButton::OnHierarchyDeactivated();
    m_InHOGame = false;
    m_HOInstance.reset();
    m_LinkedMinigame.reset();
    if (IsVisibleFlagSet())
        SetVisible(false);
}

void CMMShuffleButton::Update(float seconds)
{
    CButton::Update(seconds);
    if (!m_InHOGame)
        return;
    if (!m_HOInstance)
        m_HOInstance = CMatchManyMinigame::GetActiveHOScene();
    if (m_HOInstance && !m_LinkedMinigame)
        m_LinkedMinigame = m_HOInstance->FindLinkedMinigame();
    if (!m_LinkedMinigame)
        return;
    // The won scene takes its board off the map: nothing is left to shuffle.
    if (auto board = std::dynamic_pointer_cast<CHierarchyObject>(m_LinkedMinigame); board && !board->GetHierarchy()) {
        m_LinkedMinigame.reset();
        if (IsVisibleFlagSet())
            SetVisible(false);
        return;
    }
    const bool busy = m_LinkedMinigame->QueryHoState();
    if (busy == IsVisibleInTree())
        SetVisible(!busy);
}

void CMMShuffleButton::OnClick(int32_t kind, const vec2& position)
{
    CButton::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<IHierarchyObjectCollection> boards =
        map ? map->FindObjectsByType(CMatchManyMinigame::GetStaticTypeInfo()) : nullptr;
    if (!boards || boards->GetCount() != 1)
        return;
    if (auto board = std::dynamic_pointer_cast<CMatchManyMinigame>(boards->GetAt(0)))
        board->PerformTransformation();
}

} // namespace Kelvo
