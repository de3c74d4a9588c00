#include "game/map/MapActions.h"
#include "tests/game/map/TravelMapTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class MapActionsTest : public TravelMapFixture
{
protected:
    // Hall and Garden joined by a path with exits both ways, the player in Hall.
    void StartInTheHall()
    {
        for (const char* name : {"Hall", "Garden"}) {
            auto spot = AddLocation(name);
            Set(spot, "Normal Texture", std::string(name) + "_n.png");
            Set(spot, "Grey Texture", std::string(name) + "_g.png");
            Set(spot, "Locked Texture", std::string(name) + "_l.png");
        }
        Connect("Hall", "Garden");
        AddExit("Hall", "Garden");
        AddExit("Garden", "Hall");
        Start();
        m_Spots["Hall"]->OnEnterLocation();
    }
    static void SetTargets(const std::shared_ptr<CHierarchyObject>& action,
                           const std::vector<std::shared_ptr<CHierarchyObject>>& targets)
    {
        std::shared_ptr<IProperty> property = Property(action, "Targets");
        ASSERT_TRUE(property);
        for (size_t i = 0; i < targets.size(); ++i)
            property->InsertElementId(static_cast<int>(i), targets[i] ? targets[i]->GetGUID() : MESK_GUID{});
    }

    // Locks Garden and the path with the action, writes the map in the form,
    // reads it into a new map and checks what is locked there.
    void ExpectLocksSurvive(Kelvo::Test::EMapForm form)
    {
        StartInTheHall();
        auto lock = Make<CLockMapElementsAction>("Lock", "CLockMapElementsAction");
        SetTargets(lock, {m_Spots["Garden"], m_GameMap->GetConnectors().at(0)});
        ASSERT_TRUE(lock->Execute());
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, form);
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();

        std::shared_ptr<CHierarchy> read = Kelvo::Test::ReadMapForm(bytes, form);
        std::shared_ptr<IHierarchyObjectCollection> spots =
            read->FindObjectsByType(CGameMapLocation::GetStaticTypeInfo());
        std::shared_ptr<IHierarchyObjectCollection> paths =
            read->FindObjectsByType(CGameMapConnector::GetStaticTypeInfo());
        ASSERT_TRUE(spots && spots->GetCount() == 2 && paths && paths->GetCount() == 1);
        for (int i = 0; i < spots->GetCount(); ++i) {
            auto spot = std::dynamic_pointer_cast<CGameMapLocation>(spots->GetAt(i));
            EXPECT_EQ(spot->IsLocked(), spot->GetName() == "Garden") << spot->GetName();
        }
        EXPECT_TRUE(std::dynamic_pointer_cast<CGameMapConnector>(paths->GetAt(0))->IsLocked());
        read->Clear();
    }
};

TEST_F(MapActionsTest, TheControlActionTogglesShowsAndHidesByItsType)
{
    SetRef(m_GameMap, "Progress Controler", Make<CProgressControler>("Slide", "CProgressControler"));
    auto action = Make<CControlMapAction>("Control", "CControlMapAction");
    Start();
    EXPECT_TRUE(action->Execute());
    EXPECT_TRUE(m_GameMap->IsShown());
    EXPECT_FLOAT_EQ(m_GameMap->GetShowProgress(), 0.0f);
    EXPECT_TRUE(action->Execute());
    EXPECT_FALSE(m_GameMap->IsShown());

    Set(action, "Instant", "1");
    for (const auto& [type, shown] : {std::pair{"0", true}, {"0", true}, {"7", true}, {"1", false}, {"1", false}}) {
        Set(action, "Control Type", type);
        EXPECT_TRUE(action->Execute());
        EXPECT_EQ(m_GameMap->IsShown(), shown) << type;
        EXPECT_FLOAT_EQ(m_GameMap->GetShowProgress(), shown ? 1.0f : 0.0f) << type;
    }
}

TEST_F(MapActionsTest, TheControlActionKeepsTheMapItFoundFirst)
{
    auto action = Make<CControlMapAction>("Control", "CControlMapAction");
    Start();
    EXPECT_TRUE(action->Execute());
    auto pointer = Make<CGameMapPointer>("Pointer", "CGameMapPointer");
    SetRef(pointer, "Game Map", Make<CGameMap>("Other", "CGameMap"));
    EXPECT_TRUE(action->Execute());
    EXPECT_FALSE(m_GameMap->IsShown());
}

