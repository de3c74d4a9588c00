#include "minigames/library/minigames_xi/LampsMinigame.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_xi/LampsLantern.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CLampsTile, 0)

bool CLampsTile::DeclareClass(CClassDeclaration<CLampsTile>& c)
{
    using C = CLampsTile;
    c.Field<&C::m_Solution>("Is solution").Describe("Mark the tile as solution");
    c.Field<&C::m_InitiallyOccupied>("Is initially occupied").Describe("Mark the tile as occupied on start");
    c.Field<&C::m_Disabled>("Is disabled").Describe("Select this field to disallow placing Lanterns on the tile");
    c.Field<&C::m_Occupied>("Is occupied").Flags(FIELD_FLAG_MARKED);
    return true;
}

CLampsTile::CLampsTile() = default;

CLampsTile::~CLampsTile() = default;

bool CompareByX(const std::shared_ptr<CHierarchyObject2D>& a, const std::shared_ptr<CHierarchyObject2D>& b,
                bool global)
{
    return RowPosition(*a, global).x < RowPosition(*b, global).x;
}

KELVO_REGISTER_CLASS(CLampsMinigame, 0)

bool CLampsMinigame::DeclareClass(CClassDeclaration<CLampsMinigame>& c)
{
    using C = CLampsMinigame;
    c.Field<&C::m_TilesParent>("Tiles Parent").Describe("Select Parent Container for Light Tiles");
    c.Field<&C::m_LanternsParent>("Lanterns Parent")
        .Describe("Select Parent Container for Lanterns on map (for layout)");
    c.Field<&C::m_LanternsTemplate>("Lanterns Template").Describe("Select Template for Lanterns on map");
    c.Field<&C::m_LanternCompartment>("Lantern Compartment")
        .Describe("Select Parent Container for Lanterns Compartment(s)");
    c.Field<&C::m_TileWidth>("Tile Width").Describe("Width of Tiles / Lanterns");
    c.Field<&C::m_TileHeight>("Tile Height").Describe("Height of Tiles / Lanterns");
    c.Field<&C::m_SolveDuration>("Solve animation duration").Describe("Duration of solve animation. Defaults to 1.");
    c.Field<&C::m_UseGrab>("Use grab")
        .Describe("When selected, the lamps will be controlled by the grab gesture instead of drag.");
    c.Field<&C::m_SlotWidgets>("temp1").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SlotLanterns>("temp2").Flags(FIELD_FLAG_MARKED);
    return true;
}

CLampsMinigame::CLampsMinigame() = default;

CLampsMinigame::~CLampsMinigame() = default;

namespace {

// The root first, then its subtree depth first.
template <class T>
void CollectDepthFirst(const std::shared_ptr<CHierarchyObject>& root, std::vector<std::shared_ptr<T>>& out)
{
    if (!root)
        return;
    if (auto object = std::dynamic_pointer_cast<T>(root))
        out.push_back(object);
    for (int i = 0; i < root->GetChildCount(); ++i)
        CollectDepthFirst(root->GetChild(i), out);
}

} // namespace

bool CLampsMinigame::HasBoardObjects() const
{
    return m_LanternCompartment.Get() && m_LanternsParent.Get() && m_TilesParent.Get() && m_LanternsTemplate.Get();
}

void CLampsMinigame::BuildTileGrid(bool global)
{
    std::vector<std::shared_ptr<CLampsTile>> tiles;
    CollectDepthFirst(m_TilesParent.Get(), tiles);
    for (const auto& tile : tiles)
        FindOrAddRow(m_Grid, tile, global);
    SortRowsByPosition(m_Grid, global);
}

std::shared_ptr<CLampsTile> CLampsMinigame::GetTile(int32_t column, int32_t row) const
{
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_Grid.size())
        return {};
    const auto& cells = m_Grid[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : nullptr;
}

std::pair<int32_t, int32_t> CLampsMinigame::CellOf(const vec2& position) const
{
    const float width = static_cast<float>(std::max<uint32_t>(m_TileWidth, 1));
    const float height = static_cast<float>(std::max<uint32_t>(m_TileHeight, 1));
    return {static_cast<int32_t>(std::trunc(position.x / width + 0.5f)),
            static_cast<int32_t>(std::trunc(position.y / height + 0.5f))};
}

