// The maze's play: arrows laid and turned by clicks, and the walk that the
// GO button starts, one cell per finished step.
#include "minigames/library/maze/MazeMinigame.h"

#include "core/hierarchy/IHierarchy.h"
#include "widgets/Widget.h"

#include <array>

namespace Kelvo {

namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr std::array<vec2, 4> kDirectionVectors = {vec2(1.0f, 0.0f), vec2(0.0f, 1.0f), vec2(-1.0f, 0.0f),
                                                   vec2(0.0f, -1.0f)};

const vec2& DirectionVector(int32_t direction)
{
    return kDirectionVectors[static_cast<size_t>(direction & 3)];
}

} // namespace

void CMazeMinigame::BoardPressed(vec2 point)
{
    if (!IsActive() || m_WalkState != WALK_IDLE)
        return;
    const vec2 local = GlobalToLocal(point, true);
    const vec2 size = GetCellSize();
    // Left of or above the board is outside too, not column or row 0.
    const float column = local.x / size.x;
    const float row = local.y / size.y;
    if (!(column >= 0.0f && column < static_cast<float>(GetColumnCount())) ||
        !(row >= 0.0f && row < static_cast<float>(GetRowCount())))
        return;
    ClickCell(GetCell(static_cast<int64_t>(column), static_cast<int64_t>(row)));
}

void CMazeMinigame::ClickCell(const std::shared_ptr<CMazeBlock>& cell)
{
    std::shared_ptr<CWidget> pattern = m_ArrowPattern.Get();
    if (!cell || !pattern || cell->m_Wall || cell->m_Exit)
        return;
    std::shared_ptr<CWidget> arrow = cell->m_ArrowObject.lock();
    if (arrow) {
        PlaySoundByName(m_ArrowRotatedSound);
    } else {
        arrow = SpawnPatternCopy(pattern, cell->m_Column, cell->m_Row);
        if (!arrow)
            return;
        cell->m_ArrowObject = arrow;
        cell->m_ArrowDirection = 0;
        PlaySoundByName(m_ArrowPlacedSound);
    }
    for (int turns = 0; turns < 4; ++turns) {
        arrow->RotateBy(kQuarterTurn);
        cell->m_ArrowDirection = (cell->m_ArrowDirection + 1) % 4;
        const vec2& step = DirectionVector(cell->m_ArrowDirection);
        std::shared_ptr<CMazeBlock> neighbour =
            GetCell(cell->m_Column + static_cast<int64_t>(step.x), cell->m_Row + static_cast<int64_t>(step.y));
        if (neighbour && !neighbour->m_Wall)
            break;
    }
    NameCopy(arrow, false, *cell);
}

void CMazeMinigame::GoButtonPressed()
{
    // Without a start cell there is nobody to send.
    if (!IsActive() || m_WalkState != WALK_IDLE || !m_CurrentCell)
        return;
    m_WalkState = WALK_FORWARD;
    m_Direction = vec2(1.0f, 0.0f);
    m_KeysCollected = 0;
    FireActionList("OnCharacterStartMove");
}

void CMazeMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (!IsActive() || IsFinished())
        return;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        return;
    if (m_WalkState == WALK_FORWARD)
        StepForward();
    else if (m_WalkState == WALK_RETURNING)
        StepBack();
}

bool CMazeMinigame::IsWalking()
{
    return m_WalkState != WALK_IDLE && IsActive() && !IsFinished() && m_Character.Get() && !InEditorMap();
}

bool CMazeMinigame::IsBusy(float& key)
{
    // Between two steps, and at the turn back, no mover runs: the walk is still under way.
    if (IsWalking()) {
        key = 0.0f;
        return true;
    }
    return CBaseMinigame::IsBusy(key);
}

void CMazeMinigame::FinishAnimations()
{
    // Each step takes a cell; a walk takes every arrow it passes, so it ends
    // well within these.
    const int steps = 8 * (GetRowCount() * GetColumnCount() + 1);
    for (int step = 0; step < steps && IsWalking(); ++step) {
        // The step under way ends where it leads, and the next one starts.
        CBaseMinigame::FinishAnimations();
        if (m_WalkState == WALK_FORWARD)
            StepForward();
        else
            StepBack();
    }
    CBaseMinigame::FinishAnimations();
}

void CMazeMinigame::PerformSkip()
{
    // An entry of a finished board shows every key taken: the skip shows
    // them so at once, not only after the next entry.
    SpawnKeys(true);
    CBaseMinigame::PerformSkip();
}

