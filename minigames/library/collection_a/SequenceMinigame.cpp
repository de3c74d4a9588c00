#include "minigames/library/collection_a/SequenceMinigame.h"

#include "core/base/Random.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/EventCallInfo.h"
#include "scenario/Scenario.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Kelvo {

namespace {

const char* const kSequencesField = "Sequences";
// Busy with an attempt under way: the key that orders it after the movers.
constexpr float kBusyKey = 1000.0f;

std::shared_ptr<CDropDownList> SequenceListChoices()
{
    return ClassNameChoices("CSequenceList");
}

} // namespace

// ---- the list ----

KELVO_REGISTER_CLASS(CSequenceList, CLASS_FLAG_COMPONENT)

bool CSequenceList::DeclareClass(CClassDeclaration<CSequenceList>& c)
{
    using C = CSequenceList;
    c.Field<&C::m_Sequence>("Sequence");
    c.Field<&C::m_UsedCount>("Used Count");
    return true;
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CSequenceMinigame, 0)

bool CSequenceMinigame::DeclareClass(CClassDeclaration<CSequenceMinigame>& c)
{
    using C = CSequenceMinigame;
    // The candidate lists; the editor offers sequence lists for it.
    SetFieldTag(c.Type()->AddField(SetFieldFlags(CreateEventField("", kSequencesField), FIELD_FLAG_EVENT)),
                reinterpret_cast<uintptr_t>(&SequenceListChoices));
    c.Field<&C::m_ShowSequenceAfterReset>("Show Sequence After Reset");
    c.Field<&C::m_RewindObjectsAfterFinish>("Rewind Objects After Finish");
    c.Field<&C::m_SequenceShowDelay>("Sequence Show Delay");
    c.Field<&C::m_SequenceStep>("Sequence Step").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SelectedSequence>("Selected Sequence").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnWrongMove");
    c.EventField("OnGoodMove");
    c.Function("OnClickObject", &C::OnClickObject);
    c.Function("PlayNext", &C::PlayNext);
    c.Function("PlayReversed", &C::PlayReversed);
    c.Function("ShowSequence", &C::ShowSequence);
    return true;
}

std::shared_ptr<CScenario> CSequenceMinigame::FindFirstScenario(const std::shared_ptr<CHierarchyObject>& object)
{
    for (int i = 0; object && i < object->GetChildCount(); ++i)
        if (auto scenario = std::dynamic_pointer_cast<CScenario>(object->GetChild(i)))
            return scenario;
    return nullptr;
}

std::shared_ptr<CScenario> CSequenceMinigame::ScenarioOf(const std::shared_ptr<CWidget>& widget) const
{
    return FindFirstScenario(widget);
}

void CSequenceMinigame::CollectObjects()
{
    // Rebuilt, not appended to: a load followed by a start wires once.
    m_ExpectedObjects.clear();
    m_Scenarios.clear();
    std::shared_ptr<CSequenceList> list = m_SelectedSequence.Get();
    if (!list)
        return;
    std::shared_ptr<CRttiClass> self = GetSelf();
    for (const reference_ptr<CWidget>& entry : list->GetSequence()) {
        std::shared_ptr<CWidget> widget = entry.Get();
        if (!widget)
            continue;
        widget->RemoveTrigger("OnClick");
        widget->ConnectTrigger("OnClick", self, "OnClickObject");
        m_ExpectedObjects.push_back(widget);
        if (std::shared_ptr<CScenario> scenario = FindFirstScenario(widget))
            m_Scenarios.push_back(scenario);
    }
}

void CSequenceMinigame::OnMinigameStart()
{
    std::vector<std::shared_ptr<CSequenceList>> candidates;
    auto found = FindObjectsByNamePrefix(GetSelf(), GetTypeInfo()->FindField(kSequencesField));
    for (const std::shared_ptr<CHierarchyObject>& object : found->GetObjects())
        candidates.push_back(std::dynamic_pointer_cast<CSequenceList>(object));
    if (!candidates.empty())
        m_SelectedSequence = reference_ptr<CSequenceList>(candidates[static_cast<size_t>(NextRandom()) % candidates.size()]);
    if (!m_SelectedSequence.Get())
        return;
    CollectObjects();
    BeginShowing();
}

