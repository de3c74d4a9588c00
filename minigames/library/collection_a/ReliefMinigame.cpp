#include "minigames/library/collection_a/ReliefMinigame.h"

#include "core/base/MatrixMath.h"
#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/ReliefSaveString.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "sound/interface/ISoundManager.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CReliefMinigame, 0)

namespace {

constexpr const char* kImageFilter = "PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All "
                                     "image formats (*.dds *.jpg *.jpeg *.png)";
constexpr int32_t kNormalBlend = 1;
constexpr int32_t kAdditiveBlend = 2;
constexpr float kSelectImageSize = 100.0f;
constexpr color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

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

vec2 DragOffset()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
    return porting ? porting->GetDragOffset() : vec2{0.0f, 0.0f};
}

} // namespace

bool CReliefMinigame::DeclareClass(CClassDeclaration<CReliefMinigame>& c)
{
    using C = CReliefMinigame;
    c.Field<&C::m_ReliefImage>("Relief Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_SelectImageName>("Select Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_Horizontal>("Horizontal Pieces");
    c.Field<&C::m_Vertical>("Vertical Pieces");
    c.Field<&C::m_Space>("Space");
    c.Field<&C::m_RandomizeOnCreate>("Randomize On Create");
    c.Field<&C::m_AdditiveSelectImage>("Additive Select Image");
    c.Field<&C::m_PieceMoveSpeed>("Piece Move Speed");
    c.Field<&C::m_MaxMoveTime>("Max Move Time");
    c.Field<&C::m_SwapSound>("Swap Sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)");
    c.Field<&C::m_ReliefFinished>("Finished").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SaveString>("Save String").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SelectColor>("Select Color");
    c.EventField("OnSelect");
    c.EventField("OnDeselect");
    c.EventField("OnSwap");
    return true;
}

CReliefMinigame::CReliefMinigame() = default;

CReliefMinigame::~CReliefMinigame() = default;

vec2 CReliefMinigame::CellSize() const
{
    if (m_Horizontal < 1 || m_Vertical < 1)
        return {0.0f, 0.0f};
    return {GetWidth() / static_cast<float>(m_Horizontal), GetHeight() / static_cast<float>(m_Vertical)};
}

void CReliefMinigame::CellOf(const vec2& point, int32_t& column, int32_t& row) const
{
    const vec2 cell = CellSize();
    column = CellIndex(point.x, cell.x);
    row = CellIndex(point.y, cell.y);
}

vec2 CReliefMinigame::HomePosition(int32_t column, int32_t row) const
{
    const vec2 cell = CellSize();
    const float half = static_cast<float>(m_Space) * 0.5f;
    return {half + static_cast<float>(column) * cell.x, half + static_cast<float>(row) * cell.y};
}

// ---- the board ----

void CReliefMinigame::CreatePieces()
{
    if (m_ReliefFinished || !m_Pieces.empty() || m_Horizontal < 1 || m_Vertical < 1)
        return;
    const vec2 cell = CellSize();
    if (m_SelectImage)
        m_SelectImage->SetScale(cell.x, cell.y);
    CReliefPiece::SetMotionSettings(m_PieceMoveSpeed, m_MaxMoveTime);
    const color tint = GetGlobalColor();
    for (int32_t row = 0; row < m_Vertical; ++row) {
        for (int32_t column = 0; column < m_Horizontal; ++column) {
            auto piece = std::make_shared<CReliefPiece>();
            piece->m_HomeColumn = column;
            piece->m_HomeRow = row;
            piece->m_Image = CreateImage2D();
            if (const std::shared_ptr<IGfxImage2D>& image = piece->m_Image) {
                image->SetImage(m_ReliefImage);
                image->SetBlendMode(kNormalBlend);
                image->SetColor(tint);
                image->SetVisible(IsVisibleFlagSet());
                image->SetRenderOrder(GetRenderIndex());
                m_DrawList.push_back(image);
            }
            m_Pieces.push_back(piece);
        }
    }
    LayoutPieces();
}

void CReliefMinigame::DestroyPieces()
{
    m_SelectedPiece.reset();
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Image)
            RemoveGfxObject(piece->m_Image);
    m_Pieces.clear();
    m_DrawList.clear();
}

