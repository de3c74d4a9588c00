#include "game/hidden_object/HOMinigameBackground.h"

#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HOMinigame.h"
#include "scenario/Scenario.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHoMinigameBackground, 0)

bool CHoMinigameBackground::DeclareClass(CClassDeclaration<CHoMinigameBackground>& c)
{
    using C = CHoMinigameBackground;
    c.Field<&C::m_AttachNode>("Minigame Attach Node");
    c.Field<&C::m_ShowScenario>("Show Scenario");
    c.Field<&C::m_HideScenario>("Hide Scenario");
    c.Field<&C::m_HideHOWhenShown>("Hide HO When Game Shown ");
    c.Field<&C::m_Minigame>("Minigame").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Hidden>("Minigame Hidden").Flags(FIELD_FLAG_MARKED);
    c.Function("ShowMinigameEnd", &C::ShowMinigameEnd);
    c.Function("HideMinigameEnd", &C::HideMinigameEnd);
    return true;
}

CHoMinigameBackground::CHoMinigameBackground() = default;

CHoMinigameBackground::~CHoMinigameBackground() = default;

std::shared_ptr<CHoMinigameBase> CHoMinigameBackground::GetMinigame() const
{
    return m_Minigame.Get();
}

std::shared_ptr<CHierarchyObject> CHoMinigameBackground::GetAttachNode()
{
    if (std::shared_ptr<CWidget> node = m_AttachNode.Get())
        return node;
    return GetSelf();
}

void CHoMinigameBackground::ShowMinigame()
{
    if (!m_Hidden)
        return;
    if (std::shared_ptr<CScenario> hide = m_HideScenario.Get())
        hide->Stop();
    m_Hidden = false;
    SetEnabled(false);
    if (std::shared_ptr<CScenario> show = m_ShowScenario.Get()) {
        show->ConnectTriggerOnce("OnEnd", GetSelf(), "ShowMinigameEnd");
        show->Play();
    } else {
        ShowMinigameEnd();
    }
}

void CHoMinigameBackground::ShowMinigameEnd()
{
    SetEnabled(true);
    if (std::shared_ptr<CHoMinigameBase> minigame = GetMinigame())
        minigame->Resume();
}

void CHoMinigameBackground::HideMinigame(bool instant)
{
    if (m_Hidden)
        return;
    if (std::shared_ptr<CScenario> show = m_ShowScenario.Get())
        show->Stop();
    if (std::shared_ptr<CHoMinigameBase> minigame = GetMinigame())
        minigame->Pause();
    m_Hidden = true;
    SetEnabled(false);
    std::shared_ptr<CScenario> hide = m_HideScenario.Get();
    if (hide && !instant) {
        hide->ConnectTriggerOnce("OnEnd", GetSelf(), "HideMinigameEnd");
        hide->Play();
        return;
    }
    if (hide) {
        const float end = hide->UpdateDuration();
        hide->SetTime(end);
        hide->EvaluateAtTime(end);
    }
    HideMinigameEnd();
}

void CHoMinigameBackground::HideMinigameEnd()
{
    SetEnabled(true);
    std::shared_ptr<CHoMinigameBase> minigame = GetMinigame();
    if (!minigame || !minigame->IsFinished())
        return;
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        map->RemoveObject(self);
}

bool CHoMinigameBackground::AttachMinigame(const std::shared_ptr<CHoMinigameBase>& minigame)
{
    if (minigame && m_Minigame.Get())
        return false;
    // A board the map will not move stays where it was, shown, and unattached.
    if (minigame && !MoveUnderFreeName(minigame, GetAttachNode(), false))
        return false;
    m_Minigame = reference_ptr<CHoMinigameBase>(minigame);
    if (minigame)
        minigame->SetPosition({0.0f, 0.0f});
    if (m_HideOnAttach)
        HideMinigame(true);
    return true;
}

} // namespace Kelvo
