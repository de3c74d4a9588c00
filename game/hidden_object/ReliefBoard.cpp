#include "game/hidden_object/ReliefBoard.h"

#include "core/base/Log.h"
#include "core/base/MatrixMath.h"
#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "game/hidden_object/ReliefSaveString.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "sound/interface/ISoundManager.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

constexpr int32_t kNormalBlend = 1;
constexpr int32_t kAdditiveBlend = 2;
constexpr float kSelectImageSize = 100.0f;
// More pieces than any picture is cut into; a grid from a map beyond it is
// refused rather than allocated.
constexpr int64_t kMaxReliefPieces = 65536;

// The cell index of a coordinate; -1 for no cell (a zero cell size, a point
// before the board or too far out to count).
int32_t CellIndex(float coordinate, float cell)
{
    if (!(cell > 0.0f))
        return -1;
    const float index = std::floor(coordinate / cell);
    if (!(index >= 0.0f) || index > 65535.0f)
        return -1;
    return static_cast<int32_t>(index);
}

// The all-zero transform collapses an image to nothing.
matrix4 ZeroMatrix()
{
    matrix4 zero;
    for (auto& row : zero.m)
        std::fill(std::begin(row), std::end(row), 0.0f);
    return zero;
}

void Tint(const CReliefBoard::PiecePtr& piece, const color& tint)
{
    if (piece && piece->m_Image)
        piece->m_Image->SetColor(tint);
}

} // namespace

// ---- geometry ----

vec2 CReliefBoard::CellSize(const SReliefSettings& settings) const
{
    if (settings.Columns < 1 || settings.Rows < 1)
        return {0.0f, 0.0f};
    return {m_Owner.GetWidth() / static_cast<float>(settings.Columns),
            m_Owner.GetHeight() / static_cast<float>(settings.Rows)};
}

void CReliefBoard::CellOf(const SReliefSettings& settings, const vec2& point, int32_t& column, int32_t& row) const
{
    const vec2 cell = CellSize(settings);
    column = CellIndex(point.x, cell.x);
    row = CellIndex(point.y, cell.y);
}

vec2 CReliefBoard::HomePosition(const SReliefSettings& settings, int32_t column, int32_t row) const
{
    const vec2 cell = CellSize(settings);
    const float half = static_cast<float>(settings.Space) * 0.5f;
    return {half + static_cast<float>(column) * cell.x, half + static_cast<float>(row) * cell.y};
}

// ---- the board ----

void CReliefBoard::CreateSelectImage(const SReliefSettings& settings)
{
    if (!m_SelectImage && !settings.SelectImage.empty())
        m_SelectImage = m_Owner.CreateImage2D();
    if (!m_SelectImage)
        return;
    m_SelectImage->SetImage(settings.SelectImage);
    m_SelectImage->SetBlendMode(settings.AdditiveSelectImage ? kAdditiveBlend : kNormalBlend);
    m_SelectImage->SetColor(m_Owner.GetGlobalColor());
    m_SelectImage->SetScale(kSelectImageSize, kSelectImageSize);
    m_SelectImage->SetVisible(m_Owner.IsVisibleInTree());
    m_SelectImage->SetRenderOrder(m_Owner.GetRenderIndex());
    HideSelectImage();
}

void CReliefBoard::CreatePieces(const SReliefSettings& settings)
{
    if (m_Finished || !m_Pieces.empty() || settings.Columns < 1 || settings.Rows < 1)
        return;
    if (static_cast<int64_t>(settings.Columns) * settings.Rows > kMaxReliefPieces) {
        Log("Relief board: a grid of %d x %d pieces is too large; it is left empty", settings.Columns, settings.Rows);
        return;
    }
    const vec2 cell = CellSize(settings);
    if (m_SelectImage)
        m_SelectImage->SetScale(cell.x, cell.y);
    CHOReliefPiece::SetMotionSettings(settings.PieceMoveSpeed, settings.MaxMoveTime);
    const color tint = m_Owner.GetGlobalColor();
    for (int32_t row = 0; row < settings.Rows; ++row) {
        for (int32_t column = 0; column < settings.Columns; ++column) {
            auto piece = std::make_shared<CHOReliefPiece>();
            piece->m_HomeColumn = column;
            piece->m_HomeRow = row;
            piece->m_Image = m_Owner.CreateImage2D();
            if (const std::shared_ptr<IGfxImage2D>& image = piece->m_Image) {
                image->SetImage(settings.ReliefImage);
                image->SetBlendMode(kNormalBlend);
                image->SetColor(tint);
                image->SetVisible(m_Owner.IsVisibleFlagSet());
                image->SetRenderOrder(m_Owner.GetRenderIndex());
                m_DrawList.push_back(image);
            }
            m_Pieces.push_back(piece);
        }
    }
    LayoutPieces(settings);
}

