// The snow dome, headless: partners through the nearest path points, looks
// of selection and partners, swaps of texture sets, the win test, the
// seeded shuffle of the very first set-up and the skip.
#include "minigames/library/snow_dome/SnowdomeMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/framework/Pathpoint.h"
#include "minigames/library/snow_dome/SnowdomeElements.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class CSnowdomeLoggedSounds : public Kelvo::Test::CFakeSoundManager
{
public:
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override
    {
        MinigameLog().push_back("sound " + name);
        return CFakeSoundManager::PlaySound(name);
    }
};

// Tests that play the map read back enter it through its room, click
// through the input queue and find the pieces again.
class Snowdome : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Sets.clear();
        // Kept over a fresh start: the teardown leaves it.
        if (!m_Library)
            m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        MeskServices().m_SoundManager = m_SoundLog;
        m_Dome = Make<CSnowdomeMinigame>("Dome", m_Scene);
        ASSERT_TRUE(m_Dome);
        ListActions(m_Dome, {"OnFinished"});
        SetLibraryField(m_Dome, "Switch elements sound", "Switch");
        for (const char* set : {"A", "B", "C"}) {
            auto textures = Make<CSnowdomeTextureSet>(set, m_Dome);
            for (const char* part : {"Top", "Right", "Left"})
                SetLibraryField(textures, std::string(part) + " texture", std::string(set) + "_" + part);
            m_Sets.push_back(textures);
        }
        SetLibraryField(m_Sets[1], "Solution for", "1");
        SetLibraryField(m_Sets[2], "Solution for", "2");
    }
    // Not in the teardown, which every read-back of the map runs.
    ~Snowdome() override { MeskServices().m_SoundManager.reset(); }
    void PlayTheMap()
    {
        for (const auto& element : {m_E0, m_E1, m_E2}) {
            element->SetWidth(50.0f);
            element->SetHeight(50.0f);
        }
        // A map keeps its path point links in "Next pathpoints".
        auto p0 = std::dynamic_pointer_cast<CPathpoint>(m_Map->FindObjectByPath("Scene.P0"));
        auto p1 = std::dynamic_pointer_cast<CPathpoint>(m_Map->FindObjectByPath("Scene.P1"));
        if (p0 && p1)
            AppendLibraryReference(p0, "Next pathpoints", p1);
        WireRoom(m_Dome);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindThePieces();
        ASSERT_TRUE(m_Dome->IsActive());
    }
    void FindThePieces()
    {
        m_Dome = Find<CSnowdomeMinigame>("Scene.Dome");
        m_E0 = Find<CSnowdomeElement>("Scene.Dome.E0");
        m_E1 = Find<CSnowdomeElement>("Scene.Dome.E1");
        m_E2 = Find<CSnowdomeElement>("Scene.Dome.E2");
    }
    std::vector<std::string> Textures() const
    {
        return {m_E0->GetTextureName(), m_E1->GetTextureName(), m_E2->GetTextureName()};
    }
    std::shared_ptr<CSnowdomeElement> MakeElement(const std::string& name, int part, const std::string& texture,
                                                  vec2 at)
    {
        auto element = Make<CSnowdomeElement>(name, m_Dome);
        SetLibraryField(element, "Part type", std::to_string(part));
        element->SetTextureName(texture);
        element->SetPosition(at);
        return element;
    }
    std::shared_ptr<CPathpoint> MakePoint(const std::string& name, vec2 at)
    {
        auto point = Make<CPathpoint>(name, m_Scene);
        point->SetPosition(at);
        return point;
    }
    // E0 top, E1 right, E2 left, showing B's top, A's right and C's left;
    // path points make E0 and E1 partners.
    void MakeThree(bool withPoints = true)
    {
        m_E0 = MakeElement("E0", 0, "B_Top", vec2(100.0f, 0.0f));
        m_E1 = MakeElement("E1", 1, "A_Right", vec2(200.0f, 100.0f));
        m_E2 = MakeElement("E2", 2, "C_Left", vec2(0.0f, 100.0f));
        if (withPoints) {
            auto p0 = MakePoint("P0", vec2(100.0f, 10.0f));
            auto p1 = MakePoint("P1", vec2(190.0f, 100.0f));
            p0->AddLinkedPathpoint(p1);
            p1->AddLinkedPathpoint(p0);
        }
    }
    void StartStored()
    {
        SetLibraryField(m_Dome, "FirstTimeInitialized", "0");
        m_Dome->StartMinigame();
        ASSERT_TRUE(m_Dome->IsActive());
        TakeMinigameLog();
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CSnowdomeLoggedSounds> m_SoundLog = std::make_shared<CSnowdomeLoggedSounds>();
    std::shared_ptr<CSnowdomeMinigame> m_Dome;
    std::vector<std::shared_ptr<CSnowdomeTextureSet>> m_Sets;
    std::shared_ptr<CSnowdomeElement> m_E0, m_E1, m_E2;
};

