#include "game/zoom/ZoomScene.h"

#include "core/reflection/EventCallInfo.h"
#include "game/zoom/ZoomScenes.h"
#include "scenario/Scenario.h"
#include "tests/game/zoom/CloseUpTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

class ZoomScene : public test::CloseUpTest
{
protected:
    void Open(const std::shared_ptr<CZoomContent>& content) { content->Show(SEventCallInfo{}); }
    // Opened and its opening ended; the journal is cleared.
    void OpenAndSettle(const std::shared_ptr<CZoomContent>& content)
    {
        Open(content);
        m_Scene->AfterShowNext();
        m_Scene->AfterShow();
        TakeJournal();
    }
    // A scenario of the map lasting 0.1 s that the event starts and that
    // calls the function back when it ends.
    void Animate(const std::string& event, const std::string& callback)
    {
        auto scenario = Make<CScenario>(event + "Anim", "CScenario");
        ASSERT_TRUE(scenario);
        Property(scenario, "Force scenario time")->SetBool(true);
        Property(scenario, "Forced scenario time")->SetFloat(0.1f);
        ASSERT_TRUE(m_Scene->ConnectTrigger(event, scenario, "Play"));
        ASSERT_TRUE(scenario->ConnectTrigger("OnEnd", m_Scene, callback));
    }
    void RunScenarios()
    {
        for (int step = 0; step < 3; ++step)
            m_Map->Update(0.1f);
    }
};

struct SPopUpCase
{
    const char* what;
    bool zoomBelow;
    bool miniBelow;
    const char* events;
};

class ZoomScenePopUp : public ZoomScene, public ::testing::WithParamInterface<SPopUpCase>
{
};

TEST_P(ZoomScenePopUp, RaisesItsEventsByWhatIsOpenBelowIt)
{
    const SPopUpCase& c = GetParam();
    auto popUp = MakeContent("Letter", "CPopUpContent");
    if (c.zoomBelow)
        OpenAndSettle(MakeContent("Desk", "CZoomContent"));
    if (c.miniBelow)
        OpenAndSettle(MakeContent("Drawer", "CMiniZoomContent"));
    Open(popUp);
    EXPECT_EQ(TakeJournal(), c.events);
    EXPECT_EQ(m_Scene->GetShownContent(), popUp);
    EXPECT_TRUE(m_PopUpLayer->IsVisibleFlagSet());
}

INSTANTIATE_TEST_SUITE_P(
    Below, ZoomScenePopUp,
    ::testing::Values(SPopUpCase{"alone", false, false, "OnShowFirst OnShowPopUp"},
                      SPopUpCase{"overAZoom", true, false, "OnShowPopUp OnShowNextPopUp"},
                      SPopUpCase{"overAZoomAndAMiniZoom", true, true, "OnShowPopUp OnShowPopUpOverMiniZoom"},
                      SPopUpCase{"overAMiniZoomOnly", false, true, "OnShowPopUp OnShowPopUpOnlyOverMiniZoom"}),
    [](const ::testing::TestParamInfo<SPopUpCase>& info) { return std::string(info.param.what); });

TEST_F(ZoomScene, ScenariosCallingBackOpenAndCloseTheOnlyZoom)
{
    Animate("OnShowFirst", "AfterShow");
    Animate("OnHideLast", "AfterHide");
    auto desk = MakeContent("Desk", "CZoomContent");
    Open(desk);
    EXPECT_EQ(TakeJournal(), "OnShowFirst OnShow");
    EXPECT_TRUE(m_Scene->IsInTransition());
    EXPECT_FALSE(desk->IsInputEnabled()) << "the content takes no input while it opens";
    RunScenarios();
    EXPECT_FALSE(m_Scene->IsInTransition());
    EXPECT_TRUE(IsZoomOpen());
    EXPECT_EQ(GetOpenZoomContent(), desk);
    EXPECT_TRUE(m_Scene->WasVisible());

    m_Scene->Hide();
    EXPECT_EQ(TakeJournal(), "OnHideLast OnHide");
    // A close request during the transition is dropped, not queued.
    m_Scene->Hide();
    EXPECT_EQ(TakeJournal(), "");
    RunScenarios();
    EXPECT_FALSE(IsZoomOpen());
    EXPECT_FALSE(m_Scene->GetShownContent());
    EXPECT_FALSE(m_Scene->IsVisibleFlagSet());
    EXPECT_FALSE(m_Scene->WasVisible());
    EXPECT_FALSE(desk->IsVisibleFlagSet());
}

