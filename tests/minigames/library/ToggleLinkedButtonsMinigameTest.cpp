// A board of linked toggle buttons: a press flips the button and its linked
// buttons, the board is won when every button of the minigame is on, and a
// skip turns them all on.
#include "minigames/library/minigames2/ToggleLinkedButtonsMinigame.h"

#include "core/reflection/Property.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class ToggleLinkedButtons : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Board = Make<CToggleLinkedButtonsMinigame>("Board", m_Scene);
        ASSERT_TRUE(m_Board);
        ListActions(m_Board, {"OnFinished"});
    }
    std::shared_ptr<CLinkedToggleButton> AddButton(const std::string& name, bool on = false,
                                                   const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto button = Make<CLinkedToggleButton>(name, parent ? parent : m_Board);
        if (button && on)
            button->SetToggled(true);
        return button;
    }
    static void Link(const std::shared_ptr<CLinkedToggleButton>& from, const std::shared_ptr<CLinkedToggleButton>& to)
    {
        std::shared_ptr<IProperty> links = from->FindProperty("Connected buttons", "");
        ASSERT_TRUE(links);
        ASSERT_TRUE(links->InsertElementId(links->GetElementCount(), to->GetGUID()));
    }
    static void Press(const std::shared_ptr<CLinkedToggleButton>& button) { button->OnMouseButtonDown(1); }
    void Start()
    {
        m_Board->StartMinigame();
        ASSERT_TRUE(m_Board->IsActive());
        TakeMinigameLog();
    }
    static std::vector<bool> States(const std::vector<std::shared_ptr<CLinkedToggleButton>>& buttons)
    {
        std::vector<bool> states;
        for (const auto& button : buttons)
            states.push_back(button->IsToggled());
        return states;
    }

    std::shared_ptr<CToggleLinkedButtonsMinigame> m_Board;
};

