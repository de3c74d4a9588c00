// The board's play rules: group finding and the click's destruction wave,
// refilling tiles, the ghost pool, and the end of a won game.
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMShield.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "sound/interface/ISoundManager.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

float Distance(const vec2& a, const vec2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Pieces that join a group they touch without carrying it on.
bool IsSpecialPiece(const CMMObject& piece)
{
    const std::string& name = piece.GetClassName();
    return name == "CMMObstacle" || name == "CMMExplosiveItem" || name == "CMMHOPickItem";
}

size_t CountGems(const std::vector<std::shared_ptr<CMMObject>>& pieces)
{
    return static_cast<size_t>(std::count_if(pieces.begin(), pieces.end(), [](const std::shared_ptr<CMMObject>& piece) {
        return piece->GetClassName() == "CMMGem";
    }));
}

} // namespace

// ---- groups ----

void CMatchManyMinigame::RefreshAllMatchGroups()
{
    for (const auto& row : m_Grid)
        for (const std::shared_ptr<CMMTile>& tile : row)
            if (tile)
                if (std::shared_ptr<CMMObject> piece = tile->GetCurrentGem())
                    piece->RefreshMatchGroup();
}

bool CMatchManyMinigame::GroupStart(const std::shared_ptr<CMMObject>& piece, int& column, int& row,
                                    MESK_GUID& key) const
{
    if (!piece)
        return false;
    const vec2 cell = CellOf(piece->GetTile());
    std::shared_ptr<CMMObject> source = piece->GetTemplateObject();
    if (cell.x < 0.0f || cell.y < 0.0f || !source)
        return false;
    column = static_cast<int>(cell.x);
    row = static_cast<int>(cell.y);
    key = source->GetGUID();
    return true;
}

void CMatchManyMinigame::CollectMatchGroup(const std::shared_ptr<CMMObject>& piece,
                                           std::vector<std::shared_ptr<CMMObject>>& out)
{
    int column = 0;
    int row = 0;
    MESK_GUID key;
    if (!GroupStart(piece, column, row, key))
        return;
    std::vector<bool> taken(m_Grid.size() * m_GridColumns, false);
    CollectGroupMarked(out, taken, piece, column, row, key);
}

void CMatchManyMinigame::CollectMatchGroupByScan(const std::shared_ptr<CMMObject>& piece,
                                                 std::vector<std::shared_ptr<CMMObject>>& out)
{
    int column = 0;
    int row = 0;
    MESK_GUID key;
    if (GroupStart(piece, column, row, key))
        CollectGroupFrom(out, piece, column, row, key);
}

void CMatchManyMinigame::CollectGroupMarked(std::vector<std::shared_ptr<CMMObject>>& out, std::vector<bool>& taken,
                                            const std::shared_ptr<CMMObject>& piece, int column, int row,
                                            const MESK_GUID& key)
{
    // A piece stands on one cell only, so its cell tells whether the list has it.
    const size_t cell = static_cast<size_t>(row) * m_GridColumns + static_cast<size_t>(column);
    if (!piece || taken[cell])
        return;
    if (IsSpecialPiece(*piece)) {
        taken[cell] = true;
        out.push_back(piece);
        return;
    }
    std::shared_ptr<CMMObject> source = piece->GetTemplateObject();
    if (!source || source->GetGUID() != key)
        return;
    taken[cell] = true;
    out.push_back(piece);
    const int neighbours[4][2] = {{row - 1, column}, {row, column - 1}, {row + 1, column}, {row, column + 1}};
    for (const auto& [nextRow, nextColumn] : neighbours)
        if (std::shared_ptr<CMMTile> tile = TileAt(nextRow, nextColumn))
            if (std::shared_ptr<CMMObject> next = tile->GetCurrentGem())
                CollectGroupMarked(out, taken, next, nextColumn, nextRow, key);
}

void CMatchManyMinigame::CollectGroupFrom(std::vector<std::shared_ptr<CMMObject>>& out,
                                          const std::shared_ptr<CMMObject>& piece, int column, int row,
                                          const MESK_GUID& key)
{
    if (m_Grid.empty() || !piece || std::find(out.begin(), out.end(), piece) != out.end())
        return;
    if (IsSpecialPiece(*piece)) {
        out.push_back(piece);
        return;
    }
    std::shared_ptr<CMMObject> source = piece->GetTemplateObject();
    if (!source || source->GetGUID() != key)
        return;
    out.push_back(piece);
    const int neighbours[4][2] = {{row - 1, column}, {row, column - 1}, {row + 1, column}, {row, column + 1}};
    for (const auto& [nextRow, nextColumn] : neighbours)
        if (std::shared_ptr<CMMTile> tile = TileAt(nextRow, nextColumn))
            if (std::shared_ptr<CMMObject> next = tile->GetCurrentGem())
                CollectGroupFrom(out, next, nextColumn, nextRow, key);
}

