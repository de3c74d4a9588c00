// The HUD button that opens and closes the diary and shows three looks on
// itself: the diary open or closed, a highlight under the pointer, and a
// notice of new content. Each change of look is an authored scenario; the
// button plays one at a time. Requests only set wanted states, and a step
// every 0.05 s compares wanted and completed looks and starts at most one
// scenario; a look changes when its scenario ends, or at once without one.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/DiaryTargets.h"
#include "widgets/Button.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CDiary;
class CDiaryTab;
class CScenario;

class CDiaryButton : public CButton, public IDiaryOpener
{
    KELVO_DECLARE_CLASS(CDiaryButton, CButton)

public:
    CDiaryButton();
    ~CDiaryButton() override;

    // Queues the tab's content-changed scenario when nothing is queued yet.
    virtual void NotifyNewContent(const std::shared_ptr<CDiaryTab>& tab);
    virtual void ClearNewContent();
    void OpenDiary() override;
    void CloseDiary() override;
    virtual void RequestHighlight();
    virtual void ReleaseHighlight();
    // The reflected "DoToggleAction": opens, or closes a fully shown diary.
    virtual void DoToggleAction();
    virtual bool HasUnreadContent();
    virtual void SetDiary(reference_ptr<CDiary> diary);
    // Flips the look whose scenario has just ended.
    virtual void ApplyFinishedScenario();

    // The diary served; else the first one in the button's map, then kept.
    std::shared_ptr<CDiary> GetDiary();
    bool IsScenarioPlaying();
    bool IsOpenOrClosePlaying() override;
    bool HasStateToReset();
    // Starts at most one scenario for the first look that differs from its wish.
    void ScheduleScenario();

    bool IsDiaryShown() const { return m_DiaryShown; }
    bool IsHighlightShown() const { return m_HighlightShown; }
    bool IsNewContentShown() const { return m_NewContentShown; }
    bool IsNewContentRequested() const { return m_NewContentRequested; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    // Plays the scenario unless another of the button's is playing.
    void PlayScenario(const reference_ptr<CScenario>& scenario);
    // Plays the scenario when it resolves and answers true; false when the
    // look is to change at once.
    bool StartLook(const reference_ptr<CScenario>& scenario);
    // Turns the new-content and highlight looks off first; true when a
    // scenario started.
    bool ClearLooksBeforeOpening();

    bool m_DiaryShown = false;
    bool m_DiaryShowRequested = false;
    bool m_HighlightShown = false;
    bool m_HighlightRequested = false;
    bool m_NewContentShown = false;
    bool m_NewContentRequested = false;
    double m_UpdateTimer = 0.0;
    std::weak_ptr<CDiary> m_Diary;
    reference_ptr<CScenario> m_OpenScenario;
    reference_ptr<CScenario> m_CloseScenario;
    reference_ptr<CScenario> m_HighlightEnableScenario;
    reference_ptr<CScenario> m_HighlightDisableScenario;
    reference_ptr<CScenario> m_NewContentEnableScenario;
    std::vector<reference_ptr<CScenario>> m_ScenarioQueue;
    reference_ptr<CScenario> m_NewContentDisableScenario;
    reference_ptr<CScenario> m_CurrentScenario;
    bool m_BlockClosing = false;
};

} // namespace Kelvo