TEST_F(Snowdome, ClickingAPartnerSwapsTheSetsFinishesAndThenPlaysTheSound)
{
    MakeThree();
    StartStored();
    EXPECT_EQ(m_E0->GetTextureName(), "B_Top") << "no shuffle after the first set-up";
    m_E0->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_E0->GetColor(), CSnowdomeElement::kSelectedLook);
    EXPECT_EQ(m_E1->GetColor(), CSnowdomeElement::kPartnerLook);
    EXPECT_EQ(m_E2->GetColor(), CSnowdomeElement::kNormalLook);
    EXPECT_TRUE(m_E0->GetCustomState());
    m_E1->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_E0->GetTextureName(), "A_Top");
    EXPECT_EQ(m_E1->GetTextureName(), "B_Right");
    EXPECT_TRUE(m_Dome->IsFinished());
    const Log log = TakeMinigameLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "OnFinished");
    EXPECT_EQ(log.back(), "sound Switch") << "after the finish";
    EXPECT_EQ(m_E0->GetColor(), CSnowdomeElement::kNormalLook);
    EXPECT_FALSE(m_E1->IsMarked());
}

TEST_F(Snowdome, SelectionMovesAndClearsAndIgnoresOtherClicks)
{
    MakeThree();
    StartStored();
    m_E0->OnClick(CLICK_RIGHT, vec2());
    m_E0->OnClick(CLICK_MIDDLE, vec2());
    EXPECT_FALSE(m_Dome->GetSelectedElement()) << "right and middle clicks";
    m_E0->OnClick(CLICK_TOUCH, vec2());
    EXPECT_EQ(m_Dome->GetSelectedElement(), m_E0);
    m_E0->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(m_Dome->GetSelectedElement());
    EXPECT_FALSE(m_E0->IsMarked() || m_E1->IsMarked());
    m_E0->OnClick(CLICK_LEFT, vec2());
    m_E2->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_Dome->GetSelectedElement(), m_E2) << "an unmarked element takes the selection";
    EXPECT_FALSE(m_E0->IsMarked());
    EXPECT_EQ(m_E2->GetTextureName(), "C_Left");
    EXPECT_FALSE(m_Dome->IsFinished());
}

TEST_F(Snowdome, WithoutPathpointsAClickSelectsWithoutPartners)
{
    MakeThree(false);
    StartStored();
    m_E0->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(m_E0->IsSelected());
    EXPECT_FALSE(m_E1->IsMarked());
    m_E1->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_Dome->GetSelectedElement(), m_E1);
    EXPECT_EQ(m_E0->GetTextureName(), "B_Top");
}

