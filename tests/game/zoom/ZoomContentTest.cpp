#include "game/zoom/ZoomContent.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/project/interface/IHUDSceneHolder.h"
#include "game/zoom/ZoomScenes.h"
#include "tests/game/zoom/CloseUpTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo {

// A project whose HUD map the test sets.
class CCloseUpHUDProject : public CHierarchyObject, public IHUDSceneHolder
{
    KELVO_DECLARE_CLASS(CCloseUpHUDProject, CHierarchyObject)

public:
    std::shared_ptr<IHierarchy> GetHUDScene() override { return m_HUDMap.lock(); }

    std::weak_ptr<IHierarchy> m_HUDMap;
};

KELVO_REGISTER_CLASS(CCloseUpHUDProject, 0)

bool CCloseUpHUDProject::DeclareClass(CClassDeclaration<CCloseUpHUDProject>&)
{
    return true;
}

namespace {

class ZoomContent : public test::CloseUpTest
{
protected:
    void ShowFrom(const std::shared_ptr<CZoomContent>& content, const std::shared_ptr<CWidget>& opener)
    {
        SEventCallInfo call;
        call.m_Sender = opener;
        content->Show(call);
    }
    void Settle()
    {
        m_Scene->AfterShow();
        TakeJournal();
    }
};

TEST_F(ZoomContent, TheExpiryCounterClosesAtZeroOnceAndThenRefusesToOpen)
{
    auto desk = MakeContent("Desk", "CZoomContent");
    AddAction(desk, "OnExpired", "Expired");
    Property(desk, "Expired Counter")->SetInt(2);
    desk->Show(SEventCallInfo{});
    Settle();
    desk->DecExpiredCounter();
    EXPECT_EQ(desk->GetExpiredCounter(), 1);
    EXPECT_EQ(TakeJournal(), "");
    desk->DecExpiredCounter();
    EXPECT_EQ(desk->GetExpiredCounter(), 0);
    EXPECT_EQ(TakeJournal(), "OnHideLast OnHide Expired");
    m_Scene->AfterHide();
    TakeJournal();
    desk->DecExpiredCounter();
    EXPECT_EQ(desk->GetExpiredCounter(), 0);
    EXPECT_EQ(TakeJournal(), "");
    desk->Show(SEventCallInfo{});
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_FALSE(m_Scene->GetShownContent());
}

TEST_F(ZoomContent, TheLastCountProbeFiresExpiryWithoutCounting)
{
    auto desk = MakeContent("Desk", "CZoomContent");
    AddAction(desk, "OnExpired", "Expired");
    for (int counter : {-1, 2, 1}) {
        Property(desk, "Expired Counter")->SetInt(counter);
        desk->FireExpiredIfLast();
        EXPECT_EQ(desk->GetExpiredCounter(), counter);
    }
    EXPECT_EQ(TakeJournal(), "Expired");
}

TEST_F(ZoomContent, TheFirstOpeningFiresOnShowThenOnFirstShowAndLaterOnesOnlyOnShow)
{
    auto desk = MakeContent("Desk", "CZoomContent");
    AddAction(desk, "OnShow", "Shown");
    AddAction(desk, "OnFirstShow", "FirstShown");
    AddAction(desk, "OnHiding", "Hiding");
    AddAction(desk, "OnHide", "Hidden");
    EXPECT_FALSE(desk->IsShown());
    desk->Show(SEventCallInfo{});
    EXPECT_EQ(TakeJournal(), "OnShowFirst OnShow Shown FirstShown");
    EXPECT_TRUE(desk->IsShown());
    m_Scene->AfterShow();
    desk->Hide();
    m_Scene->AfterHide();
    EXPECT_EQ(TakeJournal(), "Hiding OnHideLast OnHide Hidden");
    desk->Show(SEventCallInfo{});
    EXPECT_EQ(TakeJournal(), "OnShowFirst OnShow Shown");
}

TEST_F(ZoomContent, TheOpeningStartsAtTheOpenerOrTheMiddleOfTheScreen)
{
    auto desk = MakeContent("Desk", "CZoomContent");
    auto opener = MakeSwitcher("Opener", "CZoomSwitcher", desk);
    ShowFrom(desk, opener);
    EXPECT_EQ(desk->GetOpenParams().StartPosition, vec2(100.0f, 200.0f));
    EXPECT_TRUE(desk->GetOpenParams().StartSet);
    EXPECT_EQ(desk->GetOpenParams().Opener.lock(), opener);
    m_Scene->AfterShow();
    desk->Hide();
    m_Scene->AfterHide();

    Property(desk, "Position Offset")->SetVec2({5.0f, 6.0f});
    desk->Show(SEventCallInfo{});
    EXPECT_EQ(desk->GetOpenParams().StartPosition, vec2(512.0f, 384.0f));
    EXPECT_FALSE(desk->GetOpenParams().Opener.lock());
}

TEST_F(ZoomContent, AContentOutsideEverySceneIsNeverShown)
{
    auto loose = Make<CZoomContent>("Loose", "CZoomContent", m_Location);
    ASSERT_TRUE(loose);
    loose->SetVisible(false);
    loose->Show(SEventCallInfo{});
    EXPECT_FALSE(loose->IsVisibleFlagSet());
    EXPECT_TRUE(loose->GetOpenParams().StartSet) << "the record is still reset";
    EXPECT_FALSE(loose->IsShown());
}

TEST_F(ZoomContent, AttachingPlacesByKindAndDetachingReturnsToTheFormerParent)
{
    Property(m_Scene, "Allow Custom Size Zooms")->SetBool(true);
    auto desk = MakeContent("Desk", "CZoomContent");
    EXPECT_EQ(desk->GetParent(), m_ContentNode);
    EXPECT_EQ(desk->GetPosition(), vec2(120.0f, 90.0f));
    EXPECT_EQ(desk->GetContentNode(), m_Location);

    auto letter = Make<CZoomContent>("Letter", "CPopUpContent", m_Location);
    letter->SetPosition({70.0f, 80.0f});
    letter->AttachToZoomNode(m_Scene);
    EXPECT_EQ(letter->GetParent(), m_PopUpNode);
    EXPECT_EQ(letter->GetPosition(), vec2(0.0f, 0.0f));

    desk->DetachFromZoomNode();
    EXPECT_EQ(desk->GetParent(), m_Location);
    EXPECT_FALSE(desk->GetContentNode());
    auto shelf = Make<CWidget>("Shelf", "CWidget", m_Location);
    desk->SetParent(shelf, false);
    desk->AttachToZoomNode(m_Scene);
    desk->DetachFromZoomNode();
    EXPECT_EQ(desk->GetParent(), shelf) << "the parent is remembered anew";
}

TEST_F(ZoomContent, AssumedShownAContentsObjectsCountAsVisibleAndTakingInput)
{
    auto desk = MakeContent("Desk", "CZoomContent");
    auto drawer = Make<CWidget>("Drawer", "CWidget", desk);
    EXPECT_FALSE(drawer->IsVisibleInTree());
    desk->SetAssumeShown(true);
    EXPECT_TRUE(desk->IsAssumeShown());
    EXPECT_TRUE(drawer->IsVisibleInTree());
    EXPECT_TRUE(desk->IsInputEnabled());
    EXPECT_TRUE(desk->BlocksInput());
    EXPECT_TRUE(desk->IsActive());
    desk->SetAssumeShown(false);
    EXPECT_FALSE(drawer->IsVisibleInTree());
    EXPECT_FALSE(desk->IsActive());
}

TEST_F(ZoomContent, TheCloseButtonIsLookedForByKind)
{
    auto frame = Make<CWidget>("Frame", "CWidget", m_Scene);
    auto frameClose = Make<CHierarchyObject2D>("FrameClose", "CButton", frame);
    Aim(m_Scene, "Frame", frame);
    auto miniClose = Make<CHierarchyObject2D>("MiniClose", "CButton", m_MiniLayer);
    auto desk = MakeContent("Desk", "CZoomContent");
    auto drawer = MakeContent("Drawer", "CMiniZoomContent");
    auto letter = MakeContent("Letter", "CPopUpContent");
    auto letterClose = Make<CHierarchyObject2D>("LetterClose", "CButton", letter);
    EXPECT_FALSE(desk->GetCloseButton()) << "no visible scene";
    EXPECT_EQ(letter->GetCloseButton(), letterClose);
    desk->Show(SEventCallInfo{});
    EXPECT_EQ(desk->GetCloseButton(), frameClose);
    EXPECT_EQ(drawer->GetCloseButton(), miniClose);
    EXPECT_FALSE(CZoomContent::FindCloseButtonIn(nullptr));
}

TEST_F(ZoomContent, ASharedContentOpensInTheHUDMapsScene)
{
    auto shared = Make<CZoomContent>("Shared", "CZoomContent", m_Location);
    Property(shared, "Shared")->SetBool(true);
    shared->SetVisible(false);
    // Without a project there is no HUD map: nothing opens.
    shared->Show(SEventCallInfo{});
    EXPECT_FALSE(shared->IsShown());
    EXPECT_EQ(shared->GetParent(), m_Location);

    std::shared_ptr<CHierarchy> hudMap = CHierarchy::Create(false);
    auto hudScene = std::dynamic_pointer_cast<CZoomScene>(hudMap->CreateObjectEx("HUDScene", "CZoomScene", nullptr));
    auto hudNode = hudMap->CreateObjectEx("Contents", "CWidget", hudScene);
    ASSERT_TRUE(hudScene && hudNode);
    Aim(hudScene, "Content Node", hudNode);
    auto project = std::make_shared<CCloseUpHUDProject>();
    project->m_HUDMap = hudMap;
    m_Map->SetProject(project);
    shared->Show(SEventCallInfo{});
    EXPECT_TRUE(shared->IsShown());
    EXPECT_EQ(hudScene->GetShownContent(), shared);
    EXPECT_EQ(shared->GetContentNode(), m_Location) << "its place in the location is remembered";
    m_Map->SetProject(nullptr);
    hudMap->Clear();
}

} // namespace
} // namespace Kelvo
