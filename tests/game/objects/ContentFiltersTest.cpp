#include "game/objects/ContentFilters.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/project/interface/IProfileMonitor.h"
#include "logic/actions/ObjectStateTargets.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "tests/support/TableVariables.h"
#include "widgets/BuildVersionSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo::test {

// A project with an edition and maybe a current game content.
class CFilterProject : public CHierarchyObject, public IBuildVersionSource, public IGameContentHolder
{
    KELVO_DECLARE_CLASS(CFilterProject, CHierarchyObject)

public:
    const std::string& GetVersion() const override { return m_Version; }
    bool IsCE() const override { return m_CollectorsEdition; }
    bool GetCurrentContentType(int32_t& type) override
    {
        if (!m_Content)
            return false;
        type = *m_Content;
        return true;
    }

    std::string m_Version = "1.0";
    bool m_CollectorsEdition = false;
    std::optional<int32_t> m_Content;
};

// Counts the visibility notices it gets.
class CWatchedObject : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CWatchedObject, CHierarchyObject2D)

public:
    void OnVisibilityChanged() override
    {
        CHierarchyObject2D::OnVisibilityChanged();
        ++m_Notices;
    }

    int m_Notices = 0;
};

KELVO_REGISTER_CLASS(CFilterProject, 0)
KELVO_REGISTER_CLASS(CWatchedObject, 0)

bool CFilterProject::DeclareClass(CClassDeclaration<CFilterProject>&)
{
    return true;
}

bool CWatchedObject::DeclareClass(CClassDeclaration<CWatchedObject>&)
{
    return true;
}

namespace {

// Profiles whose cheat flag the test sets; observers hear of it as the
// profile manager tells them of a new active profile.
class CCheatProfiles : public IProfileManager, public IProfileObserverList
{
public:
    std::shared_ptr<IProfile> GetActiveProfile() override { return {}; }
    bool IsCheatModeOn() override { return m_Cheat; }
    void AddObserver(const std::shared_ptr<IProfileMonitor>& observer) override { m_Observers.push_back(observer); }
    void RemoveObserver(const std::shared_ptr<IProfileMonitor>& observer) override
    {
        std::erase(m_Observers, observer);
    }

    void SetCheat(bool on)
    {
        m_Cheat = on;
        const std::vector<std::shared_ptr<IProfileMonitor>> observers = m_Observers;
        for (const auto& observer : observers)
            observer->OnActiveProfileChanged(nullptr);
    }

    bool m_Cheat = false;
    std::vector<std::shared_ptr<IProfileMonitor>> m_Observers;
};

class ContentFiltersTest : public GameObjectsFixture
{
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        MeskServices().m_JSONManager = m_Variables;
        MeskServices().m_ProfileManager = m_Profiles;
        m_Project = Make<CFilterProject>("Project", "CFilterProject");
    }
    void TearDown() override
    {
        m_Map->SetProject(nullptr);
        MeskServices().m_JSONManager.reset();
        MeskServices().m_ProfileManager.reset();
        GameObjectsFixture::TearDown();
    }
    void EnterProject() { m_Map->SetProject(m_Project); }
    // A filter of the class with a watched child.
    std::shared_ptr<CHierarchyObject> MakeFilter(const std::string& className)
    {
        auto filter = m_Map->CreateObjectEx(className, className, nullptr);
        m_Child = Make<CWatchedObject>("Child", "CWatchedObject", filter);
        return filter;
    }
    static void Set(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, const std::string& text)
    {
        ASSERT_TRUE(object->FindProperty(field, "")->SetText(text)) << field;
    }

    std::shared_ptr<Kelvo::Test::CTableVariables> m_Variables = std::make_shared<Kelvo::Test::CTableVariables>();
    std::shared_ptr<CCheatProfiles> m_Profiles = std::make_shared<CCheatProfiles>();
    std::shared_ptr<CFilterProject> m_Project;
    std::shared_ptr<CWatchedObject> m_Child;
};

// ---- outside a project ----

