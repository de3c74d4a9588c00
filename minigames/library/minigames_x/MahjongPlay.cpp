// The play of the mahjong board: clicks, collection, reshuffles, the locked
// final pair, hints and the frame.
#include "minigames/library/minigames_x/MahjongMinigame.h"

#include "core/engine/interface/GameEvent.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/FreeNameMove.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_x/MahjongTile.h"
#include "minigames/library/minigames_x/MahjongTileKind.h"
#include "platform/input/IInput.h"
#include "platform/input/ILowLevelInputSource.h"
#include "scenario/BaseScene2D.h"
#include "scenario/Track.h"
#include "sound/interface/ISoundManager.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <algorithm>
#include <string>

namespace Kelvo {

namespace {

void PlayShortSound(const std::string& name)
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr;
    if (!name.empty() && sounds)
        sounds->PlaySound(name);
}

} // namespace

void CMahjongMinigame::Deselect(const Piece& piece)
{
    if (!piece)
        return;
    piece->SetSelected(false);
    piece->ShowUnselected();
    if (piece->IsHighlighted())
        piece->ShowHighlight();
}

void CMahjongMinigame::HideSelectionPanel()
{
    if (std::shared_ptr<CPanel> panel = m_SelectionPanel.Get())
        panel->SetVisible(false);
}

void CMahjongMinigame::ShowPairCount(int32_t pairs)
{
    if (std::shared_ptr<CLabel> label = m_PiecesToCollectCount.Get())
        label->SetTextKey(std::to_string(pairs));
}

void CMahjongMinigame::OnPieceClicked(const Piece& piece)
{
    if (!IsPieceFree(piece))
        return;
    Piece selected = m_SelectedPiece.lock();
    if (selected && selected->IsCollected()) {
        m_SelectedPiece.reset();
        selected.reset();
    }
    if (selected) {
        if (ArePiecesMatching(selected, piece)) {
            CollectPair(piece, selected);
            return;
        }
        Deselect(selected);
        m_SelectedPiece.reset();
        HideSelectionPanel();
        return;
    }
    if (piece->IsSelected()) {
        Deselect(piece);
        HideSelectionPanel();
        return;
    }
    piece->ShowSelected();
    piece->SetSelected(true);
    m_SelectedPiece = piece;
    if (std::shared_ptr<CPanel> panel = m_SelectionPanel.Get()) {
        panel->SetVisible(true);
        MoveUnderFreeName(panel, piece, false);
    }
    PlayMechanicsSound("Mahjong_Piece_Selection");
}

std::shared_ptr<CScenario> CMahjongMinigame::MakeFlight(const Piece& piece, const vec2& itemPosition)
{
    std::shared_ptr<CScenario> flight = m_CollectionScenario.Get()->CloneForTarget(piece, piece);
    if (!flight)
        return nullptr;
    flight->SetAutoDelete(true);
    std::shared_ptr<CTrack> track = flight->GetTrackCount() > 0 ? flight->GetTrack(0) : nullptr;
    const int keys = track ? static_cast<int>(track->GetKeyCount()) : 0;
    std::shared_ptr<CBaseScene2D> scene = std::dynamic_pointer_cast<CBaseScene2D>(piece->GetParentScene());
    for (int k = 0; k < keys; ++k) {
        vec2 value;
        if (k == 0)
            value = piece->GetPosition();
        else if (k == keys - 1)
            value = piece->GlobalToParent(itemPosition, false);
        else if (scene && track->GetKeyVec2(k, value)) {
            // Middle keys are authored in screen pixels.
            const vec2 units = scene->GetZoomScale();
            value = piece->GlobalToParent({value.x * units.x, value.y * units.y}, false);
        } else
            continue;
        track->SetKeyVec2(k, value);
    }
    return flight;
}

