#include "game/achievements/FinishAchievements.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/achievements/AchievementContainer.h"
#include "game/achievements/HiddenObjectProgress.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CFinishMiniGameAchievement, 0)
KELVO_REGISTER_CLASS(CFinishHOMiniGameAchievement, 0)
KELVO_REGISTER_CLASS(CFinishHiddenObjectAchievement, 0)

namespace {

int32_t DepthOf(const std::shared_ptr<CAchievementContainer>& container)
{
    return container ? static_cast<int32_t>(container->GetContextStack().size()) : 0;
}

bool IsWrongMove(const SGameEvent& event)
{
    return event.ObjectKind == GAME_EVENT_OBJECT_ACTION && event.Action == GAME_EVENT_MOVE &&
           event.Outcome == GAME_EVENT_OUTCOME_WRONG;
}

// What a Finish of the followed instance makes: counted, ended by a cancel,
// or -1 when the kind's end rule decides.
constexpr int32_t kEndRule = -1;

int32_t FinishOutcome(const SGameEvent& event, bool allowSkip)
{
    if (event.Outcome == GAME_EVENT_OUTCOME_NONE || (event.Outcome == GAME_EVENT_OUTCOME_SKIP && allowSkip))
        return ACHIEVEMENT_OUTCOME_MATCH;
    if (event.Outcome == GAME_EVENT_OUTCOME_CANCEL)
        return ACHIEVEMENT_OUTCOME_ENDED;
    return kEndRule;
}

// A scene that was played before and is only continued.
bool IsContinuedScene(const SGameEvent& event)
{
    auto scene = std::dynamic_pointer_cast<IHiddenObjectProgress>(event.Subject);
    return scene && scene->HasFoundItems();
}

// The editor keeps the pattern fields of the finish kinds at Finish, no
// outcome and their own object kind; the classifications never read them.
void ForcePattern(CBasicAchievement& achievement, const std::shared_ptr<CClassField>& field, int32_t& type,
                  int32_t& attribute, int32_t& category, int32_t wantedCategory, bool isType, bool isAttribute,
                  bool isCategory)
{
    int32_t* value = isType ? &type : isAttribute ? &attribute : isCategory ? &category : nullptr;
    const int32_t wanted = isType ? GAME_EVENT_FINISH : isAttribute ? GAME_EVENT_OUTCOME_NONE : wantedCategory;
    if (value && *value != wanted) {
        *value = wanted;
        achievement.NotifyPropertyChanged(field);
    }
}

} // namespace

// --- Minigames ---

bool CFinishMiniGameAchievement::DeclareClass(CClassDeclaration<CFinishMiniGameAchievement>& c)
{
    using C = CFinishMiniGameAchievement;
    c.Group("Condition");
    c.Field<&C::m_AllowHints>("Allow Hints");
    c.Field<&C::m_AllowWrongMoves>("Allow Wrong Moves");
    c.Field<&C::m_AllowSkip>("Allow Skip");
    c.Field<&C::m_AllowRetry>("Allow Retry");
    c.Group("State");
    c.Field<&C::m_ContextDepth>("Context Depth").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CFinishMiniGameAchievement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    ForcePattern(*this, field, m_Type, m_Attribute, m_Category, GAME_EVENT_OBJECT_MINIGAME,
                 IsField<&CFinishMiniGameAchievement::m_Type>(field),
                 IsField<&CFinishMiniGameAchievement::m_Attribute>(field),
                 IsField<&CFinishMiniGameAchievement::m_Category>(field));
    CBasicAchievement::OnPropertyChanged(field);
}

int32_t CFinishMiniGameAchievement::Classify(const std::shared_ptr<CAchievementContainer>& container,
                                             const SGameEvent& event)
{
    const int32_t depth = DepthOf(container);
    const int32_t state = GetLastState();
    if (state == ACHIEVEMENT_STATUS_NOTHING) {
        if (event.ObjectKind == GAME_EVENT_OBJECT_MINIGAME && event.Action == GAME_EVENT_START &&
            MatchesContext(container, event.Subject)) {
            m_ContextDepth = depth;
            return ACHIEVEMENT_OUTCOME_RUNNING;
        }
        return ACHIEVEMENT_OUTCOME_IRRELEVANT;
    }
    if (state != ACHIEVEMENT_STATUS_RUNNING)
        return ACHIEVEMENT_OUTCOME_FAILED;

    const int32_t endRule = IsContinuous() ? ACHIEVEMENT_OUTCOME_FAILED : ACHIEVEMENT_OUTCOME_ENDED;
    if (event.Action == GAME_EVENT_LEAVE && depth <= m_ContextDepth && MatchesContext(container, event.Subject))
        return ACHIEVEMENT_OUTCOME_ENDED;
    if (event.Action == GAME_EVENT_RETRY)
        return m_AllowRetry ? ACHIEVEMENT_OUTCOME_RUNNING : endRule;
    if (event.Action == GAME_EVENT_FINISH && depth == m_ContextDepth && MatchesContext(container, event.Subject)) {
        const int32_t outcome = FinishOutcome(event, m_AllowSkip);
        return outcome == kEndRule ? endRule : outcome;
    }
    if (depth != m_ContextDepth && IsStrict())
        return ACHIEVEMENT_OUTCOME_RUNNING;
    if (IsWrongMove(event) && !m_AllowWrongMoves)
        return ACHIEVEMENT_OUTCOME_FAILED;
    if (event.ObjectKind == GAME_EVENT_OBJECT_HINT && !m_AllowHints)
        return ACHIEVEMENT_OUTCOME_ENDED;
    return ACHIEVEMENT_OUTCOME_RUNNING;
}

