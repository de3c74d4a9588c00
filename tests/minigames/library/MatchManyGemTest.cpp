// The match-many gem under the pointer, driven through the real input queue:
// hovering lifts its group, a left click destroys a group of three or more
// from the clicked gem outwards, other buttons and smaller groups do nothing.
#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/library/MatchManyBoardFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kelvo::test {
namespace {

class MatchManyGem : public MatchManyBoard
{
protected:
    void TearDown() override
    {
        MatchManyBoard::TearDown();
        MeskServices().m_Renderer.reset();
    }
    void Play()
    {
        PlayThroughInput();
        m_Map->Activate();
        MinigamePlayTest::Frame();
    }
    std::vector<int> States() const
    {
        std::vector<int> states;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                states.push_back(GemAt(r, c)->GetState() == CMMObject::STATE_IDLE ? 0 : 1);
        return states;
    }
};

TEST_F(MatchManyGem, AQueuedClickOnAGemDestroysItsGroupOfThree)
{
    // A at (0,0), (0,1), (1,1): one group of three; B at (0,2), (1,2): two.
    Lay({"AAB", "BAB"}, 100.0f);
    Begin();
    Play();
    const vec2 middle = GemAt(1, 1)->GetGlobalPosition();
    MouseMove(middle);
    EXPECT_EQ(GemAt(0, 0)->GetScale(), vec2(1.15f, 1.15f)) << "the hovered group is lifted";
    EXPECT_EQ(GemAt(0, 2)->GetScale(), vec2(1.0f, 1.0f));

    Click(middle, 1);
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "a right click does nothing";
    const vec2 pair = GemAt(1, 2)->GetGlobalPosition();
    MouseMove(pair);
    Click(pair);
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "two gems are no group";

    MouseMove(middle);
    Click(middle);
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 0, 0, 1, 0}));
}

} // namespace
} // namespace Kelvo::test
