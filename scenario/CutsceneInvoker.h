// A cut-scene: a full-screen widget that plays the steps named by the
// actions listed under its "Scenarios", one after the other, while the game's
// input and the hint glimmering are held back. It steps forward when a step
// ends or the player clicks, can be skipped (every remaining step wound to
// its end), and at its end goes back under the parent it had, hides, gives
// the input back and asks the project for an automatic save. The looped
// variant lets a step loop until the player clicks.
#pragma once

#include "core/reflection/Reference.h"
#include "scenario/ZoomingRectangle.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CBaseScene2D;
class CCutsceneElement;
class ICutsceneStep;
struct SEventCallInfo;

class CCutsceneInvoker : public CWidget
{
    KELVO_DECLARE_CLASS(CCutsceneInvoker, CWidget)

public:
    CCutsceneInvoker();
    ~CCutsceneInvoker() override;

    virtual bool IsPlaying() const { return m_Playing; }
    // Starts again at the first step, also while playing.
    virtual void Play();
    // Winds every remaining step to its end and ends the cut-scene.
    virtual void SkipCutscene();
    // Ends the cut-scene after its last step.
    virtual void Deactivate();
    // The final clean-up; with black bars, the HUD calls it when they are hidden.
    virtual void DoStop();

    // Fits the invoker to the screen and gathers the steps.
    void Prepare();
    // Empty for an index past the steps, an action gone or a step naming nothing.
    std::shared_ptr<CCutsceneElement> GetElement(uint32_t index) const;
    std::shared_ptr<CCutsceneElement> GetCurrentElement() const { return GetElement(m_CurrentStep); }
    void PlayCurrentStep();
    void ReleaseCurrentStep();
    void StepForward();
    // Connected to the current step's end.
    void ScenarioFinished(const SEventCallInfo& call);
    std::shared_ptr<CWidget> GetSkipButton() const;
    void SetSkipButtonActive(bool on);
    void SetInputFilter(bool on);

    bool IsAlreadyPlayed() const { return m_AlreadyPlayed; }
    bool IsShowSkip() const { return m_ShowSkip; }
    bool IsShowBlackbars() const { return m_ShowBlackbars; }
    uint32_t GetStepsCount() const { return m_StepsCount; }
    uint32_t GetCurrentStep() const { return m_CurrentStep; }
    size_t GetStepListLength() const { return m_Steps.size(); }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    // Drops the end connections of ended steps, now that their raises are over.
    void Update(float seconds) override;
    // Removed or unloaded mid-run: gives back what the run holds, raising no events.
    void Destroy() override;
    void RenumberGfxObjects(bool changed) override;
    void OnClick(int32_t kind, const vec2& position) override;

    uint32_t m_StepsCount = 1;
    bool m_StepForwardOnScenarioEnd = true;
    bool m_ShowBlackbars = true;
    bool m_ShowSkip = true;
    bool m_StepForwardOnClick = true;
    reference_ptr<CWidget> m_CustomSkipButton;
    bool m_SkipAutoSave = false;

protected:
    // Left and touch clicks step a cut-scene; right and middle ones do not.
    static bool IsSteppingClick(int32_t kind);
    std::shared_ptr<CBaseScene2D> ParentScene() const;
    // Back to the scene's own zoom rectangle when the cut-scene had its own.
    void ReleaseZoomRectangle();
    // The comment voices may play again (or not).
    static void AllowCommentSounds(bool allowed);
    // Steps forward until the cut-scene has ended, at most once per step left.
    void StepToEnd();
    // Glimmering back on and the input filter's entry cleared.
    void GiveGameBack();
    void DisconnectEndedSteps();

private:
    bool m_Playing = false;
    // From the start until DoStop: glimmering is off and the input filtered.
    bool m_HoldsGame = false;
    bool m_AlreadyPlayed = false;
    std::vector<std::weak_ptr<ICutsceneStep>> m_Steps;
    uint32_t m_CurrentStep = 0;
    // The object whose "OnEnd" is raising while the invoker handles it. Its
    // connection stays in place until the raise is over: removing it would
    // make the raise skip the next connection, and a next step on the same
    // object would connect anew and be ended by the same raise.
    const CRttiClass* m_RaisingEnd = nullptr;
    std::vector<std::weak_ptr<CHierarchyObject>> m_EndedSources;
    reference_ptr<IHierarchyObject> m_OriginalParent;

public:
    reference_ptr<CZoomingRectangle> m_ZoomRectangle;
    bool m_PerformUnzoom = true;
};

// Steps may loop until a click stops them.
class CCutsceneInvokerLooped : public CCutsceneInvoker
{
    KELVO_DECLARE_CLASS(CCutsceneInvokerLooped, CCutsceneInvoker)

public:
    // Stops every step's looping first; leaves the zoom rectangle as it is.
    void SkipCutscene() override;
    // Stops the current step's looping; with "Step Forward On Click" steps on
    // at once, past a looping next step too when the left one did not loop.
    void OnClick(int32_t kind, const vec2& position) override;
};

} // namespace Kelvo
