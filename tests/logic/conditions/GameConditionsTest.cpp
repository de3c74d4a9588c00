#include "logic/conditions/GameConditions.h"
#include "tests/logic/conditions/ConditionTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/conditions/ConditionTargets.h"
#include "tests/support/MemoryFileSystem.h"
#include "widgets/BuildVersionSource.h"

#include <map>
#include <utility>

namespace Kelvo::Test {
namespace {

class CProfileStandIn : public IProfile
{
public:
    bool IsLeftHandedMode() override { return false; }
    int32_t IncrementProgress(int32_t) override { return 0; }
    void SetDifficulty(int32_t difficulty) override { m_Difficulty = difficulty; }
    int32_t GetDifficulty() override { return m_Difficulty; }
    int32_t GetProgress(int32_t contentType) override { return contentType == 1 ? m_ProgressCE : m_ProgressSE; }
    bool IsCEContentEnabled() override { return m_CEContent; }
    bool IsExtrasEnabled() override { return m_Extras; }
    std::string GetSaveName(int32_t contentType) override
    {
        const char* prefix = contentType == 1 ? "SaveCE_" : contentType == 2 ? "SaveExtras_" : "Save_";
        return prefix + std::string("03");
    }
    std::string GetBackupSaveName(int32_t contentType) override { return GetSaveName(contentType) + "_bak"; }

    int32_t m_Difficulty = 0;
    int32_t m_ProgressSE = 0;
    int32_t m_ProgressCE = 0;
    bool m_CEContent = false;
    bool m_Extras = false;
};

class CProfilesStandIn : public IProfileManager
{
public:
    std::shared_ptr<IProfile> GetActiveProfile() override { return m_Active; }
    bool IsCheatModeOn() override { return false; }
    std::string GetProfileFolder() override { return "profiles/"; }
    bool IsFirstRun() override { return m_FirstRun; }

    std::shared_ptr<CProfileStandIn> m_Active;
    bool m_FirstRun = true;
};

// Packages by path: whether each opens and whether its trailer checks out.
class CPackageFiles : public CMemoryFileSystem
{
public:
    bool CheckPackage(const std::string& path, bool& opened) override
    {
        m_Asked.push_back(path);
        auto found = m_Packages.find(path);
        opened = found != m_Packages.end();
        return opened && found->second;
    }

    std::map<std::string, bool> m_Packages;
    std::vector<std::string> m_Asked;
};

class CFlowProject : public CHierarchyObject, public IBuildVersionSource, public IProjectFlowState
{
    KELVO_DECLARE_CLASS(CFlowProject, CHierarchyObject)

public:
    const std::string& GetVersion() const override { return m_Version; }
    bool IsCE() const override { return m_IsCE; }
    int32_t GetCurrentMapKind() override { return m_MapKind; }
    bool IsOpenedFromMainMenu() override { return m_FromMainMenu; }

    std::string m_Version = "1.0";
    bool m_IsCE = false;
    int32_t m_MapKind = 0;
    bool m_FromMainMenu = false;
};

KELVO_REGISTER_CLASS(CFlowProject, 0)

bool CFlowProject::DeclareClass(CClassDeclaration<CFlowProject>&)
{
    return true;
}

class GameConditionsTest : public ConditionTest
{
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        m_Profiles->m_Active = m_Profile;
        MeskServices().m_ProfileManager = m_Profiles;
        MeskServices().m_FileSystem = m_Files;
    }
    void TearDown() override
    {
        MeskServices().m_ProfileManager.reset();
        MeskServices().m_FileSystem.reset();
        m_Map->SetProject(nullptr);
        ConditionTest::TearDown();
    }

