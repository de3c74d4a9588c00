// The match-many board, the second face of a hidden-object scene: a grid of
// tiles laid out below it, each holding one piece. Clicked groups of three
// or more gems of a kind are destroyed, emptied tiles refill from above,
// and when the scene has found its last item the board plays its win
// scenario, clears itself and, once the scenario is over, hands the win
// back to the scene. The scene pauses and resumes it.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/HOMinigame.h"
#include "scenario/Scenario.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kelvo {

class CHOInstance;
class CHOItemBase;
class CMMGem;
class CMMGhost;
class CMMHOItemGenerator;
class CMMPowerExplosion;
class CPhysicsObject2D;
class CMMHOPickItem;
class CMMObject;
class CMMTile;
class CWidget;

class CMatchManyMinigame : public CHOMinigame
{
    KELVO_DECLARE_CLASS(CMatchManyMinigame, CHOMinigame)

public:
    using TileGrid = std::vector<std::vector<std::shared_ptr<CMMTile>>>;
    static constexpr float kGridTolerance = 10.0f;
    // Seconds per pixel of distance from the clicked gem.
    static constexpr float kGroupWaveDelay = 0.0025f;
    static constexpr size_t kMinGroup = 3;

    CMatchManyMinigame();
    ~CMatchManyMinigame() override;

    virtual void StartGame();
    virtual void ClearBoard();
    virtual bool IsGameActive() { return m_GameActive; }

    // Board and grid (MatchManyMinigame.cpp).
    void BuildGrid();
    void GenerateTiles();
    std::shared_ptr<CHierarchyObject> GetGarbage() const { return m_Garbage.Get(); }
    const TileGrid& GetGrid() const { return m_Grid; }
    const std::vector<std::weak_ptr<CMMGem>>& GetGemTemplates() const { return m_GemTemplates; }
    bool IsWinScenarioPlaying();
    bool IsWinPendingForScene() const { return m_WinPending; }
    bool IsWinReported() const { return m_WinReported; }
    bool IsBoardPaused() const { return m_IsPaused; }
    void SetLastPickedHOItem(const std::shared_ptr<CHOItemBase>& item) { m_LastPickedItem = item; }
    void SetLastPickedHOTile(const std::shared_ptr<CMMTile>& tile) { m_LastPickedTile = tile; }

    // Play rules (MatchManyRules.cpp).
    void RefreshAllMatchGroups();
    // The piece's group: the piece, then the finds of a depth-first walk
    // (up, left, down, right); specials join but end the walk there. Cells
    // already taken are marked in a bitmap of the grid.
    void CollectMatchGroup(const std::shared_ptr<CMMObject>& piece, std::vector<std::shared_ptr<CMMObject>>& out);
    // The same list, each find checked against the list so far: the reference
    // the benchmark and the tests compare with.
    void CollectMatchGroupByScan(const std::shared_ptr<CMMObject>& piece,
                                 std::vector<std::shared_ptr<CMMObject>>& out);
    void CollectGroupFrom(std::vector<std::shared_ptr<CMMObject>>& out, const std::shared_ptr<CMMObject>& piece,
                          int column, int row, const MESK_GUID& key);
    // (column, row) of the tile, (-1, -1) when it is not in the grid: from the
    // index kept with the grid, or, switched to scans, by a search of the grid
    // (the reference the benchmark compares with).
    vec2 CellOf(const std::shared_ptr<CMMTile>& tile) const;
    void SetCellLookupByScan(bool on) { m_CellLookupByScan = on; }
    void OnGemClicked(const std::shared_ptr<CMMGem>& gem);
    // The plain gems of a group.
    static size_t CountGroupGems(const std::vector<std::shared_ptr<CMMObject>>& group);
    // Starts the destruction of the gems in the blast's area around the
    // piece (0 square of half-width size, 1 row and column, 2 column, 3 row,
    // else its own cell), each delayed by its distance; spare skips the piece.
    void Explode(int32_t type, const std::shared_ptr<CMMObject>& piece, int32_t size, bool spare);
    // A new gem or a neighbour's for the tile; empty when none comes yet.
    std::shared_ptr<CMMObject> GenerateGem(const std::shared_ptr<CMMTile>& tile);
    void OnPieceDestroyed(const std::shared_ptr<CMMObject>& piece);
    void CreateGhosts();
    void CollectGhosts();
    std::shared_ptr<CMMGhost> LaunchGhost(const std::shared_ptr<CMMObject>& piece);
    void ReturnGhost(const std::shared_ptr<CMMGhost>& ghost);
    size_t GetGhostPoolSize() const { return m_Ghosts.size(); }
    void PlayWinScenario();
    void DestroyAllPieces(float time);
    // Turns a third of the resting gems into one random template and
    // empties the item generator.
    void PerformTransformation();
    // Chooses a generation tile for a new pick item and places it, after
    // the create scenario when there is one.
    void SpawnHOItem();
    void PlaceHOItem();
    void PlaceStartHOItems();
    // Obstacles on the real cells around the tile that hold no obstacle yet.
    void BuildBarricades(const std::shared_ptr<CMMTile>& tile);
    // The global position of the piece on the tile nearest to the point;
    // false when no tile holds a piece.
    bool FindNearestPiecePosition(const vec2& point, vec2& out);
    // The blast around the piece nearest to the point, that piece included.
    void ExplodeAtPoint(int32_t type, const vec2& point, int32_t size);
    // One push in a random direction on the board's shake body, when it has one.
    void ShakeBoard(float power);
    void FindShakeBody();
    const std::vector<std::shared_ptr<CMMPowerExplosion>>& GetPowerExplosions() const { return m_PowerExplosions; }
    // The scene of the active hidden-object list; empty without one.
    static std::shared_ptr<CHOInstance> GetActiveHOScene();
    // Items the scene still has to find; 0 without an active scene.
    int32_t CountItemsToFind();
    // Generation tiles that are empty or hold a pick item.
    int32_t CountOpenHOTiles();
    bool CanPlaceHOItem();
    std::shared_ptr<CMMHOItemGenerator> GetItemGenerator() const { return m_ItemGenerator; }
    std::shared_ptr<CMMTile> GetSpawnTile() const { return m_SpawnTile.lock(); }
    std::shared_ptr<CMMTile> GetLastSpawnTile() const { return m_LastSpawnTile.lock(); }
    const std::vector<std::shared_ptr<CMMTile>>& GetHOGenerationTiles() const { return m_HOGenerationTiles; }