TEST_F(ZoomScene, AZoomOpenedOverAZoomStacksAndComesBackWhenItCloses)
{
    auto desk = MakeContent("Desk", "CZoomContent");
    auto drawer = MakeContent("Drawer", "CZoomContent");
    OpenAndSettle(desk);
    Open(drawer);
    EXPECT_EQ(TakeJournal(), "OnShowNext OnShow");
    EXPECT_EQ(desk->GetParent(), m_NextNode);
    m_Scene->AfterShowNext();
    EXPECT_EQ(desk->GetParent(), m_PrevNode);
    EXPECT_FALSE(m_NextLayer->IsVisibleFlagSet());
    m_Scene->AfterShow();
    EXPECT_EQ(GetOpenZoomContent(), drawer);

    m_NextLayer->SetScale({0.5f, 0.5f});
    m_NextLayer->SetPosition({30.0f, 40.0f});
    m_Scene->Hide();
    EXPECT_EQ(TakeJournal(), "OnShowPrev OnHide");
    EXPECT_EQ(desk->GetParent(), m_NextNode);
    m_Scene->AfterShowPrev();
    m_Scene->AfterHide();
    EXPECT_EQ(m_Scene->GetShownContent(), desk);
    EXPECT_EQ(desk->GetParent(), m_ContentNode);
    EXPECT_EQ(m_ZoomLayer->GetScale(), vec2(0.5f, 0.5f));
    EXPECT_EQ(m_ZoomLayer->GetPosition(), vec2(30.0f, 40.0f));
    EXPECT_FALSE(m_NextLayer->IsVisibleFlagSet());
    EXPECT_FALSE(drawer->IsVisibleFlagSet());
    EXPECT_TRUE(IsZoomOpen());
}

TEST_F(ZoomScene, ClosingAPopUpGivesTheZoomBelowBackAndClosesItWhenItExpired)
{
    auto desk = MakeContent("Desk", "CZoomContent");
    auto letter = MakeContent("Letter", "CPopUpContent");
    OpenAndSettle(desk);
    OpenAndSettle(letter);
    Property(desk, "Expired Counter")->SetInt(0);
    m_Scene->Hide();
    EXPECT_EQ(TakeJournal(), "OnHidePopUp OnHideNextPopUp");
    m_Scene->AfterHide();
    // The expired zoom below closes at once.
    EXPECT_EQ(TakeJournal(), "OnHideLast OnHide");
    EXPECT_EQ(m_Scene->GetShownContent(), desk);
}

TEST_F(ZoomScene, ASecondPopUpClosesTheFirstInsteadOfOpening)
{
    auto letter = MakeContent("Letter", "CPopUpContent");
    auto photo = MakeContent("Photo", "CPopUpContent");
    OpenAndSettle(letter);
    Open(photo);
    EXPECT_EQ(TakeJournal(), "OnHideLast OnHidePopUp");
    EXPECT_EQ(m_Scene->GetShownContent(), letter);
    EXPECT_FALSE(photo->IsVisibleFlagSet());
}

