// The inventory bar: the strip of slots that slides in at the edge of the
// screen. It owns the open state (how far open, opening or closing, when it
// hides again), the rules of who may open or close it (hover, taps, flicks,
// handle drags, script calls, blockers, a freeze, a full hide), its effect
// scenarios and open behaviours, and the strip of slots it lays out, grows
// from a hidden template and slides in queued steps. It knows nothing of
// items: the inventory derives from it and adds them.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/SlotBase.h"
#include "game/objects/LogicObject.h"
#include "platform/input/GestureEventInfo.h"
#include "scenario/Scenario.h"

#include <deque>
#include <memory>
#include <vector>

namespace Kelvo {

class CInvOpenBehavior;
class CInvOpenBehaviorMove;

class CInventoryBase : public CLogicObject
{
    KELVO_DECLARE_CLASS(CInventoryBase, CLogicObject)

public:
    // Slots the strip keeps at least, once set up from its authored slots.
    static constexpr size_t kMinimumSlots = 20;
    // Slide requests waiting while the strip moves.
    static constexpr size_t kSlideQueueLimit = 10;

    CInventoryBase();
    ~CInventoryBase() override;

    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;

    // Opening and closing.
    virtual void Open();
    // Opens for "Auto hide delay" seconds.
    virtual void TimedOpen();
    // Holds the bar at the progress, clamped to 0..1.
    virtual void SetOpenProgress(float progress);
    virtual void ResumeMotion();
    // Closes now, or when the bar may not close by itself yet, once it may
    // and "Auto hide delay" has passed.
    virtual void Close();
    virtual float GetOpenProgress();
    // Dragging the bar by its handle.
    virtual void OnGrabStart(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& handle);
    virtual void OnGrabMove(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& handle);
    virtual void OnGrabEnd(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& handle);

    // The slot strip.
    virtual bool CanSlideForward();
    virtual bool CanSlideBackward();
    // Moves the slots first..last left by steps x "Slots distance".
    virtual void PlaceSlotsForward(unsigned first, unsigned last, int steps);
    virtual void PlaceSlotsBackward(unsigned first, unsigned last, int steps);
    virtual void SlideForward();
    virtual void SlideBackward();

    // Locks.
    // Freezing keeps the bar as it is (open when open is asked) until thawed.
    virtual void Freeze(bool freeze, bool open);
    virtual void FullHide();
    virtual void FullShow();
    // Each object blocks once, however often it asks.
    virtual void Block(const std::shared_ptr<CHierarchyObject>& blocker);
    virtual void Unblock(const std::shared_ptr<CHierarchyObject>& blocker);

    virtual void AddSlot(const std::shared_ptr<CSlotBase>& slot);
    virtual void RemoveSlot(const std::shared_ptr<CSlotBase>& slot);
    virtual void NotifyOnMouseEnter();
    virtual void NotifyOnMouseLeave();
    // A live blocker or a full hide.
    virtual bool IsBlocked();
    virtual bool IsInventoryHidden();
    // Whether the bar is open far enough for its items to be taken.
    virtual bool AreItemsEnabled();
    virtual void SetItemsEnabled(bool enabled);
    virtual void SortSlots();
    virtual void ProcessSlideQueue();
    // Without a "Slots panel" every slot is in view.
    virtual bool IsSlotInView(const std::shared_ptr<CSlotBase>& slot, bool whole);
    // Slides the slot into view and keeps the bar open for the hold time.
    virtual void ScrollToSlot(const std::shared_ptr<CSlotBase>& slot, float hold);
    virtual void UpdateSlotVisibility(bool whole);
    virtual void PlayEffectScenario(const std::shared_ptr<CScenario>& scenario);
    // A copy of the hidden template slot after the last slot; empty without the template.
    virtual std::shared_ptr<CSlotBase> CreateSlot();
    virtual std::shared_ptr<CSlotBase> GetLastOccupiedSlot();
    virtual std::shared_ptr<CSlotBase> GetLastFreeSlot();
    virtual std::shared_ptr<CSlotBase> GetLastSlotInView(bool whole);
    // Whether the bar may close by itself now.
    virtual bool CanAutoClose();

    // False keeps the bar open; switching it off opens a bar that is not fully open.
    void SetAutoHiding(bool enable);
    bool AreSlotsMoving() const;
    // Shows the progress: the items-enabled flag, then every open behaviour.
    void ApplyOpenBehaviours(float progress);

