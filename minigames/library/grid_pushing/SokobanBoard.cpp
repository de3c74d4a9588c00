#include "minigames/library/grid_pushing/SokobanBoard.h"

#include "core/base/MathUtils.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/DebugShapes.h"
#include "minigames/library/grid_pushing/SokobanCell.h"
#include "minigames/library/grid_pushing/SokobanTrap.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSokobanBoard, 0)

namespace {

// Finishing a move: steps of a frame, so that every cell of the way is met
// as the frames meet it (a leap over a whole cell would skip the push that
// begins on it), and a bound of ten minutes of them.
constexpr float kFinishStep = 1.0f / 60.0f;
constexpr int kFinishPasses = 60 * 600;

} // namespace

bool CSokobanBoard::DeclareClass(CClassDeclaration<CSokobanBoard>& c)
{
    using C = CSokobanBoard;
    c.Field<&C::m_Layout>("Board Layout").Describe("Layout of the board.");
    c.Field<&C::m_WalkSpeed>("Walk Speed").Describe("Speed of walking (blocks per second).");
    c.Field<&C::m_RotationSpeed>("Rotation Speed").Describe("Speed of rotating (full rotations per second).");
    c.Field<&C::m_SavedArrangement>("Saved Arrangement").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedFacing>("Saved Facing").Flags(FIELD_FLAG_MARKED);
    for (const char* name : {"OnReset", "OnSolved"}) {
        c.EventField(name);
        c.Trigger(name);
    }
    c.Function("Skip", &C::Skip);
    c.Function("Reset", &C::Reset);
    return true;
}

CSokobanBoard::CSokobanBoard() : m_Layout(kDefaultSokobanBoardLayout) {}

CSokobanBoard::~CSokobanBoard() = default;

// ---- grid ----

void CSokobanBoard::RebuildCellIndex() const
{
    m_CellIndex.assign(static_cast<size_t>(m_Rows) * static_cast<size_t>(m_Columns), -1);
    for (size_t i = m_Cells.size(); i-- > 0;) {
        const auto [c, r] = m_Cells[i]->GetCoordinate();
        if (c >= 0 && c < m_Columns && r >= 0 && r < m_Rows)
            m_CellIndex[static_cast<size_t>(r) * static_cast<size_t>(m_Columns) + static_cast<size_t>(c)] =
                static_cast<int32_t>(i);
    }
    m_CellIndexValid = true;
}

std::shared_ptr<CSokobanCell> CSokobanBoard::GetCell(int64_t column, int64_t row) const
{
    if (column < 0 || column >= m_Columns || row < 0 || row >= m_Rows)
        return {};
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(m_Columns) + static_cast<size_t>(column);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_CellIndexValid || m_CellIndex.size() != static_cast<size_t>(m_Rows) * static_cast<size_t>(m_Columns))
            RebuildCellIndex();
        const int32_t index = m_CellIndex[at];
        if (index < 0)
            return {};
        if (static_cast<size_t>(index) >= m_Cells.size()) {
            m_CellIndexValid = false;
            continue;
        }
        const std::shared_ptr<CSokobanCell>& cell = m_Cells[static_cast<size_t>(index)];
        if (cell->GetCoordinate() == SokobanOffset(static_cast<int32_t>(column), static_cast<int32_t>(row)))
            return cell;
        // A cell moved since the index was made.
        m_CellIndexValid = false;
    }
    return {};
}

std::shared_ptr<CSokobanCell> CSokobanBoard::GetNeighbourCell(const CSokobanObject& object, int64_t dx,
                                                              int64_t dy) const
{
    const auto [x, y] = object.GetCoordinate();
    return GetCell(x + dx, y + dy);
}

std::shared_ptr<CSokobanCell> CSokobanBoard::GetCellAtPoint(const vec2& point) const
{
    const auto [column, row] = PointToGrid(point);
    return GetCell(column, row);
}

