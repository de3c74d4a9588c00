// The drawn boards' fixture itself: what it keeps across a leave and an
// entry, what a shrunk failure shows of the parents, where it aims at a
// point of a board's local space, what the input reach reads of the widget
// filter, and that the whole state's text the plays keep reads back as the
// state.
#include "tests/minigames/framework/DrawnBoards.h"

#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "tests/support/InputReach.h"
#include "widgets/Panel.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
namespace drawn_fixture {

using Kelvo::Test::SDrawnLevel;
using Kelvo::Test::SDrawnParents;

class DrawnFixture : public DrawnBoardTest
{
protected:
    // A panel entered as stored, under the parents.
    std::shared_ptr<CPanel> EnterPanel(const SDrawnParents& parents)
    {
        Restart();
        auto under = Kelvo::Test::MakeDrawnParents(*m_Map, m_Scene, parents, {400.0f, 300.0f});
        EXPECT_TRUE(under);
        auto panel = Placed<CPanel>("Board", under, {}, {100.0f, 60.0f});
        EXPECT_TRUE(panel);
        if (!panel)
            return nullptr;
        Kelvo::Test::PlaceDrawnBoard(*panel, parents, {512.0f, 384.0f});
        const std::string path = PathOf(panel);
        EnterAsStored(1);
        return At<CPanel>(path);
    }
    std::string PathOf(const std::shared_ptr<CHierarchyObject>& object) const
    {
        std::string path;
        for (auto at = object; at && at != m_Map->GetRoot(); at = at->GetParent())
            path = path.empty() ? at->GetName() : at->GetName() + "." + path;
        return path;
    }
};

std::string Shown(const SDrawnParents& parents)
{
    std::ostringstream out;
    showValue(parents, out);
    return out.str();
}

// Every number the shown value prints.
std::vector<float> NumbersIn(const std::string& text)
{
    std::vector<float> numbers;
    const std::regex number(R"(-?[0-9]+(\.[0-9]+)?(e-?[0-9]+)?)");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), number); at != std::sregex_iterator(); ++at)
        numbers.push_back(std::stof(at->str()));
    return numbers;
}

TEST_F(DrawnFixture, APointerStaysWhereItWasAcrossALeaveAndAnEntry)
{
    ASSERT_TRUE(EnterPanel({}));
    const vec2 at{300.0f, 200.0f};
    MouseMove(at);
    LeaveAndEnter();
    auto input = GetCurrentInput();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->GetPointerPosition(), at);
}

// The play table's own breaks: a save brings a fresh input service and a
// leave resets the one there; both read the window's cursor back, which
// stays where the player's last mouse event left it.
TEST_F(DrawnFixture, APointerStaysWhereItWasAcrossTheTablesSaveAndReentry)
{
    ASSERT_TRUE(EnterPanel({}));
    const vec2 at{300.0f, 200.0f};
    MouseMove(at);
    BoardPlayTest::LeaveAndEnter();
    auto input = GetCurrentInput();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->GetPointerPosition(), at) << "left and entered";
    const vec2 pressed{420.0f, 310.0f};
    Click(pressed);
    BoardPlayTest::SaveAndResume();
    input = GetCurrentInput();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->GetPointerPosition(), pressed) << "saved and loaded";
}

// A run after another meets the pointer where the first run does, in the
// window's corner: the last run's pointer does not carry into its entry.
TEST_F(DrawnFixture, ANewRunEntersWithThePointerInTheCorner)
{
    ASSERT_TRUE(EnterPanel({}));
    MouseMove({300.0f, 200.0f});
    ASSERT_TRUE(EnterPanel({}));
    auto input = GetCurrentInput();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->GetPointerPosition(), vec2());
}

// Drawn chains as the generator gives them: after the stored form's round
// trip the chain built is the one drawn, and its shown value tells every
// number exactly.
TEST_F(DrawnFixture, TheShownParentsAreTheChainBuilt)
{
    rc::Random random(20261217);
    for (int board = 0; board < 20; ++board) {
        const SDrawnParents drawn = Kelvo::Test::GenDrawnParents()(random.split(), 50).value();
        auto panel = EnterPanel(drawn);
        ASSERT_TRUE(panel);
        const SDrawnParents built = Kelvo::Test::ReadDrawnParents(*panel);
        EXPECT_EQ(Shown(built), Shown(drawn));
        std::vector<float> exact;
        for (const SDrawnLevel& level : drawn.levels)
            exact.insert(exact.end(), {level.angle, level.scale.x, level.scale.y});
        EXPECT_EQ(NumbersIn(Shown(drawn)), exact) << Shown(drawn);
    }
}

