#include "minigames/library/collection_a/VendingMachineMinigame.h"

#include "core/base/NumberParsing.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "widgets/Widget.h"

#include <algorithm>

namespace Kelvo {

// ---- the shelf ----

KELVO_REGISTER_CLASS(CVendingMachineShelf, 0)

bool CVendingMachineShelf::DeclareClass(CClassDeclaration<CVendingMachineShelf>& c)
{
    using C = CVendingMachineShelf;
    c.Function("ReceiveCustomValue", &C::ReceiveCustomValue);
    c.Field<&C::m_SavedSlot>("Current Slot").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CVendingMachineShelf::KeepSelection()
{
    std::shared_ptr<CVendingMachineMinigame> owner = m_Owner.lock();
    if (owner && !IsInToolsMap() && (owner->IsActive() || owner->IsFinished()))
        m_SavedSlot = m_CurrentSlot;
}

void CVendingMachineShelf::OnLoad()
{
    CGameObject::OnLoad();
    if (IsInToolsMap())
        return;
    m_Slots.clear();
    m_Pointer.reset();
    for (int i = 0; i < GetChildCount(); ++i) {
        std::shared_ptr<CHierarchyObject> child = GetChild(i);
        if (!child)
            continue;
        if (child->GetName().compare(0, 4, "Slot") == 0) {
            // GetChild does not bound its index.
            if (child->GetChildCount() < 2)
                continue;
            SSlot slot{std::dynamic_pointer_cast<CWidget>(child->GetChild(0)),
                       std::dynamic_pointer_cast<CWidget>(child->GetChild(1))};
            if (slot.normal && slot.highlighted)
                m_Slots.push_back(slot);
        } else if (child->GetName() == "Pointer") {
            m_Pointer = std::dynamic_pointer_cast<CWidget>(child);
        }
    }
    m_Owner.reset();
    for (std::shared_ptr<CHierarchyObject> up = GetParent(); up; up = up->GetParent()) {
        if (auto owner = std::dynamic_pointer_cast<CVendingMachineMinigame>(up)) {
            m_Owner = owner;
            break;
        }
    }
    m_CurrentSlot = static_cast<int>(m_Slots.size() / 2);
    // A saved game goes on with the selection it was left with; the looks
    // were saved showing it.
    if (m_SavedSlot >= 0 && static_cast<size_t>(m_SavedSlot) < m_Slots.size())
        m_CurrentSlot = m_SavedSlot;
    MovePointerTo(static_cast<size_t>(m_CurrentSlot));
    if (std::shared_ptr<CVendingMachineMinigame> owner = m_Owner.lock())
        owner->RegisterShelf(std::dynamic_pointer_cast<CVendingMachineShelf>(GetSelf()));
}

void CVendingMachineShelf::Destroy()
{
    m_Slots.clear();
    m_Pointer.reset();
    CGameObject::Destroy();
}

float CVendingMachineShelf::SlotX(size_t index) const
{
    if (index >= m_Slots.size())
        return 0.0f;
    const SSlot& slot = m_Slots[index];
    if (slot.highlighted)
        return slot.highlighted->GetPosition().x;
    return slot.normal ? slot.normal->GetPosition().x : 0.0f;
}

void CVendingMachineShelf::MovePointerTo(size_t index)
{
    if (!m_Pointer || index >= m_Slots.size())
        return;
    m_Pointer->SetPosition(vec2(SlotX(index), m_Pointer->GetPosition().y));
}

void CVendingMachineShelf::ShowSlotLook(size_t index, bool selected)
{
    const SSlot& slot = m_Slots[index];
    if (selected) {
        slot.highlighted->FadeIn(kFadeSeconds);
        slot.normal->FadeOut(kFadeSeconds);
    } else {
        slot.normal->FadeIn(kFadeSeconds);
        slot.highlighted->FadeOut(kFadeSeconds);
    }
}

void CVendingMachineShelf::SelectSlot(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Slots.size())
        return;
    if (m_CurrentSlot >= 0 && static_cast<size_t>(m_CurrentSlot) < m_Slots.size())
        ShowSlotLook(static_cast<size_t>(m_CurrentSlot), false);
    m_CurrentSlot = index;
    ShowSlotLook(static_cast<size_t>(index), true);
    MovePointerTo(static_cast<size_t>(index));
    KeepSelection();
}

void CVendingMachineShelf::Shift(int step)
{
    if (m_Slots.empty() || step == 0)
        return;
    // Wide arithmetic: the multiples come from the map.
    const long long count = static_cast<long long>(m_Slots.size());
    long long next = (static_cast<long long>(m_CurrentSlot) + 8 * count + step) % count;
    if (next < 0)
        next += count;
    SelectSlot(static_cast<int>(next));
}

void CVendingMachineShelf::ResetSelection()
{
    m_CurrentSlot = static_cast<int>(m_Slots.size() / 2);
    MovePointerTo(static_cast<size_t>(m_CurrentSlot));
    RefreshSlots();
    KeepSelection();
}

void CVendingMachineShelf::RefreshSlots()
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
        ShowSlotLook(i, static_cast<int>(i) == m_CurrentSlot);
}

