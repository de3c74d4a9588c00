#include "minigames/library/collection_b/MatchMinigame.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/BoardRows.h"
#include "minigames/framework/SoundFileFilter.h"
#include "widgets/Widget.h"

#include <vector>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMatchMinigame, 0)

namespace {

// Where the selection frame waits while nothing is marked.
const vec2 kOffBoard(-1000.0f, -1000.0f);

} // namespace

bool CMatchMinigame::DeclareClass(CClassDeclaration<CMatchMinigame>& c)
{
    using C = CMatchMinigame;
    c.Field<&C::m_ObjectsRoot>("Objects Root");
    c.Field<&C::m_SelectPanel>("Select Panel");
    c.Field<&C::m_SelectEffectPanel>("Select Effect Panel");
    c.Field<&C::m_ProperMatchScenario>("Proper Match Scenario");
    c.Field<&C::m_WrongMatchScenario>("Wrong Match Scenario");
    c.Field<&C::m_SelectSound>("Select Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_ProperSelectSound>("Proper Select Sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_WrongSelectSound>("Wrong Select Sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_PairElement1>("Pair Element 1");
    c.Field<&C::m_PairElement2>("Pair Element 2");
    c.Field<&C::m_Selected>("Selected").Flags(FIELD_FLAG_MARKED);
    c.Function("ObjectSelected", &C::ObjectSelected);
    c.Function("DelayedFinish", &C::DelayedFinish);
    return true;
}

// Connected once: a second connection would mark and unmark on one click.
void CMatchMinigame::OnMinigameStart()
{
    std::shared_ptr<CHierarchyObject> root = m_ObjectsRoot.Get();
    if (!root)
        return;
    std::vector<std::shared_ptr<CWidget>> widgets;
    CollectWidgets(widgets, root);
    std::shared_ptr<CRttiClass> self = LockSelf();
    for (const auto& widget : widgets)
        widget->ConnectTriggerOnce("OnClick", self, "ObjectSelected");
}

void CMatchMinigame::ResetMinigame()
{
    HideSelectPanel();
    m_Selected = reference_ptr<CWidget>();
}

void CMatchMinigame::HideSelectPanel()
{
    if (std::shared_ptr<CPanel> panel = m_SelectPanel.Get())
        panel->SetGlobalPosition(kOffBoard);
}

void CMatchMinigame::PlaySound(const std::string& name)
{
    if (!name.empty())
        PlaySoundByName(name);
}

void CMatchMinigame::ObjectSelected(const SEventCallInfo& call)
{
    if (!IsActive())
        return;
    auto picked = std::dynamic_pointer_cast<CWidget>(call.m_Sender);
    if (!picked)
        return;
    std::shared_ptr<CWidget> marked = m_Selected.Get();
    if (!marked) {
        m_Selected = reference_ptr<CWidget>(picked);
        if (std::shared_ptr<CPanel> panel = m_SelectPanel.Get())
            panel->SetGlobalPosition(picked->GetGlobalPosition());
        PlaySound(m_SelectSound);
        if (std::shared_ptr<CPanel> effect = m_SelectEffectPanel.Get())
            ShowSelectEffect(picked, effect);
        return;
    }
    HideSelectPanel();
    if (marked == picked) {
        m_Selected = reference_ptr<CWidget>();
        return;
    }
    // Objects compared by identity; a missing pair element matches nothing.
    std::shared_ptr<CHierarchyObject> first = m_PairElement1.Get();
    std::shared_ptr<CHierarchyObject> second = m_PairElement2.Get();
    const std::shared_ptr<CHierarchyObject> a = marked;
    const std::shared_ptr<CHierarchyObject> b = picked;
    const bool right = first && second && ((a == first && b == second) || (a == second && b == first));
    // Cleared first: the win below may hand control to the map.
    m_Selected = reference_ptr<CWidget>();
    if (right) {
        PlaySound(m_ProperSelectSound);
        if (std::shared_ptr<CScenario> scenario = m_ProperMatchScenario.Get()) {
            scenario->ConnectTriggerOnce("OnEnd", LockSelf(), "DelayedFinish");
            scenario->Play();
        } else {
            FinishMinigame();
        }
        return;
    }
    PlaySound(m_WrongSelectSound);
    if (std::shared_ptr<CScenario> scenario = m_WrongMatchScenario.Get()) {
        PlayScenarioOn(marked, scenario);
        PlayScenarioOn(picked, scenario);
    }
}

void CMatchMinigame::PlayScenarioOn(const std::shared_ptr<CHierarchyObject>& object,
                                    const std::shared_ptr<CScenario>& scenario)
{
    PlayScenarioCopyOn(scenario, object, GetSelf());
}

void CMatchMinigame::ShowSelectEffect(const std::shared_ptr<CWidget>& object, const std::shared_ptr<CPanel>& effectPanel)
{
    if (!object || !effectPanel)
        return;
    std::shared_ptr<CHierarchyObject> effect = object->FindChild(kSelectEffectName);
    if (!effect) {
        std::shared_ptr<IHierarchy> map = GetHierarchy();
        // The stored form carries the keys of the effect's scenario tracks
        // that a save packed; the source form would copy them empty.
        effect = map ? map->CloneObjectDeepArgs(effectPanel, object) : nullptr;
        if (!effect)
            return;
        effect->SetName(kSelectEffectName);
        if (auto placed = std::dynamic_pointer_cast<CHierarchyObject2D>(effect))
            placed->SetPosition(vec2(0.0f, 0.0f));
    }
    for (int i = 0; i < effect->GetChildCount(); ++i)
        if (auto scenario = std::dynamic_pointer_cast<CScenario>(effect->GetChild(i)))
            scenario->Play();
}

} // namespace Kelvo