vec2 CSokobanBoard::UnitVector(const vec2& vector)
{
    const float length = vector.Length();
    return length > 0.0f ? vec2(vector.x / length, vector.y / length) : vec2(0.0f, 0.0f);
}

// ---- register and occupancy ----

void CSokobanBoard::RegisterObject(const std::shared_ptr<CSokobanObject>& object)
{
    if (!object)
        return;
    m_Objects.push_back(object);
    switch (object->GetObjectType()) {
    case SOKOBAN_BLOCK:
        if (auto block = std::dynamic_pointer_cast<CSokobanBlock>(object))
            m_Blocks.push_back(block);
        break;
    case SOKOBAN_TRAP:
        if (auto trap = std::dynamic_pointer_cast<CSokobanTrap>(object))
            m_Traps.push_back(trap);
        break;
    case SOKOBAN_PLAYER:
        if (!m_Player)
            m_Player = object;
        break;
    case SOKOBAN_CELL:
        if (auto cell = std::dynamic_pointer_cast<CSokobanCell>(object)) {
            m_Cells.push_back(cell);
            m_CellIndexValid = false;
        }
        break;
    default:
        break;
    }
    ResetBoard();
}

void CSokobanBoard::UnregisterObject(const std::shared_ptr<CSokobanObject>& object)
{
    if (!object)
        return;
    VacateCells(*object);
    auto same = [&object](const auto& entry) { return entry.get() == object.get(); };
    switch (object->GetObjectType()) {
    case SOKOBAN_BLOCK:
        std::erase_if(m_Blocks, same);
        break;
    case SOKOBAN_TRAP:
        std::erase_if(m_Traps, same);
        break;
    case SOKOBAN_PLAYER:
        if (m_Player == object) {
            FinishMove();
            m_Player.reset();
        }
        break;
    case SOKOBAN_CELL:
        // Nothing may keep standing on a cell that left.
        if (auto cell = std::dynamic_pointer_cast<CSokobanCell>(object))
            cell->SetOccupant(nullptr);
        std::erase_if(m_Cells, same);
        m_CellIndexValid = false;
        break;
    default:
        break;
    }
    std::erase_if(m_Objects, same);
    if (m_Pushed == object)
        m_Pushed.reset();
    ResetBoard();
}

void CSokobanBoard::OccupyCells(const CSokobanObject& object)
{
    if (object.GetObjectType() == SOKOBAN_CELL)
        return;
    std::shared_ptr<CSokobanObject> self = std::static_pointer_cast<CSokobanObject>(object.GetSelf());
    for (const auto& [dx, dy] : object.GetShape())
        if (std::shared_ptr<CSokobanCell> cell = GetNeighbourCell(object, dx, dy))
            cell->SetOccupant(self);
}

void CSokobanBoard::VacateCells(const CSokobanObject& object)
{
    for (const auto& [dx, dy] : object.GetShape())
        if (std::shared_ptr<CSokobanCell> cell = GetNeighbourCell(object, dx, dy))
            if (cell->GetOccupant().get() == &object)
                cell->SetOccupant(nullptr);
}

void CSokobanBoard::MoveObjectToCell(const std::shared_ptr<CSokobanObject>& object,
                                     const std::shared_ptr<CSokobanCell>& cell, bool noTraps)
{
    if (!object || !cell)
        return;
    VacateCells(*object);
    object->SetCoordinate(cell->GetCoordinate());
    if (object->GetObjectType() == SOKOBAN_CELL)
        m_CellIndexValid = false;
    PlaceAt(*object, cell->GetBoardPosition());
    object->SetRotation(object->GetFacing());
    object->SetScale(vec2(1.0f, 1.0f));
    if (object == m_Player)
        ApplyFacing();
    if (object->IsActiveOnBoard())
        OccupyCells(*object);
    if (!noTraps)
        TriggerTraps(cell);
}

