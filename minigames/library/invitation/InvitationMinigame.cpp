#include "minigames/library/invitation/InvitationMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items/Inventory.h"
#include "minigames/library/invitation/InvitationPinsAndGears.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CInvitationMinigame, 0)

bool CInvitationMinigame::DeclareClass(CClassDeclaration<CInvitationMinigame>& c)
{
    using C = CInvitationMinigame;
    c.Field<&C::m_LeftPinGroup>("Left pin Group").Describe("A group containing all of pins on left side");
    c.Field<&C::m_RightPinGroup>("Right pin Group").Describe("A group containing all of pins on right side");
    c.Field<&C::m_LeftContainer>("Left container")
        .Describe("A left group containing slots to fill with their child items");
    c.Field<&C::m_RightContainer>("Right container")
        .Describe("A right group containing slots to fill with their child items");
    c.Field<&C::m_Tolerance>("Tolerance").Describe("Distance tolerance, so gears could overlap");
    c.Field<&C::m_RotationTime>("Rotation time").Describe("Time for gears to rotate after solved");
    c.Field<&C::m_RotationLength>("Rotation length").Describe("How many times should gears rotate");
    c.Field<&C::m_SkipFlightTime>("Skip flight time")
        .Describe("How long should it take for a gear to fly to correct place after skipping minigame");
    return true;
}

CInvitationMinigame::CInvitationMinigame() = default;

CInvitationMinigame::~CInvitationMinigame() = default;

template <class Visit>
void CInvitationMinigame::ForEachPin(Visit visit) const
{
    for (const PinList* side : {&m_LeftPins, &m_RightPins})
        for (const std::shared_ptr<CInvitationPin>& pin : *side)
            visit(*pin);
}

// ---- set-up and start ----

void CInvitationMinigame::CollectPins(const reference_ptr<CHierarchyObject>& group, PinList& pins)
{
    std::shared_ptr<CHierarchyObject> parent = group.Get();
    if (!parent)
        return;
    auto self = SelfAs<CInvitationMinigame>();
    for (int i = 0; i < parent->GetChildCount(); ++i)
        if (auto pin = std::dynamic_pointer_cast<CInvitationPin>(parent->GetChild(i))) {
            pin->SetOwnerMinigame(self);
            pins.push_back(pin);
        }
}

void CInvitationMinigame::InitMinigame()
{
    CollectPins(m_LeftPinGroup, m_LeftPins);
    CollectPins(m_RightPinGroup, m_RightPins);
}

void CInvitationMinigame::OnMinigameStart()
{
    for (const reference_ptr<CHierarchyObject>* container : {&m_LeftContainer, &m_RightContainer}) {
        std::shared_ptr<CHierarchyObject> slots = container->Get();
        if (!slots)
            continue;
        for (int i = 0; i < slots->GetChildCount(); ++i) {
            auto slot = std::dynamic_pointer_cast<CInvitationPin>(slots->GetChild(i));
            if (!slot)
                continue;
            slot->InsertFirstChildItem();
            if (slot->GetChildCount() > 0)
                if (auto gear = std::dynamic_pointer_cast<CItem>(slot->GetChild(0)))
                    m_LargestGearWidth = std::max(m_LargestGearWidth, gear->GetWidth());
        }
    }
}

void CInvitationMinigame::OnMapEnteredInPlay()
{
    // The widest gear is measured at the start and not saved: measured again
    // over every gear the slots and the pins hold now.
    for (const reference_ptr<CHierarchyObject>* container : {&m_LeftContainer, &m_RightContainer}) {
        std::shared_ptr<CHierarchyObject> slots = container->Get();
        for (int i = 0; slots && i < slots->GetChildCount(); ++i)
            if (auto slot = std::dynamic_pointer_cast<CInvitationPin>(slots->GetChild(i)))
                if (std::shared_ptr<CItem> gear = slot->GetInsertedCItem())
                    m_LargestGearWidth = std::max(m_LargestGearWidth, gear->GetWidth());
    }
    ForEachPin([&](CInvitationPin& pin) {
        if (std::shared_ptr<CItem> gear = pin.GetInsertedCItem())
            m_LargestGearWidth = std::max(m_LargestGearWidth, gear->GetWidth());
    });
}

// ---- placing ----

bool CInvitationMinigame::FitsWithoutOverlap(const CInvitationPin& pin, const CItem& gear) const
{
    const float radius = gear.GetWidth() / 2.0f;
    bool fits = true;
    ForEachPin([&](CInvitationPin& other) {
        if (&other == &pin)
            return;
        float distance = vec2::Distance(pin.GetPosition(), other.GetPosition());
        if (std::shared_ptr<CItem> held = other.GetInsertedCItem())
            distance -= held->GetWidth() / 2.0f - m_Tolerance;
        if (radius > distance)
            fits = false;
    });
    return fits;
}

void CInvitationMinigame::CheckSolved(const CInvitationPin& pin)
{
    bool all = true;
    ForEachPin([&](CInvitationPin& other) {
        if (all && &other != &pin && !other.HoldsValidGear())
            all = false;
    });
    if (all)
        m_Solved = true;
}

// ---- the ending ----

void CInvitationMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    CompleteSkipFlights(false);
    if (!m_Solved)
        return;
    m_TimeSinceSolved += seconds;
    if (!m_RotationStarted) {
        ForEachPin([&](CInvitationPin& pin) { pin.StartRotation(m_RotationTime, m_RotationLength); });
        m_RotationStarted = true;
    }
    if (m_TimeSinceSolved > m_RotationTime)
        FinishMinigame();
}

bool CInvitationMinigame::IsBusy(float& key)
{
    return m_Solved || CBaseMinigame::IsBusy(key);
}

void CInvitationMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    if (!m_Solved)
        return;
    CompleteSkipFlights(true);
    // The pins' closing turn is no mover: it ends here too, and one not yet
    // begun (the board solved in this settle) is begun to end on its angles.
    if (!m_RotationStarted) {
        ForEachPin([&](CInvitationPin& pin) { pin.StartRotation(m_RotationTime, m_RotationLength); });
        m_RotationStarted = true;
    }
    ForEachPin([](CInvitationPin& pin) { pin.EndRotation(); });
    m_Solved = false;
    FinishMinigame();
}

// ---- the skip ----

void CInvitationMinigame::PerformSkip()
{
    // A gear the skip's settle just set solved the board and ended its turn:
    // it is won as it stands.
    bool solved = !m_LeftPins.empty() || !m_RightPins.empty();
    ForEachPin([&](CInvitationPin& pin) { solved = solved && pin.GetValidGear() && pin.HoldsValidGear(); });
    if (solved && m_RotationStarted) {
        FinishMinigame();
        return;
    }
    SetNoInput(true);
    const PinList left = m_LeftPins;
    const PinList right = m_RightPins;
    SkipSide(left, m_LeftContainer.Get());
    SkipSide(right, m_RightContainer.Get());
}

void CInvitationMinigame::SkipSide(const PinList& pins, const std::shared_ptr<CHierarchyObject>& container)
{
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    auto release = [&inventory](const std::shared_ptr<CItem>& gear) {
        if (inventory)
            inventory->OnItemRemoved(gear);
    };

    // 1. Wrong gears off their pins, each let go by the hand at once.
    std::vector<std::shared_ptr<CItem>> taken;
    for (const std::shared_ptr<CInvitationPin>& pin : pins) {
        if (pin->HoldsValidGear()) {
            taken.emplace_back();
            continue;
        }
        std::shared_ptr<CItem> gear = pin->GetInsertedCItem();
        taken.push_back(gear);
        if (gear) {
            pin->UseObject(false);
            // The gear just handed over, so the next box's hand-over is free.
            release(gear);
        }
    }

    // 2. Each required gear flies from wherever it sits to its pin.
    for (const std::shared_ptr<CInvitationPin>& pin : pins) {
        if (pin->HoldsValidGear())
            continue;
        std::shared_ptr<CItem> valid = pin->GetValidGear();
        if (!valid)
            continue;
        if (std::shared_ptr<CHierarchyObject2D> holder = valid->GetOwnerSlot()) {
            if (auto box = std::dynamic_pointer_cast<CLogicObject>(holder))
                box->UseObject(false);
            release(valid);
            valid->SetGlobalPosition(holder->GetGlobalPosition());
        }
        valid->ShowDirect();
        m_SkipFlights.push_back(MoveObjectGlobal(valid, pin->GetGlobalPosition(), m_SkipFlightTime));
        if (auto entry = std::find(taken.begin(), taken.end(), valid); entry != taken.end())
            entry->reset();
    }

    // 3. The other gears taken off go to the free slots of this side, in order.
    if (!container)
        return;
    std::vector<bool> chosen(static_cast<size_t>(container->GetChildCount()), false);
    for (const std::shared_ptr<CItem>& gear : taken) {
        if (!gear)
            continue;
        for (size_t i = 0; i < chosen.size(); ++i) {
            auto slot = std::dynamic_pointer_cast<CInvitationPin>(container->GetChild(static_cast<int>(i)));
            if (chosen[i] || !slot || slot->GetInsertedCItem())
                continue;
            chosen[i] = true;
            gear->ShowDirect();
            m_SkipFlights.push_back(MoveObjectGlobal(gear, slot->GetGlobalPosition(), m_SkipFlightTime));
            break;
        }
    }
}

void CInvitationMinigame::CompleteSkipFlights(bool finishNow)
{
    if (m_SkipFlights.empty())
        return;
    bool running = false;
    for (const std::shared_ptr<CForwarder>& flight : m_SkipFlights) {
        if (!flight)
            continue;
        if (finishNow)
            flight->Finish();
        if (!flight->IsFinished())
            running = true;
    }
    if (running)
        return;
    ForEachPin([](CInvitationPin& pin) {
        if (std::shared_ptr<CItem> valid = pin.GetValidGear())
            valid->Hide();
    });
    m_SkipFlights.clear();
    m_Solved = true;
}

// ---- teardown ----

void CInvitationMinigame::Destroy()
{
    CBaseMinigame::Destroy();
    m_LeftPins.clear();
    m_RightPins.clear();
    m_SkipFlights.clear();
}

} // namespace Kelvo
