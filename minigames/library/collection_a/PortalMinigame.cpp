#include "minigames/library/collection_a/PortalMinigame.h"

#include "core/base/Log.h"
#include "core/base/NumberParsing.h"
#include "core/base/Random.h"
#include "core/base/TextConversions.h"
#include "core/hierarchy/IHierarchy.h"
#include "minigames/library/collection_a/ObjectsInTree.h"
#include "minigames/library/collection_b/CellColumns.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

constexpr float kPieceSlideSpeed = 200.0f;

int ReadInt(const std::string& text)
{
    int value = 0;
    ParseInt(text.c_str(), static_cast<int>(text.size()), value);
    return value;
}

// The cell a position in cells falls in, truncated toward zero; -1 when no
// int holds it (a cell size near zero, a far position, not a number).
int CellIndexOf(float cells)
{
    return cells > -1.0f && cells < 2147483520.0f ? static_cast<int>(cells) : -1;
}

// A board tile on the line or column; -1 stands for any.
bool OnGrid(const CPortalPiece& piece, int column, int row)
{
    return (column == -1 || piece.GetGridX() == column) && (row == -1 || piece.GetGridY() == row);
}

} // namespace

void ParseRequiredCells(const std::vector<std::string>& entries, std::vector<SRequiredCell>& out)
{
    out.clear();
    std::vector<std::string> parts;
    for (const std::string& entry : entries) {
        parts.clear();
        SplitByChar(entry, ':', parts);
        if (parts.size() != 3)
            continue;
        out.push_back({ReadInt(parts[0]), ReadInt(parts[1]), ReadInt(parts[2])});
    }
}

bool SplitLineCommand(const std::string& text, SLineCommandText& out)
{
    std::vector<std::string> parts;
    SplitByChar(text, ':', parts);
    if (parts.size() < 3 || (parts[0] != "h" && parts[0] != "v"))
        return false;
    out.line = ReadInt(parts[1]);
    out.column = parts[0] == "v";
    out.value = parts[2];
    return true;
}

bool ParseLineCommand(const std::string& text, SLineMove& out)
{
    SLineCommandText head;
    if (!SplitLineCommand(text, head))
        return false;
    out.line = head.line;
    out.step = ReadInt(head.value);
    out.column = head.column;
    return true;
}

int RandomTileType(size_t textures)
{
    return textures == 0 ? 0 : NextRandom() % static_cast<int>(textures);
}

std::vector<int> DealTileTypes(size_t cells, size_t textures)
{
    std::vector<int> types(cells);
    for (size_t e = 0; e < cells; ++e)
        types[e] = e < textures ? static_cast<int>(e) : RandomTileType(textures);
    // Each draw takes one of the first r entries and moves it to the end.
    for (size_t r = cells; r >= 1; --r) {
        const size_t index = static_cast<size_t>(NextRandom()) % r;
        const int type = types[index];
        types.erase(types.begin() + static_cast<std::ptrdiff_t>(index));
        types.push_back(type);
    }
    return types;
}

int TileTypeOf(const std::vector<std::string>& textures, const std::string& name)
{
    auto found = std::find(textures.begin(), textures.end(), name);
    return found == textures.end() ? 0 : static_cast<int>(found - textures.begin());
}

const std::string& TileTexture(const std::vector<std::string>& textures, int type)
{
    static const std::string s_None;
    if (type < 0 || static_cast<size_t>(type) >= textures.size())
        return s_None;
    return textures[static_cast<size_t>(type)];
}

// ---- the tile ----

KELVO_REGISTER_CLASS(CPortalPiece, CLASS_FLAG_COMPONENT)

bool CPortalPiece::DeclareClass(CClassDeclaration<CPortalPiece>& c)
{
    DeclareGridPieceFields(c);
    return true;
}

void CPortalPiece::MoveTo(const vec2& target)
{
    const vec2 position = GetPosition();
    if (target.x != position.x || target.y != position.y) {
        SetSide(0);
        m_Target = target;
        m_Moving = true;
    } else {
        m_Moving = false;
    }
}

void CPortalPiece::StepMove(float seconds)
{
    if (!m_Moving)
        return;
    const float step = seconds * kPieceSlideSpeed;
    const vec2 position = GetPosition();
    const vec2 toTarget(m_Target.x - position.x, m_Target.y - position.y);
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
    if (step >= distance) {
        Settle();
        return;
    }
    SetPosition(vec2(position.x + toTarget.x / distance * step, position.y + toTarget.y / distance * step));
}

