// Floating circles scattered over attractors inside a round area: undragged
// ones drift toward the strongest attractor, dragged ones travel toward the
// pointer. Every object that overlaps no other crossfades to its separated
// look; when all are marked, "Separated Scenario" plays and its end wins
// (at once without one). An overlap again sends the scenario back.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_a/SeparateElements.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CScenario;
struct SEventCallInfo;

class CSeparateMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CSeparateMinigame, CBaseMinigame)

public:
    // Toward the attractor of the greatest strength-to-distance ratio (the
    // earlier on a tie); zero when none attracts.
    vec2 GetAttractionDirection(const vec2& point) const;
    // The next place of a drifting object.
    vec2 GetFloatStep(const vec2& point, float seconds) const;
    // Pushes the object back inside the area to touch its rim.
    void KeepInsideArea(const std::shared_ptr<CSeparateMGFloatingObject>& object) const;
    // No other floating object overlaps it (touching counts as free).
    bool IsFreePosition(const std::shared_ptr<CSeparateMGFloatingObject>& object) const;
    bool AreAllSeparated() const;
    void OnObjectSeparated();
    void PlayScenarioBackward();
    void SkipScenarioToEnd();
    // Reflected; connected to the scenario's "OnEnd".
    void ScenarioFinished(const SEventCallInfo& call);

    void OnLoad() override;
    void OnMinigameStart() override;
    // A load brings the objects back unlinked: their minigame, drag speed
    // and looks are set again, the looks' fades and marks kept.
    void OnMapEnteredInPlay() override;
    void PerformSkip() override;
    // Scatters the floating objects over the attractors.
    void ResetMinigame() override;
    // While a look fades or the scenario plays and an object still drifts:
    // before the looks' own fades, which a settle would end where the drift
    // is yet to undo them.
    bool IsBusy(float& key) override;
    // Plays the board on by itself until its objects rest and their looks
    // have faded, as waiting would: only what they rest as is marked.
    void FinishAnimations() override;

private:
    // Connects the scenario's end and gives every object its minigame and
    // drag speed.
    void LinkObjects();
    // Every object rests: it stays where it is, or swings about its attractor.
    bool IsDriftAtRest() const;
    // A look of an object fades, or the scenario plays.
    bool IsMarking() const;
    // The look panel of that name under the object: the one an earlier start
    // made, or a new one.
    std::shared_ptr<CPanel> MakeFader(const std::shared_ptr<CSeparateMGFloatingObject>& object, const char* name);

    std::vector<reference_ptr<CSeparateMGGroupingObject>> m_GroupingObjects;
    std::vector<reference_ptr<CSeparateMGFloatingObject>> m_FloatingObjects;
    reference_ptr<CSeparateMGGameArea> m_AreaObject;
    reference_ptr<CScenario> m_SeparatedScenario;
    float m_SeparateTime = 1.0f;
    float m_FloatSpeed = 10.0f;
    float m_UserDragSpeed = 10.0f;
};

} // namespace Kelvo
