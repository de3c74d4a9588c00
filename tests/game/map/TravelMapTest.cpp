#include "core/base/WeakServiceSlot.h"
#include "game/map/GameMap.h"
#include "game/map/GameMapLocation.h"
#include "game/objects/HUD.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/objects/PassiveElement.h"
#include "widgets/LabelWithBackground.h"
#include "widgets/input/WidgetInputFactories.h"
#include "tests/game/map/TravelMapTestSupport.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/QueuedPointer.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Notes = std::vector<std::string>;

class TravelMapTest : public TravelMapFixture
{
protected:
    // A location with its four pictures named after it: "<name>_n.png" normal,
    // "_g" grey, "_l" locked, "_o" over.
    std::shared_ptr<CGameMapLocation> AddDressedLocation(const std::string& name)
    {
        auto spot = AddLocation(name);
        Set(spot, "Normal Texture", name + "_n.png");
        Set(spot, "Grey Texture", name + "_g.png");
        Set(spot, "Locked Texture", name + "_l.png");
        Set(spot, "Over Texture", name + "_o.png");
        return spot;
    }
    // Hall and Garden joined by a path, each map with an exit to the other.
    void MakeHallAndGarden()
    {
        AddDressedLocation("Hall");
        AddDressedLocation("Garden");
        Connect("Hall", "Garden");
        AddExit("Hall", "Garden");
        AddExit("Garden", "Hall");
    }
    std::shared_ptr<CHierarchySwitcher> MakeSwitcher(const std::string& name, const std::string& field,
                                                     const std::string& className = "CLocationSwitcher")
    {
        auto switcher = Make<CHierarchySwitcher>(name, className);
        SetRef(m_GameMap, field, switcher);
        return switcher;
    }
    static float OverAlpha(const CGameMapLocation& spot)
    {
        auto over = std::dynamic_pointer_cast<CRecordedDrawable>(spot.GetOverImage());
        return over ? over->m_Color.a : -1.0f;
    }
    static bool IsShownDrawable(const std::shared_ptr<IGfxImage2D>& image)
    {
        auto drawable = std::dynamic_pointer_cast<CRecordedDrawable>(image);
        return drawable && drawable->m_Visible;
    }
};

// ---- finding the map ----

TEST_F(TravelMapTest, APointerDecidesWhichMapIsFoundEvenWhenItNamesNone)
{
    EXPECT_EQ(FindGameMap(m_Map), m_GameMap);
    EXPECT_EQ(FindGameMap(nullptr), nullptr);
    auto pointer = Make<CGameMapPointer>("Pointer", "CGameMapPointer");
    EXPECT_EQ(FindGameMap(m_Map), nullptr);
    auto other = Make<CGameMap>("OtherMap", "CGameMap");
    SetRef(pointer, "Game Map", other);
    EXPECT_EQ(FindGameMap(m_Map), other);
    AddLocation("Hall");
    EXPECT_EQ(FindGameMap(m_LocationMaps["Hall"]), nullptr);
}

// ---- showing and hiding ----

TEST_F(TravelMapTest, WithoutAControllerTheMapSlidesAtOnceAndOnlyWhenItsStateChanges)
{
    AddJournalAction(m_GameMap, "Show End Action", "ShowEnd");
    AddJournalAction(m_GameMap, "Hide End Action", "HideEnd");
    Start();
    m_GameMap->Hide(false);
    EXPECT_EQ(TakeMapJournal(), Notes{});
    m_GameMap->Show(false);
    m_GameMap->Show(true);
    EXPECT_TRUE(m_GameMap->IsShown());
    EXPECT_FLOAT_EQ(m_GameMap->GetShowProgress(), 1.0f);
    m_GameMap->Hide(false);
    m_GameMap->Hide(true);
    EXPECT_FALSE(m_GameMap->IsShown());
    EXPECT_FLOAT_EQ(m_GameMap->GetShowProgress(), 0.0f);
    EXPECT_EQ(TakeMapJournal(), (Notes{"ShowEnd", "HideEnd"}));
}

TEST_F(TravelMapTest, AControllerThatTakesNoTimeEndsTheSlideWithinTheCall)
{
    AddJournalAction(m_GameMap, "Show End Action", "ShowEnd");
    SetRef(m_GameMap, "Progress Controler", Make<CProgressControler>("Switch", "CHierarchySwitchController"));
    Start();
    m_GameMap->Show(false);
    EXPECT_EQ(TakeMapJournal(), Notes{"ShowEnd"});
    EXPECT_FLOAT_EQ(m_GameMap->GetShowProgress(), 1.0f);
}

TEST_F(TravelMapTest, AControllerSlidesTheMapOverItsDurationAndActivationHidesItAgain)
{
    AddJournalAction(m_GameMap, "Show End Action", "ShowEnd");
    AddJournalAction(m_GameMap, "Hide End Action", "HideEnd");
    SetRef(m_GameMap, "Progress Controler", Make<CProgressControler>("Slide", "CProgressControler"));
    Start();
    m_GameMap->Show(false);
    EXPECT_TRUE(m_GameMap->IsShown());
    m_GameMap->Update(0.5f);
    EXPECT_FLOAT_EQ(m_GameMap->GetShowProgress(), 0.5f);
    EXPECT_EQ(TakeMapJournal(), Notes{});
    m_GameMap->Update(0.75f);
    EXPECT_FLOAT_EQ(m_GameMap->GetShowProgress(), 1.0f);
    EXPECT_EQ(TakeMapJournal(), Notes{"ShowEnd"});
    m_GameMap->Hide(false);
    EXPECT_FALSE(m_GameMap->IsShown());
    m_GameMap->Update(2.0f);
    EXPECT_FLOAT_EQ(m_GameMap->GetShowProgress(), 0.0f);
    EXPECT_EQ(TakeMapJournal(), Notes{"HideEnd"});

    m_GameMap->Show(true);
    m_Map->Deactivate();
    m_Map->Activate();
    EXPECT_FALSE(m_GameMap->IsShown());
    EXPECT_FLOAT_EQ(m_GameMap->GetShowProgress(), 0.0f);
}

