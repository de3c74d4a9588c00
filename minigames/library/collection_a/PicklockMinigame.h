// Three locks opened one after the other with their own picklocks: the
// current picklock is taken in hand as the cursor, clicked into a lock and
// clicked again to try the lock. The map's actions answer every insertion
// and attempt through the reflected functions; the minigame keeps the
// state of that dialogue, the cursor, the input restriction and the sounds.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CMinigameObject;
class CPanel;
struct SEventCallInfo;

class CPicklockMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CPicklockMinigame, CBaseMinigame)

public:
    static constexpr size_t kLocks = 3;
    enum EPicklockState : int32_t
    {
        PICKLOCK_IDLE = 0,
        PICKLOCK_IN_HAND = 1,
        PICKLOCK_INSERTED = 2,
        PICKLOCK_WRONG_LOCK = 3,
    };

    // Connected to every lock's and picklock's "OnClick".
    void LockOrPicklockClicked(const SEventCallInfo& call);
    void LockWasOpened();
    void TakePicklockInHand();
    // The picklock of the index goes into its own lock.
    void InsertPicklock(size_t index);
    void PL1Inserted() { InsertPicklock(0); }
    void PL2Inserted() { InsertPicklock(1); }
    void PL3Inserted() { InsertPicklock(2); }

    int32_t GetPicklockState() const { return m_PicklockState; }
    int32_t GetPicklockIndex() const { return m_PicklockIndex; }

    void DropHoldObject() override;
    void InitMinigame() override;

private:
    template <size_t I>
    static reference_ptr<CMinigameObject>* PicklockField(CRttiClass* object);
    template <size_t I>
    static reference_ptr<CMinigameObject>* LockField(CRttiClass* object);
    template <size_t I>
    static reference_ptr<CPanel>* MaskField(CRttiClass* object);

    // The current index, kept on the three locks.
    size_t CurrentIndex() const;
    // Index of the sender among the locks, else among the picklocks; kLocks for neither.
    size_t IndexOfPiece(const std::shared_ptr<CRttiClass>& sender) const;
    // Moves the current lock to the end of its siblings, drawn above them.
    void BringCurrentLockToFront();
    // The insertion's look, sound and input; a script's insertion shows the lock too.
    void ShowInserted(size_t index, bool showLock);
    // Input goes only to the locks while a picklock is carried.
    void LimitInputToLocks();
    void ClearInputLimit();

    std::array<reference_ptr<CMinigameObject>, kLocks> m_Picklocks;
    std::array<reference_ptr<CMinigameObject>, kLocks> m_Locks;
    std::array<reference_ptr<CPanel>, kLocks> m_Masks;
    std::string m_GoodLockSound;
    std::string m_WrongLockSound;
    std::string m_PushUpSound;
    std::string m_LockOpenedSound;
    std::string m_PicklockHang;
    int32_t m_PicklockState = PICKLOCK_IDLE;
    int32_t m_PicklockIndex = 0;
};

} // namespace Kelvo
