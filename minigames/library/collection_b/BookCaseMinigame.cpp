#include "minigames/library/collection_b/BookCaseMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/BoardRows.h"
#include "platform/input/GestureEventInfo.h"
#include "platform/input/IInput.h"
#include "scenario/Track.h"
#include "widgets/Widget.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBookCaseMinigame, 0)

namespace {

// Events whose map connections the minigame replaces with its own.
constexpr const char* kBookEvents[] = {"OnMouseLeftButtonDown", "OnMouseEnter", "OnMouseLeave",
                                       "OnDragStart",           "OnDragUpdate", "OnDragEnd"};
// In the order a free direction is searched for.
constexpr int kDirections[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

int SignOf(int value)
{
    return (value > 0) - (value < 0);
}

bool HasTouchInput()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr;
    return input && input->HasTouch();
}

// A row index drawn the runtime's way: (rand mod 10000) / 10000 of the count.
size_t RandomIndex(size_t count)
{
    const double unit = static_cast<double>(NextRandom() % 10000) / 10000.0;
    return static_cast<size_t>(unit * static_cast<double>(count));
}

} // namespace

bool CBookCaseMinigame::DeclareClass(CClassDeclaration<CBookCaseMinigame>& c)
{
    using C = CBookCaseMinigame;
    c.Field<&C::m_KeyObject>("Key object").Describe("Key object");
    c.Field<&C::m_ArrowScenario>("Arrow scenario").Describe("Select a scenario to be shown over the arrow on mouse over.");
    c.Field<&C::m_ActionOnMoveBlock>("Action on move block")
        .Describe("Select a custom action to be fired when a block is moved.");
    c.Function("CursorOverBlock", &C::CursorOverBlock);
    c.Function("CursorLeaveBlock", &C::CursorLeaveBlock);
    c.Function("BlockPressed", &C::BlockPressed);
    c.Function("BlockDragStart", &C::BlockDragStart);
    c.Function("BlockDragged", &C::BlockDragged);
    return true;
}

// ---- set-up ----

void CBookCaseMinigame::InitMinigame()
{
    const bool touch = HasTouchInput();
    ObjectRows<CMinigameObject> books;
    GroupObjectsIntoRows(GetSelf(), books, false);
    m_Rows.clear();
    std::shared_ptr<CRttiClass> self = LockSelf();
    for (const auto& row : books) {
        m_Rows.emplace_back();
        for (const auto& book : row) {
            auto block = std::make_shared<CBookBlock>(book, !IsFirstTimeInitialized());
            m_Rows.back().push_back(block);
            for (const char* event : kBookEvents)
                book->RemoveTrigger(event);
            if (book->IsNoInput()) {
                block->m_Fixed = true;
            } else if (touch) {
                book->SetPieceFlagA(true);
                book->SetMoveWithDrag(false);
                book->SetDragDefaultRenderGroup(true);
                book->ConnectTrigger("OnDragStart", self, "BlockDragStart");
                book->ConnectTrigger("OnDragUpdate", self, "BlockDragged");
                book->ConnectTrigger("OnDragEnd", self, "BlockDragged");
            } else {
                book->ConnectTrigger("OnMouseLeftButtonDown", self, "BlockPressed");
                book->ConnectTrigger("OnMouseEnter", self, "CursorOverBlock");
                book->ConnectTrigger("OnMouseLeave", self, "CursorLeaveBlock");
            }
        }
    }
    HideArrow();
    NormalizeRows();
    if (IsFirstTimeInitialized())
        ShuffleBlocks();
}

void CBookCaseMinigame::NormalizeRows()
{
    size_t longest = 0;
    for (size_t r = 1; r < m_Rows.size(); ++r)
        if (m_Rows[r].size() > m_Rows[longest].size())
            longest = r;
    for (size_t r = 0; r < m_Rows.size(); ++r)
        if (m_Rows[r].size() < m_Rows[longest].size())
            PadRow(m_Rows[longest], m_Rows[r]);
    for (size_t r = 0; r < m_Rows.size(); ++r) {
        for (size_t c = 0; c < m_Rows[r].size(); ++c) {
            CBookBlock& block = *m_Rows[r][c];
            block.m_Row = static_cast<int>(r);
            block.m_Column = static_cast<int>(c);
            std::shared_ptr<CMinigameObject> book = block.GetObject();
            if (book && block.m_TargetRow == -1) {
                block.m_TargetRow = block.m_Row;
                block.m_TargetColumn = block.m_Column;
                book->SetSavedIndices(block.m_Row, block.m_Column);
            }
        }
    }
}