TEST_F(TravelMapTest, TheControllerPosesItsTargetOrTheMapAndActivationHidesAtOnce)
{
    auto controller = Make<CTravelSlideController>("Slide", "CTravelSlideController");
    SetRef(m_GameMap, "Progress Controler", controller);
    Start();
    // "Hide On Enter" poses the map hidden on every activation.
    EXPECT_EQ(controller->m_Notes, Notes{"TravelMap 0"});
    m_GameMap->Show(false);
    m_GameMap->Update(0.25f);
    m_GameMap->Update(1.0f);
    m_GameMap->Update(1.0f);
    EXPECT_EQ(controller->m_Notes, (Notes{"TravelMap 0", "TravelMap 0.25", "TravelMap 1"}));

    auto panel = Make<CHierarchyObject>("Panel", "CHierarchyObject");
    SetRef(m_GameMap, "Progress target", panel);
    Set(m_GameMap, "Hide On Enter", "0");
    controller->m_Notes.clear();
    m_Map->Deactivate();
    m_Map->Activate();
    EXPECT_EQ(controller->m_Notes, Notes{});
    controller->m_Duration = 0.0f;
    m_GameMap->Show(false);
    EXPECT_EQ(controller->m_Notes, Notes{"Panel 1"});
}

// ---- revealing and reaching ----

TEST_F(TravelMapTest, EnteringALocationRevealsWhatItsMapHasAnExitTowards)
{
    MakeHallAndGarden();
    AddDressedLocation("Attic");
    Connect("Garden", "Attic");
    AddExit("Garden", "Attic");
    Start();
    EXPECT_FALSE(m_Spots["Hall"]->IsVisibleFlagSet());

    m_Spots["Hall"]->OnEnterLocation();
    EXPECT_EQ(m_GameMap->GetLastVisited(), m_Spots["Hall"]);
    EXPECT_TRUE(m_Spots["Hall"]->IsCurrent());
    EXPECT_EQ(Describe("Hall"), "Hall:visited,reachable,revealed,Hall_n.png");
    EXPECT_EQ(Describe("Garden"), "Garden:reachable,revealed,Garden_g.png");
    EXPECT_EQ(Describe("Attic"), "Attic:Attic_l.png");
    EXPECT_TRUE(m_Spots["Garden"]->IsVisibleFlagSet());
    EXPECT_FALSE(m_Spots["Attic"]->IsVisibleFlagSet());

    m_Spots["Garden"]->OnEnterLocation();
    EXPECT_FALSE(m_Spots["Hall"]->IsCurrent());
    EXPECT_TRUE(m_Spots["Garden"]->IsCurrent());
    EXPECT_EQ(Describe("Hall"), "Hall:visited,reachable,revealed,Hall_n.png");
    EXPECT_EQ(Describe("Attic"), "Attic:reachable,revealed,Attic_g.png");
}

TEST_F(TravelMapTest, EnteringALocationsMapMakesItsSpotCurrent)
{
    MakeHallAndGarden();
    Start();
    m_LocationMaps["Garden"]->Activate();
    EXPECT_EQ(m_GameMap->GetLastVisited(), m_Spots["Garden"]);
    EXPECT_EQ(Describe("Garden"), "Garden:visited,reachable,revealed,Garden_n.png");
    EXPECT_EQ(Describe("Hall"), "Hall:reachable,revealed,Hall_g.png");
    m_Map->Deactivate();
    m_Map->Activate();
    m_LocationMaps["Garden"]->Deactivate();
    m_LocationMaps["Hall"]->Activate();
    EXPECT_EQ(m_GameMap->GetLastVisited(), m_Spots["Hall"]);
    EXPECT_FALSE(m_Spots["Garden"]->IsCurrent());
}

TEST_F(TravelMapTest, APathLeadsOnlyWhereTheNearMapHasAWorkingExit)
{
    AddDressedLocation("Hall");
    AddDressedLocation("Garden");
    Connect("Hall", "Garden");
    AddExit("Garden", "Hall");
    Start();
    m_GameMap->SetElementsEnabled(true, m_Spots["Garden"], false);
    m_Spots["Hall"]->OnEnterLocation();
    m_GameMap->RefreshMap();
    // Both revealed, but Hall's map has no way to the garden.
    EXPECT_EQ(Describe("Garden"), "Garden:revealed,Garden_l.png");

    auto back = AddExit("Hall", "Garden");
    m_Spots["Hall"]->CollectSwitchers();
    back->Deactivate();
    m_GameMap->RefreshMap();
    EXPECT_EQ(Describe("Garden"), "Garden:revealed,Garden_l.png");
    back->Activate();
    m_GameMap->RefreshMap();
    EXPECT_EQ(Describe("Garden"), "Garden:reachable,revealed,Garden_g.png");
}

TEST_F(TravelMapTest, AOneWayPathNeverLeadsBack)
{
    AddDressedLocation("Hall");
    AddDressedLocation("Garden");
    Connect("Garden", "Hall", true);
    AddExit("Hall", "Garden");
    AddExit("Garden", "Hall");
    Start();
    m_GameMap->SetElementsEnabled(true, m_Spots["Garden"], false);
    m_Spots["Hall"]->OnEnterLocation();
    m_GameMap->RefreshMap();
    EXPECT_FALSE(m_Spots["Garden"]->IsReachable());
    m_Spots["Garden"]->OnEnterLocation();
    EXPECT_TRUE(m_Spots["Hall"]->IsReachable());
}