void CLampsMinigame::SetLanternLight(int32_t column, int32_t row, bool on)
{
    auto change = [on](const std::shared_ptr<CLampsTile>& tile) {
        if (on) {
            ++tile->m_LightCount;
            tile->SetVisible(true);
        } else {
            if (tile->m_LightCount == 1)
                tile->SetVisible(false);
            --tile->m_LightCount;
        }
    };
    if (std::shared_ptr<CLampsTile> own = GetTile(column, row))
        change(own);
    // Up, down, left, right; a ray ends at a disabled tile or where its row
    // or column ends.
    const int32_t steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& step : steps) {
        for (int32_t c = column + step[0], r = row + step[1];; c += step[0], r += step[1]) {
            std::shared_ptr<CLampsTile> tile = GetTile(c, r);
            if (!tile || tile->IsDisabled())
                break;
            change(tile);
        }
    }
    if (on && IsSolved() && !m_Skipping)
        FinishMinigame();
}

bool CLampsMinigame::IsSolved()
{
    for (const auto& row : m_Grid)
        for (const auto& tile : row)
            if (!tile->IsDisabled() && tile->m_LightCount == 0)
                return false;
    return true;
}

void CLampsMinigame::CollectCompartmentWidgets()
{
    m_CompartmentWidgets.clear();
    CollectDepthFirst(m_LanternCompartment.Get(), m_CompartmentWidgets);
}

void CLampsMinigame::CollectLanterns()
{
    m_Lanterns.clear();
    CollectDepthFirst(m_LanternsParent.Get(), m_Lanterns);
}

std::shared_ptr<CWidget> CLampsMinigame::CompartmentWidget(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_CompartmentWidgets.size()
               ? m_CompartmentWidgets[static_cast<size_t>(index)]
               : nullptr;
}

void CLampsMinigame::OnMinigameStart()
{
    if (!HasBoardObjects())
        return;
    // A board left in play (its room left and entered again, before or
    // after a save) has its lanterns: taken up, not made a second time.
    if (!m_SlotLanterns.empty()) {
        // A skip under way carries on to its finish.
        if (!m_Skipping)
            RestoreBoard();
        return;
    }
    m_Grid.clear();
    BuildTileGrid(false);
    std::vector<std::pair<int32_t, int32_t>> occupied;
    for (size_t r = 0; r < m_Grid.size(); ++r)
        for (size_t c = 0; c < m_Grid[r].size(); ++c) {
            const auto& tile = m_Grid[r][c];
            if (!tile->IsInputEnabled())
                continue;
            tile->SetVisible(false);
            if (tile->IsInitiallyOccupied())
                occupied.emplace_back(static_cast<int32_t>(c), static_cast<int32_t>(r));
        }
    m_SettleTimer = -1.0f;
    CollectCompartmentWidgets();
    m_LanternCount = static_cast<uint32_t>(m_CompartmentWidgets.size());
    const MESK_GUID none{};
    for (size_t i = 0; i < m_CompartmentWidgets.size(); ++i) {
        std::shared_ptr<CLampsLantern> lantern = CreateLantern(static_cast<int32_t>(i), -1, -1);
        const auto slot = static_cast<int32_t>(m_LanternSlots.size());
        m_LanternSlots[slot] = {m_CompartmentWidgets[i]->GetGUID(), lantern ? lantern->GetGUID() : none};
    }
    for (size_t k = 0; k < occupied.size(); ++k) {
        std::shared_ptr<CLampsLantern> lantern =
            CreateLantern(static_cast<int32_t>(k), occupied[k].first, occupied[k].second);
        const auto slot = static_cast<int32_t>(m_LanternSlots.size());
        m_LanternSlots[slot] = {none, lantern ? lantern->GetGUID() : none};
    }
    m_LanternCount += static_cast<uint32_t>(occupied.size());
    CollectLanterns();
    for (const auto& [slot, ids] : m_LanternSlots) {
        m_SlotWidgets.emplace_back(ids.first);
        m_SlotLanterns.emplace_back(ids.second);
    }
}