void CReliefBoard::Load(const SReliefSettings& settings, bool inEditor)
{
    CreateSelectImage(settings);
    if (!settings.SelectImage.empty() && !m_SelectImage)
        return;
    CreatePieces(settings);
    // A finished board has no pieces, and its saved text stays as it was.
    if (inEditor || m_Pieces.empty())
        return;
    if (Restore(settings)) {
        RestoreSelection(settings);
        return;
    }
    if (!settings.RandomizeOnCreate)
        return;
    Shuffle(settings);
    // Saved at once, so a load before the first swap keeps the layout the
    // player has seen.
    Save(settings);
}

void CReliefBoard::ShuffleForStart(const SReliefSettings& settings)
{
    if (settings.RandomizeOnCreate || m_Arranged)
        return;
    Shuffle(settings);
    // Saved at once, so a save before the first swap keeps this layout.
    Save(settings);
}

void CReliefBoard::DestroyPieces()
{
    m_Arranged = false;
    m_Selected.reset();
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Image)
            m_Owner.RemoveGfxObject(piece->m_Image);
    m_Pieces.clear();
    m_DrawList.clear();
}

void CReliefBoard::LayoutPieces(const SReliefSettings& settings)
{
    m_Arranged = false;
    if (m_Pieces.empty() || settings.Columns < 1 || settings.Rows < 1)
        return;
    const vec2 cell = CellSize(settings);
    const auto space = static_cast<float>(settings.Space);
    const float width = m_Owner.GetWidth();
    const float height = m_Owner.GetHeight();
    const float du = 1.0f / static_cast<float>(settings.Columns);
    const float dv = 1.0f / static_cast<float>(settings.Rows);
    const float iu = settings.Space != 0 && width != 0.0f ? space * 0.5f / width : 0.0f;
    const float iv = settings.Space != 0 && height != 0.0f ? space * 0.5f / height : 0.0f;
    for (const PiecePtr& piece : m_Pieces) {
        const auto c = static_cast<float>(piece->m_HomeColumn);
        const auto r = static_cast<float>(piece->m_HomeRow);
        piece->m_CellWidth = cell.x;
        piece->m_CellHeight = cell.y;
        if (const std::shared_ptr<IGfxImage2D>& image = piece->m_Image) {
            image->SetScale(cell.x - space, cell.y - space);
            const float u0 = c * du + iu;
            const float v0 = r * dv + iv;
            const float u1 = (c + 1.0f) * du - iu;
            const float v1 = (r + 1.0f) * dv - iv;
            image->SetTexCoords({u0, v0}, {u1, v0}, {u0, v1}, {u1, v1});
        }
        piece->SetPosition(HomePosition(settings, piece->m_HomeColumn, piece->m_HomeRow));
    }
}

void CReliefBoard::ApplyReliefImage(const SReliefSettings& settings)
{
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Image)
            piece->m_Image->SetImage(settings.ReliefImage);
}

void CReliefBoard::ApplySelectImage(const SReliefSettings& settings)
{
    if (m_SelectImage)
        m_SelectImage->SetImage(settings.SelectImage);
}

