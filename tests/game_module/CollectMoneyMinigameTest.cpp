// The junk pile: touched pieces rise to the top; a piece let go inside a
// closed area goes back to where it was taken.
#include "game_module/CollectMoneyMinigame.h"

#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/Trigger.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/game_module/GameMinigameSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

// Three pieces on a pile; areas 1 to 4 referenced, all of no size at first.
class CollectMoney : public GameMinigameTest
{
protected:
    void SetUp() override
    {
        GameMinigameTest::SetUp();
        m_Game = Make<CVXCollectMoneyMinigame>("Money", m_Scene);
        m_Pile = Make<CWidget>("Pile", m_Scene);
        Refer(m_Game, "Junk pile parent", m_Pile);
        for (int i = 0; i < 3; ++i) {
            m_Pieces[i] = Make<CMinigameObject>("Piece" + std::to_string(i), m_Pile);
            m_Pieces[i]->SetPosition(vec2(10.0f, 10.0f));
        }
        for (int i = 0; i < 4; ++i) {
            m_Areas[i] = Make<CWidget>("Area" + std::to_string(i + 1), m_Scene);
            Refer(m_Game, "Grab Closed Area " + std::to_string(i + 1), m_Areas[i]);
            PlaceArea(i + 1, vec2(), 0.0f, 0.0f);
        }
    }

    void PlaceArea(int number, const vec2& position, float width, float height)
    {
        const auto& area = m_Areas[number - 1];
        area->SetPosition(position);
        area->SetWidth(width);
        area->SetHeight(height);
    }
    // The map read back and played through the input queue; the fixture's
    // objects are the read ones. Pieces are 20 by 20.
    void Play()
    {
        for (const auto& piece : m_Pieces) {
            piece->SetWidth(20.0f);
            piece->SetHeight(20.0f);
        }
        PlayThroughInput();
        m_Game = Find<CVXCollectMoneyMinigame>("Scene.Money");
        m_Pile = Find<CWidget>("Scene.Pile");
        for (int i = 0; i < 3; ++i)
            m_Pieces[i] = Find<CMinigameObject>("Scene.Pile.Piece" + std::to_string(i));
        for (int i = 0; i < 4; ++i)
            m_Areas[i] = Find<CWidget>("Scene.Area" + std::to_string(i + 1));
    }
    // The mouse takes the piece by its middle and drags it so that it is let
    // go with its position at the point.
    void DragTo(const std::shared_ptr<CMinigameObject>& piece, const vec2& point)
    {
        const vec2 grip{10.0f, 10.0f};
        m_Pointer->Drag(CQueuedPointer::Line(piece->GetGlobalPosition() + grip, point + grip, 6));
    }
    static bool Flag(const std::shared_ptr<CHierarchyObject>& object, const std::string& field)
    {
        bool value = false;
        if (std::shared_ptr<IProperty> property = object->FindProperty(field, ""))
            property->GetBool(value);
        return value;
    }
    static int Connections(const std::shared_ptr<CHierarchyObject>& piece, const std::string& event)
    {
        std::shared_ptr<CTrigger> trigger = piece->FindTrigger(event);
        return trigger ? trigger->GetConnectionCount() : 0;
    }

    std::shared_ptr<CVXCollectMoneyMinigame> m_Game;
    std::shared_ptr<CWidget> m_Pile;
    std::shared_ptr<CMinigameObject> m_Pieces[3];
    std::shared_ptr<CWidget> m_Areas[4];
};

TEST_F(CollectMoney, ClickingTheFirstOfThreePiecesMakesItTheLast)
{
    m_Game->StartMinigame();
    m_Pieces[0]->OnClick(CLICK_LEFT, vec2());
    ASSERT_EQ(m_Pile->GetChildCount(), 3);
    EXPECT_EQ(m_Pile->GetChild(0), m_Pieces[1]);
    EXPECT_EQ(m_Pile->GetChild(1), m_Pieces[2]);
    EXPECT_EQ(m_Pile->GetChild(2), m_Pieces[0]);
    // A sender that is no piece moves nothing.
    m_Game->JunkClicked(SEventCallInfo{m_Areas[0], nullptr});
    m_Game->JunkClicked(SEventCallInfo{});
    EXPECT_EQ(m_Pile->GetChild(2), m_Pieces[0]);
}

