// A panel that glides to a target position through a flight action child it
// makes when first sent somewhere. It remembers the position it was last
// sent to, so that relative moves in a row add up.
#pragma once

#include "widgets/Panel.h"

#include <memory>

namespace Kelvo {

class CObjectFlightAction;

class CMovablePanel : public CPanel
{
    KELVO_DECLARE_CLASS(CMovablePanel, CPanel)

public:
    static constexpr const char* kMoverName = "____SLOT_FLIGHT_ACTION";

    CMovablePanel();
    ~CMovablePanel() override;

    void OnLoad() override;

    // The live flight action, else a new child one; empty outside a map.
    std::shared_ptr<CObjectFlightAction> GetMover();
    // Where the panel is going while it moves, else its position.
    vec2 GetTargetPosition() const;
    bool IsMoving() const;
    // Sends the panel at speed (pixels per second) to the target, which with
    // relative is an offset from the last target; empty when no flight
    // action could be had, and then nothing changes.
    std::shared_ptr<CObjectFlightAction> MoveTo(const vec2& target, float speed, bool relative);

private:
    std::shared_ptr<CObjectFlightAction> LiveMover() const;

    vec2 m_FinalPos;
    std::weak_ptr<CObjectFlightAction> m_Mover;
};

} // namespace Kelvo
