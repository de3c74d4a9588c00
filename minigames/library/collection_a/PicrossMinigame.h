// A nonogram. Tiles laid out in the editor under a board container, digit
// labels left of and above them; a cover panel takes the clicks. A click
// toggles a tile; a row or column that matches the solution locks, its
// digits switch off, and a click on a locked tile shows an error cross. The
// solution comes from one of three stage texts, shuffled once per game.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CLabel;
class CPanel;
class CScenario;
class CWidget;

// The solution cells of a stage text, row by row: "X" or "x" fills a cell,
// any other character leaves it empty, and "#", a newline or the two
// characters backslash and n end the row.
std::vector<std::vector<bool>> ReadPicrossStage(const std::string& text);

// One tile of the board; its state lives in its piece's two state flags
// ("State 0" filled, "State 1" locked), so it is kept with the map.
class CPicrossTile : public CBaseMinigameElement
{
public:
    // clearStates empties and unlocks the piece.
    CPicrossTile(const std::shared_ptr<CMinigameObject>& piece, bool clearStates);

    bool IsFilled() const;
    bool IsLocked() const;
    void SetFilledState(bool filled);
    bool IsCorrect() const override { return IsFilled() == m_SolutionFilled; }
    void SetChangeScenario(const std::shared_ptr<CScenario>& scenario) { m_ChangeScenario = scenario; }
    // The last change's scenario still plays in its map.
    bool IsChangeScenarioRunning() const;
    // Locks the tile, ends its change and colours it by its filled state.
    void MarkSolved(const color& solved, const color& solvedEmpty);
    void Unlock();
    void SetObjectColor(const color& value);

    bool m_SolutionFilled = true;

private:
    bool StateFlag(unsigned index) const;

    std::weak_ptr<CScenario> m_ChangeScenario;
};

class CPicrossMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CPicrossMinigame, CBaseMinigame)

public:
    static constexpr int kStageCount = 3;

    CPicrossMinigame();
    ~CPicrossMinigame() override;

    // The cover panel's click, at a global point.
    void TilePressed(vec2 point);

    // ---- Board set-up ----
    void BuildBoardOnce();
    std::shared_ptr<CHierarchyObject> GetBoardContainer() const;
    void CollectTiles();
    // Cells past the board are ignored; cells the text leaves out stay filled.
    void ApplyStageDefinition();
    void CollectClueLabels();
    void FillRowClues();
    void FillColumnClues();
    void ClearBoard();
    void MarkCompleteLines();

    // Empty for negative indices or past the board.
    std::shared_ptr<CPicrossTile> GetTile(int row, int column) const;
    // The tile under a global point; empty off the board, or for a board
    // under two by two or without a pitch.
    std::shared_ptr<CPicrossTile> TileAtPoint(const vec2& point, int& row, int& column) const;
    bool SetTileFilled(const std::shared_ptr<CPicrossTile>& tile, bool filled, bool instant);
    void CheckLinesOfTile(int row, int column);
    void MarkRowSolved(int row);
    void MarkColumnSolved(int column);
    void ShowErrorCross(const std::shared_ptr<CPicrossTile>& tile);
    void ActivateDigit(const std::shared_ptr<CLabel>& label);
    void DeactivateDigit(const std::shared_ptr<CLabel>& label);
    void ActivateAllDigits();
    bool IsSolved() const;

    bool IsBoardBuilt() const { return m_BoardBuilt; }
    int32_t GetActiveStageNo() const { return m_ActiveStageNo; }
    const std::string& GetStageDefinition(int stage) const;
    const std::vector<std::vector<std::shared_ptr<CPicrossTile>>>& GetTiles() const { return m_Tiles; }
    const std::vector<std::vector<std::shared_ptr<CLabel>>>& GetRowClues() const { return m_RowClues; }
    const std::vector<std::vector<std::shared_ptr<CLabel>>>& GetColumnClueLines() const { return m_ColumnClueLines; }

    void Update(float seconds) override;
    void Destroy() override;
    void FinishMinigame() override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    struct SStage
    {
        std::string* definition;
        reference_ptr<CWidget>* helpImage;
    };
    SStage Stage(int index);
    void ShuffleStages();
    // Clones the template under the minigame and plays it on the object;
    // empty when the template or the binding fails.
    std::shared_ptr<CScenario> PlayScenarioOn(const reference_ptr<CScenario>& templ,
                                              const std::shared_ptr<CHierarchyObject>& object);
    // The widest row of the board.
    size_t ColumnCount() const;

    uint32_t m_BoardWidth = 0;
    uint32_t m_BoardHeight = 0;
    reference_ptr<CHierarchyObject> m_Board;
    reference_ptr<CPanel> m_CoverButton;
    reference_ptr<CScenario> m_ShowTileScenario;
    reference_ptr<CScenario> m_HideTileScenario;
    reference_ptr<CScenario> m_DigitDeactivateScenario;
    reference_ptr<CScenario> m_DigitActivateScenario;
    reference_ptr<CWidget> m_CrossObject;
    std::string m_StageDefinition0;
    reference_ptr<CWidget> m_HelpImage0;
    std::string m_StageDefinition1;
    reference_ptr<CWidget> m_HelpImage1;
    std::string m_StageDefinition2;
    reference_ptr<CWidget> m_HelpImage2;
    bool m_InitBoardOnLocEnter = false;
    color m_SolvedTileColor{0.0f, 0.0f, 0.0f, 0.0f};
    color m_SolvedDisabledTileColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::string m_ErrorSound;
    int32_t m_ActiveStageNo = 0;

    // Rebuilt at every load.
    std::vector<std::vector<std::shared_ptr<CPicrossTile>>> m_Tiles;
    std::vector<std::vector<std::shared_ptr<CLabel>>> m_RowClues;
    std::vector<std::vector<std::shared_ptr<CLabel>>> m_ColumnClueLines;
    std::shared_ptr<CSimpleFader> m_CrossFadeIn;
    std::shared_ptr<CSimpleFader> m_CrossFadeOut;
    bool m_BoardBuilt = false;
};

} // namespace Kelvo
