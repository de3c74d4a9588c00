#include "minigames/library/collection_a/SwitchableMosaicMinigame.h"

#include "core/base/Log.h"
#include "core/base/MathUtils.h"
#include "core/base/NumberParsing.h"
#include "core/base/TextConversions.h"
#include "core/hierarchy/IHierarchy.h"
#include "minigames/library/collection_a/ObjectsInTree.h"
#include "minigames/library/collection_b/CellColumns.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kelvo {

namespace {

constexpr float kTileSpeed = 200.0f;
// A line that shifted jumps to its new offset.
constexpr float kJumpSpeed = 10000000.0f;
// Past this part of a cell the line shifts by a whole cell.
constexpr float kShiftThreshold = 0.6f;
// The pointer must travel this far before a drag chooses its line.
constexpr float kDragDeadZone = 5.0f;
constexpr size_t kFakeCount = 6;
// Farther than any board reaches; beyond it tile positions would overflow.
constexpr float kLongestCommand = 10000.0f;

int WrapIndex(int value, int length)
{
    return ((value % length) + length) % length;
}

bool OnGrid(const CMosaicMGPiece& tile, int x, int y)
{
    return (x == -1 || tile.GetGridX() == x) && (y == -1 || tile.GetGridY() == y);
}

} // namespace

bool ParseMosaicCommand(const std::string& text, SMosaicMove& out)
{
    SLineCommandText head;
    if (!SplitLineCommand(text, head))
        return false;
    float amount = 0.0f;
    // A line sent to infinity would never settle on its cells.
    if (!ParseFloat(head.value.c_str(), amount) || !std::isfinite(amount) || std::fabs(amount) > kLongestCommand)
        return false;
    out.line = head.line;
    out.amount = amount;
    out.column = head.column;
    return true;
}

// ---- the tile ----

KELVO_REGISTER_CLASS(CMosaicMGPiece, CLASS_FLAG_COMPONENT)

bool CMosaicMGPiece::DeclareClass(CClassDeclaration<CMosaicMGPiece>& c)
{
    DeclareGridPieceFields(c);
    return true;
}

void CMosaicMGPiece::StepMove(float seconds)
{
    if (!m_Moving)
        return;
    const vec2 position = GetPosition();
    const vec2 toTarget(m_Target.x - position.x, m_Target.y - position.y);
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
    const float step = m_Speed * seconds;
    if (step >= distance) {
        Settle();
        return;
    }
    m_Arrived = false;
    SetPosition(vec2(position.x + toTarget.x / distance * step, position.y + toTarget.y / distance * step));
}

void CMosaicMGPiece::MoveTarget(const vec2& target, float speed)
{
    m_Target = target;
    m_Speed = speed;
    m_Moving = true;
}

void CMosaicMGPiece::PlaceAt(const vec2& position)
{
    m_Target = position;
    SetPosition(position);
    m_Moving = false;
    m_Arrived = true;
}

void CMosaicMGPiece::Settle()
{
    PlaceAt(m_Target);
}

void CMosaicMGPiece::Update(float seconds)
{
    CPanel::Update(seconds);
    StepMove(seconds);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CSwitchableMosaicMinigame, 0)

bool CSwitchableMosaicMinigame::DeclareClass(CClassDeclaration<CSwitchableMosaicMinigame>& c)
{
    using C = CSwitchableMosaicMinigame;
    c.Field<&C::m_BigSize>("Size of big piece");
    c.Field<&C::m_SmallSize>("Size of small piece");
    c.Field<&C::m_PieceTextures>("Piece Textures").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_SmallPieceTextures>("Small Piece Textures")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_RequiredPositions>("Required Positions");
    c.Field<&C::m_OneType>("One Type");
    c.Field<&C::m_Rows>("Rows");
    c.Field<&C::m_Columns>("Columns");
    c.Field<&C::m_PiecesInRow>("Pieces in row");
    c.Field<&C::m_PiecesInColumn>("Pieces in column");
    c.Field<&C::m_FirstActiveCell>("First active cell");
    c.Field<&C::m_Space>("Space");
    c.Field<&C::m_MarginTop>("Margin Top");
    c.Field<&C::m_MarginLeft>("Margin Left");
    c.Field<&C::m_MarginBottom>("Margin Bottom");
    c.Field<&C::m_MarginRight>("Margin Right");
    c.Field<&C::m_OwnFinished>("Finished").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SaveString>("Save String").Flags(FIELD_FLAG_MARKED);
    c.Function("ReceiveCustomValue", &C::ReceiveCustomValue);
    return true;
}

