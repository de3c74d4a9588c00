#include "minigames/library/collection_b/BallDropMinigame.h"

#include "core/base/Log.h"
#include "core/base/MatrixMath.h"
#include "core/base/StringLists.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBDControllButton, 0)
KELVO_REGISTER_CLASS(CBDBall, 0)
KELVO_REGISTER_CLASS(CBDBlocksRow, 0)
KELVO_REGISTER_CLASS(CBallDropMinigame, 0)

namespace {

// Flight mode: the value is the flight's duration in seconds.
constexpr int kFlightByDuration = 0;
// A dragged row keeps the ordinary layer instead of the dragging one.
constexpr int32_t kRowDragLayer = 7;

template <class T>
void DropDead(std::vector<std::weak_ptr<T>>& list)
{
    std::erase_if(list, [](const std::weak_ptr<T>& weak) { return weak.expired(); });
}

constexpr const char* kBlockTextureText = "Name of the image file to be used as a texture for blocks in row.";
constexpr const char* kEdgeBlockTextureText =
    "Name of the image file to be used as a texture for blocks in the edge in row.";

// An image file name edited with the image filter.
template <auto Member, class C>
void DeclareImageNameField(CClassDeclaration<C>& c, const char* name, const char* description)
{
    c.template Field<Member>(name).EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter).Describe(description);
}

// A sum of cell numbers that a damaged save could push past the integer range.
bool CellSum(int64_t sum, int32_t& out)
{
    if (sum < INT32_MIN || sum > INT32_MAX)
        return false;
    out = static_cast<int32_t>(sum);
    return true;
}

void StartSlide(CHierarchyObject2D& object, float distance)
{
    const vec2 from = object.GetPosition();
    object.StartFlight(from, vec2(from.x + distance, from.y), CBallDropMinigame::kMoveSeconds, false,
                       kFlightByDuration);
}

} // namespace

std::vector<SBallDropLine> ReadBallDropBoard(const std::string& description)
{
    std::string text = description;
    UnescapeText(text);
    std::vector<std::string> lines;
    SplitString(text, lines, "\n", false);
    std::vector<SBallDropLine> board(lines.size());
    for (size_t r = 0; r < lines.size(); ++r) {
        SBallDropLine& line = board[r];
        for (char c : lines[r]) {
            if (c == '#') {
                line.blocks.push_back(1);
            } else if (c == '_' || c == '@') {
                if (c == '@')
                    line.balls.push_back(static_cast<int32_t>(line.blocks.size()));
                line.blocks.push_back(0);
            }
        }
    }
    return board;
}

// ---- the row ----

bool CBDBlocksRow::DeclareClass(CClassDeclaration<CBDBlocksRow>& c)
{
    using C = CBDBlocksRow;
    DeclareImageNameField<&C::m_BlockTexture>(c, "Block Texture", kBlockTextureText);
    DeclareImageNameField<&C::m_EdgeBlockTexture>(c, "Edge Block Texture", kEdgeBlockTextureText);
    c.Field<&C::m_BlocksInRow>("Blocks In Row").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurrentShift>("Current Shift").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_RowNumber>("Row Number").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Minigame>("Connected Minigame").Flags(FIELD_FLAG_MARKED);
    return true;
}

CBDBlocksRow::CBDBlocksRow() = default;
CBDBlocksRow::~CBDBlocksRow() = default;

void CBDBlocksRow::Setup(const std::vector<int32_t>& blocks, int32_t rowNumber,
                         const std::shared_ptr<CBallDropMinigame>& minigame, const std::string& blockTexture,
                         const std::string& edgeBlockTexture)
{
    m_BlocksInRow = blocks;
    m_RowNumber = rowNumber;
    m_Minigame = reference_ptr<CBallDropMinigame>(minigame);
    m_BlockTexture = blockTexture;
    m_EdgeBlockTexture = edgeBlockTexture;
}

void CBDBlocksRow::Destroy()
{
    // A row gone in the middle of its drag would keep the board busy for good.
    if (std::shared_ptr<CBallDropMinigame> minigame = GetMinigame(); minigame && m_DragOwned)
        minigame->SetDragging(false);
    m_DragOwned = false;
    m_BlocksInRow.clear();
    ClearBlockImages();
    CPanel::Destroy();
}

