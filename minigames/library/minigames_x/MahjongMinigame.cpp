#include "minigames/library/minigames_x/MahjongMinigame.h"

#include "core/base/Log.h"
#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/CommentTargets.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_x/MahjongTile.h"
#include "minigames/library/minigames_x/MahjongTileKind.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <algorithm>
#include <string>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMahjongMinigame, 0)

namespace {

const char* const kSoundFilter = "Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)";

// The active profile's difficulty; false without a profile.
bool ActiveDifficulty(int32_t& difficulty)
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
    if (!profile)
        return false;
    auto withDifficulty = std::dynamic_pointer_cast<IDifficultyProfile>(profile);
    difficulty = withDifficulty ? withDifficulty->GetDifficulty() : 0;
    return true;
}

} // namespace

CMahjongMinigame::CMahjongMinigame() = default;
CMahjongMinigame::~CMahjongMinigame() = default;

bool CMahjongMinigame::DeclareClass(CClassDeclaration<CMahjongMinigame>& c)
{
    using C = CMahjongMinigame;
    c.Field<&C::m_LevelDescription>("Level description");
    c.Field<&C::m_PieceWidth>("Piece width");
    c.Field<&C::m_PieceHeight>("Piece height");
    c.Field<&C::m_PieceMarginX>("Piece margin X");
    c.Field<&C::m_PieceMarginY>("Piece margin Y");
    c.Field<&C::m_PieceParent>("Piece parent");
    c.Field<&C::m_CollectSound>("Collect sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kSoundFilter);
    c.Field<&C::m_SelectionColor>("Selection color");
    c.Field<&C::m_HighlightColor>("Highlight color");
    c.Field<&C::m_PiecesToCollectCount>("Pieces to collect count");
    c.Field<&C::m_NotCollectableColor>("Not collectable color");
    c.Field<&C::m_HintEffect1>("Hint particle effect 1");
    c.Field<&C::m_HintEffect2>("Hint particle effect 2");
    c.Field<&C::m_UnlockEffect>("Unlock piece particle effect");
    c.Field<&C::m_LayerOffsetX>("Layer offset X");
    c.Field<&C::m_LayerOffsetY>("Layer offset Y");
    c.Field<&C::m_SelectionPanel>("Selection panel 1");
    c.Field<&C::m_CollectionScenario>("Collection scenario");
    c.Field<&C::m_CollectionEffect>("Collection effect");
    c.Field<&C::m_UseAdditiveSelection>("Use additive selection");
    c.Field<&C::m_AdditiveLayerIntensity>("Additive layer intensity");
    c.Field<&C::m_IdleAnimationInterval>("Idle animation interval");
    c.Field<&C::m_UnlockSound>("Pieces unlock sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kSoundFilter);
    c.Function("PerformShuffle", &C::PerformShuffle);
    c.Function("Squeeze", &C::Squeeze);
    c.EventField("OnAutomaticReshuffle");
    return true;
}

// ---- description and placement ----

bool CMahjongMinigame::ParseLevelDescription()
{
    if (m_LevelDescription.empty())
        return false;
    for (std::string& layer : m_LevelDescription)
        for (size_t at = layer.find("\\n"); at != std::string::npos; at = layer.find("\\n"))
            layer.replace(at, 2, "\n");
    const std::string& first = m_LevelDescription.front();
    const size_t firstBreak = first.find('\n');
    const size_t columns = firstBreak == std::string::npos ? first.size() : firstBreak;
    const size_t rows = 1 + static_cast<size_t>(std::count(first.begin(), first.end(), '\n'));
    // Every line is measured, the last one too, so that no cell is read
    // outside its layer.
    for (const std::string& layer : m_LevelDescription) {
        size_t lines = 0;
        size_t start = 0;
        for (;;) {
            const size_t end = layer.find('\n', start);
            const size_t length = (end == std::string::npos ? layer.size() : end) - start;
            if (length != columns)
                return false;
            ++lines;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        if (lines != rows)
            return false;
    }
    if (columns > static_cast<size_t>(INT32_MAX) || rows > static_cast<size_t>(INT32_MAX) ||
        m_LevelDescription.size() > static_cast<size_t>(INT32_MAX))
        return false;
    m_ColumnCount = static_cast<int32_t>(columns);
    m_RowCount = static_cast<int32_t>(rows);
    m_LayerCount = static_cast<int32_t>(m_LevelDescription.size());
    size_t pieces = 0;
    for (const std::string& layer : m_LevelDescription)
        pieces += static_cast<size_t>(std::count(layer.begin(), layer.end(), 'X'));
    m_PieceCount = static_cast<int32_t>(std::min<size_t>(pieces, INT32_MAX));
    // One cell leaves no other cell for the top tile of the last stack, so
    // the pair below it could never be taken.
    if (columns * rows == 1 && pieces > 0) {
        Log("Mahjong board %s: a level of one cell is refused", GetName().c_str());
        return false;
    }
    return pieces % 2 == 0;
}

bool CMahjongMinigame::HasContextObject() const
{
    return GetOwnerProject() != nullptr;
}

vec2 CMahjongMinigame::CellPosition(float width, float height, int32_t column, int32_t row, int32_t layer) const
{
    const bool context = HasContextObject();
    const float refW = context ? 0.0f : kReferenceWidth;
    const float refH = context ? 0.0f : kReferenceHeight;
    const auto L = static_cast<float>(layer);
    const float x = refW / 2.0f - L * m_PieceMarginX - static_cast<float>(m_ColumnCount) * (width - m_PieceMarginX) / 2.0f +
                    static_cast<float>(column) * (width - m_PieceMarginX) + L * m_LayerOffsetX;
    const float y = refH / 2.0f - L * m_PieceMarginY - static_cast<float>(m_RowCount) * (height - m_PieceMarginY) / 2.0f +
                    static_cast<float>(row) * (height - m_PieceMarginY) + L * m_LayerOffsetY;
    return {x, y};
}

void CMahjongMinigame::PlacePiece(const Piece& piece, int32_t column, int32_t row, int32_t layer)
{
    if (!piece)
        return;
    const auto width = static_cast<float>(m_PieceWidth);
    const auto height = static_cast<float>(m_PieceHeight);
    piece->SetWidth(width);
    piece->SetHeight(height);
    piece->SetPivot({width / 2.0f, height / 2.0f});
    piece->SetPosition(CellPosition(width, height, column, row, layer));
    piece->SetAlphaBlendMode(1);
    piece->SetCell(layer, column, row);
}

// ---- free tests and matching ----

CMahjongMinigame::Piece CMahjongMinigame::CellPiece(int32_t layer, int32_t row, int32_t column) const
{
    if (layer < 0 || row < 0 || column < 0 || static_cast<size_t>(layer) >= m_Board.size())
        return {};
    const auto& rows = m_Board[static_cast<size_t>(layer)];
    if (static_cast<size_t>(row) >= rows.size() || static_cast<size_t>(column) >= rows[static_cast<size_t>(row)].size())
        return {};
    return rows[static_cast<size_t>(row)][static_cast<size_t>(column)].lock();
}

bool CMahjongMinigame::IsFreeBy(const Piece& piece, bool simulation) const
{
    if (!piece || m_Board.empty() || piece->GetCellLayer() < 0 || piece->GetCellLayer() >= m_LayerCount)
        return false;
    const int32_t layer = piece->GetCellLayer();
    const int32_t row = piece->GetCellRow();
    const int32_t column = piece->GetCellColumn();
    // A neighbour that is gone: no tile, a collected one, or one the
    // simulation took off.
    auto absent = [simulation](const Piece& neighbour) {
        return !neighbour || neighbour->IsCollected() || (simulation && neighbour->m_SimRemoved);
    };
    if (layer + 1 < m_LayerCount && !absent(CellPiece(layer + 1, row, column)))
        return false;
    return column == 0 || column == m_ColumnCount - 1 || absent(CellPiece(layer, row, column - 1)) ||
           absent(CellPiece(layer, row, column + 1));
}

bool CMahjongMinigame::IsPieceFree(const Piece& piece) const
{
    return piece && piece->GetState() == CMahjongPiece::STATE_IDLE && !piece->IsLocked() && IsFreeBy(piece, false);
}

bool CMahjongMinigame::IsPieceFreeOrMoving(const Piece& piece) const
{
    return piece && piece->GetState() != CMahjongPiece::STATE_COLLECTED && !piece->IsLocked() &&
           IsFreeBy(piece, false);
}

bool CMahjongMinigame::IsPieceFreeInSimulation(const Piece& piece) const
{
    return IsFreeBy(piece, true);
}

bool CMahjongMinigame::ArePiecesMatching(const Piece& a, const Piece& b) const
{
    if (!a || !b || a->GetGUID() == b->GetGUID())
        return false;
    if (a->GetTextureName() == b->GetTextureName())
        return true;
    for (const auto& kind : m_PieceTypes)
        if (kind && kind->HasTexture(a->GetTextureName()))
            return kind->HasTexture(b->GetTextureName());
    return false;
}

void CMahjongMinigame::PairUpPieces(const std::vector<Piece>& pieces, std::vector<PairSlot>& slots) const
{
    for (const Piece& piece : pieces) {
        auto open = std::find_if(slots.begin(), slots.end(), [&](const PairSlot& slot) {
            return !slot.second && ArePiecesMatching(slot.first, piece);
        });
        if (open != slots.end())
            open->second = piece;
        else
            slots.emplace_back(piece, nullptr);
    }
}

// ---- counting ----

std::vector<CMahjongMinigame::Piece> CMahjongMinigame::RemainingPieces() const
{
    std::vector<Piece> pieces;
    for (int32_t layer = 0; layer < static_cast<int32_t>(m_Board.size()); ++layer)
        for (int32_t column = 0; column < m_ColumnCount; ++column)
            for (int32_t row = 0; row < m_RowCount; ++row)
                if (Piece piece = CellPiece(layer, row, column); piece && !piece->IsCollected())
                    pieces.push_back(piece);
    return pieces;
}

int32_t CMahjongMinigame::CountRemainingPieces() const
{
    return static_cast<int32_t>(RemainingPieces().size());
}

int32_t CMahjongMinigame::CountAvailablePairs() const
{
    std::vector<Piece> free;
    for (const Piece& piece : RemainingPieces())
        if (IsPieceFreeOrMoving(piece))
            free.push_back(piece);
    if (!m_PlainScans)
        return CountPairsByIndex(free);
    std::vector<PairSlot> slots;
    PairUpPieces(free, slots);
    return static_cast<int32_t>(std::count_if(slots.begin(), slots.end(), [](const PairSlot& slot) {
        return slot.second && !slot.second->IsLocked();
    }));
}

size_t CMahjongMinigame::DrawIndex(size_t count)
{
    return static_cast<size_t>(RandomUnit() * static_cast<float>(count));
}

std::pair<size_t, size_t> CMahjongMinigame::DrawTwo(size_t count)
{
    const size_t first = std::min(DrawIndex(count), count - 1);
    size_t second = std::min(DrawIndex(count - 1), count - 2);
    if (second >= first)
        ++second;
    return {first, second};
}

CMahjongMinigame::PairSlot CMahjongMinigame::PickRandomAvailablePair() const
{
    std::vector<Piece> free;
    for (const Piece& piece : RemainingPieces())
        if (IsPieceFree(piece))
            free.push_back(piece);
    std::vector<PairSlot> slots;
    PairUpPieces(free, slots);
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const PairSlot& slot) { return !slot.second; }),
                slots.end());
    if (slots.empty())
        return {};
    return slots[std::min(DrawIndex(slots.size()), slots.size() - 1)];
}