    const std::vector<std::shared_ptr<CSlotBase>>& GetSlots() const { return m_Slots; }
    size_t GetQueuedSlides() const { return m_SlideQueue.size(); }
    float GetScrollHoldTime() const { return m_ScrollHold; }
    bool IsMoving() const { return m_Moving; }
    float GetVelocity() const { return m_Velocity; }
    float GetOpenRate() const { return m_OpenRate; }
    bool IsClosePending() const { return m_ClosePending; }
    bool IsFrozen() const { return m_Frozen; }
    bool IsCountingDown() const { return m_Counter; }
    float GetTimeToHide() const { return m_TimeToHide; }
    bool IsMouseOver() const { return m_MouseOver; }
    bool CanBeClosed() const { return m_CanBeClosed; }
    const vec2& GetSlotsOffset() const { return m_SlotsOffset; }
    std::shared_ptr<CSlotBase> GetRefSlot() const;
    // Parents of the flights of collectable items and of the other items.
    std::shared_ptr<CWidget> GetItemFlightRoot() const { return m_ItemFlightRoot.Get(); }
    std::shared_ptr<CWidget> GetStaticItemFlightRoot() const { return m_StaticItemFlightRoot.Get(); }

protected:
    // Map switches and a map finishing its animations leave the bar alone.
    bool IsQuiet() const;
    // Blocked, frozen or always open.
    bool IsLocked();
    // Tools maps set up no game state.
    bool IsToolsMap() const;
    // The strip in a new order (the same slots); sorted again on the next look when unsorted.
    void ReorderSlots(std::vector<std::shared_ptr<CSlotBase>> slots, bool unsorted);

    // Tuning of item flights; the inventory declares them.
    float m_AverageFlightSpeed = 200.0f;
    float m_FlightSpeedSinMultiplier = 1.5f;
    float m_MinFlightTime = 0.5f;
    float m_FlightStartScale = 0.4f;

private:
    void CollectOpenBehaviours();
    // Copies the first authored slot into the hidden template and grows the strip.
    void SetUpSlotStrip();
    // The point the move behaviour takes: where the bar's origin goes when it follows the handle.
    float DraggedProgress(const SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& handle);
    bool CanDrag();
    void ScrubEffectScenario();
    void PlaceSlots(unsigned first, unsigned last, int steps, float direction);
    // -1 forward, +1 backward; queued while the strip moves.
    void Slide(int request);
    int IndexOfSlot(const std::shared_ptr<CSlotBase>& slot) const;

    reference_ptr<CPanel> m_SlotsPanel;
    reference_ptr<CScenario> m_FullHideScenario;
    reference_ptr<CScenario> m_RevertFullHideScenario;
    float m_SlotsSlideSpeed = 100.0f;
    float m_SlotsDistance = 80.0f;
    float m_AutoHideDelay = 1.0f;
    reference_ptr<CWidget> m_SlideLeftButton;
    reference_ptr<CWidget> m_SlideRightButton;
    bool m_CanBeClosed = true;
    reference_ptr<CScenario> m_ShowScenario;
    reference_ptr<CScenario> m_HideScenario;
    reference_ptr<CWidget> m_ItemFlightRoot;
    reference_ptr<CWidget> m_StaticItemFlightRoot;
    bool m_MouseOver = false;
    bool m_Counter = false;
    vec2 m_SlotsOffset;
    reference_ptr<CSlotBase> m_RefSlot;
    float m_TimeToHide = 0.0f;
    bool m_InventoryHidden = false;

    float m_Progress = 0.0f;
    float m_OpenRate = 1.0f;
    float m_Velocity = 1.0f;
    bool m_Moving = false;
    bool m_ClosePending = false;
    bool m_ItemsEnabled = true;
    bool m_Frozen = false;
    std::vector<std::weak_ptr<CHierarchyObject>> m_Blockers;
    float m_ScrollHold = 0.0f;
    std::shared_ptr<CScenario> m_EffectScenario;
    std::vector<std::shared_ptr<CInvOpenBehavior>> m_Behaviours;
    std::shared_ptr<CInvOpenBehaviorMove> m_MoveBehaviour;

    std::vector<std::shared_ptr<CSlotBase>> m_Slots;
    bool m_SlotsUnsorted = true;
    // -1 forward, +1 backward, oldest first.
    std::deque<int> m_SlideQueue;
};

} // namespace Kelvo