TEST_F(TravelMapTest, WithoutACurrentLocationReachabilityLeavesEveryFlag)
{
    MakeHallAndGarden();
    Start();
    m_Spots["Garden"]->SetReachable(true);
    m_GameMap->RefreshMap();
    EXPECT_TRUE(m_Spots["Garden"]->IsReachable());
    EXPECT_FALSE(m_Spots["Hall"]->IsReachable());
}

TEST_F(TravelMapTest, TravelMethodTwoIgnoresPathsAndDropsLockedLocations)
{
    AddDressedLocation("Hall");
    AddDressedLocation("Garden");
    AddDressedLocation("Attic");
    Set(m_GameMap, "Travel Method", "2");
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Attic"]->MarkVisited();
    m_GameMap->RefreshMap();
    EXPECT_TRUE(m_Spots["Attic"]->IsReachable());
    EXPECT_FALSE(m_Spots["Garden"]->IsReachable());
    m_Spots["Attic"]->SetLocked(true);
    m_GameMap->RefreshMap();
    EXPECT_EQ(Describe("Attic"), "Attic:visited,revealed,Attic_l.png");
    m_Spots["Attic"]->SetLocked(false);
    m_GameMap->RefreshMap();
    EXPECT_FALSE(m_Spots["Attic"]->IsReachable());
}

TEST_F(TravelMapTest, ALockedPathOrEndNeitherRevealsNorLeads)
{
    MakeHallAndGarden();
    Start();
    ASSERT_EQ(m_GameMap->GetConnectors().size(), 1u);
    m_GameMap->GetConnectors()[0]->SetLocked(true);
    m_Spots["Hall"]->OnEnterLocation();
    EXPECT_EQ(Describe("Garden"), "Garden:Garden_l.png");
    m_GameMap->GetConnectors()[0]->SetLocked(false);
    m_Spots["Garden"]->SetLocked(true);
    m_GameMap->RefreshMap();
    EXPECT_EQ(Describe("Garden"), "Garden:Garden_l.png");
    m_Spots["Garden"]->SetLocked(false);
    m_GameMap->RefreshMap();
    EXPECT_EQ(Describe("Garden"), "Garden:reachable,revealed,Garden_g.png");
}

// ---- looks ----

TEST_F(TravelMapTest, ALocationWithoutPicturesShowsItsTextureInEveryState)
{
    auto spot = AddLocation("Hall");
    AddLocation("Garden");
    Set(spot, "Texture Name", "hall.png");
    Set(spot, "Scale", "2:3");
    Start();
    EXPECT_FALSE(Property(spot, "First Load")->GetBoolValue());
    EXPECT_EQ(Property(spot, "Saved Scale")->GetText(), Property(spot, "Scale")->GetText());
    for (auto state : {&CGameMapLocation::Reveal, &CGameMapLocation::MarkVisited, &CGameMapLocation::Conceal}) {
        (spot.get()->*state)();
        EXPECT_EQ(spot->GetTextureName(), "hall.png");
    }
    spot->SetLocked(true);
    spot->UpdateLook();
    EXPECT_EQ(spot->GetTextureName(), "hall.png");
    // The first load is done once: a later load keeps the chosen pictures.
    Set(spot, "Texture Name", "other.png");
    spot->OnLoad();
    spot->SetLocked(false);
    spot->MarkVisited();
    EXPECT_EQ(spot->GetTextureName(), "hall.png");
}

TEST_F(TravelMapTest, ALockedLocationShowsItsLockedPictureEvenWhenVisited)
{
    MakeHallAndGarden();
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Hall"]->SetLocked(true);
    m_GameMap->RefreshMap();
    EXPECT_EQ(Describe("Hall"), "Hall:visited,reachable,revealed,Hall_l.png");
    // The walk starts from it, but no path leads out of a locked location.
    EXPECT_EQ(Describe("Garden"), "Garden:revealed,Garden_l.png");
}

TEST_F(TravelMapTest, EnteringALocationShowsItsLinkedWidgets)
{
    MakeHallAndGarden();
    auto sign = Make<CWidget>("Sign", "CWidget");
    sign->SetVisible(false);
    Property(m_Spots["Hall"], "Linked Widgets")->InsertElementId(0, sign->GetGUID());
    Start();
    m_Spots["Garden"]->OnEnterLocation();
    EXPECT_FALSE(sign->IsVisibleFlagSet());
    m_Spots["Hall"]->OnEnterLocation();
    EXPECT_TRUE(sign->IsVisibleFlagSet());
}

