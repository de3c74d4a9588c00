// The inventory bar's strip of slots: the sorted slot list, the hidden
// template slot and the slots grown from it, what lies in the "Slots panel"
// window, and the slides by whole steps with their queue.
#include "game/items/InventoryBase.h"

#include "core/hierarchy/IHierarchy.h"
#include "game/items/SlotBase.h"

#include <algorithm>
#include <string>

namespace Kelvo {

namespace {

constexpr const char* kRefSlotName = "__INV_REF_SLOT__";
constexpr const char* kCreatedSlotPrefix = "__INV_SLOT_";
// Where the template slot waits, out of every view.
constexpr vec2 kRefSlotPlace{10000.0f, 10000.0f};

} // namespace

std::shared_ptr<CSlotBase> CInventoryBase::GetRefSlot() const
{
    return m_RefSlot.Get();
}

void CInventoryBase::AddSlot(const std::shared_ptr<CSlotBase>& slot)
{
    if (!slot || slot == m_RefSlot.Get())
        return;
    m_Slots.push_back(slot);
    m_SlotsUnsorted = true;
}

void CInventoryBase::RemoveSlot(const std::shared_ptr<CSlotBase>& slot)
{
    auto found = std::find(m_Slots.begin(), m_Slots.end(), slot);
    if (found != m_Slots.end())
        m_Slots.erase(found);
}

int CInventoryBase::IndexOfSlot(const std::shared_ptr<CSlotBase>& slot) const
{
    auto found = std::find(m_Slots.begin(), m_Slots.end(), slot);
    return found == m_Slots.end() ? -1 : static_cast<int>(found - m_Slots.begin());
}

void CInventoryBase::SortSlots()
{
    if (!m_SlotsUnsorted)
        return;
    std::stable_sort(m_Slots.begin(), m_Slots.end(),
                     [](const std::shared_ptr<CSlotBase>& left, const std::shared_ptr<CSlotBase>& right) {
                         return left->GetTargetPosition().x < right->GetTargetPosition().x;
                     });
    m_SlotsUnsorted = false;
}

void CInventoryBase::SetUpSlotStrip()
{
    // Set up once: a loaded game keeps its template and its grown slots.
    if (!m_RefSlot.IsNull() || m_Slots.empty())
        return;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return;
    const std::shared_ptr<CSlotBase> first = m_Slots.front();
    m_SlotsOffset = m_Slots.size() == 1 ? vec2(first->GetWidth(), 0.0f)
                                        : m_Slots[1]->GetPosition() - first->GetPosition();
    m_RefSlot = reference_ptr<CSlotBase>(
        std::dynamic_pointer_cast<CSlotBase>(map->CloneObjectArgs(first, first->GetParent())));
    std::shared_ptr<CSlotBase> ref = m_RefSlot.Get();
    if (!ref)
        return;
    ref->SetName(kRefSlotName);
    // The slots grown from it start empty, whatever the first one held.
    ref->ForgetContent();
    ref->SetPosition(kRefSlotPlace);
    while (ref->MoveUpInParent()) {
    }
    RemoveSlot(ref);
    // A copy that cannot be made ends the growth rather than trying forever.
    while (m_Slots.size() < kMinimumSlots && CreateSlot()) {
    }
}

void CInventoryBase::ReorderSlots(std::vector<std::shared_ptr<CSlotBase>> slots, bool unsorted)
{
    m_Slots = std::move(slots);
    m_SlotsUnsorted = unsorted;
}

std::shared_ptr<CSlotBase> CInventoryBase::CreateSlot()
{
    std::shared_ptr<CSlotBase> ref = m_RefSlot.Get();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!ref || !map)
        return {};
    const vec2 position = m_Slots.empty() ? vec2() : m_Slots.back()->GetPosition() + m_SlotsOffset;
    auto slot = std::dynamic_pointer_cast<CSlotBase>(map->CloneObjectArgs(ref, ref->GetParent()));
    if (!slot)
        return {};
    slot->SetPosition(position);
    // The copy joined the list as it was attached.
    slot->SetName(kCreatedSlotPrefix + std::to_string(m_Slots.size()) + "_");
    return slot;
}

bool CInventoryBase::IsSlotInView(const std::shared_ptr<CSlotBase>& slot, bool whole)
{
    std::shared_ptr<CPanel> panel = m_SlotsPanel.Get();
    if (!panel || !slot)
        return true;
    return panel->Overlaps(slot, whole);
}

void CInventoryBase::UpdateSlotVisibility(bool whole)
{
    // Showing and hiding raise events, whose actions may change the list.
    for (const auto& slot : std::vector(m_Slots)) {
        const bool inView = IsSlotInView(slot, whole);
        const bool visible = slot->IsVisibleInTree();
        if (inView && !visible)
            slot->ShowDirect();
        else if (!inView && visible)
            slot->Hide();
    }
}

