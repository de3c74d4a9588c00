// The board's play rules: group finding and the click's destruction wave,
// refilling tiles, the ghost pool, and the end of a won game.
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMHOItemGenerator.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMObstacle.h"
#include "minigames/library/minigames_xi/match_many/MMPowerExplosion.h"
#include "minigames/library/minigames_xi/match_many/MMShield.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "scenario/Track.h"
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

// An index among count from the random sequence: (rand mod 10000) / 10000 x count.
size_t RandomIndex(size_t count)
{
    return std::min(static_cast<size_t>(RandomUnit() * static_cast<float>(count)), count - 1);
}

bool HoldsPickItem(CMMTile& tile)
{
    std::shared_ptr<CMMObject> piece = tile.GetCurrentGem();
    return piece && piece->GetClassName() == "CMMHOPickItem";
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
    if (CountGroupGems(group) < kMinGroup)
        return;
    const vec2 origin = gem->GetGlobalPosition();
    for (const std::shared_ptr<CMMObject>& piece : group)
        piece->StartDestruction(Distance(piece->GetGlobalPosition(), origin) * kGroupWaveDelay);
}

// ---- explosions ----

void CMatchManyMinigame::Explode(int32_t type, const std::shared_ptr<CMMObject>& piece, int32_t size, bool spare)
{
    if (!piece)
        return;
    const vec2 cell = CellOf(piece->GetTile());
    if (cell.x < 0.0f || cell.y < 0.0f)
        return;
    const int column = static_cast<int>(cell.x);
    const int row = static_cast<int>(cell.y);
    std::vector<std::shared_ptr<CMMObject>> hit;
    auto take = [this, &hit](int r, int c) {
        if (std::shared_ptr<CMMTile> tile = TileAt(r, c))
            if (std::shared_ptr<CMMObject> gem = tile->GetCurrentGem())
                hit.push_back(gem);
    };
    const int rows = static_cast<int>(m_Grid.size());
    const int columns = static_cast<int>(m_GridColumns);
    switch (type) {
    case 0:
        for (int c = column - size; c <= column + size; ++c)
            for (int r = row - size; r <= row + size; ++r)
                take(r, c);
        break;
    case 1:
        for (int c = 0; c < columns; ++c)
            if (c != column)
                take(row, c);
        for (int r = 0; r < rows; ++r)
            if (r != row)
                take(r, column);
        take(row, column);
        break;
    case 2:
        for (int r = 0; r < rows; ++r)
            take(r, column);
        break;
    case 3:
        for (int c = 0; c < columns; ++c)
            take(row, c);
        break;
    default:
        take(row, column);
        break;
    }
    // The blast spreads at 1000 pixels per second.
    const vec2 origin = piece->GetGlobalPosition();
    const MESK_GUID self = piece->GetGUID();
    for (const std::shared_ptr<CMMObject>& target : hit) {
        if (spare && target->GetGUID() == self)
            continue;
        target->StartDestruction(Distance(target->GetGlobalPosition(), origin) * 0.001f);
    }
}

size_t CMatchManyMinigame::CountGroupGems(const std::vector<std::shared_ptr<CMMObject>>& group)
{
    // Specials in the group do not count.
    return static_cast<size_t>(std::count_if(group.begin(), group.end(), [](const std::shared_ptr<CMMObject>& piece) {
        return piece->GetClassName() == "CMMGem";
    }));
}

std::shared_ptr<CMMObject> CMatchManyMinigame::FindNearestPiece(const vec2& point)
{
    std::shared_ptr<CMMObject> nearest;
    float best = 0.0f;
    for (const auto& row : m_Grid)
        for (const std::shared_ptr<CMMTile>& tile : row) {
            std::shared_ptr<CMMObject> piece = tile ? tile->GetCurrentGem() : nullptr;
            if (!piece)
                continue;
            // Of equal distances the first found stays.
            const float distance = Distance(tile->GetGlobalPosition(), point);
            if (!nearest || distance < best) {
                nearest = piece;
                best = distance;
            }
        }
    return nearest;
}

bool CMatchManyMinigame::FindNearestPiecePosition(const vec2& point, vec2& out)
{
    std::shared_ptr<CMMObject> piece = FindNearestPiece(point);
    if (!piece)
        return false;
    out = piece->GetGlobalPosition();
    return true;
}