TEST_F(ContentFiltersTest, WithoutAProjectTheFiveShowAndTheGameContentFilterOnlyInverted)
{
    const char* const filters[] = {"CContentFilter", "CVarFilter", "CDebugFilter", "CExternalLinksFilter",
                                   "CCheatProfileFilter"};
    for (const char* name : filters) {
        SCOPED_TRACE(name);
        auto filter = MakeFilter(name);
        if (std::string(name) == "CContentFilter")
            Set(filter, "Content Type", "2");
        EXPECT_TRUE(filter->IsVisibleInTree());
        EXPECT_TRUE(m_Child->IsVisibleInTree());
    }
    for (bool invert : {false, true}) {
        auto filter = std::static_pointer_cast<CGameContentFilter>(MakeFilter("CGameContentFilter"));
        Set(filter, "Content Type", "4");
        Set(filter, "Invert function", invert ? "1" : "0");
        filter->OnHierarchyActivated();
        EXPECT_EQ(filter->IsVisibleFlagSet(), invert);
        EXPECT_EQ(m_Child->IsVisibleInTree(), invert);
    }
}

// ---- inside a project ----

TEST_F(ContentFiltersTest, TheEditionFilterShowsTypeZeroOutsideAndTypeOneInsideACollectorsEdition)
{
    struct SCase
    {
        const char* type;
        bool collectorsEdition;
        bool shown;
    };
    const SCase cases[] = {{"0", false, true}, {"0", true, false}, {"1", true, true},
                           {"1", false, false}, {"2", true, false}, {"2", false, false}};
    EnterProject();
    auto filter = MakeFilter("CContentFilter");
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.collectorsEdition ? " CE" : ""));
        Set(filter, "Content Type", c.type);
        m_Project->m_CollectorsEdition = c.collectorsEdition;
        EXPECT_EQ(m_Child->IsVisibleInTree(), c.shown);
    }
}

TEST_F(ContentFiltersTest, AVariableIsTrueOnlyForOneOrTrueInAnyCase)
{
    struct SCase
    {
        std::optional<std::string> text;
        bool isTrue;
    };
    const SCase cases[] = {{"1", true},      {"TRUE", true},   {"True", true},  {"true", true},
                           {"yes", false},   {"on", false},    {"0", false},    {"10", false},
                           {"false", false}, {"", false},      {" 1", false},   {std::nullopt, false}};
    EnterProject();
    auto filter = MakeFilter("CVarFilter");
    Set(filter, "Var name", "show_bonus");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text.value_or("(missing)"));
        m_Variables->m_Values.erase("show_bonus");
        if (c.text)
            m_Variables->m_Values["show_bonus"] = *c.text;
        Set(filter, "Show children if var is true", "1");
        EXPECT_EQ(m_Child->IsVisibleInTree(), c.isTrue);
        Set(filter, "Show children if var is true", "0");
        EXPECT_EQ(m_Child->IsVisibleInTree(), !c.isTrue);
    }
}

TEST_F(ContentFiltersTest, AVarFilterWithoutANameCountsTheVariableFalse)
{
    EnterProject();
    m_Variables->m_Values[""] = "1";
    auto filter = MakeFilter("CVarFilter");
    EXPECT_TRUE(m_Child->IsVisibleInTree()) << "the empty key is looked up like any";
    m_Variables->m_Values.clear();
    EXPECT_FALSE(m_Child->IsVisibleInTree());
    Set(filter, "Show children if var is true", "0");
    EXPECT_TRUE(m_Child->IsVisibleInTree());
}

TEST_F(ContentFiltersTest, TheExternalLinksFilterReadsItsFixedVariable)
{
    EnterProject();
    auto filter = MakeFilter("CExternalLinksFilter");
    EXPECT_FALSE(m_Child->IsVisibleInTree());
    m_Variables->m_Values["allow_external_links"] = "True";
    EXPECT_TRUE(m_Child->IsVisibleInTree());
    Set(filter, "Show children if external links allowed", "0");
    EXPECT_FALSE(m_Child->IsVisibleInTree());
    MeskServices().m_JSONManager.reset();
    EXPECT_TRUE(m_Child->IsVisibleInTree()) << "without variables the link is not allowed";
}

