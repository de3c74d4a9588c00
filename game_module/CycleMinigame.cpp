#include "game_module/CycleMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "scenario/Track.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCycleSlot, 0)
KELVO_REGISTER_CLASS(CCycleScenario, 0)
KELVO_REGISTER_CLASS(CCyclePath, 0)
KELVO_REGISTER_CLASS(CCycleMinigame, 0)

namespace {

// The objects of class T in the subtree, the root first, pre-order.
template <class T>
std::vector<std::shared_ptr<T>> CollectUnder(const std::shared_ptr<CHierarchyObject>& root)
{
    std::vector<std::shared_ptr<T>> found;
    if (root)
        root->CollectDescendants(found);
    return found;
}

} // namespace

// ---- slot ----

bool CCycleSlot::DeclareClass(CClassDeclaration<CCycleSlot>& c)
{
    using C = CCycleSlot;
    c.Field<&C::m_CurrentItem>("Current Item");
    c.Field<&C::m_SolutionItems>("Solution Items");
    c.EventField("OnSolved");
    c.EventField("OnDissolved");
    return true;
}

void CCycleSlot::AlignCurrentItem()
{
    std::shared_ptr<CMinigameObject> item = m_CurrentItem.Get();
    if (!item)
        return;
    item->SetPivot(GetPivot());
    item->SetGlobalPosition(GetGlobalPosition());
    item->SetGlobalRotation(GetGlobalRotation());
}

void CCycleSlot::SetPendingItem(reference_ptr<CMinigameObject> item)
{
    m_PendingItem = item;
}

void CCycleSlot::CommitPendingItem()
{
    m_CurrentItem = m_PendingItem;
    m_PendingItem.Reset();
}

bool CCycleSlot::IsSolved()
{
    for (const reference_ptr<CMinigameObject>& solution : m_SolutionItems)
        if (solution.GetId() == m_CurrentItem.GetId())
            return true;
    return false;
}

// ---- scenario ----

bool CCycleScenario::DeclareClass(CClassDeclaration<CCycleScenario>& c)
{
    using C = CCycleScenario;
    c.Field<&C::m_SourceSlot>("Source Slot");
    c.Field<&C::m_TargetSlot>("Target Slot");
    return true;
}

// ---- path ----

bool CCyclePath::DeclareClass(CClassDeclaration<CCyclePath>& c)
{
    using C = CCyclePath;
    c.Function("CycleMove", &C::CycleMove);
    return true;
}

void CCyclePath::CollectScenarios()
{
    m_Scenarios = CollectUnder<CCycleScenario>(GetSelf());
}

void CCyclePath::CycleMove()
{
    if (std::shared_ptr<CCycleMinigame> owner = m_Owner.lock())
        if (owner->IsMoving())
            return;
    // Two passes: in a closed cycle every item is read before a slot takes another.
    for (const std::shared_ptr<CCycleScenario>& scenario : m_Scenarios) {
        if (std::shared_ptr<CCycleSlot> source = scenario->GetSourceSlot()) {
            const reference_ptr<CMinigameObject> moving = source->GetCurrentItem();
            // An empty slot hands its emptiness on; there is nothing to animate.
            if (std::shared_ptr<CMinigameObject> item = moving.Get()) {
                while (item->MoveDownInParent()) {
                }
                for (unsigned i = 0; i < scenario->GetTrackCount(); ++i)
                    if (std::shared_ptr<CTrack> track = scenario->GetTrack(i))
                        track->SetTargetObject(item->GetGUID());
            }
            if (std::shared_ptr<CCycleSlot> target = scenario->GetTargetSlot())
                target->SetPendingItem(moving);
            source->FireActionList("OnDissolved");
        }
        scenario->SetTime(0.0f);
        scenario->SetDirection(true);
        scenario->Play();
    }
    for (const std::shared_ptr<CCycleScenario>& scenario : m_Scenarios)
        if (scenario->GetSourceSlot())
            if (std::shared_ptr<CCycleSlot> target = scenario->GetTargetSlot())
                target->CommitPendingItem();
}

// ---- minigame ----

bool CCycleMinigame::DeclareClass(CClassDeclaration<CCycleMinigame>& c)
{
    using C = CCycleMinigame;
    c.Field<&C::m_SlotParent>("Slot Parent");
    c.Field<&C::m_PathParent>("Path Parent");
    return true;
}

bool CCycleMinigame::IsMoving()
{
    for (const std::shared_ptr<CCyclePath>& path : m_Paths)
        for (const std::shared_ptr<CCycleScenario>& scenario : path->GetScenarios())
            if (scenario->IsPlaying())
                return true;
    return false;
}

void CCycleMinigame::CollectParts()
{
    m_Slots = CollectUnder<CCycleSlot>(m_SlotParent.Get());
    m_Paths = CollectUnder<CCyclePath>(m_PathParent.Get());
    const auto self = SelfAs<CCycleMinigame>();
    for (const std::shared_ptr<CCyclePath>& path : m_Paths) {
        path->CollectScenarios();
        path->SetOwner(self);
    }
}

void CCycleMinigame::InitMinigame()
{
    CollectParts();
    // A restored game keeps the places its items were saved at.
    if (IsFirstTimeInitialized())
        for (const std::shared_ptr<CCycleSlot>& slot : m_Slots)
            slot->AlignCurrentItem();
}

void CCycleMinigame::OnHierarchyActivated()
{
    CBaseMinigame::OnHierarchyActivated();
    // A path checks only that no move plays, so it moves after the finish too.
    if (IsFinished() && m_Slots.empty() && m_Paths.empty())
        CollectParts();
}

void CCycleMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsMoving())
        return;
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    bool allSolved = true;
    // A copy: the slots' events may change the list.
    const std::vector<std::shared_ptr<CCycleSlot>> slots = m_Slots;
    for (const std::shared_ptr<CCycleSlot>& slot : slots) {
        if (slot->IsSolved())
            slot->FireActionList("OnSolved");
        else
            allSolved = false;
    }
    if (allSolved)
        FinishMinigame();
}

void CCycleMinigame::PerformSkip()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::PerformSkip();
    const std::vector<std::shared_ptr<CCycleSlot>> slots = m_Slots;
    for (const std::shared_ptr<CCycleSlot>& slot : slots) {
        // A slot without a solution keeps its item.
        if (!slot->HasSolutionItems())
            continue;
        slot->SetPendingItem(slot->GetFirstSolutionItem());
        slot->CommitPendingItem();
        slot->AlignCurrentItem();
        slot->FireActionList("OnSolved");
    }
}

void CCycleMinigame::Destroy()
{
    m_Paths.clear();
    m_Slots.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
