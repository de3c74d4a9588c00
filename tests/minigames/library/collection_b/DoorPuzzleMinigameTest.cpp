// The door puzzle: the start's spin and fades, the quadrant rule of a click
// on the handle, missing references and the skip.
#include "minigames/library/collection_b/DoorPuzzleMinigame.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kDoorHalfPi = 1.5707964f;

class DoorPuzzle : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Door = Make<CDoorPuzzleMinigame>("Door", m_Scene);
        m_Handle = Make<CPanel>("Handle", m_Door);
        ASSERT_TRUE(m_Door && m_Handle);
        Refer(m_Door, "Handle image", m_Handle);
        const char* fields[] = {"Top Left panel", "Top Right panel", "Bottom Left panel", "Bottom Right panel"};
        for (const char* field : fields) {
            auto panel = Make<CPanel>(field, m_Door);
            ASSERT_TRUE(panel);
            panel->SetColor(color(1.0f, 1.0f, 1.0f, 0.5f));
            Refer(m_Door, field, panel);
            m_Panels.push_back(panel);
        }
        ListActions(m_Door, {"OnFinished"});
    }
    // Alpha per panel: top left, top right, bottom left, bottom right.
    std::vector<float> Alphas() const
    {
        std::vector<float> alphas;
        for (const auto& panel : m_Panels)
            alphas.push_back(panel->GetColor().a);
        return alphas;
    }

    std::shared_ptr<CDoorPuzzleMinigame> m_Door;
    std::shared_ptr<CPanel> m_Handle;
    std::vector<std::shared_ptr<CPanel>> m_Panels;
};