void CLampsMinigame::OnLoad()
{
    m_Loading = true;
    CBaseMinigame::OnLoad();
    if (HasBoardObjects() && IsActive())
        RestoreBoard();
    m_Loading = false;
}

void CLampsMinigame::RestoreBoard()
{
    const bool loading = m_Loading;
    m_Loading = true;
    m_Grid.clear();
    BuildTileGrid(false);
    CollectCompartmentWidgets();
    CollectLanterns();
    m_LanternSlots.clear();
    for (size_t i = 0; i < m_SlotWidgets.size(); ++i) {
        const MESK_GUID lantern = i < m_SlotLanterns.size() ? m_SlotLanterns[i].GetId() : MESK_GUID{};
        m_LanternSlots[static_cast<int32_t>(i)] = {m_SlotWidgets[i].GetId(), lantern};
    }
    for (const auto& row : m_Grid)
        for (const auto& tile : row) {
            // Counted again below from the standing lanterns.
            tile->m_LightCount = 0;
            if (tile->IsInputEnabled())
                tile->SetVisible(false);
        }
    // Every slot the start made, whatever the number of solution tiles: a
    // smaller count would lose the later slots' lanterns on their way home.
    m_LanternCount = static_cast<uint32_t>(m_LanternSlots.size());
    m_Holding = false;
    m_HeldLantern.reset();
    auto self = SelfAs<CLampsMinigame>();
    // The hold takes one ray off, the drop and the last call add one each,
    // leaving one per lantern, back on its own cell.
    for (const auto& lantern : m_Lanterns) {
        if (!lantern->IsOnMap())
            continue;
        lantern->SetMinigame(self);
        lantern->SetPosition(vec2(static_cast<float>(lantern->GetColumn()) * static_cast<float>(m_TileWidth),
                                  static_cast<float>(lantern->GetRow()) * static_cast<float>(m_TileHeight)));
        BeginHold(lantern);
        DropLantern(lantern);
        SetLanternLight(lantern->GetColumn(), lantern->GetRow(), true);
    }
    for (const auto& lantern : m_Lanterns)
        lantern->SetMinigame(self);
    m_Loading = loading;
}

void CLampsMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    // The map ending its animations (before a save) ends the skip whole:
    // its lanterns are set down on their solution before it finishes.
    const bool ending = m_Skipping && map && map->IsFinishingAnimations();
    if (m_SettleTimer > 0.0f) {
        m_SettleTimer -= seconds;
        if (m_SettleTimer < 0.0f || (ending && HasNoPendingMovers())) {
            m_SettleTimer = -1.0f;
            // Only lanterns that exist: a loaded count may exceed them.
            const size_t count = std::min<size_t>(m_LanternCount, m_Lanterns.size());
            for (size_t i = 0; i < count; ++i)
                DropLantern(m_Lanterns[i]);
            m_FinishDelay = m_SolveDuration * 2.0f / 3.0f;
        }
    }
    if (m_Skipping && HasNoPendingMovers() && !IsFinished()) {
        if (m_FinishDelay < 0.0f || ending) {
            FinishMinigame();
            return;
        }
    }
    m_FinishDelay -= seconds;
}

void CLampsMinigame::PerformSkip()
{
    PlaySolveAnimation();
    m_Skipping = true;
}

