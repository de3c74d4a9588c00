// A vending machine of shelves, each with one selected slot. The scene's
// buttons send "left" and "right" to a shelf; the shelves before and after
// it follow by their own multiples. Solved when the selected slot indices of
// all shelves, written one after another, spell the "Sequence".
#pragma once

#include "game/objects/GameObject.h"
#include "minigames/framework/BaseMinigame.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CVendingMachineMinigame;
class CWidget;

class CVendingMachineShelf : public CGameObject
{
    KELVO_DECLARE_CLASS(CVendingMachineShelf, CGameObject)

public:
    // The slot looks cross-fade over this many seconds.
    static constexpr float kFadeSeconds = 0.75f;

    // "left" and "right", while the minigame is active.
    virtual void ReceiveCustomValue(const std::string& value);
    // Wraps around the row, for steps down to -8 times the slot count.
    virtual void Shift(int step);
    // Indices past the slots are ignored.
    virtual void SelectSlot(int index);
    virtual int GetCurrentSlot() const { return m_CurrentSlot; }
    // Back to the middle slot.
    virtual void ResetSelection();
    // Every slot shows the look of its state.
    virtual void RefreshSlots();

    size_t GetSlotCount() const { return m_Slots.size(); }
    std::shared_ptr<CVendingMachineMinigame> GetOwner() const { return m_Owner.lock(); }

    void OnLoad() override;
    void Destroy() override;

private:
    struct SSlot
    {
        std::shared_ptr<CWidget> normal;
        std::shared_ptr<CWidget> highlighted;
    };

    float SlotX(size_t index) const;
    void MovePointerTo(size_t index);
    void ShowSlotLook(size_t index, bool selected);
    // Once its minigame is played, the selection goes into the saved field.
    void KeepSelection();

    int m_CurrentSlot = 0;
    // Saved state: the selection in play; -1 (never written) until a game
    // moves the shelf, and a load then starts in the middle.
    int32_t m_SavedSlot = -1;
    std::shared_ptr<CWidget> m_Pointer;
    std::weak_ptr<CVendingMachineMinigame> m_Owner;
    std::vector<SSlot> m_Slots;
};

class CVendingMachineMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CVendingMachineMinigame, CBaseMinigame)

public:
    virtual void ResetShelves();
    virtual void RefreshShelves();
    // "reset" and "launch", at any time.
    virtual void ReceiveCustomValue(const std::string& value);
    // The neighbours follow, "On Slide" is raised and the code is tested.
    virtual void OnShelfMoved(const std::shared_ptr<CVendingMachineShelf>& shelf, int step);
    virtual void RegisterShelf(const std::shared_ptr<CVendingMachineShelf>& shelf);

    // The selected slots of the living shelves, in shelf order.
    std::string GetCode() const;

    void PerformSkip() override;

private:
    std::string m_Sequence = "0000";
    int m_UpShift = -1;
    int m_LowShift = 2;

    std::vector<std::weak_ptr<CVendingMachineShelf>> m_Shelves;
};

} // namespace Kelvo
