#include "minigames/library/collection_a/RollingBallsMinigame.h"

#include "core/base/StringLists.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

// Flight mode: the value is a speed in pixels per second.
constexpr int kFlightBySpeed = 1;

template <class T>
std::vector<std::weak_ptr<T>> Weak(const std::vector<std::shared_ptr<T>>& list)
{
    return std::vector<std::weak_ptr<T>>(list.begin(), list.end());
}

bool IsLeftClick(int32_t kind)
{
    return kind == CLICK_LEFT || kind == CLICK_TOUCH;
}

} // namespace

// ---- board objects ----

KELVO_REGISTER_CLASS(CRBObject, 0)
KELVO_REGISTER_CLASS(CRBObstacle, 0)
KELVO_REGISTER_CLASS(CRBBall, 0)
KELVO_REGISTER_CLASS(CRBFinishPoint, 0)
KELVO_REGISTER_CLASS(CRBMoveButton, 0)

bool CRBObject::DeclareClass(CClassDeclaration<CRBObject>& c)
{
    using C = CRBObject;
    c.Field<&C::m_BoardX>("Board position X").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BoardY>("Board position Y").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CRBObject::SetBoardPosition(int32_t x, int32_t y)
{
    m_BoardX = x;
    m_BoardY = y;
}

std::shared_ptr<CRollingBallsMinigame> CRBObject::GetMinigame()
{
    if (std::shared_ptr<CRollingBallsMinigame> known = m_Minigame.lock())
        return known;
    for (std::shared_ptr<CHierarchyObject> up = GetParent(); up; up = up->GetParent()) {
        if (auto minigame = std::dynamic_pointer_cast<CRollingBallsMinigame>(up)) {
            m_Minigame = minigame;
            return minigame;
        }
    }
    return nullptr;
}

bool CRBObstacle::DeclareClass(CClassDeclaration<CRBObstacle>&)
{
    return true;
}

bool CRBBall::DeclareClass(CClassDeclaration<CRBBall>& c)
{
    using C = CRBBall;
    c.Field<&C::m_Pattern>("Pattern").Describe("This pattern must match finish point correct pattern to finish the game.");
    c.Field<&C::m_StartX>("Board start position X").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StartY>("Board start position Y").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CRBBall::SetStartPosition(int32_t x, int32_t y)
{
    m_StartX = x;
    m_StartY = y;
}

void CRBBall::SetPendingCell(int32_t x, int32_t y)
{
    m_PendingX = x;
    m_PendingY = y;
}

void CRBBall::Arrive()
{
    std::shared_ptr<CRollingBallsMinigame> minigame = GetMinigame();
    if (!minigame)
        return;
    SetBoardPosition(m_PendingX, m_PendingY);
    minigame->OnBallArrived();
}

void CRBBall::OnFlightFinished()
{
    CRBObject::OnFlightFinished();
    Arrive();
}

void CRBBall::OnClick(int32_t kind, const vec2& position)
{
    CRBObject::OnClick(kind, position);
    if (!IsLeftClick(kind))
        return;
    if (std::shared_ptr<CRollingBallsMinigame> minigame = GetMinigame())
        minigame->SelectBall(std::dynamic_pointer_cast<CRBBall>(GetSelf()));
}

bool CRBFinishPoint::DeclareClass(CClassDeclaration<CRBFinishPoint>& c)
{
    using C = CRBFinishPoint;
    c.Field<&C::m_CorrectPattern>("Correct Pattern").Describe("This pattern must match ball pattern to finish the game.");
    return true;
}

bool CRBMoveButton::DeclareClass(CClassDeclaration<CRBMoveButton>& c)
{
    using C = CRBMoveButton;
    c.Field<&C::m_ButtonType>("Button Type").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CRBMoveButton::OnClick(int32_t kind, const vec2& position)
{
    CRBObject::OnClick(kind, position);
    if (!IsLeftClick(kind))
        return;
    if (std::shared_ptr<CRollingBallsMinigame> minigame = GetMinigame())
        minigame->MoveSelectedBall(std::dynamic_pointer_cast<CRBMoveButton>(GetSelf()));
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CRollingBallsMinigame, 0)

bool CRollingBallsMinigame::DeclareClass(CClassDeclaration<CRollingBallsMinigame>& c)
{
    using C = CRollingBallsMinigame;
    c.Field<&C::m_BoardDescription>("Board description")
        .Describe("Description of the board. Your board will be generated automatically after changing this "
                  "field.\nLegend:\n# - wall\n@ - ball\n_ - finish point\n. - empty field");
    c.Field<&C::m_ObjectSize>("Object size").Describe("Size of a single object on board.");
    c.Field<&C::m_BoardWidth>("Board Width").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BoardHeight>("Board Height").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ObstacleTexture>("Obstacle Textures")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Default texture for obstacles objects.");
    c.Field<&C::m_BallTexture>("Ball Textures")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Default texture for ball objects.");
    c.Field<&C::m_FinishPointTexture>("Finish Point Textures")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Default texture for finish point objects.");
    c.Field<&C::m_MoveButtonTexture>("Move Button Textures")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Default texture for move button objects.");
    c.Field<&C::m_BallSpeed>("Ball speed").Describe("Speed of the ball in pixels per second.");
    c.Function("ResetBoard", &C::ResetBoard);
    return true;
}

CRollingBallsMinigame::CRollingBallsMinigame() = default;

CRollingBallsMinigame::~CRollingBallsMinigame() = default;

void CRollingBallsMinigame::Destroy()
{
    m_Obstacles.clear();
    m_Balls.clear();
    m_FinishPoints.clear();
    m_MoveButtons.clear();
    CBaseMinigame::Destroy();
}

// ---- generation ----

std::vector<std::string> CRollingBallsMinigame::SplitBoardLines(const std::string& description)
{
    std::string text = description;
    UnescapeText(text);
    std::vector<std::string> lines;
    SplitString(text, lines, "\n", false);
    return lines;
}

void CRollingBallsMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (IsField<&CRollingBallsMinigame::m_BoardDescription>(field))
        GenerateBoard();
}

vec2 CRollingBallsMinigame::CellPosition(int32_t x, int32_t y) const
{
    return vec2(static_cast<float>(x) * m_ObjectSize, static_cast<float>(y) * m_ObjectSize);
}

std::shared_ptr<CRBObject> CRollingBallsMinigame::CreateBoardObject(const std::string& name,
                                                                    const std::string& className,
                                                                    const std::shared_ptr<CHierarchyObject>& group,
                                                                    const std::string& texture, int32_t x, int32_t y)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    auto object = map ? std::dynamic_pointer_cast<CRBObject>(map->CreateObjectEx(name, className, group)) : nullptr;
    if (!object)
        return nullptr;
    object->SetWidth(m_ObjectSize);
    object->SetHeight(m_ObjectSize);
    object->SetPosition(CellPosition(x, y));
    object->SetTextureName(texture);
    object->SetBoardPosition(x, y);
    return object;
}

void CRollingBallsMinigame::GenerateBoard()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return;
    static const char* const kGroups[] = {"Obstacles", "FinishPoints", "Balls", "MoveButtons"};
    for (const char* name : kGroups) {
        for (int i = GetChildCount() - 1; i >= 0; --i) {
            std::shared_ptr<CHierarchyObject> child = GetChild(i);
            if (child && child->GetName() == name) {
                map->RemoveObject(child);
                break;
            }
        }
    }
    m_Obstacles.clear();
    m_Balls.clear();
    m_FinishPoints.clear();
    m_MoveButtons.clear();
    m_SelectedBall.reset();
    m_Rolling = false;

    std::shared_ptr<CHierarchyObject> self = GetSelf();
    std::shared_ptr<CHierarchyObject> obstacles = map->CreateObjectEx("Obstacles", "CGroup", self);
    std::shared_ptr<CHierarchyObject> finishPoints = map->CreateObjectEx("FinishPoints", "CGroup", self);
    std::shared_ptr<CHierarchyObject> balls = map->CreateObjectEx("Balls", "CGroup", self);
    std::shared_ptr<CHierarchyObject> buttons = map->CreateObjectEx("MoveButtons", "CGroup", self);

    static const char* const kButtonNames[] = {"MoveButton_Up", "MoveButton_Down", "MoveButton_Left",
                                               "MoveButton_Right"};
    for (int32_t type = 0; type < 4; ++type) {
        auto button = std::dynamic_pointer_cast<CRBMoveButton>(
            CreateBoardObject(kButtonNames[type], "CRBMoveButton", buttons, m_MoveButtonTexture, 0, type));
        if (!button)
            continue;
        button->SetBoardPosition(0, 0);
        button->SetButtonType(type);
        button->SetVisible(false);
        m_MoveButtons.push_back(button);
    }

    const std::vector<std::string> lines = SplitBoardLines(m_BoardDescription);
    m_BoardHeight = static_cast<uint32_t>(lines.size());
    for (const std::string& line : lines)
        m_BoardWidth = std::max(m_BoardWidth, static_cast<uint32_t>(line.size()));

    int32_t number = 1;
    for (size_t y = 0; y < lines.size(); ++y) {
        for (size_t x = 0; x < lines[y].size(); ++x, ++number) {
            const int32_t cx = static_cast<int32_t>(x);
            const int32_t cy = static_cast<int32_t>(y);
            const std::string suffix = std::to_string(number);
            switch (lines[y][x]) {
            case '#':
                if (auto wall = std::dynamic_pointer_cast<CRBObstacle>(
                        CreateBoardObject("Obstacle" + suffix, "CRBObstacle", obstacles, m_ObstacleTexture, cx, cy)))
                    m_Obstacles.push_back(wall);
                break;
            case '_':
                if (auto point = std::dynamic_pointer_cast<CRBFinishPoint>(CreateBoardObject(
                        "FinishPoint" + suffix, "CRBFinishPoint", finishPoints, m_FinishPointTexture, cx, cy)))
                    m_FinishPoints.push_back(point);
                break;
            case '@':
                if (auto ball = std::dynamic_pointer_cast<CRBBall>(
                        CreateBoardObject("Ball" + suffix, "CRBBall", balls, m_BallTexture, cx, cy))) {
                    ball->SetStartPosition(cx, cy);
                    m_Balls.push_back(ball);
                }
                break;
            default:
                break;
            }
        }
    }
}

