#include "minigames/library/minigames_x/MahjongShuffleButton.h"

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/ClickGate.h"
#include "minigames/library/minigames_x/MahjongMinigame.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMahjongShuffleButton, 0)

CMahjongShuffleButton::CMahjongShuffleButton() = default;
CMahjongShuffleButton::~CMahjongShuffleButton() = default;

bool CMahjongShuffleButton::DeclareClass(CClassDeclaration<CMahjongShuffleButton>& c)
{
    using C = CMahjongShuffleButton;
    c.Field<&C::m_RechargeTime>("Recharge time");
    c.Field<&C::m_RechargeScenario>("Recharge scenario");
    c.Field<&C::m_UseScenario>("Use scenario");
    return true;
}

std::shared_ptr<CMahjongMinigame> CMahjongShuffleButton::FindMinigame() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<IHierarchyObjectCollection> boards =
        map ? map->FindObjectsByType(CMahjongMinigame::GetStaticTypeInfo()) : nullptr;
    if (!boards || boards->GetCount() != 1)
        return {};
    return std::dynamic_pointer_cast<CMahjongMinigame>(boards->GetAt(0));
}

void CMahjongShuffleButton::OnClick(int32_t kind, const vec2& position)
{
    CButton::OnClick(kind, position);
    if (!IsTurningClick(kind))
        return;
    if (std::shared_ptr<CMahjongMinigame> board = FindMinigame())
        board->Reshuffle(false);
    std::shared_ptr<CScenario> recharge = m_RechargeScenario.Get();
    if (std::shared_ptr<CScenario> use = m_UseScenario.Get()) {
        use->Play();
        SetNoInput(true);
        if (recharge) {
            recharge->ScaleDuration(m_RechargeTime);
            // The recharge starts when the use scenario ends.
            use->ConnectTriggerOnce("OnEnd", recharge, "Play");
        }
    } else if (recharge) {
        recharge->ScaleDuration(m_RechargeTime);
        recharge->Play();
        SetNoInput(true);
    }
}

void CMahjongShuffleButton::Update(float seconds)
{
    CButton::Update(seconds);
    if (!IsNoInput())
        return;
    std::shared_ptr<CScenario> use = m_UseScenario.Get();
    std::shared_ptr<CScenario> recharge = m_RechargeScenario.Get();
    if ((!use || !use->IsPlaying()) && (!recharge || !recharge->IsPlaying()))
        SetNoInput(false);
}

} // namespace Kelvo
