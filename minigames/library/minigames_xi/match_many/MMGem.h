// The matchable piece: gems copied from one template that touch across cell
// edges form a group; pointing at a gem lifts its group when it holds three
// or more, and a click destroys the group in a wave from the clicked gem.
// Idle gems loop their idle animations; a pulse turns a gem into another
// kind while it shrinks and grows back in one turn.
#pragma once

#include "minigames/library/minigames_xi/match_many/MMObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CMMGem : public CMMObject
{
    KELVO_DECLARE_CLASS(CMMGem, CMMObject)

public:
    static constexpr float kHighlightScale = 1.15f;
    static constexpr float kPulseTime = 1.0f;
    static constexpr float kFullTurn = 6.2831855f;

    CMMGem();
    ~CMMGem() override;

    // Starts turning into the target's kind; false for no target.
    virtual bool StartPulse(const std::shared_ptr<CMMGem>& target);

    void ResetIdle();
    void CopyFromTemplate(const std::shared_ptr<CMMGem>& source);
    const std::vector<std::weak_ptr<CMMGem>>& GetMatchGroup() const { return m_MatchGroup; }
    bool IsMarked() const { return m_Marked; }
    float GetIdleWait() const { return m_IdleWait; }

    int32_t StartDestruction(float delay) override;
    void UpdateMatchGroup() override;
    void ClearMatchGroup() override;
    void RefreshMatchGroup() override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    bool IsShielded() const;
    void UpdatePulse(float seconds);
    void UpdateIdleAnimations(float seconds);
    void EndPulse();
    void ApplyPendingKind();
    void PlayLooped(const std::string& texture);

    float m_IdleRandomInterval = -1.0f;
    std::string m_IdleAnimation;
    std::string m_IdleSpecialAnimation;

    float m_IdleWait = 0.0f;
    std::vector<std::weak_ptr<CMMGem>> m_MatchGroup;
    bool m_Marked = false;
    // Under the pointer since it arrived there while not at rest.
    bool m_HoverWaiting = false;
    std::weak_ptr<CMMGem> m_TransformTarget;
    float m_PulseTime = 0.0f;
};

} // namespace Kelvo