// ---- set-up ----

void CRollingBallsMinigame::CollectBoard()
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    m_Obstacles = Weak(FindSubtreeObjectsOfType<CRBObstacle>(self));
    m_Balls = Weak(FindSubtreeObjectsOfType<CRBBall>(self));
    m_FinishPoints = Weak(FindSubtreeObjectsOfType<CRBFinishPoint>(self));
    m_MoveButtons = Weak(FindSubtreeObjectsOfType<CRBMoveButton>(self));
}

void CRollingBallsMinigame::InitMinigame()
{
    CollectBoard();
    // The selection is not stored, but the buttons it showed are: a loaded
    // board takes again the ball they stand round, as a leave keeps it.
    if (std::shared_ptr<CRBBall> ball = BallTheButtonsShow()) {
        m_SelectedBall = ball;
        return;
    }
    HideMoveButtons();
}

void CRollingBallsMinigame::NeighbourCell(int32_t x, int32_t y, int32_t type, int32_t& outX, int32_t& outY)
{
    outX = x;
    outY = y;
    switch (type) {
    case CRBMoveButton::BUTTON_UP:
        --outY;
        break;
    case CRBMoveButton::BUTTON_DOWN:
        ++outY;
        break;
    case CRBMoveButton::BUTTON_LEFT:
        --outX;
        break;
    case CRBMoveButton::BUTTON_RIGHT:
        ++outX;
        break;
    default:
        outX = 0;
        outY = 0;
        break;
    }
}