TEST_F(TravelMapTest, InAMapBeingEditedSpotsKeepTheirFirstLoadAndPathsDrawTheirLine)
{
    auto edited = CHierarchy::Create(true);
    auto map = std::dynamic_pointer_cast<CGameMap>(edited->CreateObjectEx("Travel", "CGameMap", nullptr));
    auto hall = std::dynamic_pointer_cast<CGameMapLocation>(edited->CreateObjectEx("Hall", "CGameMapLocation", map));
    auto garden = std::dynamic_pointer_cast<CGameMapLocation>(edited->CreateObjectEx("Garden", "CGameMapLocation", map));
    auto path = std::dynamic_pointer_cast<CGameMapConnector>(edited->CreateObjectEx("Path", "CGameMapConnector", map));
    ASSERT_TRUE(map && hall && garden && path);
    hall->SetPosition({10.0f, 20.0f});
    garden->SetPosition({30.0f, 40.0f});
    SetRef(path, "Start Location", hall);
    SetRef(path, "End Location", garden);
    for (const std::shared_ptr<CHierarchyObject>& object : std::vector<std::shared_ptr<CHierarchyObject>>{map, hall, garden, path})
        object->OnLoad();
    EXPECT_TRUE(Property(hall, "First Load")->GetBoolValue());
    EXPECT_TRUE(hall->IsVisibleFlagSet());
    EXPECT_TRUE(path->IsVisibleFlagSet());
    path->PrepareRender();
    EXPECT_EQ(m_TravelRenderer->m_DebugLines, Notes{"(30,40)-(10,20)"});

    // In play the path hides itself at its first load and draws no line.
    MakeHallAndGarden();
    Start();
    const std::shared_ptr<CGameMapConnector>& played = m_GameMap->GetConnectors().at(0);
    EXPECT_FALSE(played->IsVisibleFlagSet());
    EXPECT_FALSE(Property(played, "First Load")->GetBoolValue());
    m_TravelRenderer->m_DebugLines.clear();
    played->PrepareRender();
    EXPECT_EQ(m_TravelRenderer->m_DebugLines, Notes{});
    edited->Clear();
}

TEST_F(TravelMapTest, TheOverPictureAndTheMarkersDrawAboveTheSpotInThisOrder)
{
    auto spot = AddLocation("Hall");
    Set(spot, "Texture Name", "hall.png");
    Start();
    auto order = [](const std::shared_ptr<IGfxImage2D>& image) { return image ? image->GetRenderOrder() : -1; };
    spot->PrepareRender();
    const int32_t over = order(spot->GetOverImage());
    EXPECT_GT(over, spot->GetRenderIndex());
    EXPECT_EQ(order(spot->GetCurrentMarker()), over + 1);
    EXPECT_EQ(order(spot->GetActionMarker()), over + 2);
    // With a background the spot's own picture takes its place just before them.
    Set(spot, "Has Background", "1");
    spot->PrepareRender();
    ASSERT_NE(spot->GetImage(), nullptr);
    EXPECT_EQ(order(spot->GetImage()) + 1, order(spot->GetOverImage()));
    EXPECT_EQ(order(spot->GetActionMarker()), order(spot->GetOverImage()) + 2);
}

// ---- markers ----

TEST_F(TravelMapTest, MarkerSizesComeFromTheirPicturesElse20By20)
{
    m_Renderer->m_ImageSizes["here.png"] = {32.0f, 24.0f};
    Set(m_GameMap, "You Are Here Texture", "here.png");
    Set(m_GameMap, "Action Available Texture", "missing.png");
    Set(m_GameMap, "You Are Here Offset", "5:6");
    auto spot = AddLocation("Hall");
    Set(spot, "You Are Here Offset", "1:2");
    Start();
    EXPECT_EQ(m_GameMap->GetYouAreHereSize(), (vec2{32.0f, 24.0f}));
    EXPECT_EQ(m_GameMap->GetActionAvailableSize(), (vec2{20.0f, 20.0f}));
    auto here = std::dynamic_pointer_cast<CRecordedDrawable>(spot->GetCurrentMarker());
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->m_Image, "here.png");
    EXPECT_EQ(here->m_Scale, (vec2{32.0f, 24.0f}));
    auto action = std::dynamic_pointer_cast<CRecordedDrawable>(spot->GetActionMarker());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->m_Scale, (vec2{20.0f, 20.0f}));
}

TEST_F(TravelMapTest, TheCurrentMarkerShowsOnTheCurrentVisibleLocationOnly)
{
    MakeHallAndGarden();
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    EXPECT_TRUE(IsShownDrawable(m_Spots["Hall"]->GetCurrentMarker()));
    EXPECT_FALSE(IsShownDrawable(m_Spots["Garden"]->GetCurrentMarker()));
    m_Spots["Garden"]->OnEnterLocation();
    EXPECT_FALSE(IsShownDrawable(m_Spots["Hall"]->GetCurrentMarker()));
    EXPECT_TRUE(IsShownDrawable(m_Spots["Garden"]->GetCurrentMarker()));
    m_GameMap->SetElementsEnabled(false, m_Spots["Garden"], false);
    EXPECT_FALSE(IsShownDrawable(m_Spots["Garden"]->GetCurrentMarker()));
}

struct SExpertCase
{
    int32_t difficulty;
    bool markerShown;
};

class TravelMapExpertTest : public TravelMapTest, public ::testing::WithParamInterface<SExpertCase>
{
};

TEST_P(TravelMapExpertTest, ActionMarkersFollowTheHintSystemAndHideForExperts)
{
    m_Profiles->m_Profile->m_Difficulty = GetParam().difficulty;
    MakeHallAndGarden();
    m_Hints->m_Holding.insert(m_LocationMaps["Garden"].get());
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Garden"]->MarkVisited();
    m_Hints->m_IdleWhenAsked.clear();
    m_GameMap->RefreshMap();
    EXPECT_TRUE(m_Spots["Garden"]->HasActionsFound());
    EXPECT_FALSE(m_Spots["Hall"]->HasActionsFound());
    EXPECT_EQ(m_Spots["Garden"]->IsActionMarkerShown(), GetParam().markerShown);
    EXPECT_EQ(IsShownDrawable(m_Spots["Garden"]->GetActionMarker()), GetParam().markerShown);
    // The test clears the flag while it asks and sets it back.
    EXPECT_EQ(m_Hints->m_IdleWhenAsked, (std::vector<bool>{false, false}));
    EXPECT_TRUE(m_Hints->m_Idle);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TravelMapExpertTest,
                         ::testing::Values(SExpertCase{0, true}, SExpertCase{1, true}, SExpertCase{2, false},
                                           SExpertCase{3, false}));

