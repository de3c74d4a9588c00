// A board of tiles whose rows and columns shift cyclically by one cell on
// text commands ("h:row:step", "v:column:step"); a tile pushed off one edge
// comes back at the other. Solved when every required cell holds a tile of
// the required type.
#pragma once

#include "core/base/MathTypes.h"
#include "minigames/framework/BaseMinigame.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/collection_a/GridTile.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CPortalPiece : public CGridTile
{
    KELVO_DECLARE_CLASS(CPortalPiece, CPanel)

public:
    // Slides to the local target at 200 pixels per second.
    void MoveTo(const vec2& target);
    void StepMove(float seconds);
    // Ends a slide on its target at once.
    void Settle();
    bool IsMoving() const { return m_Moving; }
    void Place(const vec2& position);

    void Update(float seconds) override;

private:
    bool m_Moving = false;
    vec2 m_Target;
};

using PortalPieceList = std::vector<std::shared_ptr<CPortalPiece>>;

// The types of a freshly dealt board: each texture index once while cells
// last, random ones after that, shuffled.
std::vector<int> DealTileTypes(size_t cells, size_t textures);
int RandomTileType(size_t textures);
// The index of the first texture of that name, 0 when none matches.
int TileTypeOf(const std::vector<std::string>& textures, const std::string& name);
// The texture of a type, empty outside the list.
const std::string& TileTexture(const std::vector<std::string>& textures, int type);

// "x:y:type" entries; entries of another shape are skipped.
struct SRequiredCell
{
    int x = 0;
    int y = 0;
    int type = 0;
};
void ParseRequiredCells(const std::vector<std::string>& entries, std::vector<SRequiredCell>& out);

// Lights every tile standing on a required cell (side 1); true when each
// required cell has a tile of its type. Never solved without required cells.
template <class FindTile>
bool LightRequiredCells(const std::vector<SRequiredCell>& required, FindTile findTile)
{
    if (required.empty())
        return false;
    bool solved = true;
    for (const SRequiredCell& cell : required) {
        auto tile = findTile(cell.x, cell.y);
        if (!tile) {
            solved = false;
            continue;
        }
        tile->SetSide(1);
        solved = solved && tile->GetType() == cell.type;
    }
    return solved;
}

// The head every line command shares: "h" (a row) or "v" (a column), then
// the line, then the value whose reading is the command's own. False for any
// other text; a line that is no number reads 0.
struct SLineCommandText
{
    int line = 0;
    bool column = false;
    std::string value;
};
bool SplitLineCommand(const std::string& text, SLineCommandText& out);

// A shift command: "h" or "v", a line and a step; false for any other text.
struct SLineMove
{
    int line = 0;
    int step = 0;
    bool column = false;
};
bool ParseLineCommand(const std::string& text, SLineMove& out);

class CPortalMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CPortalMinigame, CBaseMinigame)

public:
    virtual void ShiftRow(int row, int step);
    virtual void ShiftColumn(int column, int step);
    // k times the last tile goes to the front; a negative k counts from the
    // length. Serves every board that rotates a line of tiles.
    template <class T>
    static void RotatePieces(std::vector<std::shared_ptr<T>>& pieces, int k)
    {
        if (pieces.empty())
            return;
        const int length = static_cast<int>(pieces.size());
        // More turns than tiles only go round again.
        k = ((k % length) + length) % length;
        std::rotate(pieces.begin(), pieces.end() - k, pieces.end());
    }
    virtual void ReceiveCustomValue(const std::string& command);
    virtual void LayoutPieces();
    virtual void MarkFinished();
    virtual void FinishUnlessMarked();
    virtual void ParseRequiredPositions();
    virtual bool CheckSolution();
    virtual void CreatePieces();
    virtual void CollectPieces();
    virtual int RandomTextureIndex();
    virtual int TextureIndexOf(const std::string& name) const;
    virtual const std::string& TextureNameAt(int index) const;
    virtual void DestroyPieces();
    virtual std::shared_ptr<CPortalPiece> PieceAtCell(int column, int row);
    virtual bool CollectPiecesAt(int column, int row, PortalPieceList& out);
    virtual std::shared_ptr<CPortalPiece> FindPieceByGrid(int column, int row);
    virtual std::shared_ptr<CPortalPiece> CreatePiece(int column, int row, float cellWidth, float cellHeight,
                                                      int type);
    std::shared_ptr<CPortalPiece> CreateRandomPiece(int column, int row, float cellWidth, float cellHeight);
    virtual bool ProcessNextMove();
    std::shared_ptr<CPortalPiece> GetFreeFakePiece();

    bool IsMoving() const;
    const PortalPieceList& GetBoard() const { return m_Board; }
    const PortalPieceList& GetFakes() const { return m_Fakes; }
    size_t GetQueuedMoveCount() const { return m_Moves.size(); }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void Destroy() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnMinigameStart() override;
    void ResetMinigame() override;
    void PerformSkip() override;

private:
    float CellWidth() const;
    float CellHeight() const;
    // Where a tile of the cell stands below the board: the cells lie over
    // the board's own rectangle whatever its pivot.
    vec2 CellPosition(int column, int row) const;
    // The cell's upper left corner from the board's corner.
    vec2 CellCorner(int column, int row) const;
    void ShiftLine(int line, int step, bool column);

    std::vector<std::string> m_PiecesTextures;
    std::vector<std::string> m_RequiredPositions;
    bool m_TwoSidedPieces = true;
    std::string m_ReliefImage;
    int m_HorizontalPieces = 4;
    int m_VerticalPieces = 3;
    int m_Space = 2;
    bool m_MoveAnimation = false;
    bool m_AutoFeedback = true;
    bool m_OwnFinished = false;
    std::string m_SaveString;

    std::deque<SLineMove> m_Moves;
    std::vector<SRequiredCell> m_Required;
    std::vector<int> m_StartTypes;
    bool m_PiecesMoving = false;
    bool m_WasMoving = false;
    PortalPieceList m_Board;
    PortalPieceList m_Fakes;
};

} // namespace Kelvo