void CMahjongMinigame::CollectSimulationFreePieces(const std::vector<Piece>& pieces, std::vector<Piece>& result,
                                                   bool withLocked) const
{
    for (const Piece& piece : pieces)
        if (piece && (withLocked || !piece->IsLocked()) && IsPieceFreeInSimulation(piece))
            result.push_back(piece);
}

// ---- generation ----

void CMahjongMinigame::CollectPieceTypes()
{
    m_PieceTypes.clear();
    m_HOPieceTypes.clear();
    m_SpecialPieceType.reset();
    std::vector<std::shared_ptr<CMahjongPieceType>> kinds;
    for (int i = 0; i < GetChildCount(); ++i)
        if (std::shared_ptr<CHierarchyObject> child = GetChild(i))
            child->CollectDescendants(kinds);
    for (const auto& kind : kinds) {
        if (kind->IsSpecialFinalItem())
            m_SpecialPieceType = kind;
        else if (kind->IsHOItem())
            m_HOPieceTypes.push_back(kind);
        else
            m_PieceTypes.push_back(kind);
    }
}

void CMahjongMinigame::BuildTypeSequence(int32_t hoItemCount)
{
    m_TypeSequence.clear();
    // The special pair is one of the items.
    const int32_t hoPairs = std::max(0, m_SpecialPieceType ? hoItemCount - 1 : hoItemCount);
    if (!m_HOPieceTypes.empty())
        for (int32_t i = 0; i < hoPairs; ++i)
            m_TypeSequence.push_back(m_HOPieceTypes[DrawIndex(m_HOPieceTypes.size())]);
    const int32_t pairs = (m_SpecialPieceType ? m_PieceCount - 2 : m_PieceCount) / 2 - hoPairs;
    if (pairs <= 0 || m_PieceTypes.empty())
        return;
    for (int32_t appended = 0; appended < pairs;) {
        const auto& kind = m_PieceTypes[DrawIndex(m_PieceTypes.size())];
        m_TypeSequence.push_back(kind);
        ++appended;
        // A four-texture kind hands out all four when it can.
        if (kind->GetTextures().size() == 4 && appended < pairs) {
            m_TypeSequence.push_back(kind);
            ++appended;
        }
    }
}