void CReliefBoard::Shuffle(const SReliefSettings& settings)
{
    m_Arranged = true;
    std::vector<PiecePtr> pool = m_Pieces;
    while (pool.size() >= 2) {
        const auto n = static_cast<float>(pool.size());
        const auto first = pool.begin() + static_cast<std::ptrdiff_t>((n - 1.0f) * RandomUnit());
        PiecePtr a = *first;
        pool.erase(first);
        const auto second = pool.begin() + static_cast<std::ptrdiff_t>((n - 2.0f) * RandomUnit());
        PiecePtr b = *second;
        pool.erase(second);
        const vec2 placeA = a->m_Position;
        const vec2 placeB = b->m_Position;
        if (settings.RandomizeOnCreate) {
            a->SetPosition(placeB);
            b->SetPosition(placeA);
        } else {
            a->MoveToIfDifferent(placeB);
            b->MoveToIfDifferent(placeA);
        }
    }
}

bool CReliefBoard::SendHome(const SReliefSettings& settings)
{
    if (m_Finished)
        return false;
    for (const PiecePtr& piece : m_Pieces)
        piece->MoveTo(HomePosition(settings, piece->m_HomeColumn, piece->m_HomeRow));
    Tint(m_Selected, kReliefWhite);
    return true;
}

bool CReliefBoard::IsAnyMoving() const
{
    return std::any_of(m_Pieces.begin(), m_Pieces.end(), [](const PiecePtr& piece) { return piece->m_Moving; });
}

bool CReliefBoard::IsSolved() const
{
    // Gliding pieces may cross their home cells: the win waits until all
    // have landed, so none is left frozen halfway.
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Moving || CellIndex(piece->m_Position.x, piece->m_CellWidth) != piece->m_HomeColumn ||
            CellIndex(piece->m_Position.y, piece->m_CellHeight) != piece->m_HomeRow)
            return false;
    return true;
}

CReliefBoard::PiecePtr CReliefBoard::FindPieceAt(const SReliefSettings& settings, int32_t column, int32_t row,
                                                 const PiecePtr& skip) const
{
    if (settings.Columns < 1 || settings.Rows < 1)
        return {};
    for (const PiecePtr& piece : m_Pieces) {
        if (piece->m_Moving || piece == skip)
            continue;
        int32_t c = -1;
        int32_t r = -1;
        CellOf(settings, piece->m_Position, c, r);
        if (c == column && r == row)
            return piece;
    }
    return {};
}

std::string CReliefBoard::BuildSaveString(const SReliefSettings& settings) const
{
    std::vector<SReliefCell> cells;
    cells.reserve(m_Pieces.size());
    for (const PiecePtr& piece : m_Pieces) {
        SReliefCell cell;
        CellOf(settings, piece->m_Target, cell.Column, cell.Row);
        cells.push_back(cell);
    }
    return FormatReliefSaveString(cells);
}

bool CReliefBoard::ApplySaveString(const SReliefSettings& settings, const std::string& text)
{
    std::vector<SReliefCell> cells;
    if (m_Pieces.empty() || !ParseReliefSaveString(text, settings.Columns, settings.Rows, cells) ||
        cells.size() != m_Pieces.size())
        return false;
    for (size_t i = 0; i < cells.size(); ++i)
        m_Pieces[i]->SetPosition(HomePosition(settings, cells[i].Column, cells[i].Row));
    return true;
}

void CReliefBoard::Save(const SReliefSettings& settings)
{
    m_SaveString = BuildSaveString(settings);
}

bool CReliefBoard::Restore(const SReliefSettings& settings)
{
    if (!ApplySaveString(settings, m_SaveString))
        return false;
    m_Arranged = true;
    return true;
}

void CReliefBoard::Step(float seconds)
{
    bool arrived = false;
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Moving)
            piece->Step(seconds, arrived);
}

bool CReliefBoard::LandAll(const SReliefSettings& settings)
{
    if (!IsAnyMoving())
        return false;
    for (const PiecePtr& piece : m_Pieces) {
        piece->m_Position = piece->m_Target;
        bool arrived = false;
        piece->Step(0.0f, arrived);
    }
    Save(settings);
    return true;
}

void CReliefBoard::Complete(const SReliefSettings& settings)
{
    m_Finished = true;
    Save(settings);
    Tint(m_Selected, kReliefWhite);
}