void CReliefMinigame::LayoutPieces()
{
    if (m_Pieces.empty() || m_Horizontal < 1 || m_Vertical < 1)
        return;
    const vec2 cell = CellSize();
    const auto space = static_cast<float>(m_Space);
    const float du = 1.0f / static_cast<float>(m_Horizontal);
    const float dv = 1.0f / static_cast<float>(m_Vertical);
    const float iu = m_Space != 0 && GetWidth() != 0.0f ? space * 0.5f / GetWidth() : 0.0f;
    const float iv = m_Space != 0 && GetHeight() != 0.0f ? space * 0.5f / GetHeight() : 0.0f;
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
        piece->SetPosition(HomePosition(piece->m_HomeColumn, piece->m_HomeRow));
    }
}

void CReliefMinigame::ApplyReliefImage()
{
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Image)
            piece->m_Image->SetImage(m_ReliefImage);
}

void CReliefMinigame::ApplySelectImage()
{
    if (m_SelectImage)
        m_SelectImage->SetImage(m_SelectImageName);
}

void CReliefMinigame::ShufflePieces()
{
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
        if (m_RandomizeOnCreate) {
            a->SetPosition(placeB);
            b->SetPosition(placeA);
        } else {
            a->MoveToIfDifferent(placeB);
            b->MoveToIfDifferent(placeA);
        }
    }
}

void CReliefMinigame::SolvePieces()
{
    if (m_ReliefFinished)
        return;
    for (const PiecePtr& piece : m_Pieces)
        piece->MoveTo(HomePosition(piece->m_HomeColumn, piece->m_HomeRow));
    TintPiece(m_SelectedPiece, kWhite);
    m_Solving = true;
}

bool CReliefMinigame::IsSolved()
{
    // Gliding pieces may cross their home cells: the win waits until all
    // have landed, so none is left frozen halfway.
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Moving || CellIndex(piece->m_Position.x, piece->m_CellWidth) != piece->m_HomeColumn ||
            CellIndex(piece->m_Position.y, piece->m_CellHeight) != piece->m_HomeRow)
            return false;
    return true;
}

CReliefMinigame::PiecePtr CReliefMinigame::FindPieceAt(int32_t column, int32_t row, const PiecePtr& skip)
{
    if (m_Horizontal < 1 || m_Vertical < 1)
        return {};
    for (const PiecePtr& piece : m_Pieces) {
        if (piece->m_Moving || piece == skip)
            continue;
        int32_t c = -1;
        int32_t r = -1;
        CellOf(piece->m_Position, c, r);
        if (c == column && r == row)
            return piece;
    }
    return {};
}

void CReliefMinigame::SaveState()
{
    std::vector<SReliefCell> cells;
    cells.reserve(m_Pieces.size());
    for (const PiecePtr& piece : m_Pieces) {
        SReliefCell cell;
        CellOf(piece->m_Target, cell.Column, cell.Row);
        cells.push_back(cell);
    }
    m_SaveString = FormatReliefSaveString(cells);
}

bool CReliefMinigame::LoadState()
{
    std::vector<SReliefCell> cells;
    if (m_Pieces.empty() || !ParseReliefSaveString(m_SaveString, m_Horizontal, m_Vertical, cells) ||
        cells.size() != m_Pieces.size())
        return false;
    for (size_t i = 0; i < cells.size(); ++i)
        m_Pieces[i]->SetPosition(HomePosition(cells[i].Column, cells[i].Row));
    return true;
}

void CReliefMinigame::CompletePuzzle()
{
    m_ReliefFinished = true;
    SaveState();
    TintPiece(m_SelectedPiece, kWhite);
    FinishMinigame();
}

// ---- the object's hooks ----

void CReliefMinigame::OnMinigameStart()
{
    if (!m_RandomizeOnCreate)
        ShufflePieces();
}

void CReliefMinigame::CreateSelectImage()
{
    if (!m_SelectImage && !m_SelectImageName.empty())
        m_SelectImage = CreateImage2D();
    if (!m_SelectImage)
        return;
    m_SelectImage->SetImage(m_SelectImageName);
    m_SelectImage->SetBlendMode(m_AdditiveSelectImage ? kAdditiveBlend : kNormalBlend);
    m_SelectImage->SetColor(GetGlobalColor());
    m_SelectImage->SetScale(kSelectImageSize, kSelectImageSize);
    m_SelectImage->SetVisible(IsVisibleInTree());
    m_SelectImage->SetRenderOrder(GetRenderIndex());
    HideSelectImage();
}

void CReliefMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    CreateSelectImage();
    if (!m_SelectImageName.empty() && !m_SelectImage)
        return;
    CreatePieces();
    if (IsInToolsMap())
        return;
    if (!LoadState() && m_RandomizeOnCreate)
        ShufflePieces();
}

void CReliefMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    using C = CReliefMinigame;
    const CClassField* changed = field.get();
    if (IsField<&C::m_Width>(changed) || IsField<&C::m_Height>(changed) || IsField<&C::m_Space>(changed)) {
        LayoutPieces();
    } else if (IsField<&C::m_ReliefImage>(changed)) {
        ApplyReliefImage();
    } else if (IsField<&C::m_SelectImageName>(changed)) {
        ApplySelectImage();
    } else if (IsField<&C::m_Horizontal>(changed) || IsField<&C::m_Vertical>(changed)) {
        DestroyPieces();
        CreatePieces();
    }
}

bool CReliefMinigame::IsBusy(float& key)
{
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Moving)
            return true;
    return CBaseMinigame::IsBusy(key);
}

void CReliefMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    if (std::none_of(m_Pieces.begin(), m_Pieces.end(), [](const PiecePtr& piece) { return piece->m_Moving; }))
        return;
    for (const PiecePtr& piece : m_Pieces) {
        piece->m_Position = piece->m_Target;
        bool arrived = false;
        piece->Step(0.0f, arrived);
    }
    SaveState();
}

void CReliefMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsInToolsMap() || !IsActive())
        return;
    bool arrived = false;
    for (const PiecePtr& piece : m_Pieces)
        if (piece->m_Moving)
            piece->Step(seconds, arrived);
    if (IsSolved())
        CompletePuzzle();
}

void CReliefMinigame::RenumberGfxObjects(bool changed)
{
    CBaseMinigame::RenumberGfxObjects(changed);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    m_FirstRenderId = 0;
    if (!renderer || m_DrawList.empty())
        return;
    // The drawables own a run of consecutive ids, in the list's order.
    for (size_t i = 0; i < m_DrawList.size(); ++i) {
        const int32_t id = renderer->NextObjectId();
        if (i == 0)
            m_FirstRenderId = id;
    }
    for (size_t i = 0; i < m_DrawList.size(); ++i)
        m_DrawList[i]->SetRenderOrder(m_FirstRenderId + static_cast<int32_t>(i));
}

void CReliefMinigame::Destroy()
{
    m_SelectedPiece.reset();
    m_Pieces.clear();
    m_DrawList.clear();
    m_SelectImage.reset();
    CBaseMinigame::Destroy();
}

// ---- input ----

void CReliefMinigame::HideSelectImage()
{
    if (m_SelectImage)
        m_SelectImage->SetTransform(ZeroMatrix());
}

void CReliefMinigame::PlaceSelectImage(const vec2& position)
{
    if (m_SelectImage)
        m_SelectImage->SetTransform(MatrixTranslation({position.x, position.y, 0.0f}));
}

void CReliefMinigame::MoveToDrawEnd(const std::shared_ptr<IGfxImage2D>& image)
{
    if (!image)
        return;
    m_DrawList.erase(std::remove(m_DrawList.begin(), m_DrawList.end(), image), m_DrawList.end());
    m_DrawList.push_back(image);
}

void CReliefMinigame::MoveInDrawListAfter(const std::shared_ptr<IGfxImage2D>& image,
                                          const std::shared_ptr<IGfxImage2D>& anchor)
{
    if (!image || !anchor)
        return;
    m_DrawList.erase(std::remove(m_DrawList.begin(), m_DrawList.end(), image), m_DrawList.end());
    auto place = std::find(m_DrawList.begin(), m_DrawList.end(), anchor);
    m_DrawList.insert(place == m_DrawList.end() ? place : place + 1, image);
}

void CReliefMinigame::TintPiece(const PiecePtr& piece, const color& tint)
{
    if (piece && piece->m_Image)
        piece->m_Image->SetColor(tint);
}

void CReliefMinigame::DropSelection()
{
    TintPiece(m_SelectedPiece, kWhite);
    m_SelectedPiece.reset();
    HideSelectImage();
}