int32_t CMahjongMinigame::ItemsLeftToFind()
{
    std::shared_ptr<CHOInventory> list = CHOInventory::GetActive();
    std::shared_ptr<CHOInstance> scene = list ? list->GetHOInstance() : nullptr;
    return scene ? std::max(0, scene->GetItemsLeftToFind()) : 0;
}

void CMahjongMinigame::SizeBoard()
{
    m_Board.assign(static_cast<size_t>(std::max(0, m_LayerCount)),
                   std::vector<std::vector<std::weak_ptr<CMahjongPiece>>>(
                       static_cast<size_t>(std::max(0, m_RowCount)),
                       std::vector<std::weak_ptr<CMahjongPiece>>(static_cast<size_t>(std::max(0, m_ColumnCount)))));
}

namespace {

void GiveKind(const std::shared_ptr<CMahjongPiece>& piece, CMahjongPieceType& kind)
{
    piece->SetTextureName(kind.NextTexture());
    piece->SetHitmapFile(kind.GetHitmapFile());
    if (kind.IsHOItem())
        piece->SetHOPicker(true);
}

} // namespace

void CMahjongMinigame::GivePair(const Piece& first, const Piece& second)
{
    if (!m_TypeSequence.empty()) {
        const size_t entry = DrawIndex(m_TypeSequence.size());
        const std::shared_ptr<CMahjongPieceType> kind = m_TypeSequence[entry];
        GiveKind(first, *kind);
        GiveKind(second, *kind);
        m_TypeSequence.erase(m_TypeSequence.begin() + static_cast<std::ptrdiff_t>(entry));
    }
    first->m_SimRemoved = true;
    second->m_SimRemoved = true;
    m_ClearingOrder.emplace_back(first, second);
}