void CLampsMinigame::PlaySolveAnimation()
{
    for (const auto& widget : m_CompartmentWidgets)
        widget->SetVisible(false);
    std::vector<std::shared_ptr<CLampsLantern>> toMove;
    for (const auto& lantern : m_Lanterns) {
        lantern->SetVisible(true);
        lantern->ResetOverCursorState();
        lantern->SetPieceFlagA(false);
        lantern->SetPieceFlagB(false);
        lantern->SetNoInput(true);
        std::shared_ptr<CLampsTile> tile =
            lantern->IsOnMap() ? GetTile(lantern->GetColumn(), lantern->GetRow()) : nullptr;
        if (!tile || !tile->IsSolution()) {
            BeginHold(lantern);
            toMove.push_back(lantern);
        }
    }
    std::shared_ptr<CHierarchyObject2D> parent =
        std::dynamic_pointer_cast<CHierarchyObject2D>(m_LanternsParent.Get());
    const vec2 origin = parent ? parent->GetGlobalPosition() : vec2();
    m_SettleTimer = m_SolveDuration / 3.0f;
    size_t next = 0;
    for (size_t r = 0; r < m_Grid.size() && next < toMove.size(); ++r)
        for (size_t c = 0; c < m_Grid[r].size() && next < toMove.size(); ++c) {
            const auto& tile = m_Grid[r][c];
            if (!tile->IsSolution() || tile->IsOccupied())
                continue;
            const auto& lantern = toMove[next++];
            MoveObjectGlobal(lantern,
                             origin + vec2(static_cast<float>(c) * static_cast<float>(m_TileWidth),
                                           static_cast<float>(r) * static_cast<float>(m_TileHeight)),
                             m_SettleTimer);
            lantern->ResetOverCursorState();
        }
}

void CLampsMinigame::FreezeLanterns()
{
    for (const auto& lantern : m_Lanterns) {
        lantern->ResetOverCursorState();
        lantern->SetPieceFlagA(false);
        lantern->SetPieceFlagB(false);
        lantern->SetNoInput(true);
    }
}

void CLampsMinigame::FinishMinigame()
{
    FreezeLanterns();
    CBaseMinigame::FinishMinigame();
}

int32_t CLampsMinigame::FindSlot(const std::shared_ptr<CLampsLantern>& lantern) const
{
    if (!lantern)
        return -1;
    for (const auto& [slot, ids] : m_LanternSlots)
        if (slot >= 0 && static_cast<uint32_t>(slot) < m_LanternCount && ids.second == lantern->GetGUID())
            return slot;
    return -1;
}

int32_t CLampsMinigame::GetCompartmentIndex(const std::shared_ptr<CLampsLantern>& lantern)
{
    const int32_t slot = FindSlot(lantern);
    return slot >= 0 && static_cast<size_t>(slot) < m_CompartmentWidgets.size() ? slot : -1;
}

std::shared_ptr<CLampsLantern> CLampsMinigame::CreateLantern(int32_t slot, int32_t column, int32_t row)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<CHierarchyObject> source = m_LanternsTemplate.Get();
    std::shared_ptr<CHierarchyObject> parent = m_LanternsParent.Get();
    if (!map || !source || !parent)
        return {};
    // A template of another class makes no lantern.
    auto lantern = std::dynamic_pointer_cast<CLampsLantern>(map->CloneObjectArgs(source, parent));
    if (!lantern)
        return {};
    auto self = SelfAs<CLampsMinigame>();
    if (column == -1 && row == -1) {
        lantern->SetNameRaw(lantern->GetName() + "A" + std::to_string(slot));
        lantern->ReturnToCompartment();
        if (std::shared_ptr<CWidget> widget = CompartmentWidget(slot))
            lantern->SetGlobalPosition(widget->GetGlobalPosition());
        const vec2 at = lantern->GetPosition();
        lantern->SetStartPosition(at.x, at.y);
    } else {
        lantern->SetNameRaw(lantern->GetName() + "I" + std::to_string(slot));
        lantern->SetPosition(vec2(static_cast<float>(column) * static_cast<float>(m_TileWidth),
                                  static_cast<float>(row) * static_cast<float>(m_TileHeight)));
        DropLantern(lantern);
        if (std::shared_ptr<CLampsTile> tile = GetTile(column, row))
            tile->SetOccupied(true);
    }
    lantern->SetVisible(true);
    lantern->SetForceColor(true);
    lantern->SetPieceFlagA(!m_UseGrab);
    lantern->SetPieceFlagB(m_UseGrab);
    lantern->SetOverCursorState(CMinigameObject::kCursorHand);
    lantern->SetTextureCopy(true);
    lantern->SetMinigame(self);
    return lantern;
}