void CVendingMachineShelf::ReceiveCustomValue(const std::string& value)
{
    std::shared_ptr<CVendingMachineMinigame> owner = m_Owner.lock();
    if (!owner || !owner->IsActive())
        return;
    // Only the buttons' two words slide: any other text would move the
    // neighbours alone and run the code test.
    int step = 0;
    if (value == "left")
        step = -1;
    else if (value == "right")
        step = 1;
    else
        return;
    Shift(step);
    owner->OnShelfMoved(std::dynamic_pointer_cast<CVendingMachineShelf>(GetSelf()), step);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CVendingMachineMinigame, 0)

bool CVendingMachineMinigame::DeclareClass(CClassDeclaration<CVendingMachineMinigame>& c)
{
    using C = CVendingMachineMinigame;
    c.Field<&C::m_Sequence>("Sequence");
    c.Field<&C::m_UpShift>("Up Shift");
    c.Field<&C::m_LowShift>("Low Shift");
    c.EventField("On Slide");
    c.Function("ReceiveCustomValue", &C::ReceiveCustomValue);
    return true;
}

void CVendingMachineMinigame::RegisterShelf(const std::shared_ptr<CVendingMachineShelf>& shelf)
{
    if (shelf)
        m_Shelves.push_back(shelf);
}

void CVendingMachineMinigame::ResetShelves()
{
    for (const auto& weak : m_Shelves)
        if (std::shared_ptr<CVendingMachineShelf> shelf = weak.lock())
            shelf->ResetSelection();
}

void CVendingMachineMinigame::RefreshShelves()
{
    for (const auto& weak : m_Shelves)
        if (std::shared_ptr<CVendingMachineShelf> shelf = weak.lock())
            shelf->RefreshSlots();
}

void CVendingMachineMinigame::ReceiveCustomValue(const std::string& value)
{
    if (value == "reset")
        ResetShelves();
    else if (value == "launch")
        RefreshShelves();
}

std::string CVendingMachineMinigame::GetCode() const
{
    std::string code;
    for (const auto& weak : m_Shelves)
        if (std::shared_ptr<CVendingMachineShelf> shelf = weak.lock())
            code += std::to_string(shelf->GetCurrentSlot());
    return code;
}

void CVendingMachineMinigame::OnShelfMoved(const std::shared_ptr<CVendingMachineShelf>& shelf, int step)
{
    if (!IsActive())
        return;
    const int direction = step < 1 ? -1 : 1;
    auto found = std::find_if(m_Shelves.begin(), m_Shelves.end(),
                              [&shelf](const auto& weak) { return weak.lock() == shelf; });
    if (!shelf || found == m_Shelves.end())
        return;
    const size_t index = static_cast<size_t>(found - m_Shelves.begin());
    if (index > 0)
        if (std::shared_ptr<CVendingMachineShelf> before = m_Shelves[index - 1].lock())
            before->Shift(m_UpShift * direction);
    if (index + 1 < m_Shelves.size())
        if (std::shared_ptr<CVendingMachineShelf> after = m_Shelves[index + 1].lock())
            after->Shift(m_LowShift * direction);
    FireActionList("On Slide");
    if (GetCode() == m_Sequence)
        FinishMinigame();
}

void CVendingMachineMinigame::PerformSkip()
{
    const size_t count = std::min(m_Sequence.size(), m_Shelves.size());
    for (size_t i = 0; i < count; ++i) {
        int slot = 0;
        if (!ParseInt(&m_Sequence[i], 1, slot))
            slot = 0;
        if (std::shared_ptr<CVendingMachineShelf> shelf = m_Shelves[i].lock())
            shelf->SelectSlot(slot);
    }
    FinishMinigame();
}

} // namespace Kelvo