int CSwitchableMosaicMinigame::FirstX() const
{
    return TruncateToInt32(m_FirstActiveCell.x);
}

int CSwitchableMosaicMinigame::FirstY() const
{
    return TruncateToInt32(m_FirstActiveCell.y);
}

bool CSwitchableMosaicMinigame::HasSoundLayout() const
{
    constexpr int64_t limit = static_cast<int64_t>(kMaxBoardCells);
    const auto within = [](int64_t value, int64_t low) { return value >= low && value <= limit; };
    return within(m_Rows, 0) && within(m_Columns, 0) && within(m_PiecesInRow, 0) && within(m_PiecesInColumn, 0) &&
           within(FirstX(), -limit) && within(FirstY(), -limit) &&
           static_cast<int64_t>(m_PiecesInRow) * m_PiecesInColumn <= limit;
}

bool CSwitchableMosaicMinigame::IsCrossCell(int x, int y) const
{
    if (!HasSoundLayout())
        return false;
    const bool inColumns = x >= FirstX() && x < FirstX() + m_Columns;
    const bool inRows = y >= FirstY() && y < FirstY() + m_Rows;
    return inColumns || inRows;
}

bool CSwitchableMosaicMinigame::IsMainCell(int x, int y) const
{
    if (!HasSoundLayout())
        return false;
    return x >= FirstX() && x < FirstX() + m_Columns && y >= FirstY() && y < FirstY() + m_Rows;
}

size_t CSwitchableMosaicMinigame::BoardCellCount() const
{
    if (!HasSoundLayout())
        return 0;
    size_t cells = 0;
    for (int y = 0; y < m_PiecesInColumn; ++y)
        for (int x = 0; x < m_PiecesInRow; ++x)
            if (IsCrossCell(x, y))
                ++cells;
    return cells;
}

vec2 CSwitchableMosaicMinigame::CellPosition(int x, int y) const
{
    // A child's position is measured from its parent's pivot.
    return CellCorner(x, y) - GetPivot();
}

vec2 CSwitchableMosaicMinigame::CellCorner(int x, int y) const
{
    if (m_PiecesInRow <= 0 || m_PiecesInColumn <= 0 || !HasSoundLayout())
        return vec2();
    x = WrapIndex(x, m_PiecesInRow);
    y = WrapIndex(y, m_PiecesInColumn);
    if (!IsCrossCell(x, y))
        return vec2();
    const int fx = FirstX();
    const int fy = FirstY();
    const float space = static_cast<float>(m_Space);
    // Each border of the main area has its margin in place of the gap; a
    // main area at the grid's start begins inside the board even when its
    // margin is narrower than the gap, so the pointer finds all of it.
    float px = (space + m_SmallSize.x) * static_cast<float>(std::min(fx, x));
    if (x >= fx)
        px = std::max(0.0f, px + static_cast<float>(m_MarginLeft) - space) +
             (m_BigSize.x + space) * static_cast<float>(std::min(m_Columns, x - fx));
    if (x >= fx + m_Columns)
        px += static_cast<float>(m_MarginRight) - space + (space + m_SmallSize.x) * static_cast<float>(x - fx - m_Columns);
    float py = (space + m_SmallSize.y) * static_cast<float>(std::min(fy, y));
    if (y >= fy)
        py = std::max(0.0f, py + static_cast<float>(m_MarginTop) - space) +
             (m_BigSize.y + space) * static_cast<float>(std::min(m_Rows, y - fy));
    if (y >= fy + m_Rows)
        py += static_cast<float>(m_MarginBottom) - space + (space + m_SmallSize.y) * static_cast<float>(y - fy - m_Rows);
    // Small tiles sit centred on the axis of their big row or column.
    if (!IsMainCell(x, y)) {
        if (x >= fx && x < fx + m_Columns)
            px += (m_BigSize.x - m_SmallSize.x) * 0.5f;
        if (y >= fy && y < fy + m_Rows)
            py += (m_BigSize.y - m_SmallSize.y) * 0.5f;
    }
    return vec2(px, py);
}

