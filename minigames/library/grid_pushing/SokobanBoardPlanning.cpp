// The player's clicks and drags turned into the board's path: walks over
// free floor around attacked cells, and pushes of a block along its row or
// column.
#include "minigames/library/grid_pushing/SokobanBoard.h"

#include "minigames/library/grid_pushing/SokobanCell.h"
#include "platform/input/GestureEventInfo.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <queue>
#include <unordered_map>

namespace Kelvo {

namespace {

constexpr float kUnreached = std::numeric_limits<float>::max();
constexpr int32_t kDirections[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

SokobanOffset Difference(const CSokobanCell& to, const CSokobanCell& from)
{
    return {to.GetCoordinate().first - from.GetCoordinate().first,
            to.GetCoordinate().second - from.GetCoordinate().second};
}

} // namespace

void CSokobanBoard::OnClick(int32_t kind, const vec2& position)
{
    CGameObject::OnClick(kind, position);
    if (m_Skipping || m_Solved || !m_Player)
        return;
    const auto [x, y] = m_Player->GetCoordinate();
    std::shared_ptr<CSokobanCell> from = GetCell(x, y);
    std::shared_ptr<CSokobanCell> to = GetCellAtPoint(GlobalToLocal(position, true));
    if (!to || to->IsProtected())
        return;
    if (PlanMove(from, to))
        StartMove();
}

void CSokobanBoard::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = kDragLayer;
    if (!m_Skipping && !m_Solved)
        m_DragStart = GlobalToLocal(info.position, true);
}

void CSokobanBoard::HandleDragEnd(SDragGestureEventInfo& info)
{
    if (m_Skipping || m_Solved)
        return;
    std::shared_ptr<CSokobanCell> from = GetCellAtPoint(m_DragStart);
    std::shared_ptr<CSokobanCell> to = GetCellAtPoint(GlobalToLocal(info.position, true));
    if (!from || !to)
        return;
    if (!from->IsProtected() && !to->IsProtected() && PlanMove(from, to))
        StartMove();
    // A drag from one wall to another puts the board back.
    if (from != to && !from->IsFloor() && !to->IsFloor())
        ResetBoard();
}

void CSokobanBoard::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.clear();
    kinds.insert(GESTURE_TAP);
    kinds.insert(GESTURE_DRAG);
}

bool CSokobanBoard::PlanMove(std::shared_ptr<CSokobanCell> from, const std::shared_ptr<CSokobanCell>& to)
{
    if (m_Moving || !from || !to || !m_Player)
        return false;
    const auto [px, py] = m_Player->GetCoordinate();
    std::shared_ptr<CSokobanCell> player = GetCell(px, py);
    if (from == to) {
        if (!from->IsFreeFloor())
            return false;
        from = player;
    }
    if (!from)
        return false;
    if (from == player) {
        if (from->IsAdjacentTo(*to) && to->HoldsMovableObject() && CanPush(from, to)) {
            m_Path.push_back(from);
            m_Path.push_back(to);
            return true;
        }
        return FindPath(from, to, m_Path, true);
    }

    // A drag that starts on a block pushes it along its row or column.
    if (!from->HoldsMovableObject())
        return false;
    const auto [dx, dy] = Difference(*to, *from);
    if ((dx == 0) == (dy == 0))
        return false;
    int64_t n = std::llabs(static_cast<int64_t>(dx)) + std::llabs(static_cast<int64_t>(dy));
    const int64_t ux = dx / n;
    const int64_t uy = dy / n;
    const auto [ax, ay] = from->GetCoordinate();
    std::shared_ptr<CSokobanCell> stand = GetCell(ax - ux, ay - uy);
    if (!CanPush(stand, from))
        return false;
    CellList approach;
    if (stand == player)
        approach.push_back(stand);
    else if (!stand->IsFreeFloor() || !FindPath(player, stand, approach, true))
        return false;
    for (int64_t k = 1; k <= n; ++k) {
        std::shared_ptr<CSokobanCell> cell = GetCell(ax + k * ux, ay + k * uy);
        if (!cell || !(cell->IsFreeFloor() || cell->HoldsObjectOfType(SOKOBAN_PLAYER)))
            return false;
        // The block stops on the first attacked cell.
        if (cell->IsUnderAttack()) {
            n = k;
            break;
        }
    }
    m_Path.insert(m_Path.end(), approach.begin(), approach.end());
    for (int64_t j = 0; j < n; ++j)
        m_Path.push_back(GetCell(ax + j * ux, ay + j * uy));
    return true;
}

bool CSokobanBoard::CanPush(const std::shared_ptr<CSokobanCell>& standing, const std::shared_ptr<CSokobanCell>& block)
{
    if (!standing || !block)
        return false;
    if (!block->GetOccupant() && block->IsUnderAttack())
        return false;
    const auto [dx, dy] = Difference(*block, *standing);
    const int64_t n = std::llabs(static_cast<int64_t>(dx)) + std::llabs(static_cast<int64_t>(dy));
    if (n == 0)
        return true;
    const auto [bx, by] = block->GetCoordinate();
    std::shared_ptr<CSokobanCell> next = GetCell(bx + dx / n, by + dy / n);
    if (!next)
        return false;
    if (!next->IsFreeFloor() && !next->HoldsObjectOfType(SOKOBAN_PLAYER))
        return false;
    const std::shared_ptr<CSokobanObject> occupant = block->GetOccupant();
    if (occupant && block->IsMovable() && block->IsUnderAttack()) {
        // Is the cell still attacked once the block has moved on?
        const std::shared_ptr<CSokobanObject> before = next->GetOccupant();
        block->SetOccupant(nullptr);
        next->SetOccupant(occupant);
        const bool attacked = block->IsUnderAttack();
        block->SetOccupant(occupant);
        next->SetOccupant(before);
        if (!attacked)
            return false;
    }
    return true;
}