void CPortalPiece::Settle()
{
    SetPosition(m_Target);
    m_Moving = false;
}

void CPortalPiece::Place(const vec2& position)
{
    // A tile leaving a lit cell shows its normal side until the board lights it again.
    const vec2 old = GetPosition();
    if (old.x != position.x || old.y != position.y)
        SetSide(0);
    m_Target = position;
    SetPosition(position);
    m_Moving = false;
}

void CPortalPiece::Update(float seconds)
{
    CPanel::Update(seconds);
    StepMove(seconds);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CPortalMinigame, 0)

bool CPortalMinigame::DeclareClass(CClassDeclaration<CPortalMinigame>& c)
{
    using C = CPortalMinigame;
    c.Field<&C::m_PiecesTextures>("Pieces Textures").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_RequiredPositions>("Required Positions");
    c.Field<&C::m_TwoSidedPieces>("Two sided pieces");
    c.Field<&C::m_ReliefImage>("Relief Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_HorizontalPieces>("Horizontal Pieces");
    c.Field<&C::m_VerticalPieces>("Vertical Pieces");
    c.Field<&C::m_Space>("Space");
    c.Field<&C::m_MoveAnimation>("Move Animation");
    c.Field<&C::m_AutoFeedback>("Auto Feedback");
    c.Field<&C::m_OwnFinished>("Finished");
    c.Field<&C::m_SaveString>("Save String");
    c.Function("ReceiveCustomValue", &C::ReceiveCustomValue);
    return true;
}

float CPortalMinigame::CellWidth() const
{
    return m_HorizontalPieces > 0 ? GetWidth() / static_cast<float>(m_HorizontalPieces) : 0.0f;
}

float CPortalMinigame::CellHeight() const
{
    return m_VerticalPieces > 0 ? GetHeight() / static_cast<float>(m_VerticalPieces) : 0.0f;
}

vec2 CPortalMinigame::CellPosition(int column, int row) const
{
    // A child's position is measured from its parent's pivot.
    return CellCorner(column, row) - GetPivot();
}

vec2 CPortalMinigame::CellCorner(int column, int row) const
{
    const float half = static_cast<float>(m_Space) * 0.5f;
    return vec2(half + CellWidth() * static_cast<float>(column), half + CellHeight() * static_cast<float>(row));
}

bool CPortalMinigame::IsMoving() const
{
    return std::any_of(m_Board.begin(), m_Board.end(), [](const auto& piece) { return piece->IsMoving(); });
}

void CPortalMinigame::ShiftRow(int row, int step)
{
    ShiftLine(row, step, false);
}

void CPortalMinigame::ShiftColumn(int column, int step)
{
    ShiftLine(column, step, true);
}

void CPortalMinigame::ShiftLine(int line, int step, bool column)
{
    // A negative line would match every tile of the board.
    if (line < 0 || line >= (column ? m_HorizontalPieces : m_VerticalPieces))
        return;
    step = std::clamp(step, -1, 1);
    if (step == 0)
        return;
    PortalPieceList pieces;
    if (!(column ? CollectPiecesAt(line, -1, pieces) : CollectPiecesAt(-1, line, pieces)))
        return;
    const auto along = [column](const std::shared_ptr<CPortalPiece>& piece) {
        return column ? piece->GetGridY() : piece->GetGridX();
    };
    std::stable_sort(pieces.begin(), pieces.end(),
                     [&along](const auto& a, const auto& b) { return along(a) < along(b); });
    RotatePieces(pieces, step);
    const float cell = column ? CellHeight() : CellWidth();
    const vec2 origin = CellPosition(0, 0);
    const vec2 first = pieces.front()->GetPosition();
    // Where the tile of that index along the line stands; -1 and the length
    // are the cells just off the board a wrapping tile slides from or to.
    const auto at = [&](float index) {
        return column ? vec2(first.x, origin.y + cell * index) : vec2(origin.x + cell * index, first.y);
    };
    const auto renumber = [column](const std::shared_ptr<CPortalPiece>& piece, int index) {
        if (column)
            piece->SetGridY(index);
        else
            piece->SetGridX(index);
    };
    if (!m_MoveAnimation) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            renumber(pieces[i], static_cast<int>(i));
            pieces[i]->Place(at(static_cast<float>(i)));
        }
        return;
    }
    std::shared_ptr<CPortalPiece> fake = GetFreeFakePiece();
    if (!fake)
        return;
    const std::shared_ptr<CPortalPiece>& wrapping = step > 0 ? pieces.front() : pieces.back();
    // The type with the texture: a load reads the type from the texture.
    fake->SetType(wrapping->GetType());
    fake->SetTextureName(TextureNameAt(wrapping->GetType()));
    if (step > 0)
        pieces.push_back(fake);
    else
        pieces.insert(pieces.begin(), fake);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const float index = static_cast<float>(i);
        if (step > 0) {
            renumber(pieces[i], static_cast<int>(i));
            pieces[i]->Place(at(index - 1.0f));
            pieces[i]->MoveTo(at(index));
        } else {
            renumber(pieces[i], static_cast<int>(i) - 1);
            pieces[i]->Place(at(index));
            pieces[i]->MoveTo(at(index - 1.0f));
        }
    }
}