void CMatchManyMinigame::ExplodeAtPoint(int32_t type, const vec2& point, int32_t size)
{
    if (std::shared_ptr<CMMObject> piece = FindNearestPiece(point))
        Explode(type, piece, size, false);
}

void CMatchManyMinigame::FindShakeBody()
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (std::shared_ptr<CHierarchyObject> child = GetChild(i); child && child->GetClassName() == "CPhysicsObject2D")
            m_ShakeBody = std::dynamic_pointer_cast<CPhysicsObject2D>(child);
}

void CMatchManyMinigame::ShakeBoard(float power)
{
    if (!m_ShakeBody.lock())
        FindShakeBody();
    std::shared_ptr<CPhysicsObject2D> body = m_ShakeBody.lock();
    if (!body)
        return;
    const float angle = RandomUnit() * 6.2831855f;
    body->AddForce(vec2(std::cos(angle) * power, std::sin(angle) * power));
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
    for (const std::shared_ptr<CMMPowerExplosion>& meter : m_PowerExplosions)
        meter->CountPiece(piece);
    // Pieces destroyed together make one sound per interval.
    if (m_DestroySoundInterval < m_TimeSinceDestroySound && !piece->GetDestroySound().empty()) {
        IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
        if (std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr)
            sounds->PlaySound(piece->GetDestroySound());
        m_TimeSinceDestroySound = 0.0f;
    }
    // A piece a power-up meter counts feeds no generator, full meter or not.
    const bool claimed = std::any_of(m_PowerExplosions.begin(), m_PowerExplosions.end(),
                                     [&piece](const std::shared_ptr<CMMPowerExplosion>& meter) {
                                         return meter->MatchesTemplate(piece);
                                     });
    if (m_ItemGenerator && !claimed)
        m_ItemGenerator->CountPiece(piece);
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
        // A ghost waits clear, as one read from a save does.
        ghost->SetAlpha(0.0f);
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
        MoveUnderFreeName(ghost, parent, false);
    return ghost;
}

void CMatchManyMinigame::ReturnGhost(const std::shared_ptr<CMMGhost>& ghost)
{
    if (!ghost)
        return;
    m_Ghosts.emplace_back(ghost);
    if (std::shared_ptr<CHierarchyObject> garbage = GetGarbage())
        MoveUnderFreeName(ghost, garbage, false);
}

// ---- transformation and pick items ----

void CMatchManyMinigame::PerformTransformation()
{
    std::vector<std::shared_ptr<CMMGem>> eligible;
    for (const auto& row : m_Grid)
        for (const std::shared_ptr<CMMTile>& tile : row) {
            auto gem = tile ? std::dynamic_pointer_cast<CMMGem>(tile->GetCurrentGem()) : nullptr;
            if (!gem)
                continue;
            const int32_t state = gem->GetState();
            if (state != CMMObject::STATE_WAITING && state != CMMObject::STATE_LEAVING &&
                state != CMMObject::STATE_SLIDING && state != CMMObject::STATE_PULSING)
                eligible.push_back(gem);
        }
    if (m_GemTemplates.empty())
        return;
    std::shared_ptr<CMMGem> target = m_GemTemplates[RandomIndex(m_GemTemplates.size())].lock();
    for (size_t turns = eligible.size() / kMinGroup; turns > 0; --turns) {
        const size_t index = RandomIndex(eligible.size());
        eligible[index]->StartPulse(target);
        eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(index));
    }
    EmptyItemGenerator();
}

void CMatchManyMinigame::EmptyItemGenerator()
{
    if (m_ItemGenerator)
        m_ItemGenerator->Empty();
}

std::shared_ptr<CHOInstance> CMatchManyMinigame::GetActiveHOScene()
{
    std::shared_ptr<CHOInventory> inventory = CHOInventory::GetActive();
    return inventory ? inventory->GetHOInstance() : nullptr;
}

int32_t CMatchManyMinigame::CountItemsToFind()
{
    std::shared_ptr<CHOInstance> scene = GetActiveHOScene();
    return scene ? scene->GetItemsLeftToFind() : 0;
}

int32_t CMatchManyMinigame::CountOpenHOTiles()
{
    int32_t open = 0;
    for (const std::shared_ptr<CMMTile>& tile : m_HOGenerationTiles)
        if (!tile->GetCurrentGem() || HoldsPickItem(*tile))
            ++open;
    return open;
}

