// The pieces of the invitation gear puzzle. A pin is an item box in one of
// two roles: in a pin group, owned by the minigame, it takes a gear only
// where it fits beside the other pins' gears and turns at the end; in a
// container, without an owner, it is a plain slot. Either way it lends
// itself its gear's hit map while it holds the gear. The gear is an item
// that, back from a flight, tells its box only that the flight ended.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/Item.h"
#include "game/items/ItemBox.h"

#include <memory>
#include <string>

namespace Kelvo {

class CInvitationMinigame;

class CInvitationPin : public CItemBox
{
    KELVO_DECLARE_CLASS(CInvitationPin, CItemBox)

public:
    // A full turn in radians.
    static constexpr float kFullTurn = 6.2831855f;

    CInvitationPin();
    ~CInvitationPin() override;

    void SetOwnerMinigame(const std::shared_ptr<CInvitationMinigame>& minigame) { m_Owner = minigame; }
    std::shared_ptr<CInvitationMinigame> GetOwnerMinigame() const { return m_Owner; }
    // A slot puts in the gear it holds as its first child.
    void InsertFirstChildItem();
    // Both empty counts as holding it.
    bool HoldsValidGear() const;
    std::shared_ptr<CItem> GetValidGear() const { return m_ValidGear.Get(); }
    void SetValidGear(const std::shared_ptr<CItem>& gear) { m_ValidGear = reference_ptr<CItem>(gear); }
    // The closing turn: the valid gear goes in, input stops, and the pin
    // turns the full turns over the duration, scaled by its gear's width.
    void StartRotation(float duration, float turns);
    // The closing turn jumps to the angle it ends on.
    void EndRotation();
    const std::string& GetOwnHitmapFile() const { return m_OwnHitmapFile; }
    bool IsTurning() const { return m_TurnDuration > 0.0f && m_TurnElapsed < m_TurnDuration; }
    float GetTurnEnd() const { return m_TurnEnd; }

    bool AcceptsItem(const std::shared_ptr<CItem>& item) override;
    bool InsertItem(const std::shared_ptr<CItem>& item) override;
    void OnLoad() override;
    void HandleGrabStart(SGrabGestureEventInfo& info) override;
    void Update(float seconds) override;

private:
    // The turn's angle after the eased share of its way, scaled by the gear's width.
    void TurnTo(float share, const CItem& gear);
    std::shared_ptr<CInvitationMinigame> m_Owner;
    reference_ptr<CItem> m_ValidGear;
    float m_TurnElapsed = 0.0f;
    float m_TurnDuration = 0.0f;
    float m_TurnStart = 0.0f;
    float m_TurnEnd = 0.0f;
    std::string m_OwnHitmapFile;
    bool m_Clockwise = true;
};

class CInvitationGear : public CItem
{
    KELVO_DECLARE_CLASS(CInvitationGear, CItem)

public:
    // Unlike a plain item's, the box is told "ItemFlightEnd" only: it does
    // not report the gear as returned.
    void OnReturnedToMap() override;
};

} // namespace Kelvo