void CBDBlocksRow::OnLoad()
{
    CPanel::OnLoad();
    BuildBlockImages();
}

void CBDBlocksRow::ClearBlockImages()
{
    for (const auto& image : m_BlockImages)
        RemoveGfxObject(image);
    m_BlockImages.clear();
}

void CBDBlocksRow::BuildBlockImages()
{
    ClearBlockImages();
    const size_t count = m_BlocksInRow.size();
    const float cellWidth = GetWidth() / static_cast<float>(count == 0 ? 1 : count);
    const bool visible = IsVisibleInTree();
    const color tint = GetGlobalColor();
    for (size_t i = 0; i < count; ++i) {
        if (m_BlocksInRow[i] == 0)
            continue;
        std::shared_ptr<IGfxImage2D> image = CreateImage2D();
        if (!image)
            return;
        image->SetTransform(MatrixTranslation(vec3(static_cast<float>(i) * cellWidth, 0.0f, 0.0f)));
        image->SetImage(i == 0 || i + 1 == count ? m_EdgeBlockTexture : m_BlockTexture);
        image->SetBlendMode(GetAlphaBlendMode());
        image->SetColor(tint);
        image->SetScale(cellWidth, GetHeight());
        image->SetVisible(visible);
        m_BlockImages.push_back(image);
    }
}

bool CBDBlocksRow::Slide(bool left)
{
    if (m_BlocksInRow.empty() || !CellSum(static_cast<int64_t>(m_CurrentShift) + (left ? -1 : 1), m_PendingShift))
        return false;
    const float cellWidth = GetWidth() / static_cast<float>(m_BlocksInRow.size());
    StartSlide(*this, left ? -cellWidth : cellWidth);
    return true;
}

void CBDBlocksRow::OnFlightFinished()
{
    CPanel::OnFlightFinished();
    std::shared_ptr<CBallDropMinigame> minigame = GetMinigame();
    if (!minigame)
        return;
    m_CurrentShift = m_PendingShift;
    minigame->CheckBalls();
    minigame->DropBalls();
}

void CBDBlocksRow::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.clear();
    kinds.insert(GESTURE_DRAG);
}

void CBDBlocksRow::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = kRowDragLayer;
    std::shared_ptr<CBallDropMinigame> minigame = GetMinigame();
    if (!minigame || minigame->IsDragging() || !minigame->IsDragControlAllowed() || !minigame->IsActive() ||
        minigame->IsBoardBusy())
        return;
    minigame->SetDragging(true);
    m_DragOwned = true;
    // In the board's own space, where the row moves: under a scaled or
    // turned parent a cell drawn is a cell moved.
    m_DragAnchor = minigame->GlobalToLocal(info.position, true);
}

void CBDBlocksRow::HandleDragUpdate(SDragGestureEventInfo& info)
{
    std::shared_ptr<CBallDropMinigame> minigame = GetMinigame();
    if (!m_DragOwned || !minigame || !minigame->IsDragging() || !minigame->IsDragControlAllowed())
        return;
    const vec2 point = minigame->GlobalToLocal(info.position, true);
    const float dx = point.x - m_DragAnchor.x;
    m_DragAnchor = point;
    const float limit = std::abs(static_cast<float>(minigame->GetMaxRowShift()) * minigame->GetBlockSize());
    const vec2 at = GetPosition();
    const float x = std::clamp(at.x + dx, -limit, limit);
    minigame->MoveBallsInRow(x - at.x, m_RowNumber);
    SetPosition(vec2(x, at.y));
}

void CBDBlocksRow::HandleDragEnd(SDragGestureEventInfo&)
{
    // A refused start leaves another row's drag, a flight and the result alone.
    if (!m_DragOwned)
        return;
    m_DragOwned = false;
    std::shared_ptr<CBallDropMinigame> minigame = GetMinigame();
    if (!minigame)
        return;
    minigame->SetDragging(false);
    const float size = minigame->GetBlockSize();
    if (!(size > 0.0f))
        return;
    const float reach = static_cast<float>(minigame->GetMaxRowShift()) * size;
    const vec2 at = GetPosition();
    const double cells = std::floor((static_cast<double>(at.x) + reach) / size + 0.5);
    const double shift = cells - minigame->GetMaxRowShift();
    // Only a row placed far off by hand gives a shift that no number holds.
    if (!std::isfinite(shift) || std::abs(shift) > 2147483647.0)
        return;
    m_CurrentShift = static_cast<int32_t>(shift);
    const auto snapped = static_cast<float>(cells * size - reach);
    minigame->MoveBallsInRow(snapped - at.x, m_RowNumber);
    SetPosition(vec2(snapped, at.y));
    minigame->CheckBalls();
    minigame->DropBalls();
}