void CSokobanBoard::MoveObjectToPoint(const std::shared_ptr<CSokobanObject>& object, const vec2& point, bool noTraps)
{
    if (!object)
        return;
    MoveObjectToCell(object, GetCellAtPoint(point), noTraps);
    PlaceAt(*object, point);
    object->SetRotation(object->GetFacing());
    object->SetScale(vec2(1.0f, 1.0f));
}

void CSokobanBoard::MoveObjectToCoordinate(const std::shared_ptr<CSokobanObject>& object, SokobanOffset at,
                                           bool noTraps)
{
    MoveObjectToCell(object, GetCell(at.first, at.second), noTraps);
}

void CSokobanBoard::SettleObject(const std::shared_ptr<CSokobanObject>& object)
{
    if (object)
        MoveObjectToCoordinate(object, object->GetCoordinate(), false);
}

bool CSokobanBoard::IsAttacked(SokobanOffset coordinate) const
{
    for (const std::shared_ptr<CSokobanTrap>& trap : m_Traps)
        if (trap->IsActiveOnBoard() && trap->CanReachOn(coordinate, this))
            return true;
    return false;
}

void CSokobanBoard::TriggerTraps(const std::shared_ptr<CSokobanCell>& cell)
{
    if (!cell)
        return;
    const std::vector<std::shared_ptr<CSokobanTrap>> traps = m_Traps;
    for (const std::shared_ptr<CSokobanTrap>& trap : traps) {
        const std::shared_ptr<CSokobanObject>& occupant = cell->GetOccupant();
        if (trap->IsActiveOnBoard() && trap->CanReachOn(cell->GetCoordinate(), this) && occupant &&
            (occupant->IsMovable() || occupant->GetObjectType() == SOKOBAN_PLAYER))
            trap->Trigger(cell);
    }
}

vec2 CSokobanBoard::PieceSpacePoint(CSokobanObject& object, const vec2& point)
{
    if (object.FindParent2D().get() == this)
        return point - GetPivot();
    return object.GlobalToParent(LocalToGlobal(point, true), false);
}

void CSokobanBoard::PlaceAt(CSokobanObject& object, const vec2& point)
{
    object.SetBoardPosition(point);
    object.SetPosition(PieceSpacePoint(object, point));
}

void CSokobanBoard::ApplyFacing()
{
    if (!m_Player)
        return;
    m_Player->SetFacing(m_FacingAngle);
    m_Player->SetRotation(m_FacingAngle);
}

// ---- reset, layout and geometry ----

void CSokobanBoard::ResetBoard()
{
    if (m_Parsing || m_LayoutPending)
        return;
    m_FacingAngle = 0.0f;
    m_Facing = {0, -1};
    for (const std::shared_ptr<CSokobanCell>& cell : m_Cells)
        cell->SetOccupant(nullptr);
    const std::vector<std::shared_ptr<CSokobanObject>> objects = m_Objects;
    for (const std::shared_ptr<CSokobanObject>& object : objects) {
        const SokobanOffset at = object->GetInitialCoordinate();
        object->SetCoordinate(at);
        PlaceAt(*object, CellCentre(at.first, at.second));
        object->SetRotation(object->GetFacing());
        object->SetScale(vec2(1.0f, 1.0f));
        object->SetActiveState(object->IsInitiallyActive());
        if (object->IsActiveOnBoard() && object->ShowsWhileActivating()) {
            object->StopFade();
            object->FadeIn(0.0f);
        } else if (!object->IsActiveOnBoard() && !object->ShowsWhileActivating()) {
            object->StopFade();
            object->FadeOut(0.0f);
        }
        if (object == m_Player)
            ApplyFacing();
        object->SetWidth(GetCellWidth());
        object->SetHeight(GetCellHeight());
        OccupyCells(*object);
    }
    m_CellIndexValid = false;
    LayoutObjects();
    m_Path.clear();
    if (m_Pushed) {
        RaisePushEvent("OnPushEnd");
        m_Pushed.reset();
    }
    if (m_Moving) {
        if (m_Player)
            CSokobanObject::RaiseSokobanEvent(*m_Player, "OnMoveEnd");
        m_Moving = false;
    }
    m_Turning = false;
    m_Escaping = false;
    m_Solved = false;
}