void CMahjongMinigame::CollectPair(const Piece& clicked, const Piece& selected)
{
    std::shared_ptr<CScenario> flights[2];
    std::shared_ptr<CParticleEffect2D> trails[2];
    if (clicked->IsHOPicker()) {
        std::shared_ptr<CHOItemBase> item =
            CHOInventory::GetActive() ? CHOInventory::FindRandomRemainingItem() : nullptr;
        if (m_CollectionScenario.Get() && item) {
            const vec2 target = item->GetHintPosition();
            const Piece pieces[2] = {clicked, selected};
            for (int i = 0; i < 2; ++i)
                flights[i] = MakeFlight(pieces[i], target);
            for (const Piece& piece : pieces)
                piece->SetLayer(kFlightLayer);
            if (std::shared_ptr<CParticleEffect2D> effect = m_CollectionEffect.Get())
                for (int i = 0; i < 2; ++i)
                    if ((trails[i] = CreateParticleEffect2D(pieces[i], effect)))
                        trails[i]->SetLayer(kFlightLayer);
        }
    } else
        PlayShortSound(m_CollectSound);
    if (std::shared_ptr<CPanel> panel = m_SelectionPanel.Get()) {
        MoveUnderFreeName(panel, GetSelf(), false);
        panel->SetVisible(false);
    }
    selected->StartCollect(flights[1], trails[1]);
    clicked->StartCollect(flights[0], trails[0]);
    const int32_t remaining = CountRemainingPieces();
    if (remaining == 2)
        UnlockLastPair();
    const bool unstacked = UnstackLastPieces();
    const int32_t pairs = CountAvailablePairs();
    ShowPairCount(pairs);
    if (pairs == 0 && remaining > 0) {
        // A reshuffle is dropped while tiles move: a top come down beside
        // its stack that still leaves no pair lands at once.
        if (unstacked)
            for (const Piece& piece : RemainingPieces())
                if (piece->GetState() == CMahjongPiece::STATE_MOVING)
                    piece->FinishAnimations();
        Reshuffle(false);
        FireActionList("OnAutomaticReshuffle");
    }
    RefreshBoard();
}

void CMahjongMinigame::Reshuffle(bool justStarted)
{
    const std::vector<Piece> remaining = RemainingPieces();
    if (std::any_of(remaining.begin(), remaining.end(),
                    [](const Piece& piece) { return piece->GetState() == CMahjongPiece::STATE_MOVING; }))
        return;
    if (Piece selected = m_SelectedPiece.lock())
        Deselect(selected);
    m_SelectedPiece.reset();
    HideSelectionPanel();
    AssignShuffledCells();
    CommitPieceCells();
    ShowPairCount(CountAvailablePairs());
    if (!justStarted && IsActive())
        PostProjectMessage(kReshuffleMessage, kReshuffleMessage, GetSelf(), kGameEventNoTime);
}

void CMahjongMinigame::AssignShuffledCells()
{
    std::vector<Piece> working;
    for (const Piece& piece : RemainingPieces()) {
        // Locked tiles come first; a later-found one before an earlier.
        if (piece->IsLocked())
            working.insert(working.begin(), piece);
        else
            working.push_back(piece);
        piece->m_SimRemoved = false;
        piece->SetNewCell(piece->GetCellLayer(), piece->GetCellColumn(), piece->GetCellRow());
    }
    std::vector<PairSlot> slots;
    PairUpPieces(working, slots);
    // The locked pair gets the cells that become free last.
    auto locked = std::find_if(slots.begin(), slots.end(),
                               [](const PairSlot& slot) { return slot.first->IsLocked(); });
    if (locked != slots.end()) {
        PairSlot moved = *locked;
        slots.erase(locked);
        slots.push_back(moved);
    }
    auto takeCell = [](const Piece& to, const Piece& from) {
        to->SetNewCell(from->GetCellLayer(), from->GetCellColumn(), from->GetCellRow());
        from->m_SimRemoved = true;
    };
    for (const PairSlot& slot : slots) {
        // A tile that matches no other takes one cell only.
        const size_t needed = slot.second ? 2 : 1;
        if (working.size() < needed)
            break;
        std::vector<Piece> free;
        CollectSimulationFreePieces(working, free, true);
        Piece first;
        Piece second;
        if (free.size() >= 2) {
            const auto [a, b] = DrawTwo(free.size());
            first = free[a];
            second = free[b];
        } else {
            first = working.back();
            second = working.size() >= 2 ? working[working.size() - 2] : nullptr;
        }
        takeCell(slot.first, first);
        std::erase(working, first);
        if (slot.second) {
            takeCell(slot.second, second);
            std::erase(working, second);
        }
    }
    m_ClearingOrder = slots;
    for (const Piece& piece : RemainingPieces())
        piece->StartMoveToNewCell();
}

