#include "minigames/library/grid_pushing/SokobanTrap.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/EventCallInfo.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/library/grid_pushing/SokobanBoard.h"
#include "minigames/library/grid_pushing/SokobanCell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSokobanTrap, 0)

bool CSokobanTrap::DeclareClass(CClassDeclaration<CSokobanTrap>& c)
{
    using C = CSokobanTrap;
    c.Field<&C::m_TrapLayout>("Trap Layout").Describe("Layout of the trap.");
    c.Field<&C::m_AttackEffect>("Attack Particle Effect").Describe("Particle effect played while attacking.");
    c.Field<&C::m_AttackSpeed>("Attack Speed").Describe("Speed of attack in cells/s.");
    for (const char* name : {"OnTriggerBegin", "OnTriggerEnd", "OnAttackBegin", "OnAttackEnd", "OnScarePlayer"}) {
        c.EventField(name);
        c.Trigger(name);
    }
    c.Function("OnAttactEffectFlightEnd", &C::OnAttactEffectFlightEnd);
    return true;
}

CSokobanTrap::CSokobanTrap() : m_TrapLayout(kDefaultSokobanTrapLayout) {}

CSokobanTrap::~CSokobanTrap() = default;

void CSokobanTrap::PlaceAtInitialPosition()
{
    CSokobanObject::PlaceAtInitialPosition();
    ReloadTrapLayout();
}

void CSokobanTrap::ReloadTrapLayout()
{
    if (!ParseSokobanTrapLayout(m_TrapLayout, m_TrapOffsets))
        m_TrapOffsets.clear();
    RefreshBoard();
}

void CSokobanTrap::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CSokobanObject::OnPropertyChanged(field);
    if (IsField<&CSokobanTrap::m_TrapLayout>(field))
        ReloadTrapLayout();
}

bool CSokobanTrap::CanReach(SokobanOffset coordinate) const
{
    return CanReachOn(coordinate, GetBoard().get());
}

bool CSokobanTrap::CanReachOn(SokobanOffset coordinate, const CSokobanBoard* board) const
{
    const auto [x, y] = GetCoordinate();
    const int64_t dx = static_cast<int64_t>(coordinate.first) - x;
    const int64_t dy = static_cast<int64_t>(coordinate.second) - y;
    auto listed = [dx, dy](const std::vector<SokobanOffset>& offsets) {
        return std::any_of(offsets.begin(), offsets.end(),
                           [dx, dy](const SokobanOffset& o) { return o.first == dx && o.second == dy; });
    };
    if (listed(GetShape()) || !listed(m_TrapOffsets))
        return false;
    if (!board || (dx != 0) == (dy != 0))
        return true;
    // Along the row or column the cells between may hold a blocker.
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    const int64_t sx = dx / n;
    const int64_t sy = dy / n;
    for (int64_t k = 1; k < n; ++k) {
        std::shared_ptr<CSokobanCell> cell = board->GetCell(x + k * sx, y + k * sy);
        if (cell && cell->GetOccupant() && cell->GetOccupant()->IsBlocker())
            return false;
    }
    return true;
}

void CSokobanTrap::Trigger(const std::shared_ptr<CSokobanCell>& cell)
{
    if (m_Triggered || !cell)
        return;
    if (cell->GetOccupant() && !cell->GetOccupant()->IsMovable())
        return;
    m_Triggered = true;
    m_TargetCell = cell;
    RaiseSokobanEvent(*this, "OnTriggerBegin");
}

void CSokobanTrap::ResetTrigger()
{
    if (!m_Triggered)
        return;
    m_Triggered = false;
    m_TargetCell.reset();
    RaiseSokobanEvent(*this, "OnTriggerEnd");
}

void CSokobanTrap::RaiseScarePlayer()
{
    RaiseSokobanEvent(*this, "OnScarePlayer");
}