void CReliefBoard::TintSelected(const color& tint)
{
    Tint(m_Selected, tint);
}

int32_t CReliefBoard::Renumber()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer || m_DrawList.empty())
        return 0;
    int32_t first = 0;
    for (size_t i = 0; i < m_DrawList.size(); ++i) {
        const int32_t id = renderer->NextObjectId();
        if (i == 0)
            first = id;
    }
    for (size_t i = 0; i < m_DrawList.size(); ++i)
        m_DrawList[i]->SetRenderOrder(first + static_cast<int32_t>(i));
    return first;
}

void CReliefBoard::Clear()
{
    m_Arranged = false;
    m_Selected.reset();
    m_Pieces.clear();
    m_DrawList.clear();
    m_SelectImage.reset();
}

// ---- input ----

void CReliefBoard::HideSelectImage()
{
    if (m_SelectImage)
        m_SelectImage->SetTransform(ZeroMatrix());
}

void CReliefBoard::PlaceSelectImage(const vec2& position)
{
    if (m_SelectImage)
        m_SelectImage->SetTransform(MatrixTranslation({position.x, position.y, 0.0f}));
}

void CReliefBoard::MoveToDrawEnd(const std::shared_ptr<IGfxImage2D>& image)
{
    if (!image)
        return;
    m_DrawList.erase(std::remove(m_DrawList.begin(), m_DrawList.end(), image), m_DrawList.end());
    m_DrawList.push_back(image);
}

void CReliefBoard::MoveInDrawListAfter(const std::shared_ptr<IGfxImage2D>& image,
                                       const std::shared_ptr<IGfxImage2D>& anchor)
{
    if (!image || !anchor)
        return;
    m_DrawList.erase(std::remove(m_DrawList.begin(), m_DrawList.end(), image), m_DrawList.end());
    auto place = std::find(m_DrawList.begin(), m_DrawList.end(), anchor);
    m_DrawList.insert(place == m_DrawList.end() ? place : place + 1, image);
}

void CReliefBoard::DropSelection()
{
    Tint(m_Selected, kReliefWhite);
    m_Selected.reset();
    HideSelectImage();
    StoreSelection();
}

void CReliefBoard::PlaySwapSound(const SReliefSettings& settings) const
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> sounds = core && !settings.SwapSound.empty() ? core->GetSoundManager() : nullptr;
    if (sounds)
        sounds->PlaySound(settings.SwapSound);
}

void CReliefBoard::Raise(EReliefStep step)
{
    switch (step) {
    case RELIEF_STEP_SELECTED:
        m_Owner.FireActionList("OnSelect");
        break;
    case RELIEF_STEP_DESELECTED:
        m_Owner.FireActionList("OnDeselect");
        break;
    case RELIEF_STEP_SWAPPED:
        m_Owner.FireActionList("OnSwap");
        break;
    case RELIEF_STEP_NONE:
        break;
    }
}

CReliefBoard::PiecePtr CReliefBoard::PieceUnder(const SReliefSettings& settings, const vec2& position,
                                                const PiecePtr& skip) const
{
    int32_t column = -1;
    int32_t row = -1;
    // The pieces are drawn from the board's corner, whatever its pivot, so
    // the pointer is read from there too.
    CellOf(settings, m_Owner.GlobalToLocal(position, true), column, row);
    return FindPieceAt(settings, column, row, skip);
}

CReliefBoard::EReliefStep CReliefBoard::Click(const SReliefSettings& settings, const vec2& position)
{
    PiecePtr piece = PieceUnder(settings, position, nullptr);
    if (!piece)
        return RELIEF_STEP_NONE;
    if (piece == m_Selected) {
        DropSelection();
        Raise(RELIEF_STEP_DESELECTED);
        return RELIEF_STEP_DESELECTED;
    }
    if (PiecePtr selected = m_Selected) {
        piece->SwapWith(selected);
        PlaySwapSound(settings);
        MoveToDrawEnd(selected->m_Image);
        MoveToDrawEnd(piece->m_Image);
        DropSelection();
        Raise(RELIEF_STEP_SWAPPED);
        Save(settings);
        return RELIEF_STEP_SWAPPED;
    }
    Select(settings, piece);
    Raise(RELIEF_STEP_SELECTED);
    return RELIEF_STEP_SELECTED;
}