void CBDBlocksRow::HandleDragCancel(SDragGestureEventInfo& info)
{
    HandleDragEnd(info);
}

// ---- the ball ----

bool CBDBall::DeclareClass(CClassDeclaration<CBDBall>& c)
{
    using C = CBDBall;
    c.Field<&C::m_ProperBall>("Proper Ball")
        .Describe("Proper balls must reach the bottom row in order to finish the game.");
    c.Field<&C::m_PositionInRow>("Position In Row").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurrentRow>("Current Row").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Minigame>("Connected Minigame").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StartPositionInRow>("Start Position In Row").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StartCurrentRow>("Start Current Row").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StartPosition>("Start Position").Flags(FIELD_FLAG_MARKED);
    return true;
}

CBDBall::CBDBall() = default;
CBDBall::~CBDBall() = default;

void CBDBall::Setup(int32_t positionInRow, int32_t row, const std::shared_ptr<CBallDropMinigame>& minigame)
{
    m_PositionInRow = positionInRow;
    m_StartPositionInRow = positionInRow;
    m_CurrentRow = row;
    m_StartCurrentRow = row;
    m_StartPosition = GetPosition();
    m_Minigame = reference_ptr<CBallDropMinigame>(minigame);
}

bool CBDBall::IsAtBottom(bool& proper) const
{
    proper = m_ProperBall;
    std::shared_ptr<CBallDropMinigame> minigame = GetMinigame();
    return minigame && static_cast<int64_t>(m_CurrentRow) + 1 == minigame->GetRowCount();
}

void CBDBall::Fall()
{
    std::shared_ptr<CBallDropMinigame> minigame = GetMinigame();
    if (!minigame)
        return;
    std::shared_ptr<CBDBlocksRow> row = minigame->GetRow(m_CurrentRow);
    if (!row)
        return;
    int32_t column = 0;
    if (!CellSum(static_cast<int64_t>(row->GetCurrentShift()) + m_PositionInRow, column))
        return;
    const int32_t rows = minigame->GetRowCount();
    int32_t last = m_CurrentRow;
    int32_t passed = 0;
    for (int64_t i = static_cast<int64_t>(m_CurrentRow) + 1; i < rows; ++i) {
        bool ballThere = false;
        if (!minigame->IsCellFree(static_cast<int32_t>(i), column, ballThere) && !ballThere)
            break;
        if (ballThere)
            ++passed;
        last = static_cast<int32_t>(i);
    }
    const int32_t target = last - passed;
    if (m_CurrentRow >= target)
        return;
    std::shared_ptr<CBDBlocksRow> targetRow = minigame->GetRow(target);
    if (!targetRow || !CellSum(static_cast<int64_t>(column) - targetRow->GetCurrentShift(), m_PendingPosition))
        return;
    m_PendingRow = target;
    const vec2 from = GetPosition();
    StartFlight(from, vec2(from.x, from.y + GetHeight() * static_cast<float>(target - m_CurrentRow)),
                CBallDropMinigame::kMoveSeconds, false, kFlightByDuration);
}

void CBDBall::SlideWithRow(bool left)
{
    m_PendingRow = m_CurrentRow;
    m_PendingPosition = m_PositionInRow;
    StartSlide(*this, left ? -GetWidth() : GetWidth());
}

void CBDBall::ResetToStart()
{
    m_PositionInRow = m_StartPositionInRow;
    m_CurrentRow = m_StartCurrentRow;
    SetPosition(m_StartPosition);
}

void CBDBall::PlaceOnCell(int32_t row, int32_t positionInRow, const vec2& position)
{
    m_CurrentRow = row;
    m_PositionInRow = positionInRow;
    SetPosition(position);
}