void CSequenceMinigame::BeginShowing()
{
    if (m_ExpectedObjects.size() != m_Scenarios.size())
        return;
    if (m_SequenceShowDelay == 0.0f)
        ShowSequence();
    else
        m_ShowTimer = m_SequenceShowDelay;
}

void CSequenceMinigame::OnMapEnteredInPlay()
{
    // The showing is not saved: the order is shown again on entering, as
    // the start shows it, unless it is under way.
    if (!m_ShowRunning && m_ShowTimer == 0.0f)
        BeginShowing();
}

void CSequenceMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    CollectObjects();
}

void CSequenceMinigame::SetSequenceNoInput(bool on)
{
    std::shared_ptr<CSequenceList> list = m_SelectedSequence.Get();
    if (!list)
        return;
    for (const reference_ptr<CWidget>& entry : list->GetSequence())
        if (std::shared_ptr<CWidget> widget = entry.Get())
            widget->SetNoInput(on);
}

void CSequenceMinigame::RemoveScenarioEndTriggers()
{
    for (const std::weak_ptr<CScenario>& entry : m_Scenarios)
        if (std::shared_ptr<CScenario> scenario = entry.lock())
            scenario->RemoveTrigger("OnEnd");
}

void CSequenceMinigame::ShowSequence()
{
    if (!IsActive() || m_ExpectedObjects.empty())
        return;
    std::shared_ptr<CScenario> first = ScenarioOf(m_ExpectedObjects.front().lock());
    if (!first)
        return;
    RemoveScenarioEndTriggers();
    SetSequenceNoInput(true);
    m_ShowRunning = true;
    m_ShowRequested = false;
    m_ShowIndex = 0;
    first->Stop();
    first->ConnectTriggerOnce("OnEnd", GetSelf(), "PlayReversed");
    first->PlayForward();
}

void CSequenceMinigame::PlayReversed(const SEventCallInfo& call)
{
    if (!m_ShowRunning || !IsActive())
        return;
    auto scenario = std::dynamic_pointer_cast<CScenario>(call.m_Sender);
    if (!scenario)
        return;
    scenario->RemoveTrigger("OnEnd");
    scenario->Stop();
    scenario->ConnectTriggerOnce("OnEnd", GetSelf(), "PlayNext");
    scenario->PlayBackward();
}

void CSequenceMinigame::PlayNext(const SEventCallInfo& call)
{
    if (!IsActive() || !m_ShowRunning)
        return;
    auto scenario = std::dynamic_pointer_cast<CScenario>(call.m_Sender);
    if (!scenario)
        return;
    scenario->RemoveTrigger("OnEnd");
    auto widget = std::dynamic_pointer_cast<CWidget>(scenario->GetParent());
    if (!widget)
        return;
    // From where the showing stands, else from the start of the order.
    std::optional<size_t> shown;
    for (size_t from : {m_ShowIndex, size_t{0}})
        for (size_t i = from; i < m_ExpectedObjects.size() && !shown; ++i)
            if (m_ExpectedObjects[i].lock() == widget)
                shown = i;
    const size_t next = shown ? *shown + 1 : m_ExpectedObjects.size();
    m_ShowIndex = next;
    std::shared_ptr<CSequenceList> list = m_SelectedSequence.Get();
    const int64_t limit = list ? list->GetUsedCount() : 0;
    if (next >= m_ExpectedObjects.size() || static_cast<int64_t>(next) >= limit)
        return;
    if (std::shared_ptr<CScenario> following = ScenarioOf(m_ExpectedObjects[next].lock())) {
        following->ConnectTriggerOnce("OnEnd", GetSelf(), "PlayReversed");
        following->PlayForward();
    }
}

