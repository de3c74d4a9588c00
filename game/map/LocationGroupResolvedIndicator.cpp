#include "game/map/LocationGroupResolvedIndicator.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/map/HierarchyPointer.h"
#include "game/map/MapHintSource.h"
#include "game/objects/SwitcherProject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLocationGroupResolvedIndicator, 0)

bool CLocationGroupResolvedIndicator::DeclareClass(CClassDeclaration<CLocationGroupResolvedIndicator>& c)
{
    c.Field<&CLocationGroupResolvedIndicator::m_Indicate>("indicate").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnNoActionsFound");
    c.EventField("OnActionsFound");
    return true;
}

CLocationGroupResolvedIndicator::CLocationGroupResolvedIndicator() = default;
CLocationGroupResolvedIndicator::~CLocationGroupResolvedIndicator() = default;

void CLocationGroupResolvedIndicator::OnLoad()
{
    CPanel::OnLoad();
    m_Groups.clear();
    for (int i = 0; i < GetChildCount(); ++i) {
        std::shared_ptr<CHierarchyObject> child = GetChild(i);
        std::vector<std::shared_ptr<CHierarchyObject>>& group = m_Groups.emplace_back();
        for (int j = 0; child && j < child->GetChildCount(); ++j)
            if (auto pointer = std::dynamic_pointer_cast<CHierarchyPointer>(child->GetChild(j)))
                if (std::shared_ptr<CHierarchyObject> entry = pointer->GetTarget())
                    group.push_back(entry);
    }
}

void CLocationGroupResolvedIndicator::Destroy()
{
    CPanel::Destroy();
    m_Groups.clear();
}

bool CLocationGroupResolvedIndicator::FindActions() const
{
    std::shared_ptr<IHierarchy> own = GetHierarchy();
    if (!own)
        return false;
    const std::vector<std::shared_ptr<CHierarchyObject>>* current = nullptr;
    for (const auto& group : m_Groups) {
        for (const std::shared_ptr<CHierarchyObject>& entry : group) {
            std::shared_ptr<IHierarchy> instance = GetNodeHierarchyInstance(entry);
            if (instance && instance->GetGUID() == own->GetGUID()) {
                current = &group;
                break;
            }
        }
        if (current)
            break;
    }
    std::shared_ptr<IMapHintSource> hints = GetMapHintSource();
    if (!current || !hints)
        return false;
    for (const std::shared_ptr<CHierarchyObject>& entry : *current)
        if (std::shared_ptr<IHierarchy> map = GetNodeHierarchyInstance(entry); map && hints->MapHoldsHint(map))
            return true;
    return false;
}

void CLocationGroupResolvedIndicator::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!GetOwnerProject())
        return;
    m_Countdown -= seconds;
    if (m_Countdown >= 0.0f)
        return;
    m_Countdown = kTestInterval;
    // The lists run only when the answer turns against the stored state.
    if (FindActions() != m_Indicate)
        return;
    m_Indicate = !m_Indicate;
    FireActionList(m_Indicate ? "OnNoActionsFound" : "OnActionsFound");
}

} // namespace Kelvo
