#include "game/hidden_object/HOFrog.h"

#include "game/hidden_object/HOFrogEffects.h"
#include "scenario/Track.h"
#include "tests/game/hidden_object/HOEffectsTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

// A frog scene: elements 100 x 50 on a shelf, each with a completed picture
// and one image per piece; the pieces are frog items of the scene.
class HOFrogTest : public HOEffectsTest
{
protected:
    void PrepareFrogs(const std::vector<int>& pieces)
    {
        PrepareScene({}, true);
        SetField(m_Scene, "HO Required Items count", std::to_string(pieces.size()));
        m_Shelf = Make<CWidget>("Shelf", "CWidget");
        for (size_t k = 0; k < pieces.size(); ++k) {
            const std::string name = "E" + std::to_string(k);
            auto element = Make<CFrogElement>(name, "CFrogElement", m_Shelf);
            element->SetWidth(100.0f);
            element->SetHeight(50.0f);
            auto completed = Make<CPanel>("Done", "CPanel", element);
            Refer(element, "Completed image", completed);
            m_Elements.push_back(element);
            for (int j = 0; j < pieces[k]; ++j) {
                auto image = Make<CPanel>("Image" + std::to_string(j), "CPanel", element);
                image->SetPosition({10.0f * static_cast<float>(j), 5.0f});
                auto frog = Make<CFrogItem>(name + "P" + std::to_string(j), "CFrogItem", m_Scene);
                Refer(frog, "Frog element image", image);
                m_Frogs.push_back(frog);
            }
        }
        for (const auto& element : m_Elements)
            element->OnLoad();
        for (const auto& frog : m_Frogs)
            frog->OnLoad();
    }
    // Ends the effect copies under "TempObjectsParent" that still play.
    void EndPlayingEffects()
    {
        for (const auto& scenario : ScenariosUnder("TempObjectsParent"))
            if (scenario->IsPlaying())
                scenario->Update(2.0f);
    }
    static void RunFade(const std::shared_ptr<CWidget>& widget)
    {
        for (int frame = 0; frame < 5; ++frame)
            widget->Update(0.5f);
    }

    std::shared_ptr<CWidget> m_Shelf;
    std::vector<std::shared_ptr<CFrogElement>> m_Elements;
    std::vector<std::shared_ptr<CFrogItem>> m_Frogs;
};

TEST_F(HOFrogTest, PiecesShareTheirElementsNameAndAimHintsAtTheirImage)
{
    PrepareFrogs({2});
    auto loose = Make<CPanel>("Loose", "CPanel");
    auto stray = Make<CFrogItem>("Stray", "CFrogItem", m_Scene);
    Refer(stray, "Frog element image", loose);
    stray->OnLoad();
    EXPECT_EQ(m_Frogs[0]->GetHOItemName(), m_Elements[0]->GetFullName());
    EXPECT_EQ(m_Frogs[1]->GetHOItemName(), m_Elements[0]->GetFullName());
    EXPECT_EQ(stray->GetHOItemName(), stray->GetFullName());
    EXPECT_FALSE(stray->GetFrogElement());
    EXPECT_EQ(m_Elements[0]->GetItems().size(), 2u);
    EXPECT_EQ(m_Frogs[1]->GetHintPosition(), m_Frogs[1]->GetImage()->GetGlobalPosition());
    EXPECT_EQ(m_Frogs[1]->GetLinkedObject(), m_Frogs[1]->GetImage());
    // Loaded for play, an element waits hidden with its completed picture.
    EXPECT_FALSE(m_Elements[0]->IsVisibleFlagSet());
    EXPECT_FALSE(m_Elements[0]->GetCompletedImage()->IsVisibleFlagSet());
}

TEST_F(HOFrogTest, ElementsLieInOneRowAcrossTheLabelsArea)
{
    PrepareFrogs({1, 1, 1});
    m_Area->SetWidth(600.0f);
    StartScene();
    const float lefts[] = {50.0f, 250.0f, 450.0f};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m_Elements[k]->GetParent(), m_Area);
        EXPECT_EQ(m_Elements[k]->GetPosition(), (vec2{lefts[k], 125.0f}));
        EXPECT_TRUE(m_Elements[k]->IsVisibleFlagSet()) << "shown when its piece starts";
    }
    // Leaving the scene puts them back where the map had them.
    m_List->Leave();
    for (const auto& element : m_Elements)
        EXPECT_EQ(element->GetParent(), m_Shelf);
}

