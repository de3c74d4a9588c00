#include "minigames/library/collection_a/PicklockMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/MinigameObject.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/Panel.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>
#include <string>

namespace Kelvo {

namespace {

constexpr float kInsertFadeTime = 0.5f;
// Over-cursor ids of an inserted picklock's lock and of an opened lock.
constexpr int32_t kInsertedLockCursor = 9;
constexpr int32_t kOpenedLockCursor = 7;

std::string InsertEventName(size_t picklock, size_t lock)
{
    return "OnInsertPicklockToLock_" + std::to_string(picklock + 1) + "_" + std::to_string(lock + 1);
}

std::string TryOpenEventName(size_t lock)
{
    return "OnTryOpenLock_" + std::to_string(lock + 1);
}

} // namespace

KELVO_REGISTER_CLASS(CPicklockMinigame, 0)

template <size_t I>
reference_ptr<CMinigameObject>* CPicklockMinigame::PicklockField(CRttiClass* object)
{
    return &static_cast<CPicklockMinigame*>(object)->m_Picklocks[I];
}

template <size_t I>
reference_ptr<CMinigameObject>* CPicklockMinigame::LockField(CRttiClass* object)
{
    return &static_cast<CPicklockMinigame*>(object)->m_Locks[I];
}

template <size_t I>
reference_ptr<CPanel>* CPicklockMinigame::MaskField(CRttiClass* object)
{
    return &static_cast<CPicklockMinigame*>(object)->m_Masks[I];
}

bool CPicklockMinigame::DeclareClass(CClassDeclaration<CPicklockMinigame>& c)
{
    using C = CPicklockMinigame;
    c.Field<&C::PicklockField<0>>("Picklock 1");
    c.Field<&C::PicklockField<1>>("Picklock 2");
    c.Field<&C::PicklockField<2>>("Picklock 3");
    c.Field<&C::LockField<0>>("Lock 1");
    c.Field<&C::LockField<1>>("Lock 2");
    c.Field<&C::LockField<2>>("Lock 3");
    c.Field<&C::MaskField<0>>("Lock Mask 1");
    c.Field<&C::MaskField<1>>("Lock Mask 2");
    c.Field<&C::MaskField<2>>("Lock Mask 3");
    c.Field<&C::m_GoodLockSound>("Insert PL into good lock sound");
    c.Field<&C::m_WrongLockSound>("Insert PL into wrong lock sound");
    c.Field<&C::m_PushUpSound>("Push up picklock sound");
    c.Field<&C::m_LockOpenedSound>("Lock opened sound");
    c.Field<&C::m_PicklockHang>("Picklock hang");
    c.Field<&C::m_PicklockState>("Picklock state").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_PicklockIndex>("Picklock index").Flags(FIELD_FLAG_MARKED);
    // Only a picklock into its own or a later lock has an event.
    for (size_t picklock = 0; picklock < kLocks; ++picklock)
        for (size_t lock = picklock; lock < kLocks; ++lock)
            c.EventField(InsertEventName(picklock, lock));
    for (size_t lock = 0; lock < kLocks; ++lock)
        c.EventField(TryOpenEventName(lock));
    c.Function("LockOrPicklockClicked", &C::LockOrPicklockClicked);
    c.Function("LockWasOpened", &C::LockWasOpened);
    c.Function("TakePicklockInHand", &C::TakePicklockInHand);
    c.Function("PL1Inserted", &C::PL1Inserted);
    c.Function("PL2Inserted", &C::PL2Inserted);
    c.Function("PL3Inserted", &C::PL3Inserted);
    return true;
}

size_t CPicklockMinigame::CurrentIndex() const
{
    // A stored index off the three locks counts as the nearest one.
    return static_cast<size_t>(std::clamp<int32_t>(m_PicklockIndex, 0, static_cast<int32_t>(kLocks) - 1));
}

void CPicklockMinigame::InitMinigame()
{
    if (!IsFirstTimeInitialized())
        return;
    std::shared_ptr<CRttiClass> self = GetSelf();
    for (size_t i = 0; i < kLocks; ++i) {
        if (std::shared_ptr<CMinigameObject> lock = m_Locks[i].Get())
            lock->ConnectTriggerOnce("OnClick", self, "LockOrPicklockClicked");
        if (std::shared_ptr<CMinigameObject> picklock = m_Picklocks[i].Get()) {
            picklock->ConnectTriggerOnce("OnClick", self, "LockOrPicklockClicked");
            picklock->Hide();
        }
        if (std::shared_ptr<CPanel> mask = m_Masks[i].Get())
            mask->ShowDirect();
    }
    BringCurrentLockToFront();
}

void CPicklockMinigame::BringCurrentLockToFront()
{
    if (std::shared_ptr<CMinigameObject> lock = m_Locks[CurrentIndex()].Get())
        while (lock->MoveDownInParent()) {
        }
}

void CPicklockMinigame::LimitInputToLocks()
{
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter)
        return;
    filter->ClearEntry(kFilterLayer);
    filter->AddBlockedClass("CWidget", kFilterLayer);
    for (const reference_ptr<CMinigameObject>& lock : m_Locks)
        if (std::shared_ptr<CMinigameObject> object = lock.Get())
            filter->AddAllowedObject(object, kFilterLayer);
}