// Empty cells go where the row lacks a book under the longest row's book.
void CBookCaseMinigame::PadRow(const std::vector<std::shared_ptr<CBookBlock>>& longest,
                               std::vector<std::shared_ptr<CBookBlock>>& row)
{
    if (longest.empty() || row.empty())
        return;
    const int threshold = longest.front()->IsDetached() ? 0 : static_cast<int>(longest.front()->GetWidth() * 0.75f);
    for (size_t i = 0; i < longest.size() && row.size() < longest.size(); ++i) {
        const float x = longest[i]->GetGlobalPosition().x;
        if (i < row.size() && static_cast<float>(threshold) > std::fabs(row[i]->GetGlobalPosition().x - x))
            continue;
        auto empty = std::make_shared<CBookBlock>(nullptr, false);
        empty->SetGlobalPosition(vec2(x, row.front()->GetGlobalPosition().y));
        row.insert(row.begin() + static_cast<std::ptrdiff_t>(i), empty);
    }
}

void CBookCaseMinigame::ShuffleBlocks()
{
    const bool animate = m_AnimateMoves;
    m_AnimateMoves = false;
    const std::shared_ptr<CMinigameObject> key = m_KeyObject.Get();
    int moves = kShuffleMoves;
    for (int attempt = 0; attempt < kShuffleAttempts && moves > 0 && !m_Rows.empty(); ++attempt) {
        const auto& row = m_Rows[RandomIndex(m_Rows.size())];
        if (row.empty())
            continue;
        // A copy: the move exchanges the grid entries under a reference.
        const std::shared_ptr<CBookBlock> block = row[RandomIndex(row.size())];
        std::shared_ptr<CMinigameObject> book = block->GetObject();
        if (!book || block->m_Fixed || book == key)
            continue;
        int dx = 0;
        int dy = 0;
        if (FindAnyMoveDirection(block, dx, dy))
            --moves;
    }
    m_CurrentBlock.reset();
    m_AnimateMoves = animate;
    m_ProbeOnly = false;
}

// ---- moves ----

std::shared_ptr<CBookBlock> CBookCaseMinigame::FindBlockByObject(const std::shared_ptr<CMinigameObject>& book,
                                                                 int& row, int& column) const
{
    if (!book)
        return {};
    for (size_t r = 0; r < m_Rows.size(); ++r) {
        for (size_t c = 0; c < m_Rows[r].size(); ++c) {
            if (m_Rows[r][c]->GetObject() == book) {
                row = static_cast<int>(r);
                column = static_cast<int>(c);
                return m_Rows[r][c];
            }
        }
    }
    return {};
}

std::shared_ptr<CBookBlock> CBookCaseMinigame::GetBlock(int row, int column) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_Rows.size())
        return {};
    const auto& cells = m_Rows[static_cast<size_t>(row)];
    if (column < 0 || static_cast<size_t>(column) >= cells.size())
        return {};
    return cells[static_cast<size_t>(column)];
}

bool CBookCaseMinigame::MoveBlockToCell(int row, int column, int toRow, int toColumn)
{
    std::shared_ptr<CBookBlock> moving = GetBlock(row, column);
    std::shared_ptr<CBookBlock> empty = GetBlock(toRow, toColumn);
    if (!moving || !empty || !empty->IsDetached())
        return false;
    if (m_ProbeOnly)
        return true;
    const vec2 from = moving->GetGlobalPosition();
    const vec2 to = empty->GetGlobalPosition();
    std::shared_ptr<CMinigameObject> book = moving->GetObject();
    if (m_AnimateMoves && book)
        moving->SetMover(MoveObjectAlongPath(book, CLinePath(kMoveSeconds, to - from), 0.0f));
    else
        moving->SetGlobalPosition(to);
    empty->SetGlobalPosition(from);
    std::swap(m_Rows[static_cast<size_t>(row)][static_cast<size_t>(column)],
              m_Rows[static_cast<size_t>(toRow)][static_cast<size_t>(toColumn)]);
    return true;
}

bool CBookCaseMinigame::TryMoveBlock(const std::shared_ptr<CBookBlock>& given, int dx, int dy)
{
    // Held apart from the caller's: that may be a grid entry the move exchanges.
    const std::shared_ptr<CBookBlock> block = given;
    m_CurrentBlock = block;
    int row = 0;
    int column = 0;
    if (!block || !FindBlockByObject(block->GetObject(), row, column))
        return false;
    const bool horizontal = dy == 0 && (dx == 1 || dx == -1);
    const bool vertical = dx == 0 && (dy == 1 || dy == -1);
    if (!horizontal && !vertical)
        return false;
    if (!MoveBlockToCell(row, column, row + dy, column + dx))
        return false;
    if (!m_ProbeOnly) {
        block->m_Row += dy;
        block->m_Column += dx;
    }
    return true;
}