bool CSwitchableMosaicMinigame::IsMoving() const
{
    return !m_Moves.empty() ||
           std::any_of(m_Board.begin(), m_Board.end(), [](const auto& tile) { return tile->IsMoving(); });
}

void CSwitchableMosaicMinigame::DragRow(float amount)
{
    DragLine(amount, false);
}

void CSwitchableMosaicMinigame::DragColumn(float amount)
{
    DragLine(amount, true);
}

void CSwitchableMosaicMinigame::DragLine(float amount, bool column)
{
    if (m_Line.empty())
        return;
    const int line = column ? m_Line.front()->GetGridX() : m_Line.front()->GetGridY();
    m_DragOffset += amount;
    int shift = 0;
    if (m_DragOffset > kShiftThreshold) {
        shift = 1;
        m_DragOffset -= 1.0f;
    } else if (m_DragOffset < -kShiftThreshold) {
        shift = -1;
        m_DragOffset += 1.0f;
    }
    const float moveBy = shift != 0 ? m_DragOffset : amount;
    const float direction = m_DragOffset != 0.0f ? m_DragOffset : -moveBy;
    if (shift != 0) {
        MosaicTileList tiles;
        if (!(column ? CollectPiecesAt(line, -1, tiles) : CollectPiecesAt(-1, line, tiles)))
            return;
        const auto along = [column](const std::shared_ptr<CMosaicMGPiece>& tile) {
            return column ? tile->GetGridY() : tile->GetGridX();
        };
        std::stable_sort(tiles.begin(), tiles.end(),
                         [&along](const auto& a, const auto& b) { return along(a) < along(b); });
        CPortalMinigame::RotatePieces(tiles, shift);
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (column)
                tiles[i]->SetGridY(static_cast<int>(i));
            else
                tiles[i]->SetGridX(static_cast<int>(i));
        }
        SnapLine();
        PrepareLine(line, column);
    }
    ShowFakes(direction);
    const float space = static_cast<float>(m_Space);
    for (const auto& tile : m_Line) {
        tile->SetSide(0);
        const float size = column ? tile->GetHeight() : tile->GetWidth();
        vec2 target = tile->GetTarget();
        (column ? target.y : target.x) += moveBy * (size + space);
        // Tiles of both sizes cover their own cells in the same time.
        const float speed = shift == 0 && m_BigSize.y > 0.0f ? size / m_BigSize.y * kTileSpeed : kJumpSpeed;
        tile->MoveTarget(target, speed);
    }
}

void CSwitchableMosaicMinigame::ReceiveCustomValue(const std::string& command)
{
    if (!IsActive() || m_PiecesMoving)
        return;
    SMosaicMove move;
    if (!ParseMosaicCommand(command, move))
        return;
    m_Moves.push_back(move);
    m_Moves.push_back({move.line, move.amount, !move.column});
}

void CSwitchableMosaicMinigame::ProcessNextMove()
{
    if (m_Moves.empty())
        return;
    const SMosaicMove move = m_Moves.front();
    m_Moves.pop_front();
    // Each move starts from lines at rest: what an earlier one left of a cell
    // settled back onto its cells and belongs to no other line.
    m_DragOffset = 0.0f;
    PrepareLine(move.line, move.column);
    if (move.column)
        DragColumn(move.amount);
    else
        DragRow(move.amount);
}