TEST_F(ToggleLinkedButtons, PressingTheRightButtonsWinsTheBoardOnce)
{
    auto b1 = AddButton("B1");
    auto b2 = AddButton("B2");
    auto b3 = AddButton("B3");
    Link(b1, b2);
    Start();
    EXPECT_EQ(m_Board->GetButtons().size(), 3u);

    Press(b1);
    EXPECT_EQ(States({b1, b2, b3}), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(m_Board->IsFinished());
    Press(b3);
    EXPECT_EQ(States({b1, b2, b3}), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});

    Press(b3);
    EXPECT_TRUE(b3->IsToggled()) << "a finished board takes no presses";
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(ToggleLinkedButtons, LinksAreFollowedOneStepAndEveryEntryFlipsOnce)
{
    struct SCase
    {
        const char* what;
        std::vector<std::pair<int, int>> links;
        std::vector<bool> afterPressingFirst;
    };
    const std::vector<SCase> cases = {
        {"no links: alone", {}, {true, false, false}},
        {"each other: both once", {{0, 1}, {1, 0}}, {true, true, false}},
        {"a chain is not followed", {{0, 1}, {1, 2}}, {true, true, false}},
        {"listed twice: flips twice", {{0, 1}, {0, 1}}, {true, false, false}},
        {"itself: flips twice", {{0, 0}}, {false, false, false}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        std::vector<std::shared_ptr<CLinkedToggleButton>> buttons = {AddButton("A"), AddButton("B"), AddButton("C")};
        for (const auto& [from, to] : c.links)
            Link(buttons[from], buttons[to]);
        Start();
        Press(buttons[0]);
        EXPECT_EQ(States(buttons), c.afterPressingFirst);
    }
}

TEST_F(ToggleLinkedButtons, NoPressCountsBeforeTheStart)
{
    auto b1 = AddButton("B1");
    Press(b1);
    EXPECT_FALSE(b1->IsToggled());
    auto loose = AddButton("Loose", false, m_Scene);
    Start();
    Press(loose);
    EXPECT_FALSE(loose->IsToggled()) << "a button outside any board never flips";
    EXPECT_EQ(loose->GetMinigame(), nullptr);
    EXPECT_EQ(b1->GetMinigame(), m_Board);
}

TEST_F(ToggleLinkedButtons, ABoardStartingSolvedWaitsForAPressThatLeavesItSolved)
{
    auto b1 = AddButton("B1", true);
    auto b2 = AddButton("B2", true);
    Start();
    m_Board->Update(0.1f);
    EXPECT_FALSE(m_Board->IsFinished());
    Press(b1);
    EXPECT_FALSE(m_Board->IsFinished());
    Press(b1);
    EXPECT_TRUE(m_Board->IsFinished());
}

TEST_F(ToggleLinkedButtons, ASkipTurnsOnTheBoardsButtonsOnlyAndFinishes)
{
    auto b1 = AddButton("B1", true);
    auto b2 = AddButton("B2");
    auto outside = AddButton("Outside", false, m_Scene);
    Link(b1, outside);
    Start();
    m_Board->SkipMinigame();
    EXPECT_EQ(States({b1, b2, outside}), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(m_Board->IsFinished());
}

TEST_F(ToggleLinkedButtons, ALinkedButtonOutsideTheBoardFlipsButDoesNotCount)
{
    auto b1 = AddButton("B1");
    auto outside = AddButton("Outside", true, m_Scene);
    Link(b1, outside);
    Start();
    EXPECT_EQ(m_Board->GetButtons().size(), 1u);
    Press(b1);
    EXPECT_FALSE(outside->IsToggled());
    EXPECT_TRUE(m_Board->IsFinished());
}

TEST_F(ToggleLinkedButtons, ADeletedButtonNoLongerCounts)
{
    auto b1 = AddButton("B1");
    auto b2 = AddButton("B2");
    Start();
    m_Map->RemoveObject(b2);
    b2.reset();
    Press(b1);
    EXPECT_TRUE(m_Board->IsFinished());
}

TEST_F(ToggleLinkedButtons, OnlyTheLeftButtonAndTouchPressesFlip)
{
    auto b1 = AddButton("B1");
    AddButton("B2");
    Start();
    b1->OnMouseButtonDown(2);
    b1->OnMouseButtonDown(3);
    EXPECT_FALSE(b1->IsToggled()) << "right and middle buttons";

    SGestureEventInfo mousePress;
    mousePress.targetCode = GESTURE_TARGET_MOUSE;
    mousePress.kind = GESTURE_PRESS;
    b1->HandleGestureEnd(mousePress);
    EXPECT_FALSE(b1->IsToggled()) << "a mouse's press gesture: the button event already flipped it";

    SGestureEventInfo touchTap;
    touchTap.targetCode = GESTURE_TARGET_TOUCH;
    touchTap.kind = GESTURE_TAP;
    b1->HandleGestureEnd(touchTap);
    EXPECT_FALSE(b1->IsToggled()) << "a tap";

    SGestureEventInfo touchPress;
    touchPress.targetCode = GESTURE_TARGET_TOUCH;
    touchPress.kind = GESTURE_PRESS;
    b1->HandleGestureEnd(touchPress);
    EXPECT_TRUE(b1->IsToggled());
    // One pointer action reported both ways flips twice.
    b1->OnMouseButtonDown(1);
    b1->HandleGestureEnd(touchPress);
    EXPECT_TRUE(b1->IsToggled());
}

// Clicks of the mouse through the input queue: each flips the button and
// its link once, and the click that leaves both on wins.
TEST_F(ToggleLinkedButtons, EachMouseClickThroughTheQueueFlipsOnce)
{
    PlayThroughInput();
    auto b1 = AddButton("B1");
    auto b2 = AddButton("B2", true);
    Link(b1, b2);
    b1->SetPosition({100.0f, 100.0f});
    b2->SetPosition({300.0f, 100.0f});
    for (const auto& button : {b1, b2}) {
        button->SetWidth(50.0f);
        button->SetHeight(50.0f);
    }
    m_Map->Activate();
    Frame();
    Start();

    Click({125.0f, 125.0f});
    EXPECT_EQ(States({b1, b2}), (std::vector<bool>{true, false}));
    Click({325.0f, 125.0f});
    EXPECT_EQ(States({b1, b2}), (std::vector<bool>{true, true}));
    EXPECT_TRUE(m_Board->IsFinished());
    Click({125.0f, 125.0f});
    EXPECT_EQ(States({b1, b2}), (std::vector<bool>{true, true})) << "a finished board takes no press";
}

TEST_F(ToggleLinkedButtons, TheToggledStateIsStoredWithTheButton)
{
    auto b1 = AddButton("B1");
    std::shared_ptr<IProperty> toggled = b1->FindProperty("Toggled", "");
    ASSERT_TRUE(toggled);
    toggled->SetBool(true);
    EXPECT_TRUE(b1->IsToggled());
    Start();
    Press(b1);
    EXPECT_FALSE(toggled->GetBoolValue());
}

TEST_F(ToggleLinkedButtons, TheButtonListGoesAtTeardown)
{
    AddButton("B1");
    Start();
    EXPECT_EQ(m_Board->GetButtons().size(), 1u);
    m_Board->Destroy();
    EXPECT_TRUE(m_Board->GetButtons().empty());
}

// Three buttons on a panel, all off; the first and the third each flip the
// middle one too: the first turns two on, the third turns the middle off
// again, and the middle alone then lights the whole board.
const bool kToggleLinkedButtonsPlayed = AddBoardPlay({
    "ToggleLinkedButtons",
    [](BoardPlayTest& t) {
        auto board = t.Make<CToggleLinkedButtonsMinigame>("Board", t.Scene());
        board->SetPosition({50.0f, 50.0f});
        board->SetWidth(600.0f);
        board->SetHeight(400.0f);
        auto panel = t.Make<CWidget>("Panel", board);
        panel->SetPosition({100.0f, 100.0f});
        panel->SetWidth(350.0f);
        panel->SetHeight(100.0f);
        std::shared_ptr<CLinkedToggleButton> buttons[3];
        for (int i = 0; i < 3; ++i) {
            buttons[i] = t.Make<CLinkedToggleButton>("B" + std::to_string(i + 1), panel);
            buttons[i]->SetPosition({25.0f + 125.0f * static_cast<float>(i), 25.0f});
            buttons[i]->SetWidth(50.0f);
            buttons[i]->SetHeight(50.0f);
        }
        for (int from : {0, 2}) {
            std::shared_ptr<IProperty> links = buttons[from]->FindProperty("Connected buttons", "");
            ASSERT_TRUE(links);
            ASSERT_TRUE(links->InsertElementId(links->GetElementCount(), buttons[1]->GetGUID()));
        }
        t.ListActions(board, {"OnFinished"});
        t.WireRoom(board);
    },
    {"Scene.Board", "Scene.Board.Panel"},
    [](BoardPlayTest& t) {
        auto states = [&t](const char* what, std::vector<bool> expected) {
            return Kelvo::Test::SPlayStep{what, [&t, expected] {
                                              for (int i = 0; i < 3; ++i)
                                                  EXPECT_EQ(t.At<CLinkedToggleButton>("Scene.Board.Panel.B" +
                                                                                      std::to_string(i + 1))
                                                                ->IsToggled(),
                                                            expected[static_cast<size_t>(i)])
                                                      << i;
                                              EXPECT_FALSE(t.At<CToggleLinkedButtonsMinigame>("Scene.Board")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Board.Panel.B1"),
            states("the first and the middle on", {true, true, false}),
            BoardPlayTest::ClickStep(t, "Scene.Board.Panel.B3"),
            states("the middle off again", {true, false, true}),
            BoardPlayTest::ClickStep(t, "Scene.Board.Panel.B2"),
        };
    },
    [](BoardPlayTest& t) {
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(t.At<CLinkedToggleButton>("Scene.Board.Panel.B" + std::to_string(i))->IsToggled()) << i;
        EXPECT_TRUE(t.At<CToggleLinkedButtonsMinigame>("Scene.Board")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