void CMatchManyMinigame::OnGemClicked(const std::shared_ptr<CMMGem>& gem)
{
    std::vector<std::shared_ptr<CMMObject>> group;
    CollectMatchGroup(gem, group);
    if (CountGems(group) < kMinGroup)
        return;
    const vec2 origin = gem->GetGlobalPosition();
    for (const std::shared_ptr<CMMObject>& piece : group)
        piece->StartDestruction(Distance(piece->GetGlobalPosition(), origin) * kGroupWaveDelay);
}

// ---- refill ----

std::shared_ptr<CMMObject> CMatchManyMinigame::GenerateGem(const std::shared_ptr<CMMTile>& tile)
{
    const vec2 cell = CellOf(tile);
    if (cell.x < 0.0f || cell.y < 0.0f)
        return nullptr;
    const int column = static_cast<int>(cell.x);
    const int row = static_cast<int>(cell.y);
    if (tile->IsGemDropTarget() && (row == 0 || !TileAt(row - 1, column))) {
        if (m_GemTemplates.empty())
            return nullptr;
        const size_t index = static_cast<size_t>(static_cast<float>(m_GemTemplates.size()) * RandomUnit());
        std::shared_ptr<CMMGem> source = m_GemTemplates[std::min(index, m_GemTemplates.size() - 1)].lock();
        std::shared_ptr<IHierarchy> map = source ? source->GetHierarchy() : nullptr;
        if (!map)
            return nullptr;
        auto copy = std::dynamic_pointer_cast<CMMGem>(map->CloneObject(source, tile, nullptr));
        if (!copy)
            return nullptr;
        tile->DressCopy(*copy, source, vec2(0.0f, -tile->GetHeight()));
        copy->SetState(CMMObject::STATE_SLIDING);
        CMMTile::RebindScenarios(*copy, *source);
        copy->ResetIdle();
        return copy;
    }
    if (row == 0)
        return nullptr;
    // Given on: the gem slides into its new tile.
    auto takeFrom = [&tile](const std::shared_ptr<CMMTile>& donor) -> std::shared_ptr<CMMObject> {
        std::shared_ptr<CMMObject> given = donor->GiveGemTo(tile);
        if (given)
            given->SetState(CMMObject::STATE_SLIDING);
        return given;
    };
    if (std::shared_ptr<CMMTile> above = TileAt(row - 1, column))
        if (std::shared_ptr<CMMObject> piece = above->GetCurrentGem()) {
            // Anything but a gem blocks the column, diagonals too.
            if (!std::dynamic_pointer_cast<CMMGem>(piece))
                return nullptr;
            return takeFrom(above);
        }
    if (std::shared_ptr<CMMTile> aboveLeft = TileAt(row - 1, column - 1);
        aboveLeft && std::dynamic_pointer_cast<CMMGem>(aboveLeft->GetCurrentGem())) {
        // The empty tile to the left is served first.
        if (std::shared_ptr<CMMTile> left = TileAt(row, column - 1); left && !left->GetCurrentGem())
            return nullptr;
        return takeFrom(aboveLeft);
    }
    const int rowLength = static_cast<int>(m_Grid[static_cast<size_t>(row)].size());
    if (column < rowLength - 1)
        if (std::shared_ptr<CMMTile> aboveRight = TileAt(row - 1, column + 1);
            aboveRight && std::dynamic_pointer_cast<CMMGem>(aboveRight->GetCurrentGem()))
            return takeFrom(aboveRight);
    return nullptr;
}

// ---- destroyed pieces and ghosts ----

void CMatchManyMinigame::OnPieceDestroyed(const std::shared_ptr<CMMObject>& piece)
{
    if (!piece)
        return;
    // Pieces destroyed together make one sound per interval.
    if (m_DestroySoundInterval < m_TimeSinceDestroySound && !piece->GetDestroySound().empty()) {
        IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
        if (std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr)
            sounds->PlaySound(piece->GetDestroySound());
        m_TimeSinceDestroySound = 0.0f;
    }
    if (piece->GetGhostTarget() && !IsWinScenarioPlaying())
        LaunchGhost(piece);
}