void CSwitchableMosaicMinigame::SizeForCell(CMosaicMGPiece& tile, int x, int y)
{
    const vec2& size = IsMainCell(x, y) ? m_BigSize : m_SmallSize;
    tile.SetWidth(size.x);
    tile.SetHeight(size.y);
    // Recorded at every sizing, not only a layout: a load that lays out again changes nothing.
    tile.SetGridSize(size.x, size.y);
}

void CSwitchableMosaicMinigame::PutOnCell(CMosaicMGPiece& tile)
{
    const int x = tile.GetGridX();
    const int y = tile.GetGridY();
    tile.PlaceAt(CellPosition(x, y));
    SizeForCell(tile, x, y);
    tile.SetTextureName(TextureNameAt(tile.GetType(), IsMainCell(x, y)));
}

void CSwitchableMosaicMinigame::LayoutPieces()
{
    if (m_Board.empty() || m_PiecesInRow <= 0 || m_PiecesInColumn <= 0)
        return;
    // Each tile goes to its own cell, so a board whose lines have moved lays out unchanged.
    for (const auto& tile : m_Board) {
        const int x = tile->GetGridX();
        const int y = tile->GetGridY();
        SizeForCell(*tile, x, y);
        tile->PlaceAt(CellPosition(x, y));
    }
}

void CSwitchableMosaicMinigame::SnapLine()
{
    for (const auto& tile : m_Line)
        if (!tile->IsFake())
            PutOnCell(*tile);
}

void CSwitchableMosaicMinigame::PrepareLine(int index, bool column)
{
    m_Line.clear();
    m_LineIsColumn = column;
    const int length = column ? m_PiecesInColumn : m_PiecesInRow;
    const int lines = column ? m_PiecesInRow : m_PiecesInColumn;
    // A negative index would take every tile of the board.
    if (index < 0 || index >= lines || length < 1 || m_Fakes.size() < kFakeCount || !HasSoundLayout())
        return;
    // Only lines through the main area move: beside a main area as long as
    // the grid, an arm's line has a tile in every cell too.
    const int firstMain = column ? FirstX() : FirstY();
    if (index < firstMain || index >= firstMain + (column ? m_Columns : m_Rows))
        return;
    MosaicTileList tiles;
    if (!(column ? CollectPiecesAt(index, -1, tiles) : CollectPiecesAt(-1, index, tiles)))
        return;
    // Arm lines end at the main area: only lines across the whole grid move.
    if (tiles.size() != static_cast<size_t>(length))
        return;
    const auto along = [column](const std::shared_ptr<CMosaicMGPiece>& tile) {
        return column ? tile->GetGridY() : tile->GetGridX();
    };
    std::stable_sort(tiles.begin(), tiles.end(), [&along](const auto& a, const auto& b) { return along(a) < along(b); });
    const int f = WrapIndex(column ? FirstY() : FirstX(), length);
    const int g = WrapIndex(column ? FirstY() + m_Rows : FirstX() + m_Columns, length);
    const auto at = [&tiles](int i) { return tiles[static_cast<size_t>(i)]; };
    const MosaicTileList selection = {tiles.back(), at(f), at((length + f - 1) % length),
                                      at(g), at((length + g - 1) % length), tiles.front()};
    m_Line = tiles;
    for (size_t fake : {size_t{5}, size_t{4}, size_t{1}, size_t{0}, size_t{3}, size_t{2}})
        m_Line.push_back(m_Fakes[fake]);
    PlaceFakes(selection, column);
}

