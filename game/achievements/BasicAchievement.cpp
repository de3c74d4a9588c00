#include "game/achievements/BasicAchievement.h"

#include "core/base/Log.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/achievements/AchievementContainer.h"

#include <algorithm>
#include <limits>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBasicAchievement, 0)

bool CBasicAchievement::DeclareClass(CClassDeclaration<CBasicAchievement>& c)
{
    using C = CBasicAchievement;
    c.Group("Event");
    c.Field<&C::m_Type>("Type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_Attribute>("Attribute").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_OrderObjects>("Objects");
    c.Group("Context");
    c.Field<&C::m_Category>("Category").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_ContextObjects>("Objects");
    c.Field<&C::m_Strict>("Strict").Describe("When checked, only events from listed objects will be accepted.");
    c.Group("Repetition");
    c.Field<&C::m_Count>("Count");
    c.Field<&C::m_InOrder>("In Order");
    c.Field<&C::m_Continuous>("Continuous");
    c.Group("Time Constrain");
    c.Field<&C::m_Overall>("Overall");
    c.Field<&C::m_Instance>("Instance");
    c.Group("State");
    c.Field<&C::m_LastState>("Last State").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_RepetitionCount>("Repetition Count").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StartTime>("Start Time").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_InstanceStartTime>("Instance Start Time").Flags(FIELD_FLAG_MARKED);
    return true;
}

CBasicAchievement::CBasicAchievement() = default;

CBasicAchievement::~CBasicAchievement() = default;

void CBasicAchievement::ResetState()
{
    m_RepetitionCount = 0;
    m_StartTime = 0.0f;
    m_InstanceStartTime = 0.0f;
}

void CBasicAchievement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    if (IsField<&CBasicAchievement::m_RepetitionCount>(field)) {
        if (m_Count <= 0)
            m_Count = 1;
        ResetState();
    }
    CAchievement::OnPropertyChanged(field);
}

int32_t CBasicAchievement::Classify(const std::shared_ptr<CAchievementContainer>& container, const SGameEvent& event)
{
    if (event.Action == m_Type && event.Outcome == m_Attribute && event.ObjectKind == m_Category &&
        MatchesContext(container, event.Subject))
        return ACHIEVEMENT_OUTCOME_MATCH;
    return ACHIEVEMENT_OUTCOME_IRRELEVANT;
}

bool CBasicAchievement::MatchesContext(const std::shared_ptr<CAchievementContainer>& container,
                                       const std::shared_ptr<CHierarchyObject>& object) const
{
    if (m_ContextObjects.empty())
        return !object || !m_Strict;
    if (m_Strict) {
        if (!container || container->GetContextStack().empty())
            return false;
        const AchievementContextLevel& top = container->GetContextStack().back();
        if (std::none_of(top.begin(), top.end(),
                         [&](const SAchievementContext& context) { return context.Subject == object; }))
            return false;
    }
    if (!object)
        return false;
    return std::any_of(m_ContextObjects.begin(), m_ContextObjects.end(),
                       [&](const reference_ptr<IHierarchyObject>& listed) { return listed.GetId() == object->GetGUID(); });
}

void CBasicAchievement::StartInstance(const SGameEvent& event)
{
    if (m_RepetitionCount == 0)
        m_StartTime = event.Time;
    m_InstanceStartTime = event.Time;
}

int32_t CBasicAchievement::HandleEvent(const std::shared_ptr<CAchievementContainer>& container,
                                       const SGameEvent& event)
{
    const int32_t outcome = Classify(container, event);
    int32_t result = ACHIEVEMENT_STATUS_NOTHING;
    if (m_LastState == ACHIEVEMENT_STATUS_NOTHING) {
        switch (outcome) {
        case ACHIEVEMENT_OUTCOME_MATCH:
            result = CountMatch(event, true);
            break;
        case ACHIEVEMENT_OUTCOME_RUNNING:
            StartInstance(event);
            result = ACHIEVEMENT_STATUS_RUNNING;
            break;
        case ACHIEVEMENT_OUTCOME_IRRELEVANT:
            return ACHIEVEMENT_STATUS_NOTHING;
        default:
            ResetState();
            break;
        }
    } else if (m_LastState == ACHIEVEMENT_STATUS_RUNNING) {
        switch (outcome) {
        case ACHIEVEMENT_OUTCOME_MATCH:
            result = CountMatch(event, false);
            break;
        case ACHIEVEMENT_OUTCOME_RUNNING:
            return ACHIEVEMENT_STATUS_RUNNING;
        case ACHIEVEMENT_OUTCOME_ENDED:
            break;
        default:
            ResetState();
            break;
        }
    } else {
        ResetState();
    }
    m_LastState = result;
    return result;
}

void CBasicAchievement::HoldStoredRepetitions()
{
    // A stored count may be anything: one past the goal completes at the
    // next match, and a negative one starts over.
    const int32_t most = std::max(m_Count - 1, 0);
    if (m_RepetitionCount >= 0 && (m_Count <= 0 || m_RepetitionCount <= most))
        return;
    Log("%s: a repetition count of %d is outside 0 to %d; it is held there", GetName().c_str(), m_RepetitionCount,
        most);
    m_RepetitionCount = std::clamp(m_RepetitionCount, 0, most);
}

int32_t CBasicAchievement::CountMatch(const SGameEvent& event, bool fresh)
{
    HoldStoredRepetitions();
    const bool timed = fresh || m_LastState == ACHIEVEMENT_STATUS_RUNNING;
    if (fresh && m_RepetitionCount == 0)
        m_StartTime = m_InstanceStartTime = event.Time;
    int32_t k = m_RepetitionCount < std::numeric_limits<int32_t>::max() ? m_RepetitionCount + 1 : m_RepetitionCount;
    if (m_InOrder) {
        std::shared_ptr<IHierarchyObject> expected;
        if (static_cast<size_t>(k) <= m_OrderObjects.size())
            expected = m_OrderObjects[static_cast<size_t>(k - 1)].Get();
        if (!expected || !event.Subject || expected.get() != static_cast<IHierarchyObject*>(event.Subject.get())) {
            ResetState();
            return ACHIEVEMENT_STATUS_NOTHING;
        }
    }
    bool restart = false;
    if (timed && m_Instance > 0.0f && event.Time - m_InstanceStartTime > m_Instance) {
        ResetState();
        if (m_Count == 1)
            return ACHIEVEMENT_STATUS_NOTHING;
        restart = true;
    }
    if (k == m_Count && timed && m_Overall > 0.0f && event.Time - m_StartTime > m_Overall) {
        ResetState();
        if (m_Count == 1)
            return ACHIEVEMENT_STATUS_NOTHING;
        restart = true;
    }
    if (restart) {
        if (fresh && m_RepetitionCount == 0)
            m_StartTime = m_InstanceStartTime = event.Time;
        k = 1;
    }
    m_RepetitionCount = k;
    if (m_Count > 0)
        SetProgress(static_cast<float>(k) / static_cast<float>(m_Count));
    m_InstanceStartTime = event.Time;
    return k == m_Count ? ACHIEVEMENT_STATUS_COMPLETED : ACHIEVEMENT_STATUS_NOTHING;
}

} // namespace Kelvo