void CMahjongMinigame::DrawPairsByScan(std::vector<Piece>& working)
{
    while (working.size() > 2) {
        std::vector<Piece> free;
        CollectSimulationFreePieces(working, free, true);
        // Fewer than two free: the tiles left are one stack, whose top the
        // play moves down beside it, so its top two are the pair.
        Piece first = working[working.size() - 2];
        Piece second = working.back();
        if (free.size() >= 2) {
            const auto [a, b] = DrawTwo(free.size());
            first = free[a];
            second = free[b];
        }
        GivePair(first, second);
        std::erase(working, first);
        std::erase(working, second);
    }
}

bool CMahjongMinigame::GenerateBoard()
{
    std::shared_ptr<CHierarchyObject> parent = m_PieceParent.Get();
    const int32_t items = ItemsLeftToFind();
    const int32_t hoPairs = std::max(0, m_SpecialPieceType ? items - 1 : items);
    const int32_t regularPairs = (m_SpecialPieceType ? m_PieceCount - 2 : m_PieceCount) / 2 - hoPairs;
    const char* missing = nullptr;
    if (!parent)
        missing = "no piece parent";
    else if (m_PieceCount < 2)
        missing = "fewer than two tiles";
    else if (regularPairs > 0 && m_PieceTypes.empty())
        missing = "no regular tile kind";
    else if (hoPairs > 0 && m_HOPieceTypes.empty())
        missing = "no hidden-object tile kind";
    if (missing) {
        Log("Mahjong board %s is not generated: %s", GetName().c_str(), missing);
        return false;
    }
    SizeBoard();
    BuildTypeSequence(items);
    m_ClearingOrder.clear();

    std::vector<Piece> working;
    const auto stride = static_cast<size_t>(m_ColumnCount) + 1;
    for (int32_t layer = 0; layer < m_LayerCount; ++layer) {
        const std::string& text = m_LevelDescription[static_cast<size_t>(layer)];
        for (int32_t column = 0; column < m_ColumnCount; ++column)
            for (int32_t row = 0; row < m_RowCount; ++row) {
                const size_t at = static_cast<size_t>(row) * stride + static_cast<size_t>(column);
                if (at >= text.size() || text[at] != 'X')
                    continue;
                auto piece = std::dynamic_pointer_cast<CMahjongPiece>(
                    parent->CreateChild("CMahjongPiece", "piece" + std::to_string(working.size())));
                if (!piece)
                    continue;
                m_Board[static_cast<size_t>(layer)][static_cast<size_t>(row)][static_cast<size_t>(column)] = piece;
                PlacePiece(piece, column, row, layer);
                working.push_back(piece);
            }
    }

    if (m_PlainScans)
        DrawPairsByScan(working);
    else
        DrawPairsByFreeSet(working);
    if (working.size() == 2) {
        const Piece& first = working[0];
        const Piece& second = working[1];
        if (m_SpecialPieceType) {
            const std::vector<std::string>& textures = m_SpecialPieceType->GetTextures();
            // Alone on the board the final pair is the last already: only
            // taking another pair would unlock it.
            const bool locked = textures.size() > 1 && !m_ClearingOrder.empty();
            for (const Piece& piece : working) {
                piece->SetTextureName(textures.empty() ? std::string() : textures.front());
                piece->SetHitmapFile(m_SpecialPieceType->GetHitmapFile());
                piece->SetHOPicker(true);
                if (locked)
                    piece->SetLocked(true, textures[1], nullptr);
            }
        } else if (!m_TypeSequence.empty()) {
            const std::shared_ptr<CMahjongPieceType> kind = m_TypeSequence.front();
            GiveKind(first, *kind);
            GiveKind(second, *kind);
        }
        m_ClearingOrder.emplace_back(first, second);
    }
    // Only taking a pair moves a last stack's top down beside it: a board
    // that is one stack from the start begins with its top there.
    if (UnstackLastPieces())
        for (const Piece& piece : RemainingPieces())
            piece->FinishAnimations();
    return true;
}