bool CBookCaseMinigame::FindAnyMoveDirection(const std::shared_ptr<CBookBlock>& block, int& dx, int& dy)
{
    m_CurrentBlock = block;
    for (const auto& direction : kDirections) {
        if (TryMoveBlock(block, direction[0], direction[1])) {
            dx = direction[0];
            dy = direction[1];
            return true;
        }
    }
    return false;
}

bool CBookCaseMinigame::CanMoveBlock(const std::shared_ptr<CBookBlock>& block, int& dx, int& dy, bool search)
{
    m_ProbeOnly = true;
    if (dx == 0 && dy == 0)
        dx = 1;
    bool possible = TryMoveBlock(block, dx, dy);
    if (!possible && search)
        possible = FindAnyMoveDirection(block, dx, dy);
    m_ProbeOnly = false;
    return possible;
}

void CBookCaseMinigame::PointerDirection(const std::shared_ptr<CBookBlock>& block, int& dx, int& dy) const
{
    dx = 0;
    dy = 0;
    std::shared_ptr<CMinigameObject> book = block ? block->GetObject() : nullptr;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr;
    if (!book || !input)
        return;
    const vec2 local = book->GlobalToLocal(input->GetPointerPosition(), true);
    dx = static_cast<int>(local.x) - static_cast<int>(book->GetWidth() / 2.0f);
    dy = static_cast<int>(local.y) - static_cast<int>(book->GetHeight() / 2.0f);
    // One axis only; a tie goes to the horizontal one.
    if (std::abs(dy) <= std::abs(dx))
        dy = 0;
    else
        dx = 0;
    dx = SignOf(dx);
    dy = SignOf(dy);
}

void CBookCaseMinigame::FireMoveAction()
{
    if (std::shared_ptr<CCustomAction> action = m_ActionOnMoveBlock.Get())
        action->Trigger(false);
}

// ---- the player's hand ----

std::shared_ptr<CBookBlock> CBookCaseMinigame::StillBookOf(const SEventCallInfo& call) const
{
    int row = 0;
    int column = 0;
    std::shared_ptr<CBookBlock> block =
        FindBlockByObject(std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender), row, column);
    if (!block || block->IsDetached() || block->IsMoving())
        return {};
    return block;
}

void CBookCaseMinigame::BlockPressed(const SEventCallInfo& call)
{
    std::shared_ptr<CBookBlock> block = IsActive() ? StillBookOf(call) : nullptr;
    if (!block)
        return;
    int dx = 0;
    int dy = 0;
    PointerDirection(block, dx, dy);
    CanMoveBlock(block, dx, dy, true);
    if (TryMoveBlock(block, dx, dy))
        FireMoveAction();
}

void CBookCaseMinigame::BlockDragStart(const SEventCallInfo& call, SDragGestureEventInfo* info)
{
    m_DragObject = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    m_DragStart = info ? info->position : vec2();
}

void CBookCaseMinigame::BlockDragged(const SEventCallInfo& call, SDragGestureEventInfo* info)
{
    if (!info || !m_DragObject || call.m_Sender != m_DragObject)
        return;
    const int dx = static_cast<int>(info->position.x - m_DragStart.x);
    const int dy = static_cast<int>(info->position.y - m_DragStart.y);
    const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    if (!(length > m_DragObject->GetWidth() / 3.0f))
        return;
    int row = 0;
    int column = 0;
    std::shared_ptr<CBookBlock> block = FindBlockByObject(m_DragObject, row, column);
    if (!block)
        return;
    // An exactly diagonal drag counts as vertical.
    int moveX = std::abs(dx) > std::abs(dy) ? SignOf(dx) : 0;
    int moveY = std::abs(dx) > std::abs(dy) ? 0 : SignOf(dy);
    if (!CanMoveBlock(block, moveX, moveY, false) || !TryMoveBlock(block, moveX, moveY))
        return;
    // One cell per drag.
    m_DragObject.reset();
    FireMoveAction();
}

// ---- the arrow ----

std::shared_ptr<CWidget> CBookCaseMinigame::GetArrowObject() const
{
    std::shared_ptr<CScenario> scenario = m_ArrowScenario.Get();
    std::shared_ptr<CTrack> track = scenario ? scenario->GetTrack(0) : nullptr;
    return track ? std::dynamic_pointer_cast<CWidget>(track->GetTargetObject()) : nullptr;
}