void CMatchManyMinigame::CreateGhosts()
{
    std::shared_ptr<CHierarchyObject> garbage = GetGarbage();
    if (!garbage)
        return;
    m_Ghosts.clear();
    size_t occupied = 0;
    for (const auto& row : m_Grid)
        for (const std::shared_ptr<CMMTile>& tile : row)
            if (tile && tile->GetCurrentGem())
                ++occupied;
    for (size_t i = 0; i < occupied; ++i) {
        auto ghost = std::dynamic_pointer_cast<CMMGhost>(garbage->CreateChild("CMMGhost", "ghost_" + std::to_string(i)));
        if (!ghost)
            continue;
        ghost->SetAlphaBlendMode(2);
        ghost->SetVisible(false);
        // Kept while it lies below the board, for a flight that ends elsewhere.
        ghost->FindMinigame();
        m_Ghosts.emplace_back(ghost);
    }
}

void CMatchManyMinigame::CollectGhosts()
{
    std::shared_ptr<CHierarchyObject> garbage = GetGarbage();
    if (!garbage)
        return;
    m_Ghosts.clear();
    std::vector<std::shared_ptr<CMMGhost>> found;
    garbage->CollectDescendants(found);
    for (const std::shared_ptr<CMMGhost>& ghost : found) {
        ghost->FindMinigame();
        m_Ghosts.emplace_back(ghost);
    }
}

std::shared_ptr<CMMGhost> CMatchManyMinigame::LaunchGhost(const std::shared_ptr<CMMObject>& piece)
{
    if (!piece || m_Ghosts.empty())
        return nullptr;
    std::shared_ptr<CHierarchyObject2D> target = piece->GetGhostTarget();
    std::shared_ptr<CHierarchyObject> parent = target ? std::static_pointer_cast<CHierarchyObject>(target) : GetGarbage();
    std::shared_ptr<CMMGhost> ghost = m_Ghosts.back().Get();
    m_Ghosts.pop_back();
    if (!ghost)
        return nullptr;
    ghost->SetVisible(true);
    ghost->SetTextureName(piece->GetGhostTexture());
    ghost->ResizeToTexture();
    const vec2 start = piece->GetGlobalPosition();
    ghost->Launch(start, target ? target->GetGlobalPosition() : start);
    if (parent)
        ghost->SetParent(parent, false);
    return ghost;
}

void CMatchManyMinigame::ReturnGhost(const std::shared_ptr<CMMGhost>& ghost)
{
    if (!ghost)
        return;
    m_Ghosts.emplace_back(ghost);
    if (std::shared_ptr<CHierarchyObject> garbage = GetGarbage())
        ghost->SetParent(garbage, false);
}

// ---- the win ----

void CMatchManyMinigame::PlayWinScenario()
{
    std::shared_ptr<CScenario> scenario = m_WinScenario.Get();
    if (!scenario || !m_LastPickedItem.lock()) {
        // Nothing to wait for: no completion is handed to the scene.
        m_WinReported = true;
        return;
    }
    scenario->Play();
    if (m_DestroyGemsAtEnd)
        DestroyAllPieces(m_MinigameDestroyTime);
}

void CMatchManyMinigame::DestroyAllPieces(float time)
{
    std::vector<std::shared_ptr<CMMObject>> pieces;
    for (const auto& row : m_Grid)
        for (const std::shared_ptr<CMMTile>& tile : row) {
            if (!tile)
                continue;
            if (std::shared_ptr<CMMObject> gem = tile->GetCurrentGem())
                pieces.push_back(gem);
            if (std::shared_ptr<CMMShield> shield = tile->GetCurrentShield())
                pieces.push_back(shield);
        }
    int minY = 65535;
    int maxY = 0;
    for (const std::shared_ptr<CMMObject>& piece : pieces) {
        const float y = piece->GetGlobalPosition().y;
        if (y < static_cast<float>(minY))
            minY = static_cast<int>(y);
        if (y > static_cast<float>(maxY))
            maxY = static_cast<int>(y);
    }
    const float span = static_cast<float>(maxY - minY);
    for (const std::shared_ptr<CMMObject>& piece : pieces) {
        float delay = (1.0f - piece->GetGlobalPosition().y / span) * time;
        // All pieces on one height leave no span: they go at once.
        if (!std::isfinite(delay))
            delay = 0.0f;
        piece->StartDestruction(delay);
    }
}

} // namespace Kelvo