void CSequenceMinigame::OnClickObject(const SEventCallInfo& call)
{
    auto widget = std::dynamic_pointer_cast<CWidget>(call.m_Sender);
    if (m_ShowRunning || !m_NoMistake || !IsActive() || !widget || m_SequenceStep < 0 ||
        static_cast<size_t>(m_SequenceStep) >= m_ExpectedObjects.size())
        return;
    std::shared_ptr<CScenario> scenario = FindFirstScenario(widget);
    m_NoMistake = m_ExpectedObjects[static_cast<size_t>(m_SequenceStep)].lock() == widget;
    if (m_NoMistake) {
        FireActionList("OnGoodMove");
        ++m_SequenceStep;
    } else {
        FireActionList("OnWrongMove");
    }
    if (scenario)
        scenario->PlayForward();
}

bool CSequenceMinigame::IsAnyScenarioPlaying() const
{
    return std::any_of(m_Scenarios.begin(), m_Scenarios.end(), [](const std::weak_ptr<CScenario>& entry) {
        std::shared_ptr<CScenario> scenario = entry.lock();
        return scenario && scenario->IsPlaying();
    });
}

void CSequenceMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (!IsActive())
        return;
    if (m_ShowTimer != 0.0f) {
        m_ShowTimer -= seconds;
        if (m_ShowTimer <= 0.0f) {
            m_ShowTimer = 0.0f;
            ShowSequence();
        }
    }
    if (IsAnyScenarioPlaying())
        return;
    if (m_ShowRunning)
        SetSequenceNoInput(false);
    m_ShowRunning = false;
    if (!m_NoMistake) {
        ResetMinigame();
        return;
    }
    std::shared_ptr<CSequenceList> list = m_SelectedSequence.Get();
    if (static_cast<int64_t>(m_SequenceStep) >= static_cast<int64_t>(m_ExpectedObjects.size()) ||
        (list && m_SequenceStep >= list->GetUsedCount())) {
        FinishMinigame();
        return;
    }
    if (m_ShowRequested)
        ShowSequence();
}

void CSequenceMinigame::RewindScenarios()
{
    for (const std::weak_ptr<CScenario>& entry : m_Scenarios) {
        std::shared_ptr<CScenario> scenario = entry.lock();
        if (!scenario)
            continue;
        scenario->RemoveTrigger("OnEnd");
        scenario->SetForwardFlag(false);
        const float time = std::clamp(scenario->GetTime(), 0.0f, std::max(0.0f, scenario->GetDuration()));
        scenario->Stop();
        scenario->PlayBackward();
        scenario->SetTime(time);
    }
}

void CSequenceMinigame::ResetMinigame()
{
    if (!IsActive())
        return;
    m_ShowRunning = true;
    m_ShowRequested = m_ShowSequenceAfterReset;
    RewindScenarios();
    m_SequenceStep = 0;
    m_NoMistake = true;
    SetSequenceNoInput(false);
}

void CSequenceMinigame::FinishMinigame()
{
    if (!IsActive())
        return;
    RemoveScenarioEndTriggers();
    if (m_RewindObjectsAfterFinish)
        RewindScenarios();
    CBaseMinigame::FinishMinigame();
}

void CSequenceMinigame::PerformSkip()
{
    if (IsActive())
        FinishMinigame();
}

bool CSequenceMinigame::IsBusy(float& key)
{
    // A finished board keeps its count of right clicks: no attempt is under way.
    if (IsAnyScenarioPlaying() || (m_SequenceStep != 0 && IsActive())) {
        key = kBusyKey;
        return true;
    }
    return CBaseMinigame::IsBusy(key);
}

void CSequenceMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    // An attempt under way is given up; a finished board keeps what was clicked.
    if (m_SequenceStep != 0 && IsActive())
        ResetMinigame();
}

} // namespace Kelvo