// ---- loading and the board's cells ----

void CMahjongMinigame::CollectPiecesInSubtree(const std::shared_ptr<CHierarchyObject>& object,
                                              std::vector<Piece>& result)
{
    if (object)
        object->CollectDescendants(result);
}

void CMahjongMinigame::RebuildBoardFromPieces()
{
    ParseLevelDescription();
    std::vector<Piece> pieces;
    CollectPiecesInSubtree(GetSelf(), pieces);
    SizeBoard();
    for (const Piece& piece : pieces) {
        // A taken tile keeps the cell it was taken from, which a top come
        // down beside its stack may hold now: it takes no cell, so the
        // child order cannot put it over the tile there.
        if (!piece->IsVisibleFlagSet() || piece->GetColor().a == 0.0f)
            continue;
        const int32_t layer = piece->GetCellLayer();
        const int32_t row = piece->GetCellRow();
        const int32_t column = piece->GetCellColumn();
        if (layer < 0 || row < 0 || column < 0 || layer >= m_LayerCount || row >= m_RowCount || column >= m_ColumnCount)
            continue;
        m_Board[static_cast<size_t>(layer)][static_cast<size_t>(row)][static_cast<size_t>(column)] = piece;
    }
}

void CMahjongMinigame::RefreshBoard()
{
    for (auto& layer : m_Board)
        for (auto& row : layer)
            for (auto& cell : row)
                if (Piece piece = cell.lock(); piece && (!piece->IsVisibleFlagSet() || piece->GetColor().a == 0.0f))
                    cell.reset();
    for (const Piece& piece : RemainingPieces())
        piece->UpdateLook();
}

