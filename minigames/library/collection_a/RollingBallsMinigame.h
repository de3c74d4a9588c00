// Balls rolling on a square board: a clicked ball shows arrow buttons on
// its free neighbouring cells; an arrow rolls it until the board's edge, a
// wall or another ball stops it. Solved when every finish point holds a
// ball of its pattern. The board is written as text and generated into
// objects: "#" wall, "@" ball, "_" finish point, any other sign an empty
// cell; a typed backslash and n break the line.
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CRollingBallsMinigame;

// A board object standing on a cell.
class CRBObject : public CPanel
{
    KELVO_DECLARE_CLASS(CRBObject, CPanel)

public:
    int32_t GetBoardX() const { return m_BoardX; }
    int32_t GetBoardY() const { return m_BoardY; }
    void SetBoardPosition(int32_t x, int32_t y);
    bool IsOn(int32_t x, int32_t y) const { return m_BoardX == x && m_BoardY == y; }
    // The nearest ancestor that is a rolling-balls minigame, remembered.
    std::shared_ptr<CRollingBallsMinigame> GetMinigame();

private:
    int32_t m_BoardX = 0;
    int32_t m_BoardY = 0;
    std::weak_ptr<CRollingBallsMinigame> m_Minigame;
};

class CRBObstacle : public CRBObject
{
    KELVO_DECLARE_CLASS(CRBObstacle, CRBObject)
};

class CRBBall : public CRBObject
{
    KELVO_DECLARE_CLASS(CRBBall, CRBObject)

public:
    const std::string& GetPattern() const { return m_Pattern; }
    int32_t GetStartX() const { return m_StartX; }
    int32_t GetStartY() const { return m_StartY; }
    void SetStartPosition(int32_t x, int32_t y);
    // The cell the running roll ends on.
    void SetPendingCell(int32_t x, int32_t y);
    // Takes the pending cell and tells the minigame.
    void Arrive();

    void OnFlightFinished() override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    std::string m_Pattern;
    int32_t m_StartX = 0;
    int32_t m_StartY = 0;
    int32_t m_PendingX = 0;
    int32_t m_PendingY = 0;
};

class CRBFinishPoint : public CRBObject
{
    KELVO_DECLARE_CLASS(CRBFinishPoint, CRBObject)

public:
    const std::string& GetCorrectPattern() const { return m_CorrectPattern; }

private:
    std::string m_CorrectPattern;
};

class CRBMoveButton : public CRBObject
{
    KELVO_DECLARE_CLASS(CRBMoveButton, CRBObject)

public:
    enum EButtonType : int32_t
    {
        BUTTON_UP = 0,
        BUTTON_DOWN = 1,
        BUTTON_LEFT = 2,
        BUTTON_RIGHT = 3,
    };

    int32_t GetButtonType() const { return m_ButtonType; }
    void SetButtonType(int32_t type) { m_ButtonType = type; }

    void OnClick(int32_t kind, const vec2& position) override;

private:
    int32_t m_ButtonType = BUTTON_DOWN;
};

class CRollingBallsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CRollingBallsMinigame, CBaseMinigame)

public:
    CRollingBallsMinigame();
    ~CRollingBallsMinigame() override;

    // The description's lines after unescaping; none for an empty text.
    static std::vector<std::string> SplitBoardLines(const std::string& description);

    // Replaces the board's objects by those the description writes.
    void GenerateBoard();
    // Inside the board and free of walls and balls.
    bool IsCellFree(int32_t x, int32_t y) const;
    void ShowMoveButtons(int32_t x, int32_t y);
    void HideMoveButtons();
    void SelectBall(const std::shared_ptr<CRBBall>& ball);
    void MoveSelectedBall(const std::shared_ptr<CRBMoveButton>& button);
    // The cell the ball on (x, y) stops at, rolling the button type's way.
    void FindDestination(int32_t x, int32_t y, int32_t type, int32_t& outX, int32_t& outY) const;
    void OnBallArrived();
    bool IsSolved() const;
    // Reflected: every ball back on its start cell.
    void ResetBoard();

    bool IsRolling() const { return m_Rolling; }
    std::shared_ptr<CRBBall> GetSelectedBall() const { return m_SelectedBall.lock(); }
    uint32_t GetBoardWidth() const { return m_BoardWidth; }
    uint32_t GetBoardHeight() const { return m_BoardHeight; }

    void Destroy() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void InitMinigame() override;
    void PerformSkip() override;

private:
    vec2 CellPosition(int32_t x, int32_t y) const;
    bool IsBlocked(int32_t x, int32_t y) const;
    // Width, height, texture, cell and hidden flag of a new board object.
    std::shared_ptr<CRBObject> CreateBoardObject(const std::string& name, const std::string& className,
                                                 const std::shared_ptr<CHierarchyObject>& group,
                                                 const std::string& texture, int32_t x, int32_t y);
    void FinishRolls();
    void CollectBoard();
    // The cell next to (x, y) on a button type's side; (0, 0) for an unknown type.
    static void NeighbourCell(int32_t x, int32_t y, int32_t type, int32_t& outX, int32_t& outY);
    // The ball whose move buttons are shown as its selection shows them;
    // none when no button is shown.
    std::shared_ptr<CRBBall> BallTheButtonsShow() const;

    std::string m_BoardDescription;
    float m_ObjectSize = 30.0f;
    uint32_t m_BoardWidth = 0;
    uint32_t m_BoardHeight = 0;
    std::string m_ObstacleTexture;
    std::string m_BallTexture;
    std::string m_FinishPointTexture;
    std::string m_MoveButtonTexture;
    float m_BallSpeed = 100.0f;

    std::vector<std::weak_ptr<CRBObstacle>> m_Obstacles;
    std::vector<std::weak_ptr<CRBBall>> m_Balls;
    std::vector<std::weak_ptr<CRBFinishPoint>> m_FinishPoints;
    std::vector<std::weak_ptr<CRBMoveButton>> m_MoveButtons;
    std::weak_ptr<CRBBall> m_SelectedBall;
    bool m_Rolling = false;
};

} // namespace Kelvo
