// Linked sliders: sliders on straight tracks; dragging one moves its linked
// sliders the same distance along their own tracks, its reverse-linked ones
// the other way; a drop with every slider near its correct point wins.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CLinkedSlidersMinigame;

class CLinkedSlider : public CPanel
{
    KELVO_DECLARE_CLASS(CLinkedSlider, CPanel)

public:
    // The render group of a dragged slider.
    static constexpr int32_t kDragRenderGroup = 7;

    CLinkedSlider();
    ~CLinkedSlider() override;

    std::shared_ptr<CLinkedSlidersMinigame> GetMinigame();
    // Within the tolerance of the correct point; the border counts.
    bool IsInCorrectPosition();
    // Raises "OnCorrectPosition" or "OnIncorrectPosition" when the answer changed.
    void UpdatePositionState();
    // The answer taken again without events, for a slider read from a save.
    void RecallPositionState() { m_WasCorrect = IsInCorrectPosition(); }
    void PlaceAtStart();
    void PlaceAtCorrect();
    // Along its own track by the distance, stopping at the end.
    void MoveTowardsTop(float distance);
    void MoveTowardsBottom(float distance);

    // The point at the fraction of the way from the top to the bottom.
    vec2 TrackPoint(float fraction) const;
    bool IsDragging() const { return m_Dragging; }

    void PrepareRender() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    void MoveAlongTrack(float distance, bool towardsTop);
    void PlaceAtFraction(float fraction);

    std::vector<reference_ptr<CLinkedSlider>> m_LinkedSliders;
    std::vector<reference_ptr<CLinkedSlider>> m_ReverseLinkedSliders;
    vec2 m_TopPosition;
    vec2 m_BottomPosition;
    float m_CorrectPercentage = 1.0f;
    float m_StartPercentage = 0.0f;
    float m_Tolerance = 50.0f;
    int32_t m_Cursor = 0;

    bool m_Dragging = false;
    vec2 m_GrabOffset;
    bool m_OffsetTaken = false;
    bool m_WasCorrect = false;
    std::weak_ptr<CLinkedSlidersMinigame> m_Minigame;
};

class CLinkedSlidersMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CLinkedSlidersMinigame, CBaseMinigame)

public:
    CLinkedSlidersMinigame();
    ~CLinkedSlidersMinigame() override;

    // Reflected: every slider back on its start point, while active.
    void ResetSliders();
    // Finishes when every slider stands correct; never without sliders.
    void CheckAllCorrect();
    void CollectSliders();

    // False while a slider is held, so that one moves at a time.
    bool CanPickUp() const { return m_CanPickUp; }
    void SetCanPickUp(bool on) { m_CanPickUp = on; }

    void InitMinigame() override;
    void PerformSkip() override;
    void Destroy() override;

private:
    bool m_LoadedFromSave = false;

    std::vector<std::weak_ptr<CLinkedSlider>> m_Sliders;
    bool m_CanPickUp = true;
};

} // namespace Kelvo
