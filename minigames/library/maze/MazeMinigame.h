// The maze: a grid of cells read from the "Board" text, drawn by piece images
// chosen by the walls of each 2 x 2 group of cells. The player lays arrows on
// open cells and presses GO; the character walks straight on, turns at
// arrows, picks up arrows and keys, and wins on an exit holding every key,
// or walks back to the start, where the arrows vanish and the keys return.
//
// Split by concern: MazeMinigame.cpp (fields, board, pieces, keys, set-up)
// and MazeWalk.cpp (arrows, the walk and its events).
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CParticleEffect2D;
class CWidget;
class IGfxImage2D;

// One cell of the board.
struct CMazeBlock
{
    int32_t m_Column = 0;
    int32_t m_Row = 0;
    bool m_Wall = false;
    bool m_Key = false;
    // 0 right, 1 down, 2 left, 3 up.
    int32_t m_ArrowDirection = 0;
    bool m_Exit = false;
    std::weak_ptr<CWidget> m_KeyObject;
    // The cell has an arrow while this lives.
    std::weak_ptr<CWidget> m_ArrowObject;
    // The key was picked up since it was last shown; it may still be fading out.
    bool m_KeyTaken = false;
};

class CMazeMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMazeMinigame, CBaseMinigame)

public:
    enum EWalkState : int32_t
    {
        WALK_IDLE = 0,
        WALK_FORWARD = 1,
        WALK_RETURNING = 2,
    };
    static constexpr float kKeyFadeSeconds = 0.2f;
    static constexpr float kPieceCells = 2.5f;
    static constexpr size_t kPieceKinds = 16;

    CMazeMinigame();
    ~CMazeMinigame() override;

    // ---- Board, pieces and keys (MazeMinigame.cpp) ----

    void ParseBoard();
    void BuildPieceImages();
    void RemovePieceImages();
    // The entry of "Texture files" for the mask of the 2 x 2 group whose
    // top-left cell is given; empty past the list.
    std::string GetPieceTextureName(int32_t column, int32_t row) const;
    // Empty outside the board.
    std::shared_ptr<CMazeBlock> GetCell(int64_t column, int64_t row) const;
    std::shared_ptr<CMazeBlock> GetCellAhead() const;
    int32_t GetColumnCount() const;
    int32_t GetRowCount() const { return static_cast<int32_t>(m_Rows.size()); }
    vec2 GetCellSize() const;
    vec2 GetCellOrigin(int32_t column, int32_t row) const;
    // Where objects stand: three quarters of a cell from its top-left corner.
    vec2 GetCellCentre(int32_t column, int32_t row) const;
    // The cell whose centre is at the point; empty outside the board.
    std::shared_ptr<CMazeBlock> GetCellUnder(const vec2& standing) const;
    int32_t CountKeys() const;
    std::shared_ptr<CWidget> SpawnPatternCopy(const std::shared_ptr<CWidget>& pattern, int32_t column, int32_t row);
    void PlayCellParticle(const reference_ptr<CParticleEffect2D>& effect, int32_t column, int32_t row);
    // Taken: every key picked up, hidden and silent, as a won board holds them.
    void SpawnKeys(bool taken = false);
    void RemoveKey(CMazeBlock& cell);
    void RemoveAllKeys();

    // ---- Arrows and the walk (MazeWalk.cpp) ----

    // Reflected: a point in global coordinates, from the minigame's "OnClick".
    void BoardPressed(vec2 point);
    // Reflected: from the GO button's "OnClick".
    void GoButtonPressed();
    void ClickCell(const std::shared_ptr<CMazeBlock>& cell);
    void StepForward();
    void StepBack();
    void ArriveAtExit();
    void EndReturn();
    static void GetArrowDirection(const CMazeBlock& cell, vec2& direction);
    void TakeCurrentArrow();
    void RemoveArrow(CMazeBlock& cell, bool withSound);
    void RemoveAllArrows();
    void CollectKey(CMazeBlock& cell);
    void RaiseMoveEvent();

    int32_t GetWalkState() const { return m_WalkState; }
    vec2 GetWalkingDirection() const { return m_Direction; }
    std::shared_ptr<CMazeBlock> GetCurrentCell() const { return m_CurrentCell; }
    const std::vector<vec2>& GetPath() const { return m_Path; }
    int32_t GetKeysCollected() const { return m_KeysCollected; }
    const std::vector<std::weak_ptr<IGfxImage2D>>& GetPieceImages() const { return m_PieceImages; }

    // ---- Overrides ----

    void InitMinigame() override;
    void ResetMinigame() override;
    void Update(float seconds) override;
    bool IsBusy(float& key) override;
    // A walk under way is played to its end, the win or the return to the start.
    void FinishAnimations() override;
    // The keys left on the board show taken, as on a won board.
    void PerformSkip() override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    bool InEditorMap() const;
    // A walk that the frames carry on: under way, with a character, in play.
    bool IsWalking();
    // Every key object gone, the walk idle and its path empty; the arrows
    // too unless kept.
    void ClearBoard(bool keepArrows = false);
    // An arrow's name carries its direction, so that it points the same way
    // when it comes back with a loaded map.
    static void NameCopy(const std::shared_ptr<CWidget>& copy, bool key, const CMazeBlock& cell);
    // Key and arrow copies that came with a loaded map, linked to no cell:
    // the save right after entering stores the running map.
    void RemoveStoredCopies(bool keepArrows);
    // The arrows the player laid, kept in the map, on their cells again.
    void RelinkStoredArrows();
    // Row by row from the top, left to right.
    template <class Visit>
    void ForEachCell(Visit visit) const
    {
        for (const auto& row : m_Rows)
            for (const auto& cell : row)
                visit(*cell);
    }

    // Reflected.
    std::string m_Board;
    reference_ptr<CWidget> m_KeyPattern;
    reference_ptr<CWidget> m_Character;
    reference_ptr<CWidget> m_GoButton;
    reference_ptr<CWidget> m_ArrowPattern;
    float m_MoveTime = 0.25f;
    std::string m_KeyCollectedSound;
    std::string m_ArrowCollectedSound;
    std::string m_ArrowPlacedSound;
    std::string m_ArrowRotatedSound;
    std::string m_BadMoveSound;
    std::string m_KeySpawnSound;
    reference_ptr<CParticleEffect2D> m_KeyCollectedParticle;
    reference_ptr<CParticleEffect2D> m_ArrowCollectedParticle;
    reference_ptr<CParticleEffect2D> m_KeySpawnParticle;
    std::vector<std::string> m_TextureFiles;

    // Run-time state; none of it is saved.
    std::vector<std::vector<std::shared_ptr<CMazeBlock>>> m_Rows;
    std::vector<std::weak_ptr<IGfxImage2D>> m_PieceImages;
    int32_t m_WalkState = WALK_IDLE;
    vec2 m_Direction;
    std::weak_ptr<CForwarder> m_Mover;
    std::shared_ptr<CMazeBlock> m_CurrentCell;
    std::vector<vec2> m_Path;
    int32_t m_KeysCollected = 0;
};

} // namespace Kelvo