void CBookCaseMinigame::CursorOverBlock(const SEventCallInfo& call)
{
    std::shared_ptr<CBookBlock> block = IsActive() ? StillBookOf(call) : nullptr;
    if (!block)
        return;
    m_HoveredBlock = block;
    UpdateArrow(block);
}

void CBookCaseMinigame::CursorLeaveBlock()
{
    HideArrow();
    m_HoveredBlock.reset();
}

void CBookCaseMinigame::UpdateArrow(const std::shared_ptr<CBookBlock>& block)
{
    std::shared_ptr<CScenario> scenario = m_ArrowScenario.Get();
    std::shared_ptr<CWidget> arrow = GetArrowObject();
    std::shared_ptr<CMinigameObject> book = block ? block->GetObject() : nullptr;
    if (!scenario || !arrow || !book || block->IsMoving())
        return;
    int dx = 0;
    int dy = 0;
    PointerDirection(block, dx, dy);
    if (!CanMoveBlock(block, dx, dy, true))
        return;
    const float width = block->GetWidth();
    const float height = block->GetHeight();
    const vec2 local(width / 2.0f + static_cast<float>(dx) * width / 4.0f,
                     height / 2.0f + static_cast<float>(dy) * height / 4.0f);
    arrow->SetGlobalPosition(book->LocalToGlobal(local, true));
    arrow->SetRotation(book->GetGlobalRotation() + std::atan2(static_cast<float>(dy), static_cast<float>(dx)));
    arrow->ShowDirect();
    if (!scenario->IsPlaying())
        scenario->Play();
}

void CBookCaseMinigame::HideArrow()
{
    if (std::shared_ptr<CScenario> scenario = m_ArrowScenario.Get())
        scenario->Stop();
    if (std::shared_ptr<CWidget> arrow = GetArrowObject())
        arrow->Hide();
}

// ---- start, frame, finish, skip ----

void CBookCaseMinigame::OnMinigameStart()
{
    std::shared_ptr<CMinigameObject> key = m_KeyObject.Get();
    if (!key)
        return;
    key->ShowDirect();
    int row = 0;
    int column = 0;
    std::shared_ptr<CBookBlock> block = FindBlockByObject(key, row, column);
    if (!block)
        return;
    // In line with the book above (below in the top row) and the book to the
    // left (right in the first column).
    vec2 target;
    if (std::shared_ptr<CBookBlock> other = GetBlock(row > 0 ? row - 1 : row + 1, column))
        target.x = other->GetGlobalPosition().x;
    if (std::shared_ptr<CBookBlock> other = GetBlock(row, column > 0 ? column - 1 : column + 1))
        target.y = other->GetGlobalPosition().y;
    const vec2 place = block->GetGlobalPosition();
    block->SetMover(MoveObjectAlongPath(key, CLinePath(kKeySlideSeconds, target - place), 0.0f));
}

void CBookCaseMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (!IsActive())
        return;
    if (m_HoveredBlock)
        UpdateArrow(m_HoveredBlock);
    IsSolved();
}

bool CBookCaseMinigame::IsSolved()
{
    for (const auto& row : m_Rows)
        for (const auto& block : row)
            if (!block->IsCorrect())
                return false;
    FinishMinigame();
    return true;
}

void CBookCaseMinigame::FinishMinigame()
{
    for (const auto& row : m_Rows)
        for (const auto& block : row)
            if (std::shared_ptr<CMinigameObject> book = block->GetObject())
                book->SetNoInput(true);
    CBaseMinigame::FinishMinigame();
}

void CBookCaseMinigame::PerformSkip()
{
    for (const auto& row : m_Rows) {
        for (const auto& block : row) {
            if (block->IsCorrect())
                continue;
            std::shared_ptr<CBookBlock> home = GetBlock(block->m_TargetRow, block->m_TargetColumn);
            // A solution cell outside the grid (a damaged save) cannot be shown.
            if (!home)
                continue;
            block->m_Row = block->m_TargetRow;
            block->m_Column = block->m_TargetColumn;
            block->SetMover(MoveObject(block->GetObject(), home->GetRestingPlace(), kSkipSeconds));
        }
    }
}

void CBookCaseMinigame::Destroy()
{
    m_Rows.clear();
    m_CurrentBlock.reset();
    m_HoveredBlock.reset();
    m_DragObject.reset();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
