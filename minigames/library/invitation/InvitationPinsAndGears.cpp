#include "minigames/library/invitation/InvitationPinsAndGears.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ReflectedCall.h"
#include "minigames/library/invitation/InvitationMinigame.h"

namespace Kelvo {

// ---- the pin ----

KELVO_REGISTER_CLASS(CInvitationPin, 0)

bool CInvitationPin::DeclareClass(CClassDeclaration<CInvitationPin>& c)
{
    using C = CInvitationPin;
    c.Field<&C::m_ValidGear>("Valid gear").Describe("Gear required to solve the puzzle");
    c.Field<&C::m_Clockwise>("Rotation direction").Describe("Should it rotate clockwise");
    return true;
}

CInvitationPin::CInvitationPin() = default;

CInvitationPin::~CInvitationPin() = default;

bool CInvitationPin::AcceptsItem(const std::shared_ptr<CItem>& item)
{
    if (!CItemBox::AcceptsItem(item))
        return false;
    if (!m_Owner)
        return true;
    if (!m_Owner->FitsWithoutOverlap(*this, *item))
        return false;
    m_Owner->CheckSolved(*this);
    return true;
}

bool CInvitationPin::InsertItem(const std::shared_ptr<CItem>& item)
{
    if (!CItemBox::InsertItem(item))
        return false;
    SetHitmapFile(item->GetHitmapFile());
    LoadHitmap();
    return true;
}

void CInvitationPin::OnLoad()
{
    CItemBox::OnLoad();
    m_OwnHitmapFile = GetHitmapFile();
}

void CInvitationPin::HandleGrabStart(SGrabGestureEventInfo& info)
{
    if (std::shared_ptr<CItem> gear = GetInsertedCItem())
        if (auto slot = std::dynamic_pointer_cast<CInvitationPin>(gear->GetOwnerSlot())) {
            slot->SetHitmapFile(slot->m_OwnHitmapFile);
            slot->LoadHitmap();
        }
    CItemBox::HandleGrabStart(info);
}

void CInvitationPin::InsertFirstChildItem()
{
    if (GetChildCount() == 0)
        return;
    if (auto item = std::dynamic_pointer_cast<CItem>(GetChild(0)))
        InsertItem(item);
}

bool CInvitationPin::HoldsValidGear() const
{
    return GetInsertedCItem() == m_ValidGear.Get();
}

void CInvitationPin::StartRotation(float duration, float turns)
{
    PlaceItem(m_ValidGear.Get());
    SetNoInput(true);
    m_TurnElapsed = 0.0f;
    m_TurnDuration = duration;
    m_TurnStart = GetRotation();
    m_TurnEnd = m_Clockwise ? m_TurnStart + turns * kFullTurn : m_TurnStart - turns * kFullTurn;
}

void CInvitationPin::Update(float seconds)
{
    CItemBox::Update(seconds);
    if (seconds >= m_TurnDuration)
        return;
    const bool wasTurning = IsTurning();
    m_TurnElapsed += seconds;
    std::shared_ptr<CItem> gear = GetInsertedCItem();
    if (!m_Owner || !gear)
        return;
    // The frame that passes the turn's end puts the pin on it, as a settle
    // does: the last eased step falls short of the full length.
    if (m_TurnElapsed >= m_TurnDuration) {
        if (wasTurning)
            TurnTo(1.0f, *gear);
        return;
    }
    const float d = m_TurnDuration;
    // Eased: slower at both ends, from 0 to the duration.
    const float eased = CatmullRom(-0.02f, 0.0f, d, d + 0.02f, m_TurnElapsed / d);
    TurnTo(eased / d, *gear);
}

void CInvitationPin::TurnTo(float share, const CItem& gear)
{
    const float largest = m_Owner->GetLargestGearWidth();
    // Without a gear measured at the start every gear turns the full length.
    const float widthFactor = largest != 0.0f ? gear.GetWidth() / largest : 1.0f;
    SetRotation(m_TurnStart + share * (m_TurnEnd - m_TurnStart) * widthFactor);
}

// The turn is no mover of the minigame: a save, which ends the animations
// first, would otherwise store the pin half-way round.
void CInvitationPin::EndRotation()
{
    if (!IsTurning())
        return;
    m_TurnElapsed = m_TurnDuration;
    if (std::shared_ptr<CItem> gear = GetInsertedCItem(); gear && m_Owner)
        TurnTo(1.0f, *gear);
}

// ---- the gear ----

KELVO_REGISTER_CLASS(CInvitationGear, 0)

bool CInvitationGear::DeclareClass(CClassDeclaration<CInvitationGear>&)
{
    return true;
}

void CInvitationGear::OnReturnedToMap()
{
    if (GetObjectState() == ITEM_STATE_GONE)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    FireActionList("OnReturnedToMap");
    if (std::shared_ptr<CHierarchyObject2D> owner = GetOwnerObject())
        CallReflectedFunction(*owner, "ItemFlightEnd", LockSelf());
}

} // namespace Kelvo
