#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include "core/base/Log.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/hidden_object/HOInventory.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/GridLookup.h"
#include "minigames/framework/LaidOutGrid.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMHOItemGenerator.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMPowerExplosion.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMatchManyMinigame, 0)

namespace {

// More than any screen shows.
constexpr int32_t kMostGeneratedTilesASide = 64;

bool IsScenarioRunning(const reference_ptr<CScenario>& reference)
{
    std::shared_ptr<CScenario> scenario = reference.Get();
    return scenario && scenario->IsPlaying();
}

} // namespace

CMatchManyMinigame::CMatchManyMinigame() = default;
CMatchManyMinigame::~CMatchManyMinigame() = default;

bool CMatchManyMinigame::DeclareClass(CClassDeclaration<CMatchManyMinigame>& c)
{
    using C = CMatchManyMinigame;
    c.Group("Tiles generation");
    c.Field<&C::m_ColumnsCount>("Columns count");
    c.Field<&C::m_RowsCount>("Rows count");
    c.Field<&C::m_TileSize>("Tile size");
    c.Field<&C::m_GenerateTiles>("Generate tiles");
    c.Field<&C::m_GenerationTexture>("Generation texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Group("");
    c.Field<&C::m_GemTemplatesRoot>("Gem templates");
    c.Field<&C::m_Garbage>("Garbage");
    c.Field<&C::m_Obstacles>("Obstacles");
    c.Field<&C::m_HOItemTemplate>("HO item template");
    c.Field<&C::m_HOItemCreateScenario>("HOitem create scenario");
    c.Field<&C::m_ActivateScenario>("Activate scenario");
    c.Field<&C::m_DeactivateScenario>("Deactivate scenario");
    c.Field<&C::m_WinScenario>("Win scenario");
    c.Field<&C::m_DisableBarricades>("Disable barricades");
    c.Field<&C::m_GhostTexture>("Ghost texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_LoadedFromSave>("loaded_from_save").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_IsPaused>("is_paused").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DestroySoundInterval>("Destroy sound interval");
    c.Field<&C::m_MinigameDestroyTime>("Minigame destroy time");
    c.Field<&C::m_DestroyGemsAtEnd>("Destroy gems at end");
    c.Field<&C::m_HintScreen>("Hint screen");
    c.Field<&C::m_MaxHOPickItems>("Max HO pick items");
    c.Function("PerformTransformation", &C::PerformTransformation);
    return true;
}

// ---- grid ----

void CMatchManyMinigame::BuildGrid()
{
    m_Grid = BuildPieceGridOf<CMMTile>(*this, CMMTile::GetStaticTypeInfo(), kGridTolerance);
    m_TileCells.clear();
    m_GridColumns = 0;
    for (size_t row = 0; row < m_Grid.size(); ++row) {
        m_GridColumns = std::max(m_GridColumns, m_Grid[row].size());
        // The first cell of a tile wins, as a search of the grid finds it.
        for (size_t column = 0; column < m_Grid[row].size(); ++column)
            if (const std::shared_ptr<CMMTile>& tile = m_Grid[row][column])
                m_TileCells.try_emplace(tile.get(), static_cast<int>(column), static_cast<int>(row));
    }
}

vec2 CMatchManyMinigame::CellOf(const std::shared_ptr<CMMTile>& tile) const
{
    if (m_CellLookupByScan)
        return FindInGrid(tile, m_Grid);
    auto found = tile ? m_TileCells.find(tile.get()) : m_TileCells.end();
    if (found == m_TileCells.end())
        return vec2(-1.0f, -1.0f);
    return vec2(static_cast<float>(found->second.first), static_cast<float>(found->second.second));
}

std::shared_ptr<CMMTile> CMatchManyMinigame::TileAt(int row, int column) const
{
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_Grid.size())
        return nullptr;
    const std::vector<std::shared_ptr<CMMTile>>& cells = m_Grid[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : nullptr;
}

void CMatchManyMinigame::GenerateTiles()
{
    std::shared_ptr<CHierarchyObject> tiles = FindChild("Tiles");
    if (!tiles)
        tiles = CreateChild("CWidget", "Tiles");
    if (!tiles)
        return;
    // The counts are stored: a board larger than any screen holds is cut
    // where the tiles are made, so a damaged count cannot clone tiles until
    // memory runs out.
    const int32_t rows = std::clamp(m_RowsCount, 0, kMostGeneratedTilesASide);
    const int32_t columns = std::clamp(m_ColumnsCount, 0, kMostGeneratedTilesASide);
    if (rows != m_RowsCount || columns != m_ColumnsCount)
        Log("%s: %d rows and %d columns of tiles are too many; at most %d a side are made", GetName().c_str(),
            m_RowsCount, m_ColumnsCount, kMostGeneratedTilesASide);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            const std::string name = "tile_" + std::to_string(row) + "_" + std::to_string(column);
            auto panel = std::dynamic_pointer_cast<CPanel>(tiles->CreateChild("CMMTile", name));
            if (!panel)
                continue;
            panel->SetPosition(vec2(static_cast<float>(column) * m_TileSize, static_cast<float>(row) * m_TileSize));
            panel->SetWidth(m_TileSize);
            panel->SetHeight(m_TileSize);
            panel->SetTextureName(m_GenerationTexture);
        }
}

void CMatchManyMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHOMinigame::OnPropertyChanged(field);
    if (!IsField<&CMatchManyMinigame::m_GenerateTiles>(field) || !m_GenerateTiles)
        return;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy())
        return;
    GenerateTiles();
    if (std::shared_ptr<IProperty> property = FindProperty("Generate tiles", "Tiles generation"))
        property->SetBool(false);
    else
        m_GenerateTiles = false;
}