void CSwitchableMosaicMinigame::PlaceFakes(const MosaicTileList& selection, bool column)
{
    if (selection.size() != kFakeCount || m_Fakes.size() < kFakeCount || !HasSoundLayout())
        return;
    const int line = column ? selection.front()->GetGridX() : selection.front()->GetGridY();
    const int length = column ? m_PiecesInColumn : m_PiecesInRow;
    const int f = column ? FirstY() : FirstX();
    const int g = f + (column ? m_Rows : m_Columns);
    // Fake i copies selection tile i: where it stands, one cell step from
    // which cell of the line, before (-1) or after (+1) it, at which size.
    struct SFakeSpot
    {
        int cell;
        float side;
        bool big;
    };
    const std::array<SFakeSpot, kFakeCount> spots = {{
        {0, -1.0f, false},
        {f - 1, 1.0f, false},
        {f, -1.0f, true},
        {g - 1, 1.0f, true},
        {g, -1.0f, false},
        {length - 1, 1.0f, false},
    }};
    const float space = static_cast<float>(m_Space);
    for (size_t i = 0; i < kFakeCount; ++i) {
        const SFakeSpot& spot = spots[i];
        const std::shared_ptr<CMosaicMGPiece>& fake = m_Fakes[i];
        const int type = selection[i]->GetType();
        fake->SetType(type);
        fake->SetTextureName(TextureNameAt(type, spot.big));
        const vec2& size = spot.big ? m_BigSize : m_SmallSize;
        fake->SetWidth(size.x);
        fake->SetHeight(size.y);
        vec2 point = column ? CellPosition(line, spot.cell) : CellPosition(spot.cell, line);
        if (column)
            point.y += spot.side * (size.y + space);
        else
            point.x += spot.side * (size.x + space);
        fake->PlaceAt(point);
    }
}

void CSwitchableMosaicMinigame::ShowFakes(float direction)
{
    if (m_Fakes.size() < kFakeCount || !HasSoundLayout())
        return;
    for (size_t i = 0; i < kFakeCount; ++i)
        m_Fakes[i]->SetVisible(false);
    const bool column = m_LineIsColumn;
    const bool armBefore = (column ? FirstY() : FirstX()) != 0;
    const bool armAfter = column ? m_PiecesInColumn > FirstY() + m_Rows : m_PiecesInRow > FirstX() + m_Columns;
    // Towards larger indices the end tile wraps in at the front and the
    // border tiles grow or shrink forwards; backwards the mirror ones.
    if (direction > 0.0f) {
        m_Fakes[0]->SetVisible(armBefore);
        m_Fakes[4]->SetVisible(armAfter);
        m_Fakes[2]->SetVisible(true);
    } else if (direction < 0.0f) {
        m_Fakes[1]->SetVisible(armBefore);
        m_Fakes[5]->SetVisible(armAfter);
        m_Fakes[3]->SetVisible(true);
    }
}

void CSwitchableMosaicMinigame::MarkFinished()
{
    m_OwnFinished = true;
    FinishMinigame();
}

void CSwitchableMosaicMinigame::FinishUnlessMarked()
{
    if (!m_OwnFinished)
        FinishMinigame();
}

void CSwitchableMosaicMinigame::ParseRequiredPositions()
{
    ParseRequiredCells(m_RequiredPositions, m_Required);
}

bool CSwitchableMosaicMinigame::CheckSolution()
{
    return LightRequiredCells(m_Required, [this](int x, int y) { return FindPieceByGrid(x, y); });
}

bool CSwitchableMosaicMinigame::CheckOneType()
{
    if (!m_OneType)
        return false;
    bool found = false;
    int type = 0;
    for (const auto& tile : m_Board) {
        if (!IsMainCell(tile->GetGridX(), tile->GetGridY()))
            continue;
        if (!found) {
            found = true;
            type = tile->GetType();
        } else if (tile->GetType() != type) {
            return false;
        }
    }
    return true;
}

void CSwitchableMosaicMinigame::CreatePieces()
{
    if (m_OwnFinished || !m_Board.empty() || m_PiecesInRow < 1 || m_PiecesInColumn < 1)
        return;
    if (!HasSoundLayout()) {
        Log("CSwitchableMosaicMinigame: a grid of %d x %d cells with a main area of %d x %d is beyond any board; "
            "it is left empty",
            m_PiecesInRow, m_PiecesInColumn, m_Columns, m_Rows);
        return;
    }
    const std::vector<int> types = DealTileTypes(BoardCellCount(), m_PieceTextures.size());
    size_t next = 0;
    for (int y = 0; y < m_PiecesInColumn; ++y)
        for (int x = 0; x < m_PiecesInRow; ++x)
            if (IsCrossCell(x, y))
                if (std::shared_ptr<CMosaicMGPiece> tile = CreatePiece(x, y, IsMainCell(x, y), types[next++]))
                    m_Board.push_back(tile);
    // Earlier fakes stay below the minigame; new boards reuse them.
    while (m_Fakes.size() < kFakeCount) {
        const size_t index = m_Fakes.size();
        std::shared_ptr<CMosaicMGPiece> fake = CreatePiece(0, 0, index == 2 || index == 3, -1);
        if (!fake)
            return;
        fake->SetFake(true);
        fake->SetVisible(false);
        m_Fakes.push_back(fake);
    }
}