void CPicklockMinigame::ClearInputLimit()
{
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->ClearEntry(kFilterLayer);
}

void CPicklockMinigame::TakePicklockInHand()
{
    // The scene's button calls this whatever the board's state: a finished
    // board (a click that lands after a skip) takes nothing in hand.
    if (!IsActive())
        return;
    std::shared_ptr<CMinigameObject> picklock = m_Picklocks[CurrentIndex()].Get();
    if (!picklock)
        return;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor()) {
        cursor->SetRequestVisible(kCustomCursorPriority, true);
        cursor->SetCursorFull(kCustomCursorPriority, picklock->GetTextureName(), vec2{1.0f, 1.0f},
                              vec2{-picklock->GetWidth() / 2.0f, 0.0f}, 0.0f);
    }
    m_PicklockState = PICKLOCK_IN_HAND;
    picklock->FadeOut(0.0f);
    LimitInputToLocks();
}

size_t CPicklockMinigame::IndexOfPiece(const std::shared_ptr<CRttiClass>& sender) const
{
    auto piece = std::dynamic_pointer_cast<CMinigameObject>(sender);
    if (!piece)
        return kLocks;
    for (const auto* pieces : {&m_Locks, &m_Picklocks})
        for (size_t i = 0; i < kLocks; ++i) {
            std::shared_ptr<CMinigameObject> object = (*pieces)[i].Get();
            if (object && object->GetGUID() == piece->GetGUID())
                return i;
        }
    return kLocks;
}

void CPicklockMinigame::InsertPicklock(size_t index)
{
    ShowInserted(index, true);
}

void CPicklockMinigame::ShowInserted(size_t index, bool showLock)
{
    if (index >= kLocks)
        return;
    m_PicklockState = PICKLOCK_INSERTED;
    std::shared_ptr<CMinigameObject> picklock = m_Picklocks[index].Get();
    std::shared_ptr<CMinigameObject> lock = m_Locks[index].Get();
    if (picklock)
        picklock->ShowDirect();
    if (lock && showLock)
        lock->ShowDirect();
    if (picklock)
        picklock->FadeIn(kInsertFadeTime);
    SetCustomCursorAtOrigin("");
    if (picklock)
        picklock->SetMoveWithDrag(false);
    if (std::shared_ptr<CPanel> mask = m_Masks[index].Get())
        mask->FadeOut(kInsertFadeTime);
    if (lock)
        lock->SetOverCursorState(kInsertedLockCursor);
    ClearInputLimit();
    PlaySoundByName(m_GoodLockSound);
}

void CPicklockMinigame::LockOrPicklockClicked(const SEventCallInfo& call)
{
    if (!IsActive())
        return;
    const size_t clicked = IndexOfPiece(call.m_Sender);
    if (clicked >= kLocks || !m_Locks[clicked].Get())
        return;
    const size_t current = CurrentIndex();
    if (m_PicklockState == PICKLOCK_IN_HAND) {
        if (clicked == current)
            ShowInserted(current, false);
        const bool answered = FireActionList(InsertEventName(current, clicked));
        if (clicked != current && answered) {
            m_PicklockState = PICKLOCK_WRONG_LOCK;
            if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
                cursor->SetRequestVisible(kCustomCursorPriority, false);
            PlaySoundByName(m_WrongLockSound);
        }
    } else if (m_PicklockState == PICKLOCK_INSERTED && clicked == current) {
        if (FireActionList(TryOpenEventName(current)))
            PlaySoundByName(m_PushUpSound);
    }
}

void CPicklockMinigame::LockWasOpened()
{
    const size_t current = CurrentIndex();
    if (std::shared_ptr<CMinigameObject> lock = m_Locks[current].Get())
        lock->SetOverCursorState(kOpenedLockCursor);
    m_PicklockIndex = static_cast<int32_t>(std::min(current + 1, kLocks - 1));
    m_PicklockState = PICKLOCK_IDLE;
    BringCurrentLockToFront();
    PlaySoundByName(m_LockOpenedSound);
}

void CPicklockMinigame::DropHoldObject()
{
    // No test of "Active": the framework drops the held object as the
    // minigame stops or finishes, after it has stopped being active, and a
    // picklock kept in hand then would leave input limited to the locks.
    if (m_PicklockState != PICKLOCK_IN_HAND)
        return;
    m_PicklockState = PICKLOCK_IDLE;
    SetCustomCursorAtOrigin("");
    ClearInputLimit();
}

} // namespace Kelvo