void CSokobanBoard::ResumeArrangement()
{
    m_Facing = {TruncateToInt32(m_SavedFacing.x), TruncateToInt32(m_SavedFacing.y)};
    m_FacingAngle = FacingAngle(static_cast<float>(m_Facing.first), static_cast<float>(m_Facing.second));
    for (const std::shared_ptr<CSokobanCell>& cell : m_Cells)
        cell->SetOccupant(nullptr);
    // The cells stand where the layout text puts them.
    for (const std::shared_ptr<CSokobanObject>& object : m_Objects)
        if (object->GetObjectType() != SOKOBAN_CELL)
            object->RestoreArrangement();
    ApplyFacing();
    LayoutObjects();
    TestSolved();
}

void CSokobanBoard::LayoutObjects()
{
    const std::vector<std::shared_ptr<CSokobanObject>> objects = m_Objects;
    for (const std::shared_ptr<CSokobanObject>& object : objects) {
        object->SetWidth(GetCellWidth());
        object->SetHeight(GetCellHeight());
        object->SetPivot(vec2(GetCellWidth() / 2.0f, GetCellHeight() / 2.0f));
        const auto [x, y] = object->GetCoordinate();
        PlaceAt(*object, CellCentre(x, y));
        object->SetRotation(object->GetFacing());
        object->SetScale(vec2(1.0f, 1.0f));
        if (object->IsActiveOnBoard())
            OccupyCells(*object);
        else
            VacateCells(*object);
    }
}

void CSokobanBoard::UpdateGeometry()
{
    if (m_Geometry.Fit(GetWidth(), GetHeight(), m_Columns, m_Rows)) {
        const CellList cells = m_Cells;
        for (const std::shared_ptr<CSokobanCell>& cell : cells) {
            const auto [x, y] = cell->GetCoordinate();
            MoveObjectToPoint(cell, CellCentre(x, y), false);
        }
    }
    LayoutObjects();
}

void CSokobanBoard::RebuildFromLayout()
{
    if (m_Parsing || m_LayoutPending)
        return;
    m_Parsing = true;
    ParseLayout();
    m_Parsing = false;
    UpdateGeometry();
    ResetBoard();
}

void CSokobanBoard::ParseLayout()
{
    const SSokobanBoardText grid = ReadSokobanBoardText(m_Layout);
    if (!grid.hasLines) {
        m_Rows = 0;
        m_Columns = 0;
        m_CellIndexValid = false;
        return;
    }
    m_Rows = grid.rows;
    m_Columns = grid.columns;
    m_CellIndexValid = false;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<CHierarchyObject> group = FindChild("Cells");
    if (!group && map)
        group = map->CreateObjectEx("Cells", "CGroup", GetSelf());

    CellList stale = m_Cells;
    for (int32_t r = 0; r < m_Rows; ++r) {
        for (int32_t c = 0; c < m_Columns; ++c) {
            std::shared_ptr<CSokobanCell> cell = GetCell(c, r);
            if (cell && !cell->GetHierarchy())
                cell.reset();
            if (!cell && map && group) {
                cell = std::dynamic_pointer_cast<CSokobanCell>(map->CreateObjectEx("Cell", "CSokobanCell", group));
                if (cell) {
                    cell->SetNoInput(true);
                    cell->SetInitialCoordinate({c, r});
                }
            }
            if (!cell)
                continue;
            cell->SetCoordinate({c, r});
            m_CellIndexValid = false;
            PlaceAt(*cell, CellCentre(c, r));
            cell->SetRotation(cell->GetFacing());
            cell->SetScale(vec2(1.0f, 1.0f));
            bool kept = true;
            switch (grid.At(c, r)) {
            case ' ':
                cell->SetFloor(true);
                break;
            case '#':
                cell->SetFloor(false);
                break;
            case '$':
                cell->SetFloor(true);
                cell->SetFinal(true);
                break;
            case '.':
                cell->SetFloor(true);
                cell->SetBlockTarget(true);
                break;
            case '@':
                cell->SetFloor(true);
                cell->SetPlayerTarget(true);
                break;
            default:
                kept = false;
                break;
            }
            if (kept)
                std::erase_if(stale, [c, r](const std::shared_ptr<CSokobanCell>& old) {
                    return old->GetCoordinate() == SokobanOffset(c, r);
                });
        }
    }
    if (map)
        for (const std::shared_ptr<CSokobanCell>& cell : stale)
            if (cell->GetHierarchy()) {
                // Off the register first: the removal may no longer find its board.
                UnregisterObject(cell);
                map->RemoveObject(cell);
            }
}