TEST_F(ZoomScene, LeavingClosesOnlyPopUpsWhenAskedForPopUps)
{
    auto desk = MakeContent("Desk", "CZoomContent");
    EXPECT_FALSE(m_Scene->CloseOnLeave(false)) << "nothing shown";
    OpenAndSettle(desk);
    EXPECT_FALSE(m_Scene->CloseOnLeave(true));
    EXPECT_EQ(TakeJournal(), "");
    auto letter = MakeContent("Letter", "CPopUpContent");
    OpenAndSettle(letter);
    EXPECT_TRUE(m_Scene->CloseOnLeave(true));
    EXPECT_EQ(TakeJournal(), "OnHidePopUp OnHideNextPopUp");
    m_Scene->AfterHide();
    EXPECT_EQ(m_Scene->GetShownContent(), desk);
    EXPECT_TRUE(m_Scene->CloseOnLeave(false));
    EXPECT_EQ(TakeJournal(), "OnHideLast OnHide");
}

TEST_F(ZoomScene, ShowingAContentWithoutLeavingCloseAsksNoCloseButHideAllOnLeaveDoes)
{
    auto desk = MakeContent("Desk", "CZoomContent");
    OpenAndSettle(desk);
    float seconds = -1.0f;
    EXPECT_FALSE(m_Scene->ShouldCloseOnLeave(seconds));
    Property(m_Scene, "HideAllOnLeave")->SetBool(true);
    EXPECT_TRUE(m_Scene->IsBusy(seconds));
    EXPECT_EQ(seconds, 0.0f);
    m_Scene->FinishAnimations();
    EXPECT_EQ(TakeJournal(), "OnHideLast OnHide");
}

TEST_F(ZoomScene, AttachingTakesFreeContentsAndPopUpsOfThisSceneOnly)
{
    auto desk = Make<CZoomContent>("Desk", "CZoomContent", m_Location);
    auto inside = Make<CZoomContent>("Inside", "CZoomContent", m_ZoomLayer);
    auto letter = Make<CZoomContent>("Letter", "CPopUpContent", m_ZoomLayer);
    auto other = Make<CZoomScene>("Other", "CZoomScene");
    auto foreign = Make<CZoomContent>("Foreign", "CPopUpContent", other);
    ASSERT_TRUE(desk && inside && letter && other && foreign);
    m_Scene->AttachContent();
    EXPECT_EQ(desk->GetParent(), m_ContentNode);
    EXPECT_FALSE(desk->IsVisibleFlagSet());
    EXPECT_EQ(inside->GetParent(), m_ZoomLayer) << "a zoom already in a scene stays";
    EXPECT_EQ(letter->GetParent(), m_PopUpNode);
    EXPECT_EQ(foreign->GetParent(), other);
    EXPECT_EQ(TakeJournal(), "") << "attaching hides without events";

    m_Scene->DetachContent();
    EXPECT_EQ(desk->GetParent(), m_Location);
    EXPECT_EQ(letter->GetParent(), m_ZoomLayer);
}

// Two rooms' close-ups of one name both go to the content node (sibling
// names are unique, so the second takes a free name there) and go home
// under their own names again.
TEST_F(ZoomScene, AttachingTakesContentsThatShareANameAndDetachingGivesTheirNamesBack)
{
    auto hall = Make<CWidget>("Hall", "CWidget", m_Location);
    auto cellar = Make<CWidget>("Cellar", "CWidget", m_Location);
    auto first = Make<CZoomContent>("Desk", "CZoomContent", hall);
    auto second = Make<CZoomContent>("Desk", "CZoomContent", cellar);
    ASSERT_TRUE(first && second);
    m_Scene->AttachContent();
    EXPECT_EQ(first->GetParent(), m_ContentNode);
    EXPECT_EQ(second->GetParent(), m_ContentNode);
    EXPECT_FALSE(second->IsVisibleFlagSet());

    m_Scene->DetachContent();
    EXPECT_EQ(first->GetParent(), hall);
    EXPECT_EQ(second->GetParent(), cellar);
    EXPECT_EQ(first->GetName(), "Desk");
    EXPECT_EQ(second->GetName(), "Desk");
}

