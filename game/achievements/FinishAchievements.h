// Achievements for finishing minigames and hidden-object scenes without the
// help the designer forbade: each follows one instance from its Start to its
// Finish event at its level of the container's context stack, and every
// instance that passes counts as one match of the basic achievement.
#pragma once

#include "game/achievements/BasicAchievement.h"

namespace Kelvo {

class CFinishMiniGameAchievement : public CBasicAchievement
{
    KELVO_DECLARE_CLASS(CFinishMiniGameAchievement, CBasicAchievement)

public:
    int32_t Classify(const std::shared_ptr<CAchievementContainer>& container, const SGameEvent& event) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    int32_t GetContextDepth() const { return m_ContextDepth; }

private:
    bool m_AllowHints = true;
    bool m_AllowWrongMoves = true;
    bool m_AllowSkip = true;
    bool m_AllowRetry = true;
    int32_t m_ContextDepth = 0;
};

// Only scenes started fresh run unless "Allow Continue" is set.
class CFinishHOMiniGameAchievement : public CFinishMiniGameAchievement
{
    KELVO_DECLARE_CLASS(CFinishHOMiniGameAchievement, CFinishMiniGameAchievement)

public:
    int32_t Classify(const std::shared_ptr<CAchievementContainer>& container, const SGameEvent& event) override;

private:
    bool m_AllowContinue = true;
};

class CFinishHiddenObjectAchievement : public CBasicAchievement
{
    KELVO_DECLARE_CLASS(CFinishHiddenObjectAchievement, CBasicAchievement)

public:
    int32_t Classify(const std::shared_ptr<CAchievementContainer>& container, const SGameEvent& event) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ResetState() override;

    int32_t GetMistakeCount() const { return m_MistakeCount; }
    int32_t GetContextDepth() const { return m_ContextDepth; }

private:
    // Outcome 2 with the instance's mistakes and level forgotten.
    int32_t Fail();
    int32_t EndRule();

    int32_t m_AllowedMistakes = 0;
    bool m_AllowHints = true;
    bool m_AllowSkip = true;
    bool m_AllowContinue = false;
    int32_t m_MistakeCount = 0;
    int32_t m_ContextDepth = 0;
};

} // namespace Kelvo