std::shared_ptr<CRBBall> CRollingBallsMinigame::BallTheButtonsShow() const
{
    const std::vector<std::shared_ptr<CRBMoveButton>> buttons = LockedObjects(m_MoveButtons);
    if (std::none_of(buttons.begin(), buttons.end(), [](const auto& b) { return b->IsVisibleFlagSet(); }))
        return nullptr;
    for (const auto& ball : LockedObjects(m_Balls)) {
        const bool shownRoundIt = std::all_of(buttons.begin(), buttons.end(), [&](const auto& button) {
            int32_t x = 0;
            int32_t y = 0;
            NeighbourCell(ball->GetBoardX(), ball->GetBoardY(), button->GetButtonType(), x, y);
            if (!IsCellFree(x, y))
                return !button->IsVisibleFlagSet();
            const vec2 offset = button->GetPosition() - CellPosition(x, y);
            return button->IsVisibleFlagSet() && std::abs(offset.x) < 0.5f && std::abs(offset.y) < 0.5f;
        });
        if (shownRoundIt)
            return ball;
    }
    return nullptr;
}

// ---- play ----

bool CRollingBallsMinigame::IsBlocked(int32_t x, int32_t y) const
{
    for (const auto& wall : LockedObjects(m_Obstacles))
        if (wall->IsOn(x, y))
            return true;
    for (const auto& ball : LockedObjects(m_Balls))
        if (ball->IsOn(x, y))
            return true;
    return false;
}

