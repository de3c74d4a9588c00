// Rotating icons: a button moves the icons of its four stop points one place
// along its cycle in one-second flights; the minigame finishes once every
// stop point holds its correct icon.
#include "minigames/library/collection_a/RotatingIconsMinigame.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kIconFrame = 1.0f / 60.0f;

class RotatingIcons : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Icons = Make<CRotatingIconsMinigame>("Icons", m_Scene);
        ASSERT_TRUE(m_Icons);
        ListActions(m_Icons, {"OnFinished"});
    }
    // Stop point k wants icon k and holds icon holding[k].
    void MakeBoard(const std::vector<int>& holding)
    {
        for (size_t k = 0; k < holding.size(); ++k) {
            auto icon = Make<CRotatingIcon>("Icon" + std::to_string(k), m_Scene);
            SetLibraryField(icon, "Good Texture", "good.png");
            SetLibraryField(icon, "Bad Texture", "bad.png");
            m_IconList.push_back(icon);
        }
        for (size_t k = 0; k < holding.size(); ++k) {
            auto point = Make<CRotationStopPoint>("Stop" + std::to_string(k), m_Scene);
            point->SetPosition(vec2(100.0f * static_cast<float>(k), 50.0f));
            Refer(point, "Correct Icon", m_IconList[k]);
            Refer(point, "Rotating Icon", m_IconList[static_cast<size_t>(holding[k])]);
            m_Points.push_back(point);
        }
        for (const auto& point : m_Points)
            point->OnLoad();
    }
    std::shared_ptr<CRotateButton> MakeButton(const std::string& name)
    {
        auto button = Make<CRotateButton>(name, m_Scene);
        for (int k = 0; k < 4; ++k)
            Refer(button, "Stop Point " + std::to_string(k), m_Points[static_cast<size_t>(k)]);
        return button;
    }
    void Start()
    {
        m_Icons->StartMinigame();
        ASSERT_TRUE(m_Icons->IsActive());
        TakeMinigameLog();
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kIconFrame)
            m_Map->Update(kIconFrame);
    }
    // Which icon each stop point holds.
    std::vector<std::shared_ptr<CRotatingIcon>> Held() const
    {
        std::vector<std::shared_ptr<CRotatingIcon>> held;
        for (const auto& point : m_Points)
            held.push_back(point->GetIcon());
        return held;
    }
    std::vector<std::shared_ptr<CRotatingIcon>> Icons(const std::vector<int>& indices) const
    {
        std::vector<std::shared_ptr<CRotatingIcon>> icons;
        for (int i : indices)
            icons.push_back(m_IconList[static_cast<size_t>(i)]);
        return icons;
    }

    std::shared_ptr<CRotatingIconsMinigame> m_Icons;
    std::vector<std::shared_ptr<CRotatingIcon>> m_IconList;
    std::vector<std::shared_ptr<CRotationStopPoint>> m_Points;
};