void CSwitchableMosaicMinigame::CollectPieces()
{
    m_Fakes.clear();
    m_Board.clear();
    m_Line.clear();
    MosaicTileList tiles;
    CollectObjectsInTree(GetSelf(), tiles);
    for (const auto& tile : tiles) {
        tile->SetType(TextureIndexOf(tile->GetTextureName()));
        (tile->IsFake() ? m_Fakes : m_Board).push_back(tile);
        tile->SetGfxChanges(false);
    }
}

int CSwitchableMosaicMinigame::RandomTextureIndex()
{
    return RandomTileType(m_PieceTextures.size());
}

int CSwitchableMosaicMinigame::TextureIndexOf(const std::string& name) const
{
    return TileTypeOf(m_PieceTextures, name);
}

const std::string& CSwitchableMosaicMinigame::TextureNameAt(int index, bool /*big*/) const
{
    return TileTexture(m_PieceTextures, index);
}

void CSwitchableMosaicMinigame::DestroyPieces()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map)
        for (const auto& tile : m_Board)
            map->RemoveObjectById(tile->GetGUID());
    m_Board.clear();
    m_Line.clear();
}

std::shared_ptr<CMosaicMGPiece> CSwitchableMosaicMinigame::PieceAtPoint(float x, float y)
{
    if (m_PiecesInRow <= 0 || m_PiecesInColumn <= 0)
        return nullptr;
    for (const auto& tile : m_Board) {
        if (tile->IsMoving())
            continue;
        const vec2 position = tile->GetPosition();
        const float dx = x - position.x;
        const float dy = y - position.y;
        if (dx >= 0.0f && dx <= tile->GetWidth() && dy >= 0.0f && dy <= tile->GetHeight())
            return tile;
    }
    return nullptr;
}

bool CSwitchableMosaicMinigame::CollectPiecesAt(int x, int y, MosaicTileList& out)
{
    for (const auto& tile : m_Board)
        if (OnGrid(*tile, x, y))
            out.push_back(tile);
    return !out.empty();
}

std::shared_ptr<CMosaicMGPiece> CSwitchableMosaicMinigame::FindPieceByGrid(int x, int y)
{
    for (const auto& tile : m_Board)
        if (OnGrid(*tile, x, y))
            return tile;
    return nullptr;
}

std::shared_ptr<CMosaicMGPiece> CSwitchableMosaicMinigame::CreatePiece(int x, int y, bool big, int type)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return nullptr;
    auto tile = std::dynamic_pointer_cast<CMosaicMGPiece>(map->CreateObjectEx("MosaicPiece", "CMosaicMGPiece", GetSelf()));
    if (!tile)
        return nullptr;
    tile->SetGridX(x);
    tile->SetGridY(y);
    tile->SetGfxChanges(false);
    const vec2& size = big ? m_BigSize : m_SmallSize;
    tile->SetWidth(size.x);
    tile->SetHeight(size.y);
    tile->SetType(type);
    tile->SetTextureName(TextureNameAt(type, big));
    tile->SetNoInput(true);
    tile->SetColor(GetGlobalColor());
    tile->SetVisible(IsVisibleFlagSet());
    tile->PlaceAt(CellPosition(x, y));
    return tile;
}

bool CSwitchableMosaicMinigame::IsBusy(float& key)
{
    if (IsMoving())
        return true;
    return CBaseMinigame::IsBusy(key);
}

void CSwitchableMosaicMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    // Queued moves are carried out at once, one after the other.
    while (IsMoving()) {
        for (const auto& tile : m_Board)
            if (tile->IsMoving())
                tile->Settle();
        if (m_Moves.empty())
            break;
        ProcessNextMove();
    }
    for (const auto& fake : m_Fakes)
        if (fake->IsMoving())
            fake->Settle();
    if (!m_Dragging)
        HideStillFakes();
}

void CSwitchableMosaicMinigame::HideStillFakes()
{
    for (const auto& fake : m_Fakes)
        if (!fake->IsMoving())
            fake->SetVisible(false);
}

void CSwitchableMosaicMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if ((map && map->IsEditorHierarchy()) || !IsActive() || m_Dragging)
        return;
    m_PiecesMoving = std::any_of(m_Board.begin(), m_Board.end(), [](const auto& tile) { return tile->IsMoving(); });
    for (const auto& tile : m_Board)
        if (tile->HasArrived())
            PutOnCell(*tile);
    HideStillFakes();
    if (m_PiecesMoving)
        return;
    if (m_Moves.empty()) {
        if (CheckSolution() || CheckOneType()) {
            // The board stops here: a fake still ending its slide is done.
            for (const auto& fake : m_Fakes)
                if (fake->IsMoving())
                    fake->Settle();
            HideStillFakes();
            FinishMinigame();
        }
    } else {
        ProcessNextMove();
    }
}

void CSwitchableMosaicMinigame::Destroy()
{
    m_Fakes.clear();
    m_Board.clear();
    m_Line.clear();
    CBaseMinigame::Destroy();
}

void CSwitchableMosaicMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    m_OwnFinished = false;
    ParseRequiredPositions();
    CollectPieces();
    if (m_Board.size() != BoardCellCount()) {
        DestroyPieces();
        CreatePieces();
    }
    // Stored tiles show their cells as they are laid out now, whatever sizes
    // and places they were stored with and wherever the board's pivot stands.
    LayoutPieces();
    for (const auto& tile : m_Board)
        tile->SetSide(0);
    CheckSolution();
}

void CSwitchableMosaicMinigame::FitToBoard()
{
    if (m_PiecesInRow <= 0 || m_PiecesInColumn <= 0 || !HasSoundLayout())
        return;
    const float space = static_cast<float>(m_Space);
    const int lastX = m_PiecesInRow - 1;
    const int lastY = m_PiecesInColumn - 1;
    // The last cell's own tile ends the board: a big one where no arm follows
    // the main area, so the pointer finds the whole of it.
    const float lastHeight = IsMainCell(FirstX(), lastY) ? m_BigSize.y : m_SmallSize.y;
    const float lastWidth = IsMainCell(lastX, FirstY()) ? m_BigSize.x : m_SmallSize.x;
    SetHeight(CellCorner(FirstX(), lastY).y + space + lastHeight);
    SetWidth(CellCorner(lastX, FirstY()).x + space + lastWidth);
}

void CSwitchableMosaicMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    SetNoInput(false);
    FitToBoard();
    if (!field)
        return;
    using C = CSwitchableMosaicMinigame;
    if (IsSizeField(field) || IsField<&C::m_Pivot>(field) || IsField<&C::m_Space>(field) || IsField<&C::m_MarginBottom>(field) ||
        IsField<&C::m_MarginTop>(field) || IsField<&C::m_MarginLeft>(field) || IsField<&C::m_MarginRight>(field) ||
        IsField<&C::m_BigSize>(field) || IsField<&C::m_SmallSize>(field)) {
        LayoutPieces();
    } else if (IsField<&C::m_PiecesInRow>(field) || IsField<&C::m_PiecesInColumn>(field) ||
               IsField<&C::m_Rows>(field) || IsField<&C::m_Columns>(field) || IsField<&C::m_FirstActiveCell>(field) ||
               IsField<&C::m_PieceTextures>(field) || IsField<&C::m_SmallPieceTextures>(field)) {
        DestroyPieces();
        CreatePieces();
    }
}