TEST_F(ZoomScene, ClicksWithAnItemInHandOrOtherButtonsAreSwallowed)
{
    AddAction(m_Scene, "OnClick", "Clicked");
    auto item = Make<CHierarchyObject>("Key", "CHierarchyObject");
    m_Inventory->m_Held = item;
    m_Scene->OnClick(CLICK_LEFT, {});
    m_Inventory->m_Held.reset();
    m_Scene->OnClick(CLICK_RIGHT, {});
    EXPECT_EQ(TakeJournal(), "");
    m_Scene->OnClick(CLICK_TOUCH, {});
    EXPECT_NE(TakeJournal(), "");
}

TEST_F(ZoomScene, TheListAnswersTheFirstVisibleSceneAndPassesOverDeadOnes)
{
    {
        auto gone = Make<CZoomScene>("Gone", "CZoomScene");
        gone->OnLoad();
        m_Map->RemoveObject(gone);
    }
    auto second = Make<CZoomScene>("Second", "CZoomScene");
    second->OnLoad();
    second->SetVisible(true);
    EXPECT_EQ(GetVisibleZoomScene(), second);
    EXPECT_FALSE(IsZoomOpen()) << "it shows nothing";
    m_Scene->SetVisible(true);
    EXPECT_EQ(GetVisibleZoomScene(), m_Scene);
}

struct SSavedOpenCase
{
    const char* what;
    std::vector<std::pair<const char*, const char*>> opened;
    const char* shown;
    // Shown once the shown content has closed; empty when the scene is idle then.
    const char* below;
};

class ZoomSceneSavedOpen : public ZoomScene, public ::testing::WithParamInterface<SSavedOpenCase>
{
};

// A map saved with a content open comes back with that content shown, so
// the scene closes it as before the save instead of staying over the
// location with nothing it can close.
TEST_P(ZoomSceneSavedOpen, ComesBackShowingTheContentAndClosesIt)
{
    const SSavedOpenCase& c = GetParam();
    for (const auto& [name, className] : c.opened)
        OpenAndSettle(MakeContent(name, className));
    const std::vector<uint8_t> saved = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
    ASSERT_FALSE(saved.empty());
    m_Map->Clear();

    std::shared_ptr<CHierarchy> map = Kelvo::Test::ReadMapForm(saved, Kelvo::Test::EMapForm::Compiled);
    auto scene = std::dynamic_pointer_cast<CZoomScene>(map->FindObjectByPath("Scene"));
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->GetShownContent()) << "the loaded scene shows a content";
    EXPECT_EQ(scene->GetShownContent()->GetName(), c.shown);
    EXPECT_TRUE(scene->IsVisibleFlagSet());
    scene->Hide();
    EXPECT_TRUE(scene->IsInTransition()) << "the shown content closes";
    scene->AfterHide();
    if (*c.below) {
        ASSERT_TRUE(scene->GetShownContent());
        EXPECT_EQ(scene->GetShownContent()->GetName(), c.below);
        EXPECT_TRUE(scene->IsVisibleFlagSet());
    } else {
        EXPECT_FALSE(scene->GetShownContent());
        EXPECT_FALSE(scene->IsVisibleFlagSet()) << "the closed scene hides";
    }
    map->Clear();
}

INSTANTIATE_TEST_SUITE_P(
    Open, ZoomSceneSavedOpen,
    ::testing::Values(SSavedOpenCase{"aZoom", {{"Desk", "CZoomContent"}}, "Desk", ""},
                      SSavedOpenCase{"aMiniZoom", {{"Drawer", "CMiniZoomContent"}}, "Drawer", ""},
                      SSavedOpenCase{"aPopUpOverAZoom",
                                     {{"Desk", "CZoomContent"}, {"Letter", "CPopUpContent"}},
                                     "Letter",
                                     "Desk"}),
    [](const ::testing::TestParamInfo<SSavedOpenCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace Kelvo