bool CMahjongMinigame::UnstackLastPieces()
{
    const std::vector<Piece> remaining = RemainingPieces();
    if (remaining.size() < 2)
        return false;
    for (const Piece& piece : remaining)
        if (piece->GetCellRow() != remaining.front()->GetCellRow() || piece->GetCellColumn() != remaining.front()->GetCellColumn())
            return false;
    const Piece& top = remaining.back();
    const Piece& below = remaining[remaining.size() - 2];
    int32_t column = top->GetCellColumn();
    int32_t row = top->GetCellRow();
    if (column >= 1)
        --column;
    else if (m_ColumnCount >= 2)
        column = 1;
    else if (row == 0)
        row = m_RowCount >= 2 ? 1 : 0;
    else
        --row;
    // Every tile under the top keeps its cell: the commit below takes each
    // tile's new cell, which is stale from an earlier shuffle or none.
    for (const Piece& piece : remaining)
        piece->SetNewCell(piece->GetCellLayer(), piece->GetCellColumn(), piece->GetCellRow());
    top->SetNewCell(0, column, row);
    top->StartMoveToNewCell();
    below->StartMoveToNewCell();
    CommitPieceCells();
    return true;
}

void CMahjongMinigame::UnlockLastPair()
{
    const std::vector<Piece> remaining = RemainingPieces();
    if (remaining.size() < 2 || !remaining.front()->IsLocked())
        return;
    std::shared_ptr<CParticleEffect2D> effect = m_UnlockEffect.Get();
    for (size_t i = 0; i < 2; ++i) {
        std::shared_ptr<CParticleEffect2D> copy = effect ? CreateParticleEffect2D(remaining[i], effect) : nullptr;
        if (copy)
            copy->SetLayer(kFlightLayer);
        remaining[i]->SetLocked(false, "", copy);
    }
    PlayShortSound(m_UnlockSound);
}

void CMahjongMinigame::LimitHOPickerPairs()
{
    const int32_t items = ItemsLeftToFind();
    if (items <= 0)
        return;
    bool lockedPair = false;
    std::vector<Piece> pickers;
    for (const Piece& piece : RemainingPieces()) {
        if (piece->IsLocked())
            lockedPair = true;
        else if (piece->IsHOPicker())
            pickers.push_back(piece);
    }
    std::vector<PairSlot> slots;
    PairUpPieces(pickers, slots);
    const auto needed = static_cast<int32_t>(slots.size()) + (lockedPair ? 1 : 0);
    if (items >= needed || m_PieceTypes.empty())
        return;
    int32_t surplus = needed - items;
    for (const PairSlot& slot : slots) {
        if (surplus <= 0)
            break;
        // A tile without a partner cannot become an ordinary pair.
        if (!slot.second)
            continue;
        --surplus;
        CMahjongPieceType& kind = *m_PieceTypes[DrawIndex(m_PieceTypes.size())];
        for (const Piece& piece : {slot.first, slot.second}) {
            piece->SetHOPicker(false);
            piece->SetTextureName(kind.NextTexture());
            piece->DropOverlay();
        }
    }
}

void CMahjongMinigame::PerformShuffle()
{
    Reshuffle(m_JustStarted);
    m_JustStarted = false;
}

void CMahjongMinigame::Squeeze()
{
    vec2 size{1024.0f, 768.0f};
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr;
    if (std::shared_ptr<ILowLevelInputSource> source = input ? input->GetLowLevelInputSource() : nullptr)
        size = source->GetClientSize();
    for (const Piece& piece : RemainingPieces())
        piece->SetGlobalPosition({size.x / 2.0f, size.y / 2.0f});
}

void CMahjongMinigame::ShowOwnHint()
{
    std::shared_ptr<CParticleEffect2D> first = m_HintEffect1.Get();
    std::shared_ptr<CParticleEffect2D> second = m_HintEffect2.Get();
    if (!first || !second) {
        CHOMinigame::ShowOwnHint();
        return;
    }
    const PairSlot pair = PickRandomAvailablePair();
    if (!pair.first || !pair.second)
        return;
    first->Stop();
    second->Stop();
    first->SetGlobalPosition(pair.first->GetGlobalPosition());
    second->SetGlobalPosition(pair.second->GetGlobalPosition());
    first->Play();
    second->Play();
}

void CMahjongMinigame::OnHierarchyActivated()
{
    CHOMinigame::OnHierarchyActivated();
    RefreshBoard();
    if (Piece selected = m_SelectedPiece.lock())
        Deselect(selected);
    m_SelectedPiece.reset();
    HideSelectionPanel();
}

void CMahjongMinigame::SetHudVisible(bool show)
{
    const bool wasStarted = AreGameEventsOpen();
    CHOMinigame::SetHudVisible(show);
    if (show)
        return;
    if (!wasStarted && AreGameEventsOpen())
        m_JustStarted = true;
    RefreshBoard();
    LimitHOPickerPairs();
    ShowPairCount(CountAvailablePairs());
}

void CMahjongMinigame::OnMinigameStart()
{
    CHOMinigame::OnMinigameStart();
    m_JustStarted = true;
}

} // namespace Kelvo