void CBDBall::OnFlightFinished()
{
    CPanel::OnFlightFinished();
    std::shared_ptr<CBallDropMinigame> minigame = GetMinigame();
    if (!minigame)
        return;
    m_CurrentRow = m_PendingRow;
    m_PositionInRow = m_PendingPosition;
    minigame->CheckBalls();
    minigame->DropBalls();
}

// ---- the buttons ----

bool CBDControllButton::DeclareClass(CClassDeclaration<CBDControllButton>& c)
{
    using C = CBDControllButton;
    c.Field<&C::m_ConnectedRow>("Connected Row").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Minigame>("Connected Minigame").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_IsLeft>("Is Left").Flags(FIELD_FLAG_MARKED);
    return true;
}

CBDControllButton::CBDControllButton() = default;
CBDControllButton::~CBDControllButton() = default;

void CBDControllButton::Connect(const std::shared_ptr<CBDBlocksRow>& row,
                                const std::shared_ptr<CBallDropMinigame>& minigame, bool left)
{
    m_ConnectedRow = reference_ptr<CBDBlocksRow>(row);
    m_Minigame = reference_ptr<CBallDropMinigame>(minigame);
    m_IsLeft = left;
}

void CBDControllButton::OnClick(int32_t kind, const vec2& position)
{
    CButton::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    std::shared_ptr<CBDBlocksRow> row = m_ConnectedRow.Get();
    std::shared_ptr<CBallDropMinigame> minigame = m_Minigame.Get();
    if (!row || !minigame || !minigame->IsActive() || minigame->IsBoardBusy())
        return;
    minigame->ShiftRow(row, m_IsLeft);
}

// ---- the minigame ----

bool CBallDropMinigame::DeclareClass(CClassDeclaration<CBallDropMinigame>& c)
{
    using C = CBallDropMinigame;
    c.Field<&C::m_BlockSize>("Block Size").Describe("Description");
    c.Field<&C::m_BoardDescription>("Board description")
        .Describe("Description of the board. Your board will be generated automatically after changing this "
                  "field.\nLegend:\n# - wall\n@ - ball\n_ - empty field");
    DeclareImageNameField<&C::m_BlockTexture>(c, "Block Texture", kBlockTextureText);
    DeclareImageNameField<&C::m_EdgeBlockTexture>(c, "Edge Block Texture", kEdgeBlockTextureText);
    DeclareImageNameField<&C::m_BallTexture>(c, "Ball Texture", "Name of the image file to be used as a texture for balls.");
    DeclareImageNameField<&C::m_ButtonTexture>(c, "Button Texture",
                                               "Name of the image file to be used as a texture for buttons.");
    c.Field<&C::m_MaxRowShift>("Max Row Shift")
        .Describe("The maximum shift of blocks in a row (number of blocks).");
    c.Field<&C::m_AllowDragControl>("Allow Drag Controll")
        .Describe("Set to false if you want to disable the drag mechanism.");
    c.Function("Reset", &C::Reset);
    c.EventField("OnNotProperBallReachedBottomRow");
    return true;
}

CBallDropMinigame::CBallDropMinigame() = default;
CBallDropMinigame::~CBallDropMinigame() = default;

void CBallDropMinigame::Destroy()
{
    m_Rows.clear();
    m_Balls.clear();
    CBaseMinigame::Destroy();
}

std::vector<std::shared_ptr<CBDBlocksRow>> CBallDropMinigame::GetRows() const
{
    return LockedObjects(m_Rows);
}

std::vector<std::shared_ptr<CBDBall>> CBallDropMinigame::GetBalls() const
{
    return LockedObjects(m_Balls);
}

// ---- generation ----

void CBallDropMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (IsField<&CBallDropMinigame::m_BoardDescription>(field))
        BuildBoard();
}