bool CFinishHOMiniGameAchievement::DeclareClass(CClassDeclaration<CFinishHOMiniGameAchievement>& c)
{
    using C = CFinishHOMiniGameAchievement;
    c.Group("Condition");
    c.Field<&C::m_AllowContinue>("Allow Continue").Describe("If not checked, only new instances will be accepted.");
    return true;
}

int32_t CFinishHOMiniGameAchievement::Classify(const std::shared_ptr<CAchievementContainer>& container,
                                               const SGameEvent& event)
{
    const bool idle = GetLastState() == ACHIEVEMENT_STATUS_NOTHING;
    const int32_t outcome = CFinishMiniGameAchievement::Classify(container, event);
    if (!m_AllowContinue && idle && outcome == ACHIEVEMENT_OUTCOME_RUNNING && IsContinuedScene(event))
        return ACHIEVEMENT_OUTCOME_IRRELEVANT;
    return outcome;
}

// --- Hidden-object scenes ---

bool CFinishHiddenObjectAchievement::DeclareClass(CClassDeclaration<CFinishHiddenObjectAchievement>& c)
{
    using C = CFinishHiddenObjectAchievement;
    c.Group("Condition");
    c.Field<&C::m_AllowedMistakes>("Allowed Mistakes")
        .Describe("Set to number greater than zero, to limit number of allowed mistakes or to zero to ignore them.");
    c.Field<&C::m_AllowHints>("Allow Hints").Describe("If checked, achievement will accept hints.");
    c.Field<&C::m_AllowSkip>("Allow Skip").Describe("If checked, achievement will accept skips.");
    c.Field<&C::m_AllowContinue>("Allow Continue").Describe("If not checked, only new instances will be accepted.");
    c.Group("State");
    c.Field<&C::m_MistakeCount>("Mistake Count").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ContextDepth>("Context Depth").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CFinishHiddenObjectAchievement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    ForcePattern(*this, field, m_Type, m_Attribute, m_Category, GAME_EVENT_OBJECT_HIDDEN_OBJECT,
                 IsField<&CFinishHiddenObjectAchievement::m_Type>(field),
                 IsField<&CFinishHiddenObjectAchievement::m_Attribute>(field),
                 IsField<&CFinishHiddenObjectAchievement::m_Category>(field));
    CBasicAchievement::OnPropertyChanged(field);
}

void CFinishHiddenObjectAchievement::ResetState()
{
    CBasicAchievement::ResetState();
    m_MistakeCount = 0;
}

int32_t CFinishHiddenObjectAchievement::Fail()
{
    m_MistakeCount = 0;
    m_ContextDepth = 0;
    return ACHIEVEMENT_OUTCOME_FAILED;
}

int32_t CFinishHiddenObjectAchievement::EndRule()
{
    return IsContinuous() ? Fail() : ACHIEVEMENT_OUTCOME_ENDED;
}

int32_t CFinishHiddenObjectAchievement::Classify(const std::shared_ptr<CAchievementContainer>& container,
                                                 const SGameEvent& event)
{
    const int32_t depth = DepthOf(container);
    const int32_t state = GetLastState();
    if (state == ACHIEVEMENT_STATUS_NOTHING) {
        if (event.ObjectKind != GAME_EVENT_OBJECT_HIDDEN_OBJECT || event.Action != GAME_EVENT_START ||
            !MatchesContext(container, event.Subject))
            return ACHIEVEMENT_OUTCOME_IRRELEVANT;
        if (!m_AllowContinue && IsContinuedScene(event))
            return ACHIEVEMENT_OUTCOME_IRRELEVANT;
        // Mistakes of an earlier scene do not count against this one.
        m_MistakeCount = 0;
        m_ContextDepth = depth;
        return ACHIEVEMENT_OUTCOME_RUNNING;
    }
    if (state != ACHIEVEMENT_STATUS_RUNNING)
        return Fail();

    if (event.Action == GAME_EVENT_LEAVE && depth <= m_ContextDepth && MatchesContext(container, event.Subject))
        return ACHIEVEMENT_OUTCOME_ENDED;
    if (event.Action == GAME_EVENT_FINISH && depth == m_ContextDepth && MatchesContext(container, event.Subject)) {
        const int32_t outcome = FinishOutcome(event, m_AllowSkip);
        return outcome == kEndRule ? EndRule() : outcome;
    }
    if (depth != m_ContextDepth && IsStrict())
        return ACHIEVEMENT_OUTCOME_RUNNING;
    if (m_AllowedMistakes > 0 && IsWrongMove(event) && ++m_MistakeCount > m_AllowedMistakes)
        return Fail();
    if (event.ObjectKind == GAME_EVENT_OBJECT_HINT && !m_AllowHints)
        return EndRule();
    return ACHIEVEMENT_OUTCOME_RUNNING;
}

} // namespace Kelvo