void CPortalMinigame::ReceiveCustomValue(const std::string& command)
{
    if (!IsActive() || IsMoving())
        return;
    SLineMove move;
    if (!ParseLineCommand(command, move))
        return;
    m_Moves.push_back(move);
    if (m_AutoFeedback)
        m_Moves.push_back({move.line, move.step, !move.column});
}

void CPortalMinigame::LayoutPieces()
{
    if (m_Board.empty() || m_HorizontalPieces <= 0 || m_VerticalPieces <= 0)
        return;
    const float cellWidth = CellWidth();
    const float cellHeight = CellHeight();
    for (const auto& piece : m_Board) {
        piece->SetWidth(cellWidth - static_cast<float>(m_Space));
        piece->SetHeight(cellHeight - static_cast<float>(m_Space));
        piece->SetGridSize(cellWidth, cellHeight);
        piece->Place(CellPosition(piece->GetGridX(), piece->GetGridY()));
    }
}

void CPortalMinigame::MarkFinished()
{
    m_OwnFinished = true;
    FinishMinigame();
}

void CPortalMinigame::FinishUnlessMarked()
{
    if (!m_OwnFinished)
        FinishMinigame();
}

void CPortalMinigame::ParseRequiredPositions()
{
    ParseRequiredCells(m_RequiredPositions, m_Required);
}

bool CPortalMinigame::CheckSolution()
{
    return LightRequiredCells(m_Required, [this](int x, int y) { return FindPieceByGrid(x, y); });
}

void CPortalMinigame::CreatePieces()
{
    if (m_OwnFinished || !m_Board.empty() || m_HorizontalPieces < 1 || m_VerticalPieces < 1)
        return;
    const size_t cells = static_cast<size_t>(m_HorizontalPieces) * static_cast<size_t>(m_VerticalPieces);
    if (cells > kMaxBoardCells) {
        Log("CPortalMinigame: a board of %d x %d tiles is too large; it is left empty", m_HorizontalPieces,
            m_VerticalPieces);
        return;
    }
    const std::vector<int> types = DealTileTypes(cells, m_PiecesTextures.size());
    const float cellWidth = CellWidth();
    const float cellHeight = CellHeight();
    size_t next = 0;
    for (int row = 0; row < m_VerticalPieces; ++row)
        for (int column = 0; column < m_HorizontalPieces; ++column)
            if (std::shared_ptr<CPortalPiece> piece = CreatePiece(column, row, cellWidth, cellHeight, types[next++]))
                m_Board.push_back(piece);
}

void CPortalMinigame::CollectPieces()
{
    m_Fakes.clear();
    m_Board.clear();
    PortalPieceList pieces;
    CollectObjectsInTree(GetSelf(), pieces);
    for (const auto& piece : pieces) {
        piece->SetType(TextureIndexOf(piece->GetTextureName()));
        (piece->IsFake() ? m_Fakes : m_Board).push_back(piece);
        piece->SetGfxChanges(m_TwoSidedPieces);
    }
}

int CPortalMinigame::RandomTextureIndex()
{
    return RandomTileType(m_PiecesTextures.size());
}

int CPortalMinigame::TextureIndexOf(const std::string& name) const
{
    return TileTypeOf(m_PiecesTextures, name);
}