TEST_F(HOFrogTest, TheLastPieceCompletesItsElementAndIsCountedWhenTheFadeEnds)
{
    PrepareFrogs({3, 1});
    Refer(m_List, "Inv Item found scenario", MakeEffectScenario("Done"));
    StartScene();
    auto completed = m_Elements[0]->GetCompletedImage();
    for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        m_Frogs[static_cast<size_t>(j)]->PickItem();
        auto effects = ScenariosUnder("TempObjectsParent");
        ASSERT_FALSE(effects.empty());
        EXPECT_TRUE(effects.back()->IsPlaying()) << "the found piece plays animated";
        EXPECT_EQ(effects.back()->GetTrack(0)->GetTargetObject(), m_Frogs[static_cast<size_t>(j)]->GetImage());
        EXPECT_EQ(m_Scene->GetFoundItems(), j) << "not before its effect ends";
        EndPlayingEffects();
        EXPECT_EQ(m_Scene->GetFoundItems(), j + 1);
        EXPECT_FALSE(completed->IsVisibleFlagSet());
    }
    m_Frogs[2]->PickItem();
    EXPECT_TRUE(completed->IsVisibleFlagSet());
    EXPECT_EQ(m_Scene->GetFoundItems(), 2) << "the completion fades in for 1.5 s first";
    RunFade(completed);
    EXPECT_EQ(m_Scene->GetFoundItems(), 3);

    // A later refresh completes the element at once and tells nobody.
    Effects()->UpdateList(m_List->GetItems(), nullptr, "InventoryEffectsOnItemFoundFinished");
    RunFade(completed);
    EXPECT_EQ(m_Scene->GetFoundItems(), 3);
    EXPECT_TRUE(completed->IsVisibleFlagSet());
}

TEST_F(HOFrogTest, WithAFlyScenarioThePiecesFlyToTheCompletedPicture)
{
    PrepareFrogs({2});
    Refer(m_List, "Frog item fly scenario on frog completed", MakeEffectScenario("Fly"));
    auto completed = m_Elements[0]->GetCompletedImage();
    completed->SetPosition({50.0f, 20.0f});
    StartScene();
    m_Frogs[0]->PickItem();
    m_Frogs[1]->PickItem();
    auto flights = ScenariosUnder("TempObjectsParent");
    ASSERT_EQ(flights.size(), 2u);
    for (size_t j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        std::shared_ptr<CTrack> track = flights[j]->GetTrack(0);
        EXPECT_EQ(track->GetTargetObject(), m_Frogs[j]->GetImage());
        vec2 start;
        vec2 end;
        ASSERT_TRUE(track->GetKeyVec2(0, start) && track->GetKeyVec2(1, end));
        EXPECT_EQ(start, (vec2{10.0f * static_cast<float>(j), 5.0f}));
        EXPECT_EQ(end, (vec2{50.0f, 20.0f}));
        EXPECT_TRUE(flights[j]->IsPlaying());
        EXPECT_TRUE(m_Frogs[j]->GetImage()->IsFading()) << "the piece fades out as it flies";
    }
    RunFade(completed);
    EXPECT_EQ(m_Scene->GetFoundItems(), 2);
}

TEST_F(HOFrogTest, AFrogListWithoutItemScenarioStillWins)
{
    PrepareFrogs({2});
    SetField(m_Scene, "HO Required Items count", "1");
    StartScene();
    m_Frogs[0]->PickItem();
    EXPECT_EQ(m_Scene->GetFoundItems(), 1) << "nothing plays: counted at once";
    m_Frogs[1]->PickItem();
    RunFade(m_Elements[0]->GetCompletedImage());
    EXPECT_FALSE(m_Scene->IsActive()) << "the scene is won";
}

TEST_F(HOFrogTest, FinishingTheListHidesItsElements)
{
    PrepareFrogs({1, 1});
    StartScene();
    Effects()->HideElements(m_List->GetItems());
    for (const auto& element : m_Elements)
        EXPECT_FALSE(element->IsVisibleFlagSet());
}

} // namespace
} // namespace Kelvo::test