TEST_F(TravelMapTest, ADifficultyChangeRefreshesEveryMarkerWhileTheMapIsActive)
{
    MakeHallAndGarden();
    AddDressedLocation("Attic");
    m_Hints->m_Holding.insert(m_LocationMaps["Attic"].get());
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Attic"]->MarkVisited();
    m_GameMap->RefreshMap();
    // Attic is visited but reachable by no path: the refresh passed it over.
    EXPECT_FALSE(m_Spots["Attic"]->IsReachable());
    EXPECT_TRUE(m_Spots["Attic"]->IsActionMarkerShown());
    m_Profiles->ChangeDifficulty(3);
    EXPECT_FALSE(m_Spots["Attic"]->IsActionMarkerShown());
    m_Profiles->ChangeDifficulty(1);
    EXPECT_TRUE(m_Spots["Attic"]->IsActionMarkerShown());
    m_Map->Deactivate();
    EXPECT_TRUE(m_Profiles->m_Observers.empty());
    m_Profiles->ChangeDifficulty(3);
    EXPECT_TRUE(m_Spots["Attic"]->IsActionMarkerShown());
}

TEST_F(TravelMapTest, WithoutAHintSystemNoLocationHasActions)
{
    MakeHallAndGarden();
    m_Hints->m_Holding.insert(m_LocationMaps["Garden"].get());
    SetMapHintSource({});
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Garden"]->MarkVisited();
    m_GameMap->RefreshMap();
    EXPECT_FALSE(m_Spots["Garden"]->HasActionsFound());
    EXPECT_TRUE(m_Hints->m_IdleWhenAsked.empty());
}

// ---- hover and touch ----

TEST_F(TravelMapTest, AZeroFadeTimeZoomsInOneFrameWithTheMapsCursor)
{
    MakeHallAndGarden();
    Set(m_GameMap, "Mouse Over Fade Time", "0");
    Set(m_GameMap, "Map Cursor Type", "4");
    Set(m_Spots["Garden"], "Context String", "Garden path");
    AddJournalAction(m_Spots["Garden"], "OnLocationZoomed", "Zoomed");
    AddJournalAction(m_Spots["Garden"], "OnLocationUnzoomed", "Unzoomed");
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Garden"]->MarkVisited();
    m_TravelCursor->m_Notes.clear();
    m_Spots["Garden"]->OnMouseEnter(nullptr, {});
    m_Spots["Garden"]->Update(0.001f);
    EXPECT_FLOAT_EQ(m_Spots["Garden"]->GetZoomProgress(), 1.0f);
    EXPECT_FLOAT_EQ(OverAlpha(*m_Spots["Garden"]), 1.0f);
    m_Spots["Garden"]->OnMouseLeave(nullptr, {});
    m_Spots["Garden"]->Update(0.001f);
    EXPECT_FLOAT_EQ(m_Spots["Garden"]->GetZoomProgress(), 0.0f);
    EXPECT_EQ(m_TravelCursor->m_Notes,
              (Notes{"cursor 6 id 4", "context Garden path", "cursor 6 ''", "context hidden"}));
    EXPECT_EQ(TakeMapJournal(), (Notes{"Zoomed", "Unzoomed"}));
}

TEST_F(TravelMapTest, TheZoomFollowsTheFadeTime)
{
    MakeHallAndGarden();
    Set(m_GameMap, "Mouse Over Fade Time", "2");
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Garden"]->MarkVisited();
    m_Spots["Garden"]->OnMouseEnter(nullptr, {});
    m_Spots["Garden"]->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Spots["Garden"]->GetZoomProgress(), 0.25f);
    EXPECT_FLOAT_EQ(OverAlpha(*m_Spots["Garden"]), 0.25f);
}

TEST_F(TravelMapTest, HoveringAnUnreachableVisitedSpotRaisesZoomedWithoutZoomOrCursor)
{
    AddDressedLocation("Hall");
    AddDressedLocation("Garden");
    AddJournalAction(m_Spots["Garden"], "OnLocationZoomed", "Zoomed");
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Garden"]->MarkVisited();
    m_GameMap->RefreshMap();
    ASSERT_FALSE(m_Spots["Garden"]->IsReachable());
    m_TravelCursor->m_Notes.clear();
    m_Spots["Garden"]->OnMouseEnter(nullptr, {});
    m_Spots["Garden"]->Update(1.0f);
    EXPECT_FLOAT_EQ(m_Spots["Garden"]->GetZoomProgress(), 0.0f);
    EXPECT_EQ(TakeMapJournal(), Notes{"Zoomed"});
    for (const std::string& note : m_TravelCursor->m_Notes)
        EXPECT_EQ(note.rfind("cursor", 0), std::string::npos) << note;
    // A spot not yet visited does not answer the pointer at all.
    m_Spots["Garden"]->SetVisited(false);
    m_Spots["Garden"]->OnMouseEnter(nullptr, {});
    EXPECT_EQ(TakeMapJournal(), Notes{});
}

