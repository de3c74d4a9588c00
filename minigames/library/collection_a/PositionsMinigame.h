// Elements that each run on a track of their own: a list of slot points
// joined by straight lines or smooth curves. The player drags an element one
// slot at a time; a check started by a script action walks the elements,
// shows each one's state (correct, near, wrong) and finishes the minigame
// when every element stands on its final slot.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/ActionLogic.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CParticleEffect2D;
class CPositionsMinigame;

class CPositionsMinigameElement : public CPanel
{
    KELVO_DECLARE_CLASS(CPositionsMinigameElement, CPanel)

public:
    // The texture indices of "Element textures".
    enum EStateTexture : int32_t
    {
        STATE_DEFAULT = 0,
        STATE_CORRECT = 1,
        STATE_NEAR = 2,
        STATE_WRONG = 3,
    };

    // A new final slot other than the starting one; -1 without slots. An
    // element of one slot keeps it, since no other can be drawn.
    virtual int32_t RandomizeSolution();
    // A random starting slot, taken at once; -1 without slots.
    virtual int32_t RandomizeStartingPosition();
    // Two points give a line, four a cubic curve; anything else (0, 0).
    virtual vec2 EvaluatePath(const std::vector<vec2>& points, float t) const;
    virtual vec2 GetPathPoint(int32_t from, int32_t to, float t) const;
    // Nothing for an index past the slots. At once (or without "Animate
    // move") the element is seated there; else it glides slot by slot.
    virtual void MoveToSlot(uint32_t index, bool atOnce);
    virtual int32_t GetStartingPosition() const { return m_StartingPosition; }
    virtual int32_t GetFinalPosition() const { return m_FinalPosition; }
    virtual void UpdateStateTexture();
    // Whether the element stands on its final slot; with show, its state
    // texture and "OnCheckState" first.
    virtual bool CheckState(bool show);
    virtual vec2 GetSlot(uint32_t index) const;
    virtual uint32_t GetSlotCount() const { return static_cast<uint32_t>(m_Slots.size()); }

    // The points of the step from one slot to another; empty when either is
    // no slot.
    std::vector<vec2> BuildPath(int32_t from, int32_t to) const;
    // The share of the step from one slot to the other at the point, -1..1
    // (negative behind the start), read from the point's place along the
    // step's larger extent; -1 without a path.
    float ProjectOnPath(int32_t from, int32_t to, const vec2& point) const;
    bool IsMoving() const { return m_Moving; }
    int32_t GetCurrentTexture() const { return m_CurrentTexture; }
    std::shared_ptr<CPositionsMinigame> GetMinigame() const { return m_Minigame.Get(); }
    void SetMinigame(const std::shared_ptr<CPositionsMinigame>& minigame);
    // The error lines of the editor's view about this element's slots.
    void ReportSlotErrors(std::vector<std::string>& errors) const;

    void Update(float seconds) override;
    // A glide is busy; finishing it seats the element on its target, so a
    // save keeps the slot the player moved it to.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void PrepareRender() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    bool IsSlot(int32_t index) const;
    // The minigame, when it plays and no check runs.
    std::shared_ptr<CPositionsMinigame> PlayingMinigame() const;
    // Toward i + 1 (true) or i - 1, by which path point lies nearer.
    bool ChooseForwardSide(const vec2& point, float tp, float tn) const;
    void ShowTexture(int32_t index);

    int32_t m_StartingPosition = 0;
    int32_t m_FinalPosition = 0;
    bool m_BezierPath = false;
    bool m_AnimateMove = true;
    std::vector<vec2> m_Slots;
    int32_t m_CurrentTexture = 0;
    reference_ptr<CPositionsMinigame> m_Minigame;

    int32_t m_TargetSlot = 0;
    bool m_Moving = false;
    float m_Progress = 0.0f;
    float m_TangentFactor = 0.4f;
};

class CPositionsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CPositionsMinigame, CBaseMinigame)

public:
    CPositionsMinigame();
    ~CPositionsMinigame() override;

    // One step of the check: the next element's state, then its effect, whose
    // stop calls the next step; after the last, the finish when all were right.
    virtual void PerformCheck();
    // Empty for an index out of the list.
    virtual std::string GetElementTexture(int32_t index) const;
    virtual void PlayStartMoveSound();
    virtual void PlayEndMoveSound();
    virtual void PlayCheckEffect(const vec2& position);
    // Only while active.
    virtual void StartCheck();
    // Once: every element learns its minigame and is seated.
    virtual void InitElements();
    virtual void ShowSolution();
    virtual bool IsChecking() const { return m_Checking; }
    virtual int32_t GetNearDistance() const { return m_NearDistance; }

    // The element lines of the editor's view, as the renderer's debug text.
    std::vector<std::string> CollectConfigurationErrors();
    void ReportConfigurationErrors();
    // Every element of the minigame's subtree, depth first.
    std::vector<std::shared_ptr<CPositionsMinigameElement>> CollectMapElements();

    void PrepareRender() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    bool m_RandomizeStartingPositions = true;
    bool m_RandomizeSolution = true;
    int32_t m_NearDistance = 1;
    bool m_DisplayErrors = true;
    std::string m_StartMoveSound;
    std::string m_EndMoveSound;
    reference_ptr<CParticleEffect2D> m_OnCheckFx;
    // Default, correct, near and wrong; a list field starts empty, and an
    // entry not there counts as an empty text.
    std::vector<std::string> m_ElementTextures;
    std::vector<reference_ptr<CPositionsMinigameElement>> m_Elements;

    bool m_Initialised = false;
    size_t m_CheckIndex = 0;
    bool m_AllCorrect = false;
    bool m_Checking = false;
};

// A script action that starts the check of its minigame.
class CPositionMGCheckStateAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPositionMGCheckStateAction, CActionLogic)

public:
    bool Execute() override;

private:
    reference_ptr<CPositionsMinigame> m_Minigame;
};

} // namespace Kelvo