TEST_F(DoorPuzzle, TheStartSpinsTheHandleAndLightsTheRightHandPanels)
{
    m_Door->StartMinigame();
    EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 0.0f, 1.0f, 0.0f})) << "each fade completed the one before";
    for (const auto& panel : m_Panels)
        EXPECT_TRUE(panel->IsFading());
    m_Map->Update(1.6f);
    EXPECT_EQ(Alphas(), (std::vector<float>{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(m_Panels[0]->IsVisibleFlagSet());
    EXPECT_FALSE(m_Panels[2]->IsVisibleFlagSet());
    EXPECT_NEAR(m_Handle->GetRotation(), 3.0f * 3.1415927f, 1e-4f);
}

TEST_F(DoorPuzzle, AClickSwapsTheDiagonalPairTheHandlePointedAt)
{
    struct SQuadrantCase
    {
        const char* what;
        float rotation;
        std::vector<float> after;
    };
    const SQuadrantCase cases[] = {
        {"rotation 0: top right in, bottom left out", 0.0f, {0.5f, 1.0f, 0.0f, 0.5f}},
        {"a quarter turn: bottom right in, top left out", kDoorHalfPi, {0.0f, 0.5f, 0.5f, 1.0f}},
        {"a quarter back: top left in, bottom right out", -kDoorHalfPi, {1.0f, 0.5f, 0.5f, 0.0f}},
        {"a half turn: bottom left in, top right out", 2.0f * kDoorHalfPi, {0.5f, 0.0f, 1.0f, 0.5f}},
    };
    for (const SQuadrantCase& c : cases) {
        m_Panels.clear();
        StartOver();
        m_Handle->SetRotation(c.rotation);
        m_Door->HandleClicked();
        m_Map->Update(2.5f);
        const std::vector<float> alphas = Alphas();
        for (size_t i = 0; i < alphas.size(); ++i)
            EXPECT_FLOAT_EQ(alphas[i], c.after[i]) << c.what << " panel " << i;
        EXPECT_NEAR(m_Handle->GetRotation(), c.rotation + kDoorHalfPi, 1e-4f) << c.what;
    }
}

TEST_F(DoorPuzzle, AClickDuringATurnReadsTheRotationOfThatMoment)
{
    m_Door->HandleClicked();
    m_Map->Update(2.5f);
    m_Door->HandleClicked();
    m_Map->Update(0.5f);
    const float during = m_Handle->GetRotation();
    ASSERT_GT(during, kDoorHalfPi);
    ASSERT_LT(during, kDoorHalfPi + 0.75f) << "still near a quarter turn, far from a half";
    m_Door->HandleClicked();
    EXPECT_TRUE(m_Panels[3]->IsFading()) << "the bottom right, as near a quarter turn";
    EXPECT_FALSE(m_Panels[1]->IsFading()) << "not the top right, as the end of the turn would give";
    EXPECT_FALSE(m_Panels[2]->IsFading());
}

TEST_F(DoorPuzzle, AMissingPanelDisablesStartAndClickAndASkipFinishesOnce)
{
    SetLibraryField(m_Door, "Bottom Right panel", "");
    m_Door->StartMinigame();
    m_Door->HandleClicked();
    m_Map->Update(2.5f);
    EXPECT_EQ(Alphas(), std::vector<float>(4, 0.5f));
    EXPECT_FLOAT_EQ(m_Handle->GetRotation(), 0.0f);
    TakeMinigameLog();
    m_Door->SkipMinigame();
    m_Door->SkipMinigame();
    EXPECT_TRUE(m_Door->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}


// Played as a player meets it: the map's handle click wired to the door,
// stored and read back, entered through its room and clicked through the
// input queue.
class DoorPuzzlePlay : public MinigamePlayTest
{
};

TEST_F(DoorPuzzlePlay, TheHandleClickedThroughTheQueueTurnsAndSwapsTheBottomLeftAndTopRightPanels)
{
    auto door = Make<CDoorPuzzleMinigame>("Door", m_Scene);
    auto handle = Make<CPanel>("Handle", door);
    ASSERT_TRUE(door && handle);
    handle->SetPosition({300.0f, 300.0f});
    handle->SetWidth(100.0f);
    handle->SetHeight(100.0f);
    handle->SetPivotInCenter(true);
    Refer(door, "Handle image", handle);
    ASSERT_TRUE(handle->ConnectTrigger("OnClick", door, "HandleClicked"));
    const char* fields[] = {"Top Left panel", "Top Right panel", "Bottom Left panel", "Bottom Right panel"};
    for (const char* field : fields) {
        auto panel = Make<CPanel>(field, door);
        ASSERT_TRUE(panel);
        panel->SetPosition({600.0f, 0.0f});
        Refer(door, field, panel);
    }
    WireRoom(door);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    door = Find<CDoorPuzzleMinigame>("Scene.Door");
    handle = Find<CPanel>("Scene.Door.Handle");
    ASSERT_TRUE(door && handle && door->IsActive());
    Frames(100);
    EXPECT_NEAR(handle->GetRotation(), 3.0f * 3.1415927f, 1e-4f);

    // Pointing down after the start's one and a half turns: bottom left in, top right out.
    Click({350.0f, 350.0f});
    Frames(130);
    EXPECT_NEAR(handle->GetRotation(), 3.5f * 3.1415927f, 1e-3f);
    std::vector<float> alphas;
    for (const char* field : fields)
        alphas.push_back(Find<CPanel>(std::string("Scene.Door.") + field)->GetColor().a);
    EXPECT_EQ(alphas, (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(door->IsFinished()) << "the door has no win test of its own";
}

// The handle clicked twice after the start's spin: pointing down it swaps
// in the bottom left and out the top right, pointing left the top left in
// and the bottom right out.
const bool kDoorPuzzlePlayed = AddBoardPlay({
    "DoorPuzzle",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {100.0f, 100.0f}, {300.0f, 200.0f});
        auto door = t.Make<CDoorPuzzleMinigame>("Door", frame);
        ASSERT_TRUE(door);
        door->SetPosition({20.0f, 20.0f});
        auto handle = t.Make<CPanel>("Handle", door);
        ASSERT_TRUE(handle);
        handle->SetPosition({150.0f, 100.0f});
        handle->SetWidth(100.0f);
        handle->SetHeight(100.0f);
        handle->SetPivotInCenter(true);
        t.Refer(door, "Handle image", handle);
        ASSERT_TRUE(handle->ConnectTrigger("OnClick", door, "HandleClicked"));
        const char* fields[] = {"Top Left panel", "Top Right panel", "Bottom Left panel", "Bottom Right panel"};
        for (int i = 0; i < 4; ++i) {
            auto panel = t.Make<CPanel>(fields[i], door);
            ASSERT_TRUE(panel);
            panel->SetPosition({300.0f + 60.0f * static_cast<float>(i % 2), 60.0f * static_cast<float>(i / 2)});
            panel->SetWidth(50.0f);
            panel->SetHeight(50.0f);
            panel->SetNoInput(true);
            t.Refer(door, fields[i], panel);
        }
        t.WireRoom(door);
    },
    {"Scene.Frame", "Scene.Frame.Door"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            Kelvo::Test::Wait(100, "the start's spin"),
            BoardPlayTest::ClickStep(t, "Scene.Frame.Door.Handle"),
            Kelvo::Test::Wait(130, "a quarter turn and the swap"),
            BoardPlayTest::ClickStep(t, "Scene.Frame.Door.Handle"),
            Kelvo::Test::Wait(130, "a quarter turn and the swap"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_NEAR(t.At<CPanel>("Scene.Frame.Door.Handle")->GetRotation(), 4.0f * 3.1415927f, 1e-3f);
        std::vector<float> alphas;
        for (const char* field : {"Top Left panel", "Top Right panel", "Bottom Left panel", "Bottom Right panel"})
            alphas.push_back(t.At<CPanel>(std::string("Scene.Frame.Door.") + field)->GetColor().a);
        EXPECT_EQ(alphas, (std::vector<float>{1.0f, 0.0f, 1.0f, 0.0f}));
        EXPECT_FALSE(t.At<CDoorPuzzleMinigame>("Scene.Frame.Door")->IsFinished()) << "no win test of its own";
    },
});

} // namespace
} // namespace Kelvo::test