void CMazeMinigame::GetArrowDirection(const CMazeBlock& cell, vec2& direction)
{
    if (!cell.m_ArrowObject.expired())
        direction = DirectionVector(cell.m_ArrowDirection);
}

void CMazeMinigame::TakeCurrentArrow()
{
    if (m_CurrentCell)
        GetArrowDirection(*m_CurrentCell, m_Direction);
}

void CMazeMinigame::StepForward()
{
    if (!m_Mover.expired())
        return;
    std::shared_ptr<CWidget> character = m_Character.Get();
    if (!character || !m_CurrentCell)
        return;
    if (m_CurrentCell->m_Exit) {
        ArriveAtExit();
        return;
    }
    TakeCurrentArrow();
    RemoveArrow(*m_CurrentCell, true);
    CollectKey(*m_CurrentCell);
    std::shared_ptr<CMazeBlock> next = GetCellAhead();
    if (!next || next->m_Wall) {
        m_WalkState = WALK_RETURNING;
        FireActionList("OnCharacterReturn");
        PlaySoundByName(m_BadMoveSound);
        return;
    }
    m_Mover = MoveObject(character, GetCellCentre(next->m_Column, next->m_Row), m_MoveTime);
    m_CurrentCell = next;
    m_Path.push_back(m_Direction);
    RaiseMoveEvent();
}

void CMazeMinigame::ArriveAtExit()
{
    if (m_KeysCollected < CountKeys()) {
        m_WalkState = WALK_RETURNING;
        FireActionList("OnCharacterReturn");
        return;
    }
    m_WalkState = WALK_IDLE;
    FinishMinigame();
}

void CMazeMinigame::StepBack()
{
    if (!m_Mover.expired())
        return;
    if (m_Path.empty()) {
        EndReturn();
        return;
    }
    std::shared_ptr<CWidget> character = m_Character.Get();
    if (!character)
        return;
    m_Direction = m_Path.back() * -1.0f;
    std::shared_ptr<CMazeBlock> next = GetCellAhead();
    if (!next) {
        EndReturn();
        return;
    }
    m_Mover = MoveObject(character, GetCellCentre(next->m_Column, next->m_Row), m_MoveTime * 0.5f);
    m_CurrentCell = next;
    m_Path.pop_back();
    RaiseMoveEvent();
}

void CMazeMinigame::EndReturn()
{
    RemoveAllArrows();
    SpawnKeys();
    m_WalkState = WALK_IDLE;
    FireActionList("OnCharacterStop");
}

void CMazeMinigame::RaiseMoveEvent()
{
    static constexpr std::array<const char*, 4> kMoveEvents = {"OnCharacterMoveRight", "OnCharacterMoveDown",
                                                               "OnCharacterMoveLeft", "OnCharacterMoveUp"};
    for (size_t i = 0; i < kDirectionVectors.size(); ++i)
        if (m_Direction == kDirectionVectors[i]) {
            FireActionList(kMoveEvents[i]);
            return;
        }
}

void CMazeMinigame::RemoveArrow(CMazeBlock& cell, bool withSound)
{
    std::shared_ptr<CWidget> arrow = cell.m_ArrowObject.lock();
    cell.m_ArrowObject.reset();
    if (!arrow)
        return;
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        map->RemoveObject(arrow);
    PlayCellParticle(m_ArrowCollectedParticle, cell.m_Column, cell.m_Row);
    if (withSound)
        PlaySoundByName(m_ArrowCollectedSound);
}

void CMazeMinigame::RemoveAllArrows()
{
    ForEachCell([&](CMazeBlock& cell) { RemoveArrow(cell, false); });
}

void CMazeMinigame::CollectKey(CMazeBlock& cell)
{
    std::shared_ptr<CWidget> key = cell.m_KeyObject.lock();
    // A key still fading out was counted when it was picked up: passing it
    // again within the fade must not count it twice.
    if (!key || !key->IsVisibleInTree() || cell.m_KeyTaken)
        return;
    key->FadeOut(kKeyFadeSeconds);
    cell.m_KeyTaken = true;
    ++m_KeysCollected;
    PlayCellParticle(m_KeyCollectedParticle, cell.m_Column, cell.m_Row);
    PlaySoundByName(m_KeyCollectedSound);
}

} // namespace Kelvo