TEST_F(CollectMoney, APieceLetGoInsideAClosedAreaGoesBack)
{
    PlaceArea(2, vec2(100.0f, 100.0f), 50.0f, 40.0f);
    PlaceArea(3, vec2(120.0f, 100.0f), 50.0f, 40.0f);
    PlaceArea(4, vec2(300.0f, 300.0f), 0.0f, 40.0f);
    // The others out of the way: the pointer takes the piece on top.
    m_Pieces[0]->SetPosition(vec2(400.0f, 10.0f));
    m_Pieces[2]->SetPosition(vec2(440.0f, 10.0f));
    Play();
    m_Game->StartMinigame();

    struct SCase
    {
        const char* name;
        vec2 release;
        bool back;
    };
    const SCase cases[] = {
        {"inside areas 2 and 3", {130.0f, 120.0f}, true},
        {"on the right edge of area 3", {170.0f, 110.0f}, true},
        {"on the bottom edge of area 2", {105.0f, 140.0f}, true},
        {"just outside", {170.5f, 110.0f}, false},
        {"in an area of no width", {300.0f, 310.0f}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Pieces[1]->SetGlobalPosition(vec2(10.0f, 10.0f));
        DragTo(m_Pieces[1], c.release);
        const vec2 now = m_Pieces[1]->GetGlobalPosition();
        const vec2 expected = c.back ? vec2(10.0f, 10.0f) : c.release;
        EXPECT_FLOAT_EQ(now.x, expected.x);
        EXPECT_FLOAT_EQ(now.y, expected.y);
        // Taking a piece lifts it too.
        EXPECT_EQ(m_Pile->GetChild(2), m_Pieces[1]);
    }
}

TEST_F(CollectMoney, TheAreaTestIsInTheAreasOwnSpaceWithoutItsPivot)
{
    auto piece = m_Pieces[0];
    auto area = m_Areas[0];
    PlaceArea(1, vec2(100.0f, 100.0f), 20.0f, 10.0f);
    area->SetPivot(vec2(10.0f, 5.0f));
    piece->SetGlobalPosition(vec2(110.0f, 105.0f));
    EXPECT_TRUE(CVXCollectMoneyMinigame::IsPieceInArea(piece, area));
    EXPECT_FALSE(CVXCollectMoneyMinigame::IsPieceInArea(piece, nullptr));
    EXPECT_FALSE(CVXCollectMoneyMinigame::IsPieceInArea(nullptr, area));
    area->SetHeight(0.0f);
    EXPECT_FALSE(CVXCollectMoneyMinigame::IsPieceInArea(piece, area));
}

TEST_F(CollectMoney, ALetGoWithoutATakeGoesBackToTheOrigin)
{
    PlaceArea(1, vec2(0.0f, 0.0f), 50.0f, 50.0f);
    m_Game->StartMinigame();
    m_Pieces[2]->SetGlobalPosition(vec2(20.0f, 20.0f));
    m_Game->JunkGrabEnd(SEventCallInfo{m_Pieces[2], nullptr});
    const vec2 now = m_Pieces[2]->GetGlobalPosition();
    EXPECT_FLOAT_EQ(now.x, 0.0f);
    EXPECT_FLOAT_EQ(now.y, 0.0f);
}

TEST_F(CollectMoney, SetUpGivesTheHandAndDragToUntaggedPiecesOnly)
{
    SetField(m_Pieces[1], "Tag", "coin");
    SetField(m_Pieces[0], "Hide cursor on grab", "true");
    m_Game->StartMinigame();
    EXPECT_TRUE(Flag(m_Pieces[0], "Allow Drag"));
    EXPECT_FALSE(Flag(m_Pieces[1], "Allow Drag"));
    EXPECT_FALSE(Flag(m_Pieces[0], "Hide cursor on grab"));
    EXPECT_EQ(m_Pieces[2]->GetOverCursor(), CMinigameObject::kCursorHand);
}

TEST_F(CollectMoney, TouchDevicesGetNoGrabAndSetUpConnectsOnce)
{
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        m_Input->m_Touch = touch;
        auto piece = Make<CMinigameObject>(touch ? "TouchPiece" : "MousePiece", m_Pile);
        SetField(piece, "Allow Grab", "true");
        m_Game->InitMinigame();
        m_Game->InitMinigame();
        EXPECT_EQ(Flag(piece, "Allow Grab"), !touch);
        for (const char* event : {"OnClick", "OnDragStart", "OnDragEnd", "OnDragCancel"})
            EXPECT_EQ(Connections(piece, event), 1) << event;
        for (const char* event : {"OnGrabStart", "OnGrabEnd", "OnGrabCancel"})
            EXPECT_EQ(Connections(piece, event), touch ? 0 : 1) << event;
    }
}

TEST_F(CollectMoney, NothingFinishesTheMinigameButTheMapOrASkip)
{
    m_Game->StartMinigame();
    for (const auto& piece : m_Pieces)
        piece->OnClick(CLICK_LEFT, vec2());
    Frame(0.1f);
    EXPECT_FALSE(m_Game->IsFinished());
    m_Game->SkipMinigame();
    EXPECT_TRUE(m_Game->IsFinished());
}

} // namespace
} // namespace Kelvo::test