    // The framework's and the scene's slots.
    void Update(float seconds) override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    bool IsActive() override { return IsGameActive(); }
    void ShowOwnHint() override;
    // True pauses: the scene view takes over.
    void SetHudVisible(bool pause) override;
    bool QueryHoState() override;
    void FinishMinigame() override;
    bool IsHudVisible() override { return m_IsPaused || m_WinReported; }
    void HoNotifyA() override;
    void OnMinigameStart() override;
    void PerformSkip() override {}
    bool IsHintScreenVisible() override;

private:
    // The grid and the lists read from it, for a start and for a restored board.
    void BuildBoardLists();
    // The tile at a cell; empty outside the grid or for an empty cell.
    std::shared_ptr<CMMTile> TileAt(int row, int column) const;
    // The start cell and key of a piece's group; false when it has none.
    bool GroupStart(const std::shared_ptr<CMMObject>& piece, int& column, int& row, MESK_GUID& key) const;
    void EmptyItemGenerator();
    // The nearest tile holding a piece; empty for none.
    std::shared_ptr<CMMObject> FindNearestPiece(const vec2& point);
    void CollectGroupMarked(std::vector<std::shared_ptr<CMMObject>>& out, std::vector<bool>& taken,
                            const std::shared_ptr<CMMObject>& piece, int column, int row, const MESK_GUID& key);

    int32_t m_ColumnsCount = 30;
    int32_t m_RowsCount = 15;
    float m_TileSize = 25.0f;
    bool m_GenerateTiles = false;
    std::string m_GenerationTexture = "tile_template.png";
    reference_ptr<CHierarchyObject> m_GemTemplatesRoot;
    reference_ptr<CHierarchyObject> m_Garbage;
    reference_ptr<CHierarchyObject> m_Obstacles;
    reference_ptr<CMMHOPickItem> m_HOItemTemplate;
    reference_ptr<CScenario> m_HOItemCreateScenario;
    reference_ptr<CScenario> m_ActivateScenario;
    reference_ptr<CScenario> m_DeactivateScenario;
    reference_ptr<CScenario> m_WinScenario;
    bool m_DisableBarricades = false;
    std::string m_GhostTexture;
    bool m_LoadedFromSave = false;
    bool m_IsPaused = false;
    float m_DestroySoundInterval = 0.1f;
    float m_MinigameDestroyTime = 3.0f;
    bool m_DestroyGemsAtEnd = false;
    reference_ptr<CWidget> m_HintScreen;
    int32_t m_MaxHOPickItems = 0;

    TileGrid m_Grid;
    std::unordered_map<const CMMTile*, std::pair<int, int>> m_TileCells;
    size_t m_GridColumns = 0;
    bool m_CellLookupByScan = false;
    std::vector<std::shared_ptr<CMMTile>> m_HOGenerationTiles;
    std::shared_ptr<CMMHOItemGenerator> m_ItemGenerator;
    std::vector<std::shared_ptr<CMMPowerExplosion>> m_PowerExplosions;
    std::weak_ptr<CPhysicsObject2D> m_ShakeBody;
    std::vector<std::weak_ptr<CMMGem>> m_GemTemplates;
    std::vector<reference_ptr<CMMGhost>> m_Ghosts;
    bool m_GameActive = false;
    bool m_WinPending = false;
    bool m_WinReported = false;
    std::weak_ptr<CHOItemBase> m_LastPickedItem;
    std::weak_ptr<CMMTile> m_LastPickedTile;
    bool m_SpawnPending = false;
    std::weak_ptr<CMMTile> m_SpawnTile;
    std::weak_ptr<CMMTile> m_LastSpawnTile;
    float m_TimeSinceDestroySound = 0.0f;
};

} // namespace Kelvo