TEST_F(TravelMapTest, AFirstTapPreviewsASecondTravelsAndATouchElsewhereCancels)
{
    MakeHallAndGarden();
    Set(m_GameMap, "Map Click Action Type", "2");
    auto main = MakeSwitcher("Main", "Main Switcher Reference");
    AddJournalAction(m_Spots["Garden"], "OnLocationZoomed", "Zoomed");
    AddJournalAction(m_Spots["Garden"], "OnLocationUnzoomed", "Unzoomed");
    AddJournalAction(m_Spots["Garden"], "OnLocationClickedEx", "ClickedEx");
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Garden"]->MarkVisited();

    GestureKindSet kinds;
    m_Spots["Garden"]->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds.count(GESTURE_FIRST_TOUCH), 1u);
    m_Spots["Garden"]->OnClick(CLICK_TOUCH, {});
    EXPECT_EQ(TakeMapJournal(), Notes{"Zoomed"});
    EXPECT_FALSE(main->IsSwitchActive());
    // A first touch on the spot itself keeps the preview; one elsewhere ends it.
    SGestureEventInfo touch;
    touch.kind = GESTURE_FIRST_TOUCH;
    m_GameMap->OnGesture(m_Spots["Garden"], &touch);
    EXPECT_FALSE(m_Spots["Garden"]->IsAwaitingFirstTap());
    m_GameMap->OnGesture(m_Spots["Hall"], &touch);
    EXPECT_TRUE(m_Spots["Garden"]->IsAwaitingFirstTap());
    EXPECT_EQ(TakeMapJournal(), Notes{"Unzoomed"});

    m_Spots["Garden"]->OnClick(CLICK_TOUCH, {});
    m_Spots["Garden"]->OnClick(CLICK_TOUCH, {});
    EXPECT_EQ(TakeMapJournal(), (Notes{"Zoomed", "Unzoomed", "ClickedEx"}));
    EXPECT_TRUE(main->IsSwitchActive());
    EXPECT_EQ(main->GetTargetReference(), m_Entries["Garden"]);
    EXPECT_TRUE(m_Spots["Garden"]->IsAwaitingFirstTap());
}

// ---- the HUD's cursor-context text over the map ----

// The real input service with its queue, and a HUD whose context label is
// 100 x 20, in the travel map's map.
class TravelMapHoverTest : public TravelMapTest
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        TravelMapTest::SetUp();
        m_PlayInput = InstallQueuedInput(m_PlaySource);
        ASSERT_TRUE(m_PlayInput);
        m_Hud = Make<CHUD>("HUD", "CHUD");
        m_Label = Make<CLabelWithBackground>("Context", "CLabelWithBackground", m_Hud);
        ASSERT_TRUE(m_Hud && m_Label);
        m_Label->SetVerticalAlign(VALIGN_TOP);
        m_Label->SetWidth(100.0f);
        m_Label->SetHeight(20.0f);
        SetRef(m_Hud, "Cursor context label", m_Label);
        m_Hud->OnLoad();
    }
    void TearDown() override
    {
        m_Map->Deactivate();
        TravelMapTest::TearDown();
        WeakServiceSlot<CHUD>().reset();
        m_PlayInput->SetLowLevelInputSource(nullptr);
    }
    // The move through the queue, then a frame: the queued input and the map's update.
    void MoveTo(const vec2& at)
    {
        CQueuedPointer(m_PlayInput, [this] {
            m_PlayInput->ProcessInput(m_Map);
            m_Map->Update(1.0f / 60.0f);
        }).Move(at);
    }

    std::shared_ptr<IInput> m_PlayInput;
    std::shared_ptr<FakeSource> m_PlaySource = std::make_shared<FakeSource>();
    std::shared_ptr<CHUD> m_Hud;
    std::shared_ptr<CLabelWithBackground> m_Label;
};

TEST_F(TravelMapHoverTest, ALocationsContextTextStandsBesideTheLocationAndLeavingForgetsIt)
{
    MakeHallAndGarden();
    Set(m_GameMap, "Mouse Over Fade Time", "0");
    Set(m_Spots["Garden"], "Context String", "GARDEN");
    m_Spots["Garden"]->SetPosition({300.0f, 300.0f});
    m_Spots["Garden"]->SetWidth(80.0f);
    m_Spots["Garden"]->SetHeight(40.0f);
    // A scene element beside the map whose text has no owner.
    auto door = Make<CPassiveElement>("Door", "CPassiveElement");
    ASSERT_TRUE(door);
    Set(door, "Cursor Context", "DOOR");
    door->SetPosition({600.0f, 100.0f});
    door->SetWidth(100.0f);
    door->SetHeight(100.0f);
    Start();
    m_GameMap->Show(true);
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Garden"]->MarkVisited();
    ASSERT_TRUE(m_Spots["Garden"]->IsReachable());

    // Two places inside the location, wherever its pivot puts it.
    const std::shared_ptr<CGameMapLocation>& garden = m_Spots["Garden"];
    const vec2 middle = garden->LocalToGlobal({garden->GetWidth() * 0.5f, garden->GetHeight() * 0.5f}, true);
    MoveTo(middle);
    ASSERT_TRUE(m_Hud->IsCursorContextShown()) << "the pointer is over the garden";
    EXPECT_EQ(m_Label->GetText(), "GARDEN");
    EXPECT_EQ(m_Hud->GetCursorContextOwner(), garden);
    // Beside the location: the pointer's place does not count.
    const vec2 beside = m_Label->GetGlobalPosition();
    EXPECT_NE(beside, (middle - vec2{100.0f, 20.0f}));
    MoveTo(middle + vec2{10.0f, 5.0f});
    EXPECT_EQ(m_Label->GetGlobalPosition(), beside);

    MoveTo({500.0f, 500.0f});
    EXPECT_FALSE(m_Hud->IsCursorContextShown());
    EXPECT_FALSE(m_Hud->GetCursorContextOwner()) << "leaving forgets the owner";
    // The next text without an owner of its own stands beside the pointer.
    MoveTo({650.0f, 150.0f});
    ASSERT_TRUE(m_Hud->IsCursorContextShown()) << "the pointer is over the door";
    EXPECT_EQ(m_Label->GetText(), "DOOR");
    // It follows the pointer.
    const vec2 atPointer = m_Label->GetGlobalPosition();
    MoveTo({660.0f, 155.0f});
    EXPECT_EQ(m_Label->GetGlobalPosition(), (atPointer + vec2{10.0f, 5.0f}));
}