// ---- life cycle ----

void CMatchManyMinigame::OnLoad()
{
    CHOMinigame::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy())
        return;
    if (std::shared_ptr<CHierarchyObject> templates = m_GemTemplatesRoot.Get())
        CollectWeakDescendants(m_GemTemplates, *templates);
    if (m_LoadedFromSave) {
        BuildBoardLists();
        // A board saved before the scene first started it still waits for
        // that start, which lays its start pick items and ghosts. Once
        // started it stays in play even when a map action stopped the
        // framework's side ("Active" cleared, the board playing on).
        m_GameActive = !IsFirstTimeStarted();
        CollectGhosts();
        return;
    }
    m_LoadedFromSave = true;
    m_IsPaused = true;
}

void CMatchManyMinigame::BuildBoardLists()
{
    BuildGrid();
    m_HOGenerationTiles.clear();
    for (const auto& row : m_Grid)
        for (const std::shared_ptr<CMMTile>& tile : row)
            if (tile && tile->IsHOGenerationPoint())
                m_HOGenerationTiles.push_back(tile);
    std::vector<std::shared_ptr<CMMHOItemGenerator>> generators;
    CollectDescendants(generators);
    m_ItemGenerator = generators.empty() ? nullptr : generators.front();
    m_PowerExplosions.clear();
    CollectDescendants(m_PowerExplosions);
}

void CMatchManyMinigame::StartGame()
{
    BuildBoardLists();
    CreateGhosts();
    PlaceStartHOItems();
    m_GameActive = true;
}

void CMatchManyMinigame::OnMinigameStart()
{
    StartGame();
}

void CMatchManyMinigame::ClearBoard()
{
    for (const auto& row : m_Grid)
        for (const std::shared_ptr<CMMTile>& tile : row)
            if (tile && tile->GetChildCount() > 0)
                tile->ClearTile();
    if (std::shared_ptr<CHierarchyObject> garbage = GetGarbage()) {
        std::shared_ptr<IHierarchy> map = GetHierarchy();
        for (int i = garbage->GetChildCount() - 1; i >= 0; --i)
            if (std::shared_ptr<CHierarchyObject> child = garbage->GetChild(i); child && map)
                map->RemoveObject(child);
    }
    m_Ghosts.clear();
    for (const std::shared_ptr<CMMPowerExplosion>& meter : m_PowerExplosions)
        meter->ResetPower();
    EmptyItemGenerator();
    m_PowerExplosions.clear();
    m_ItemGenerator.reset();
    m_GameActive = false;
}

void CMatchManyMinigame::Destroy()
{
    CHOMinigame::Destroy();
    m_Grid.clear();
    m_TileCells.clear();
    m_HOGenerationTiles.clear();
    m_ItemGenerator.reset();
    m_PowerExplosions.clear();
}

void CMatchManyMinigame::PreloadResources(bool fromFile)
{
    CHOMinigame::PreloadResources(fromFile);
}

void CMatchManyMinigame::Update(float seconds)
{
    CHOMinigame::Update(seconds);
    m_TimeSinceDestroySound += seconds;
    if (m_SpawnPending && !IsScenarioRunning(m_HOItemCreateScenario)) {
        m_SpawnPending = false;
        PlaceHOItem();
    }
    if (!m_WinPending || QueryHoState() || m_WinReported || IsScenarioRunning(m_WinScenario))
        return;
    if (std::shared_ptr<CHOInventory> list = CHOInventory::GetActive())
        list->Finish(true);
    m_WinReported = true;
    m_WinPending = false;
}

// ---- the scene's slots ----

void CMatchManyMinigame::SetHudVisible(bool pause)
{
    if (pause == m_IsPaused)
        return;
    m_IsPaused = pause;
    auto parent = std::dynamic_pointer_cast<CWidget>(GetParent());
    if (pause) {
        if (std::shared_ptr<CScenario> scenario = m_DeactivateScenario.Get())
            scenario->Play();
        else if (parent)
            parent->SetVisible(false);
        return;
    }
    if (parent)
        parent->SetVisible(true);
    if (std::shared_ptr<CScenario> scenario = m_ActivateScenario.Get())
        scenario->Play();
}

bool CMatchManyMinigame::QueryHoState()
{
    return m_IsPaused || IsScenarioRunning(m_ActivateScenario) || IsScenarioRunning(m_DeactivateScenario) || IsScenarioRunning(m_WinScenario);
}

bool CMatchManyMinigame::IsWinScenarioPlaying()
{
    return IsScenarioRunning(m_WinScenario);
}

void CMatchManyMinigame::FinishMinigame()
{
    CHOMinigame::FinishMinigame();
    ClearBoard();
}

void CMatchManyMinigame::HoNotifyA()
{
    PlayWinScenario();
    FinishMinigame();
    m_WinPending = true;
}

bool CMatchManyMinigame::IsHintScreenVisible()
{
    std::shared_ptr<CWidget> screen = m_HintScreen.Get();
    return screen && screen->IsVisibleInTree();
}

void CMatchManyMinigame::ShowOwnHint()
{
    if (std::shared_ptr<CWidget> screen = m_HintScreen.Get())
        screen->SetVisible(!IsHintScreenVisible());
}

} // namespace Kelvo
