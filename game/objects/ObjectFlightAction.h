// Moves one 2D object in a straight line at a constant speed to a point or to
// another object (followed while it moves), after an optional delay, and
// raises "OnFinished" on arrival. Started by code; it can remove itself from
// its map when it finishes.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Reference.h"

namespace Kelvo {

class CObjectFlightAction : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CObjectFlightAction, CHierarchyObject)

public:
    CObjectFlightAction();
    ~CObjectFlightAction() override;

    // True while flying.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;

    // Ends the flight where the target is, without the event.
    virtual void Stop();
    // Removes the action from its map.
    virtual void KillSelf();
    // False does nothing; true starts from the target's current position with
    // the full delay, when the target resolves.
    virtual void StartFlight(bool start);
    virtual void Start();
    // The setters only store: a running flight sees them on its next frame.
    virtual void SetTargetObject(const base_reference_ptr& target);
    virtual void SetDestinationObject(const std::shared_ptr<CHierarchyObject2D>& destination);
    virtual void SetDestinationPos(const vec2& position);
    virtual void SetDestroyOnFinish(bool destroy);
    virtual void SetDestinationShift(const vec2& shift);
    virtual void SetFlightSpeed(float speed);
    virtual void SetAbsoluteMode(bool absolute);

    // Places the target on the destination, raises "OnFinished" and, with
    // "Destroy on finish", removes the action; nothing unless flying.
    void Finish();
    // Copies the destination object's position, when it resolves.
    void ResolveDestination();

    bool IsFlying() const { return m_Flying; }
    const vec2& GetSavedPos() const { return m_SavedPos; }
    const vec2& GetDestinationPos() const { return m_DestinationPos; }

private:
    vec2 PositionOf(CHierarchyObject2D& object) const;
    void Place(CHierarchyObject2D& target, const vec2& position) const;

    reference_ptr<CHierarchyObject2D> m_TargetObject;
    reference_ptr<CHierarchyObject2D> m_DestinationObject;
    vec2 m_DestinationPos{0.0f, 0.0f};
    vec2 m_DestinationShift{0.0f, 0.0f};
    bool m_DestroyOnFinish = false;
    float m_FlightSpeed = 100.0f;
    float m_Delay = 0.0f;
    bool m_AbsoluteMode = true;
    bool m_Flying = false;
    vec2 m_SavedPos{0.0f, 0.0f};
    float m_RemainingDelay = 0.0f;
};

} // namespace Kelvo