// ---- clicks ----

struct SClickCase
{
    int32_t travelMethod;
    int32_t clickAction;
    Notes lists;
    bool travels;
    bool choosesTarget;
};

class TravelMapClickTest : public TravelMapTest, public ::testing::WithParamInterface<SClickCase>
{
};

TEST_P(TravelMapClickTest, AClickOnAReachableVisitedSpotDoesWhatTheMapSays)
{
    const SClickCase& test = GetParam();
    MakeHallAndGarden();
    Set(m_GameMap, "Travel Method", std::to_string(test.travelMethod));
    Set(m_GameMap, "Map Click Action Type", std::to_string(test.clickAction));
    auto main = MakeSwitcher("Main", "Main Switcher Reference");
    auto chooser = MakeSwitcher("Chooser", "Travel Switcher Reference");
    auto button = Make<CWidget>("Go", "CWidget");
    button->SetVisible(false);
    SetRef(m_GameMap, "Travel Button Reference", button);
    AddJournalAction(m_Spots["Garden"], "OnLocationClickedEx", "ClickedEx");
    AddJournalAction(m_Spots["Garden"], "OnLocationClicked", "Clicked");
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Garden"]->MarkVisited();

    m_Spots["Garden"]->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeMapJournal(), test.lists);
    EXPECT_EQ(main->IsSwitchActive(), test.travels);
    EXPECT_EQ(main->GetTargetReference(), test.travels ? m_Entries["Garden"] : nullptr);
    EXPECT_EQ(chooser->GetTargetReference(), test.choosesTarget ? m_Entries["Garden"] : nullptr);
    EXPECT_FALSE(chooser->IsSwitchActive());
    EXPECT_EQ(button->IsVisibleFlagSet(), test.choosesTarget);
}

INSTANTIATE_TEST_SUITE_P(
    ClickActions, TravelMapClickTest,
    ::testing::Values(SClickCase{0, 1, {"ClickedEx", "Clicked"}, false, false},
                      SClickCase{0, 2, {"ClickedEx"}, false, false}, SClickCase{0, 3, {"ClickedEx"}, false, false},
                      SClickCase{1, 0, {"ClickedEx"}, false, false}, SClickCase{1, 1, {"ClickedEx", "Clicked"}, false, false},
                      SClickCase{1, 2, {"ClickedEx"}, true, false}, SClickCase{1, 3, {"ClickedEx"}, false, true},
                      SClickCase{2, 2, {"ClickedEx"}, true, false}));

TEST_F(TravelMapTest, OnlyReachableVisitedSpotsAndLocationSwitchersTakeClicks)
{
    MakeHallAndGarden();
    AddDressedLocation("Attic");
    Set(m_GameMap, "Map Click Action Type", "2");
    auto main = MakeSwitcher("Main", "Main Switcher Reference", "CHierarchySwitcher");
    AddJournalAction(m_Spots["Garden"], "OnLocationClickedEx", "ClickedEx");
    AddJournalAction(m_Spots["Attic"], "OnLocationClickedEx", "AtticClickedEx");
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Attic"]->OnClick(CLICK_LEFT, {});
    m_Spots["Garden"]->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeMapJournal(), Notes{});
    m_Spots["Garden"]->MarkVisited();
    m_Spots["Garden"]->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeMapJournal(), Notes{"ClickedEx"});
    EXPECT_EQ(main->GetTargetReference(), nullptr);
    EXPECT_FALSE(main->IsSwitchActive());
}

// ---- elements ----

TEST_F(TravelMapTest, EnablingElementsRevealsLocationsAndShowsPaths)
{
    MakeHallAndGarden();
    Start();
    const std::shared_ptr<CGameMapConnector>& path = m_GameMap->GetConnectors().at(0);
    EXPECT_FALSE(path->IsVisibleFlagSet());
    m_GameMap->SetElementsEnabled(true, path, false);
    EXPECT_TRUE(path->IsVisibleFlagSet());
    Set(m_GameMap, "Auto Show Connections", "0");
    m_GameMap->SetElementsEnabled(true, path, false);
    EXPECT_FALSE(path->IsVisibleFlagSet());

    m_GameMap->SetElementsEnabled(true, m_Spots["Garden"], false);
    EXPECT_EQ(Describe("Garden"), "Garden:revealed,Garden_l.png");
    EXPECT_TRUE(m_Spots["Garden"]->IsVisibleFlagSet());
    m_GameMap->SetElementsEnabled(false, m_Spots["Garden"], true);
    EXPECT_EQ(Describe("Garden"), "Garden:visited,reachable,revealed,Garden_n.png");
    m_GameMap->SetElementsEnabled(false, m_Spots["Garden"], false);
    EXPECT_EQ(Describe("Garden"), "Garden:visited,Garden_l.png");
    EXPECT_FALSE(m_Spots["Garden"]->IsVisibleFlagSet());

    // Any other object stands for the locations below it.
    m_GameMap->SetElementsEnabled(true, m_GameMap, true);
    EXPECT_EQ(Describe("Hall"), "Hall:visited,reachable,revealed,Hall_n.png");
    EXPECT_EQ(Describe("Garden"), "Garden:visited,reachable,revealed,Garden_n.png");
    m_GameMap->SetElementsEnabled(true, nullptr, true);
}