std::shared_ptr<CSlotBase> CInventoryBase::GetLastOccupiedSlot()
{
    for (auto slot = m_Slots.rbegin(); slot != m_Slots.rend(); ++slot)
        if ((*slot)->HasItem())
            return *slot;
    return {};
}

std::shared_ptr<CSlotBase> CInventoryBase::GetLastFreeSlot()
{
    for (auto slot = m_Slots.rbegin(); slot != m_Slots.rend(); ++slot)
        if (!(*slot)->HasItem())
            return *slot;
    return {};
}

std::shared_ptr<CSlotBase> CInventoryBase::GetLastSlotInView(bool whole)
{
    SortSlots();
    for (auto slot = m_Slots.rbegin(); slot != m_Slots.rend(); ++slot)
        if (IsSlotInView(*slot, whole))
            return *slot;
    return {};
}

bool CInventoryBase::AreSlotsMoving() const
{
    return std::any_of(m_Slots.begin(), m_Slots.end(),
                       [](const std::shared_ptr<CSlotBase>& slot) { return slot->IsMoving(); });
}

bool CInventoryBase::CanSlideForward()
{
    std::shared_ptr<CPanel> panel = m_SlotsPanel.Get();
    if (!panel || m_Slots.empty() || AreSlotsMoving())
        return false;
    // Empty slots beyond the last occupied one are not brought into view.
    std::shared_ptr<CSlotBase> occupied = GetLastOccupiedSlot();
    return occupied && occupied->GetPosition().x + occupied->GetWidth() / 2.0f >= panel->GetWidth();
}

bool CInventoryBase::CanSlideBackward()
{
    if (!m_SlotsPanel.Get() || m_Slots.empty() || AreSlotsMoving())
        return false;
    const std::shared_ptr<CSlotBase>& first = m_Slots.front();
    return first->GetPosition().x - first->GetWidth() / 2.0f < 0.0f;
}

void CInventoryBase::PlaceSlots(unsigned first, unsigned last, int steps, float direction)
{
    const std::vector<std::shared_ptr<CSlotBase>> slots = m_Slots;
    if (slots.empty())
        return;
    last = std::min<unsigned>(last, static_cast<unsigned>(slots.size() - 1));
    // n steps go n times as far n times as fast: every slide takes the same time.
    const vec2 offset{direction * static_cast<float>(steps) * m_SlotsDistance, 0.0f};
    const float speed = static_cast<float>(steps) * m_SlotsSlideSpeed;
    for (unsigned i = first; i <= last; ++i)
        slots[i]->MoveTo(offset, speed, true);
}

void CInventoryBase::PlaceSlotsForward(unsigned first, unsigned last, int steps)
{
    PlaceSlots(first, last, steps, -1.0f);
}

void CInventoryBase::PlaceSlotsBackward(unsigned first, unsigned last, int steps)
{
    PlaceSlots(first, last, steps, 1.0f);
}

void CInventoryBase::Slide(int request)
{
    if (AreSlotsMoving()) {
        if (m_SlideQueue.size() < kSlideQueueLimit)
            m_SlideQueue.push_back(request);
        return;
    }
    const bool forward = request <= 0;
    if (!(forward ? CanSlideForward() : CanSlideBackward()))
        return;
    TimedOpen();
    const unsigned last = static_cast<unsigned>(m_Slots.size() - 1);
    if (forward)
        PlaceSlotsForward(0, last, 1);
    else
        PlaceSlotsBackward(0, last, 1);
}

void CInventoryBase::SlideForward()
{
    Slide(-1);
}

void CInventoryBase::SlideBackward()
{
    Slide(1);
}

void CInventoryBase::ProcessSlideQueue()
{
    if (m_SlideQueue.empty())
        return;
    const int request = m_SlideQueue.front();
    m_SlideQueue.pop_front();
    if (request <= 0)
        SlideForward();
    else
        SlideBackward();
}

void CInventoryBase::ScrollToSlot(const std::shared_ptr<CSlotBase>& slot, float hold)
{
    TimedOpen();
    SortSlots();
    const int index = IndexOfSlot(slot);
    if (index < 0)
        return;
    m_ScrollHold = hold;
    if (IsSlotInView(slot, true))
        return;
    const unsigned last = static_cast<unsigned>(m_Slots.size() - 1);
    // The nearest slot in view before it: slide left by the distance in slots.
    for (int i = index - 1; i >= 0; --i) {
        if (IsSlotInView(m_Slots[static_cast<size_t>(i)], true)) {
            PlaceSlotsForward(0, last, index - i);
            return;
        }
    }
    for (size_t j = static_cast<size_t>(index) + 1; j < m_Slots.size(); ++j) {
        if (IsSlotInView(m_Slots[j], true)) {
            PlaceSlotsBackward(0, last, static_cast<int>(j) - index);
            return;
        }
    }
}

} // namespace Kelvo