    std::shared_ptr<CProfileStandIn> m_Profile = std::make_shared<CProfileStandIn>();
    std::shared_ptr<CProfilesStandIn> m_Profiles = std::make_shared<CProfilesStandIn>();
    std::shared_ptr<CPackageFiles> m_Files = std::make_shared<CPackageFiles>();
};

TEST_F(GameConditionsTest, DifficultyConditionsReadTheActiveProfile)
{
    auto expert = Make<CIsExpertModeOn>("Expert");
    auto above = Make<CIsDifficultyAboveCondition>("Above");
    auto below = Make<CIsDifficultyBelowCondition>("Below");
    above->m_DifficultyLevel = 1;
    below->m_DifficultyLevel = 1;
    struct Case
    {
        int32_t difficulty;
        const char* expert;
        const char* above;
        const char* below;
    };
    const Case cases[] = {
        {0, "not/held", "not/held", "held/not"}, {1, "not/held", "not/held", "not/held"},
        {2, "held/not", "held/not", "not/held"}, {3, "held/not", "held/not", "not/held"},
        {4, "not/held", "held/not", "not/held"}, {-1, "not/held", "not/held", "held/not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        m_Profile->m_Difficulty = c.difficulty;
        EXPECT_EQ(BothWays(expert), c.expert);
        EXPECT_EQ(BothWays(above), c.above);
        EXPECT_EQ(BothWays(below), c.below);
    }
}

TEST_F(GameConditionsTest, WithoutAProfileOnlyExpertModeFailsBothWays)
{
    std::vector<std::shared_ptr<CCondition>> plain = {
        Make<CIsDifficultyAboveCondition>("Above"), Make<CIsDifficultyBelowCondition>("Below"),
        Make<CGameProgressCondition>("Progress"),   Make<CCEContentEnabledCondition>("CE"),
        Make<CExtrasEnabledCondition>("Extras"),    Make<CSaveExistsCondition>("Save"),
    };
    auto expert = Make<CIsExpertModeOn>("Expert");
    m_Profile->m_Difficulty = 2;
    m_Files->m_Packages["profiles/Save_03"] = true;

    for (bool manager : {true, false}) {
        SCOPED_TRACE(manager ? "no active profile" : "no profile manager");
        m_Profiles->m_Active.reset();
        if (!manager)
            MeskServices().m_ProfileManager.reset();
        EXPECT_EQ(BothWays(expert), "not/not");
        for (const auto& condition : plain)
            EXPECT_EQ(BothWays(condition), "not/held") << condition->GetName();
    }
}

TEST_F(GameConditionsTest, ProgressIsComparedByTheChosenMethod)
{
    auto condition = Make<CGameProgressCondition>("Progress");
    m_Profile->m_ProgressSE = 5;
    m_Profile->m_ProgressCE = 9;
    condition->m_ReferenceValue = 5;
    struct Case
    {
        int32_t method;
        int32_t contentType;
        const char* answers;
    };
    const Case cases[] = {
        {0, 0, "not/held"}, {1, 0, "held/not"}, {2, 0, "held/not"}, {3, 0, "held/not"},
        {4, 0, "not/held"}, {5, 0, "not/held"}, {-1, 0, "not/held"}, {4, 1, "held/not"},
        {2, 1, "not/held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("method " + std::to_string(c.method) + ", content " + std::to_string(c.contentType));
        condition->m_CompareMethod = c.method;
        condition->m_ContentType = c.contentType;
        EXPECT_EQ(BothWays(condition), c.answers);
    }
    // Signed: a negative progress is less.
    m_Profile->m_ProgressSE = -2;
    condition->m_ContentType = 0;
    condition->m_ReferenceValue = 0;
    condition->m_CompareMethod = 0;
    EXPECT_EQ(BothWays(condition), "held/not");
}

TEST_F(GameConditionsTest, EditionSwitchesReadTheProfile)
{
    auto ce = Make<CCEContentEnabledCondition>("CE");
    auto extras = Make<CExtrasEnabledCondition>("Extras");
    EXPECT_EQ(BothWays(ce), "not/held");
    EXPECT_EQ(BothWays(extras), "not/held");
    m_Profile->m_CEContent = true;
    EXPECT_EQ(BothWays(ce), "held/not");
    EXPECT_EQ(BothWays(extras), "not/held");
    m_Profile->m_Extras = true;
    EXPECT_EQ(BothWays(extras), "held/not");
}

TEST_F(GameConditionsTest, ASaveExistsWhenItOrItsBackupIsSound)
{
    auto condition = Make<CSaveExistsCondition>("Save");
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, bool>> packages;
        int32_t contentType;
        const char* answers;
    };
    const Case cases[] = {
        {"neither", {}, 0, "not/held"},
        {"the main save", {{"profiles/Save_03", true}}, 0, "held/not"},
        {"only the backup", {{"profiles/Save_03_bak", true}}, 0, "held/not"},
        {"a damaged save and a sound backup", {{"profiles/Save_03", false}, {"profiles/Save_03_bak", true}}, 0,
         "held/not"},
        {"both damaged", {{"profiles/Save_03", false}, {"profiles/Save_03_bak", false}}, 0, "not/held"},
        {"the collector's save", {{"profiles/SaveCE_03", true}}, 1, "held/not"},
        {"the extras save", {{"profiles/SaveExtras_03_bak", true}}, 2, "held/not"},
        {"another kind reads the main save", {{"profiles/Save_03", true}}, 7, "held/not"},
        {"the main save does not answer for the extras", {{"profiles/Save_03", true}}, 2, "not/held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Files->m_Packages.clear();
        for (const auto& [path, sound] : c.packages)
            m_Files->m_Packages[path] = sound;
        condition->m_ContentType = c.contentType;
        EXPECT_EQ(BothWays(condition), c.answers);
    }

    // The backup is asked only when the save fails.
    m_Files->m_Packages = {{"profiles/Save_03", true}};
    condition->m_ContentType = 0;
    m_Files->m_Asked.clear();
    EXPECT_TRUE(condition->Check());
    EXPECT_EQ(m_Files->m_Asked, std::vector<std::string>{"profiles/Save_03"});

    MeskServices().m_FileSystem.reset();
    EXPECT_EQ(BothWays(condition), "not/held");
}

TEST_F(GameConditionsTest, FirstRunHoldsUntilTheListRecordsOtherwise)
{
    auto condition = Make<CFirstRunCondition>("FirstRun");
    EXPECT_EQ(BothWays(condition), "held/not");
    m_Profiles->m_FirstRun = false;
    EXPECT_EQ(BothWays(condition), "not/held");
    MeskServices().m_ProfileManager.reset();
    EXPECT_EQ(BothWays(condition), "held/not") << "before the profile manager exists";
}

TEST_F(GameConditionsTest, ProjectConditionsReadTheProjectOfTheirMap)
{
    auto ce = Make<CIsCECondition>("CE");
    auto inMenu = Make<CIsInMainMenuCondition>("InMenu");
    auto fromMenu = Make<CIsOpenedFromMainMenuCondition>("FromMenu");
    // No project: plain false, so the reversed forms hold.
    EXPECT_EQ(BothWays(ce), "not/held");
    EXPECT_EQ(BothWays(inMenu), "not/held");
    EXPECT_EQ(BothWays(fromMenu), "not/held");

    auto project = Make<CFlowProject>("Project");
    m_Map->SetProject(project);
    EXPECT_EQ(BothWays(ce), "not/held");
    EXPECT_EQ(BothWays(inMenu), "not/held");
    EXPECT_EQ(BothWays(fromMenu), "not/held");

    project->m_IsCE = true;
    project->m_MapKind = MAP_KIND_MAIN_MENU;
    project->m_FromMainMenu = true;
    EXPECT_EQ(BothWays(ce), "held/not");
    EXPECT_EQ(BothWays(inMenu), "held/not");
    EXPECT_EQ(BothWays(fromMenu), "held/not");

    // Another kind of map node is not a main menu.
    project->m_MapKind = MAP_KIND_MAIN_MENU + 1;
    EXPECT_EQ(BothWays(inMenu), "not/held");
}

} // namespace
} // namespace Kelvo::Test