// A point of a board's local space is aimed where a child laid there is
// drawn, whatever the chain and the board's pivot; under a centred pivot the
// point of the rectangle at the same fractions lies half the board off.
TEST_F(DrawnFixture, APointOfLocalSpaceIsWhereAChildLaidThereIsDrawn)
{
    rc::Random random(20261218);
    for (int board = 0; board < 20; ++board) {
        const SDrawnParents drawn = Kelvo::Test::GenDrawnParents()(random.split(), 50).value();
        auto panel = EnterPanel(drawn);
        ASSERT_TRUE(panel);
        const vec2 local{30.0f, 20.0f};
        auto child = Placed<CPanel>("Child", panel, local, {10.0f, 10.0f});
        ASSERT_TRUE(child);
        const std::string path = PathOf(panel);
        const vec2 aimed = PointOfLocal(path, local);
        EXPECT_NEAR(aimed.x, child->GetGlobalPosition().x, 1e-3f) << Shown(drawn);
        EXPECT_NEAR(aimed.y, child->GetGlobalPosition().y, 1e-3f) << Shown(drawn);
        const vec2 rectangle = Point(path, {local.x / panel->GetWidth(), local.y / panel->GetHeight()});
        EXPECT_EQ(vec2::Distance(rectangle, aimed) > 1.0f, drawn.boardPivotCentred) << Shown(drawn);
    }
}

TEST_F(DrawnFixture, AnEmptiedFilterEntryReachesAsNoEntryDoes)
{
    auto panel = EnterPanel({});
    ASSERT_TRUE(panel);
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    ASSERT_TRUE(filter);
    filter->AddBlockedClass("CWidget", 3);
    filter->AddAllowedObject(panel, 3);
    filter->ClearEntry(3);
    const Kelvo::Test::SInputReach emptied = Kelvo::Test::TakeInputReach(*m_Map);
    filter->ClearAll();
    const Kelvo::Test::SInputReach none = Kelvo::Test::TakeInputReach(*m_Map);
    EXPECT_EQ(emptied, none) << Kelvo::Test::DescribeReachDifference(none, emptied);
}

// The plays keep the whole state as its text: read back, it is the state,
// texts that hold the text's own marks and lengths included.
TEST_F(DrawnFixture, TheWholeStatesTextReadsBackAsTheState)
{
    auto panel = EnterPanel({});
    ASSERT_TRUE(panel);
    panel->SetTextureName("3:O1:I0:P:4");
    const Kelvo::Test::SWholeState state = Kelvo::Test::TakeWholeState(*m_Map);
    const Kelvo::Test::SWholeState read = Kelvo::Test::ReadWholeState(Kelvo::Test::TakeWholeStateText(*m_Map));
    ASSERT_EQ(read.objects.size(), state.objects.size());
    for (size_t index = 0; index < state.objects.size(); ++index) {
        const auto& expected = state.objects[index];
        const auto& found = read.objects[index];
        EXPECT_EQ(found.path, expected.path);
        ASSERT_EQ(found.items.size(), expected.items.size()) << expected.path;
        for (size_t item = 0; item < expected.items.size(); ++item) {
            EXPECT_EQ(found.items[item].name, expected.items[item].name) << expected.path;
            EXPECT_EQ(found.items[item].text, expected.items[item].text) << expected.path;
            EXPECT_EQ(found.items[item].placement, expected.items[item].placement) << expected.path;
        }
    }
    EXPECT_EQ(Kelvo::Test::DescribeWholeDifference(state, read), "");
}

// A board shows and hides pictures of its own without objects (a move tile,
// a footprint): the whole state tells which of an object's drawables are
// shown, and none shown looks as none made.
TEST_F(DrawnFixture, TheWholeStateTellsWhichDrawablesAreShown)
{
    auto panel = EnterPanel({});
    ASSERT_TRUE(panel);
    panel->SetTextureName("board.png");
    Frame();
    ASSERT_FALSE(panel->GetGfxObjects().empty());
    const Kelvo::Test::SWholeState shown = Kelvo::Test::TakeWholeState(*m_Map);
    for (const auto& drawable : panel->GetGfxObjects())
        drawable->SetVisible(false);
    const std::string difference =
        Kelvo::Test::DescribeWholeDifference(shown, Kelvo::Test::TakeWholeState(*m_Map));
    EXPECT_NE(difference.find("Scene.Board drawables shown: 1"), std::string::npos)
        << "hidden, its drawables are told as:" << (difference.empty() ? std::string(" still shown") : difference);
}

} // namespace drawn_fixture
} // namespace
} // namespace Kelvo::test
