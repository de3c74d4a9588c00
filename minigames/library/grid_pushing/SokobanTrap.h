// A board object that watches the cells of its "Trap Layout" around itself.
// A cell offered by the board (a movable object or the player came onto it)
// triggers the trap; after the player's move the trap strikes along the line
// towards that cell and hits the first object there that blocks attacks, at
// once or when its particle effect has flown to the victim.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/library/grid_pushing/SokobanObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CParticleEffect2D;
class CSokobanBoard;
class CSokobanCell;
struct SEventCallInfo;

class CSokobanTrap : public CSokobanObject
{
    KELVO_DECLARE_CLASS(CSokobanTrap, CSokobanObject)

public:
    CSokobanTrap();
    ~CSokobanTrap() override;

    int32_t GetObjectType() const override { return SOKOBAN_TRAP; }
    // Also reads the trap's cells.
    void PlaceAtInitialPosition() override;
    // Strikes when triggered (see the file comment).
    virtual void Attack();
    // Effects still flying.
    virtual bool IsAttacking() const { return m_FlightsInAir > 0; }

    // An invalid text leaves the trap without cells.
    void ReloadTrapLayout();
    bool CanReach(SokobanOffset coordinate) const;
    // The same with the board already found (empty: no board).
    bool CanReachOn(SokobanOffset coordinate, const CSokobanBoard* board) const;
    // The first offered cell wins until the trigger ends.
    void Trigger(const std::shared_ptr<CSokobanCell>& cell);
    void ResetTrigger();
    // Reflected: an attack effect's flight ended; the sender is the effect.
    void OnAttactEffectFlightEnd(const SEventCallInfo& call);
    void RaiseScarePlayer();

    bool IsTriggered() const { return m_Triggered; }
    const std::vector<SokobanOffset>& GetTrapOffsets() const { return m_TrapOffsets; }
    std::shared_ptr<CSokobanCell> GetTargetCell() const { return m_TargetCell; }
    void SetTrapLayout(const std::string& text) { m_TrapLayout = text; }

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    // "OnAttacked" on the victim, deactivated unless immune, then the
    // attack's end events.
    void HitVictim();

    std::string m_TrapLayout;
    bool m_Triggered = false;
    std::vector<SokobanOffset> m_TrapOffsets;
    reference_ptr<CParticleEffect2D> m_AttackEffect;
    float m_AttackSpeed = 1.0f;
    int32_t m_FlightsInAir = 0;
    std::shared_ptr<CSokobanCell> m_TargetCell;
    std::shared_ptr<CSokobanObject> m_Victim;
};

} // namespace Kelvo
