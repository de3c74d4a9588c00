#include "minigames/library/minigames_xi/LampsLantern.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_xi/LampsMinigame.h"
#include "scenario/Scenario.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLampsLantern, 0)

bool CLampsLantern::DeclareClass(CClassDeclaration<CLampsLantern>& c)
{
    using C = CLampsLantern;
    c.Field<&C::m_LightOn>("Light On").Describe("Select Scenario that dims the Lantern");
    c.Field<&C::m_LightOff>("Light Off").Describe("Select Scenario that lights the Lantern");
    c.Field<&C::m_OnMap>("on_map").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Column>("arrx").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Row>("arry").Flags(FIELD_FLAG_MARKED);
    return true;
}

CLampsLantern::CLampsLantern() = default;

CLampsLantern::~CLampsLantern() = default;

std::shared_ptr<CLampsMinigame> CLampsLantern::GetMinigame()
{
    if (std::shared_ptr<CLampsMinigame> cached = m_Minigame.lock())
        return cached;
    std::shared_ptr<CLampsMinigame> minigame = std::dynamic_pointer_cast<CLampsMinigame>(GetParent());
    m_Minigame = minigame;
    return minigame;
}

bool CLampsLantern::CanInteract()
{
    return IsVisibleInTree();
}

void CLampsLantern::SetLit(bool on)
{
    if (std::shared_ptr<CLampsMinigame> minigame = m_Minigame.lock())
        if (!minigame->IsActive() || minigame->IsLoading())
            return;
    if (std::shared_ptr<CScenario> scenario = (on ? m_LightOn : m_LightOff).Get())
        scenario->Play();
}

void CLampsLantern::ReturnToCompartment()
{
    SetLit(false);
    SetPosition(m_StartPosition);
    SetColor(kInCompartment);
    m_OnMap = false;
}

std::pair<int32_t, int32_t> CLampsLantern::PlaceAt(const vec2& position, int32_t column, int32_t row)
{
    m_StartPosition = position;
    const std::pair<int32_t, int32_t> previous{m_Column, m_Row};
    m_Column = column;
    m_Row = row;
    SetPosition(m_StartPosition);
    SetLit(true);
    m_OnMap = true;
    return previous;
}

void CLampsLantern::HandleDragStart(SDragGestureEventInfo& info)
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
    if (porting)
        info.grabOffset = porting->GetDragOffset();
    OnDragBegin(info);
    if (std::shared_ptr<CLampsMinigame> minigame = GetMinigame())
        minigame->OnLanternDragStart(SelfAs<CLampsLantern>());
}

void CLampsLantern::HandleDragEnd(SDragGestureEventInfo& info)
{
    OnDragFinish(info);
    if (std::shared_ptr<CLampsMinigame> minigame = GetMinigame())
        minigame->OnLanternDragEnd();
}

void CLampsLantern::HandleDragCancel(SDragGestureEventInfo& info)
{
    OnDragAbort(info);
    if (std::shared_ptr<CLampsMinigame> minigame = GetMinigame())
        minigame->OnLanternDragCancel();
}

void CLampsLantern::HandleGrabStart(SGrabGestureEventInfo& info)
{
    OnGrabCursor(info);
    if (std::shared_ptr<CLampsMinigame> minigame = GetMinigame())
        minigame->OnLanternGrabStart(SelfAs<CLampsLantern>());
}

void CLampsLantern::HandleGrabEnd(SGrabGestureEventInfo& info)
{
    OnDropCursor(info);
    if (std::shared_ptr<CLampsMinigame> minigame = GetMinigame())
        minigame->OnLanternGrabEnd();
}

void CLampsLantern::HandleGrabCancel(SGrabGestureEventInfo& info)
{
    OnDropCancelCursor(info);
    if (std::shared_ptr<CLampsMinigame> minigame = GetMinigame())
        minigame->OnLanternGrabCancel();
}

} // namespace Kelvo