TEST_F(TravelMapTest, TheListsOfLocationsConnectorsAndLabelsFollowTheTree)
{
    auto hall = AddLocation("Hall");
    auto region = Make<CHierarchyObject>("Region", "CHierarchyObject", m_GameMap);
    auto garden = Make<CGameMapLocation>("Garden", "CGameMapLocation", region);
    auto label = Make<CLabel>("Name", "CLabel", garden);
    std::vector<std::shared_ptr<CGameMapLocation>> locations;
    CGameMap::CollectLocations(m_GameMap, locations);
    CGameMap::CollectLocations(garden, locations);
    EXPECT_EQ(locations, (std::vector<std::shared_ptr<CGameMapLocation>>{hall, garden, garden}));
    std::vector<std::shared_ptr<CLabel>> labels;
    CGameMap::CollectLabels(m_GameMap, labels);
    EXPECT_EQ(labels, std::vector<std::shared_ptr<CLabel>>{label});
    Start();
    EXPECT_EQ(m_GameMap->GetLocations(), (std::vector<std::shared_ptr<CGameMapLocation>>{hall, garden}));
}

TEST_F(TravelMapTest, ClearingTheMapReleasesTheLocations)
{
    MakeHallAndGarden();
    Start();
    std::weak_ptr<CGameMapLocation> hall = m_Spots["Hall"];
    std::weak_ptr<CGameMap> map = m_GameMap;
    m_Spots.clear();
    m_GameMap.reset();
    m_Map->Deactivate();
    m_Map->Clear();
    EXPECT_TRUE(hall.expired());
    EXPECT_TRUE(map.expired());
}

// ---- hints ----

TEST_F(TravelMapTest, AHiddenMapOffersItselfAsAHintAndPointsAtItsButton)
{
    auto button = Make<CWidget>("ShowMap", "CWidget");
    Start();
    EXPECT_TRUE(m_GameMap->HasMapHint());
    CTravelHintContext context;
    m_GameMap->ShowMapHint(&context);
    m_GameMap->ShowMapHint(nullptr);
    EXPECT_TRUE(context.m_Targets.empty());
    SetRef(m_GameMap, "Show Map button", button);
    m_GameMap->ShowMapHint(&context);
    EXPECT_EQ(context.m_Targets, std::vector<std::shared_ptr<CHierarchyObject>>{button});

    m_Hints->m_Idle = false;
    EXPECT_FALSE(m_GameMap->HasMapHint());
    m_Hints->m_Idle = true;
    Set(m_GameMap, "Use Hints", "0");
    EXPECT_FALSE(m_GameMap->HasMapHint());
    m_GameMap->ShowMapHint(&context);
    EXPECT_EQ(context.m_Targets.size(), 1u);
    m_GameMap->RunMapHint();
    EXPECT_FALSE(m_GameMap->IsShown());
    Set(m_GameMap, "Use Hints", "1");
    m_GameMap->RunMapHint();
    EXPECT_TRUE(m_GameMap->IsShown());
}

TEST_F(TravelMapTest, AShownMapHintsAtVisitedLocationsOfOtherMapsThatHoldActions)
{
    MakeHallAndGarden();
    AddDressedLocation("Here");
    // "Here" stands for the travel map's own map.
    m_Project->m_Maps["Here"] = m_Map;
    m_Hints->m_Holding.insert(m_Map.get());
    Set(m_GameMap, "Travel Method", "2");
    Set(m_GameMap, "Map Click Action Type", "3");
    auto main = MakeSwitcher("Main", "Main Switcher Reference");
    AddJournalAction(m_GameMap, "Map Hint Action", "HintAction");
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Here"]->MarkVisited();
    m_Spots["Garden"]->MarkVisited();
    m_GameMap->Show(true);
    EXPECT_TRUE(m_Spots["Here"]->HasActionsFound());
    EXPECT_FALSE(m_GameMap->HasMapHint());
    m_GameMap->ShowMapHint(nullptr);
    m_GameMap->RunMapHint();
    EXPECT_EQ(TakeMapJournal(), Notes{});
    EXPECT_FALSE(main->IsSwitchActive());

    m_Hints->m_Holding.insert(m_LocationMaps["Garden"].get());
    m_GameMap->RefreshMap();
    EXPECT_TRUE(m_GameMap->HasMapHint());
    m_GameMap->ShowMapHint(nullptr);
    EXPECT_EQ(TakeMapJournal(), Notes{"HintAction"});
    m_GameMap->RunMapHint();
    EXPECT_TRUE(main->IsSwitchActive());
    EXPECT_EQ(main->GetTargetReference(), m_Entries["Garden"]);
}

TEST_F(TravelMapTest, TheMapHintTravelsOnlyWithoutPathsAndWithATravellingClick)
{
    MakeHallAndGarden();
    m_Hints->m_Holding.insert(m_LocationMaps["Garden"].get());
    Set(m_GameMap, "Map Click Action Type", "2");
    auto main = MakeSwitcher("Main", "Main Switcher Reference");
    Start();
    m_Spots["Hall"]->OnEnterLocation();
    m_Spots["Garden"]->MarkVisited();
    m_GameMap->Show(true);
    m_GameMap->RunMapHint();
    EXPECT_FALSE(main->IsSwitchActive());
    Set(m_GameMap, "Travel Method", "2");
    Set(m_GameMap, "Map Click Action Type", "1");
    m_GameMap->RunMapHint();
    EXPECT_FALSE(main->IsSwitchActive());
    Set(m_GameMap, "Map Click Action Type", "2");
    m_GameMap->RunMapHint();
    EXPECT_TRUE(main->IsSwitchActive());
}

} // namespace
} // namespace Kelvo::test