void CMahjongMinigame::CommitPieceCells()
{
    std::vector<Piece> pieces = RemainingPieces();
    SizeBoard();
    for (const Piece& piece : pieces) {
        piece->SetCell(piece->GetNewLayer(), piece->GetNewColumn(), piece->GetNewRow());
        if (piece->GetCellLayer() >= 0 && piece->GetCellLayer() < m_LayerCount && piece->GetCellRow() >= 0 &&
            piece->GetCellRow() < m_RowCount && piece->GetCellColumn() >= 0 && piece->GetCellColumn() < m_ColumnCount)
            m_Board[static_cast<size_t>(piece->GetCellLayer())][static_cast<size_t>(piece->GetCellRow())]
                   [static_cast<size_t>(piece->GetCellColumn())] = piece;
    }
    if (!GetParent())
        return;
    // Drawn in child order: lower layers first, then upper rows, then left columns.
    std::vector<Piece> drawOrder;
    for (const auto& layer : m_Board)
        for (const auto& row : layer)
            for (const auto& cell : row)
                if (Piece piece = cell.lock(); piece && !piece->IsCollected())
                    drawOrder.push_back(piece);
    for (size_t j = 0; j < drawOrder.size(); ++j)
        while (drawOrder[j]->GetSiblingIndex(drawOrder[j]) > static_cast<int>(j))
            if (!drawOrder[j]->MoveUpInParent())
                break;
}

void CMahjongMinigame::OnLoad()
{
    CollectPieceTypes();
    std::shared_ptr<CLabel> label = m_PiecesToCollectCount.Get();
    int32_t difficulty = 0;
    if (label && ActiveDifficulty(difficulty) && difficulty != 0 && label->IsVisibleInTree())
        label->SetVisible(false);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    const bool editing = map && map->IsEditorHierarchy();
    if (!IsLoadedFromSave() && !editing) {
        if (ParseLevelDescription())
            GenerateBoard();
        ShowPairCount(CountAvailablePairs());
    } else if (!editing) {
        RebuildBoardFromPieces();
        RefreshBoard();
    }
    HideSelectionPanel();
    CHOMinigame::OnLoad();
}

void CMahjongMinigame::CollectFontTexts(FontTextList& texts)
{
    CHOMinigame::CollectFontTexts(texts);
    if (std::shared_ptr<CLabel> label = m_PiecesToCollectCount.Get())
        texts.emplace_back(label->GetFontName(), "0123456789");
}

void CMahjongMinigame::Update(float seconds)
{
    CHOMinigame::Update(seconds);
    std::shared_ptr<CLabel> label = m_PiecesToCollectCount.Get();
    int32_t difficulty = 0;
    if (!label || !ActiveDifficulty(difficulty))
        return;
    // The pair counter is for the easiest difficulty only.
    if (difficulty != 0 && label->IsVisibleFlagSet())
        label->SetVisible(false);
    else if (difficulty == 0 && !label->IsVisibleFlagSet())
        label->SetVisible(true);
}

} // namespace Kelvo