const std::string& CPortalMinigame::TextureNameAt(int index) const
{
    return TileTexture(m_PiecesTextures, index);
}

void CPortalMinigame::DestroyPieces()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map)
        for (const auto& piece : m_Board)
            map->RemoveObjectById(piece->GetGUID());
    m_Board.clear();
}

std::shared_ptr<CPortalPiece> CPortalMinigame::PieceAtCell(int column, int row)
{
    if (m_HorizontalPieces <= 0 || m_VerticalPieces <= 0)
        return nullptr;
    const float cellWidth = CellWidth();
    const float cellHeight = CellHeight();
    // A board without area has no cells to find tiles on.
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f))
        return nullptr;
    for (const auto& piece : m_Board) {
        if (piece->IsMoving())
            continue;
        const vec2 position = piece->GetPosition() + GetPivot();
        // The quarter cell absorbs the half gap and rounding.
        if (CellIndexOf(position.x / cellWidth + 0.25f) == column &&
            CellIndexOf(position.y / cellHeight + 0.25f) == row)
            return piece;
    }
    return nullptr;
}

bool CPortalMinigame::CollectPiecesAt(int column, int row, PortalPieceList& out)
{
    for (const auto& piece : m_Board)
        if (OnGrid(*piece, column, row))
            out.push_back(piece);
    return !out.empty();
}

std::shared_ptr<CPortalPiece> CPortalMinigame::FindPieceByGrid(int column, int row)
{
    for (const auto& piece : m_Board)
        if (OnGrid(*piece, column, row))
            return piece;
    return nullptr;
}

std::shared_ptr<CPortalPiece> CPortalMinigame::CreatePiece(int column, int row, float cellWidth, float cellHeight,
                                                           int type)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return nullptr;
    auto piece = std::dynamic_pointer_cast<CPortalPiece>(map->CreateObjectEx("PortalPiece", "CPortalPiece", GetSelf()));
    if (!piece)
        return nullptr;
    piece->SetGridX(column);
    piece->SetGridY(row);
    piece->SetGfxChanges(m_TwoSidedPieces);
    piece->SetWidth(cellWidth - static_cast<float>(m_Space));
    piece->SetHeight(cellHeight - static_cast<float>(m_Space));
    piece->SetType(type);
    piece->SetTextureName(TextureNameAt(type));
    piece->SetNoInput(true);
    piece->SetColor(GetGlobalColor());
    piece->SetVisible(IsVisibleFlagSet());
    piece->Place(CellPosition(column, row));
    return piece;
}

std::shared_ptr<CPortalPiece> CPortalMinigame::CreateRandomPiece(int column, int row, float cellWidth,
                                                                 float cellHeight)
{
    return CreatePiece(column, row, cellWidth, cellHeight, RandomTextureIndex());
}

std::shared_ptr<CPortalPiece> CPortalMinigame::GetFreeFakePiece()
{
    for (const auto& fake : m_Fakes)
        if (!fake->IsMoving())
            return fake;
    std::shared_ptr<CPortalPiece> fake = CreateRandomPiece(0, 0, CellWidth(), CellHeight());
    if (!fake)
        return nullptr;
    fake->SetFake(true);
    m_Fakes.push_back(fake);
    return fake;
}

bool CPortalMinigame::ProcessNextMove()
{
    if (m_Moves.empty())
        return false;
    const SLineMove move = m_Moves.front();
    m_Moves.pop_front();
    if (move.column)
        ShiftColumn(move.line, move.step);
    else
        ShiftRow(move.line, move.step);
    return true;
}

bool CPortalMinigame::IsBusy(float& key)
{
    // A queued move is work still to do: a map settled before a save must carry it out.
    if (IsMoving() || !m_Moves.empty())
        return true;
    // So is the win test of a slide just ended, made in the next frame: the
    // mark of the slide is not saved.
    if (m_WasMoving && IsActive() && !IsFinished())
        return true;
    return CBaseMinigame::IsBusy(key);
}

void CPortalMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    const bool moved = IsMoving() || !m_Moves.empty() || m_WasMoving;
    // Queued moves are carried out at once, without animation.
    while (IsMoving() || !m_Moves.empty()) {
        for (const auto& piece : m_Board)
            if (piece->IsMoving())
                piece->Settle();
        // Settled fakes serve the next slide and are no longer seen.
        for (const auto& fake : m_Fakes)
            if (fake->IsMoving()) {
                fake->Settle();
                fake->SetVisible(false);
            }
        if (!ProcessNextMove())
            break;
    }
    // The frame after the last slide would finish a solved board; the one
    // loaded after a save never sees that slide end.
    if (moved && IsActive() && !IsFinished() && CheckSolution())
        FinishMinigame();
    // The test is made: no slide is left to count.
    if (IsActive())
        m_WasMoving = false;
}

void CPortalMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        return;
    // A fake's slide is its line's: it ends with the tiles' even where its
    // way rounds a frame longer, so the next slide finds it free.
    if (!IsMoving())
        for (const auto& fake : m_Fakes)
            if (fake->IsMoving())
                fake->Settle();
    // A fake is seen only while it slides.
    for (const auto& fake : m_Fakes)
        fake->SetVisible(fake->IsMoving());
    if (!IsActive())
        return;
    m_PiecesMoving = IsMoving();
    if (!m_PiecesMoving && m_Moves.empty() && CheckSolution() && (m_WasMoving || !m_MoveAnimation))
        FinishMinigame();
    // A slide counts until the queue behind it is done: a feedback move that
    // moves nothing (its line past the board) would otherwise swallow the win.
    m_WasMoving = m_PiecesMoving || (m_WasMoving && !m_Moves.empty());
    if (!m_PiecesMoving && !m_Moves.empty())
        ProcessNextMove();
}

void CPortalMinigame::Destroy()
{
    m_Fakes.clear();
    m_Board.clear();
    CBaseMinigame::Destroy();
}

void CPortalMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    m_OwnFinished = false;
    ParseRequiredPositions();
    CollectPieces();
    if (m_Board.size() != static_cast<size_t>(std::max(m_HorizontalPieces, 0)) *
                                 static_cast<size_t>(std::max(m_VerticalPieces, 0))) {
        DestroyPieces();
        CreatePieces();
    }
    // Each tile on its cell: a map written while tiles were laid from the
    // pivot, not over the board's rectangle, keeps its tiles on their cells.
    for (const auto& piece : m_Board)
        piece->Place(CellPosition(piece->GetGridX(), piece->GetGridY()));
    for (const auto& piece : m_Board)
        piece->SetSide(0);
    CheckSolution();
}

void CPortalMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (!field)
        return;
    using C = CPortalMinigame;
    if (IsSizeField(field) || IsField<&C::m_Pivot>(field) || IsField<&C::m_Space>(field)) {
        LayoutPieces();
    } else if (IsField<&C::m_HorizontalPieces>(field) || IsField<&C::m_VerticalPieces>(field)) {
        DestroyPieces();
        CreatePieces();
    }
}

void CPortalMinigame::OnMinigameStart()
{
    for (const auto& piece : m_Board)
        piece->SetSide(0);
    CheckSolution();
    m_StartTypes.clear();
    // A side without pieces has no cells: the rows of a stored count on the
    // other side would be counted through doing nothing.
    if (m_HorizontalPieces < 1 || m_VerticalPieces < 1)
        return;
    for (int row = 0; row < m_VerticalPieces; ++row) {
        for (int column = 0; column < m_HorizontalPieces; ++column) {
            std::shared_ptr<CPortalPiece> piece = PieceAtCell(column, row);
            if (!piece) {
                m_StartTypes.clear();
                return;
            }
            m_StartTypes.push_back(piece->GetType());
        }
    }
}

void CPortalMinigame::ResetMinigame()
{
    if (m_OwnFinished || m_HorizontalPieces < 1 || m_VerticalPieces < 1 ||
        m_StartTypes.size() != static_cast<size_t>(m_HorizontalPieces) * static_cast<size_t>(m_VerticalPieces))
        return;
    size_t index = 0;
    for (int row = 0; row < m_VerticalPieces; ++row) {
        for (int column = 0; column < m_HorizontalPieces; ++column, ++index) {
            if (std::shared_ptr<CPortalPiece> piece = PieceAtCell(column, row)) {
                // The win test reads the type: it follows the texture.
                piece->SetType(m_StartTypes[index]);
                piece->SetTextureName(TextureNameAt(m_StartTypes[index]));
            }
        }
    }
}

void CPortalMinigame::PerformSkip()
{
    FinishUnlessMarked();
}

} // namespace Kelvo