bool CMatchManyMinigame::CanPlaceHOItem()
{
    if (m_MaxHOPickItems < 1)
        return true;
    const auto holding = std::count_if(m_HOGenerationTiles.begin(), m_HOGenerationTiles.end(),
                                       [](const std::shared_ptr<CMMTile>& tile) { return HoldsPickItem(*tile); });
    return holding < m_MaxHOPickItems;
}

void CMatchManyMinigame::SpawnHOItem()
{
    if (!m_HOItemTemplate.Get())
        return;
    std::shared_ptr<CMMTile> lastSpawn = m_LastSpawnTile.lock();
    std::shared_ptr<CMMTile> lastPicked = m_LastPickedTile.lock();
    std::shared_ptr<CMMTile> firstFallback;
    std::shared_ptr<CMMTile> secondFallback;
    std::vector<std::shared_ptr<CMMTile>> candidates;
    int32_t holding = 0;
    for (const std::shared_ptr<CMMTile>& tile : m_HOGenerationTiles) {
        if (HoldsPickItem(*tile))
            ++holding;
        else if (tile == lastSpawn)
            firstFallback = tile;
        else if (tile == lastPicked)
            secondFallback = tile;
        else
            candidates.push_back(tile);
    }
    if (m_MaxHOPickItems >= 1 && holding >= m_MaxHOPickItems)
        return;
    std::shared_ptr<CMMTile> chosen;
    if (!candidates.empty())
        chosen = candidates[RandomIndex(candidates.size())];
    else
        chosen = firstFallback ? firstFallback : secondFallback;
    if (!chosen)
        return;
    m_SpawnTile = chosen;
    std::shared_ptr<CScenario> scenario = m_HOItemCreateScenario.Get();
    if (!scenario) {
        PlaceHOItem();
        return;
    }
    m_SpawnPending = true;
    const vec2 place = chosen->GetGlobalPosition();
    for (unsigned i = 0; i < scenario->GetTrackCount(); ++i)
        if (std::shared_ptr<CTrack> track = scenario->GetTrack(i))
            if (auto target = std::dynamic_pointer_cast<CHierarchyObject2D>(track->GetTargetObject()))
                target->SetGlobalPosition(place);
    scenario->Play();
}

void CMatchManyMinigame::PlaceHOItem()
{
    std::shared_ptr<CMMTile> tile = m_SpawnTile.lock();
    if (!tile)
        return;
    if (std::shared_ptr<CMMObject> piece = tile->GetCurrentGem())
        piece->EvictNow();
    if (std::shared_ptr<CMMShield> shield = tile->GetCurrentShield())
        shield->EvictNow();
    tile->PlacePickItemFromTemplate(m_HOItemTemplate.Get(), false);
    m_LastSpawnTile = tile;
}

void CMatchManyMinigame::PlaceStartHOItems()
{
    for (const std::shared_ptr<CMMTile>& tile : m_HOGenerationTiles)
        if (tile->IsPickItemAtStart()) {
            tile->ClearTile();
            tile->PlacePickItemFromTemplate(m_HOItemTemplate.Get(), true);
        }
}

void CMatchManyMinigame::BuildBarricades(const std::shared_ptr<CMMTile>& tile)
{
    if (m_DisableBarricades)
        return;
    const vec2 cell = CellOf(tile);
    std::shared_ptr<CHierarchyObject> obstacles = m_Obstacles.Get();
    if (cell.x < 0.0f || cell.y < 0.0f || !obstacles)
        return;
    const int column = static_cast<int>(cell.x);
    const int row = static_cast<int>(cell.y);
    std::vector<std::shared_ptr<CMMTile>> chosen;
    for (int c = column - 1; c <= column + 1; ++c)
        for (int r = row - 1; r <= row + 1; ++r) {
            if (c == column && r == row)
                continue;
            std::shared_ptr<CMMTile> next = TileAt(r, c);
            if (!next || !next->GetGemTemplate())
                continue;
            std::shared_ptr<CMMObject> piece = next->GetCurrentGem();
            if (!piece || piece->GetClassName() != "CMMObstacle")
                chosen.push_back(next);
        }
    for (const std::shared_ptr<CMMTile>& next : chosen)
        next->ClearTile();
    std::vector<std::shared_ptr<CMMObstacle>> found;
    obstacles->CollectDescendants(found);
    if (found.empty())
        return;
    for (const std::shared_ptr<CMMTile>& next : chosen)
        next->PlacePieceFromTemplate(found.front());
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
