// Shows hints and glimmers: the authored effect scenarios and particle
// effects are never played themselves; copies are made under a parent of the
// hint system's own, tied to the target, played and left to delete
// themselves. A floating effect flies from a start point to the target.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"
#include "game/hidden_object/HintLogic.h"

namespace Kelvo {

class CHierarchyObject;
class CHierarchyObject2D;
class CScenario;
class CTrack;
class IHierarchyObject;

class CHintPresenter
{
public:
    // "HintTempObjectsParent" beside the HUD, made on first use; empty without a HUD.
    std::shared_ptr<CHierarchyObject> GetTempObjectsParent();
    // When the effect reaches the target, counted from now; 0 in place.
    float PlayEffect(const reference_ptr<IHierarchyObject>& effect, const std::shared_ptr<CHierarchyObject>& target,
                     const std::shared_ptr<CHierarchyObject>& source, float delay);
    float PlayEffectNoSource(const reference_ptr<IHierarchyObject>& effect,
                             const std::shared_ptr<CHierarchyObject>& target, float delay)
    {
        return PlayEffect(effect, target, nullptr, delay);
    }
    // The copy; empty when nothing was played.
    std::shared_ptr<CHierarchyObject> PlayEffectInPlace(const reference_ptr<IHierarchyObject>& effect,
                                                        const std::shared_ptr<CHierarchyObject>& target,
                                                        const std::shared_ptr<CHierarchyObject>& parent);
    void ScheduleScenario(const std::shared_ptr<CScenario>& scenario, float delay);
    void UpdateScheduled(float seconds);
    void UpdateFollowers();
    void ClearEffects();
    void PlayGlimmer(const std::shared_ptr<CHierarchyObject>& object);
    void PlayAlongPath(const std::vector<std::shared_ptr<CHierarchyObject>>& objects);
    bool HasScheduled() const { return !m_Scheduled.empty(); }

    // Shows the last step of the list; the start marker may be empty.
    void Present(const HintSteps& steps, const std::shared_ptr<CHierarchyObject>& marker);

    reference_ptr<IHierarchyObject> m_GlimmerEffect;
    reference_ptr<IHierarchyObject> m_HOEffect;
    reference_ptr<IHierarchyObject> m_ItemEffect;
    reference_ptr<IHierarchyObject> m_ItemInInvEffect;
    reference_ptr<IHierarchyObject> m_ActiveElementEffect;
    reference_ptr<IHierarchyObject> m_HOSwitcherEffect;
    reference_ptr<IHierarchyObject> m_MinigameSwitcherEffect;
    reference_ptr<IHierarchyObject> m_LocationSwitcherEffect;
    reference_ptr<IHierarchyObject> m_FlyToLocationEffect;
    reference_ptr<IHierarchyObject> m_ZoomSwitcherEffect;
    bool m_Floating = false;
    float m_FloatingSpeed = 100.0f;
    float m_FloatingMinTime = 1.0f;
    float m_CommentTime = 8.0f;

private:
    // A position key that keeps to a target's global point.
    struct SKeyFollower
    {
        std::weak_ptr<CTrack> m_Track;
        int m_Key = 0;
        std::weak_ptr<CHierarchyObject> m_Target;
    };
    struct SEffectFollower
    {
        std::weak_ptr<CScenario> m_Clone;
        std::weak_ptr<CHierarchyObject> m_Target;
        std::weak_ptr<CHierarchyObject2D> m_Animated;
    };
    struct SScheduled
    {
        std::weak_ptr<CScenario> m_Scenario;
        float m_Delay = 0.0f;
    };

    std::shared_ptr<CHierarchyObject> PlayScenarioOnTarget(const std::shared_ptr<CScenario>& scenario,
                                                           const std::shared_ptr<CHierarchyObject>& target,
                                                           const std::shared_ptr<CHierarchyObject>& parent);
    void PresentHierarchySwitcher(const std::shared_ptr<SHintData>& step,
                                  const std::shared_ptr<CHierarchyObject>& marker);
    void ShowSwitcherComment(const HintSteps& steps);
    void ShowComment(const std::string& text);

    std::vector<SKeyFollower> m_KeyFollowers;
    std::vector<SEffectFollower> m_EffectFollowers;
    std::vector<SScheduled> m_Scheduled;
    reference_ptr<CHierarchyObject> m_TempParent;
};

} // namespace Kelvo