void CBallDropMinigame::BuildBoard()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return;
    if (!std::isfinite(m_BlockSize)) {
        Log("Ball drop board %s is not generated: the block size is not a number", GetName().c_str());
        return;
    }
    for (const char* name : {"Balls", "Rows", "Buttons"}) {
        for (int i = 0; i < GetChildCount(); ++i) {
            std::shared_ptr<CHierarchyObject> child = GetChild(i);
            if (child && child->GetName() == name) {
                map->RemoveObject(child);
                break;
            }
        }
    }
    // The lists keep what an earlier board left; the removed entries go.
    DropDead(m_Rows);
    DropDead(m_Balls);

    auto self = std::dynamic_pointer_cast<CBallDropMinigame>(GetSelf());
    std::shared_ptr<CHierarchyObject> balls = map->CreateObjectEx("Balls", "CGroup", self);
    std::shared_ptr<CHierarchyObject> rows = map->CreateObjectEx("Rows", "CGroup", self);
    std::shared_ptr<CHierarchyObject> buttons = map->CreateObjectEx("Buttons", "CGroup", self);
    if (!balls || !rows || !buttons)
        return;

    const float size = m_BlockSize;
    const std::vector<SBallDropLine> board = ReadBallDropBoard(m_BoardDescription);
    int32_t ballNumber = 0;
    for (size_t r = 0; r < board.size(); ++r) {
        const SBallDropLine& line = board[r];
        const auto rowNumber = static_cast<int32_t>(r);
        const float y = static_cast<float>(rowNumber) * size;
        const std::string suffix = std::to_string(rowNumber);
        auto row = std::dynamic_pointer_cast<CBDBlocksRow>(map->CreateObjectEx("Row" + suffix, "CBDBlocksRow", rows));
        if (!row)
            continue;
        for (int32_t cell : line.balls) {
            auto ball = std::dynamic_pointer_cast<CBDBall>(
                map->CreateObjectEx("Ball" + std::to_string(ballNumber++), "CBDBall", balls));
            if (!ball)
                continue;
            ball->SetWidth(size);
            ball->SetHeight(size);
            ball->SetPosition(vec2(static_cast<float>(cell) * size, y));
            ball->SetTextureName(m_BallTexture);
            ball->Setup(cell, rowNumber, self);
            m_Balls.push_back(ball);
        }
        const float width = static_cast<float>(line.blocks.size()) * size;
        row->SetWidth(width);
        row->SetHeight(size);
        row->SetPosition(vec2(0.0f, y));
        row->Setup(line.blocks, rowNumber, self, m_BlockTexture, m_EdgeBlockTexture);
        row->BuildBlockImages();
        m_Rows.push_back(row);

        for (bool left : {true, false}) {
            auto button = std::dynamic_pointer_cast<CBDControllButton>(map->CreateObjectEx(
                (left ? "ControllButtonL" : "ControllButtonR") + suffix, "CBDControllButton", buttons));
            if (!button)
                continue;
            button->SetWidth(size);
            button->SetHeight(size);
            button->SetPosition(vec2(left ? -size : width, y));
            button->Connect(row, self, left);
            button->SetTextures(m_ButtonTexture);
        }
    }
}

// ---- set-up ----

void CBallDropMinigame::CollectBalls(std::vector<std::weak_ptr<CBDBall>>& balls)
{
    for (const auto& ball : FindSubtreeObjectsOfType<CBDBall>(GetSelf()))
        balls.push_back(ball);
}

void CBallDropMinigame::CollectRows(std::vector<std::weak_ptr<CBDBlocksRow>>& rows)
{
    for (const auto& row : FindSubtreeObjectsOfType<CBDBlocksRow>(GetSelf()))
        rows.push_back(row);
}

void CBallDropMinigame::InitMinigame()
{
    // Afresh: a board generated in this session is already listed, and a ball
    // listed twice would move twice with its dragged row.
    m_Balls.clear();
    m_Rows.clear();
    CollectBalls(m_Balls);
    CollectRows(m_Rows);
    DropBalls();
}

void CBallDropMinigame::OnHierarchyActivated()
{
    CBaseMinigame::OnHierarchyActivated();
    DropBalls();
}

// ---- the board ----

std::shared_ptr<CBDBlocksRow> CBallDropMinigame::GetRow(int32_t number) const
{
    for (const auto& row : GetRows())
        if (row->GetRowNumber() == number)
            return row;
    return nullptr;
}

bool CBallDropMinigame::IsBoardBusy() const
{
    if (m_Dragging || m_Resetting)
        return true;
    for (const auto& ball : GetBalls())
        if (ball->IsFlying())
            return true;
    for (const auto& row : GetRows())
        if (row->IsFlying())
            return true;
    return false;
}

