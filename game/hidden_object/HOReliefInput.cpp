// The relief puzzle's pointer handling: taps select and swap pieces, a drag
// carries a piece over the board and drops it onto another to swap them.
#include "game/hidden_object/HOReliefMinigame.h"

#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "graphics/interface/IGfxObject.h"
#include "sound/interface/ISoundManager.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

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

vec2 CHOReliefMinigame::ToLocal(const vec2& global)
{
    return GlobalToLocal(global, false);
}

void CHOReliefMinigame::HideSelectImage()
{
    if (m_SelectImage)
        m_SelectImage->SetTransform(ZeroMatrix());
}

void CHOReliefMinigame::PlaceSelectImage(const vec2& position)
{
    if (m_SelectImage)
        m_SelectImage->SetTransform(MatrixTranslation({position.x, position.y, 0.0f}));
}

void CHOReliefMinigame::MoveToDrawEnd(const std::shared_ptr<IGfxImage2D>& image)
{
    auto found = std::find(m_DrawList.begin(), m_DrawList.end(), image);
    if (!image || found == m_DrawList.end())
        return;
    m_DrawList.erase(found);
    m_DrawList.push_back(image);
}

void CHOReliefMinigame::MoveInDrawListAfter(const std::shared_ptr<IGfxImage2D>& image,
                                            const std::shared_ptr<IGfxImage2D>& anchor)
{
    auto found = std::find(m_DrawList.begin(), m_DrawList.end(), image);
    if (!image || !anchor || found == m_DrawList.end())
        return;
    m_DrawList.erase(found);
    auto place = std::find(m_DrawList.begin(), m_DrawList.end(), anchor);
    m_DrawList.insert(place == m_DrawList.end() ? place : place + 1, image);
}

void CHOReliefMinigame::SetPieceColor(const PiecePtr& piece, const color& tint)
{
    if (piece && piece->m_Image)
        piece->m_Image->SetColor(tint);
}

void CHOReliefMinigame::DropSelection()
{
    SetPieceColor(m_Selected, kWhite);
    m_Selected.reset();
    HideSelectImage();
}

void CHOReliefMinigame::PlaySwapSound()
{
    const std::string& sound = GetReliefConfig()->GetSwapSound();
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> sounds = core && !sound.empty() ? core->GetSoundManager() : nullptr;
    if (sounds)
        sounds->PlaySound(sound);
}

void CHOReliefMinigame::FinishSwap()
{
    FireActionList("OnSwap");
    StoreSaveString();
    PostActionMessage(0);
}

void CHOReliefMinigame::GetExpectedGestures(GestureKindSet& kinds)
{
    if (m_ReliefFinished || !IsMinigameActive() || m_Locked)
        return;
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

void CHOReliefMinigame::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CHoMinigameBase::OnClick(kind, position);
    if ((kind != CLICK_LEFT && kind != CLICK_TOUCH) || m_ReliefFinished || !IsMinigameActive() || m_Locked)
        return;
    int32_t column = -1;
    int32_t row = -1;
    CellOf(ToLocal(position), column, row);
    PiecePtr piece = FindPieceAtCell(column, row);
    if (!piece)
        return;
    if (piece == m_Selected) {
        DropSelection();
        FireActionList("OnDeselect");
    } else if (PiecePtr selected = m_Selected) {
        selected->SwapWith(piece);
        PlaySwapSound();
        MoveToDrawEnd(selected->m_Image);
        MoveToDrawEnd(piece->m_Image);
        DropSelection();
        FinishSwap();
    } else {
        m_Selected = piece;
        PlaceSelectImage(piece->m_Position);
        MoveInDrawListAfter(m_SelectImage, piece->m_Image);
        SetPieceColor(piece, GetReliefConfig()->GetSelectColor());
        FireActionList("OnSelect");
    }
}

void CHOReliefMinigame::HandleDragStart(SDragGestureEventInfo& info)
{
    DropSelection();
    if (m_ReliefFinished || !IsMinigameActive())
        return;
    int32_t column = -1;
    int32_t row = -1;
    CellOf(ToLocal(info.position), column, row);
    PiecePtr piece = FindPieceAtCell(column, row);
    if (!piece)
        return;
    m_Selected = piece;
    m_SelectedStart = piece->m_Position;
    MoveToDrawEnd(m_SelectImage);
    MoveToDrawEnd(piece->m_Image);
    SetPieceColor(piece, GetReliefConfig()->GetSelectColor());
    FireActionList("OnSelect");
}

void CHOReliefMinigame::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (m_ReliefFinished || !IsMinigameActive() || !m_Selected)
        return;
    const vec2 cell = CellSize();
    vec2 point = ToLocal(info.position + DragOffset());
    int32_t column = -1;
    int32_t row = -1;
    CellOf(point, column, row);
    column = std::clamp(column, 0, m_Horizontal);
    row = std::clamp(row, 0, m_Vertical);
    const auto columns = static_cast<float>(m_Horizontal);
    const auto rows = static_cast<float>(m_Vertical);
    point.x = std::clamp(point.x, cell.x * 0.5f, std::max(cell.x * 0.5f, cell.x * (columns - 0.5f)));
    point.y = std::clamp(point.y, cell.y * 0.5f, std::max(cell.y * 0.5f, cell.y * (rows - 0.5f)));
    m_Selected->SetPosition({point.x - cell.x * 0.5f, point.y - cell.y * 0.5f});
    if (column < m_Horizontal && row < m_Vertical)
        PlaceSelectImage({static_cast<float>(column) * cell.x, static_cast<float>(row) * cell.y});
    else
        HideSelectImage();
}

void CHOReliefMinigame::HandleDragEnd(SDragGestureEventInfo& info)
{
    PiecePtr dragged = m_Selected;
    if (m_ReliefFinished || !IsMinigameActive() || !dragged)
        return;
    int32_t column = -1;
    int32_t row = -1;
    CellOf(ToLocal(info.position + DragOffset()), column, row);
    PiecePtr target = FindPieceAt(column, row, dragged);
    if (target) {
        dragged->MoveTo(target->m_Position);
        target->MoveTo(m_SelectedStart);
        PlaySwapSound();
    } else {
        dragged->MoveTo(m_SelectedStart);
    }
    MoveToDrawEnd(dragged->m_Image);
    if (target)
        MoveToDrawEnd(target->m_Image);
    DropSelection();
    if (target) {
        FinishSwap();
    } else {
        FireActionList("OnDeselect");
        StoreSaveString();
    }
}

} // namespace Kelvo