// ---- scene-object hooks ----

void CSokobanBoard::Update(float seconds)
{
    if (m_LayoutPending) {
        m_LayoutPending = false;
        if (!m_Parsing) {
            m_Parsing = true;
            ParseLayout();
            m_Parsing = false;
            UpdateGeometry();
            // A game saved in the middle of play goes on from there.
            if (m_SavedArrangement)
                ResumeArrangement();
            else
                ResetBoard();
        }
    }
    CGameObject::Update(seconds);
    UpdateMovement(seconds);
}

bool CSokobanBoard::IsBusy(float& key)
{
    if (m_Moving) {
        key = 0.0f;
        return true;
    }
    return CGameObject::IsBusy(key);
}

void CSokobanBoard::FinishAnimations()
{
    CGameObject::FinishAnimations();
    // The walk is played to its end, the walk to the final cell after a win
    // included: a save keeps where the move leads.
    for (int pass = 0; m_Moving && pass < kFinishPasses; ++pass)
        UpdateMovement(kFinishStep);
}

void CSokobanBoard::PrepareSave()
{
    CGameObject::PrepareSave();
    // A board never laid out comes back at its first arrangement.
    m_SavedArrangement = !m_LayoutPending;
    m_SavedFacing = vec2(static_cast<float>(m_Facing.first), static_cast<float>(m_Facing.second));
    for (const std::shared_ptr<CSokobanObject>& object : m_Objects)
        object->KeepArrangement();
}

void CSokobanBoard::Destroy()
{
    for (const std::shared_ptr<CSokobanCell>& cell : m_Cells)
        cell->SetOccupant(nullptr);
    m_Cells.clear();
    m_Traps.clear();
    m_Blocks.clear();
    m_Objects.clear();
    m_Player.reset();
    m_Path.clear();
    m_Pushed.reset();
    m_CellIndexValid = false;
    CGameObject::Destroy();
}

void CSokobanBoard::PreloadResources(bool listOnly)
{
    CGameObject::PreloadResources(listOnly);
    m_DebugShapes = CreateDebugShapes(GetSelf());
    if (!listOnly)
        OnBoardReady();
}

void CSokobanBoard::OnLoad()
{
    CGameObject::OnLoad();
    OnBoardReady();
}

void CSokobanBoard::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (!field)
        return;
    if (IsSizeField(field)) {
        UpdateGeometry();
    } else if (IsField<&CSokobanBoard::m_Pivot>(field)) {
        // The grid stays on the board's rectangle wherever its pivot goes.
        for (const std::shared_ptr<CSokobanObject>& object : m_Objects)
            PlaceAt(*object, object->GetBoardPosition());
    } else if (IsField<&CSokobanBoard::m_Layout>(field)) {
        RebuildFromLayout();
    } else if (IsField<&CSokobanBoard::m_WalkSpeed>(field) && m_WalkSpeed <= 0.0f) {
        m_WalkSpeed = 1.0f;
    } else if (IsField<&CSokobanBoard::m_RotationSpeed>(field) && m_RotationSpeed <= 0.0f) {
        m_RotationSpeed = 1.0f;
    }
}

} // namespace Kelvo