void CSwitchableMosaicMinigame::HandleDragStart(SDragGestureEventInfo& info)
{
    if (!IsActive())
        return;
    const vec2 point = GlobalToLocal(info.position, false);
    std::shared_ptr<CMosaicMGPiece> tile = PieceAtPoint(point.x, point.y);
    if (!tile || !IsMainCell(tile->GetGridX(), tile->GetGridY()))
        return;
    m_DragPoint = point;
    m_Dragging = true;
    m_LineChosen = false;
    m_DragOffset = 0.0f;
}

void CSwitchableMosaicMinigame::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!IsActive() || !m_Dragging)
        return;
    const vec2 point = GlobalToLocal(info.position, false);
    info.localPosition = point;
    const float dx = point.x - m_DragPoint.x;
    const float dy = point.y - m_DragPoint.y;
    if (!m_LineChosen) {
        if (std::sqrt(dx * dx + dy * dy) < kDragDeadZone)
            return;
        // A diagonal drag moves the column.
        m_DragColumn = !(std::fabs(dx) > std::fabs(dy));
        m_LineChosen = true;
        std::shared_ptr<CMosaicMGPiece> tile = PieceAtPoint(m_DragPoint.x, m_DragPoint.y);
        if (!tile) {
            m_LineChosen = false;
            return;
        }
        if (m_DragColumn)
            PrepareLine(tile->GetGridX(), true);
        else
            PrepareLine(tile->GetGridY(), false);
    }
    if (m_DragColumn) {
        if (m_BigSize.y > 0.0f)
            DragColumn(dy / m_BigSize.y);
    } else if (m_BigSize.x > 0.0f) {
        DragRow(dx / m_BigSize.x);
    }
    m_DragPoint = point;
}

void CSwitchableMosaicMinigame::HandleDragEnd(SDragGestureEventInfo& /*info*/)
{
    // The line glides back onto whole cells; a shift already happened past 0.6.
    if (IsActive()) {
        if (m_DragColumn)
            DragColumn(-m_DragOffset);
        else
            DragRow(-m_DragOffset);
    }
    // A drag that outlived the play must not hold the board still when play resumes.
    m_DragOffset = 0.0f;
    m_Line.clear();
    m_DragPoint = vec2();
    m_Dragging = false;
    m_LineChosen = false;
}

void CSwitchableMosaicMinigame::HandleDragCancel(SDragGestureEventInfo& info)
{
    HandleDragEnd(info);
}

void CSwitchableMosaicMinigame::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.clear();
    kinds.insert(GESTURE_DRAG);
}

void CSwitchableMosaicMinigame::OnMinigameStart()
{
    for (const auto& tile : m_Board)
        tile->SetSide(0);
    CheckSolution();
    // The start types by cell of the cross, for the reset.
    m_StartTypes.clear();
    if (!HasSoundLayout())
        return;
    for (int y = 0; y < m_PiecesInColumn; ++y) {
        for (int x = 0; x < m_PiecesInRow; ++x) {
            if (!IsCrossCell(x, y))
                continue;
            std::shared_ptr<CMosaicMGPiece> tile = FindPieceByGrid(x, y);
            if (!tile) {
                m_StartTypes.clear();
                return;
            }
            m_StartTypes.push_back(tile->GetType());
        }
    }
}

void CSwitchableMosaicMinigame::ResetMinigame()
{
    if (m_OwnFinished || m_StartTypes.empty() || m_StartTypes.size() != BoardCellCount())
        return;
    size_t index = 0;
    for (int y = 0; y < m_PiecesInColumn; ++y) {
        for (int x = 0; x < m_PiecesInRow; ++x) {
            if (!IsCrossCell(x, y))
                continue;
            const int type = m_StartTypes[index++];
            if (std::shared_ptr<CMosaicMGPiece> tile = FindPieceByGrid(x, y)) {
                // The win test reads the type: it follows the texture.
                tile->SetType(type);
                tile->SetTextureName(TextureNameAt(type, IsMainCell(x, y)));
            }
        }
    }
}

void CSwitchableMosaicMinigame::PerformSkip()
{
    FinishUnlessMarked();
}

} // namespace Kelvo