namespace {

// One route search: Dijkstra over the board's cells, the unvisited cell of
// the smallest distance next, equal distances to the earlier registered
// cell. The heap and the scan of every unvisited cell pick the same cells.
class CRouteSearch
{
public:
    CRouteSearch(const CSokobanBoard& board, bool heap) : m_Board(board), m_Heap(heap)
    {
        const CSokobanBoard::CellList& cells = board.GetCells();
        m_Order.reserve(cells.size());
        for (const std::shared_ptr<CSokobanCell>& cell : cells)
            if (m_Order.emplace(cell.get(), static_cast<int32_t>(m_Cells.size())).second)
                m_Cells.push_back(cell);
        m_Distance.assign(m_Cells.size(), kUnreached);
        m_Previous.assign(m_Cells.size(), -1);
        m_Visited.assign(m_Cells.size(), false);
        m_Attacked.assign(m_Cells.size(), -1);
        // Attacked cells cost more than any route around them.
        m_AttackCost = static_cast<float>(board.GetColumns()) * static_cast<float>(board.GetRows()) + 1.0f;
    }

    bool Run(const CSokobanCell* source, const CSokobanCell* target, CSokobanBoard::CellList& out,
             bool includeSource)
    {
        const int32_t from = OrderOf(source);
        const int32_t to = OrderOf(target);
        if (from < 0 || to < 0)
            return false;
        m_Distance[static_cast<size_t>(from)] = 0.0f;
        if (m_Heap)
            m_Queue.emplace(0.0f, from);
        for (;;) {
            const int32_t u = m_Heap ? PopNearest() : ScanNearest();
            if (u < 0)
                return false;
            if (u == to)
                break;
            m_Visited[static_cast<size_t>(u)] = true;
            Relax(u);
        }
        CSokobanBoard::CellList route;
        for (int32_t at = to; at != from && at >= 0; at = m_Previous[static_cast<size_t>(at)])
            route.push_back(m_Cells[static_cast<size_t>(at)]);
        if (includeSource)
            route.push_back(m_Cells[static_cast<size_t>(from)]);
        out.insert(out.end(), route.rbegin(), route.rend());
        return true;
    }

private:
    int32_t OrderOf(const CSokobanCell* cell) const
    {
        auto found = m_Order.find(cell);
        return found == m_Order.end() ? -1 : found->second;
    }

    int32_t ScanNearest() const
    {
        int32_t best = -1;
        float bestDistance = kUnreached;
        for (size_t i = 0; i < m_Cells.size(); ++i)
            if (!m_Visited[i] && m_Distance[i] < bestDistance) {
                best = static_cast<int32_t>(i);
                bestDistance = m_Distance[i];
            }
        return best;
    }

    int32_t PopNearest()
    {
        while (!m_Queue.empty()) {
            const auto [distance, index] = m_Queue.top();
            m_Queue.pop();
            if (!m_Visited[static_cast<size_t>(index)] && distance == m_Distance[static_cast<size_t>(index)])
                return index;
        }
        return -1;
    }

    void Relax(int32_t u)
    {
        const CSokobanCell& cell = *m_Cells[static_cast<size_t>(u)];
        const auto [x, y] = cell.GetCoordinate();
        for (const auto& direction : kDirections) {
            std::shared_ptr<CSokobanCell> next = m_Board.GetCell(static_cast<int64_t>(x) + direction[0],
                                                                 static_cast<int64_t>(y) + direction[1]);
            if (!next || !next->IsFloor() || next->GetOccupant())
                continue;
            const int32_t v = OrderOf(next.get());
            if (v < 0)
                continue;
            const float cost = IsAttacked(v, *next) ? m_AttackCost : 1.0f;
            const float distance = m_Distance[static_cast<size_t>(u)] + cost;
            if (distance < m_Distance[static_cast<size_t>(v)]) {
                m_Distance[static_cast<size_t>(v)] = distance;
                m_Previous[static_cast<size_t>(v)] = u;
                if (m_Heap)
                    m_Queue.emplace(distance, v);
            }
        }
    }

    // Asked once per cell and search.
    bool IsAttacked(int32_t index, const CSokobanCell& cell)
    {
        int8_t& known = m_Attacked[static_cast<size_t>(index)];
        if (known < 0)
            known = m_Board.IsAttacked(cell.GetCoordinate()) ? 1 : 0;
        return known == 1;
    }

    using Entry = std::pair<float, int32_t>;

    const CSokobanBoard& m_Board;
    const bool m_Heap;
    std::unordered_map<const CSokobanCell*, int32_t> m_Order;
    std::vector<std::shared_ptr<CSokobanCell>> m_Cells;
    std::vector<float> m_Distance;
    std::vector<int32_t> m_Previous;
    std::vector<bool> m_Visited;
    std::vector<int8_t> m_Attacked;
    float m_AttackCost = 1.0f;
    // Smallest distance first, then the earlier cell.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> m_Queue;
};

} // namespace

bool CSokobanBoard::FindPath(const std::shared_ptr<CSokobanCell>& source, const std::shared_ptr<CSokobanCell>& target,
                             CellList& out, bool includeSource) const
{
    if (!source || !target)
        return false;
    return CRouteSearch(*this, true).Run(source.get(), target.get(), out, includeSource);
}

bool CSokobanBoard::FindPathByScan(const std::shared_ptr<CSokobanCell>& source,
                                   const std::shared_ptr<CSokobanCell>& target, CellList& out,
                                   bool includeSource) const
{
    if (!source || !target)
        return false;
    return CRouteSearch(*this, false).Run(source.get(), target.get(), out, includeSource);
}

} // namespace Kelvo