TEST_F(ContentFiltersTest, TheDebugFilterHidesByDefaultInTheGame)
{
    EnterProject();
    auto filter = MakeFilter("CDebugFilter");
    EXPECT_FALSE(m_Child->IsVisibleInTree());
    Set(filter, "Show children if debug is enabled", "0");
    EXPECT_TRUE(m_Child->IsVisibleInTree());
}

TEST_F(ContentFiltersTest, AHiddenFilterHidesItsSubtreeWhateverItsTestSays)
{
    m_Variables->m_Values["show"] = "1";
    for (bool inProject : {false, true}) {
        m_Map->SetProject(inProject ? m_Project : nullptr);
        auto filter = std::static_pointer_cast<CVisibleObject>(MakeFilter("CVarFilter"));
        Set(filter, "Var name", "show");
        EXPECT_TRUE(m_Child->IsVisibleInTree());
        filter->Hide();
        EXPECT_FALSE(filter->IsVisibleInTree());
        EXPECT_FALSE(m_Child->IsVisibleInTree());
    }
}

// ---- cheat mode ----

TEST_F(ContentFiltersTest, TheCheatFilterFollowsAProfileChangeAtOnce)
{
    EnterProject();
    auto filter = MakeFilter("CCheatProfileFilter");
    for (const char* only : {"1", "0"}) {
        Set(filter, "Only Cheat Profile", only);
        EXPECT_FALSE(m_Child->IsVisibleInTree()) << only;
    }
    const int before = m_Child->m_Notices;
    m_Profiles->SetCheat(true);
    EXPECT_TRUE(m_Child->IsVisibleInTree());
    EXPECT_EQ(m_Child->m_Notices, before + 1) << "the subtree is told at once";
    m_Profiles->SetCheat(false);
    EXPECT_FALSE(m_Child->IsVisibleInTree());
    EXPECT_EQ(m_Child->m_Notices, before + 2);
}

TEST_F(ContentFiltersTest, TheCheatFilterKeepsOneObserverAndRemovesItWhenItGoes)
{
    // Made at run time, it registers at once; its load step replaces that observer.
    auto filter = std::static_pointer_cast<CCheatProfileFilter>(MakeFilter("CCheatProfileFilter"));
    ASSERT_EQ(m_Profiles->m_Observers.size(), 1u);
    std::shared_ptr<IProfileMonitor> first = m_Profiles->m_Observers[0];
    filter->OnLoad();
    ASSERT_EQ(m_Profiles->m_Observers.size(), 1u);
    EXPECT_NE(m_Profiles->m_Observers[0], first);
    filter->PreloadResources(true);
    EXPECT_EQ(m_Profiles->m_Observers.size(), 1u) << "objects read from a map register from their load step";

    // A monitor that outlives its filter does nothing.
    std::shared_ptr<IProfileMonitor> kept = m_Profiles->m_Observers[0];
    m_Map->RemoveObject(filter);
    EXPECT_TRUE(m_Profiles->m_Observers.empty());
    filter.reset();
    m_Child.reset();
    kept->OnActiveProfileChanged(nullptr);
}

// ---- game content ----

TEST_F(ContentFiltersTest, TheGameContentFilterMatchesTheCurrentContentAtEachEntering)
{
    struct SCase
    {
        const char* type;
        std::optional<int32_t> current;
        bool invert;
        bool visible;
    };
    const SCase cases[] = {
        {"1", 1, false, true},           {"1", 0, false, false}, {"1", 0, true, true},
        {"1", 1, true, false},           {"4", std::nullopt, false, true},
        {"0", std::nullopt, false, false}, {"2", 2, false, true},
    };
    EnterProject();
    auto filter = std::static_pointer_cast<CGameContentFilter>(MakeFilter("CGameContentFilter"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Set(filter, "Content Type", cases[i].type);
        Set(filter, "Invert function", cases[i].invert ? "1" : "0");
        m_Project->m_Content = cases[i].current;
        filter->SetVisible(!cases[i].visible);
        filter->OnHierarchyActivated();
        EXPECT_EQ(filter->IsVisibleFlagSet(), cases[i].visible);
        EXPECT_EQ(m_Child->IsVisibleInTree(), cases[i].visible);
    }
}

} // namespace
} // namespace Kelvo::test