bool CRollingBallsMinigame::IsCellFree(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= m_BoardWidth || static_cast<uint32_t>(y) >= m_BoardHeight)
        return false;
    return !IsBlocked(x, y);
}

void CRollingBallsMinigame::ShowMoveButtons(int32_t x, int32_t y)
{
    for (const auto& button : LockedObjects(m_MoveButtons)) {
        int32_t cx = 0;
        int32_t cy = 0;
        NeighbourCell(x, y, button->GetButtonType(), cx, cy);
        if (IsCellFree(cx, cy)) {
            button->SetPosition(CellPosition(cx, cy));
            button->SetVisible(true);
        } else {
            button->SetVisible(false);
        }
    }
}

void CRollingBallsMinigame::HideMoveButtons()
{
    for (const auto& button : LockedObjects(m_MoveButtons))
        button->SetVisible(false);
}

void CRollingBallsMinigame::SelectBall(const std::shared_ptr<CRBBall>& ball)
{
    if (!IsActive() || m_Rolling || !ball)
        return;
    if (m_SelectedBall.lock() == ball) {
        m_SelectedBall.reset();
        HideMoveButtons();
        return;
    }
    m_SelectedBall = ball;
    ShowMoveButtons(ball->GetBoardX(), ball->GetBoardY());
}

void CRollingBallsMinigame::FindDestination(int32_t x, int32_t y, int32_t type, int32_t& outX, int32_t& outY) const
{
    outX = x;
    outY = y;
    std::vector<std::shared_ptr<CRBObject>> blockers;
    for (const auto& wall : LockedObjects(m_Obstacles))
        blockers.push_back(wall);
    for (const auto& ball : LockedObjects(m_Balls))
        blockers.push_back(ball);
    switch (type) {
    case CRBMoveButton::BUTTON_LEFT:
        outX = 0;
        for (const auto& b : blockers)
            if (b->GetBoardY() == y && b->GetBoardX() >= outX && b->GetBoardX() < x)
                outX = b->GetBoardX() + 1;
        break;
    case CRBMoveButton::BUTTON_RIGHT:
        outX = static_cast<int32_t>(m_BoardWidth) - 1;
        for (const auto& b : blockers)
            if (b->GetBoardY() == y && b->GetBoardX() <= outX && b->GetBoardX() > x)
                outX = b->GetBoardX() - 1;
        break;
    case CRBMoveButton::BUTTON_UP:
        outY = 0;
        for (const auto& b : blockers)
            if (b->GetBoardX() == x && b->GetBoardY() >= outY && b->GetBoardY() < y)
                outY = b->GetBoardY() + 1;
        break;
    case CRBMoveButton::BUTTON_DOWN:
        outY = static_cast<int32_t>(m_BoardHeight) - 1;
        for (const auto& b : blockers)
            if (b->GetBoardX() == x && b->GetBoardY() <= outY && b->GetBoardY() > y)
                outY = b->GetBoardY() - 1;
        break;
    default:
        break;
    }
}