TEST_F(Snowdome, CorrectnessFollowsTheSetOfThePartType)
{
    MakeThree(false);
    auto odd = MakeElement("Odd", 3, "A_Top", vec2(300.0f, 300.0f));
    auto stray = MakeElement("Stray", 0, "nowhere.png", vec2(300.0f, 0.0f));
    auto outside = Make<CSnowdomeElement>("Outside", m_Scene);
    outside->SetTextureName("A_Top");
    StartStored();
    EXPECT_FALSE(odd->IsCorrect()) << "A solves 0, not 3";
    SetLibraryField(m_Sets[0], "Solution for", "3");
    EXPECT_TRUE(odd->IsCorrect()) << "part 3 reads top textures";
    EXPECT_FALSE(stray->IsCorrect()) << "a texture of no set";
    EXPECT_FALSE(outside->IsCorrect());
    outside->ShowSolution();
    EXPECT_EQ(outside->GetTextureName(), "A_Top") << "no owner, no solution";
}

TEST_F(Snowdome, ASkipShowsEverySolutionAndFinishes)
{
    MakeThree();
    StartStored();
    m_Dome->SkipMinigame();
    EXPECT_EQ(m_E0->GetTextureName(), "A_Top");
    EXPECT_EQ(m_E1->GetTextureName(), "B_Right");
    EXPECT_EQ(m_E2->GetTextureName(), "C_Left");
    EXPECT_TRUE(m_Dome->IsFinished());
}

TEST_F(Snowdome, TheFirstSetUpShufflesBySeedAndOnlyOnce)
{
    auto shuffled = [&](uint32_t seed) {
        StartOver();
        MakeThree();
        SeedRandom(seed);
        m_Dome->StartMinigame();
        return std::vector<std::string>{m_E0->GetTextureName(), m_E1->GetTextureName(), m_E2->GetTextureName()};
    };
    const std::vector<std::string> first = shuffled(7);
    EXPECT_EQ(shuffled(7), first);
    EXPECT_NE(first, (std::vector<std::string>{"B_Top", "A_Right", "C_Left"}));
    const std::vector<std::string> again = {m_E0->GetTextureName(), m_E1->GetTextureName()};
    m_Dome->StopMinigame();
    m_Dome->OnHierarchyActivated();
    m_Dome->StartMinigame();
    EXPECT_EQ((std::vector<std::string>{m_E0->GetTextureName(), m_E1->GetTextureName()}), again);
}


// The first entering shuffles; neither entering again nor a game saved as
// the project saves it and read back shuffles a second time.
TEST_F(Snowdome, OnlyTheFirstEnteringShufflesNotAReturnOrALoad)
{
    MakeThree();
    SeedRandom(7);
    PlayTheMap();
    const std::vector<std::string> shuffled = Textures();
    EXPECT_NE(shuffled, (std::vector<std::string>{"B_Top", "A_Right", "C_Left"}));
    Leave();
    Enter();
    EXPECT_EQ(Textures(), shuffled);
    LeaveToSave();
    SaveAndLoad();
    Enter();
    FindThePieces();
    EXPECT_EQ(Textures(), shuffled);
}