void CReliefMinigame::PlaySwapSound()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> sounds = core && !m_SwapSound.empty() ? core->GetSoundManager() : nullptr;
    if (sounds)
        sounds->PlaySound(m_SwapSound);
}

void CReliefMinigame::GetExpectedGestures(GestureKindSet& kinds)
{
    if (m_ReliefFinished || !IsActive() || m_Solving)
        return;
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

void CReliefMinigame::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::OnClick(kind, position);
    if ((kind != CLICK_LEFT && kind != CLICK_TOUCH) || m_ReliefFinished || !IsActive() || m_Solving)
        return;
    int32_t column = -1;
    int32_t row = -1;
    CellOf(GlobalToLocal(position, false), column, row);
    PiecePtr piece = FindPieceAtCell(column, row);
    if (!piece)
        return;
    if (piece == m_SelectedPiece) {
        DropSelection();
        FireActionList("OnDeselect");
    } else if (PiecePtr selected = m_SelectedPiece) {
        piece->SwapWith(selected);
        PlaySwapSound();
        MoveToDrawEnd(selected->m_Image);
        MoveToDrawEnd(piece->m_Image);
        DropSelection();
        FireActionList("OnSwap");
        SaveState();
    } else {
        m_SelectedPiece = piece;
        PlaceSelectImage(piece->m_Position);
        MoveInDrawListAfter(m_SelectImage, piece->m_Image);
        TintPiece(piece, m_SelectColor);
        FireActionList("OnSelect");
    }
}

void CReliefMinigame::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = GetLayer();
    // A piece a click selected keeps its tint: only the selection goes.
    m_SelectedPiece.reset();
    HideSelectImage();
    if (m_ReliefFinished || !IsActive())
        return;
    int32_t column = -1;
    int32_t row = -1;
    CellOf(GlobalToLocal(info.position, false), column, row);
    PiecePtr piece = FindPieceAtCell(column, row);
    if (!piece)
        return;
    m_SelectedPiece = piece;
    m_DragOrigin = piece->m_Position;
    if (m_SelectImage)
        MoveToDrawEnd(m_SelectImage);
    MoveToDrawEnd(piece->m_Image);
    TintPiece(piece, m_SelectColor);
    FireActionList("OnSelect");
}

void CReliefMinigame::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (m_ReliefFinished || !IsActive() || !m_SelectedPiece)
        return;
    const vec2 cell = CellSize();
    vec2 point = GlobalToLocal(info.position + DragOffset(), false);
    int32_t column = -1;
    int32_t row = -1;
    CellOf(point, column, row);
    column = std::clamp(column, 0, m_Horizontal);
    row = std::clamp(row, 0, m_Vertical);
    const auto columns = static_cast<float>(m_Horizontal);
    const auto rows = static_cast<float>(m_Vertical);
    point.x = std::clamp(point.x, cell.x * 0.5f, std::max(cell.x * 0.5f, cell.x * (columns - 0.5f)));
    point.y = std::clamp(point.y, cell.y * 0.5f, std::max(cell.y * 0.5f, cell.y * (rows - 0.5f)));
    m_SelectedPiece->SetPosition({point.x - cell.x * 0.5f, point.y - cell.y * 0.5f});
    if (column < m_Horizontal && row < m_Vertical)
        PlaceSelectImage({static_cast<float>(column) * cell.x, static_cast<float>(row) * cell.y});
    else
        HideSelectImage();
}

void CReliefMinigame::HandleDragEnd(SDragGestureEventInfo& info)
{
    PiecePtr dragged = m_SelectedPiece;
    if (m_ReliefFinished || !IsActive() || !dragged)
        return;
    int32_t column = -1;
    int32_t row = -1;
    CellOf(GlobalToLocal(info.position + DragOffset(), false), column, row);
    PiecePtr other = FindPieceAt(column, row, dragged);
    if (other) {
        dragged->SwapWith(other);
        other->MoveToIfDifferent(m_DragOrigin);
        PlaySwapSound();
    } else {
        dragged->MoveToIfDifferent(m_DragOrigin);
    }
    MoveToDrawEnd(dragged->m_Image);
    if (other)
        MoveToDrawEnd(other->m_Image);
    DropSelection();
    FireActionList(other ? "OnSwap" : "OnDeselect");
    SaveState();
}

} // namespace Kelvo
