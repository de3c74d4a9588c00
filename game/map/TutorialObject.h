// Tutorial steps: widgets placed in a map (their arrows, texts and pictures
// are their children) that show themselves when their conditions hold,
// point at a few target widgets and, while shown, let only those targets,
// their own widgets, the HUD's menu button and the skip button take input
// (layer 10 of the active widgets filter). A click on a target runs that
// target's "OnClickTarget" list; a script decides what follows. At most one
// step is active at a time.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/GuideTargets.h"
#include "logic/conditions/ConditionTargets.h"
#include "scenario/ZoomingRectangle.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

struct SEventCallInfo;

class CTutorialObject : public CWidget, public ITutorialDisplay, public ITutorialProgress
{
    KELVO_DECLARE_CLASS(CTutorialObject, CWidget)

public:
    // The filter entry a shown step holds.
    static constexpr int32_t kFilterKey = 10;
    static constexpr int kTargetEvents = 8;
    // Seconds of the scene's zoom to the step's rectangle and back.
    static constexpr float kZoomTime = 1.0f;

    CTutorialObject();
    ~CTutorialObject() override;

    // Whether a step is active now.
    static bool IsAnyTutorialActive();
    static std::shared_ptr<CTutorialObject> GetActiveTutorial();

    virtual void ActivateTutorial();
    virtual void DeactivateTutorial();
    virtual void ConnectTarget(const std::shared_ptr<CWidget>& widget);
    // Shows the step when the game and the profile allow it; else marks it finished.
    virtual void TryShowTutorial();
    virtual void HideTutorial(bool finished);

    // A target's click: runs the clicked target's "OnClickTarget" list.
    void TargetClicked(const SEventCallInfo& info);
    void SkipTutorial(const SEventCallInfo& info);
    void SetTutorialAsNotCompulsory() { m_Compulsory = false; }
    // Whether the object is one of the resolved targets (substitutes aside).
    bool IsTarget(const std::shared_ptr<CHierarchyObject>& object) const;
    // Whether the step may show now.
    bool CanShowTutorial() const;

    using CWidget::Hide;
    using CWidget::Show;
    // ITutorialDisplay
    void Show() override { TryShowTutorial(); }
    void Hide(bool finish) override { HideTutorial(finish); }
    // ITutorialProgress
    bool IsTutorialFinished() override { return m_Finished; }

    void Update(float seconds) override;
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void HandleFadeOutFinished() override;

    bool IsCompulsory() const { return m_Compulsory; }

protected:
    // The targets that resolve, each replaced by its substitute when it has one.
    std::vector<std::shared_ptr<CWidget>> ResolvedTargets() const;
    // Runs the list of the target the object stands for; false when none does.
    bool RunTargetList(const std::shared_ptr<CHierarchyObject>& object);
    const std::vector<reference_ptr<CWidget>>& GetTargets() const { return m_Targets; }

private:
    void DisconnectTargets();
    void ConnectSkipButton();
    void ApplyZoom(bool zoomIn);
    void AdmitOwnWidgets(const std::shared_ptr<CHierarchyObject>& object);
    bool IsMapPaused() const;

    std::vector<reference_ptr<CWidget>> m_Targets;
    bool m_Compulsory = false;
    reference_ptr<CWidget> m_SkipButton;
    bool m_AllConditions = true;
    float m_FadeTime = 0.25f;
    bool m_HOLabelsAreTargets = false;
    reference_ptr<CZoomingRectangle> m_ZoomingRectangle;
    bool m_Finished = false;
};

// The step that also tells of taps beside its targets ("On Miss Tap").
class CLocationSwitcherTutorialObject : public CTutorialObject
{
    KELVO_DECLARE_CLASS(CLocationSwitcherTutorialObject, CTutorialObject)

public:
    CLocationSwitcherTutorialObject();
    ~CLocationSwitcherTutorialObject() override;

    void ActivateTutorial() override;
    void DeactivateTutorial() override;
    void OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position) override;
    using CTutorialObject::OnDragStart;
    void OnDragStart(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;

private:
    void HandleMissTap(const std::shared_ptr<CHierarchyObject>& target);
};

} // namespace Kelvo