// A selection is kept by its stored look: the game read back shows the part
// picked and its partner lit, and one click through the queue on the
// partner then swaps the sets and wins.
TEST_F(Snowdome, ASelectionSavedComesBackWithItsPartnerAndTheSwapAfterTheLoadWins)
{
    MakeThree();
    SetLibraryField(m_Dome, "FirstTimeInitialized", "0");
    PlayTheMap();
    Click({125.0f, 25.0f});
    ASSERT_TRUE(m_E0->IsMarked());
    ASSERT_TRUE(m_E1->IsMarked()) << "the partner lights up";

    LeaveToSave();
    SaveAndLoad();
    Enter();
    FindThePieces();
    EXPECT_TRUE(m_E0->IsSelected());
    EXPECT_TRUE(m_E1->IsPartner());
    EXPECT_EQ(m_E1->GetColor(), CSnowdomeElement::kPartnerLook);
    EXPECT_EQ(m_Dome->GetSelectedElement(), m_E0);
    TakeMinigameLog();
    Click({225.0f, 125.0f});
    EXPECT_EQ(Textures(), (std::vector<std::string>{"A_Top", "B_Right", "C_Left"}));
    EXPECT_TRUE(m_Dome->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Three parts on a board, linked top to right and right to left by their
// path points, showing B's top, C's right and A's left: a part picked and
// then one that is no partner moves the selection; a swap of right and
// left, a pick taken back, then a swap of right and top wins.
const bool kSnowdomePlayed = AddBoardPlay({
    "Snowdome",
    [](BoardPlayTest& t) {
        auto dome = t.Make<CSnowdomeMinigame>("Dome", t.Scene());
        dome->SetPosition({100.0f, 100.0f});
        dome->SetWidth(400.0f);
        dome->SetHeight(300.0f);
        SetLibraryField(dome, "FirstTimeInitialized", "0");
        const char* sets[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            auto textures = t.Make<CSnowdomeTextureSet>(sets[i], dome);
            for (const char* part : {"Top", "Right", "Left"})
                SetLibraryField(textures, std::string(part) + " texture", std::string(sets[i]) + "_" + part);
            SetLibraryField(textures, "Solution for", std::to_string(i));
        }
        auto board = t.Make<CWidget>("Board", dome);
        board->SetPosition({50.0f, 50.0f});
        board->SetWidth(250.0f);
        board->SetHeight(150.0f);
        const char* textures[] = {"B_Top", "C_Right", "A_Left"};
        const vec2 places[] = {{100.0f, 0.0f}, {200.0f, 100.0f}, {0.0f, 100.0f}};
        std::shared_ptr<CPathpoint> points[3];
        for (int i = 0; i < 3; ++i) {
            auto element = t.Make<CSnowdomeElement>("E" + std::to_string(i), board);
            SetLibraryField(element, "Part type", std::to_string(i));
            element->SetTextureName(textures[i]);
            element->SetPosition(places[i]);
            element->SetWidth(50.0f);
            element->SetHeight(50.0f);
            points[i] = t.Make<CPathpoint>("P" + std::to_string(i), board);
            points[i]->SetPosition(places[i] + vec2(5.0f, 5.0f));
        }
        for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 2}}) {
            AppendLibraryReference(points[a], "Next pathpoints", points[b]);
            AppendLibraryReference(points[b], "Next pathpoints", points[a]);
        }
        t.ListActions(dome, {"OnFinished"});
        t.WireRoom(dome);
    },
    {"Scene.Dome", "Scene.Dome.Board"},
    [](BoardPlayTest& t) {
        auto looks = [&t](const char* what, std::vector<std::string> expected, int selected) {
            return Kelvo::Test::SPlayStep{what, [&t, expected, selected] {
                                              for (int i = 0; i < 3; ++i) {
                                                  auto element =
                                                      t.At<CSnowdomeElement>("Scene.Dome.Board.E" + std::to_string(i));
                                                  EXPECT_EQ(element->GetTextureName(), expected[i]) << i;
                                                  EXPECT_EQ(element->IsSelected(), i == selected) << i;
                                              }
                                              EXPECT_FALSE(t.At<CSnowdomeMinigame>("Scene.Dome")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Dome.Board.E0"),
            BoardPlayTest::ClickStep(t, "Scene.Dome.Board.E2"),
            looks("the selection moves to a part that is no partner", {"B_Top", "C_Right", "A_Left"}, 2),
            BoardPlayTest::ClickStep(t, "Scene.Dome.Board.E1"),
            looks("right and left swapped", {"B_Top", "A_Right", "C_Left"}, -1),
            BoardPlayTest::ClickStep(t, "Scene.Dome.Board.E1"),
            BoardPlayTest::ClickStep(t, "Scene.Dome.Board.E1"),
            looks("the pick taken back", {"B_Top", "A_Right", "C_Left"}, -1),
            BoardPlayTest::ClickStep(t, "Scene.Dome.Board.E1"),
            BoardPlayTest::ClickStep(t, "Scene.Dome.Board.E0"),
        };
    },
    [](BoardPlayTest& t) {
        const char* expected[] = {"A_Top", "B_Right", "C_Left"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.At<CSnowdomeElement>("Scene.Dome.Board.E" + std::to_string(i))->GetTextureName(), expected[i]);
        EXPECT_TRUE(t.At<CSnowdomeMinigame>("Scene.Dome")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