void CLampsMinigame::OnLanternDragStart(const std::shared_ptr<CLampsLantern>& lantern)
{
    if (m_Holding || m_UseGrab || !lantern)
        return;
    m_Holding = true;
    PickUpLantern(lantern);
}

void CLampsMinigame::OnLanternGrabStart(const std::shared_ptr<CLampsLantern>& lantern)
{
    if (m_Holding || !m_UseGrab || !lantern)
        return;
    m_Holding = true;
    PickUpLantern(lantern);
}

void CLampsMinigame::PickUpLantern(const std::shared_ptr<CLampsLantern>& lantern)
{
    if (!lantern->IsOnMap())
        if (std::shared_ptr<CWidget> widget = CompartmentWidget(FindSlot(lantern)))
            widget->SetVisible(false);
    while (lantern->MoveDownInParent()) {
    }
    BeginHold(lantern);
}

void CLampsMinigame::BeginHold(const std::shared_ptr<CLampsLantern>& lantern)
{
    // A standing lantern frees the cell it stands on, wherever it was moved
    // since (a carry still alive when its room was left and entered again).
    const auto [column, row] =
        lantern->IsOnMap() ? std::pair{lantern->GetColumn(), lantern->GetRow()} : CellOf(lantern->GetPosition());
    if (lantern->IsOnMap()) {
        lantern->SetLit(false);
        if (std::shared_ptr<CLampsTile> tile = GetTile(column, row))
            tile->SetOccupied(false);
        SetLanternLight(column, row, false);
    } else if (std::shared_ptr<CWidget> widget = CompartmentWidget(FindSlot(lantern))) {
        lantern->SetGlobalPosition(widget->GetGlobalPosition());
    }
    const vec2 at = lantern->GetPosition();
    lantern->SetStartPosition(at.x, at.y);
    lantern->SetColor(CLampsLantern::kInHand);
    m_HeldLantern = lantern;
}

void CLampsMinigame::OnLanternDragEnd()
{
    m_Holding = false;
    if (std::shared_ptr<CLampsLantern> held = m_HeldLantern.lock())
        DropLantern(held);
}

void CLampsMinigame::OnLanternDragCancel()
{
    m_Holding = false;
    if (std::shared_ptr<CLampsLantern> held = m_HeldLantern.lock())
        ReleaseLantern(held, true);
}

void CLampsMinigame::ReleaseLantern(const std::shared_ptr<CLampsLantern>& lantern, bool cancel)
{
    const auto [column, row] = CellOf(lantern->GetPosition());
    std::shared_ptr<CLampsTile> tile = GetTile(column, row);
    const float width = static_cast<float>(m_TileWidth);
    const float height = static_cast<float>(m_TileHeight);
    if (!cancel && tile && !tile->IsDisabled() && !tile->IsOccupied()) {
        tile->SetOccupied(true);
        lantern->PlaceAt(vec2(static_cast<float>(column) * width, static_cast<float>(row) * height), column, row);
        SetLanternLight(column, row, true);
        // Slot 0 keeps its input.
        const int32_t index = GetCompartmentIndex(lantern);
        if (index > 0)
            if (std::shared_ptr<CWidget> widget = CompartmentWidget(index)) {
                widget->SetNoInput(true);
                widget->SetVisible(false);
            }
    } else if (lantern->IsOnMap()) {
        const int32_t oldColumn = lantern->GetColumn();
        const int32_t oldRow = lantern->GetRow();
        if (std::shared_ptr<CLampsTile> old = GetTile(oldColumn, oldRow))
            old->SetOccupied(true);
        lantern->PlaceAt(vec2(static_cast<float>(oldColumn) * width, static_cast<float>(oldRow) * height), oldColumn,
                         oldRow);
        SetLanternLight(oldColumn, oldRow, true);
    } else {
        const int32_t index = GetCompartmentIndex(lantern);
        if (index >= 0) {
            lantern->ReturnToCompartment();
            if (std::shared_ptr<CWidget> widget = CompartmentWidget(index))
                widget->SetVisible(true);
        }
    }
    m_HeldLantern.reset();
}

} // namespace Kelvo