void CReliefBoard::Select(const SReliefSettings& settings, const PiecePtr& piece)
{
    m_Selected = piece;
    PlaceSelectImage(piece->m_Position);
    MoveInDrawListAfter(m_SelectImage, piece->m_Image);
    Tint(piece, settings.SelectColor);
    StoreSelection();
}

void CReliefBoard::RestoreSelection(const SReliefSettings& settings)
{
    const int32_t stored = m_SelectionStore ? *m_SelectionStore : -1;
    if (stored >= 0 && static_cast<size_t>(stored) < m_Pieces.size())
        Select(settings, m_Pieces[static_cast<size_t>(stored)]);
    else
        StoreSelection();
}

void CReliefBoard::StoreSelection()
{
    if (!m_SelectionStore)
        return;
    const auto found = std::find(m_Pieces.begin(), m_Pieces.end(), m_Selected);
    *m_SelectionStore = m_Selected && found != m_Pieces.end() ? static_cast<int32_t>(found - m_Pieces.begin()) : -1;
}

CReliefBoard::EReliefStep CReliefBoard::DragStart(const SReliefSettings& settings, const vec2& position)
{
    PiecePtr piece = PieceUnder(settings, position, nullptr);
    if (!piece)
        return RELIEF_STEP_NONE;
    m_Selected = piece;
    m_DragOrigin = piece->m_Position;
    if (m_SelectImage)
        MoveToDrawEnd(m_SelectImage);
    MoveToDrawEnd(piece->m_Image);
    Tint(piece, settings.SelectColor);
    Raise(RELIEF_STEP_SELECTED);
    return RELIEF_STEP_SELECTED;
}

void CReliefBoard::DragUpdate(const SReliefSettings& settings, const vec2& position)
{
    if (!m_Selected)
        return;
    const vec2 cell = CellSize(settings);
    vec2 point = m_Owner.GlobalToLocal(position + CurrentDragOffset(), true);
    int32_t column = -1;
    int32_t row = -1;
    CellOf(settings, point, column, row);
    column = std::clamp(column, 0, settings.Columns);
    row = std::clamp(row, 0, settings.Rows);
    const auto columns = static_cast<float>(settings.Columns);
    const auto rows = static_cast<float>(settings.Rows);
    point.x = std::clamp(point.x, cell.x * 0.5f, std::max(cell.x * 0.5f, cell.x * (columns - 0.5f)));
    point.y = std::clamp(point.y, cell.y * 0.5f, std::max(cell.y * 0.5f, cell.y * (rows - 0.5f)));
    m_Selected->SetPosition({point.x - cell.x * 0.5f, point.y - cell.y * 0.5f});
    if (column < settings.Columns && row < settings.Rows)
        PlaceSelectImage({static_cast<float>(column) * cell.x, static_cast<float>(row) * cell.y});
    else
        HideSelectImage();
}

CReliefBoard::EReliefStep CReliefBoard::DragEnd(const SReliefSettings& settings, const vec2& position)
{
    PiecePtr dragged = m_Selected;
    if (!dragged)
        return RELIEF_STEP_NONE;
    PiecePtr other = PieceUnder(settings, position + CurrentDragOffset(), dragged);
    if (other) {
        dragged->SwapWith(other);
        other->MoveToIfDifferent(m_DragOrigin);
        PlaySwapSound(settings);
    } else {
        dragged->MoveToIfDifferent(m_DragOrigin);
    }
    MoveToDrawEnd(dragged->m_Image);
    if (other)
        MoveToDrawEnd(other->m_Image);
    DropSelection();
    const EReliefStep step = other ? RELIEF_STEP_SWAPPED : RELIEF_STEP_DESELECTED;
    Raise(step);
    // A drop is saved with or without a swap.
    Save(settings);
    return step;
}

} // namespace Kelvo