TEST_F(RotatingIcons, OnePressFliesAllFourForOneSecondThenFinishesOnce)
{
    MakeBoard({1, 2, 3, 0});
    auto button = MakeButton("Rotate");
    ListActions(button, {"OnClick"});
    EXPECT_EQ(m_IconList[1]->GetPosition(), m_Points[0]->GetPosition()) << "placed on its stop point at load";
    Start();
    ASSERT_EQ(m_Icons->GetButtons().size(), 1u);

    button->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(Held(), Icons({0, 1, 2, 3}));
    EXPECT_TRUE(m_Icons->IsAnyIconFlying());
    Run(0.5f);
    EXPECT_EQ(m_IconList[0]->GetTextureName(), "bad.png") << "bad while flying, even onto its own place";
    EXPECT_FALSE(m_Icons->IsFinished());
    Run(0.5f + 3 * kIconFrame);
    EXPECT_FALSE(m_Icons->IsAnyIconFlying());
    EXPECT_EQ(m_IconList[0]->GetPosition(), m_Points[0]->GetPosition());
    EXPECT_EQ(m_IconList[3]->GetPosition(), m_Points[3]->GetPosition());
    EXPECT_EQ(m_IconList[0]->GetTextureName(), "good.png");
    EXPECT_TRUE(m_Icons->IsFinished());
    EXPECT_TRUE(button->IsNoInput()) << "buttons take no input after the win";
    Run(0.1f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_TRUE(MinigameLogOf("OnClick").empty()) << "a rotate button raises no OnClick";
}

TEST_F(RotatingIcons, FourPressesComeBackAndPressesDuringAFlightAreDropped)
{
    MakeBoard({0, 1, 2, 3, 3});
    auto button = MakeButton("Rotate");
    // The fifth stop point, never rotated, keeps the board unsolved.
    Start();
    for (int press = 0; press < 4; ++press) {
        button->OnClick(CLICK_LEFT, vec2());
        button->OnClick(CLICK_LEFT, vec2());
        Run(1.0f + 3 * kIconFrame);
    }
    EXPECT_EQ(Held(), Icons({0, 1, 2, 3, 3}));
    EXPECT_FALSE(m_Icons->IsFinished());
}

TEST_F(RotatingIcons, ASkipDuringTheFlightsPlacesEveryCorrectIconAndFinishes)
{
    MakeBoard({3, 0, 1, 2});
    auto button = MakeButton("Rotate");
    Start();
    button->OnClick(CLICK_LEFT, vec2());
    Run(0.2f);
    m_Icons->SkipMinigame();
    EXPECT_FALSE(m_Icons->IsAnyIconFlying());
    EXPECT_EQ(Held(), Icons({0, 1, 2, 3}));
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(m_IconList[k]->GetPosition(), m_Points[k]->GetPosition()) << k;
    EXPECT_TRUE(m_Icons->IsFinished());
    Run(kIconFrame);
    EXPECT_EQ(m_IconList[2]->GetTextureName(), "good.png");
}

// Played as a player meets it: the room starts it, the button is clicked
// through the input queue, the game is saved while the icons fly and loaded,
// and the next click wins.
TEST_F(RotatingIcons, ClicksThroughTheInputQueueWinAfterASaveDuringTheFlights)
{
    MakeBoard({2, 3, 0, 1});
    auto button = MakeButton("Rotate");
    button->SetPosition({400.0f, 400.0f});
    button->SetWidth(50.0f);
    button->SetHeight(50.0f);
    WireRoom(m_Icons);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    const auto findBoard = [this] {
        m_Icons = Find<CRotatingIconsMinigame>("Scene.Icons");
        m_IconList.clear();
        m_Points.clear();
        for (int k = 0; k < 4; ++k) {
            m_IconList.push_back(Find<CRotatingIcon>("Scene.Icon" + std::to_string(k)));
            m_Points.push_back(Find<CRotationStopPoint>("Scene.Stop" + std::to_string(k)));
        }
    };
    findBoard();
    ASSERT_TRUE(m_Icons && m_Icons->IsActive());
    TakeMinigameLog();
    Click({425.0f, 425.0f});
    MinigamePlayTest::Frames(10);
    ASSERT_TRUE(m_Icons->IsAnyIconFlying());
    EXPECT_EQ(Held(), Icons({1, 2, 3, 0}));

    // Saved as the project saves: the flights end as it leaves the map.
    LeaveToSave();
    SaveAndLoad();
    Enter();
    findBoard();
    EXPECT_FALSE(m_Icons->IsAnyIconFlying());
    EXPECT_EQ(Held(), Icons({1, 2, 3, 0}));
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(Held()[k]->GetPosition(), m_Points[k]->GetPosition()) << "placed on its stop point at load";
    EXPECT_FALSE(m_Icons->IsFinished());
    Click({425.0f, 425.0f});
    MinigamePlayTest::Frames(70);
    EXPECT_EQ(Held(), Icons({0, 1, 2, 3}));
    EXPECT_TRUE(m_Icons->IsFinished());
    EXPECT_EQ(m_IconList[0]->GetTextureName(), "good.png");
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(RotatingIcons, AButtonMissingAStopPointOrAMinigameDoesNothing)
{
    MakeBoard({1, 2, 3, 0});
    auto early = MakeButton("Early");
    early->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(Held(), Icons({1, 2, 3, 0})) << "before the set-up a button has no minigame";

    auto partial = Make<CRotateButton>("Partial", m_Scene);
    for (int k = 0; k < 3; ++k)
        Refer(partial, "Stop Point " + std::to_string(k), m_Points[static_cast<size_t>(k)]);
    Start();
    partial->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(Held(), Icons({1, 2, 3, 0}));
    EXPECT_FALSE(m_Icons->IsAnyIconFlying());
}

// Four stop points on a dial holding their icons two places on: two presses
// of the button, each followed by its flights, bring every icon home.
const bool kRotatingIconsPlayed = AddBoardPlay({
    "RotatingIcons",
    [](BoardPlayTest& t) {
        auto icons = t.Make<CRotatingIconsMinigame>("Icons", t.Scene());
        auto dial = t.Make<CWidget>("Dial", t.Scene());
        dial->SetPosition({200.0f, 150.0f});
        dial->SetWidth(400.0f);
        dial->SetHeight(300.0f);
        std::vector<std::shared_ptr<CRotatingIcon>> made;
        for (int k = 0; k < 4; ++k) {
            auto icon = t.Make<CRotatingIcon>("Icon" + std::to_string(k), dial);
            SetLibraryField(icon, "Good Texture", "good.png");
            SetLibraryField(icon, "Bad Texture", "bad.png");
            made.push_back(icon);
        }
        auto button = t.Make<CRotateButton>("Rotate", dial);
        button->SetPosition({150.0f, 200.0f});
        button->SetWidth(50.0f);
        button->SetHeight(50.0f);
        const int holding[] = {2, 3, 0, 1};
        for (int k = 0; k < 4; ++k) {
            auto point = t.Make<CRotationStopPoint>("Stop" + std::to_string(k), dial);
            point->SetPosition(vec2(100.0f * static_cast<float>(k), 50.0f));
            t.Refer(point, "Correct Icon", made[static_cast<size_t>(k)]);
            t.Refer(point, "Rotating Icon", made[static_cast<size_t>(holding[k])]);
            t.Refer(button, "Stop Point " + std::to_string(k), point);
        }
        t.ListActions(icons, {"OnFinished"});
        t.WireRoom(icons);
    },
    {"Scene.Dial", "Scene.Dial.Rotate"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Dial.Rotate"),
            Kelvo::Test::Wait(70, "the first flights"),
            {"one place on",
             [&t] {
                 EXPECT_EQ(t.At<CRotationStopPoint>("Scene.Dial.Stop0")->GetIcon(), t.At("Scene.Dial.Icon1"));
                 EXPECT_FALSE(t.At<CRotatingIconsMinigame>("Scene.Icons")->IsFinished());
             }},
            BoardPlayTest::ClickStep(t, "Scene.Dial.Rotate"),
            Kelvo::Test::Wait(70, "the second flights"),
        };
    },
    [](BoardPlayTest& t) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(t.At<CRotationStopPoint>("Scene.Dial.Stop" + std::to_string(k))->GetIcon(),
                      t.At("Scene.Dial.Icon" + std::to_string(k)));
        EXPECT_TRUE(t.At<CRotatingIconsMinigame>("Scene.Icons")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