void CRollingBallsMinigame::MoveSelectedBall(const std::shared_ptr<CRBMoveButton>& button)
{
    std::shared_ptr<CRBBall> ball = m_SelectedBall.lock();
    if (!IsActive() || !ball || !button || m_Rolling)
        return;
    HideMoveButtons();
    int32_t x = 0;
    int32_t y = 0;
    FindDestination(ball->GetBoardX(), ball->GetBoardY(), button->GetButtonType(), x, y);
    m_Rolling = true;
    ball->SetPendingCell(x, y);
    // A roll without distance or speed lands at once, so the rolling flag
    // never outlives it.
    if (!ball->StartFlight(ball->GetPosition(), CellPosition(x, y), m_BallSpeed, false, kFlightBySpeed)) {
        ball->SetPosition(CellPosition(x, y));
        ball->Arrive();
    }
}

void CRollingBallsMinigame::OnBallArrived()
{
    std::shared_ptr<CRBBall> selected = m_SelectedBall.lock();
    if (!selected)
        return;
    ShowMoveButtons(selected->GetBoardX(), selected->GetBoardY());
    m_Rolling = false;
    if (IsSolved()) {
        HideMoveButtons();
        FinishMinigame();
    }
}

bool CRollingBallsMinigame::IsSolved() const
{
    const std::vector<std::shared_ptr<CRBBall>> balls = LockedObjects(m_Balls);
    for (const auto& point : LockedObjects(m_FinishPoints)) {
        const bool covered = std::any_of(balls.begin(), balls.end(), [&point](const auto& ball) {
            return ball->IsOn(point->GetBoardX(), point->GetBoardY()) && ball->GetPattern() == point->GetCorrectPattern();
        });
        if (!covered)
            return false;
    }
    return true;
}

void CRollingBallsMinigame::FinishRolls()
{
    for (const auto& ball : LockedObjects(m_Balls))
        if (ball->IsFlying())
            ball->FinishAnimations();
}

void CRollingBallsMinigame::ResetBoard()
{
    FinishRolls();
    for (const auto& ball : LockedObjects(m_Balls)) {
        ball->SetBoardPosition(ball->GetStartX(), ball->GetStartY());
        ball->SetPosition(CellPosition(ball->GetStartX(), ball->GetStartY()));
    }
    m_SelectedBall.reset();
    m_Rolling = false;
    HideMoveButtons();
}

void CRollingBallsMinigame::PerformSkip()
{
    FinishRolls();
    const std::vector<std::shared_ptr<CRBBall>> balls = LockedObjects(m_Balls);
    std::vector<bool> used(balls.size(), false);
    for (const auto& point : LockedObjects(m_FinishPoints)) {
        for (size_t i = 0; i < balls.size(); ++i) {
            if (used[i] || balls[i]->GetPattern() != point->GetCorrectPattern())
                continue;
            balls[i]->SetPosition(CellPosition(point->GetBoardX(), point->GetBoardY()));
            used[i] = true;
            break;
        }
    }
    HideMoveButtons();
    FinishMinigame();
}

} // namespace Kelvo
