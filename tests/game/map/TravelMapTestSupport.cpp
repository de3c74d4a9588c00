#include "tests/game/map/TravelMapTestSupport.h"

#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/objects/HierarchySwitcher.h"
#include "tests/support/StandInClass.h"

#include <algorithm>
#include <cstdio>

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CTravelProject, 0)

bool CTravelProject::DeclareClass(CClassDeclaration<CTravelProject>&)
{
    return true;
}

std::shared_ptr<IHierarchy> CTravelProject::GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node)
{
    auto it = node ? m_Maps.find(node->GetName()) : m_Maps.end();
    return it == m_Maps.end() ? nullptr : it->second.lock();
}

KELVO_REGISTER_CLASS(CTravelSlideController, 0)

bool CTravelSlideController::DeclareClass(CClassDeclaration<CTravelSlideController>&)
{
    return true;
}

void CTravelSlideController::SetProgress(float progress, const std::shared_ptr<CHierarchyObject>& target)
{
    char amount[16];
    std::snprintf(amount, sizeof(amount), "%g", progress);
    m_Notes.push_back((target ? target->GetName() : std::string("nothing")) + " " + amount);
}

namespace {

// Stands for the location switcher until that class exists.
class CTravelLocationSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CTravelLocationSwitcher, CHierarchySwitcher)
};

KELVO_PLAIN_STAND_IN(CTravelLocationSwitcher, "CLocationSwitcher")

} // namespace

bool CTravelHints::MapHoldsHint(const std::shared_ptr<IHierarchy>& map)
{
    m_IdleWhenAsked.push_back(m_Idle);
    return m_Holding.count(map.get()) != 0;
}

void CTravelProfiles::RemoveObserver(const std::shared_ptr<IProfileMonitor>& observer)
{
    m_Observers.erase(std::remove(m_Observers.begin(), m_Observers.end(), observer), m_Observers.end());
}

void CTravelProfiles::ChangeDifficulty(int32_t difficulty)
{
    m_Profile->SetDifficulty(difficulty);
    for (const std::shared_ptr<IProfileMonitor>& observer : std::vector(m_Observers))
        observer->OnDifficultyChanged(m_Profile, difficulty);
}

bool CTravelCursor::SetCursor(int32_t priority, const std::string& name)
{
    m_Notes.push_back("cursor " + std::to_string(priority) + " '" + name + "'");
    return true;
}

bool CTravelCursor::SetCursorById(int32_t priority, int32_t cursorId)
{
    m_Notes.push_back("cursor " + std::to_string(priority) + " id " + std::to_string(cursorId));
    return true;
}

void CTravelCursor::ShowCursorContext(const std::string& textKey, const color&, const std::string&)
{
    m_Notes.push_back("context " + textKey);
}

void CTravelCursor::HideCursorContext()
{
    m_Notes.push_back("context hidden");
}

void CTravelRenderer::DrawDebugLine(const vec2& from, const vec2& to, const color&)
{
    char line[96];
    std::snprintf(line, sizeof(line), "(%g,%g)-(%g,%g)", from.x, from.y, to.x, to.y);
    m_DebugLines.push_back(line);
}

void TravelMapFixture::SetUp()
{
    m_Renderer = m_TravelRenderer;
    GameMapFixture::SetUp();
    if (!FindClassByName("CLocationSwitcher"))
        CTravelLocationSwitcher::GetStaticTypeInfo();
    MeskServices().m_Cursor = m_TravelCursor;
    SetCursorContextDisplay(m_TravelCursor);
    m_Profiles->m_Active = m_Profiles->m_Profile;
    MeskServices().m_ProfileManager = m_Profiles;
    SetMapHintSource(m_Hints);
    m_Project = std::dynamic_pointer_cast<CTravelProject>(m_ProjectMap->CreateObjectEx("Project", "CTravelProject", nullptr));
    ASSERT_NE(m_Project, nullptr);
    m_GameMap = Make<CGameMap>("TravelMap", "CGameMap");
}

void TravelMapFixture::TearDown()
{
    SetMapHintSource({});
    SetCursorContextDisplay({});
    MeskServices().m_ProfileManager.reset();
    m_Spots.clear();
    m_GameMap.reset();
    for (auto& [name, map] : m_LocationMaps)
        map->Clear();
    m_ProjectMap->Clear();
    GameMapFixture::TearDown();
}

std::shared_ptr<CGameMapLocation> TravelMapFixture::AddLocation(const std::string& name)
{
    std::shared_ptr<CHierarchyObject> entry = m_ProjectMap->CreateObjectEx(name, "CProject_Location", m_Project);
    EXPECT_NE(entry, nullptr);
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    map->SetName(name);
    map->CreateObjectEx(name, "CHierarchyRoot", nullptr);
    m_Project->m_Maps[name] = map;
    m_Entries[name] = entry;
    m_LocationMaps[name] = map;
    auto spot = Make<CGameMapLocation>(name, "CGameMapLocation", m_GameMap);
    SetRef(spot, "Location Reference", entry);
    m_Spots[name] = spot;
    return spot;
}

std::shared_ptr<CHierarchySwitcher> TravelMapFixture::AddExit(const std::string& from, const std::string& to,
                                                              const std::string& className)
{
    auto exit = std::dynamic_pointer_cast<CHierarchySwitcher>(
        m_LocationMaps.at(from)->CreateObjectEx("To" + to, className, nullptr));
    EXPECT_NE(exit, nullptr);
    if (exit)
        exit->SetTarget(m_Entries.at(to));
    return exit;
}

std::shared_ptr<CGameMapConnector> TravelMapFixture::Connect(const std::string& start, const std::string& end,
                                                             bool oneWay)
{
    auto connector = Make<CGameMapConnector>(start + end, "CGameMapConnector", m_GameMap);
    SetRef(connector, "Start Location", m_Spots.at(start));
    SetRef(connector, "End Location", m_Spots.at(end));
    Set(connector, "One Way Connection", oneWay ? "1" : "0");
    return connector;
}

void TravelMapFixture::Start()
{
    std::vector<std::shared_ptr<CHierarchyObject>> objects;
    m_GameMap->CollectSubtree(objects);
    for (const std::shared_ptr<CHierarchyObject>& object : objects)
        object->OnLoad();
    m_Map->Activate();
}

std::string TravelMapFixture::Describe(const std::string& name)
{
    const std::shared_ptr<CGameMapLocation>& spot = m_Spots.at(name);
    std::string text = name + ":";
    if (spot->IsVisited())
        text += "visited,";
    if (spot->IsReachable())
        text += "reachable,";
    if (spot->IsRevealed())
        text += "revealed,";
    return text + spot->GetTextureName();
}

} // namespace Kelvo::test
