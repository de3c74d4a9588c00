// Playing the board's path frame by frame: the turn on the spot, the walk
// along a smooth curve through the cells' centres with a block pushed ahead,
// the step in and back before an attacked cell, then the end of the move
// with the win test, the walk to the final cell and the traps' attacks.
#include "minigames/library/grid_pushing/SokobanBoard.h"

#include "minigames/library/grid_pushing/SokobanCell.h"
#include "minigames/library/grid_pushing/SokobanTrap.h"

#include <cmath>

namespace Kelvo {

namespace {

constexpr float kFullTurn = 6.2831855f;
constexpr float kHalfTurn = 3.1415927f;
constexpr float kThird = 0.33333334f;

SokobanOffset Minus(SokobanOffset a, SokobanOffset b)
{
    return {a.first - b.first, a.second - b.second};
}

} // namespace

float CSokobanBoard::FacingAngle(float dx, float dy)
{
    return std::fmod(std::atan2(dx, -dy), kFullTurn);
}

void CSokobanBoard::RaisePushEvent(const char* name)
{
    if (m_Pushed)
        CSokobanObject::RaiseSokobanEvent(*m_Pushed, name);
    if (m_Player)
        CSokobanObject::RaiseSokobanEvent(*m_Player, name);
}

void CSokobanBoard::BeginPushOf(const std::shared_ptr<CSokobanCell>& cell)
{
    if (m_Pushed || !cell)
        return;
    const std::shared_ptr<CSokobanObject>& occupant = cell->GetOccupant();
    if (occupant && occupant->IsMovable() && occupant->GetObjectType() != SOKOBAN_PLAYER) {
        m_Pushed = occupant;
        RaisePushEvent("OnPushBegin");
    }
}

void CSokobanBoard::ScarePlayerAt(const CSokobanCell& cell)
{
    for (const std::shared_ptr<CSokobanTrap>& trap : GetTraps())
        if (trap->IsActiveOnBoard() && trap->CanReachOn(cell.GetCoordinate(), this)) {
            std::shared_ptr<CSokobanTrap> first = trap;
            first->RaiseScarePlayer();
            break;
        }
}

void CSokobanBoard::StartMove()
{
    if (m_Path.empty() || m_Moving || !m_Player)
        return;
    if (m_Path.size() < 2) {
        m_Path.clear();
        return;
    }
    MoveObjectToCell(m_Player, m_Path.front(), false);
    m_SegmentProgress = 0.0f;
    m_TurnProgress = 0.0f;
    m_SegmentIndex = 0;
    m_Moving = true;
    m_Escaping = false;
    m_Step = Minus(m_Path[1]->GetCoordinate(), m_Path[0]->GetCoordinate());
    m_Turning = m_Step != m_Facing;
    m_FacingAngle = FacingAngle(static_cast<float>(m_Facing.first), static_cast<float>(m_Facing.second));
    CSokobanObject::RaiseSokobanEvent(*m_Player, "OnMoveBegin");
}

void CSokobanBoard::CheckEscape()
{
    const size_t index = static_cast<size_t>(m_SegmentIndex);
    if (m_Escaping || index + 1 >= m_Path.size())
        return;
    const std::shared_ptr<CSokobanCell> current = m_Path[index];
    const std::shared_ptr<CSokobanCell> next = m_Path[index + 1];
    if (!next->IsUnderAttack())
        return;
    bool attacked = true;
    const std::shared_ptr<CSokobanObject> object = next->GetOccupant();
    if (object && object->IsMovable() && object->GetObjectType() != SOKOBAN_PLAYER) {
        const auto [dx, dy] = Minus(next->GetCoordinate(), current->GetCoordinate());
        if (std::shared_ptr<CSokobanCell> beyond = GetNeighbourCell(*next, dx, dy)) {
            // Would the cell still be attacked once the block went on?
            const std::shared_ptr<CSokobanObject> there = beyond->GetOccupant();
            if (there)
                VacateCells(*there);
            VacateCells(*object);
            MoveObjectToCell(object, beyond, true);
            attacked = next->IsUnderAttack();
            VacateCells(*object);
            MoveObjectToCell(object, next, true);
            if (there)
                MoveObjectToCell(there, beyond, false);
        }
    }
    if (attacked) {
        m_Path.resize(index + 2);
        m_Path.push_back(current);
        m_Escaping = true;
    }
}

void CSokobanBoard::UpdateMovement(float seconds)
{
    if (!m_Moving)
        return;
    if (!m_Player || m_Path.size() < 2) {
        FinishMove();
        return;
    }
    float t = seconds;
    if (m_Turning) {
        const float a = t * m_RotationSpeed;
        if (!(a > 0.0f))
            return;
        const float from = FacingAngle(static_cast<float>(m_Facing.first), static_cast<float>(m_Facing.second));
        const float to = FacingAngle(static_cast<float>(m_Step.first), static_cast<float>(m_Step.second));
        const float p = m_TurnProgress + a;
        if (p < 1.0f) {
            // In double: float rounding would leave a half turn a hair short
            // of pi and send it the positive way.
            double d = std::fmod(static_cast<double>(to) - from + kFullTurn, static_cast<double>(kFullTurn));
            // A half turn goes the negative way.
            if (d >= static_cast<double>(kHalfTurn))
                d -= kFullTurn;
            m_TurnProgress = p;
            m_FacingAngle = from + static_cast<float>(d) * p;
            MoveObjectToCoordinate(m_Player, m_Path.front()->GetCoordinate(), false);
            return;
        }
        m_Facing = m_Step;
        m_Turning = false;
        m_TurnProgress = 1.0f;
        m_FacingAngle = to;
        MoveObjectToCoordinate(m_Player, m_Path.front()->GetCoordinate(), false);
        if (!m_Moving)
            return;
        t = (p - 1.0f) / m_RotationSpeed;
    }

    float s = m_WalkSpeed * t;
    if (!(s > 0.0f))
        return;
    while (s > 0.0f && m_Moving && m_Player && static_cast<size_t>(m_SegmentIndex) + 1 < m_Path.size()) {
        const std::shared_ptr<CSokobanCell> current = m_Path[static_cast<size_t>(m_SegmentIndex)];
        CheckEscape();
        const float p = m_SegmentProgress + s;
        if (p >= 1.0f) {
            ++m_SegmentIndex;
            if (static_cast<size_t>(m_SegmentIndex) + 1 == m_Path.size()) {
                // The last cell is reached: the player stands on it even when
                // its last drawn point still lay in the cell before.
                MoveObjectToCell(m_Player, m_Path.back(), false);
                FinishMove();
                return;
            }
            s = p - 1.0f;
            m_SegmentProgress = 0.0f;
            const std::shared_ptr<CSokobanCell> reached = m_Path[static_cast<size_t>(m_SegmentIndex)];
            BeginPushOf(reached);
            if (!m_Moving || !m_Player)
                return;
            m_Step = Minus(reached->GetCoordinate(), current->GetCoordinate());
            vec2 tangent;
            const vec2 point = GetPathPoint(m_SegmentIndex, 0.0f, &tangent);
            m_FacingAngle = FacingAngle(tangent.x, tangent.y);
            MoveObjectToPoint(m_Player, point, false);
            if (m_Pushed) {
                const auto [rx, ry] = reached->GetCoordinate();
                MoveObjectToCoordinate(m_Pushed, {rx + m_Step.first, ry + m_Step.second}, false);
            }
            if (!m_Moving || static_cast<size_t>(m_SegmentIndex) + 1 >= m_Path.size())
                return;
            const SokobanOffset ahead =
                Minus(m_Path[static_cast<size_t>(m_SegmentIndex) + 1]->GetCoordinate(), reached->GetCoordinate());
            if (ahead != m_Step) {
                if (m_Pushed) {
                    RaisePushEvent("OnPushEnd");
                    m_Pushed.reset();
                }
                if (ahead == SokobanOffset(-m_Step.first, -m_Step.second) && m_Escaping) {
                    ScarePlayerAt(*reached);
                    if (m_Player)
                        CSokobanObject::RaiseSokobanEvent(*m_Player, "OnEscape");
                }
            }
            continue;
        }
        m_SegmentProgress = p;
        const std::shared_ptr<CSokobanCell> next = m_Path[static_cast<size_t>(m_SegmentIndex) + 1];
        m_Step = Minus(next->GetCoordinate(), current->GetCoordinate());
        BeginPushOf(next);
        if (!m_Moving || !m_Player)
            return;
        vec2 tangent;
        const vec2 point = GetPathPoint(m_SegmentIndex, p, &tangent);
        tangent = UnitVector(tangent);
        m_FacingAngle = FacingAngle(tangent.x * GetCellWidth(), tangent.y * GetCellHeight());
        MoveObjectToPoint(m_Player, point, false);
        if (m_Pushed) {
            const vec2 from = current->GetBoardPosition();
            MoveObjectToPoint(m_Pushed, from + (next->GetBoardPosition() - from) * (p + 1.0f), false);
        }
        return;
    }
}

vec2 CSokobanBoard::GetPathPoint(int32_t segment, float progress, vec2* tangent) const
{
    if (tangent)
        *tangent = vec2(0.0f, 0.0f);
    const int64_t count = static_cast<int64_t>(m_Path.size());
    if (count < 2 || segment < 0 || segment >= count)
        return vec2(0.0f, 0.0f);
    auto centre = [this](int64_t i) { return m_Path[static_cast<size_t>(i)]->GetBoardPosition(); };
    const vec2 p = centre(segment);
    const vec2 next = segment + 1 < count ? centre(segment + 1) : p + (p - centre(segment - 1));
    const vec2 prev = segment > 0 ? centre(segment - 1) : p - (next - p);
    const vec2 next2 = segment + 2 < count ? centre(segment + 2) : next + (next - p);
    const vec2 m1 = (prev + p) * 0.5f;
    const vec2 m2 = (p + next) * 0.5f;
    const vec2 m3 = (next + next2) * 0.5f;
    vec2 q0, q1, q2, q3;
    float u = 0.0f;
    if (progress < 0.5f) {
        q0 = m1;
        q1 = m1 + (p - prev) * kThird;
        q2 = m2 - (next - p) * kThird;
        q3 = m2;
        u = progress + 0.5f;
    } else {
        q0 = m2;
        q1 = m2 + (next - p) * kThird;
        q2 = m3 - (next2 - next) * kThird;
        q3 = m3;
        u = progress - 0.5f;
    }
    const float v = 1.0f - u;
    if (tangent)
        *tangent = (q1 - q0) * (3.0f * v * v) + (q2 - q1) * (6.0f * v * u) + (q3 - q2) * (3.0f * u * u);
    return q0 * (v * v * v) + q1 * (3.0f * v * v * u) + q2 * (3.0f * v * u * u) + q3 * (u * u * u);
}

void CSokobanBoard::TestSolved()
{
    if (!m_Objects.empty() && !m_Cells.empty())
        m_Solved = IsSolved();
}

void CSokobanBoard::AnnounceSolved()
{
    if (!m_Solved || m_SolvedAnnounced)
        return;
    m_SolvedAnnounced = true;
    CSokobanObject::RaiseSokobanEvent(*this, "OnSolved");
}

void CSokobanBoard::FinishMove()
{
    if (!m_Moving)
        return;
    std::shared_ptr<CSokobanCell> stand;
    if (m_Player) {
        const auto [x, y] = m_Player->GetCoordinate();
        stand = GetCell(x, y);
        MoveObjectToCell(m_Player, stand, false);
    }
    if (m_Pushed && stand) {
        const auto [x, y] = stand->GetCoordinate();
        MoveObjectToCoordinate(m_Pushed, {x + m_Step.first, y + m_Step.second}, false);
    }
    if (m_Path.size() >= 2) {
        m_Facing = Minus(m_Path.back()->GetCoordinate(), m_Path[m_Path.size() - 2]->GetCoordinate());
        m_FacingAngle = FacingAngle(static_cast<float>(m_Facing.first), static_cast<float>(m_Facing.second));
    }
    m_Path.clear();
    if (m_Pushed) {
        RaisePushEvent("OnPushEnd");
        m_Pushed.reset();
    }
    const bool wasDone = m_Skipping || m_Solved;
    if (!m_Solved)
        TestSolved();
    m_Moving = false;
    m_Turning = false;
    m_Escaping = false;

    if ((m_Skipping || m_Solved) && !wasDone && m_Player) {
        for (const std::shared_ptr<CSokobanCell>& cell : m_Cells) {
            if (!cell->IsFinal())
                continue;
            m_SegmentProgress = 0.0f;
            m_TurnProgress = 0.0f;
            m_SegmentIndex = 0;
            const auto [x, y] = m_Player->GetCoordinate();
            if (PlanMove(GetCell(x, y), cell)) {
                // Played from the next frame, without a turn or "OnMoveBegin".
                m_Moving = true;
                return;
            }
            break;
        }
    }
    if (m_Player)
        CSokobanObject::RaiseSokobanEvent(*m_Player, "OnMoveEnd");
    const std::vector<std::shared_ptr<CSokobanTrap>> traps = m_Traps;
    for (const std::shared_ptr<CSokobanTrap>& trap : traps)
        if (trap->IsActiveOnBoard())
            trap->Attack();
    AnnounceSolved();
}

bool CSokobanBoard::IsSolved() const
{
    bool playerTargets = false;
    bool playerOnTarget = false;
    for (const std::shared_ptr<CSokobanCell>& cell : m_Cells) {
        if (cell->IsBlockTarget() && !cell->HoldsObjectOfType(SOKOBAN_BLOCK))
            return false;
        if (cell->IsPlayerTarget()) {
            playerTargets = true;
            playerOnTarget = playerOnTarget || cell->HoldsObjectOfType(SOKOBAN_PLAYER);
        }
    }
    return !playerTargets || playerOnTarget;
}

void CSokobanBoard::Skip()
{
    m_Skipping = true;
    if (!m_Solved)
        TestSolved();
    AnnounceSolved();
}

void CSokobanBoard::Reset()
{
    m_Skipping = false;
    m_Solved = false;
    ResetBoard();
    CSokobanObject::RaiseSokobanEvent(*this, "OnReset");
}

} // namespace Kelvo