void CSokobanTrap::HitVictim()
{
    if (std::shared_ptr<CSokobanObject> victim = std::move(m_Victim)) {
        victim->RaiseAttacked();
        if (!victim->IsImmune())
            victim->Deactivate();
    }
    RaiseSokobanEvent(*this, "OnAttackEnd");
    ResetTrigger();
}

void CSokobanTrap::Attack()
{
    if (!m_Triggered)
        return;
    std::shared_ptr<CSokobanBoard> board = GetBoard();
    std::shared_ptr<CSokobanCell> target = m_TargetCell;
    const auto [x, y] = GetCoordinate();
    std::shared_ptr<CSokobanCell> own = board ? board->GetCell(x, y) : nullptr;
    if (!own || !target) {
        ResetTrigger();
        return;
    }
    const auto [tx, ty] = target->GetCoordinate();
    const int64_t dx = static_cast<int64_t>(tx) - x;
    const int64_t dy = static_cast<int64_t>(ty) - y;
    const int64_t m = std::llabs(dx) + std::llabs(dy);
    const int64_t sx = m != 0 ? dx / m : 0;
    const int64_t sy = m != 0 ? dy / m : 0;

    // The first blocker on the line from the trap through the target; a
    // target off the row and column gives no step, and only the trap's own
    // cell is looked at.
    std::shared_ptr<CSokobanObject> victim;
    int64_t steps = 0;
    if (sx == 0 && sy == 0) {
        const std::shared_ptr<CSokobanObject>& occupant = own->GetOccupant();
        if (occupant && occupant->IsBlocker())
            victim = occupant;
    } else {
        for (int64_t k = 1;; ++k) {
            std::shared_ptr<CSokobanCell> cell = board->GetCell(x + k * sx, y + k * sy);
            if (!cell)
                break;
            if (cell->GetOccupant() && cell->GetOccupant()->IsBlocker()) {
                victim = cell->GetOccupant();
                steps = k;
                break;
            }
        }
    }
    if (!victim || !target->GetOccupant() || victim.get() == this) {
        ResetTrigger();
        return;
    }
    m_Victim = victim;
    RaiseSokobanEvent(*this, "OnAttackBegin");
    ++m_FlightsInAir;

    std::shared_ptr<CParticleEffect2D> copy;
    if (steps > 0 && m_AttackSpeed > 0.0f)
        copy = CreateParticleEffect2D(GetSelf(), m_AttackEffect.Get());
    if (copy) {
        const vec2 u = CSokobanBoard::UnitVector(target->GetBoardPosition() - GetBoardPosition());
        const float w = board->GetCellWidth();
        const float h = board->GetCellHeight();
        const float k = static_cast<float>(steps);
        const float speed = (std::fabs(k * static_cast<float>(sx)) * w + std::fabs(k * static_cast<float>(sy)) * h) *
                            m_AttackSpeed / k;
        const vec2 end = u * std::fabs(u.x * w + u.y * h) * k;
        if (auto definition = copy->GetTypeInfo()->FindTriggerDef("OnFlightFinished"))
            copy->ConnectTriggerOnceByDef(definition, GetSelf(), "OnAttactEffectFlightEnd");
        copy->Play();
        if (copy->StartFlight(vec2(0.0f, 0.0f), end, speed, false, 1))
            return;
    }
    // No effect, no copy or a flight that cannot start: the hit comes now.
    --m_FlightsInAir;
    if (m_FlightsInAir == 0)
        HitVictim();
}

void CSokobanTrap::OnAttactEffectFlightEnd(const SEventCallInfo& call)
{
    if (m_FlightsInAir <= 0)
        return;
    --m_FlightsInAir;
    if (auto effect = std::dynamic_pointer_cast<CParticleEffect2D>(call.m_Sender)) {
        effect->SetDestroyOnStop(true);
        effect->StopEmitters();
    }
    if (m_FlightsInAir == 0)
        HitVictim();
}

} // namespace Kelvo
