// Achievements that count game events matching a pattern (event, outcome,
// object kind and the objects they are about), optionally in a fixed order of
// objects and within time limits, and complete after a set number of
// matches. The finish achievements replace the classification of events and
// keep the counting.
#pragma once

#include "core/reflection/Reference.h"
#include "game/achievements/Achievement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

// What Classify makes of an event.
enum EAchievementOutcome : int32_t
{
    ACHIEVEMENT_OUTCOME_MATCH = 0,
    // An instance starts or goes on.
    ACHIEVEMENT_OUTCOME_RUNNING = 1,
    ACHIEVEMENT_OUTCOME_FAILED = 2,
    ACHIEVEMENT_OUTCOME_IRRELEVANT = 3,
    // The instance ended without failing and without counting.
    ACHIEVEMENT_OUTCOME_ENDED = 4,
};

class CBasicAchievement : public CAchievement
{
    KELVO_DECLARE_CLASS(CBasicAchievement, CAchievement)

public:
    CBasicAchievement();
    ~CBasicAchievement() override;

    int32_t HandleEvent(const std::shared_ptr<CAchievementContainer>& container, const SGameEvent& event) override;
    void ResetState() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    virtual int32_t GetLastState() const { return m_LastState; }
    virtual int32_t Classify(const std::shared_ptr<CAchievementContainer>& container, const SGameEvent& event);

    // The "Context" group's filter of the object an event is about.
    bool MatchesContext(const std::shared_ptr<CAchievementContainer>& container,
                        const std::shared_ptr<CHierarchyObject>& object) const;
    // Counts one match; answers 5 when it completes the achievement, else 3.
    int32_t CountMatch(const SGameEvent& event, bool fresh);
    // A stored repetition count outside 0 and the goal less one, held there (logged).
    void HoldStoredRepetitions();

    int32_t GetRepetitionCount() const { return m_RepetitionCount; }
    float GetStartTime() const { return m_StartTime; }
    float GetInstanceStartTime() const { return m_InstanceStartTime; }

protected:
    bool IsStrict() const { return m_Strict; }
    bool IsContinuous() const { return m_Continuous; }

    int32_t m_Type = 0;
    int32_t m_Attribute = 0;
    int32_t m_Category = 0;

private:
    void StartInstance(const SGameEvent& event);

    std::vector<reference_ptr<IHierarchyObject>> m_OrderObjects;
    std::vector<reference_ptr<IHierarchyObject>> m_ContextObjects;
    bool m_Strict = false;
    int32_t m_Count = 1;
    bool m_InOrder = false;
    bool m_Continuous = false;
    float m_Overall = 0.0f;
    float m_Instance = 0.0f;
    int32_t m_LastState = ACHIEVEMENT_STATUS_NOTHING;
    int32_t m_RepetitionCount = 0;
    float m_StartTime = 0.0f;
    float m_InstanceStartTime = 0.0f;
};

} // namespace Kelvo
