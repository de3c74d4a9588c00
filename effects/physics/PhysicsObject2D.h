// A panel moved by one physics body: each update runs one fixed step of
// 1/60 s of the body, whatever the elapsed time, so the simulation counts
// frames. Minigame pieces derive from it, kick it with one-step forces and
// pull it with lasting ones.
#pragma once

#include "logic/actions/EffectTargets.h"
#include "widgets/Panel.h"

#include <memory>

namespace Kelvo {

class CPhysicsBody2D;
class CSpringJoint2D;

class CPhysicsObject2D : public CPanel, public IForceReceiver
{
    KELVO_DECLARE_CLASS(CPhysicsObject2D, CPanel)

public:
    static constexpr float kStep = 0.016666668f;
    static constexpr float kRate = 60.0f;

    virtual void SetBody(const std::shared_ptr<CPhysicsBody2D>& body);
    // The operations below pass on to the body; nothing without one.
    virtual void AddJoint(const std::shared_ptr<CSpringJoint2D>& joint);
    // A kick for the next step.
    void AddForce(const vec2& force) override;
    // A force for every later step, such as gravity.
    virtual void AddImpulse(const vec2& impulse);

    void Update(float seconds) override;
    void OnLoad() override;
    // Wakes the body; the final move to the drop point does not happen, the
    // body takes over from where the last drag update left the panel.
    void HandleDragEnd(SDragGestureEventInfo& info) override;

    // The first object listed under "PhysicsBody" becomes the body link.
    void FindPhysicsBody();
    std::shared_ptr<CPhysicsBody2D> GetBody() const { return m_Body.lock(); }

protected:
    // Derived pieces that make their own body set it here.
    std::weak_ptr<CPhysicsBody2D> m_Body;
};

} // namespace Kelvo
