#include "minigames/library/adder/AdderElements.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/framework/Movers.h"
#include "platform/input/ICursor.h"

namespace Kelvo {

// ---- elements ----

KELVO_REGISTER_CLASS(CAdderElement, 0)

bool CAdderElement::DeclareClass(CClassDeclaration<CAdderElement>& c)
{
    using C = CAdderElement;
    c.Field<&C::m_NumberUp>("Number up");
    c.Field<&C::m_NumberDown>("Number down");
    c.Field<&C::m_NumberLeft>("Number left");
    c.Field<&C::m_NumberRight>("Number right");
    c.Field<&C::m_LoadedFromSave>("loaded_from_save");
    c.Field<&C::m_RotationState>("rotation_state");
    c.Field<&C::m_Solution>("Solution").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    return true;
}

CAdderElement::CAdderElement() = default;

CAdderElement::~CAdderElement() = default;

std::shared_ptr<CBaseMinigame> CAdderElement::GetOwnerMinigame()
{
    return KeptAncestorOfClass(m_Owner, *this);
}

bool CAdderElement::IsTurning() const
{
    return m_Rotation && !m_Rotation->IsFinished();
}

int32_t CAdderElement::GetCountedNumber() const
{
    switch (m_RotationState) {
    case 1:
        return m_NumberRight;
    case 2:
        return m_NumberDown;
    case 3:
        return m_NumberLeft;
    default:
        return m_NumberUp;
    }
}

void CAdderElement::ShowSolution()
{
    m_RotationState = m_Solution;
    SetGlobalRotation(static_cast<float>(m_Solution) * kQuarterTurn);
}

bool CAdderElement::AcceptsTurn(int32_t kind)
{
    std::shared_ptr<CBaseMinigame> owner = GetOwnerMinigame();
    if (!owner || !owner->IsActive() || owner->QueryHoState() || IsTurning())
        return false;
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr;
    if (!cursor || !cursor->GetCurrentRequestCopy().m_Visible)
        return false;
    return kind == CLICK_LEFT || kind == CLICK_TOUCH;
}

void CAdderElement::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    if (!AcceptsTurn(kind))
        return;
    // Snapped to the state's angle first, so a drawn rotation that strayed
    // from the state is mended by the turn.
    SetGlobalRotation(static_cast<float>(m_RotationState) * kQuarterTurn);
    m_RotationState = m_RotationState + 1 > 3 ? 0 : m_RotationState + 1;
    auto self = std::static_pointer_cast<CAdderElement>(GetSelf());
    m_Rotation = GetOwnerMinigame()->RotateObject(self, kQuarterTurn, m_RotationTime, 0.0f);
}

// ---- connectors ----

KELVO_REGISTER_CLASS(CAdderConnector, 0)

bool CAdderConnector::DeclareClass(CClassDeclaration<CAdderConnector>& c)
{
    using C = CAdderConnector;
    c.Field<&C::m_SolutionNumber>("Solution number");
    c.Field<&C::m_Elements>("Elements list");
    c.Field<&C::m_CombinationSet>("combination_set");
    c.EventField("OnCorrectCombinationSet");
    c.EventField("OnCorrectCombinationFailed");
    return true;
}

CAdderConnector::CAdderConnector() = default;

CAdderConnector::~CAdderConnector() = default;

bool CAdderConnector::IsInCorrectState()
{
    // Wraps like the 32-bit sum it is.
    uint32_t sum = 0;
    for (const auto& entry : m_Elements) {
        std::shared_ptr<CAdderElement> element = entry.Get();
        if (!element)
            continue;
        if (element->IsTurning())
            return false;
        sum += static_cast<uint32_t>(element->GetCountedNumber());
    }
    if (static_cast<int32_t>(sum) == m_SolutionNumber) {
        if (!m_CombinationSet) {
            m_CombinationSet = true;
            FireActionList("OnCorrectCombinationSet");
        }
        return true;
    }
    if (m_CombinationSet) {
        m_CombinationSet = false;
        FireActionList("OnCorrectCombinationFailed");
    }
    return false;
}

void CAdderConnector::UpdateLinkedState()
{
    for (const auto& entry : m_Elements)
        if (std::shared_ptr<CAdderElement> element = entry.Get())
            element->ShowSolution();
}

} // namespace Kelvo