TEST_F(MapActionsTest, WithoutAGameMapTheControlActionDoesNothingAndSucceeds)
{
    AddLocation("Hall");
    auto action = std::dynamic_pointer_cast<CControlMapAction>(
        m_LocationMaps["Hall"]->CreateObjectEx("Control", "CControlMapAction", nullptr));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->Execute());
    EXPECT_FALSE(m_GameMap->IsShown());
}

TEST_F(MapActionsTest, LockingTheCurrentLocationShowsAtTheNextRefreshAndCutsItsPaths)
{
    StartInTheHall();
    ASSERT_TRUE(m_Spots["Garden"]->IsReachable());
    auto lock = Make<CLockMapElementsAction>("Lock", "CLockMapElementsAction");
    auto other = Make<CWidget>("Other", "CWidget");
    SetTargets(lock, {other, nullptr, m_Spots["Hall"]});
    EXPECT_TRUE(lock->Execute());
    EXPECT_TRUE(m_Spots["Hall"]->IsLocked());
    EXPECT_EQ(Describe("Hall"), "Hall:visited,reachable,revealed,Hall_n.png");

    auto refresh = Make<CRefreshMapAction>("Refresh", "CRefreshMapAction");
    EXPECT_TRUE(refresh->Execute());
    EXPECT_EQ(Describe("Hall"), "Hall:visited,reachable,revealed,Hall_n.png");
    SetRef(refresh, "Map", m_GameMap);
    EXPECT_TRUE(refresh->Execute());
    EXPECT_EQ(Describe("Hall"), "Hall:visited,reachable,revealed,Hall_l.png");
    EXPECT_EQ(Describe("Garden"), "Garden:revealed,Garden_l.png");

    Set(lock, "Lock", "0");
    EXPECT_TRUE(lock->Execute());
    EXPECT_TRUE(refresh->Execute());
    EXPECT_EQ(Describe("Garden"), "Garden:reachable,revealed,Garden_g.png");
}

TEST_F(MapActionsTest, LockingAPathCutsItAtTheNextRefresh)
{
    StartInTheHall();
    auto lock = Make<CLockMapElementsAction>("Lock", "CLockMapElementsAction");
    SetTargets(lock, {m_GameMap->GetConnectors().at(0)});
    EXPECT_TRUE(lock->Execute());
    EXPECT_TRUE(m_GameMap->GetConnectors().at(0)->IsLocked());
    EXPECT_TRUE(m_Spots["Garden"]->IsReachable());
    m_GameMap->RefreshMap();
    EXPECT_FALSE(m_Spots["Garden"]->IsReachable());
}

// The lock is the player's progress: a save must keep it.
TEST_F(MapActionsTest, LocksSurviveTheMapWrittenAndReadBackInSourceForm)
{
    ExpectLocksSurvive(Kelvo::Test::EMapForm::Source);
}

TEST_F(MapActionsTest, LocksSurviveTheMapWrittenAndReadBackInCompiledForm)
{
    ExpectLocksSurvive(Kelvo::Test::EMapForm::Compiled);
}

TEST_F(MapActionsTest, ForcingALocationMakesItCurrent)
{
    StartInTheHall();
    auto force = Make<CForceCurrentMapLocationAction>("Force", "CForceCurrentMapLocationAction");
    EXPECT_TRUE(force->Execute());
    EXPECT_EQ(m_GameMap->GetLastVisited(), m_Spots["Hall"]);
    SetRef(force, "Location", m_Spots["Garden"]);
    EXPECT_TRUE(force->Execute());
    EXPECT_EQ(m_GameMap->GetLastVisited(), m_Spots["Garden"]);
    EXPECT_EQ(Describe("Garden"), "Garden:visited,reachable,revealed,Garden_n.png");
}

TEST_F(MapActionsTest, MarkingVisitedTouchesLocationsOnlyAndRefreshesNothing)
{
    AddLocation("Hall");
    auto attic = AddLocation("Attic");
    Set(attic, "Normal Texture", "attic_n.png");
    Start();
    auto mark = Make<CMarkAsVisitedAction>("Mark", "CMarkAsVisitedAction");
    SetTargets(mark, {m_GameMap, nullptr, attic});
    EXPECT_TRUE(mark->Execute());
    EXPECT_EQ(Describe("Attic"), "Attic:visited,reachable,revealed,attic_n.png");
    EXPECT_TRUE(attic->IsVisibleFlagSet());
    EXPECT_EQ(Describe("Hall").find("visited"), std::string::npos);
    EXPECT_EQ(m_GameMap->GetLastVisited(), nullptr);
}

} // namespace
} // namespace Kelvo::test