bool CBallDropMinigame::IsCellFree(int32_t rowNumber, int32_t column, bool& ballThere) const
{
    ballThere = false;
    std::shared_ptr<CBDBlocksRow> row = GetRow(rowNumber);
    if (!row)
        return false;
    const int64_t cell = static_cast<int64_t>(column) - row->GetCurrentShift();
    if (cell < 0 || cell >= row->GetCellCount() || row->GetBlocks()[static_cast<size_t>(cell)] != 0)
        return false;
    for (const auto& ball : GetBalls()) {
        std::shared_ptr<CBDBlocksRow> ballRow = GetRow(ball->GetCurrentRow());
        if (!ballRow)
            return false;
        if (ball->GetCurrentRow() == rowNumber &&
            static_cast<int64_t>(ball->GetPositionInRow()) + ballRow->GetCurrentShift() == column) {
            ballThere = true;
            return false;
        }
    }
    return true;
}

void CBallDropMinigame::ShiftRow(const std::shared_ptr<CBDBlocksRow>& row, bool left)
{
    if (!row)
        return;
    const int64_t shift = static_cast<int64_t>(row->GetCurrentShift()) + (left ? -1 : 1);
    int32_t newShift = 0;
    if (std::llabs(shift) > std::llabs(static_cast<int64_t>(m_MaxRowShift)) || !CellSum(shift, newShift))
        return;
    // Balls ride only with a row that moves, or they would leave their cells.
    if (!row->Slide(left))
        return;
    for (const auto& ball : GetBalls())
        if (ball->GetCurrentRow() == row->GetRowNumber())
            ball->SlideWithRow(left);
}

void CBallDropMinigame::MoveBallsInRow(float distance, int32_t row) const
{
    for (const auto& ball : GetBalls())
        if (ball->GetCurrentRow() == row)
            ball->SetPosition(ball->GetPosition() + vec2(distance, 0.0f));
}

void CBallDropMinigame::DropBalls()
{
    // A won board stays as it was won.
    if (IsFinished() || IsBoardBusy())
        return;
    for (const auto& ball : GetBalls())
        ball->Fall();
}

void CBallDropMinigame::CheckBalls()
{
    if (IsFinished() || IsBoardBusy())
        return;
    const std::vector<std::shared_ptr<CBDBall>> balls = GetBalls();
    if (balls.empty()) {
        FinishMinigame();
        return;
    }
    bool wrongBallDown = false;
    bool properBallMissing = false;
    for (const auto& ball : balls) {
        bool proper = true;
        const bool bottom = ball->IsAtBottom(proper);
        if (bottom && !proper)
            wrongBallDown = true;
        else if (!bottom && proper)
            properBallMissing = true;
    }
    if (wrongBallDown)
        FireActionList("OnNotProperBallReachedBottomRow");
    else if (!properBallMissing)
        FinishMinigame();
}

void CBallDropMinigame::Reset()
{
    if (!IsFinished())
        PutBoardBack();
}

void CBallDropMinigame::PutBoardBack()
{
    // Flights ended here land without testing the board or dropping balls:
    // a fall started halfway through would carry a ball off its start.
    m_Resetting = true;
    for (const auto& row : GetRows()) {
        if (row->IsFlying())
            row->FinishAnimations();
        row->SetCurrentShift(0);
        row->SetPosition(vec2(0.0f, row->GetPosition().y));
    }
    for (const auto& ball : GetBalls()) {
        if (ball->IsFlying())
            ball->FinishAnimations();
        ball->ResetToStart();
    }
    m_Resetting = false;
}

void CBallDropMinigame::PerformSkip()
{
    FinishMinigame();
    PutBoardBack();
    const int32_t bottom = GetRowCount() - 1;
    std::shared_ptr<CBDBlocksRow> row = GetRow(bottom);
    if (!row || !std::isfinite(m_BlockSize))
        return;
    int32_t column = 0;
    for (const auto& ball : GetBalls()) {
        if (!ball->IsProper())
            continue;
        while (column < row->GetCellCount()) {
            bool ballThere = false;
            const bool free = IsCellFree(bottom, column, ballThere);
            const int32_t taken = column++;
            if (free) {
                // The cell fields follow, or a later activation would drop the
                // ball from its old cell's row.
                ball->PlaceOnCell(bottom, taken - row->GetCurrentShift(),
                                  vec2(static_cast<float>(taken) * m_BlockSize, static_cast<float>(bottom) * m_BlockSize));
                break;
            }
        }
    }
}

} // namespace Kelvo
